// The survival run: its saved position and five levels, the jumps forward and back, the play
// countdown, the continue by video, the chest's reward, and what a damaged saved run becomes.
#include "tests/home/HomeFixture.h"

#include "core/DataKey.h"
#include "home/SurvivalChest.h"
#include "home/SurvivalLevelUI.h"
#include "home/SurvivalViewManager.h"
#include "engine/scene/Scene.h"
#include "services/TrackingManager.h"

#include <algorithm>

using game::PlayMode;
using game::SurvivalViewManager;

namespace {

// Drives the survival view against a saved run, a comma-separated list of level names and a
// position, and checks what each opening does to both. Tests put the run and, where one is needed,
// a level result in place first, because raising ShowSurvivalView is what takes them. The view
// then works through panels, ball jumps and countdowns over simulated seconds, so the waits in
// each test follow that sequence. Coins, owned skins and the saved run live outside the view and
// outlast it, which lets a second opening prove that nothing is paid or moved twice.
class Survival : public test::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        // The worlds of the pools, with the pools' level paths.
        auto* go = eng::GameObject::Create("config");
        config = go->AddComponent<game::ConfigLoader>();
        // Seven worlds of ten levels give the paths World1/Level1 to World7/Level10. World9/Level1
        // in the damaged-run test has no entry here.
        for (int w = 0; w < 7; ++w) {
            game::WorldLevelConfig world;
            world.worldName = "World" + std::to_string(w + 1);
            for (int l = 0; l < 10; ++l) world.levels.push_back({"L", world.worldName + "/Level" + std::to_string(l + 1)});
            config->config.worlds.push_back(world);
        }
        game::StoreConfig store;
        // The order matters: the chest test expects the first id in this list that is not owned,
        // so owning 201 gives 202.
        for (const char* s : {"201", "202", "203"}) store.premium_skins.push_back({s});
        game::MainModel::storeConfig = store;
        // The index is the island: entry 0 is the start and entry 2, World2/Level2, is the level
        // that the countdown test expects to be launched.
        kRun = {"World1/Level3", "World1/Level6", "World2/Level2", "World3/Level3", "World4/Level2"};
    }
    // A frame passes before the view is handed back, and tests raise ShowSurvivalView only after
    // that. The caller destroys the view's object when a test needs another one.
    SurvivalViewManager* View() {
        auto* v = eng::GameObject::Create("survival")->AddComponent<SurvivalViewManager>();
        Frames(1);
        return v;
    }
    // Positions 0 to 4 are islands. 5 stands for a run whose fifth island is won but whose chest
    // is not yet paid.
    void StoreRun(int position) {
        SurvivalViewManager::StoreList(kRun);
        SurvivalViewManager::StorePosition(position);
    }
    // A level of the run played: a win moves the saved position on with its result, as the level's end does.
    void Played(int position, bool won, int coin = 0) {
        // World 0 and level 2 are passed whatever the position, so the island played is told only
        // by the saved position.
        LastRun(0, 2, won, PlayMode::Survival);
        game::MainModel::levelResult->coin = coin;
        // A win on island 4 therefore stores 5, one past the last island. A loss leaves the
        // position alone, so the return to 0 that tests see after a loss is the view's own work.
        if (won) SurvivalViewManager::StorePosition(position + 1);
    }
    // Counts the events of that name still in the queue. Earlier cases may have left some there,
    // so callers compare with a count taken beforehand.
    static long Logged(const std::string& name) {
        const auto& q = game::TrackingManager::m_api().firebaseQueue();
        return std::count_if(q.begin(), q.end(), [&](const auto& e) { return e.name == name; });
    }
    std::vector<std::string> kRun;
};

