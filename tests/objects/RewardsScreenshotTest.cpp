// Paints the rewards on the software target (into OBJ_SHOT_DIR when set, else the temp folder):
// the rewards at rest, a chest paying out its batches and a captive freed by the ball.
#include "engine/render/RenderSystem.h"
#include "engine/render/camera/Camera.h"
#include "objects/ObjectChest.h"
#include "objects/ObjectSaveBall.h"
#include "tests/support/Screenshot.h"
#include "tests/support/game/ContentFixture.h"

using namespace game;

namespace {

class RewardScreens : public test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        eng::RenderSystem::Init(eng::BackendKind::Software, 960, 540);
        auto* cam = eng::GameObject::Create("Camera");
        cam->setTag("MainCamera");
        cam->transform().setPosition({6, 2.2f, -10});
        auto* c = cam->AddComponent<eng::Camera>();
        // This is half the visible height: 7.2 units high and, at 960 by 540, 12.8 wide. Around
        // the camera at (6, 2.2) that shows x from -0.4 to 12.4 and y from -1.4 to 5.8, which
        // takes in all the spawned rewards.
        c->m_OrthographicSize = 3.6f;
        c->m_PixelWidth = 960;
        c->m_PixelHeight = 540;
        c->m_BackgroundColor = eng::Color{0.56f, 0.83f, 0.96f, 1};
        auto* ground = Ground();
        auto* look = ground->AddComponent<eng::ShapeRenderer>();
        look->setShape("box");
        look->m_size = {200, 1};
        look->m_color = eng::Color{0.36f, 0.6f, 0.25f, 1};
    }
    void TearDown() override {
        // The scene is taken down while the render system still exists; only then is the system
        // shut down.
        ContentTest::TearDown();
        eng::RenderSystem::Shutdown();
    }
    void Shoot(const std::string& name) { test::Screenshot(name, "OBJ_SHOT_DIR"); }
};

TEST_F(RewardScreens, RewardsPaintAtRestAndWhilePaying) {
    auto* chest = Spawn("collect/chest", {1, 0.6f, 0})->GetComponent<ObjectChest>();
    Spawn("collect/cracking-box", {3.2f, 0.6f, 0});
    Spawn("collect/lamp", {5.2f, 1.6f, 0});
    // Without gravity the mushroom keeps its place for the pictures.
    Spawn("collect/size-mushroom", {6.8f, 0.4f, 0})->GetComponent<eng::Rigidbody2D>()->setGravityScale(0);
    auto* cage = Spawn("collect/rescue-cage", {8.6f, 0.7f, 0})->GetComponent<ObjectSaveBall>();
    Spawn("collect/rescue-hanging", {10.6f, 3.2f, 0});
    Spawn("collect/ads-pickup", {4.2f, 3.8f, 0});
    Spawn("collect/ads-token", {6.8f, 3.6f, 0});
    Frames(5);
    Shoot("rewards-idle");

    // The chest is opened by a "weapon" shape placed right on it. The short wait that follows
    // catches it while it is still paying out.
    PlayerShape({1, 0.6f}, "weapon");
    Seconds(0.45f);
    EXPECT_TRUE(chest->m_opened);
    Shoot("rewards-chest-paying");

    // The cage gets the real ball, which starts at the cage's own position and so touches it
    // without having to move.
    FloatingBall({8.6f, 0.7f});
    Seconds(0.6f);
    EXPECT_TRUE(cage->m_dead);
    Shoot("rewards-rescue");
}

} // namespace
