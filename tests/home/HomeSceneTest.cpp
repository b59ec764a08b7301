// The home scene: the result flow's order, the lucky-spin ticket on a fake clock, the fly-in coin
// counter, the rescued skin and the heart video.
#include "tests/home/HomeFixture.h"

#include "core/DataKey.h"
#include "core/PlayerPrefController.h"
#include "home/HomeRules.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "services/TrackingManager.h"

#include <algorithm>

using game::FollowUp;
using game::PlayMode;

namespace {

class HomeScene : public test::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        Worlds({10, 10});
    }
    std::vector<int> coins;
};

std::string Names(const std::vector<FollowUp>& v) {
    std::string s;
    for (FollowUp f : v) s += std::string(s.empty() ? "" : ", ") + game::FollowUpName(f);
    return s;
}

TEST_F(HomeScene, TheResultFlowFollowsALevelInItsOrder) {
    struct Case {
        const char* name;
        PlayMode mode;
        bool result, won, replay;
        int l, skin, keys;
        bool daily, worldTarget;
        std::vector<FollowUp> expect;
    };
    using F = FollowUp;
    game::RemoteConfig::levelsSpecialShop = {"4"};
    game::RemoteConfig::levelsShowBoosterStore = {"4"};
    const Case cases[] = {
        {"two-ball level", PlayMode::RedBlue, true, false, false, 3, -1, 0, true, false, {F::ModeView}},
        {"Ramadan-event level", PlayMode::RamadanEvent, true, true, false, 3, -1, 5, false, false, {F::ModeView}},
        // A survival run comes back to its islands, won, lost or left.
        {"survival level", PlayMode::Survival, true, true, false, 3, 2, 3, true, false, {F::ModeView}},
        {"survival level left", PlayMode::Survival, false, false, false, 3, -1, 0, true, false, {F::ModeView}},
        {"no result", PlayMode::Normal, false, false, false, 0, -1, 0, false, false, {F::Music, F::IntroduceModes}},
        {"no result, daily due", PlayMode::Normal, false, false, false, 0, -1, 0, true, false, {F::Music, F::DailyReward}},
        {"replayed win", PlayMode::Normal, true, true, true, 1, 4, 0, false, false, {F::Music, F::WorldMap, F::WinDisplay}},
        {"first win with the intro on", PlayMode::Normal, true, true, false, 0, 3, 2, true, true, {F::Music, F::WorldTarget}},
        {"rescued skin and keys", PlayMode::Normal, true, true, false, 2, 0, 3, false, false, {F::Music, F::UnlockSkin, F::Treasure, F::WinDisplay}},
        {"lucky-spin level", PlayMode::Normal, true, true, false, 8, -1, 0, false, false, {F::Music, F::IntroduceModes, F::LuckySpin, F::WinDisplay}},
        {"shop level", PlayMode::Normal, true, true, false, 4, -1, 0, false, false, {F::Music, F::SpecialShop, F::BoosterStore, F::WinDisplay}},
        {"plain win", PlayMode::Normal, true, true, false, 3, -1, 1, false, false, {F::Music, F::WinDisplay}},
        {"fail", PlayMode::Normal, true, false, false, 3, 2, 4, false, false, {F::Music, F::FailPanel}},
        {"fail of a ride mode", PlayMode::Run, true, false, true, 3, -1, 0, false, false, {F::Music, F::FailPanel}},
    };
    for (const Case& c : cases) {
        game::RemoteConfig::showWorldTarget = c.worldTarget;
        game::FollowUpInput in;
        in.lastMode = c.mode;
        in.hasResult = c.result;
        in.result.playMode = c.mode;
        in.result.isComplete = c.won;
        in.result.isReplay = c.replay;
        in.result.fakeLevelIndex = c.l;
        in.result.mapLevel = c.l;
        in.result.skin = c.skin;
        in.progressLevel = c.replay ? 6 : c.l + 1;
        in.progressL = 20;
        in.keys = c.keys;
        in.dailyDue = c.daily;
        EXPECT_EQ(Names(game::PlanFollowUps(in)), Names(c.expect)) << c.name;
    }
}

