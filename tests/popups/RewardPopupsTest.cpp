// The reward popups on their shipped templates: what each pays, once, and the day rules that keep
// a clock moved back from paying again.
#include "popups/PopupChestReward.h"
#include "popups/PopupDailyReward.h"
#include "popups/PopupLuckySpin.h"
#include "popups/PopupStoreBooster.h"
#include "popups/PopupTreasure.h"
#include "popups/SkinGrants.h"
#include "tests/popups/PopupFixture.h"

#include "core/PlayerPrefController.h"
#include "engine/scene/Scene.h"

#include <algorithm>

using game::MainController;
using game::MainModel;
using game::PopupType;
using eng::PrefStore;

namespace {

class Rewards : public test::PopupTest {};

bool Owns(const std::string& skin) { return MainModel::IsSkinUnlock(skin); }

// ---- daily reward

TEST_F(Rewards, DailyTrackPaysEachDayOnceAndEndsAtDaySeven) {
    const int coins0 = MainModel::totalCoin, hearts0 = MainModel::totalHeart;
    auto* daily = Open<game::PopupDailyReward>(PopupType::DailyReward);
    ASSERT_NE(daily, nullptr);
    EXPECT_EQ(daily->count(), 0);
    EXPECT_TRUE(Shown(daily, "panel/day-2/lock"));
    Tap(daily, "panel/button-claim");
    EXPECT_EQ(MainModel::totalCoin, coins0 + 1000);
    EXPECT_EQ(PrefStore::GetInt("daily-rewards-count", -1), 0);
    EXPECT_EQ(PrefStore::GetString("daily-rewards-time"), "03/10/2026");
    EXPECT_TRUE(Shown(daily, "panel/button-claim-x2"));
    EXPECT_FALSE(Shown(daily, "panel/button-claim"));
    Tap(daily, "panel/button-claim");  // a second tap claims nothing
    EXPECT_EQ(MainModel::totalCoin, coins0 + 1000);
    Close(PopupType::DailyReward);
    EXPECT_FALSE(game::PopupDailyReward::hasDailyReward());

    struct Day {
        const char* skin;  // a skin day closes at once, with no second payment
        int coins, hearts;
    };
    const Day days[] = {{"8", 0, 0}, {nullptr, 0, 5}, {nullptr, 5000, 0}, {"34", 0, 0}, {nullptr, 0, 10}, {nullptr, 10000, 10}};
    int coins = MainModel::totalCoin, hearts = hearts0;
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i + 2);
        NextDay();
        ASSERT_TRUE(game::PopupDailyReward::hasDailyReward());
        daily = Open<game::PopupDailyReward>(PopupType::DailyReward);
        ASSERT_NE(daily, nullptr);
        EXPECT_EQ(daily->count(), i + 1);
        const Day& d = days[i];
        EXPECT_EQ(Shown(daily, "panel/button-claim-skin"), d.skin != nullptr);
        Tap(daily, d.skin ? "panel/button-claim-skin" : "panel/button-claim");
        // The seventh day's hearts are paid with the claim, not when their fly-in shows.
        EXPECT_EQ(MainModel::totalCoin, coins + d.coins);
        EXPECT_EQ(MainModel::totalHeart, hearts + d.hearts);
        coins += d.coins;
        hearts += d.hearts;
        if (d.skin) {
            EXPECT_TRUE(Owns(d.skin));
            EXPECT_FALSE(Shown(daily, "panel/button-claim-x2"));
            Seconds(0.3f);
            EXPECT_EQ(manager->instanceOf(PopupType::DailyReward), nullptr);  // closed at once
        } else {
            Close(PopupType::DailyReward);
        }
        EXPECT_EQ(PrefStore::GetInt("daily-rewards-count", -1), i + 1);
    }
    Seconds(2);
    EXPECT_EQ(MainModel::totalHeart, hearts);  // the delayed fly-in pays nothing more
    for (int later = 0; later < 3; ++later) {
        NextDay();
        EXPECT_FALSE(game::PopupDailyReward::hasDailyReward());
    }
}

