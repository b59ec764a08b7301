// The start sequence, death and revival, and the completion of a level.
#include "tests/play/hub/PlayFixture.h"

#include "bosses/base/ObjectBoss.h"
#include "core/DataKey.h"
#include "core/PlayerPrefController.h"
#include "engine/event/MainThread.h"
#include "scene/GamePlayScene.h"

using game::GameController;
using game::PlayMode;
using game::PopupType;
using game::QuitGameReason;

namespace {

// Follows a run through its hub calls: start, death, revival, failure, skip and completion. Tests
// set the stored totals in MainModel or the config, call StartRun, raise GameController calls, and
// then compare the totals, the current run and the recorded quits and popups. The driver object is
// opened where its first frame or its timing matters; the other tests work on the hub alone.
class LevelFlow : public test::PlayTest {
protected:
    // The game content: its driver starts the hub on its first frame.
    game::GamePlayScene* OpenGameContent() {
        auto* go = eng::GameObject::Create("game-content");
        auto* scene = go->AddComponent<game::GamePlayScene>();
        Frames(1);
        return scene;
    }

    // Writes each start event as one line of text, so order and values are checked in a single
    // comparison. The handlers keep a reference to the log, which must outlive them. The " at"
    // suffix appears when a key update carries a position.
    void Record(std::vector<std::string>& log) {
        GameController::updateHealthEvent.Add([&](int h) { log.push_back("health " + std::to_string(h)); });
        GameController::loadMapEvent.Add([&] { log.push_back("load"); });
        GameController::updateTreasureKeyEvent.Add([&](int k, game::OptVec3 p, int) {
            log.push_back("keys " + std::to_string(k) + (p ? " at" : ""));
        });
        GameController::updateHeartEvent.Add([&](int h, game::OptVec3) { log.push_back("hearts " + std::to_string(h)); });
        GameController::initUIEvent.Add([&](int m) { log.push_back("initUI " + std::to_string(m)); });
        GameController::readyPlayEvent.Add([&] { log.push_back("readyPlay"); });
        GameController::updatePointEvent.Add([&](int r, game::OptVec3, int) { log.push_back("points " + std::to_string(r)); });
        GameController::levelLoadedEvent.Add([&] { log.push_back("loaded"); });
        GameController::readyEvent.Add([&] { log.push_back("ready"); });
        GameController::showProgressLevelEvent.Add([&] { log.push_back("progress"); });
    }
};

// Two stars in the level give both "initUI 2" and "points 2". The keys and hearts are announced
// before the level is ready, and "keys 1" without " at" shows that the stored keys arrive with no
// position to fly from.
TEST_F(LevelFlow, StartSequenceRaisesItsEventsInOrder) {
    config->setMapLevel(1);
    game::MainModel::totalHeart = 4;
    game::MainModel::keyQuantity = 1;
    std::vector<std::string> log;
    Record(log);
    int started = 0;
    // The offset of 100 keeps a report for level 0 of world 0 apart from no report at all. Level 1
    // of world 0 gives 1 * 10 + 0 + 100 = 110.
    game::LevelTracking::startLevel = [&](int level, int world) { started = level * 10 + world + 100; };
    // The level loader: the template stands with two stars, then the level is ready.
    GameController::loadMapEvent.Add([] {
        for (int i = 0; i < 2; ++i) eng::GameObject::Create("star")->setTag("star");
        eng::MainThread::Post([] { GameController::LevelReady(); });
    });

    OpenGameContent();  // no run chosen at home: one is created at the stored progress
    ASSERT_TRUE(game::MainModel::gameInfo);
    EXPECT_EQ(info().level, 1);
    EXPECT_EQ(info().playMode, PlayMode::Normal);
    // Gives the posted LevelReady time to run. It was posted rather than called, so the driver
    // finishes its own start before the level reports ready.
    Frames(2);
    game::MainController::SceneReady(game::SceneType::Game);

    EXPECT_EQ(log, (std::vector<std::string>{"health 3", "load", "keys 1", "hearts 4", "initUI 2", "readyPlay", "points 2", "loaded",
                                             "ready", "progress"}));
    EXPECT_EQ(result().maxPoint, 2);
    EXPECT_EQ(started, 110);
}

// The most points a level can give is its star count, or 3 when it has a boss and no stars, or 0
// when it has neither. The progress strip needs Normal mode and stored progress above the first
// level: Ramadan at progress 4 shows none.
TEST_F(LevelFlow, MaxPointAndProgressStripByLevelAndMode) {
    struct Case {
        const char* name;
        PlayMode mode;
        int mapLevel;
        int stars;
        bool boss;
        int maxPoint;
        bool strip;
    };
    for (const Case& c : {Case{"first level", PlayMode::Normal, 0, 0, false, 0, false}, Case{"boss level", PlayMode::Normal, 2, 0, true, 3, true},
                          Case{"stars beat boss", PlayMode::Normal, 1, 2, true, 2, true},
                          Case{"event mode", PlayMode::Ramadan, 4, 1, false, 1, false}}) {
        SCOPED_TRACE(c.name);
        eng::Runtime::Reset();
        config = eng::GameObject::Create("config")->AddComponent<game::ConfigLoader>();
        config->setMapLevel(c.mapLevel);
        // The run is level 0 in every row, so the strip's answer comes from the stored progress
        // set just above.
        StartRun(0, 0, c.mode);
        for (int i = 0; i < c.stars; ++i) eng::GameObject::Create("star")->setTag("star");
        if (c.boss) eng::GameObject::Create("boss")->AddComponent<game::ObjectBoss>();
        // Starts at -1 because 0 is a valid answer, expected by the first row.
        int initUI = -1;
        bool strip = false;
        // These handlers refer to variables of this pass of the loop, so they are removed by token
        // before the pass ends.
        auto t1 = GameController::initUIEvent.Add([&](int m) { initUI = m; });
        auto t2 = GameController::showProgressLevelEvent.Add([&] { strip = true; });
        GameController::LevelReady();
        GameController::Ready();
        GameController::initUIEvent.Remove(t1);
        GameController::showProgressLevelEvent.Remove(t2);
        EXPECT_EQ(initUI, c.maxPoint);
        EXPECT_EQ(strip, c.strip);
    }
}

// One death: the mode, stored hearts, free lives and save point going in, then what must follow.
// The outcome is a popup, a restart or a revival, and each row names exactly one of them.
struct DeathCase {
    const char* name;
    PlayMode mode;
    int hearts;
    int freeLife;
    bool savePoint;
    // expected
    int heartsAfter;
    // Empty means that no popup at all may open.
    std::optional<PopupType> popup;
    bool restarted;  // a new run through the Restart exit
    bool revived;    // back at the save point
};

class DeathRules : public LevelFlow, public ::testing::WithParamInterface<DeathCase> {};

// Sets up the death by hand, calls RestartLevel and compares every outcome, including those that
// must not happen. In each row the player is stopped exactly once, with finish false.
TEST_P(DeathRules, ReviveOrOfferThePanel) {
    const DeathCase& c = GetParam();
    game::MainModel::totalHeart = c.hearts;
    game::MainModel::freeLiveIngame = c.freeLife;
    StartRun(1, 0, c.mode);
    if (c.savePoint) GameController::SavePoint({4, 2});
    // Health is written directly, so the death is decided by the RestartLevel call below and not
    // by a health event.
    info().health = 0;
    std::vector<eng::Vec3> camera;
    std::vector<bool> stops;
    GameController::updateRevivalCameraEvent.Add([&](eng::Vec3 p) { camera.push_back(p); });
    GameController::stopPlayerEvent.Add([&](bool finish) { stops.push_back(finish); });

    GameController::RestartLevel();

    EXPECT_EQ(stops, std::vector<bool>{false});
    EXPECT_EQ(game::MainModel::totalHeart, c.heartsAfter);
    if (c.popup) EXPECT_EQ(popups, std::vector<PopupType>{*c.popup});
    else EXPECT_TRUE(popups.empty());
    if (c.restarted) {
        EXPECT_EQ(quits, (std::vector<Quit>{{QuitGameReason::Restart, false}}));
        // The restart has already made a new run, and a save point carried over would let the next
        // death revive in a place not yet reached.
        EXPECT_FALSE(info().savePoint);
    } else {
        EXPECT_TRUE(quits.empty());
    }
    // The camera is sent once for a revival and not at all otherwise. The save point has two
    // coordinates, so z must come out as 0.
    EXPECT_EQ(camera.size(), c.revived ? 1u : 0u);
    if (c.revived) {
        EXPECT_EQ(info().health, 3);
        EXPECT_EQ(camera[0].x, 4);
        EXPECT_EQ(camera[0].y, 2);
        EXPECT_EQ(camera[0].z, 0);
    }
}

// With a save point, a heart pays for the revival (2 becomes 1), while a free life leaves the
// hearts alone. Without a save point the heart is still spent (1 becomes 0) but the run restarts.
// Run and Fly open their own panel even with 3 hearts or a free life in hand, and spend no heart.
// The names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, DeathRules,
    ::testing::Values(DeathCase{"HeartAtSavePoint", PlayMode::Normal, 2, 0, true, 1, std::nullopt, false, true},
                      DeathCase{"NoHeartOpensRevive", PlayMode::Normal, 0, 0, true, 0, PopupType::Revive, false, false},
                      DeathCase{"FreeLifeSpendsNothing", PlayMode::Normal, 0, 1, true, 0, std::nullopt, false, true},
                      DeathCase{"HeartWithoutSavePointRestarts", PlayMode::Normal, 1, 0, false, 0, std::nullopt, true, false},
                      DeathCase{"RunAlwaysOffersReplay", PlayMode::Run, 3, 0, true, 3, PopupType::ReviveRunFly, false, false},
                      DeathCase{"FlyAlwaysOffersReplay", PlayMode::Fly, 0, 1, true, 0, PopupType::ReviveRunFly, false, false},
                      DeathCase{"TwoBallPanel", PlayMode::RedBlue, 0, 0, true, 0, PopupType::ReviveRedBlue, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Hearts fall from 2 to 1 at once, but the ball is placed after the heart's flight. BuffHeart
// comes at 0.5 s; at 2.7 s nothing is placed yet and at 2.9 s it is, so the flight takes between
// 2.2 and 2.4 s.
TEST_F(LevelFlow, TimedRevivalPlacesTheBallAndGrantsNoGraceWindow) {
    game::MainModel::totalHeart = 2;
    StartRun(1, 0);
    auto* scene = OpenGameContent();
    Seconds(1);
    GameController::SavePoint({3, 1});
    // The camera: 0.5 s after the revival event it calls BuffHeart.
    GameController::updateRevivalCameraEvent.Add([](eng::Vec3) { eng::DelayedCall::After(0.5f, [] { GameController::BuffHeart(); }); });
    std::vector<game::OptVec2> placed;
    GameController::loadSavePointEvent.Add([&](game::OptVec2 p) { placed.push_back(p); });

    GameController::UpdateHealth(-3);
    GameController::RestartLevel();
    EXPECT_EQ(game::MainModel::totalHeart, 1);
    Seconds(0.5f + 2.2f);
    EXPECT_TRUE(placed.empty());  // the heart is still flying
    Seconds(0.2f);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0]->x, 3);
    EXPECT_EQ(scene->hud.heartText, "1");

    // A hazard at the save point hurts at once.
    GameController::UpdateHealth(-1);
    // The revival restored 3 health and the hit straight after it takes 1, leaving 2. A grace
    // window would have left 3.
    EXPECT_EQ(info().health, 2);
}

// The same path as above paid by a free life: the ball is placed within one frame of BuffHeart and
// the hearts stay at 0.
TEST_F(LevelFlow, FreeLifeRevivesWithoutTheHeartAnimation) {
    game::MainModel::freeLiveIngame = 1;
    StartRun(1, 0);
    OpenGameContent();
    GameController::SavePoint({3, 1});
    int placed = 0;
    GameController::loadSavePointEvent.Add([&](game::OptVec2) { ++placed; });
    GameController::RestartLevel();
    GameController::BuffHeart();
    Frames(1);
    EXPECT_EQ(placed, 1);
    EXPECT_EQ(game::MainModel::totalHeart, 0);
}

// Four coins were collected, yet the result records 0 and the total stays at 50. The level and
// world are still written to the result and reported, so a loss can be told apart by where it
// happened.
TEST_F(LevelFlow, FailRecordsALossAndPaysNothing) {
    game::MainModel::totalCoin = 50;
    StartRun(2, 1);
    GameController::UpdateCoin(4);
    std::pair<int, int> reported{-1, -1};
    game::LevelTracking::failLevel = [&](int l, int w) { reported = {l, w}; };
    GameController::FailLevel();
    EXPECT_FALSE(result().isComplete);
    EXPECT_EQ(result().oldCoin, 50);
    EXPECT_EQ(result().coin, 0);
    EXPECT_EQ(result().mapLevel, 2);
    EXPECT_EQ(result().worldLevel, 1);
    EXPECT_EQ(reported, std::make_pair(2, 1));
    EXPECT_EQ(game::MainModel::totalCoin, 50);
}

// Stored progress and the current run both move from level 0 to level 1, and the quit is a forced
// one with the Skip reason.
TEST_F(LevelFlow, SkipStoresTheLevelAndStartsTheNext) {
    StartRun(0, 0);
    GameController::SkipLevel();
    EXPECT_EQ(config->mapLevel(), 1);
    EXPECT_EQ(info().level, 1);
    EXPECT_EQ(quits, (std::vector<Quit>{{QuitGameReason::Skip, true}}));
}

// Adds nothing to LevelFlow; it groups the completion tests under a name of their own.
class Completion : public LevelFlow {};

// Coins pay five each: 10 + 7 * 5 = 45. Keys add to the stored ones, 2 + 3 = 5, and the new run
// starts with that total. The two stars go to the star total, the star purse and the points of
// world 0.
TEST_F(Completion, PaysCoinsStoresKeysStarsAndStartsTheNextLevelBelowTheThreshold) {
    game::MainModel::keyQuantity = 2;
    game::MainModel::totalCoin = 10;
    StartRun(0, 0);
    result().maxPoint = 3;
    for (int i = 0; i < 7; ++i) GameController::UpdateCoin(1);
    GameController::UpdateKeyTreasure(3, eng::Vec3{}, 1);
    GameController::UpdatePoint(1, std::nullopt, 1);
    GameController::UpdatePoint(1, std::nullopt, 1);
    // Held before the call, because completing starts the next run and MainModel::levelResult then
    // belongs to that one.
    auto completed = game::MainModel::levelResult;
    std::pair<int, int> reported{-1, -1};
    bool quitFirst = false;
    game::LevelTracking::completeLevel = [&](int l, int w) {
        reported = {l, w};
        // Noted inside the report itself, since afterwards the order of quit and report could no
        // longer be seen.
        quitFirst = !quits.empty();
    };

    GameController::CompleteLevel();

    EXPECT_TRUE(completed->isComplete);
    EXPECT_EQ(completed->coin, 7);
    EXPECT_EQ(completed->oldCoin, 10);
    EXPECT_EQ(game::MainModel::totalCoin, 10 + 35);
    EXPECT_EQ(game::MainModel::keyQuantity, 5);
    EXPECT_EQ(game::MainModel::totalStar, 2);
    EXPECT_EQ(game::MainModel::totalCoinStar, 2);
    EXPECT_EQ(game::ConfigLoader::LoadPoints(0).at(0), 2);
    EXPECT_EQ(config->mapLevel(), 1);
    EXPECT_EQ(quits, (std::vector<Quit>{{QuitGameReason::Restart, false}}));
    EXPECT_EQ(info().level, 1);  // the next run already exists
    EXPECT_EQ(info().treasureKeys, 5);
    EXPECT_EQ(reported, std::make_pair(0, 0));
    EXPECT_TRUE(quitFirst);
}

// Completing level 1 at progress 1 goes straight on, while level 2 at progress 2 goes home, so the
// threshold lies at level 2. A replay of level 0 goes home as well, and so does a win below the
// threshold when the world target is due.
TEST_F(Completion, GoesHomeAboveTheThresholdForReplaysAndForTheWorldTarget) {
    struct Case {
        const char* name;
        int progressLevel;  // stored progress
        int level;          // the level played
        bool worldTarget;
        QuitGameReason reason;
    };
    for (const Case& c : {Case{"below threshold", 1, 1, false, QuitGameReason::Restart},
                          Case{"at threshold", 2, 2, false, QuitGameReason::Win}, Case{"replay", 2, 0, false, QuitGameReason::Win},
                          Case{"world target due", 0, 0, true, QuitGameReason::Win}}) {
        SCOPED_TRACE(c.name);
        // The recorder keeps adding to one list, and each row expects exactly one quit. Progress
        // is stored again below because the completion before it may have moved it on.
        quits.clear();
        config->setWorldLevel(0);
        config->setMapLevel(c.progressLevel);
        game::RemoteConfig::showWorldTarget = c.worldTarget;
        StartRun(c.level, 0);
        GameController::CompleteLevel();
        ASSERT_EQ(quits.size(), 1u);
        EXPECT_EQ(quits[0].reason, c.reason);
        EXPECT_FALSE(quits[0].force);
    }
}

// Completing twice must neither pay nor quit twice. The old record has to be put back by hand,
// because the first completion has already replaced it with the next run's.
TEST_F(Completion, ARunCompletesOnce) {
    StartRun(0, 0);
    GameController::UpdateCoin(2);
    auto completed = game::MainModel::levelResult;
    GameController::CompleteLevel();
    int coins = game::MainModel::totalCoin;
    game::MainModel::levelResult = completed;  // the same run's record again
    GameController::CompleteLevel();
    EXPECT_EQ(game::MainModel::totalCoin, coins);
    EXPECT_EQ(quits.size(), 1u);
}

// Winning level 0 at progress 0 steps to 1. Then level 2 is won while progress stands at 1, and it
// must stay there.
TEST_F(Completion, EventModesStepTheirOwnProgressAndReturnHome) {
    config->config.ramadanLevels.resize(3);
    StartRun(0, 0, PlayMode::Ramadan);
    int reported = -1;
    game::LevelTracking::completeLevelRamadan = [&](int l) { reported = l; };
    GameController::CompleteLevel();
    EXPECT_EQ(config->ramadanMapLevel(), 1);
    EXPECT_EQ(reported, 0);
    EXPECT_EQ(quits.back().reason, QuitGameReason::Win);

    // Not the mode's current level: its progress stays.
    StartRun(2, 0, PlayMode::Ramadan);
    GameController::CompleteLevel();
    EXPECT_EQ(config->ramadanMapLevel(), 1);
}

// A won two-ball level: reported with its index, the mode's progress steps on only from the level
// it names and never past the last level, and the level's stars are kept under its index.
TEST_F(Completion, ATwoBallWinStepsItsProgressOnlyFromTheLevelReached) {
    // Five levels make 4 the last index, so the row that wins level 4 at progress 4 must stay at
    // 4. Winning level 1 at progress 2 also changes nothing, and winning level 0 at progress 0
    // steps to 1.
    config->config.redBlueLevels.resize(5);
    struct Case {
        int progress, won, after;
    };
    for (const Case& c : {Case{0, 0, 1}, Case{2, 1, 2}, Case{4, 4, 4}}) {
        config->setRedBlueMapLevel(c.progress);
        StartRun(c.won, 0, PlayMode::RedBlue);
        GameController::UpdatePoint(2, std::nullopt, 0);
        int reported = -1;
        game::LevelTracking::completeLevelRedBlue = [&](int l) { reported = l; };
        GameController::CompleteLevel();
        EXPECT_EQ(config->redBlueMapLevel(), c.after) << c.won;
        EXPECT_EQ(reported, c.won);
        EXPECT_EQ(quits.back().reason, QuitGameReason::Win);
        const auto points = game::ConfigLoader::LoadRedBluePoints();
        // Stops the test before back() is called on an empty list, which would be undefined.
        ASSERT_FALSE(points.empty());
        EXPECT_EQ(points.back(), 2);
    }
}

// Content that pays more than a level's three stars (stars picked up and a boss's points on top)
// still stores three: the world's points, the purse of stars and the level's history.
TEST_F(Completion, NoLevelStoresMoreThanThreeStars) {
    // Six points are collected one by one and every place that stores them must show 3. The second
    // half writes 6 stars straight into the history record, so the history needs a limit of its
    // own.
    StartRun(0, 0);
    result().maxPoint = 3;
    for (int i = 0; i < 6; ++i) GameController::UpdatePoint(1, std::nullopt, 1);
    auto completed = game::MainModel::levelResult;
    GameController::CompleteLevel();
    EXPECT_EQ(completed->point, 3);
    EXPECT_EQ(game::ConfigLoader::LoadPoints(0).at(0), 3);
    EXPECT_EQ(game::MainModel::totalStar, 3);
    EXPECT_EQ(game::MainModel::totalCoinStar, 3);

    StartRun(1, 0);
    game::MainModel::historyLevel->stars = 6;
    GameController::UpdateHistoryScore(1, 900);
    EXPECT_EQ(game::PlayerPrefController::GetHistoryLevel(1), std::make_pair(900, 3));
}

// Score and stars each keep their best value. After 900 with 2 stars, a run of 400 with 1 star
// must leave both unchanged.
TEST_F(Completion, HistoryScoreNeverFalls) {
    StartRun(1, 0);
    game::MainModel::historyLevel->stars = 2;
    GameController::UpdateHistoryScore(1, 900);
    game::MainModel::historyLevel->stars = 1;
    GameController::UpdateHistoryScore(1, 400);
    EXPECT_EQ(game::PlayerPrefController::GetHistoryLevel(1), std::make_pair(900, 2));
}

// A worn skin's bonus-coin skill pays 1.3 times the level's coins; without it the pay is five a coin.
TEST_F(Completion, TheBonusCoinSkillPaysMoreForTheLevelsCoins) {
    // Ten coins pay 10 * 5 = 50, and 50 * 1.3 = 65 with the skill. The total goes back to 0 on
    // each pass so that it equals the pay alone. The second pass replays a level already won,
    // which does not change the pay.
    for (bool bonus : {false, true}) {
        game::MainModel::totalCoin = 0;
        StartRun(0, 0);
        game::MainModel::hasBonusLevelCoin = bonus;
        for (int i = 0; i < 10; ++i) GameController::UpdateCoin(1);
        GameController::CompleteLevel();
        EXPECT_EQ(game::MainModel::totalCoin, bonus ? 65 : 50) << bonus;
    }
}

} // namespace
