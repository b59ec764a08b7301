// Paints the level objects on the software target and writes pictures (into OBJ_SHOT_DIR when
// set, else the temp folder), so their look can be checked by eye: a closed and an open home, the
// locked home, check points before and after the ball, coins, a star and the small pickups.
#include "engine/render/RenderSystem.h"
#include "tests/support/Screenshot.h"
#include "engine/render/camera/Camera.h"
#include "level/ObjectHome.h"
#include "level/ObjectSavePoint.h"
#include "tests/support/game/ContentFixture.h"


using namespace game;

namespace {

class ObjectScreens : public test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        eng::RenderSystem::Init(eng::BackendKind::Software, 960, 540);
        auto* cam = eng::GameObject::Create("Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({7.6f, 2.2f, -10});
        auto* c = cam->AddComponent<eng::Camera>();
        c->m_OrthographicSize = 3.6f;
        c->m_PixelWidth = 960;
        c->m_PixelHeight = 540;
        c->m_BackgroundColor = eng::Color{0.56f, 0.83f, 0.96f, 1};
    }
    void TearDown() override {
        ContentTest::TearDown();
        eng::RenderSystem::Shutdown();
    }
    void Shoot(const std::string& name) { test::Screenshot(name, "OBJ_SHOT_DIR"); }
};

TEST_F(ObjectScreens, LevelObjectsPaint) {
    auto* ground = Ground();
    auto* look = ground->AddComponent<eng::ShapeRenderer>();
    look->setShape("box");
    look->m_size = {200, 1};
    look->m_color = eng::Color{0.36f, 0.6f, 0.25f, 1};
    auto* home = Spawn("level/home", {2, 0, 0})->GetComponent<ObjectHome>();
    Spawn("level/home-key", {6.5f, 0, 0});
    Spawn("level/check-point", {10, 0, 0});
    Spawn("level/check-point", {11.5f, 0, 0});
    for (float x : {13.0f, 13.8f}) Spawn("collect/coin", {x, 0.8f, 0});
    Spawn("collect/star", {13.4f, 2.0f, 0});
    Spawn("collect/heart-physics", {12.8f, 3.2f, 0})->GetComponent<eng::Rigidbody2D>()->setGravityScale(0);
    Spawn("collect/coin-physics", {13.8f, 3.2f, 0})->GetComponent<eng::Rigidbody2D>()->setGravityScale(0);
    Spawn("level/on-off", {4.2f, 0, 0});
    Spawn("collect/heal", {10.8f, 3.5f, 0});
    Frames(3);
    Shoot("objects-idle");

    home->Open();
    GameController::DoTrigger("key-home", true, nullptr);
    FloatingBall({10, 1});
    Seconds(1);
    EXPECT_EQ(home->m_skeleton.get()->state().GetCurrent(0)->animation()->name, "open2");
    Shoot("objects-open");
}

} // namespace
