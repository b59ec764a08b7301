// The island maps of the event modes (Ramadan, Ramadan event, two-ball) on their one shared
// implementation: islands, stars and the ball on the level reached, the result shown as a banner,
// a coin rain and a jump on, the Ramadan countdown, and each mode's own rules.
#include "tests/home/HomeFixture.h"

#include "core/DataKey.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "home/RamadanEventView.h"
#include "home/RamadanViewManager.h"
#include "home/RedBlueViewManager.h"
#include "services/TrackingManager.h"

#include <algorithm>
#include <functional>

using game::PlayMode;

namespace {

// Uses short lists of five levels a mode, so that rules about the last island are tested against
// the length of the list. A test stores progress and result first, makes the map with View, and
// then opens it through MainController.
class EventView : public test::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        Worlds({10, 10});
        for (int i = 0; i < 5; ++i) {
            const std::string n = std::to_string(i + 1);
            // The second value is the skin of a ball caged on that island: "41" on the third
            // Ramadan island, "43" on the last event island, and empty where there is no cage.
            config->config.ramadanLevels.push_back({{"R" + n, "Ramadan/Level" + n}, i == 2 ? "41" : ""});
            config->config.ramadanEventLevels.push_back({{"E" + n, "RamadanEvent/Level" + n}, i == 4 ? "43" : ""});
            // Two-ball levels carry no skin. The boss level is told by its path, and the map shows
            // a treasure on that island.
            config->config.redBlueLevels.push_back({{"B" + n, "RedBlue/Level" + n + (i == 4 ? "_BossSnail" : "")}});
        }
        game::MainController::updateCoinEvent.Add([this](int c) { coins.push_back(c); });
    }
    // Makes the map and gives it a frame to start, but does not open it; the same view can be
    // opened several times with different results.
    template <typename V> V* View() {
        auto* v = eng::GameObject::Create("view")->AddComponent<V>();
        Frames(1);
        return v;
    }
    // A level of `mode` finished as the level play leaves it.
    void Result(PlayMode mode, int level, bool won, int coin = 0) {
        LastRun(0, level, won, mode);
        game::MainModel::levelResult->mapLevel = level;
        // A failed run carries no coins, whatever the caller passed.
        game::MainModel::levelResult->coin = won ? coin : 0;
    }
    std::vector<int> coins;
};

TEST_F(EventView, TheRamadanMapStandsTheBallOnTheLevelReachedWithItsStarsAndCages) {
    config->setRamadanMapLevel(2);
    // Three and two stars add up to the 5 in the counter. Island 2 has no entry, so its stars stay
    // hidden rather than showing as empty.
    eng::PrefStore::SetString(game::DataKey::RAMADAN_POINT, "3,2");
    auto* view = View<game::RamadanViewManager>();
    game::MainController::ShowRamadanView();
    Frames(5);
    ASSERT_TRUE(view->shown());
    auto islands = view->islands();
    ASSERT_EQ(islands.size(), 5u);
    EXPECT_EQ(view->ballIsland(), 2);
    EXPECT_EQ(view->starText(), "5");
    EXPECT_EQ(islands[0]->colouredStars(), 3);
    EXPECT_EQ(islands[1]->colouredStars(), 2);
    EXPECT_FALSE(islands[2]->starsShown()) << "no stars stored for the level reached";
    EXPECT_TRUE(islands[2]->flagShown());
    EXPECT_EQ(islands[2]->trigger(), "up-down") << "no result: the ball's island bobs";
    EXPECT_FALSE(islands[1]->locked());
    // Progress 2 opens islands 0 to 2; everything above it is locked.
    EXPECT_TRUE(islands[3]->locked());
    EXPECT_TRUE(islands[2]->cageShown());
    EXPECT_FALSE(islands[2]->cageSeeThrough());
    // Only the islands reached take a click.
    islands[4]->button()->onClick.Raise();
    // A click starts its level after a delay, so the locked island is given the same 0.6 seconds
    // as the real click below. Checked at once, the missing game info would prove nothing.
    Seconds(0.6f);
    EXPECT_FALSE(game::MainModel::gameInfo) << "a locked island plays nothing";
    islands[1]->button()->onClick.Raise();
    EXPECT_EQ(islands[1]->trigger(), "pressed");
    islands[0]->button()->onClick.Raise();  // the first click wins
    Seconds(0.6f);
    ASSERT_TRUE(game::MainModel::gameInfo);
    EXPECT_EQ(game::MainModel::gameInfo->playMode, PlayMode::Ramadan);
    // Level 1 is the index of the island clicked first; the click on island 0 during the delay has
    // not replaced it.
    EXPECT_EQ(game::MainModel::gameInfo->level, 1);
}

