// The pause and boost-items panels, the booster and fly-bonus buttons, and the idle chest on an
// injected clock.
#include "tests/play/hub/PlayFixture.h"

#include "core/PlayerPrefController.h"
#include "core/SoundManager.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "scene/hud/BoosterButtons.h"
#include "scene/hud/IdleChestManager.h"
#include "scene/hud/PanelPause.h"
#include "bosses/base/ObjectBoss.h"

using game::GameController;
using game::PlayMode;
using game::PopupType;

namespace {

class HudPanels : public test::PlayTest {
protected:
    void TearDown() override {
        eng::WallClock::UseSystem();
        game::PanelBoostItems::offeredDamage.reset();
        game::PanelBoostItems::offeredHealth.reset();
        PlayTest::TearDown();
    }

    // Every panel is activated only after its skip button is assigned, since opening is when the
    // panel stops time and decides whether that button can be pressed.
    game::PanelPause* OpenPause() {
        auto* go = eng::GameObject::Create("pause");
        go->SetActive(false);
        auto* panel = go->AddComponent<game::PanelPause>();
        panel->m_buttonSkip = eng::GameObject::Create("skip", &go->transform())->AddComponent<eng::Button>();
        go->SetActive(true);
        Frames(1);
        return panel;
    }

    // A row with "title", "button-buy" (with "text") and "button-get".
    eng::GameObject* Row(const char* name) {
        auto* row = eng::GameObject::Create(name);
        eng::GameObject::Create("title", &row->transform())->AddComponent<eng::Text>();
        auto* buy = eng::GameObject::Create("button-buy", &row->transform());
        buy->AddComponent<eng::Button>();
        eng::GameObject::Create("text", &buy->transform())->AddComponent<eng::Text>();
        eng::GameObject::Create("button-get", &row->transform())->AddComponent<eng::Button>();
        return row;
    }
    static eng::Button* Buy(eng::GameObject* row) { return row->transform().Find("button-buy")->gameObject().GetComponent<eng::Button>(); }
    static std::string Title(eng::GameObject* row) { return row->transform().Find("title")->gameObject().GetComponent<eng::Text>()->text(); }
};

// Pausing follows the panel's active state. Hiding it and destroying it are separate ways out, and
// each must bring the time scale back to 1 and clear the paused flag, so the panel is opened a
// second time to try the other one.
TEST_F(HudPanels, PauseHoldsTimeAtZeroAndRestoresIt) {
    StartRun(1, 0);
    auto* panel = OpenPause();
    EXPECT_EQ(eng::Time::timeScale(), 0);
    EXPECT_TRUE(game::MainModel::paused);
    panel->gameObject().SetActive(false);
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_FALSE(game::MainModel::paused);
    panel->gameObject().SetActive(true);
    EXPECT_EQ(eng::Time::timeScale(), 0);
    eng::Destroy(&panel->gameObject());
    // Destroy takes effect with the frame, unlike DestroyImmediate, so one has to pass before the
    // check.
    Frames(1);
    EXPECT_EQ(eng::Time::timeScale(), 1);
    EXPECT_FALSE(game::MainModel::paused);
}

// Progress is saved as world 0, level 2. Skipping is allowed for exactly that level in Normal
// mode: level 1 is already behind the player, and the other modes refuse it even with matching
// numbers.
TEST_F(HudPanels, OnlyTheNewestNormalLevelCanBeSkipped) {
    config->setWorldLevel(0);
    config->setMapLevel(2);
    struct Case {
        int level, world;
        PlayMode mode;
        bool skip;
    };
    const Case cases[] = {{2, 0, PlayMode::Normal, true}, {1, 0, PlayMode::Normal, false}, {2, 0, PlayMode::Survival, false}, {2, 0, PlayMode::Run, false}};
    for (const Case& c : cases) {
        // Folds level and mode into one number, so a failure message shows which case it came
        // from.
        SCOPED_TRACE(c.level * 10 + static_cast<int>(c.mode));
        StartRun(c.level, c.world, c.mode);
        auto* panel = OpenPause();
        EXPECT_EQ(panel->m_buttonSkip->interactable(), c.skip);
        // Destroyed at once, which also sets time running again before the next run starts.
        eng::DestroyImmediate(&panel->gameObject());
    }
}

// Resume and skip both close the popup, hence two Pause entries. The video hook is replaced by one
// that notes the placement and pays the reward straight away, as if the video had been watched to
// its end.
TEST_F(HudPanels, PauseButtonsCloseThePopupAndStartTheirExit) {
    StartRun(1, 0);
    std::vector<std::string> videos;
    game::LevelAds::showVideoReward = [&](const std::string& p, std::function<void()> reward) {
        videos.push_back(p);
        reward();
    };
    std::vector<std::string> urls;
    game::PanelPause::openUrl = [&](const std::string& u) { urls.push_back(u); };
    auto* panel = OpenPause();
    panel->CloseOnclick();
    panel->SkipLevelOnclick();
    EXPECT_EQ(videos, std::vector<std::string>{"WATCH_AD_INGAME_SKIP_LEVEL"});
    EXPECT_EQ(closed, (std::vector<PopupType>{PopupType::Pause, PopupType::Pause}));
    panel->m_socialPageUrl = "https://social.example/game";
    panel->FacebookOnClick();
    EXPECT_EQ(urls, std::vector<std::string>{"https://social.example/game"});
    // The hook is static and its lambda refers to the local list, so it is cleared before the list
    // goes out of scope.
    game::PanelPause::openUrl = nullptr;
}

// Buying damage for 300 leaves 200 of 500 coins. The health button has to be judged again against
// that remainder: a price of 200 is still affordable, as an exact match is enough, while 250 is
// not, although both were within reach before the purchase.
TEST_F(HudPanels, BuyingTheDamageItemLeavesTheHealthButtonAsTheCoinsAllow) {
    StartRun(2, 1);
    game::MainModel::totalCoin = 500;
    for (int healthPrice : {200, 250}) {
        SCOPED_TRACE(healthPrice);
        game::MainModel::totalCoin = 500;
        game::BoostDamageItem damage{300, 2, true};
        game::BoostHealthItem health{healthPrice, 2, true};
        // The offers must be in place before the panel's first frame, in which it counts them and
        // fills in the titles.
        game::PanelBoostItems::offeredDamage = damage;
        game::PanelBoostItems::offeredHealth = health;
        auto* go = eng::GameObject::Create("boost");
        auto* panel = go->AddComponent<game::PanelBoostItems>();
        panel->m_itemDamage = Row("damage");
        panel->m_itemHealth = Row("health");
        Frames(1);
        EXPECT_EQ(panel->m_count, 2);
        EXPECT_EQ(Title(panel->m_itemDamage.get()), "X2 DAMAGE");
        EXPECT_EQ(Title(panel->m_itemHealth.get()), "X2 HEALTH");
        panel->BuyItemDamageOnclick();
        EXPECT_EQ(game::MainModel::totalCoin, 200);
        EXPECT_EQ(Buy(panel->m_itemHealth.get())->interactable(), healthPrice <= 200);
        // m_count holds the items not yet taken, so it falls from 2 to 1.
        EXPECT_EQ(panel->m_count, 1);
        int before = game::MainModel::totalCoin;
        if (healthPrice > 200) {
            panel->BuyItemHealthOnclick();  // refused: below the health item's own price
            EXPECT_EQ(game::MainModel::totalCoin, before);
        }
        // The rows were created without a parent, so they do not go with the panel and are
        // destroyed one by one. Their pointers are copied first because the panel that holds them
        // is destroyed before they are.
        eng::GameObject* rows[] = {panel->m_itemDamage.get(), panel->m_itemHealth.get()};
        eng::DestroyImmediate(go);  // the panel goes with it
        for (auto* r : rows) eng::DestroyImmediate(r);
    }
}

// One item is bought with coins and the other earned by a video, and both count as taken. The
// second one starts a short wait: nothing is raised at 0.4 s, and by 0.6 s there is one boost
// event and one close. Another second brings no repeat.
TEST_F(HudPanels, TakingBothItemsClosesOnceHalfASecondLater) {
    StartRun(2, 1);
    game::MainModel::totalCoin = 1000;
    game::BoostDamageItem damage{100, 2, true};
    game::BoostHealthItem health{100, 2, true};
    game::PanelBoostItems::offeredDamage = damage;
    game::PanelBoostItems::offeredHealth = health;
    int boosts = 0;
    GameController::boostItemEvent.Add([&] { ++boosts; });
    auto* panel = eng::GameObject::Create("boost")->AddComponent<game::PanelBoostItems>();
    panel->m_itemDamage = Row("damage");
    panel->m_itemHealth = Row("health");
    Frames(1);
    panel->BuyItemDamageOnclick();
    EXPECT_FALSE(panel->m_itemDamage->transform().Find("button-buy")->gameObject().activeSelf());
    game::LevelAds::showVideoReward = [](const std::string&, std::function<void()> reward) { reward(); };
    panel->GetItemHealthOnclick();
    Seconds(0.4f);
    EXPECT_EQ(boosts, 0);
    Seconds(0.2f);
    EXPECT_EQ(boosts, 1);
    EXPECT_EQ(closed, std::vector<PopupType>{PopupType::BoostItems});
    Seconds(1);
    EXPECT_EQ(boosts, 1);
}

// The panel is made when the boss's intro opens it, after the boss offered its items: it finds
// the boss's own item, so that buying it reaches that boss.
TEST_F(HudPanels, BoostPanelTakesTheItemOfTheBossInTheLevel) {
    StartRun(2, 1);
    game::MainModel::totalCoin = 1000;
    auto* bossObject = eng::GameObject::Create("boss");
    // The boss offers its item when it is activated, so its health and item have to be set while
    // it is still inactive.
    bossObject->SetActive(false);
    auto* boss = bossObject->AddComponent<game::ObjectBoss>();
    boss->health = 6;
    boss->itemDamage = {100, 3, true};
    bossObject->SetActive(true);
    auto* panel = eng::GameObject::Create("boost")->AddComponent<game::PanelBoostItems>();
    panel->m_itemDamage = Row("damage");
    panel->m_itemHealth = Row("health");
    Frames(1);
    // The boss has set no health item, so only one is counted and the health row is hidden.
    EXPECT_EQ(panel->m_count, 1);
    EXPECT_EQ(Title(panel->m_itemDamage.get()), "X3 DAMAGE");
    EXPECT_FALSE(panel->m_itemHealth->activeSelf());
    panel->BuyItemDamageOnclick();
    // A damage factor of 3 is applied as a cut in the boss's health: 6 / 3 = 2. Both the starting
    // and the current value change, which shows that the purchase reached this very boss.
    EXPECT_EQ(boss->health, 2);
    EXPECT_EQ(boss->currentHp(), 2);
}

// With one magnet in stock, a single use raises the event, saves an amount of 0 and hides the
// button.
TEST_F(HudPanels, BoosterButtonSpendsUntilEmptyAndHidesInRideModes) {
    StartRun(1, 0);
    game::PlayerPrefController::SetBoosterAmount(game::BoosterType::Magnet, 1);
    std::vector<game::BoosterType> used;
    GameController::useBoosterEvent.Add([&](game::BoosterType t) { used.push_back(t); });
    auto* button = eng::GameObject::Create("magnet")->AddComponent<game::ButtonUseBooster>();
    button->m_type = game::BoosterType::Magnet;
    Frames(1);
    EXPECT_TRUE(button->shown);
    EXPECT_EQ(button->amountText, "1");
    button->UseOnClick();
    EXPECT_EQ(used, std::vector<game::BoosterType>{game::BoosterType::Magnet});
    EXPECT_EQ(game::PlayerPrefController::GetBoosterAmount(game::BoosterType::Magnet), 0);
    EXPECT_FALSE(button->gameObject().activeSelf());
    // The store saves a new amount.
    game::PlayerPrefController::SetBoosterAmount(game::BoosterType::Magnet, 3);
    // The button is inactive at this point and must still hear the event, so its subscription has
    // to last while it is hidden.
    GameController::UpdateSoldOutBooster();
    EXPECT_TRUE(button->shown);
    EXPECT_EQ(button->amountText, "3");

    // Three magnets are still saved, so the button is hidden here because of the mode and not for
    // lack of stock.
    for (PlayMode mode : {PlayMode::Run, PlayMode::Fly}) {
        StartRun(1, 0, mode);
        auto* ride = eng::GameObject::Create("ride")->AddComponent<game::ButtonUseBooster>();
        ride->m_type = game::BoosterType::Magnet;
        Frames(1);
        EXPECT_FALSE(ride->shown);
    }
}

// The offer runs for about ten seconds, as the bar stands at half after five. Starting the effect
// withdraws it, and a second flight end in the same level does not bring it back.
TEST_F(HudPanels, FlyBonusIsOfferedOnceAndEndsWithDezEzur) {
    StartRun(1, 0);
    auto* go = eng::GameObject::Create("fly");
    auto* bonus = go->AddComponent<game::FlowerPetFlyBonus>();
    bonus->m_progress = eng::GameObject::Create("progress", &go->transform());
    bonus->m_progress->SetActive(false);
    Frames(1);
    GameController::FlowerFlyEnd();
    EXPECT_TRUE(bonus->offered());
    Seconds(5);
    EXPECT_NEAR(bonus->fill, 0.5f, 0.05f);
    GameController::ActivateDezEzur(true, "", "");
    EXPECT_FALSE(bonus->offered());
    GameController::FlowerFlyEnd();
    EXPECT_FALSE(bonus->offered());
}

// Runs the chest on a wall clock that stands still until a test calls Advance. Seconds and Frames
// move only game time, so they play the claim animation without using up any of the countdown.
class IdleChest : public HudPanels {
protected:
    void SetUp() override {
        HudPanels::SetUp();
        StartRun(1, 0);
        eng::WallClock::SetFixed(1'700'000'000.0);
    }
    game::IdleChestManager* Chest(std::vector<int> lengths = {300, 600, 900}) {
        auto* go = eng::GameObject::Create("chest");
        go->SetActive(false);
        auto* chest = go->AddComponent<game::IdleChestManager>();
        chest->m_chestConditions = lengths;
        // Each length gets a reward of 25 coins at the same index, since the two lists are read
        // side by side.
        for (std::size_t i = 0; i < lengths.size(); ++i) chest->m_chestReward.push_back({game::IdleRewardType::Coin, 25});
        chest->m_button = eng::GameObject::Create("button", &go->transform())->AddComponent<eng::Button>();
        go->SetActive(true);
        Frames(1);
        return chest;
    }
};

// The chest is ready only when more than its length has passed. At 299.5 s a tap does nothing, at
// exactly 300 s it is still not ready, and 0.01 s later it is. The tap then starts a claim, which
// pays its 25 coins within 1.6 s.
TEST_F(IdleChest, ReadyExactlyWhenTheCountdownHasPassed) {
    auto* chest = Chest();
    EXPECT_EQ(chest->timerText, "05:00");
    eng::WallClock::Advance(299.5);
    chest->OnChestClick();
    EXPECT_FALSE(chest->m_claiming);  // a tap before the time is up does nothing
    eng::WallClock::Advance(0.5);
    EXPECT_FALSE(chest->ready());  // no time left is not yet past
    eng::WallClock::Advance(0.01);
    EXPECT_TRUE(chest->ready());
    int coins = game::MainModel::totalCoin;
    chest->OnChestClick();
    EXPECT_TRUE(chest->m_claiming);
    Seconds(1.6f);
    EXPECT_EQ(game::MainModel::totalCoin, coins + 25);
    // The old start time is gone and the next index is saved, so the finished countdown cannot be
    // picked up again.
    EXPECT_FALSE(eng::PrefStore::HasKey("chest-start-time"));
    EXPECT_EQ(eng::PrefStore::GetInt("idle-chest-index"), 1);
    Seconds(2);  // hidden, then the next chest counts its own length
    EXPECT_FALSE(chest->m_claiming);
    EXPECT_NEAR(chest->RemainingSeconds(), 600, 0.01);
}

// The third and last chest, of 900 s, starts at 15:00. After its claim the saved index goes back
// to 0 instead of on to 3, which would lie past the end of the list.
TEST_F(IdleChest, SequenceWrapsToTheFirstChest) {
    // Saved before the chest is created, because it reads the index as it starts.
    eng::PrefStore::SetInt("idle-chest-index", 2);
    auto* chest = Chest();
    EXPECT_EQ(chest->timerText, "15:00");
    eng::WallClock::Advance(901);
    chest->OnChestClick();
    Seconds(5);
    EXPECT_EQ(chest->m_currentChestIndex, 0);
    EXPECT_EQ(eng::PrefStore::GetInt("idle-chest-index"), 0);
    EXPECT_FALSE(chest->m_claiming);
    EXPECT_NEAR(chest->RemainingSeconds(), 300, 0.01);
}

TEST_F(IdleChest, CountdownSurvivesARestartOnTheRealClock) {
    double now = eng::WallClock::NowUnix();
    // 180 of the 300 s have already gone. The 200 s added below make 380, so the chest must come
    // up ready at once; the time while it was closed counts too.
    eng::PrefStore::SetString("chest-start-time", std::to_string(now - 180));
    eng::PrefStore::SetString("chest-countdown-time", "300");
    eng::WallClock::Advance(200);  // closed with 120 s left, reopened 200 s later
    auto* chest = Chest();
    Frames(1);
    EXPECT_EQ(chest->timerText, "Ready");
    EXPECT_TRUE(chest->m_button->interactable());
}

// 3725 s is 1 h 2 min 5 s, and only the last two parts are shown, as 02:05. In the second half the
// saved start cannot be read, so counting begins from now. The saved length of 60 s is readable
// and is kept in place of the configured 3725, which gives 01:00.
TEST_F(IdleChest, HoursAreNotShownAndBadKeysStartFresh) {
    auto* chest = Chest({3725});
    EXPECT_EQ(chest->timerText, "02:05");
    eng::DestroyImmediate(&chest->gameObject());
    eng::PrefStore::SetString("chest-start-time", "garbage");
    eng::PrefStore::SetString("chest-countdown-time", "60");
    // Capturing starts before the second chest is made, as it reports the bad key while starting.
    test::LogCapture logs;
    chest = Chest({3725});
    EXPECT_EQ(chest->timerText, "01:00");
    EXPECT_NEAR(chest->RemainingSeconds(), 60, 0.01);
    EXPECT_TRUE(logs.Contains("unreadable"));
}

// A reward of 25 shows ten icons but still pays 25. The icons are only a picture here, unlike the
// coins that fly to the counter during a level, where each icon is worth one coin.
TEST_F(IdleChest, CoinRewardShowsAtMostTenIconsAndPaysTheWholeValue) {
    auto* chest = Chest({1});
    auto* holder = eng::GameObject::Create("holder", &chest->transform());
    auto* coin = eng::GameObject::Create("coin", &holder->transform());
    coin->SetActive(false);
    chest->m_coinCompleteHolder = holder;
    eng::WallClock::Advance(2);
    int coins = game::MainModel::totalCoin;
    chest->OnChestClick();
    Frames(2);
    EXPECT_EQ(holder->transform().childCount(), 11);  // the template and ten copies
    Seconds(1.5f);
    EXPECT_EQ(game::MainModel::totalCoin, coins + 25);
}

TEST_F(IdleChest, HeartRewardRaisesTheHeartCount) {
    auto* chest = Chest({1});
    chest->m_chestReward[0] = {game::IdleRewardType::Heart, 2};
    std::vector<int> hearts;
    GameController::updateHeartEvent.Add([&](int v, game::OptVec3 p) {
        // The event carries the new total and, for a chest, no position to fly from.
        EXPECT_FALSE(p.has_value());
        hearts.push_back(v);
    });
    int before = game::MainModel::totalHeart;
    eng::WallClock::Advance(2);
    chest->OnChestClick();
    EXPECT_EQ(game::MainModel::totalHeart, before + 2);  // no heart picture: paid at once
    EXPECT_EQ(hearts, std::vector<int>{before + 2});
}

// The cutscene starts in the middle of a claim. The chest ends up hidden, but the claim is not
// lost: the index has moved on to 1. ActivateUI has to reach the inactive chest to bring it back,
// and it then shows the second chest's 600 s as 10:00.
TEST_F(IdleChest, CutsceneDuringAClaimHidesTheChestUntilTheHudReturns) {
    auto* chest = Chest();
    eng::WallClock::Advance(301);
    chest->OnChestClick();
    game::CutSceneController::DoCutSceneTransition(true, 2, false);
    Seconds(4);
    EXPECT_FALSE(chest->gameObject().activeSelf());
    EXPECT_EQ(chest->m_currentChestIndex, 1);
    GameController::ActivateUI(true);
    EXPECT_TRUE(chest->gameObject().activeSelf());
    Frames(1);
    EXPECT_EQ(chest->timerText, "10:00");
}

// Premium skins are looked through before coin skins, and skins already unlocked are passed over.
// With 201 locked it is the reward, then 301, and when neither is left the default 161 is given.
TEST_F(IdleChest, SkinRewardPaysTheFirstLockedSkinOrTheDefault) {
    game::MainModel::storeConfig.emplace();
    game::MainModel::storeConfig->premium_skins.push_back({"201"});
    game::CoinSkinConfig coin;
    coin.skin = "301";
    game::MainModel::storeConfig->coin_skins.push_back(coin);
    EXPECT_EQ(game::IdleChestManager::PickSkinReward(), "201");
    game::MainModel::unlockSkins.push_back("201");
    EXPECT_EQ(game::IdleChestManager::PickSkinReward(), "301");
    game::MainModel::unlockSkins.push_back("301");
    EXPECT_EQ(game::IdleChestManager::PickSkinReward(), "161");
}

} // namespace

#include "engine/assets/Catalogue.h"
#include "engine/assets/Template.h"

namespace {

// Works on the authored panel templates from the game's object folder instead of hand-built ones.
// The paths in the test must therefore match the names inside those templates.
class ShippedHudPanels : public test::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        eng::Catalogue::AddFolder(std::string(GAME_ASSETS_DIR) + "/objects", "");
    }
    // Gives null for a path that does not exist, so a renamed child ends in a failed check and not
    // in a crash.
    eng::Button* ButtonAt(eng::GameObject* root, const char* path) {
        eng::Transform* t = root->transform().Find(path);
        return t ? t->gameObject().GetComponent<eng::Button>() : nullptr;
    }
};

