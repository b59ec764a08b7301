// Every exit of a level: the interstitial of each quit reason, the guard and the replay flag.
#include "tests/play/hub/PlayFixture.h"

#include "engine/platform/PrefStore.h"
#include "engine/time/WallClock.h"
#include "scene/GamePlayScene.h"

using game::GameController;
using game::PlayMode;
using game::QuitGameReason;
using game::SceneType;

namespace {

// Fixture that swaps the ad and tracking hooks for recorders, so a test starts a run, opens the
// game content, quits, and then compares what was offered, what was tracked and which scenes
// opened. The hooks are static and capture this fixture, so SetUp has to install them anew for
// each test.
class ExitFlow : public test::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        // The tests check the opened scenes right after the quit, with no frame in between, so the
        // curtain must run its action at once.
        InstantCurtain();
        // Every ad is available and shown.
        game::LevelAds::showInterstitial = [this](const std::string& p, game::LevelAds::Done done) {
            offered.push_back("inter:" + p);
            // Answering inside the call keeps the whole exit synchronous.
            done(true);
        };
        // The prefix records which of the two hooks was used, since the placement name alone would
        // not tell a lose ad from a plain one.
        game::LevelAds::showLoseInterstitial = [this](const std::string& p, game::LevelAds::Done done) {
            offered.push_back("lose:" + p);
            done(true);
        };
        game::LevelTracking::showInterstitialBackHome = [this] { tracked.push_back("back-home"); };
        game::LevelTracking::showInterstitial = [this](const std::string& p) { tracked.push_back(p); };
        // The level is joined to the placement, so a restart of level 1 from pause is recorded as
        // "INTERSTITIAL_RESTART_LEVEL_PAUSE@1".
        game::LevelTracking::showInterstitialRestart = [this](const std::string& p, PlayMode, int level) {
            tracked.push_back(p + "@" + std::to_string(level));
        };
    }

    game::GamePlayScene* OpenGameContent() {
        auto* scene = eng::GameObject::Create("game-content")->AddComponent<game::GamePlayScene>();
        Frames(1);
        return scene;
    }

    // Pins the clock before reading it, so the stored date and the game's idea of today cannot
    // fall on different days. The text is month first: 3 July 2024 would be "07/03/2024", ten
    // characters plus the terminator.
    void DailyRewardClaimedToday() {
        eng::WallClock::SetFixed(1.7e9);
        auto d = eng::WallClock::NowLocal();
        char text[16];
        std::snprintf(text, sizeof text, "%02d/%02d/%04d", d.month, d.day, d.year);
        eng::PrefStore::SetString("daily-rewards-time", text);
    }

    // Both are in call order and compared whole, so an extra or repeated entry fails a test too.
    std::vector<std::string> offered, tracked;
};

// One row of the table. Rows fill the fields by position, so a field added in the middle shifts
// every longer row. A row that stops after force expects no ad, no tracking and the Home scene.
struct ExitCase {
    const char* name;
    QuitGameReason reason;
    bool force;
    PlayMode mode = PlayMode::Normal;
    // True keeps the win and fail rows from offering an ad; the Back and Restart rows get theirs
    // regardless.
    bool showIntersNextLevel = true;
    bool dailyWaiting = true;
    // -1 means no skin was rescued; any real one, such as 3, holds back the win ad.
    int rescuedSkin = -1;
    bool replayMode = false;
    // Matters for a replay in Run mode, which gets its restart ad only when this is on.
    bool showInterPlayRun = false;
    // expected
    std::string offer;  // "" none
    SceneType scene = SceneType::Home;
    std::string tracked;
};

class ExitReasons : public ExitFlow, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(ExitReasons, PickTheirInterstitial) {
    const ExitCase& c = GetParam();
    game::RemoteConfig::showIntersNextLevel = c.showIntersNextLevel;
    game::RemoteConfig::showInterPlayRun = c.showInterPlayRun;
    if (!c.dailyWaiting) DailyRewardClaimedToday();
    game::MainModel::isReplayMode = c.replayMode;
    // Any value other than -1 would do: it makes the reset checked below visible.
    game::MainModel::levelFreeLive = 5;
    StartRun(1, 0, c.mode);
    // Set between the start of the run and the quit, which reads it to decide on the win ad.
    result().skin = c.rescuedSkin;
    OpenGameContent();
    std::vector<bool> stops;
    GameController::stopPlayerEvent.Add([&](bool f) { stops.push_back(f); });

    GameController::Quit(c.reason, c.force);

    // The stop event fires exactly once, with false, whatever the reason.
    EXPECT_EQ(stops, std::vector<bool>{false});
    EXPECT_EQ(offered, c.offer.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.offer});
    EXPECT_EQ(scenes, std::vector<SceneType>{c.scene});
    EXPECT_EQ(tracked, c.tracked.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.tracked});
    EXPECT_EQ(game::MainModel::levelFreeLive, -1);
    // Only RunReplayNoAd gets here; for replays that do offer an ad the flag is left unchecked.
    if (c.replayMode && c.offer.empty()) {
        EXPECT_FALSE(game::MainModel::isReplayMode);
    }
}