// Follows the map in time: the banner is up after about one second, the ball is in the air after
// about three, and it has landed a little after five. Each wait ends inside one of these phases,
// so a change to the delays moves the checks too.
TEST_F(EventView, AWonLevelRainsItsCoinsAndTheBallJumpsOnToTheNextIsland) {
    Result(PlayMode::Ramadan, 1, true, 35);
    config->setRamadanMapLevel(2);  // the level play stepped the progress on
    game::MainModel::totalCoin = 1000;
    int landedOn = -1;
    game::RamadanViewManager::jumpForwardCompleteEvent.Add([&](int i) { landedOn = i; });
    auto* view = View<game::RamadanViewManager>();
    game::MainController::ShowRamadanView();
    Frames(5);
    EXPECT_EQ(view->ballIsland(), 1) << "the ball starts on the island just won";
    // Play stays hidden until the ball has landed, since the island it would start is still
    // changing.
    EXPECT_FALSE(view->playShown());
    Seconds(1.05f);
    EXPECT_TRUE(view->winShown());
    EXPECT_FALSE(view->failShown());
    Seconds(2.0f);
    EXPECT_TRUE(view->ballJumping());
    Seconds(2.2f);
    EXPECT_FALSE(view->ballJumping());
    EXPECT_EQ(view->ballIsland(), 2);
    EXPECT_EQ(landedOn, 2);
    EXPECT_TRUE(view->playShown());
    EXPECT_EQ(view->islands()[2]->trigger(), "up-down");
    EXPECT_FALSE(view->islands()[1]->flagShown());
    // 35 coins rain as 20 and the counter climbs in fives to the saved total.
    Seconds(2.0f);
    ASSERT_EQ(view->rain()->shown().size(), 20u);
    // Twenty steps of five make 100, so the counter starts from 1000 - 100 = 900 and first shows
    // 905. It does not start from 965, the total less the 35 coins won; what must be right is the
    // last value.
    EXPECT_EQ(view->rain()->shown().front(), 905);
    EXPECT_EQ(view->rain()->shown().back(), 1000);
    view->PlayOnClick();
    EXPECT_EQ(game::MainModel::gameInfo->level, 2);
    EXPECT_EQ(game::MainModel::gameInfo->playMode, PlayMode::Ramadan);
}

TEST_F(EventView, AFailedLevelShowsTheFailBannerAndRetryPlaysItAgain) {
    Result(PlayMode::Ramadan, 3, false);
    // The progress is further on than the failed level, which tells the two apart: the ball and
    // Retry must both keep to island 3, not 4.
    config->setRamadanMapLevel(4);
    auto* view = View<game::RamadanViewManager>();
    game::MainController::ShowRamadanView();
    Seconds(1.2f);
    EXPECT_TRUE(view->failShown());
    EXPECT_TRUE(view->retryShown());
    EXPECT_FALSE(view->playShown());
    EXPECT_EQ(view->ballIsland(), 3);
    // By now a won level would have its ball in the air, so the empty rain and the unmoved ball
    // are not just early readings.
    Seconds(3);
    EXPECT_TRUE(view->rain()->shown().empty()) << "a fail carries no coins";
    EXPECT_EQ(view->ballIsland(), 3);
    view->RetryOnClick();
    EXPECT_EQ(game::MainModel::gameInfo->level, 3);
}

