// The skin store and the unique-skin store on their shipped templates.
#include "popups/PopupSkin.h"
#include "popups/PopupStoreUniqueSkin.h"
#include "popups/PopupWatchAds.h"
#include "tests/popups/PopupFixture.h"

#include "core/PlayerPrefController.h"

using game::MainController;
using game::MainModel;
using game::PopupType;

namespace {

class SkinStore : public test::PopupTest {
protected:
    game::PopupSkin* OpenStore() {
        auto* store = Open<game::PopupSkin>(PopupType::Skin);
        Frames(2);
        return store;
    }
    int CoinItem(game::PopupSkin* store, const std::string& skin) {
        const auto& items = store->m_tabCoinSkins->items();
        for (int i = 0; i < static_cast<int>(items.size()); ++i)
            if (items[i]->config.skin == skin) return i;
        return -1;
    }
};

TEST_F(SkinStore, OpensOnThePremiumTabWithTheFirstUniqueSkinHighlighted) {
    auto* store = OpenStore();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->tab(), game::PopupSkin::Tab::Premium);
    EXPECT_EQ(store->skinSelected(), "101");
    EXPECT_TRUE(Shown(store, "panel/row/button-unique"));
    EXPECT_TRUE(Shown(store, "panel/get-from"));
    EXPECT_FALSE(Shown(store, "panel/row/button-select"));  // not earned yet
}

TEST_F(SkinStore, BuyingACoinSkinWearsItAndTooFewCoinsOffersAVideo) {
    auto* store = OpenStore();
    Tap(store, "panel/tab-button-coin");
    ASSERT_EQ(store->tab(), game::PopupSkin::Tab::Coin);
    store->m_tabCoinSkins->ItemOnclick(CoinItem(store, "13"));  // 1000 coins
    EXPECT_TRUE(Shown(store, "panel/row/button-buy"));
    EXPECT_EQ(Part(store, "panel/row/button-buy/text-price")->GetComponent<eng::Text>()->text(), "1,000");
    MainController::UpdateCoin(999 - MainModel::totalCoin);
    Tap(store, "panel/row/button-buy");
    EXPECT_FALSE(MainModel::IsSkinUnlock("13"));
    EXPECT_EQ(manager->current(), PopupType::WatchAds);
    Tap(manager->currentPanel()->GetComponent<game::PopupWatchAds>(), "panel/button-watch");
    Seconds(0.3f);
    EXPECT_EQ(MainModel::totalCoin, 1499);
    const long long commits = eng::PrefStore::CommitCount();
    Tap(store, "panel/row/button-buy");  // coins exactly enough is enough
    EXPECT_TRUE(MainModel::IsSkinUnlock("13"));
    EXPECT_EQ(MainModel::currentSkin(), "13");
    EXPECT_EQ(MainModel::totalCoin, 499);
    EXPECT_EQ(eng::PrefStore::CommitCount(), commits + 1);
    EXPECT_FALSE(Shown(store, "panel/row/button-buy"));
    EXPECT_FALSE(Shown(store, "panel/row/button-select"));  // worn already
}

TEST_F(SkinStore, RandomPurchaseNamesTheDrawnSkinAndCelebratesOnlyWhenItWentThrough) {
    game::RemoteConfig::coinSkinRandom = 800;
    MainController::UpdateCoin(1000 - MainModel::totalCoin);
    for (const char* owned : {"12", "13", "15"}) MainController::BuyCoinSkin(0, owned);  // "14" is the one left
    auto* store = OpenStore();
    Tap(store, "panel/tab-button-coin");
    store->m_tabCoinSkins->ItemOnclick(CoinItem(store, "12"));
    ASSERT_TRUE(store->randomMode());
    Tap(store, "panel/row/button-buy");
    EXPECT_TRUE(store->scrolling());
    EXPECT_FALSE(Shown(store, "panel/row/button-select"));
    Seconds(1);
    EXPECT_FALSE(store->scrolling());
    EXPECT_TRUE(MainModel::IsSkinUnlock("14"));
    EXPECT_EQ(MainModel::totalCoin, 200);
    EXPECT_NE(MainModel::currentSkin(), "14");  // the roll does not put it on
    EXPECT_TRUE(Shown(store, "panel/row/button-select"));
    EXPECT_TRUE(Shown(store, "panel/firework"));
    EXPECT_EQ(Events("BUY_COIN_SKIN_RANDOM"), std::vector<std::string>{"14"});
    EXPECT_FALSE(Shown(store, "panel/row/button-buy"));  // nothing left to draw
}

TEST_F(SkinStore, RandomPurchaseSpentElsewhereDuringTheRollIsNotCelebrated) {
    game::RemoteConfig::coinSkinRandom = 800;
    MainController::UpdateCoin(1000 - MainModel::totalCoin);
    auto* store = OpenStore();
    Tap(store, "panel/tab-button-coin");
    Tap(store, "panel/row/button-buy");
    ASSERT_TRUE(store->scrolling());
    MainController::UpdateCoin(-900);  // the coins went elsewhere meanwhile
    Seconds(1);
    EXPECT_FALSE(Shown(store, "panel/firework"));
    EXPECT_TRUE(Events("BUY_COIN_SKIN_RANDOM").empty());
    EXPECT_EQ(MainModel::totalCoin, 100);
}

TEST_F(SkinStore, RescueSkinGetsShowFromItsLevel) {
    auto* store = OpenStore();
    Tap(store, "panel/tab-button-rescue");
    auto& tab = *store->m_tabRescueSkin;
    tab.ItemOnclick(0);  // skin "21", level 5; the player is at level 0
    EXPECT_FALSE(Shown(store, "panel/row/button-get"));
    EXPECT_TRUE(Shown(store, "panel/row/button-try"));
    Tap(store, "panel/row/button-try");
    EXPECT_EQ(MainModel::currentSkin(), "21");  // worn on trial
    EXPECT_FALSE(MainModel::IsSkinUnlock("21"));
}

TEST_F(SkinStore, UniqueSkinCountsTokensThenVideosAndIsEarnedOnce) {
    MainModel::UpdateTotalAdsToken(2);
    auto* store = Open<game::PopupStoreUniqueSkin>(PopupType::UniqueSkinStore);
    ASSERT_NE(store, nullptr);
    ASSERT_EQ(store->items().size(), 3u);
    game::StoreUniqueSkinItemUI* five = store->items()[0].get();  // "101" needs 5
    ASSERT_EQ(five->skinID(), "101");
    for (int i = 0; i < 2; ++i) Tap(five, "button-get");
    EXPECT_EQ(MainModel::totalAdsToken, 0);
    EXPECT_EQ(five->adsCounter(), 2);
    EXPECT_TRUE(placements.empty());
    EXPECT_EQ(Part(five, "condition")->GetComponent<eng::Text>()->text(), "2/5");
    for (int i = 0; i < 3; ++i) Tap(five, "button-get");
    EXPECT_EQ(placements.size(), 3u);
    EXPECT_TRUE(five->soldOut());
    EXPECT_TRUE(MainModel::IsSkinUnlock("101"));
    EXPECT_EQ(game::PlayerPrefController::GetAdsWatchedUniqueSkin("101"), 5);
    Tap(five, "button-get");
    EXPECT_EQ(placements.size(), 3u);
    EXPECT_TRUE(Shown(five, "button-select"));
    Tap(five, "button-select");
    EXPECT_EQ(MainModel::currentSkin(), "101");
    EXPECT_FALSE(Shown(five, "button-select"));
}

} // namespace