TEST_F(Rewards, DailySecondPaymentByVideoIsPaidOnceInsideTheReward) {
    auto* daily = Open<game::PopupDailyReward>(PopupType::DailyReward);
    ASSERT_NE(daily, nullptr);
    const int coins0 = MainModel::totalCoin;
    Tap(daily, "panel/button-claim");
    const long long commits = PrefStore::CommitCount();
    Tap(daily, "panel/button-claim-x2");
    EXPECT_EQ(placements, std::vector<std::string>{"WATCH_AD_DAILY_REWARD_X2"});
    EXPECT_EQ(MainModel::totalCoin, coins0 + 2000);
    EXPECT_EQ(PrefStore::CommitCount(), commits + 1);  // the reward's writes land together
    MainController::ClaimX2DailyReward();              // a repeated raise pays nothing more
    EXPECT_EQ(MainModel::totalCoin, coins0 + 2000);
}

TEST_F(Rewards, DailyPendingAcrossMidnightAndWithDamagedDates) {
    struct Case {
        const char* stored;
        int y, m, d, hour, minute;
        bool first, second;  // the first query, and the one after it
    };
    const Case cases[] = {
        {"03/09/2026", 2026, 3, 10, 0, 1, true, true},     // claimed 23:59 yesterday, asked at 00:01
        {"03/10/2026", 2026, 3, 10, 23, 59, false, false}, // the same day
        {"12/31/2025", 2026, 1, 1, 0, 0, true, true},      // a new year
        {"03/12/2026", 2026, 3, 10, 12, 0, false, false},  // a clock set back
        {"25/12/2026", 2026, 3, 10, 12, 0, false, true},   // day first: unreadable, deleted
        {"3/9/2026", 2026, 3, 10, 12, 0, false, true},     // not two digits
        {"02/30/2026", 2026, 3, 10, 12, 0, false, true},   // no such day
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PrefStore::SetInt("daily-rewards-count", 2);
        PrefStore::SetString("daily-rewards-time", c.stored);
        SetDay(c.y, c.m, c.d, c.hour, c.minute);
        EXPECT_EQ(game::PopupDailyReward::hasDailyReward(), c.first);
        EXPECT_EQ(game::PopupDailyReward::hasDailyReward(), c.second);
    }
}

TEST_F(Rewards, AClockMovedBackGrantsNothing) {
    auto* daily = Open<game::PopupDailyReward>(PopupType::DailyReward);
    Tap(daily, "panel/button-claim");
    Close(PopupType::DailyReward);
    game::PopupLuckySpin::RefreshLuckySpin();  // today's count starts
    MainModel::UpdateSpinCounter(3);
    const int coins = MainModel::totalCoin;
    eng::WallClock::Advance(-3 * 86400);
    EXPECT_FALSE(game::PopupDailyReward::hasDailyReward());
    daily = Open<game::PopupDailyReward>(PopupType::DailyReward);
    EXPECT_FALSE(Shown(daily, "panel/button-claim"));
    Tap(daily, "panel/button-claim");
    EXPECT_EQ(MainModel::totalCoin, coins);
    Close(PopupType::DailyReward);
    game::PopupLuckySpin::RefreshLuckySpin();
    EXPECT_EQ(game::PopupLuckySpin::Price(), 4000);  // the coin spins bought stay counted
    EXPECT_EQ(PrefStore::GetString("lucky-spin-time"), "03/10/2026");
    eng::WallClock::Advance(3 * 86400);  // and forward to the claim day again: still nothing
    EXPECT_FALSE(game::PopupDailyReward::hasDailyReward());
}

// ---- lucky spin

TEST_F(Rewards, CoinSpinPriceRisesByTheDayAndResetsOnTheNext) {
    game::RemoteConfig::useGoldSpin = true;
    MainModel::UpdateSpin(-MainModel::spinQuatity);
    MainController::UpdateCoin(10000 - MainModel::totalCoin);
    auto* spin = Open<game::PopupLuckySpin>(PopupType::LuckySpin);
    ASSERT_NE(spin, nullptr);
    EXPECT_EQ(game::PopupLuckySpin::Price(), 1000);
    EXPECT_TRUE(Shown(spin, "panel/button-spin-gold"));
    EXPECT_FALSE(Shown(spin, "panel/button-spin"));
    Tap(spin, "panel/button-spin-gold");
    EXPECT_EQ(MainModel::totalCoin, 9000);
    EXPECT_TRUE(spin->spinning());
    EXPECT_EQ(game::PopupLuckySpin::Price(), 2000);
    Seconds(6.5f);
    EXPECT_FALSE(spin->spinning());
    Tap(spin, "panel/result/button-got");
    Tap(spin, "panel/button-spin-gold");  // the mega wheel's turn: nothing is sold
    EXPECT_EQ(game::PopupLuckySpin::Price(), 2000);
    Close(PopupType::LuckySpin);
    MainModel::UpdateSpinCounter(2);
    game::PopupLuckySpin::RefreshLuckySpin();
    EXPECT_EQ(game::PopupLuckySpin::Price(), 4000);  // 1000 x 3 + 1000, the same day
    NextDay();
    game::PopupLuckySpin::RefreshLuckySpin();
    EXPECT_EQ(game::PopupLuckySpin::Price(), 1000);
    EXPECT_EQ(PrefStore::GetString("lucky-spin-time"), "03/11/2026");
}