TEST_F(Survival, TheSavedRunFollowsItsTable) {
    // The first opening lays out five names, each followed by a comma, at position 0.
    auto* view = View();
    game::MainController::ShowSurvivalView();
    Frames(4);
    const std::string list = SurvivalViewManager::StoredList();
    EXPECT_EQ(std::count(list.begin(), list.end(), ','), 5);
    EXPECT_EQ(list.back(), ',');
    EXPECT_EQ(SurvivalViewManager::StoredPosition(), 0);
    EXPECT_EQ(view->islands().size(), 5u);
    EXPECT_EQ(view->ballIsland(), 0);
    // At position 0 only the first island is open; islands 1 to 4 carry a lock.
    for (auto* i : view->islands()) EXPECT_EQ(i->lockShown(), i->index() > 0);
    eng::Destroy(&view->gameObject());

    struct Case {
        const char* what;
        int position;
        bool won;
        int stored;        // position once the result is taken
        bool listEmptied;
        const char* event;  // logged once shown
    };
    // Winning on island 3 keeps the 4 that Played stored. Winning on island 4 turns the stored 5
    // into 0 and drops the list, as the run is finished. A loss also returns to 0 but keeps the
    // list, so the same levels are played again. The event number is the island index plus one.
    const Case cases[] = {{"win on island 3", 3, true, 4, false, "SURVIVAL_COMPLETE_4"},
                          {"win on island 4", 4, true, 0, true, "SURVIVAL_COMPLETE_5"},
                          {"loss on island 3", 3, false, 0, false, ""},
                          {"win on island 0", 0, true, 1, false, "SURVIVAL_COMPLETE_1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StoreRun(c.position);
        Played(c.position, c.won);
        const long before = *c.event ? Logged(c.event) : 0;
        view = View();
        game::MainController::ShowSurvivalView();
        // Checked with no frame in between: the saved run is settled inside the opening call,
        // while the event is looked for only after 1.1 seconds.
        EXPECT_EQ(SurvivalViewManager::StoredPosition(), c.stored);
        EXPECT_EQ(SurvivalViewManager::StoredList().empty(), c.listEmptied);
        EXPECT_FALSE(game::MainModel::levelResult) << "the result is taken once";
        Seconds(1.1f);
        if (*c.event) {
            EXPECT_EQ(Logged(c.event), before + 1);
        }
        // Back and a new opening move nothing again.
        view->BackOnClick();
        // Only the position is compared this time, since an opening after a finished run lays out
        // a new list and the list would no longer be empty.
        game::MainController::ShowSurvivalView();
        EXPECT_EQ(SurvivalViewManager::StoredPosition(), c.stored);
        eng::Destroy(&view->gameObject());
        Frames(1);
    }
}

TEST_F(Survival, AWinJumpsOnAndThePlayCountdownRunsDownToAutoPlay) {
    StoreRun(1);
    Played(1, true, 7);
    auto* view = View();
    game::MainController::ShowSurvivalView();
    Frames(4);
    // The saved position is already 2, but the ball starts on the island just won so that it can
    // jump from there.
    EXPECT_EQ(view->ballIsland(), 1);
    EXPECT_TRUE(view->islands()[2]->lockShown());
    Seconds(1.05f);
    EXPECT_TRUE(view->winShown());
    Seconds(1.0f);
    EXPECT_TRUE(view->ballJumping());
    EXPECT_FALSE(view->playShown());
    // About 4.1 seconds after the opening the win panel and the jump are over, and the flag has
    // moved with the ball from island 1 to island 2.
    Seconds(2.05f);
    EXPECT_EQ(view->ballIsland(), 2);
    EXPECT_FALSE(view->islands()[1]->flagShown());
    EXPECT_TRUE(view->islands()[2]->flagShown());
    std::vector<std::string> labels;
    // The label is read before each second passes, so five reads give 4 down to 0, and the fifth
    // second leaves the plain "Play".
    for (int i = 0; i < 5; ++i) {
        labels.push_back(view->playLabel());
        Seconds(1.0f);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{"Play (4)", "Play (3)", "Play (2)", "Play (1)", "Play (0)"}));
    EXPECT_EQ(view->playLabel(), "Play");
    EXPECT_FALSE(view->playInteractable()) << "it plays by itself now";
    // The level must not be launched the moment the countdown ends; the launch is expected within
    // the next 0.8 seconds.
    EXPECT_FALSE(game::MainModel::gameInfo && game::MainModel::gameInfo->playMode == PlayMode::Survival && game::MainModel::gameInfo->world == 1);
    Seconds(0.8f);
    // Island 2's level is World2/Level2: world 1, level index 1.
    ASSERT_TRUE(game::MainModel::gameInfo);
    EXPECT_EQ(game::MainModel::gameInfo->playMode, PlayMode::Survival);
    EXPECT_EQ(game::MainModel::gameInfo->world, 1);
    EXPECT_EQ(game::MainModel::gameInfo->level, 1);
}