// The last-level rule follows the list's own length: five levels here.
TEST_F(EventView, WinningTheLastIslandJumpsNowhere) {
    // Index 4 is the last of the five, and the progress has nowhere further to go, so it equals
    // the level won.
    Result(PlayMode::Ramadan, 4, true, 5);
    config->setRamadanMapLevel(4);
    auto* view = View<game::RamadanViewManager>();
    game::MainController::ShowRamadanView();
    Seconds(5);
    EXPECT_TRUE(view->winShown());
    EXPECT_EQ(view->ballIsland(), 4);
    EXPECT_FALSE(view->ballJumping());
    EXPECT_FALSE(view->playShown()) << "the last level was won";
}

TEST_F(EventView, ARescuedSkinIsGrantedOnceAndSkinZeroIsASkin) {
    Result(PlayMode::Ramadan, 2, true);
    // A result without a skin holds -1, so 0 is a real skin and must not be taken for none.
    game::MainModel::levelResult->skin = 0;
    config->setRamadanMapLevel(3);
    auto* view = View<game::RamadanViewManager>();
    game::MainController::ShowRamadanView();
    EXPECT_TRUE(game::MainModel::IsSkinUnlock("0"));
    EXPECT_EQ(game::MainModel::levelResult->skin, -1) << "the result that granted it is spent";
    view->BackOnClick();
    // Opening the map again with the same result must not add the skin a second time; the grant
    // set the result's skin to -1.
    game::MainController::ShowRamadanView();
    EXPECT_EQ(std::count(game::MainModel::unlockSkins.begin(), game::MainModel::unlockSkins.end(), "0"), 1);
    // A caged ball already freed laughs on its island with no cage to see.
    game::MainModel::BuySkin("41");
    view->BackOnClick();
    game::MainController::ShowRamadanView();
    Frames(3);
    EXPECT_TRUE(view->islands()[2]->cageSeeThrough());
}

TEST_F(EventView, TheRamadanCountdownKeepsItsStartAndEndsOnce) {
    // Has to equal the time the base fixture holds the clock at, because the view below is made
    // before this test sets any time.
    const double now = 1'700'000'000;
    auto* view = View<game::RamadanViewManager>();
    EXPECT_EQ(eng::PrefStore::GetString(game::DataKey::RAMADAN_START_TIME), "1700000000");
    // Fourteen days of 86400 seconds.
    EXPECT_EQ(eng::PrefStore::GetString(game::DataKey::RAMADAN_COUNTDOWN_TIME), "1209600");
    EXPECT_TRUE(view->countdownShown());
    EXPECT_EQ(view->timerText(), "14d 0h");
    struct Case {
        double at;
        const char* label;
    };
    // The first case leaves 86399 seconds, one short of a day, where the label changes from days
    // and hours to a clock. An hour in, 13 days and 23 hours are left. Set back 200 seconds, the
    // time left still reads as 14 whole days.
    for (Case c : {Case{now + 1209600 - 86399, "23:59:59"}, Case{now + 3600, "13d 23h"}, Case{now - 200, "14d 0h"}}) {
        eng::WallClock::SetFixed(c.at);
        // The wait of just over a second lets the label catch up with the moved clock.
        Seconds(1.01f);
        EXPECT_EQ(view->timerText(), c.label) << c.at - now;
    }
    EXPECT_EQ(eng::PrefStore::GetString(game::DataKey::RAMADAN_START_TIME), "1700000000") << "a clock set back a little moves no start";
    // A restart carries on from the stored start.
    eng::Destroy(&view->gameObject());
    // Three of the fourteen days have passed while no view existed, so 11 are left, counted from
    // the stored start and not from the new view.
    eng::WallClock::SetFixed(now + 86400 * 3);
    view = View<game::RamadanViewManager>();
    EXPECT_EQ(view->timerText(), "11d 0h");
    // Exactly the full length after the start: nothing is left, which already counts as over, and
    // the end is stored.
    eng::WallClock::SetFixed(now + 1209600);
    Seconds(1.01f);
    EXPECT_FALSE(view->countdownShown());
    EXPECT_EQ(eng::PrefStore::GetInt(game::DataKey::RAMADAN_END, 0), 1);
    // Over is over: the clock set back brings nothing back.
    eng::WallClock::SetFixed(now);
    eng::Destroy(&view->gameObject());
    view = View<game::RamadanViewManager>();
    Frames(2);
    EXPECT_FALSE(view->countdownShown());
    // The event view keeps no countdown at all.
    auto* other = View<game::RamadanEventView>();
    EXPECT_FALSE(other->countdownShown());
}