// Neighbouring rows differ in little, to isolate one condition. WinOffered is the base for the
// wins: WinDailyRewardWaiting changes only the daily reward and WinRescuedSkin only the skin, and
// either is enough to drop the ad. For Restart, force selects the pause placement and its absence
// the dead one. Names become test name suffixes, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, ExitReasons,
    ::testing::Values(
        ExitCase{"BackAlwaysOffered", QuitGameReason::Back, true, PlayMode::Normal, true, true, -1, false, false,
                 "inter:INTERSTITIAL_BACK_HOME", SceneType::Home, "back-home"},
        ExitCase{"FailDefaultNone", QuitGameReason::Fail, true},
        ExitCase{"FailThroughLoseGate", QuitGameReason::Fail, true, PlayMode::Normal, false, true, -1, false, false,
                 "lose:INTERSTITIAL_FAIL_LEVEL", SceneType::Home, "INTERSTITIAL_FAIL_LEVEL"},
        ExitCase{"WinDefaultNone", QuitGameReason::Win, false},
        ExitCase{"WinOffered", QuitGameReason::Win, false, PlayMode::Normal, false, false, -1, false, false, "inter:INTERSTITIAL_WIN_LEVEL",
                 SceneType::Home, "INTERSTITIAL_WIN_LEVEL"},
        ExitCase{"WinDailyRewardWaiting", QuitGameReason::Win, false, PlayMode::Normal, false, true},
        ExitCase{"WinRescuedSkin", QuitGameReason::Win, false, PlayMode::Normal, false, false, 3},
        ExitCase{"RestartFromPause", QuitGameReason::Restart, true, PlayMode::Normal, true, true, -1, false, false,
                 "inter:INTERSTITIAL_RESTART_LEVEL_PAUSE", SceneType::Game, "INTERSTITIAL_RESTART_LEVEL_PAUSE@1"},
        ExitCase{"RestartAfterDeath", QuitGameReason::Restart, false, PlayMode::Normal, true, true, -1, false, false,
                 "inter:INTERSTITIAL_RESTART_LEVEL_DEAD", SceneType::Game, "INTERSTITIAL_RESTART_LEVEL_DEAD@1"},
        ExitCase{"RunReplayNoAd", QuitGameReason::Restart, true, PlayMode::Run, true, true, -1, true, false, "", SceneType::Game},
        ExitCase{"RunReplayWithAd", QuitGameReason::Restart, true, PlayMode::Run, true, true, -1, true, true,
                 "inter:INTERSTITIAL_RESTART_LEVEL_PAUSE", SceneType::Game, "INTERSTITIAL_RESTART_LEVEL_PAUSE@1"},
        ExitCase{"NormalReplayFlagIgnored", QuitGameReason::Restart, true, PlayMode::Normal, true, true, -1, true, false,
                 "inter:INTERSTITIAL_RESTART_LEVEL_PAUSE", SceneType::Game, "INTERSTITIAL_RESTART_LEVEL_PAUSE@1"},
        ExitCase{"SkipNever", QuitGameReason::Skip, true, PlayMode::Normal, false, false, -1, false, false, "", SceneType::Game}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExitFlow, NoAdAvailableSwitchesWithoutTracking) {
    // An empty hook stands for no ad; the exit must still reach the scene change.
    game::LevelAds::showInterstitial = nullptr;
    StartRun(1, 0);
    OpenGameContent();
    GameController::QuitLevel();
    EXPECT_EQ(scenes, std::vector<SceneType>{SceneType::Home});
    EXPECT_TRUE(tracked.empty());
    EXPECT_FALSE(game::MainModel::levelResult);
}

// The first quit sets m_stop on the open scene, which turns away later unforced quits; force
// bypasses it, so the scene count goes 1, 1, 2.
TEST_F(ExitFlow, ASecondUnforcedQuitIsIgnoredAForcedOnePasses) {
    StartRun(1, 0);
    auto* scene = OpenGameContent();
    GameController::Quit(QuitGameReason::Win, false);
    GameController::Quit(QuitGameReason::Win, false);
    EXPECT_EQ(scenes.size(), 1u);
    EXPECT_TRUE(scene->m_stop);
    GameController::Quit(QuitGameReason::Back, true);
    EXPECT_EQ(scenes.size(), 2u);
}

TEST_F(ExitFlow, RevivalWithoutSavePointRestartsThroughTheDeadPlacement) {
    // The single heart is spent by the restart, which the final check sees as 0.
    game::MainModel::totalHeart = 1;
    StartRun(1, 0);
    OpenGameContent();
    GameController::RestartLevel();
    EXPECT_EQ(offered, std::vector<std::string>{"inter:INTERSTITIAL_RESTART_LEVEL_DEAD"});
    EXPECT_EQ(scenes, std::vector<SceneType>{SceneType::Game});
    EXPECT_EQ(game::MainModel::totalHeart, 0);
}

// Completing level 0 moves on to level 1 and reopens the Game scene instead of going Home.
TEST_F(ExitFlow, WinThatContinuesAtOnceGoesThroughTheDeadPlacement) {
    StartRun(0, 0);
    OpenGameContent();
    GameController::CompleteLevel();
    EXPECT_EQ(offered, std::vector<std::string>{"inter:INTERSTITIAL_RESTART_LEVEL_DEAD"});
    EXPECT_EQ(scenes, std::vector<SceneType>{SceneType::Game});
    EXPECT_EQ(info().level, 1);
}

TEST_F(ExitFlow, TheCurtainActionDoesNotNeedTheContent) {
    // The curtain runs its action a frame later, after the content is gone.
    game::MainController::ClearAll();
    // ClearAll also dropped the fixture's own scene recorder, so it is added again here.
    game::MainController::openSceneEvent.Add([this](SceneType t) { scenes.push_back(t); });
    game::MainController::Action pending;
    // Holds the action instead of running it, so the test can destroy the content first.
    game::MainController::sceneTransitionEvent.Add([&](bool, game::MainController::Action a) { pending = std::move(a); });
    StartRun(1, 0);
    auto* scene = OpenGameContent();
    GameController::QuitLevel();
    eng::Destroy(&scene->gameObject());
    Frames(1);
    // Calling an empty action would throw, so stop here if the curtain was never asked.
    ASSERT_TRUE(pending);
    pending();
    EXPECT_EQ(scenes, std::vector<SceneType>{SceneType::Home});
}

} // namespace
