// The ball's death: the death effect plays out, then the ball stops and the restart follows.
#include "tests/support/Scratch.h"
#include "engine/anim/Skeleton.h"
#include "engine/assets/Catalogue.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/camera/ScreenMetrics.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Scene.h"
#include "play/ball/EffectDead.h"
#include "tests/support/game/BallFixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

using game::EffectDead;
using game::GameController;

namespace {

// stops counts stopPlayerEvent. One death raises it twice, first when the effect ends and again
// when the level restarts about a second later, so 1 and 2 tell the two stages apart.
class DeathEffectTest : public test::BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        // Templates name their components by text, so an EffectDead missing from the registry
        // would make the tests below fail for the wrong reason.
        ASSERT_NE(eng::ComponentRegistry::Find("EffectDead"), nullptr);
        eng::Catalogue::Clear();
        eng::Catalogue::AddFolder(std::string(GAME_ASSETS_DIR) + "/objects", "");
        Ground();
        stage = eng::GameObject::Create("stage");
        Ball({2, 0.5f}, true);
        ball->transform().SetParent(&stage->transform());
        // The view records the ball's parent when it first shows: show it again under the stage.
        auto* go = &view->gameObject();
        // The object is fetched before this, as view points at a destroyed component until it is
        // assigned again. The frame lets the old view go before the new one arrives, and the new
        // one needs its effect key set afresh.
        eng::Destroy(view);
        Frames(1);
        view = go->AddComponent<game::PlayerView>();
        view->m_effectDead = {"player/effect-dead"};
        GameController::stopPlayerEvent.Add([this](bool) { ++stops; });
        Frames(5);
    }
    void TearDown() override {
        eng::Catalogue::Clear();
        BallTest::TearDown();
    }
    // Writes the text to the scratch folder and lists it in the catalogue under the key, so
    // Instantiate finds it like a shipped template. The stream is a temporary and closes at the
    // end of its statement, so the file is complete before the catalogue hears of it. The caller
    // removes the returned path.
    std::string TempTemplate(const std::string& key, const std::string& text) {
        std::string path = (test::ScratchDir() / (key + ".json")).string();
        std::ofstream(path) << text;
        eng::Catalogue::Add({key, "file", path});
        return path;
    }
    eng::GameObject* stage = nullptr;
    int stops = 0;
};

TEST_F(DeathEffectTest, TheShippedEffectPlaysOutBeforeTheDeathGoesOn) {
    // Taken before the hurt, to compare with where the effect appears.
    const eng::Vec3 at = ball->transform().position();
    GameController::ballHurtEvent.Raise(true);
    EXPECT_TRUE(view->isDead());
    EXPECT_FALSE(renderer->enabled()) << "the ball hides while its effect plays";
    auto* effect = eng::Scene::FindObjectOfType<EffectDead>();
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->transform().parent(), &stage->transform()) << "under the ball's parent";
    EXPECT_NEAR(eng::Vec3::Distance(effect->transform().position(), at), 0, 1e-3f);
    auto* skeleton = effect->gameObject().GetComponent<eng::SkeletonAnimation>();
    ASSERT_NE(skeleton, nullptr);
    ASSERT_NE(skeleton->animationState().GetCurrent(0), nullptr) << "the burst plays";
    // The waits follow from the clip's own length, so a longer or shorter burst needs no change
    // here. The ball must not have stopped 0.1 s before the end and must have stopped 0.05 s after
    // it.
    const float length = skeleton->animationState().GetCurrent(0)->animation()->Duration();
    EXPECT_GT(length, 0.3f);

    Seconds(length - 0.1f);
    EXPECT_EQ(stops, 0) << "the ball waits for its effect";
    EXPECT_NE(eng::Scene::FindObjectOfType<EffectDead>(), nullptr);
    Seconds(0.15f);
    EXPECT_EQ(stops, 1) << "the effect's end stops the player";
    EXPECT_TRUE(ball->isDead());
    Frames(1);
    EXPECT_EQ(eng::Scene::FindObjectOfType<EffectDead>(), nullptr) << "the effect removed itself";

    // A second later the level restarts (which stops the player again on its way).
    Seconds(0.9f);
    // About 0.95 s have passed since the effect ended, so the restart is still due. The next 0.15
    // s carry the time past one second.
    EXPECT_EQ(stops, 1);
    Seconds(0.15f);
    EXPECT_EQ(stops, 2);
    EXPECT_FALSE(log.Contains("EffectDead")) << "no fallback taken";
}

// The clip lasts 0.2 s and loops, so in the 0.6 s simulated here it reaches its end about three
// times. Counts of 1 show that the end is passed on once, not once per lap, and to both listeners.
TEST_F(DeathEffectTest, EveryCallbackRunsOnceEvenWhenTheAnimationLoops) {
    auto data = std::make_shared<eng::SkeletonData>();
    data->AddBone("root");
    data->AddAnimation("pop", 0.2f);
    eng::SkeletonData::Register("death-loop", data);
    auto path = TempTemplate("test-effect-loop", R"({"name": "Loop", "components": [
        {"type": "SkeletonAnimation", "skeletonData": "death-loop", "animationName": "pop", "loop": true},
        {"type": "EffectDead"}]})");
    auto* go = eng::Templates::Instantiate("test-effect-loop");
    ASSERT_NE(go, nullptr);
    auto* effect = go->GetComponent<EffectDead>();
    int a = 0, b = 0;
    effect->onComplete.Add([&] { ++a; });
    effect->onComplete.Add([&] { ++b; });
    Seconds(0.1f);
    EXPECT_EQ(a + b, 0);
    Seconds(0.5f);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(eng::Scene::FindObjectOfType<EffectDead>(), nullptr);
    std::filesystem::remove(path);
}