TEST_F(Rewards, EverySpinIsPaidAndTheMegaSpinComesOnceAfterIt) {
    MainModel::UpdateSpin(1 - MainModel::spinQuatity);
    auto* spin = Open<game::PopupLuckySpin>(PopupType::LuckySpin);
    ASSERT_NE(spin, nullptr);
    Tap(spin, "panel/button-spin-mega");  // not its turn
    EXPECT_FALSE(spin->spinning());
    Tap(spin, "panel/button-spin");
    EXPECT_EQ(MainModel::spinQuatity, 0);  // the ticket goes before the wheel turns
    ASSERT_TRUE(spin->spinning());
    Seconds(6.5f);
    ASSERT_FALSE(spin->spinning());
    EXPECT_FALSE(spin->rewardFromMega());
    eng::GameObject* wheel = Part(spin, "panel/wheel");
    EXPECT_EQ(spin->reward(), game::PopupLuckySpin::CodeUnderPointer(wheel));  // the segment at the final angle
    EXPECT_TRUE(spin->megaTurn());
    Tap(spin, "panel/result/button-nothanks");
    Tap(spin, "panel/button-spin");  // no ticket left: refused
    EXPECT_FALSE(spin->spinning());
    eng::Ref<game::PopupLuckySpin> held(spin);
    Tap(spin, "panel/button-spin-mega");
    ASSERT_TRUE(spin->spinning());
    Seconds(6.5f);
    if (!held.get()) return;  // a Run or Fly prize closed the popup for its level
    EXPECT_TRUE(spin->rewardFromMega());
    EXPECT_FALSE(spin->megaTurn());
    Tap(spin, "panel/button-spin-mega");  // once only
    EXPECT_FALSE(spin->spinning());
}

TEST_F(Rewards, ThePrizeIsTheSegmentUnderThePointer) {
    auto* spin = Open<game::PopupLuckySpin>(PopupType::LuckySpin);
    eng::GameObject* wheel = Part(spin, "panel/wheel");
    ASSERT_NE(wheel, nullptr);
    // Codes run clockwise round the wheel, so turning it clockwise brings them in falling order.
    for (int k = 0; k < 16; ++k) {
        wheel->transform().setLocalRotation(-45.0f * k);
        EXPECT_EQ(game::PopupLuckySpin::CodeUnderPointer(wheel), std::to_string((8 - k % 8) % 8 + 1)) << k;
    }
}

// ---- skin grants

TEST_F(Rewards, SkinGrantsAreSetInsertsAndCoinsWhenAllAreOwned) {
    MainController::BuyCoinSkin(0, "201");
    MainController::BuyCoinSkin(0, "201");
    EXPECT_EQ(std::count(MainModel::unlockSkins.begin(), MainModel::unlockSkins.end(), "201"), 1);
    std::vector<std::string> got;
    for (int i = 0; i < 2; ++i) got.push_back(game::SkinGrants::GrantRandomPremium().value_or(""));
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"202", "203"}));
    const int coins = MainModel::totalCoin;
    EXPECT_FALSE(game::SkinGrants::GrantRandomPremium().has_value());
    EXPECT_EQ(MainModel::totalCoin, coins + game::SkinGrants::kCoinsWhenAllOwned);
}

// ---- treasure