// Saved times and lengths the event cannot hold are said once and replaced: a start ahead of the
// clock (the clock set ten years ahead, since put right) runs from now, a length too large for
// any countdown or below zero is the event's own.
TEST_F(EventView, TheRamadanCountdownReplacesSavedTimesItCannotHold) {
    // Also the time each case is opened at, so a replaced start is stored as 1700000000.
    const double now = 1'700'000'000;
    struct Case {
        const char* what;
        const char* start;
        const char* length;
        const char* label;  // shown at once
        std::string storedStart, storedLength;
    };
    // A sound value next to a bad one is kept. In the 9.2e18 case the start lies 10000 seconds
    // back and stays; only the length is replaced, and 1209600 - 10000 = 1199600 seconds is 13
    // days and 21 hours. The start ten years ahead is now plus 3650 days.
    const Case cases[] = {
        {"begun ten years ahead", "2015360000", "1209600", "14d 0h", "1700000000", "1209600"},
        {"a length of 1e308", "1700000000", "1e308", "14d 0h", "1700000000", "1209600"},
        {"a length of 9.2e18", "1699990000", "9.2e18", "13d 21h", "1699990000", "1209600"},
        {"a negative length", "1700000000", "-5", "14d 0h", "1700000000", "1209600"},
        {"a start in 1970", "0", "1209600", "14d 0h", "1700000000", "1209600"},
        {"a huge start", "1e300", "1209600", "14d 0h", "1700000000", "1209600"},
        {"a negative start", "-1e18", "1209600", "14d 0h", "1700000000", "1209600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::WallClock::SetFixed(now);
        // Both values are written before the view is made, since it reads and repairs them as it
        // starts.
        eng::PrefStore::SetString(game::DataKey::RAMADAN_START_TIME, c.start);
        eng::PrefStore::SetString(game::DataKey::RAMADAN_COUNTDOWN_TIME, c.length);
        log.Clear();
        auto* view = View<game::RamadanViewManager>();
        Frames(2);
        EXPECT_EQ(view->timerText(), c.label);
        // One line for each case, although the view has run for several frames: the repair is not
        // reported again every frame.
        EXPECT_EQ(log.Count("the Ramadan event: the saved"), 1u);
        EXPECT_EQ(eng::PrefStore::GetString(game::DataKey::RAMADAN_START_TIME), c.storedStart);
        EXPECT_EQ(eng::PrefStore::GetString(game::DataKey::RAMADAN_COUNTDOWN_TIME), c.storedLength);
        // Stored back sound: the next opening says nothing, and the countdown runs at the real clock.
        eng::Destroy(&view->gameObject());
        Frames(1);
        log.Clear();
        // A day on, each label must have dropped by a day, for example from 14d 0h to 13d 0h. A
        // start replaced again at this opening would show the old label.
        eng::WallClock::SetFixed(now + 86400);
        view = View<game::RamadanViewManager>();
        Frames(2);
        EXPECT_EQ(log.Count("the Ramadan event: the saved"), 0u);
        EXPECT_NE(view->timerText(), c.label) << "a day later";
        eng::Destroy(&view->gameObject());
        Frames(1);
        eng::PrefStore::DeleteKey(game::DataKey::RAMADAN_START_TIME);
        eng::PrefStore::DeleteKey(game::DataKey::RAMADAN_COUNTDOWN_TIME);
    }
    // The label is limited at both ends, to the full fourteen days and to zero. The limit has to
    // come before any conversion to a whole number, because converting a double outside the
    // integer's range is undefined in C++.
    EXPECT_EQ(game::RamadanClock::Label(1e308), "14d 0h");
    EXPECT_EQ(game::RamadanClock::Label(9.2e18), "14d 0h");
    EXPECT_EQ(game::RamadanClock::Label(-1e308), "00:00:00");
}

TEST_F(EventView, TheEventMapShowsItsOwnResultsAndIgnoresARamadanOne) {
    // The foreign result is for level 1 and the event progress is 3, so the ball's island shows
    // which of the two the map followed.
    Result(PlayMode::Ramadan, 1, true, 10);
    config->setRamadanEventMapLevel(3);
    eng::PrefStore::SetString(game::DataKey::RAMADAN_EVENT_POINT, "1,1,1");
    auto* view = View<game::RamadanEventView>();
    game::MainController::ShowRamadanEventView();
    // Long enough for a win of its own to have shown its banner and moved the ball, so their
    // absence means the result was ignored.
    Seconds(4.5f);
    EXPECT_FALSE(view->winShown());
    EXPECT_EQ(view->ballIsland(), 3) << "its own progress island";
    EXPECT_TRUE(view->playShown());
    EXPECT_EQ(view->starText(), "3");
    EXPECT_NE(view->islands()[3]->trigger(), "up-down") << "a result of any mode stills the island";
    view->BackOnClick();
    EXPECT_TRUE(game::MainModel::levelResult) << "Back leaves the result for the home";
    // Its own win plays out as on the Ramadan map.
    Result(PlayMode::RamadanEvent, 3, true, 4);
    config->setRamadanEventMapLevel(4);
    game::MainController::ShowRamadanEventView();
    Seconds(5.5f);
    EXPECT_TRUE(view->winShown());
    EXPECT_EQ(view->ballIsland(), 4);
    view->PlayOnClick();
    EXPECT_EQ(game::MainModel::gameInfo->playMode, PlayMode::RamadanEvent);
    EXPECT_EQ(game::MainModel::gameInfo->level, 4);
}

TEST_F(EventView, TheTwoBallMapJumpsBothBallsPlaysTheNextIslandAndBackSpendsTheResult) {
    Result(PlayMode::RedBlue, 1, true, 3);
    config->setRedBlueMapLevel(3);  // a replayed island: the progress stands further on
    int modeViewOff = 0;
    // Adds one only when the two-ball mode is switched off; calls for other modes or with on set
    // add nothing.
    game::MainController::activateEventModeView.Add([&](PlayMode m, bool on) { modeViewOff += m == PlayMode::RedBlue && !on; });
    auto* view = View<game::RedBlueViewManager>();
    game::MainController::ShowRedBlueView();
    Frames(5);
    EXPECT_EQ(view->ballIsland(), 1);
    EXPECT_EQ(view->blueBallIsland(), 1);
    EXPECT_TRUE(view->islands()[4]->treasureShown()) << "the boss level";
    EXPECT_FALSE(view->islands()[2]->cageShown()) << "no caged balls in two-ball levels";
    Seconds(2.0f + 2.1f);  // the result, a second, the red ball's jump
    EXPECT_EQ(view->ballIsland(), 2);
    // The jump counts as running until both balls are down, and Play waits for the second one too.
    EXPECT_TRUE(view->ballJumping()) << "the blue ball lands half a second later";
    EXPECT_FALSE(view->playShown());
    Seconds(0.5f);
    EXPECT_EQ(view->blueBallIsland(), 2);
    EXPECT_TRUE(view->playShown());
    EXPECT_EQ(view->PlayLevel(), 2) << "the island after the one won, not the progress";
    // Unlike the event map, which keeps the result on Back, this one clears it. The next opening
    // therefore starts from the stored progress, island 3, instead of the island after the win.
    view->BackOnClick();
    EXPECT_FALSE(game::MainModel::levelResult);
    EXPECT_EQ(modeViewOff, 1);
    game::MainController::ShowRedBlueView();
    Seconds(4);
    EXPECT_FALSE(view->winShown()) << "nothing is shown twice";
    EXPECT_EQ(view->ballIsland(), 3);
    EXPECT_EQ(view->PlayLevel(), 3);
    view->PlayOnClick();
    EXPECT_EQ(game::MainModel::gameInfo->playMode, PlayMode::RedBlue);
    EXPECT_EQ(game::MainModel::gameInfo->level, 3);
    EXPECT_EQ(game::MainModel::gameInfo->world, 0);
}

TEST_F(EventView, AFailedTwoBallLevelRetriesItAndAfterBackPlayStartsTheProgress) {
    Result(PlayMode::RedBlue, 2, false);
    // Failed level 2 against progress 4: while the result lasts the map stays on 2, and once Back
    // has spent it the map stands on 4.
    config->setRedBlueMapLevel(4);
    auto* view = View<game::RedBlueViewManager>();
    game::MainController::ShowRedBlueView();
    Seconds(1.2f);
    EXPECT_TRUE(view->failShown());
    EXPECT_FALSE(view->playShown());
    EXPECT_EQ(view->PlayLevel(), 2);
    view->RetryOnClick();
    EXPECT_EQ(game::MainModel::gameInfo->level, 2);
    // Shown again, then left with Back: the next opening has no result.
    Result(PlayMode::RedBlue, 2, false);
    game::MainController::ShowRedBlueView();
    Seconds(1.2f);
    EXPECT_TRUE(view->failShown());
    view->BackOnClick();
    game::MainController::ShowRedBlueView();
    Frames(5);
    EXPECT_EQ(view->ballIsland(), 4);
    EXPECT_EQ(view->PlayLevel(), 4);
}

// The three maps with the lists the game ships: ten islands each, so the fixed last index 9 and
// the clamps at 9 and 10 are met as a player meets them.
class ShippedEventView : public test::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        Worlds({10, 10});
        ShippedModeLists();
    }
    // A mode's map: made, its progress set, and opened.
    struct Mode {
        // Holds the steps that differ between the modes as functions, so one test body can run
        // over all three maps through their common base.
        PlayMode mode;
        std::function<game::EventMapView*()> make;
        std::function<void(game::ConfigLoader*, int)> progress;
        std::function<void()> show;
    };
    static std::vector<Mode> Modes() {
        return {
            {PlayMode::Ramadan, [] { return Make<game::RamadanViewManager>(); },
             [](game::ConfigLoader* c, int l) { c->setRamadanMapLevel(l); }, [] { game::MainController::ShowRamadanView(); }},
            {PlayMode::RamadanEvent, [] { return Make<game::RamadanEventView>(); },
             [](game::ConfigLoader* c, int l) { c->setRamadanEventMapLevel(l); }, [] { game::MainController::ShowRamadanEventView(); }},
            {PlayMode::RedBlue, [] { return Make<game::RedBlueViewManager>(); },
             [](game::ConfigLoader* c, int l) { c->setRedBlueMapLevel(l); }, [] { game::MainController::ShowRedBlueView(); }},
        };
    }
    // Runs no frame, unlike View in the fixture above; callers add one before they open the map.
    template <typename V> static game::EventMapView* Make() { return eng::GameObject::Create("view")->AddComponent<V>(); }
    void Result(PlayMode mode, int level, bool won) {
        LastRun(0, level, won, mode);
        game::MainModel::levelResult->mapLevel = level;
        game::MainModel::levelResult->coin = 0;
    }
    // Needed between rounds of a loop. A game info left from the last round would satisfy the next
    // check on Play, and an old map would still be there when the next one is opened. The frame at
    // the end lets the destroyed objects go.
    void Reset() {
        game::MainModel::levelResult.reset();
        game::MainModel::gameInfo.reset();
        for (auto* v : eng::Scene::FindObjectsOfType<game::EventMapView>()) eng::Destroy(&v->gameObject());
        Frames(1);
    }
};

