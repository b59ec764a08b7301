/*
 * Loads the ball and the small level from the asset folders and plays them with key presses and
 * stepped frames, so templates, physics, movement and camera are checked together. The fixture
 * registers the folders, builds the level, then the ball, and starts play; the tests press keys,
 * step and read the results. A fatal assertion in the set-up skips the test body, while the
 * teardown still runs.
 */
#include "tests/support/Scratch.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Template.h"
#include "engine/render/RenderSystem.h"
#include "scene/camera/CameraMovement.h"
#include "tests/support/game/BallFixture.h"

#include <cstdlib>
#include <filesystem>

using game::GameController;

namespace {

// The shipped ball on the small test level, stepped at 60 frames per second.
class BallLevelTest : public test::BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        eng::Catalogue::Clear();
        eng::Catalogue::AddFolder(std::string(GAME_ASSETS_DIR) + "/objects", "");
        eng::Catalogue::AddFolder(std::string(GAME_ASSETS_DIR) + "/levels", "level-");
        level = eng::Templates::Instantiate("level-ball-test");
        ASSERT_NE(level, nullptr);
        eng::InstantiateOptions at;
        at.position = eng::Vec3{-12, 0.6f, 0};
        auto* go = eng::Templates::Instantiate("player/ball", at);
        ASSERT_NE(go, nullptr);
        ball = go->GetComponent<game::PlayerMovement>();
        body = go->GetComponent<eng::Rigidbody2D>();
        view = go->GetComponent<game::PlayerView>();
        ASSERT_NE(ball, nullptr);
        // May be null here: the rig is asserted in the test that reads it, so the others do not
        // depend on the level having a camera.
        rig = level->GetComponentInChildren<game::CameraMovement>();
        GameController::ReadyPlay();
    }
    void TearDown() override {
        eng::RenderSystem::Shutdown();
        eng::Catalogue::Clear();
        BallTest::TearDown();
    }
    eng::GameObject* level = nullptr;
    game::CameraMovement* rig = nullptr;
};

} // namespace

TEST_F(BallLevelTest, TheTemplateCarriesTheBodyTheMovementExpects) {
    EXPECT_FLOAT_EQ(body->gravityScale(), 3);
    EXPECT_FLOAT_EQ(body->linearDrag(), 2);
    ASSERT_NE(ball->gameObject().GetComponent<eng::CircleCollider2D>(), nullptr);
    EXPECT_EQ(ball->gameObject().tag(), "Player");
    EXPECT_NE(view, nullptr);
    EXPECT_FALSE(log.Contains("unknown")) << "the templates load cleanly";
}

TEST_F(BallLevelTest, RollsJumpsAndLandsWithTheCameraFollowing) {
    Seconds(0.5f);
    ASSERT_TRUE(ball->isGrounded());
    // The ball starts at x = -12, so passing -6 means more than 6 units in 1.5 seconds. Rolling
    // right is clockwise, hence the negative angular velocity.
    eng::Input::PushKey("RightArrow", true);
    Seconds(1.5f);
    EXPECT_GT(body->velocity().x, 6);
    EXPECT_LT(body->angularVelocity(), 0);
    float x = ball->transform().position().x;
    EXPECT_GT(x, -6);

    eng::Input::PushKey("Space", true);
    Frames(2);
    eng::Input::PushKey("Space", false);
    EXPECT_FALSE(ball->isGrounded());
    float top = 0;
    // 120 frames are two seconds, time to go up and land again. The height is read after each
    // frame because the peak lies somewhere in between.
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        top = std::max(top, ball->transform().position().y);
    }
    EXPECT_GT(top, 3) << "a clear jump";
    EXPECT_TRUE(ball->isGrounded()) << "and back down";
    eng::Input::PushKey("RightArrow", false);

    ASSERT_NE(rig, nullptr);
    auto* target = rig->m_cameraFollowTarget.get();
    ASSERT_NE(target, nullptr);
    EXPECT_NEAR(target->position().x, ball->transform().position().x, 2.5f) << "the camera keeps up";
}

TEST_F(BallLevelTest, PaintsTheLevel) {
    ASSERT_EQ(eng::RenderSystem::Init(eng::BackendKind::Software, 540, 960), eng::BackendKind::Software);
    eng::Input::PushKey("RightArrow", true);
    Seconds(1.2f);
    eng::Input::PushKey("Space", true);
    Frames(12);
    const char* out = std::getenv("BALL_SCREENSHOT");
    std::string path = out ? out : (test::ScratchDir() / "ball_test_level.png").string();
    bool ok = false;
    // The handler is added before the request so that the result cannot be missed, and removed
    // before ok leaves scope because it holds a reference to it. If no report comes, ok stays
    // false and the test fails.
    auto tok = eng::RenderSystem::screenshotTaken().Add([&](const std::string&, bool good) { ok = good; });
    eng::RenderSystem::RequestScreenshot(path);
    Frames(1);
    eng::RenderSystem::screenshotTaken().Remove(tok);
    EXPECT_TRUE(ok);
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}