TEST_F(ShippedHudPanels, AuthoredPauseAndBoostPanelsWork) {
    test::LogCapture log;
    StartRun(1, 0);
    auto* pause = eng::Templates::Instantiate("ui/panel-pause");
    ASSERT_NE(pause, nullptr);
    Frames(1);
    EXPECT_EQ(eng::Time::timeScale(), 0);
    ASSERT_NE(ButtonAt(pause, "main/button-resume"), nullptr);
    ButtonAt(pause, "main/button-resume")->Press();
    EXPECT_EQ(closed, std::vector<PopupType>{PopupType::Pause});
    eng::DestroyImmediate(pause);
    // Time runs again once the panel is destroyed, the same rule as for the hand-built panel.
    EXPECT_EQ(eng::Time::timeScale(), 1);

    // An amount between the two prices: too little for damage, enough for health. There is no boss
    // and no offer was set, so the panel shows its own default items.
    game::MainModel::totalCoin = 250;
    auto* boost = eng::Templates::Instantiate("ui/panel-boost-items");
    ASSERT_NE(boost, nullptr);
    Frames(1);
    auto* title = boost->transform().Find("main/item-damage/title")->gameObject().GetComponent<eng::Text>();
    EXPECT_EQ(title->text(), "X2 DAMAGE");
    EXPECT_FALSE(ButtonAt(boost, "main/item-damage/button-buy")->interactable());  // 300 > 250
    EXPECT_TRUE(ButtonAt(boost, "main/item-health/button-buy")->interactable());
    // Capturing began before either template was created, so this covers the loading of both.
    EXPECT_FALSE(log.Contains("unknown"));
}

} // namespace