TEST_F(HomeScene, TheLuckySpinTicketComesTwelveHoursAfterTheCountdownStarts) {
    game::MainModel::spinQuatity = 0;
    const double start = eng::WallClock::NowUnix();
    auto* home = Home();
    EXPECT_EQ(eng::PrefStore::GetString("lucky-spin-start-time"), "1700000000");
    EXPECT_EQ(eng::PrefStore::GetString("lucky-spin-countdown-time"), "43200");
    EXPECT_EQ(home->spinLabel(), "12:00:00");
    eng::WallClock::Advance(3600 + 61);
    Seconds(1.05f);
    EXPECT_EQ(home->spinLabel(), "10:58:59");
    EXPECT_EQ(game::MainModel::spinQuatity, 0);
    eng::WallClock::SetFixed(start + 43200);
    Seconds(1.05f);
    EXPECT_EQ(game::MainModel::spinQuatity, 1);
    EXPECT_FALSE(eng::PrefStore::HasKey("lucky-spin-start-time"));
    EXPECT_FALSE(eng::PrefStore::HasKey("lucky-spin-countdown-time"));
    EXPECT_EQ(home->spinLabel(), "SPIN");
}

TEST_F(HomeScene, MovingTheClockNeverGrantsATicketOrAChestEarly) {
    struct Case {
        const char* name;
        double storedStart;  // relative to now
        double length;
        double remaining;
        bool restarted;
    };
    const Case cases[] = {
        {"fresh", 0, 43200, 43200, false},
        {"half way", -21600, 43200, 21600, false},
        {"long overdue", -500000, 43200, 0, false},
        {"clock set back a day", 86400, 43200, 43200, true},
    };
    for (const Case& c : cases) {
        game::Countdown cd{1000 + c.storedStart, c.length};
        EXPECT_EQ(cd.Remaining(1000), c.remaining) << c.name;
        EXPECT_EQ(cd.restarted, c.restarted) << c.name;
        if (c.restarted) {
            EXPECT_EQ(cd.start, 1000) << c.name;
        }
    }
    // On the home: a stored start in the future begins the countdown again from now.
    game::MainModel::spinQuatity = 0;
    const double now = eng::WallClock::NowUnix();
    eng::PrefStore::SetString("lucky-spin-start-time", "1800000000");
    eng::PrefStore::SetString("lucky-spin-countdown-time", "43200");
    auto* home = Home();
    EXPECT_EQ(home->spinLabel(), "12:00:00");
    EXPECT_EQ(eng::PrefStore::GetString("lucky-spin-start-time"), "1700000000");
    EXPECT_EQ(game::MainModel::spinQuatity, 0);
    // The idle chest: due only once its time has run, never for a start in the future.
    eng::PrefStore::SetString("chest-countdown-time", "300");
    eng::PrefStore::SetString("chest-start-time", std::to_string(static_cast<long long>(now + 1000)));
    EXPECT_FALSE(game::HasChestReward(now));
    eng::PrefStore::SetString("chest-start-time", std::to_string(static_cast<long long>(now - 299)));
    EXPECT_FALSE(game::HasChestReward(now));
    eng::PrefStore::SetString("chest-start-time", std::to_string(static_cast<long long>(now - 301)));
    EXPECT_TRUE(game::HasChestReward(now));
    eng::PrefStore::SetString("chest-start-time", "garbage");
    EXPECT_FALSE(game::HasChestReward(now));
}

TEST_F(HomeScene, FlyingCoinsCountThePurseUpAsTheyLand) {
    EXPECT_EQ(game::BonusCoinSteps(500, 1000), (std::vector<int>{550, 600, 650, 700, 750, 800, 850, 900, 950, 1000}));
    EXPECT_TRUE(game::BonusCoinSteps(0, 1000).empty());
    EXPECT_EQ(game::RainSteps(7, 100), (std::vector<int>{70, 75, 80, 85, 90, 95, 100}));
    EXPECT_EQ(game::RainSteps(40, 1000).front(), 905);
    EXPECT_EQ(game::RainSteps(40, 1000).size(), 20u);

    game::MainModel::totalCoin = 100;
    Home();
    game::MainController::updateCoinEvent.Add([this](int v) { coins.push_back(v); });
    game::MainController::BonusCoin(7);
    EXPECT_EQ(game::MainModel::totalCoin, 107);
    Seconds(3);
    EXPECT_EQ(coins, (std::vector<int>{104, 107})) << "total - 3 (3.5 to the even 4), then total";
}