// Whatever is wrong with the effect, the dead ball still gets to its restart.
TEST_F(DeathEffectTest, ABrokenOrMissingEffectFinishesTheDeathAtOnce) {
    // The first three cases find no effect to wait for, so the stop comes inside the Raise call
    // itself. The last one has an EffectDead but no skeleton to time it, and its stop follows
    // within two frames.
    struct Case {
        const char* name;
        const char* key;
        const char* text;  // none: no template file
        bool immediate;    // the death goes on in the hurt's own frame
    };
    const Case cases[] = {
        {"no effect set", "", nullptr, true},
        {"unknown template", "test-effect-missing", nullptr, true},
        {"no EffectDead on it", "test-effect-plain", R"({"name": "Plain"})", true},
        {"nothing to animate", "test-effect-still", R"({"name": "Still", "components": [{"type": "EffectDead"}]})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path;
        if (c.text) path = TempTemplate(c.key, c.text);
        view->m_effectDead = {c.key};
        // The same ball dies in each case, so the count starts again from 0 here.
        stops = 0;
        GameController::ballHurtEvent.Raise(true);
        EXPECT_EQ(stops, c.immediate ? 1 : 0);
        Frames(2);
        EXPECT_EQ(stops, 1);
        EXPECT_EQ(eng::Scene::FindObjectOfType<EffectDead>(), nullptr);
        // This outlasts the one-second restart delay. A shorter wait would let this case's restart
        // fall into the next one and spoil its count.
        Seconds(1.1f);
        EXPECT_EQ(stops, 2) << "the restart follows";
        if (!path.empty()) std::filesystem::remove(path);
    }
}

// The effect hangs under the stage and not under the ball, so it outlives the ball and still plays
// to its end. That end then has no player to stop, and the effect must remove itself all the same.
TEST_F(DeathEffectTest, ABallGoneBeforeItsEffectEndsIsLeftAlone) {
    GameController::ballHurtEvent.Raise(true);
    ASSERT_NE(eng::Scene::FindObjectOfType<EffectDead>(), nullptr);
    eng::Destroy(&ball->gameObject());
    Seconds(1);
    EXPECT_EQ(stops, 0);
    EXPECT_EQ(eng::Scene::FindObjectOfType<EffectDead>(), nullptr);
}

} // namespace

namespace {

// The shipped ball dies on the small test level: a picture of the burst for a person to look at.
class DeathPictureTest : public DeathEffectTest {};

TEST_F(DeathPictureTest, TheBurstShowsWhereTheBallWas) {
    // The hurt event goes to whoever listens, so with two balls present both could die and the
    // search for an EffectDead might return the wrong one.
    eng::Destroy(&ball->gameObject());  // the fixture's own ball
    Frames(1);
    eng::Catalogue::AddFolder(std::string(GAME_ASSETS_DIR) + "/levels", "level-");
    ASSERT_NE(eng::Templates::Instantiate("level-ball-test"), nullptr);
    eng::InstantiateOptions at;
    at.position = eng::Vec3{-12, 0.6f, 0};
    auto* shipped = eng::Templates::Instantiate("player/ball", at);
    ASSERT_NE(shipped, nullptr);
    GameController::ReadyPlay();
    eng::ScreenMetrics::SetSize(960, 540);
    ASSERT_EQ(eng::RenderSystem::Init(eng::BackendKind::Software, 960, 540), eng::BackendKind::Software);
    Seconds(0.5f);
    GameController::ballHurtEvent.Raise(true);
    // Long enough for the burst to spread, yet the effect must still be there for the picture,
    // which the search below checks before the shot.
    Seconds(0.2f);
    auto* look = shipped->GetComponent<eng::SkeletonAnimation>();
    ASSERT_NE(look, nullptr);
    EXPECT_FALSE(look->enabled()) << "the whole ball hides, eyes and all";
    ASSERT_NE(eng::Scene::FindObjectOfType<EffectDead>(), nullptr);

    const char* out = std::getenv("DEATH_SCREENSHOT");
    std::string path = out ? out : (test::ScratchDir() / "ball_death.png").string();
    bool ok = false;
    // The handler writes to a local through a reference and the event outlives this test, so the
    // token is kept and the handler removed as soon as the frame with the shot is done.
    auto tok = eng::RenderSystem::screenshotTaken().Add([&](const std::string&, bool good) { ok = good; });
    eng::RenderSystem::RequestScreenshot(path);
    Frames(1);
    eng::RenderSystem::screenshotTaken().Remove(tok);
    eng::RenderSystem::Shutdown();
    EXPECT_TRUE(ok);
    // The last second runs with the renderer already shut down: the effect's end depends on time,
    // not on being drawn.
    Seconds(1);
    EXPECT_EQ(eng::Scene::FindObjectOfType<EffectDead>(), nullptr);
}

} // namespace