TEST_F(Survival, ALossFallsBackToTheStartAndTheVideoTakesTheBallBack) {
    StoreRun(3);
    Played(3, false);
    bool earn = false;
    // The flag is captured by reference, so setting it later changes the answer of the next video.
    // The answer comes inside the call, which is why the buttons can be checked straight after the
    // click.
    game::StartupServices::showVideoReward = [&](const std::string& p, std::function<void(bool)> done) {
        EXPECT_EQ(p, "WATCH_AD_CONTINUE_SURVIVAL");
        done(earn);
    };
    auto* view = View();
    game::MainController::ShowSurvivalView();
    Seconds(1.1f);
    EXPECT_TRUE(view->failShown());
    // The ball goes back one island at a time, about two seconds each: three jumps from island 3
    // take 6 seconds, plus a small margin.
    Seconds(3 * 2.0f + 0.2f);
    EXPECT_EQ(view->ballIsland(), 0);
    EXPECT_EQ(SurvivalViewManager::StoredPosition(), 0);
    EXPECT_TRUE(view->continueShown());
    EXPECT_TRUE(view->restartShown());
    view->ContinueOnClick();  // no video watched: nothing
    EXPECT_TRUE(view->continueShown());
    earn = true;
    view->ContinueOnClick();
    EXPECT_FALSE(view->continueShown());
    Seconds(3 * 2.0f + 0.2f);
    EXPECT_EQ(view->ballIsland(), 3);
    // The fall had saved 0; only the watched video puts 3 back.
    EXPECT_EQ(SurvivalViewManager::StoredPosition(), 3);
    EXPECT_EQ(view->playLabel(), "Play (4)");
}

// With the ball already on island 0 there is no fall to undo, so no continue is offered. Restart
// sets the game info within the click, without the countdown.
TEST_F(Survival, LosingOnTheFirstIslandOffersOnlyRestartWhichPlaysItAtOnce) {
    StoreRun(0);
    Played(0, false);
    auto* view = View();
    game::MainController::ShowSurvivalView();
    Seconds(1.2f);
    EXPECT_FALSE(view->continueShown());
    EXPECT_TRUE(view->restartShown());
    view->RestartOnClick();
    ASSERT_TRUE(game::MainModel::gameInfo);
    EXPECT_EQ(game::MainModel::gameInfo->playMode, PlayMode::Survival);
    EXPECT_EQ(game::MainModel::gameInfo->level, 2) << "World1/Level3";
    EXPECT_EQ(SurvivalViewManager::StoredList(), "World1/Level3,World1/Level6,World2/Level2,World3/Level3,World4/Level2,") << "the run keeps its levels";
}

TEST_F(Survival, TheChestGivesTheFirstUnownedPremiumSkinElseCoinsOnTheFifthWin) {
    struct Case {
        std::vector<std::string> owned;
        std::string skin;  // granted; empty: coins
    };
    // The three cases walk down the skin list: nothing owned gives 201, 201 owned gives 202, and
    // all three owned gives 5000 coins, taking 100 to 5100.
    for (const Case& c : {Case{{}, "201"}, Case{{"201"}, "202"}, Case{{"201", "202", "203"}, ""}}) {
        game::MainModel::unlockSkins = c.owned;
        game::MainModel::totalCoin = 100;
        StoreRun(4);
        Played(4, true);
        auto* view = View();
        game::MainController::ShowSurvivalView();
        // Paid at once, before the jump: a Back or a closed game cannot lose it.
        if (c.skin.empty()) {
            EXPECT_EQ(game::MainModel::totalCoin, 5100);
        } else {
            EXPECT_TRUE(game::MainModel::IsSkinUnlock(c.skin));
            EXPECT_EQ(game::MainModel::totalCoin, 100);
        }
        Seconds(1.1f + 2.1f);
        // The chest counts as stop 5 for the ball, one past the last island index.
        EXPECT_EQ(view->ballIsland(), 5) << "on the chest";
        Seconds(1.1f);
        EXPECT_EQ(view->chest()->rewardShown(), !c.skin.empty());
        EXPECT_EQ(view->chest()->skin(), c.skin);
        if (!c.skin.empty()) {
            EXPECT_FALSE(view->chest()->rewardButtonReady());
            Seconds(2.1f);
            EXPECT_TRUE(view->chest()->rewardButtonReady());
        }
        // The chest's show cannot be tapped over.
        view->chest()->OnClick();
        EXPECT_EQ(view->chest()->anim(), "show");
        // The second tap must leave the contents as they were, so the skin inside is compared
        // across it.
        const std::string inside = view->chest()->insideSkin();
        view->chest()->OnClick();
        EXPECT_EQ(view->chest()->insideSkin(), inside);
        // A new opening starts a new run and pays nothing twice.
        const int coins = game::MainModel::totalCoin;
        view->BackOnClick();
        game::MainController::ShowSurvivalView();
        EXPECT_EQ(game::MainModel::totalCoin, coins);
        EXPECT_EQ(SurvivalViewManager::StoredPosition(), 0);
        eng::Destroy(&view->gameObject());
        Frames(1);
    }
}