TEST_F(ShippedEventView, EachMapHoldsTenIslandsAndPlayStartsTheProgressIslandUpToTheTenth) {
    for (const Mode& m : Modes()) {
        SCOPED_TRACE(static_cast<int>(m.mode));
        // One progress below the last island, one on it and one past the end. 12 is brought down
        // to 9 for the ball, the level offered and the level started, and only 8 leaves the tenth
        // island locked.
        for (int progress : {8, 9, 12}) {
            Reset();
            m.progress(config, progress);
            game::EventMapView* view = m.make();
            Frames(1);
            m.show();
            Frames(5);
            ASSERT_EQ(view->islands().size(), 10u);
            EXPECT_EQ(view->LastIndex(), 9);
            const int expected = std::min(progress, 9);
            EXPECT_EQ(view->ballIsland(), expected) << "progress " << progress;
            EXPECT_TRUE(view->playShown());
            EXPECT_EQ(view->islands()[9]->locked(), expected < 9);
            EXPECT_EQ(view->PlayLevel(), expected);
            view->PlayOnClick();
            ASSERT_TRUE(game::MainModel::gameInfo);
            EXPECT_EQ(game::MainModel::gameInfo->playMode, m.mode);
            EXPECT_EQ(game::MainModel::gameInfo->level, expected) << "progress " << progress;
        }
    }
}