// A home after a won level: the purse starts at the total before the level's pay and counts up
// once to the new total as the rain lands, never showing a figure below one it showed; a bonus
// afterwards climbs on from there, and spending brings the figure down.
TEST_F(HomeScene, ThePurseCountsUpOnceFromTheOldTotalToTheNew) {
    Progress(0, 4);
    LastRun(0, 3, true);
    game::MainModel::levelResult->coin = 7;  // paid already: 35 coins
    game::MainModel::totalCoin = 1035;
    auto* home = Home();
    std::vector<int> shown{home->shownCoin()};
    auto watch = [&](float seconds) {
        for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
            Frames(1);
            if (home->shownCoin() != shown.back()) shown.push_back(home->shownCoin());
        }
    };
    watch(0.5f);
    game::MainController::SceneReady(game::SceneType::Home);
    watch(6);
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(*std::find_if(shown.begin(), shown.end(), [](int v) { return v > 0; }), 1000)
        << "the first figure is the total before the level";
    EXPECT_EQ(shown.back(), 1035);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << ::testing::PrintToString(shown);

    const std::size_t before = shown.size();
    game::MainController::BonusCoin(500);
    watch(4);
    EXPECT_EQ(shown.back(), 1535);
    EXPECT_TRUE(std::is_sorted(shown.begin() + static_cast<long>(before) - 1, shown.end())) << ::testing::PrintToString(shown);
    EXPECT_NE(std::find(shown.begin() + static_cast<long>(before), shown.end(), 1085), shown.end()) << "the first coin of ten lands";

    game::MainController::UpdateCoin(-300);
    watch(1.5f);
    EXPECT_EQ(home->shownCoin(), 1235) << "coins spent bring the figure down";
}

TEST_F(HomeScene, ARescuedSkinIsGrantedOnceAndTheResultThatGrantedItIsSpent) {
    struct Case {
        int skin;
        bool owned;
        bool added;
    };
    for (Case c : {Case{0, false, true}, Case{12, true, false}, Case{-1, false, false}}) {
        game::MainModel::unlockSkins = {"161"};
        if (c.owned) game::MainModel::unlockSkins.push_back(std::to_string(c.skin));
        const auto before = game::MainModel::unlockSkins.size();
        game::LevelResult r;
        r.skin = c.skin;
        EXPECT_EQ(game::GrantRescuedSkin(r), c.added) << c.skin;
        EXPECT_EQ(r.skin, -1);
        EXPECT_EQ(game::MainModel::unlockSkins.size(), before + (c.added ? 1 : 0)) << c.skin;
        EXPECT_FALSE(game::GrantRescuedSkin(r)) << "the same result grants nothing again";
    }

    // On the home: a win that freed three skins (one already owned) and three keys offers the
    // first new skin, then the treasure; each close of the skin popup offers the next new skin,
    // and after the last the result carries none. The popup grants; the home adds nothing itself.
    Progress(0, 3);
    LastRun(0, 2, true);
    auto& r = *game::MainModel::levelResult;
    r.skins = {0, 12, 7};
    r.skin = 7;
    r.isReplay = false;
    game::MainModel::keyQuantity = 3;
    game::MainModel::unlockSkins = {"161", "12"};
    auto* home = Home();
    using P = game::PopupType;
    EXPECT_EQ(popups, (std::vector<P>{P::UnlockSkin, P::Treasure}));
    EXPECT_EQ(game::MainModel::levelResult->skin, 0) << "the popup reads the skin offered now";
    EXPECT_EQ(home->skinOffers(), std::vector<int>{7});
    game::MainController::ClosePopup(P::UnlockSkin);
    EXPECT_EQ(popups, (std::vector<P>{P::UnlockSkin, P::Treasure, P::UnlockSkin}));
    EXPECT_EQ(game::MainModel::levelResult->skin, 7);
    game::MainController::ClosePopup(P::UnlockSkin);
    EXPECT_EQ(popups.size(), 3u) << "every new skin offered once";
    EXPECT_EQ(game::MainModel::levelResult->skin, -1);
    EXPECT_TRUE(game::MainModel::levelResult->skins.empty());
    EXPECT_EQ(game::MainModel::unlockSkins, (std::vector<std::string>{"161", "12"}));

    // Every freed skin owned already: no skin popup, and the win shows at once.
    eng::Destroy(&home->gameObject());
    Frames(1);
    popups.clear();
    LastRun(0, 2, true);
    game::MainModel::levelResult->skins = {12};
    game::MainModel::levelResult->skin = 12;
    game::MainModel::levelResult->isReplay = false;
    game::MainModel::keyQuantity = 0;
    home = Home();
    EXPECT_TRUE(popups.empty());
    EXPECT_EQ(Names(home->followUps()), "music, win display");
}

