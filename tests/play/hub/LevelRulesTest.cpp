/*
 * Checks the rules of a level run: health, stars, keys, hearts, save points, skins, boss phases
 * and event delivery. Each test starts a run with StartRun, adds listeners that write into local
 * variables, and calls the controller. It then compares three places: the events raised, the state
 * of the current run, and the stored values in MainModel. Much of the point lies in the difference
 * between them, as some pickups are stored at once and others end with the run.
 */
#include "tests/play/hub/PlayFixture.h"

#include "engine/time/Time.h"

using game::GameController;
using game::PlayMode;

namespace {

// One row describes two health changes and the time between them. Every run starts at 3, so the
// expected health can be worked out from the row alone.
struct HealthCase {
    const char* name;
    PlayMode mode;
    int first;
    float gap;  // seconds between the two changes
    int second;
    int health;  // after both
    int hurts;   // ballHurtEvent count
};

class HealthRules : public test::PlayTest, public ::testing::WithParamInterface<HealthCase> {};

TEST_P(HealthRules, GraceWindowPerMode) {
    const HealthCase& c = GetParam();
    StartRun(1, 0, c.mode);
    // Listeners are added only after this wait, so nothing raised at the start of the run reaches
    // the counts.
    Seconds(2);  // well past the run's start
    std::vector<int> reported;
    int hurts = 0;
    GameController::updateHealthEvent.Add([&](int h) { reported.push_back(h); });
    GameController::ballHurtEvent.Add([&](bool) { ++hurts; });

    GameController::UpdateHealth(c.first);
    Seconds(c.gap);
    GameController::UpdateHealth(c.second);

    EXPECT_EQ(info().health, c.health);
    EXPECT_EQ(hurts, c.hurts);
    ASSERT_FALSE(reported.empty());
    // The second change may be refused without a report of its own. The last reported value must
    // match the real health either way.
    EXPECT_EQ(reported.back(), c.health);
}

// A hit opens a grace window in Normal: 3 - 1 = 2, and a second hit 0.3 s later is ignored, while
// at 0.6 s it lands and gives 1. Red and Blue's window ends between 0.9 and 1.1 s; Run and Fly
// have none. An accepted heal opens the window too, even when clamped at 3, so HealRestartsWindow
// loses nothing. A hit of -10 goes to -7, and the later heal is refused because the ball is dead,
// not because of the window.
INSTANTIATE_TEST_SUITE_P(
    Table, HealthRules,
    ::testing::Values(HealthCase{"NormalInside", PlayMode::Normal, -1, 0.3f, -1, 2, 1},
                      HealthCase{"NormalOutside", PlayMode::Normal, -1, 0.6f, -1, 1, 2},
                      HealthCase{"PremiumInside", PlayMode::Premium, -1, 0.4f, -1, 2, 1},
                      HealthCase{"RedBlueInside", PlayMode::RedBlue, -1, 0.9f, -1, 2, 1},
                      HealthCase{"RedBlueOutside", PlayMode::RedBlue, -1, 1.1f, -1, 1, 2},
                      HealthCase{"RunNoWindow", PlayMode::Run, -1, 0.1f, -1, 1, 2},
                      HealthCase{"FlyNoWindow", PlayMode::Fly, -1, 0.0f, -1, 1, 2},
                      HealthCase{"HealInsideIgnored", PlayMode::Normal, -1, 0.2f, 1, 2, 1},
                      HealthCase{"HealOutside", PlayMode::Normal, -1, 0.6f, 1, 3, 1},
                      HealthCase{"ClampAtThree", PlayMode::Normal, 1, 0.6f, 5, 3, 0},
                      HealthCase{"HealRestartsWindow", PlayMode::Normal, 1, 0.3f, -1, 3, 0},
                      HealthCase{"InstantKillNoLowerBound", PlayMode::Normal, -10, 1.0f, 1, -7, 1},
                      HealthCase{"DeadTakesNothing", PlayMode::Run, -3, 0.0f, -1, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });



} // namespace
namespace {

class LevelRules : public test::PlayTest {};

// The blocked hit changes nothing and raises no hurt. The deadly one follows with no wait and
// still lands, so the blocked hit has not held it off. Its hurt event carries true, the value that
// stands for death.
TEST_F(LevelRules, InstantKillReportsDeathAndGhostModeBlocksDamage) {
    StartRun(1, 0);
    Seconds(1);
    std::vector<bool> hurts;
    GameController::ballHurtEvent.Add([&](bool dead) { hurts.push_back(dead); });

    GameController::ActiveGhostImmortal(4, true);
    GameController::UpdateHealth(-1);
    EXPECT_EQ(info().health, 3);
    EXPECT_TRUE(hurts.empty());

    GameController::ActiveGhostImmortal(4, false);
    GameController::UpdateHealth(-10);
    EXPECT_EQ(info().health, -7);
    EXPECT_EQ(hurts, std::vector<bool>{true});
}

TEST_F(LevelRules, StarsCountForTheScoreOnlyInNormalAndPremium) {
    for (PlayMode mode : {PlayMode::Normal, PlayMode::Premium, PlayMode::Survival, PlayMode::Ramadan, PlayMode::RedBlue,
                          PlayMode::RamadanEvent, PlayMode::Run, PlayMode::Fly}) {
        SCOPED_TRACE(game::ToString(mode));
        StartRun(1, 0, mode);
        // With a maximum of 3, the first star leaves 2 and the next three leave -1: the remainder
        // is not held at zero, and points go on counting to 4.
        result().maxPoint = 3;
        std::vector<int> remain;
        auto token = GameController::updatePointEvent.Add([&](int r, game::OptVec3, int) { remain.push_back(r); });
        GameController::UpdatePoint(1, eng::Vec3{1, 2, 0}, 1);
        GameController::UpdatePoint(3, std::nullopt, -1);
        // The listener refers to a vector that lives for one pass of the loop, so it has to go
        // before the next mode starts.
        GameController::updatePointEvent.Remove(token);

        EXPECT_EQ(result().point, 4);
        EXPECT_EQ(remain, (std::vector<int>{2, -1}));
        bool counts = mode == PlayMode::Normal || mode == PlayMode::Premium;
        EXPECT_EQ(game::MainModel::leaderboardScore->stars, counts ? 4 : 0);
        EXPECT_EQ(game::MainModel::historyLevel->stars, counts ? 4 : 0);
    }
}

// Picking up the same key twice counts as two. One removal leaves a copy, so the door still
// answers; after the second removal it does not, and the event count stays at 1.
TEST_F(LevelRules, DoorKeysKeepDuplicates) {
    StartRun(1, 0);
    std::vector<std::string> active;
    GameController::keyActiveEvent.Add([&](std::string k, eng::Vec2) { active.push_back(k); });

    GameController::ActiveKey("a", {});
    EXPECT_TRUE(active.empty());
    GameController::PickupKey("a");
    GameController::PickupKey("a");
    GameController::RemoveKey("a");
    GameController::ActiveKey("a", {});
    EXPECT_EQ(active, std::vector<std::string>{"a"});
    GameController::RemoveKey("a");
    GameController::ActiveKey("a", {});
    EXPECT_EQ(active.size(), 1u);
}

// Treasure keys start from the stored 2 and the event reports 3 after a pickup, yet the stored
// number stays 2. Hearts and tokens reach their stored totals immediately.
TEST_F(LevelRules, HeartsAndTokensAreStoredTreasureKeysOnlyInTheRun) {
    // Set before the run starts, because the run takes its starting count from here.
    game::MainModel::keyQuantity = 2;
    StartRun(1, 0);
    std::vector<int> hearts, keys;
    GameController::updateHeartEvent.Add([&](int total, game::OptVec3) { hearts.push_back(total); });
    GameController::updateTreasureKeyEvent.Add([&](int k, game::OptVec3, int) { keys.push_back(k); });

    GameController::UpdateHeart(2, eng::Vec3{});
    GameController::UpdateAdsToken(3, eng::Vec3{});
    GameController::UpdateKeyTreasure(1, eng::Vec3{}, 1);
    EXPECT_EQ(hearts, std::vector<int>{2});
    EXPECT_EQ(keys, std::vector<int>{3});
    EXPECT_EQ(game::MainModel::totalHeart, 2);
    EXPECT_EQ(game::MainModel::totalAdsToken, 3);
    EXPECT_EQ(game::MainModel::keyQuantity, 2);

    // Leaving the run keeps the stored totals and drops the run's treasure keys.
    GameController::QuitLevel();
    StartRun(1, 0);
    EXPECT_EQ(info().treasureKeys, 2);
    EXPECT_EQ(game::MainModel::totalHeart, 2);
    EXPECT_FALSE(quits.empty());
}

// The second save point lies behind the first, at x = 2 against 5, and still replaces it: order in
// time decides, not distance. A skin found in the run is unlocked and remembered together with
// level 2, where the run began.
TEST_F(LevelRules, LatestSavePointWinsAndSkinsFoundAreUnlocked) {
    StartRun(2, 0);
    int checked = 0;
    GameController::checkedPointEvent.Add([&] { ++checked; });
    GameController::SavePoint({5, 1});
    GameController::SavePoint({2, 0});
    EXPECT_EQ(checked, 2);
    ASSERT_TRUE(info().savePoint);
    EXPECT_EQ(info().savePoint->x, 2);

    std::string bought;
    GameController::buySkinIngameEvent.Add([&](std::string s, eng::Vec3) { bought = s; });
    GameController::BuySkinIngame("skin-7", eng::Vec3{});
    EXPECT_EQ(bought, "skin-7");
    EXPECT_TRUE(game::MainModel::IsSkinUnlock("skin-7"));
    EXPECT_EQ(game::MainModel::m_swapableSkin, "skin-7");
    EXPECT_EQ(game::MainModel::m_startSwapSkinLevel, 2);

    GameController::SaveBall(4);
    EXPECT_EQ(result().skin, 4);
}

// Input goes off before the boss appears and comes back before the boss is ready, so listeners of
// either boss event already find the matching input state.
TEST_F(LevelRules, BossPhasesSwitchInputFirstAndChangePlayerStoresAfter) {
    StartRun(1, 0);
    std::vector<std::string> order;
    GameController::activeInputEvent.Add([&](bool on) { order.push_back(on ? "input-on" : "input-off"); });
    GameController::bossAppearEvent.Add([&] { order.push_back("appear"); });
    GameController::bossReadyEvent.Add([&] { order.push_back("ready"); });
    GameController::BossAppear();
    GameController::BossReady();
    EXPECT_EQ(order, (std::vector<std::string>{"input-off", "appear", "input-on", "ready"}));

    // Starts as Blue so that Red afterwards proves the listener ran and read the old value. Code
    // that handles the change must use the event's argument for the new player, as the stored one
    // is updated later.
    game::PlayerType seen = game::PlayerType::Blue;
    GameController::changePlayerEvent.Add([&](game::PlayerType, eng::GameObject*) { seen = game::MainModel::currentPlayer; });
    GameController::ChangePlayer(game::PlayerType::Blue, nullptr);
    EXPECT_EQ(seen, game::PlayerType::Red);
    EXPECT_EQ(game::MainModel::currentPlayer, game::PlayerType::Blue);
}

// The item doubles 3 to 6, above the usual limit of 3. That limit applies again at the next
// accepted change: 6 - 1 = 5 is cut to 3, so one hit costs the whole bonus.
TEST_F(LevelRules, TakingTheHealthItemMultipliesHealth) {
    StartRun(1, 0);
    game::BoostHealthItem item{0, 2, true};
    GameController::ActiveBoostItem(item);
    EXPECT_EQ(info().health, 3);  // offering changes nothing
    GameController::UseBoostItem(item);
    EXPECT_EQ(info().health, 6);
    // The wait keeps a grace window from refusing the hit that follows.
    Seconds(1);
    GameController::UpdateHealth(-1);
    EXPECT_EQ(info().health, 3);  // the next accepted change cuts it back
}

// The first listener adds another one while the event is being raised. The newcomer must not be
// called in that same round, and the two existing listeners are called in the order they were
// added.
TEST_F(LevelRules, TriggerChannelDeliversInOrderToASnapshot) {
    std::vector<std::string> seen;
    eng::EventToken late = 0;
    GameController::triggerEvent.Add([&](std::string k, bool s, eng::GameObject*) {
        seen.push_back("a:" + k + (s ? "1" : "0"));
        late = GameController::triggerEvent.Add([&](std::string k2, bool, eng::GameObject*) { seen.push_back("late:" + k2); });
    });
    GameController::triggerEvent.Add([&](std::string k, bool, eng::GameObject*) { seen.push_back("b:" + k); });
    GameController::DoTrigger("door", true, nullptr);
    EXPECT_EQ(seen, (std::vector<std::string>{"a:door1", "b:door"}));
    // Removing the added listener restores the original two, so the second trigger starts from the
    // same state as the first.
    GameController::triggerEvent.Remove(late);
    seen.clear();
    GameController::DoTrigger("", false, nullptr);  // an empty key passes like any other
    EXPECT_EQ(seen.front(), "a:0");
}

} // namespace