TEST_F(Rewards, TreasureNineteenPlusOneClaimsTheSpecialSkinInOneCommit) {
    PrefStore::SetInt("treasure-chest-opened", 19);
    MainModel::UpdateKeyTreasure(2);
    auto* treasure = Open<game::PopupTreasure>(PopupType::Treasure);
    ASSERT_NE(treasure, nullptr);
    Seconds(2);
    ASSERT_TRUE(treasure->canClick());
    const long long commits = PrefStore::CommitCount();
    treasure->ItemOnclick(0);
    EXPECT_EQ(PrefStore::CommitCount(), commits + 1);
    EXPECT_TRUE(Owns("31"));  // the first treasure skin, given before any animation
    EXPECT_EQ(PrefStore::GetInt("treasure-special-skin-claimed", 0), 1);
    EXPECT_FALSE(PrefStore::HasKey("treasure-chest-opened"));
    EXPECT_EQ(MainModel::keyQuantity, 1);
    EXPECT_FALSE(treasure->claimPanelShown());
    Seconds(2.1f);
    EXPECT_TRUE(treasure->claimPanelShown());
    Tap(treasure, "panel/claim/button-continue");
    EXPECT_FALSE(treasure->claimPanelShown());
    treasure->ItemOnclick(1);
    EXPECT_EQ(PrefStore::GetInt("treasure-chest-opened", 0), 1);
    treasure->ItemOnclick(2);  // no key: nothing spent, nothing opened
    EXPECT_EQ(MainModel::keyQuantity, 0);
    EXPECT_EQ(PrefStore::GetInt("treasure-chest-opened", 0), 1);
}

TEST_F(Rewards, TreasureSkinDrawEndsWhateverTheRemoteValue) {
    for (int bestAt : {-5, 0, 3, 9, 1000}) {
        SCOPED_TRACE(bestAt);
        std::vector<int> gifts = {1, 3, 3, 2, 3, 3, 3, 2, 3};
        std::vector<int> drawn;
        for (int opened = 1; opened <= 9; ++opened) drawn.push_back(game::PopupTreasure::DrawGift(gifts, opened, bestAt, 9));
        EXPECT_TRUE(gifts.empty());
        const auto skinAt = std::find(drawn.begin(), drawn.end(), 1) - drawn.begin() + 1;
        EXPECT_GE(skinAt, std::clamp(bestAt, 1, 9));
    }
}

TEST_F(Rewards, TreasureKeysNeverGoBelowZero) {
    MainModel::UpdateKeyTreasure(-5);
    EXPECT_EQ(MainModel::keyQuantity, 0);
    MainModel::UpdateTotalAdsToken(-3);
    EXPECT_EQ(MainModel::totalAdsToken, 0);
    MainController::UseAdsToken("101");
    EXPECT_EQ(MainModel::totalAdsToken, 0);
}

TEST_F(Rewards, TreasureKeyVideosOfferThreeThenFourThenNone) {
    MainModel::UpdateKeyTreasure(-MainModel::keyQuantity);
    auto* treasure = Open<game::PopupTreasure>(PopupType::Treasure);
    Seconds(2);
    ASSERT_TRUE(Shown(treasure, "panel/button-get"));
    Tap(treasure, "panel/button-get");
    EXPECT_EQ(MainModel::keyQuantity, 3);
    for (int i = 0; i < 3; ++i) treasure->ItemOnclick(i);
    EXPECT_EQ(MainModel::keyQuantity, 0);
    Tap(treasure, "panel/button-get");
    EXPECT_EQ(MainModel::keyQuantity, 4);
    for (int i = 3; i < 7; ++i) treasure->ItemOnclick(i);
    EXPECT_FALSE(Shown(treasure, "panel/button-get"));
    Tap(treasure, "panel/button-get");
    EXPECT_EQ(MainModel::keyQuantity, 0);
}

// ---- booster store