TEST_F(HomeScene, TheHeartVideoIsLoggedWhenEarnedNotAtThePress) {
    auto logged = [] {
        const auto& q = game::TrackingManager::m_api().firebaseQueue();
        return std::count_if(q.begin(), q.end(), [](const auto& e) { return e.name == "WATCH_AD_MENU_LIVE"; });
    };
    const auto before = logged();
    auto* home = Home();
    bool earn = false;
    game::StartupServices::showVideoReward = [&](const std::string&, std::function<void(bool)> done) { done(earn); };
    const int hearts = game::MainModel::totalHeart;
    home->HeartAdsOnclick();
    EXPECT_EQ(logged(), before);
    EXPECT_EQ(game::MainModel::totalHeart, hearts);
    earn = true;
    home->HeartAdsOnclick();
    EXPECT_EQ(logged(), before + 1);
    EXPECT_EQ(game::MainModel::totalHeart, hearts + 1);
}

TEST_F(HomeScene, AWinShowsTheCompletePanelAndAFailTheFailPanel) {
    Progress(0, 4);
    LastRun(0, 3, true);
    game::MainModel::levelResult->coin = 7;
    auto* home = Home();
    EXPECT_EQ(home->levelLabel(), "Level 4");
    EXPECT_TRUE(home->completePanel()->activeSelf());
    EXPECT_FALSE(home->failPanel()->activeSelf());
    EXPECT_FALSE(home->playButton()->activeSelf());
    eng::Destroy(&home->gameObject());
    Frames(1);

    LastRun(0, 4, false);
    home = Home();
    EXPECT_TRUE(home->failPanel()->activeSelf());
    EXPECT_FALSE(home->completePanel()->activeSelf());
    EXPECT_EQ(Names(home->followUps()), "music, fail panel");
}

TEST_F(HomeScene, PopupsDeferTheWinDisplayUntilTheLastOneCloses) {
    Progress(0, 4);
    LastRun(0, 3, true);
    game::MainModel::levelResult->isReplay = false;
    game::MainModel::keyQuantity = 2;
    auto* home = Home();
    EXPECT_EQ(popups, (std::vector<game::PopupType>{game::PopupType::Treasure}));
    auto* x2 = home->completePanel()->transform().Find("button-x2-reward");
    ASSERT_NE(x2, nullptr);
    x2->gameObject().SetActive(false);
    Seconds(1);
    EXPECT_FALSE(x2->gameObject().activeSelf()) << "the win display waits for the popup";

    // Not ready (the curtain still closed): the end of the sequence shows nothing.
    game::MainController::FinishPopup("INTERSTITIAL_BACK_TREASURE");
    EXPECT_FALSE(x2->gameObject().activeSelf());
    game::MainController::SceneReady(game::SceneType::Home);
    EXPECT_TRUE(home->ready());
    game::MainController::FinishPopup("INTERSTITIAL_BACK_TREASURE");
    EXPECT_TRUE(x2->gameObject().activeSelf()) << "L 3: the free x2 button";
    // A second end of a sequence has no result left to show.
    x2->gameObject().SetActive(false);
    game::MainController::FinishPopup("INTERSTITIAL_BACK_TREASURE");
    EXPECT_FALSE(x2->gameObject().activeSelf());
}

// The complete panel and the popups take turns: hidden while the result's popups stand, shown with
// the win display when the last closes, and holding the popup queue until the player leaves it.
TEST_F(HomeScene, TheCompletePanelAndThePopupsTakeTurns) {
    std::vector<bool> holds;
    game::MainController::holdPopupsEvent.Add([&](bool h) { holds.push_back(h); });
    for (const char* leave : {"x2", "map", "home goes"}) {
        SCOPED_TRACE(leave);
        holds.clear();
        Progress(0, 4);
        LastRun(0, 3, true);
        game::MainModel::levelResult->isReplay = false;
        game::MainModel::keyQuantity = 2;
        auto* home = Home();
        game::MainController::SceneReady(game::SceneType::Home);
        EXPECT_FALSE(home->completePanel()->activeSelf()) << "hidden under the treasure popup";
        EXPECT_TRUE(holds.empty());
        game::MainController::FinishPopup("INTERSTITIAL_BACK_9_CHEST");
        EXPECT_TRUE(home->completePanel()->activeSelf());
        EXPECT_EQ(holds, std::vector<bool>{true});
        if (std::string(leave) == "x2") home->X2FreeLevelRewardOnclick();
        else if (std::string(leave) == "map") home->SelectLevelOnclick();
        else eng::Destroy(&home->gameObject());
        Frames(1);
        EXPECT_EQ(holds, (std::vector<bool>{true, false}));
        if (std::string(leave) != "home goes") eng::Destroy(&home->gameObject());
        Frames(1);
    }
}

