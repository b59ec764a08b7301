// The skin store and the unique-skin store on their shipped templates.
#include "engine/ui/Canvas.h"
#include "popups/PopupSkin.h"
#include "popups/PopupStoreUniqueSkin.h"
#include "popups/PopupWatchAds.h"
#include "popups/StoreRescueSkinItem.h"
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
        Frames(6);  // the tab opens two frames in and builds its groups over the next ones
        return store;
    }
    // A tab's items come one a frame on its first visit.
    void TapTab(game::PopupSkin* store, const char* button) {
        Tap(store, button);
        Frames(12);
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
    TapTab(store, "panel/tab-button-coin");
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

// Buy and Try are offered for a coin skin only while some coin skin is left to give: a player who
// owns every coin skin but "1" (which no purchase hands out) sees neither, even with "1"
// highlighted at its fixed price.
TEST_F(SkinStore, NoBuyOrTryOnceNoCoinSkinIsLeftToGive) {
    ASSERT_TRUE(MainModel::storeConfig.has_value());
    MainModel::storeConfig->coin_skins.insert(MainModel::storeConfig->coin_skins.begin(), game::CoinSkinConfig{500, "1"});
    MainController::UpdateCoin(5000);
    for (const auto& e : MainModel::storeConfig->coin_skins)
        if (e.skin != "1") MainController::BuyCoinSkin(0, e.skin);
    ASSERT_FALSE(MainModel::IsSkinUnlock("1"));
    auto* store = OpenStore();
    TapTab(store, "panel/tab-button-coin");
    const int one = CoinItem(store, "1");
    ASSERT_GE(one, 0);
    store->m_tabCoinSkins->ItemOnclick(one);
    EXPECT_FALSE(Shown(store, "panel/row/button-buy"));
    EXPECT_FALSE(Shown(store, "panel/row/button-try"));
    EXPECT_FALSE(Shown(store, "panel/row/button-select"));
}

TEST_F(SkinStore, RandomPurchaseNamesTheDrawnSkinAndCelebratesOnlyWhenItWentThrough) {
    game::RemoteConfig::coinSkinRandom = 800;
    MainController::UpdateCoin(1000 - MainModel::totalCoin);
    for (const char* owned : {"12", "13", "15"}) MainController::BuyCoinSkin(0, owned);  // "14" is the one left
    auto* store = OpenStore();
    TapTab(store, "panel/tab-button-coin");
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
    TapTab(store, "panel/tab-button-coin");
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
    TapTab(store, "panel/tab-button-rescue");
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
    // Each count fills the bar over a second; the button waits for the bar.
    auto get = [&] {
        Tap(five, "button-get");
        Seconds(1.1f);
    };
    for (int i = 0; i < 2; ++i) get();
    EXPECT_EQ(MainModel::totalAdsToken, 0);
    EXPECT_EQ(five->adsCounter(), 2);
    EXPECT_TRUE(placements.empty());
    EXPECT_EQ(Part(five, "condition")->GetComponent<eng::Text>()->text(), "2/5");
    for (int i = 0; i < 2; ++i) get();
    Tap(five, "button-get");
    EXPECT_EQ(placements.size(), 3u);
    EXPECT_TRUE(five->soldOut()) << "earned at once";
    EXPECT_TRUE(Shown(five, "button-get")) << "until its bar is full";
    Seconds(1.1f);
    EXPECT_FALSE(Shown(five, "button-get"));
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

namespace {

// Each kind of skin has its item: a premium skin is never locked, a treasure or unique skin is
// until owned, a coin skin shows its price, a rescue skin its level; balls not owned are greyed.
TEST_F(SkinStore, EachKindOfSkinIsDrawnByItsOwnItem) {
    MainController::BuyCoinSkin(0, "31");  // a treasure skin won
    auto* store = OpenStore();
    struct Row {
        const char* skin;
        const char* type;
        bool locked;
    };
    const Row premium[] = {{"101", "StoreUniqueSkinItem", true}, {"201", "StorePremiumSkinItem", false},
                           {"31", "StoreTreasureSkinItem", false}, {"32", "StoreTreasureSkinItem", true}};
    auto find = [](game::TabStoreSkins& tab, const std::string& skin) -> game::StoreSkinItem* {
        for (const auto& i : tab.items())
            if (i && i->config.skin == skin) return i.get();
        return nullptr;
    };
    for (const Row& r : premium) {
        SCOPED_TRACE(r.skin);
        game::StoreSkinItem* it = find(*store->m_tabPremiumSkins, r.skin);
        ASSERT_NE(it, nullptr);
        EXPECT_STREQ(it->TypeName(), r.type);
        EXPECT_EQ(it->locked(), r.locked);
        EXPECT_EQ(it->avatarColor().r, MainModel::IsSkinUnlock(r.skin) ? 1.0f : 0.5f);
    }
    // The groups stand in their own containers, unique skins first.
    EXPECT_EQ(find(*store->m_tabPremiumSkins, "101")->transform().parent()->gameObject().name(), "unique");
    EXPECT_EQ(find(*store->m_tabPremiumSkins, "32")->transform().parent()->gameObject().name(), "special");

    TapTab(store, "panel/tab-button-coin");
    game::StoreSkinItem* coin = find(*store->m_tabCoinSkins, "13");
    ASSERT_NE(coin, nullptr);
    EXPECT_STREQ(coin->TypeName(), "StoreCoinSkinItem");
    EXPECT_EQ(Part(coin, "text")->GetComponent<eng::Text>()->text(), "1,000");
    EXPECT_TRUE(coin->locked());

    // The rescue label hides only once the player's level is past the skin's ("21" at level 5).
    TapTab(store, "panel/tab-button-rescue");
    for (auto [level, label] : {std::pair{5, true}, std::pair{6, false}}) {
        config->setWorldLevel(0);
        config->setMapLevel(level);
        store->m_tabRescueSkin->Refresh();
        auto* rescue = dynamic_cast<game::StoreRescueSkinItem*>(find(*store->m_tabRescueSkin, "21"));
        ASSERT_NE(rescue, nullptr);
        EXPECT_EQ(rescue->unlockLabelShown(), label) << "level " << level;
    }
}

// The tabs build their lists over frames: the coin and rescue lists one item a frame.
TEST_F(SkinStore, TheCoinListGrowsOneItemAFrame) {
    auto* store = OpenStore();
    Tap(store, "panel/tab-button-coin");
    auto& tab = *store->m_tabCoinSkins;
    EXPECT_EQ(tab.items().size(), 1u);
    Frames(1);
    EXPECT_EQ(tab.items().size(), 2u);
    Frames(10);
    EXPECT_FALSE(tab.building());
    EXPECT_EQ(tab.items().size(), MainModel::storeConfig->coin_skins.size());
    EXPECT_GE(tab.highlighted(), 0) << "the first item once none is worn";
    // A second visit in the same opening refreshes in place.
    Tap(store, "panel/tab-button-premium");
    Frames(2);
    const auto first = tab.items().front().get();
    Tap(store, "panel/tab-button-coin");
    EXPECT_EQ(tab.items().front().get(), first);
    EXPECT_FALSE(tab.building());
}

// The random purchase's roll scrolls the grid two rows at a time as it goes down, so the item it
// ends on is in view; a roll that goes nowhere leaves the grid at its top.
TEST_F(SkinStore, TheRollScrollsTheCoinGridToTheDrawnSkin) {
    game::RemoteConfig::coinSkinRandom = 100;
    MainController::UpdateCoin(1000 - MainModel::totalCoin);
    auto& coins = MainModel::storeConfig->coin_skins;
    for (int i = 0; i < 30; ++i) coins.push_back({100, std::to_string(40 + i)});  // 34 skins: 9 rows
    for (const auto& c : coins)
        if (c.skin != "69") MainController::BuyCoinSkin(0, c.skin);
    // Laid out as on screen: the canvas lays the lists out each frame.
    manager->gameObject().AddComponent<eng::Canvas>();
    auto* store = OpenStore();
    Tap(store, "panel/tab-button-coin");
    Frames(40);
    auto* grid = Part(store, "panel/tab-coin/viewport/content")->GetComponent<eng::RectTransform>();
    auto* view = Part(store, "panel/tab-coin/viewport")->GetComponent<eng::RectTransform>();
    Tap(store, "panel/row/button-buy");
    ASSERT_TRUE(store->scrolling());
    Seconds(4.5f);
    ASSERT_FALSE(store->scrolling());
    EXPECT_TRUE(MainModel::IsSkinUnlock("69"));
    EXPECT_GT(grid->anchoredPosition().y, 3 * game::PopupSkin::kTwoRows - 1) << "scrolled up two rows at a time";
    const int last = static_cast<int>(coins.size()) - 1;
    auto item = store->m_tabCoinSkins->item(last)->gameObject().GetComponent<eng::RectTransform>()->GetWorldCorners();
    auto frame = view->GetWorldCorners();
    EXPECT_GE(item[0].y, frame[0].y - 1) << "the drawn skin is in view";
    EXPECT_LE(item[1].y, frame[1].y + 1);
    EXPECT_EQ(store->m_strokeImage->transform().parent(), &store->m_tabCoinSkins->item(last)->transform()) << "framed";
}

} // namespace