// A game closed after the fifth island's win, before the home: the next opening pays the chest once.
TEST_F(Survival, AChestOwedByAWinBeforeTheGameClosedIsPaidOnceAtTheNextOpening) {
    game::MainModel::unlockSkins = {"201", "202", "203"};
    game::MainModel::totalCoin = 100;
    // No result is left here, unlike after Played, so the saved 5 alone has to trigger the
    // payment. Paying resets the position to 0, which keeps the second opening from paying again.
    StoreRun(5);
    auto* view = View();
    game::MainController::ShowSurvivalView();
    Frames(4);
    EXPECT_EQ(game::MainModel::totalCoin, 5100);
    EXPECT_TRUE(log.Contains("the chest of the run won before the game last closed is paid now"));
    EXPECT_EQ(SurvivalViewManager::StoredPosition(), 0);
    EXPECT_EQ(view->ballIsland(), 0);
    view->BackOnClick();
    game::MainController::ShowSurvivalView();
    EXPECT_EQ(game::MainModel::totalCoin, 5100);
}

TEST_F(Survival, ADamagedSavedRunIsLaidOutAfresh) {
    struct Case {
        const char* what;
        std::string list;
        int position;
    };
    // Each row breaks one thing. Position 7 counts as damage while 5 is a chest still owed, and an
    // empty list is damage only with a position other than 0, since a first opening has neither.
    const Case cases[] = {{"a name no pool holds", "World1/Level3,World9/Level1,World2/Level2,World3/Level3,World4/Level2,", 2},
                          {"too few names", "World1/Level3,World1/Level6,", 1},
                          {"a position past the islands", "World1/Level3,World1/Level6,World2/Level2,World3/Level3,World4/Level2,", 7},
                          {"a negative position", "World1/Level3,World1/Level6,World2/Level2,World3/Level3,World4/Level2,", -3},
                          {"a position with no stored run", "", 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The raw keys are written directly so that the list can hold text that StoreList would
        // not produce from a proper run.
        eng::PrefStore::SetString(game::DataKey::SURVIVAL_ISLAND_LIST, c.list);
        eng::PrefStore::SetInt(game::DataKey::SURVIVAL_MAP_LEVEL, c.position);
        auto* view = View();
        game::MainController::ShowSurvivalView();
        Frames(4);
        EXPECT_EQ(SurvivalViewManager::StoredPosition(), 0);
        // The shared start of the message matches whichever damage was found, and clearing the log
        // afterwards lets every case count from zero.
        EXPECT_EQ(log.Count("survival: the stored"), 1u) << "said once";
        log.Clear();
        EXPECT_EQ(view->islands().size(), 5u);
        EXPECT_EQ(view->ballIsland(), 0);
        const std::string list = SurvivalViewManager::StoredList();
        EXPECT_EQ(std::count(list.begin(), list.end(), ','), 5);
        eng::Destroy(&view->gameObject());
        Frames(1);
    }
}

TEST_F(Survival, TheHomeShowsItsButtonFromLevel25AndBringsARunsLevelBackToTheRun) {
    // World 2 is zero-based, so two full worlds come before it: 20 + 4 = 24 hides the button and
    // 20 + 5 = 25 shows it.
    for (auto [level, shown] : {std::pair{4, false}, std::pair{5, true}}) {
        config->setWorldLevel(2);
        config->setMapLevel(level);  // global 24, 25 with ten levels a world
        auto* home = Home();
        EXPECT_EQ(home->survivalButton()->activeSelf(), shown) << level;
        eng::Destroy(&home->gameObject());
        Frames(1);
    }
    // The button opens the run; only a tracked press logs its impression.
    auto* home = Home();
    const long before = Logged("IMPRESSION_SURVIVAL");
    home->SurvivalOnClick(false);
    EXPECT_EQ(eng::PrefStore::GetInt(game::DataKey::SURVIVAL_CLICKED, 0), 1);
    EXPECT_EQ(Logged("IMPRESSION_SURVIVAL"), before);
    auto* view = eng::Scene::FindObjectOfType<SurvivalViewManager>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->shown());
    home->SurvivalOnClick(true);
    EXPECT_EQ(Logged("IMPRESSION_SURVIVAL"), before + 1);
    eng::Destroy(&home->gameObject());
    // The frame lets the old home go before the next one is made, so the search by type below
    // finds the new home's view.
    Frames(1);
    // Back home from an island won: the run's view opens by itself and takes the result.
    StoreRun(2);
    Played(2, true);
    home = Home();
    view = eng::Scene::FindObjectOfType<SurvivalViewManager>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->shown());
    EXPECT_EQ(SurvivalViewManager::StoredPosition(), 3);
    // A survival result belongs to the run's view, so the home's own completion panel must stay
    // closed.
    EXPECT_FALSE(home->completePanel()->activeSelf());
}

} // namespace