// The chest button says what it waits for, and is lit only when due; it follows the clock.
TEST_F(HomeScene, TheChestButtonShowsItsCountdownUntilItIsDue) {
    auto* home = Home();
    EXPECT_EQ(home->chestLabel(), "CHEST\nIN A LEVEL") << "no countdown has begun";
    eng::PrefStore::SetString(game::DataKey::CHEST_START_TIME, "1699999900");  // 100 s ago
    eng::PrefStore::SetString(game::DataKey::CHEST_COUNTDOWN_TIME, "300");
    Seconds(1.1f);
    EXPECT_EQ(home->chestLabel(), "CHEST\n03:20");
    auto* noti = home->transform().Find("main-panel/button-chest/noti");
    ASSERT_NE(noti, nullptr);
    EXPECT_FALSE(noti->gameObject().activeSelf());
    eng::WallClock::SetFixed(1'700'000'201);
    Seconds(1.1f);
    EXPECT_EQ(home->chestLabel(), "CHEST");
    EXPECT_TRUE(noti->gameObject().activeSelf());
}

// A level left with HOME: the world strip opens on that level's world, and its card says how the
// level stands (a first home of the run, or a run of another mode, opens on the progress world).
TEST_F(HomeScene, LeavingALevelWithHomeShowsItOnItsWorld) {
    Progress(1, 1);
    game::ConfigLoader::SavePoint(0, 0, 3);
    game::ConfigLoader::SavePoint(0, 1, 2);  // the second level won with two stars
    struct Case {
        const char* what;
        int world, level;
        PlayMode mode;
        bool left;
        int page;
        std::string hint;
    };
    const Case cases[] = {
        {"a won level left", 0, 1, PlayMode::Normal, true, 0, "Level 1 left: won with 2 / 3 stars"},
        {"the progress level left", 1, 1, PlayMode::Normal, true, 1, "Level 11 left: not won yet"},
        {"first home of the run", 0, 1, PlayMode::Normal, false, 1, ""},
        {"a premium level left", 0, 1, PlayMode::Premium, true, 1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        game::MainModel::gameInfo.reset();
        game::MainModel::levelResult.reset();
        if (c.left) {
            game::MainModel::InitGameInfo(c.level, c.world, c.mode);
            game::MainModel::levelResult.reset();  // what leaving with HOME does
        }
        auto* home = Home();
        Frames(6);  // the world view settles its pages over a few frames
        auto* snap = home->worldStrip()->GetComponent<eng::HorizontalScrollSnap>();
        ASSERT_NE(snap, nullptr);
        EXPECT_EQ(snap->CurrentPage(), c.page);
        std::string hint;
        for (eng::Text* t : home->worldStrip()->GetComponentsInChildren<eng::Text>(true))
            if (t->text().find(" left: ") != std::string::npos) hint = t->text();
        EXPECT_EQ(hint, c.hint);
        eng::DestroyImmediate(&home->gameObject());
    }
}

// A level left with HOME keeps no result; RETRY still retries that level, not the stored progress
// (it used to start World 1 level 1 on a fresh game).
TEST_F(HomeScene, RetryAfterLeavingALevelWithHomeRetriesThatLevel) {
    Worlds({4, 4});
    Progress(1, 2);
    struct Case {
        int world, level;
        game::PlayMode mode;
    };
    for (const Case& c : {Case{0, 1, game::PlayMode::Normal}, Case{1, 0, game::PlayMode::Premium}}) {
        game::MainModel::InitGameInfo(c.level, c.world, c.mode);
        game::MainModel::levelResult.reset();  // what leaving with HOME does
        auto* home = Home();
        game::MainController::SceneReady(game::SceneType::Home);
        ASSERT_TRUE(home->ready());
        home->RetryOnclick();
        ASSERT_TRUE(game::MainModel::gameInfo);
        EXPECT_EQ(game::MainModel::gameInfo->world, c.world);
        EXPECT_EQ(game::MainModel::gameInfo->level, c.level);
        EXPECT_EQ(game::MainModel::gameInfo->playMode, c.mode);
        eng::DestroyImmediate(&home->gameObject());
    }
}

} // namespace