TEST_F(Rewards, BoosterOfferOfThreeVideosCountsThemAndSellsOut) {
    const int potions = game::PlayerPrefController::GetBoosterAmount(game::BoosterType::GoldPotion);
    auto* store = Open<game::PopupStoreBooster>(PopupType::BoosterStore);
    ASSERT_NE(store, nullptr);
    auto* fill = Part(store, "panel/offer-0/bar/fill")->GetComponent<eng::Image>();
    auto* get = Part(store, "panel/offer-0/button-get")->GetComponent<eng::Button>();
    for (int v = 1; v <= 3; ++v) {
        Tap(store, "panel/offer-0/button-get");
        EXPECT_EQ(PrefStore::GetInt("item0", 0), v);
        // The bar fills to the new share over a second; the button waits for it.
        EXPECT_FALSE(get->interactable());
        Seconds(0.5f);
        EXPECT_GT(fill->fillAmount(), (v - 1) / 3.0f + 0.01f);
        EXPECT_LT(fill->fillAmount(), v / 3.0f - 0.01f);
        if (v == 3) {
            // Paid and sold out at once; the bar finishes before the offer closes.
            EXPECT_EQ(game::PlayerPrefController::GetBoosterAmount(game::BoosterType::GoldPotion), potions + 1);
            EXPECT_TRUE(Shown(store, "panel/live"));
            EXPECT_FALSE(Shown(store, "panel/offer-0/sold-out"));
        }
        Seconds(0.6f);
        EXPECT_NEAR(fill->fillAmount(), v / 3.0f, 1e-4);
        if (v < 3) {
            EXPECT_TRUE(get->interactable());
        }
    }
    EXPECT_EQ(game::PlayerPrefController::GetBoosterAmount(game::BoosterType::GoldPotion), potions + 1);
    EXPECT_TRUE(Shown(store, "panel/offer-0/sold-out"));
    // The potion flies off to the bag and is gone.
    // Icons under the offer or already under the store on their way.
    auto flying = [&] {
        int n = 0;
        for (eng::GameObject* parent : {&store->gameObject(), Part(store, "panel/offer-0")})
            for (eng::Transform* c : parent->transform().children()) n += c->gameObject().name().rfind("icon", 0) == 0;
        return n;
    };
    EXPECT_EQ(flying(), 2) << "the offer's icon and the one flying";
    Seconds(3.5f);
    EXPECT_EQ(flying(), 1) << "the flown copy is gone";
    EXPECT_FALSE(Shown(store, "panel/offer-0/button-get"));
    EXPECT_TRUE(Shown(store, "panel/live"));
    Tap(store, "panel/offer-0/button-get");
    EXPECT_EQ(placements.size(), 3u);
    Close(PopupType::BoosterStore);
    store = Open<game::PopupStoreBooster>(PopupType::BoosterStore);  // the same day: still sold out
    EXPECT_TRUE(Shown(store, "panel/offer-0/sold-out"));
    Close(PopupType::BoosterStore);
    eng::WallClock::Advance(-86400);  // a clock set back renews nothing
    store = Open<game::PopupStoreBooster>(PopupType::BoosterStore);
    EXPECT_TRUE(Shown(store, "panel/offer-0/sold-out"));
    Close(PopupType::BoosterStore);
    eng::WallClock::Advance(2 * 86400);  // the next day renews, also with the daily track ended
    PrefStore::SetInt("daily-rewards-count", 6);
    store = Open<game::PopupStoreBooster>(PopupType::BoosterStore);
    EXPECT_FALSE(Shown(store, "panel/offer-0/sold-out"));
    EXPECT_EQ(PrefStore::GetInt("item0", -1), 0);
}

// ---- chest reward

TEST_F(Rewards, ChestPaysOneClaimWhicheverPathIsTaken) {
    const int coins = MainModel::totalCoin;
    auto* chest = Open<game::PopupChestReward>(PopupType::Chest);
    ASSERT_NE(chest, nullptr);
    EXPECT_FALSE(Shown(chest, "panel/button-nothanks"));
    Seconds(3.1f);
    EXPECT_TRUE(Shown(chest, "panel/button-nothanks"));
    videoReady = false;  // a video that never pays leaves the x1 path closed too
    Tap(chest, "panel/button-claim-x3");
    Tap(chest, "panel/button-claim");
    Tap(chest, "panel/button-nothanks");
    EXPECT_EQ(MainModel::totalCoin, coins);
    videoReady = true;
    Tap(chest, "panel/button-claim-x3");  // asked again, paid once
    Tap(chest, "panel/button-claim-x3");
    EXPECT_EQ(MainModel::totalCoin, coins + 3000);
}

TEST_F(Rewards, ChestWithoutAVideoReadyKeepsItsClaimOpen) {
    game::LevelAds::showVideoReward = nullptr;  // no video can be shown
    const int coins = MainModel::totalCoin;
    auto* chest = Open<game::PopupChestReward>(PopupType::Chest);
    Tap(chest, "panel/button-claim-x3");
    EXPECT_TRUE(chest->active());
    Tap(chest, "panel/button-claim");
    EXPECT_EQ(MainModel::totalCoin, coins + 1000);
}

} // namespace