TEST_F(ShippedEventView, AWinOnTheNinthIslandJumpsToTheTenthAndTheTenthWinEndsTheList) {
    // The rules must come out the same for each map, so the mode is put in the trace to tell which
    // one failed.
    for (const Mode& m : Modes()) {
        SCOPED_TRACE(static_cast<int>(m.mode));
        // Island 9 (the ninth level) won: the progress stepped on to the last island.
        Reset();
        Result(m.mode, 8, true);
        m.progress(config, 9);
        game::EventMapView* view = m.make();
        Frames(1);
        m.show();
        // Six seconds cover the banner and the jump, including the later landing of the second
        // ball on the two-ball map.
        Seconds(6);
        EXPECT_TRUE(view->winShown());
        EXPECT_FALSE(view->ballJumping());
        EXPECT_EQ(view->ballIsland(), 9);
        EXPECT_TRUE(view->playShown());
        EXPECT_EQ(view->PlayLevel(), 9);
        // The tenth won: the list ends there, the balls stay and Play stays hidden.
        Reset();
        Result(m.mode, 9, true);
        // The progress is 9 in both halves; only the level in the result tells a win that leads on
        // to the last island from the win that ends the list.
        m.progress(config, 9);
        view = m.make();
        Frames(1);
        m.show();
        Seconds(6);
        EXPECT_TRUE(view->winShown());
        // The target stays on the island won; one further would be index 10, past the end of the
        // ten islands.
        EXPECT_EQ(view->targetLevel(), 9);
        EXPECT_FALSE(view->ballJumping());
        EXPECT_EQ(view->ballIsland(), 9) << "no jump past the last island";
        EXPECT_FALSE(view->playShown()) << "the last level was won";
        EXPECT_EQ(view->PlayLevel(), 9);
        // The second ball belongs to the two-ball map, and it must stay put as well.
        if (m.mode == PlayMode::RedBlue) {
            EXPECT_EQ(view->blueBallIsland(), 9);
        }
    }
}

} // namespace
