/*
 * Runs the skin store and the idle tricks of its ball. A tab click sets the tab, fills its grid
 * from the store configuration and passes OnSeclect as the grid's callback; OnSeclect then dresses
 * the ball and picks the action buttons from the tab, ownership and the skin worn. Coin skins sell
 * in one of two modes: the highlighted skin at its own price, or a random one at a single remote
 * price, revealed by a roll over the grid. The flag m_scrolling marks that roll and keeps the
 * action row hidden until it ends.
 */
#include "popups/PopupSkin.h"

#include "core/ConfigLoader.h"
#include "core/GameUtils.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/RemoteConfig.h"
#include "core/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/Transform.h"
#include "engine/time/Random.h"
#include "engine/anim/Tween.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include "popups/PopupUi.h"
#include "services/TrackingManager.h"

namespace game {

namespace {

const eng::Color kActive{1, 0.82f, 0.4f, 1}, kInactive{0.7f, 0.75f, 0.82f, 1};

// The order here is the order handed to the tab: unique, premium, then treasure skins. Without a
// store configuration the list is empty.
std::vector<StoreSkinEntry> PremiumEntries() {
    std::vector<StoreSkinEntry> out;
    if (!MainModel::storeConfig) return out;
    const auto& sc = *MainModel::storeConfig;
    for (const auto& u : sc.unique_skins) out.push_back({StoreSkinKind::Unique, u.skin});
    for (const auto& p : sc.premium_skins) out.push_back({StoreSkinKind::Premium, p.skin});
    // The 0 fills the price field that CoinEntries uses, so that the level lands in the field
    // after it.
    for (const auto& t : sc.treasure_skins) out.push_back({StoreSkinKind::Treasure, t.skin, 0, t.level});
    return out;
}

std::vector<StoreSkinEntry> CoinEntries() {
    std::vector<StoreSkinEntry> out;
    if (MainModel::storeConfig)
        for (const auto& c : MainModel::storeConfig->coin_skins) out.push_back({StoreSkinKind::Coin, c.skin, c.price});
    return out;
}

std::vector<StoreSkinEntry> RescueEntries() {
    std::vector<StoreSkinEntry> out;
    if (MainModel::storeConfig)
        for (const auto& r : MainModel::storeConfig->rescue_skins) out.push_back({StoreSkinKind::Rescue, r.skin, 0, r.level});
    return out;
}

// Without a ConfigLoader the level counts as 0, so a rescue skin that asks for level 1 or more is
// not offered through Get.
int FakeMapLevel() { return ConfigLoader::instance ? ConfigLoader::instance->fakeMapLevel() : 0; }

} // namespace

// ---- the store ball

void BallStoreUi::Start() {
    m_animsHome = m_animations;
    // An authored list wins; these names are the fallback, so the list is not empty when the
    // routine starts.
    if (m_animsHome.empty()) m_animsHome = {"3_laugh", "4_happy", "11_hearteyes"};
    StartRoutine(RandomAnim());
}

eng::Routine BallStoreUi::RandomAnim() {
    for (;;) {
        // With the default idle time of 2 seconds a round lasts 3: two of idling, then one given
        // to the trick.
        co_await eng::Wait::Seconds(m_idleTime);
        eng::SkeletonGraphic* s = m_skeleton.get();
        // A missing skeleton ends the show for good, since nothing restarts the routine.
        if (!s || m_animsHome.empty()) co_return;
        const std::string& trick = m_animsHome[eng::Random::Range(0, static_cast<int>(m_animsHome.size()))];
        // The trick does not loop; the looping idle is put back one second later, whatever the
        // trick's own length.
        s->state().SetAnimation(0, trick, false);
        co_await eng::Wait::Seconds(1.0f);
        s->state().SetAnimation(0, "1_idle_ingame", true);
    }
}

// ---- the store

void PopupSkin::DeclareFields(eng::FieldSet<PopupSkin>& f) {
    ENGINE_FIELDS(f, m_togglePremium, m_toggleCoin, m_toggleRescue, m_tabPremiumSkins, m_tabCoinSkins, m_tabRescueSkin,
        m_textPremiumSkins, m_textCoinSkins, m_textRescueSkins, m_textGetFrom, m_ball, m_buttonBuy, m_buttonTry,
        m_buttonSelect, m_buttonGet, m_buttonUnique, m_buttonTreasure, m_buttonClose, m_strokeImage, m_effFirework,
        m_blockInput);
}

void PopupSkin::Awake() {
    popui::Bind(m_subs, m_togglePremium, [this] { TabPremiumSkinOnclick(); }, true);
    popui::Bind(m_subs, m_toggleCoin, [this] { TabCoinSkinOnclick(); }, true);
    popui::Bind(m_subs, m_toggleRescue, [this] { TabRescueSkinOnclick(); }, true);
    popui::Bind(m_subs, m_buttonBuy, [this] { BuyCoinSkinOnclick(); }, true);
    popui::Bind(m_subs, m_buttonTry, [this] { TrySkinOnclick(); }, true);
    popui::Bind(m_subs, m_buttonSelect, [this] { SelectSkinOnclick(); }, true);
    popui::Bind(m_subs, m_buttonGet, [this] { GetSkinOnclick(); }, true);
    popui::Bind(m_subs, m_buttonUnique, [this] { UniqueOnClick(); }, true);
    popui::Bind(m_subs, m_buttonTreasure, [this] { IconTreasureOnClick(); }, true);
    popui::Bind(m_subs, m_buttonClose, [this] { CloseOnclick(); }, true);
    popui::Show(m_effFirework, false);
    popui::Show(m_blockInput, false);
    popui::Show(m_strokeImage, false);
    HideRow();
}

void PopupSkin::Start() { StartRoutine(DelayStart()); }
void PopupSkin::OnDestroy() { m_subs.Clear(); }

eng::Routine PopupSkin::DelayStart() {
    co_await eng::Wait::Frames{2};
    // The remote value is both switch and price: 0 or less sells each skin at its own price, 300
    // would sell a random one for 300. It is read once, so the mode stays fixed while the store is
    // open.
    m_randomCoinSkin = RemoteConfig::coinSkinRandom > 0;
    m_hasCoinSkinAvailable = !GetRandomCoinSkin().empty();
    TabPremiumSkinOnclick();
}

void PopupSkin::HideRow() {
    for (auto* b : {&m_buttonBuy, &m_buttonTry, &m_buttonSelect, &m_buttonGet, &m_buttonUnique, &m_buttonTreasure}) popui::Show(*b, false);
    popui::Show(m_textGetFrom, false);
}

// Must run before a tab's Init: OnSeclect reads m_tab to choose its buttons, and a selection
// reported during Init would otherwise be judged by the rules of the previous tab.
void PopupSkin::Caption(Tab tab) {
    auto color = [](const eng::Ref<eng::Text>& t, bool on) {
        if (eng::Text* p = t.get()) p->setColor(on ? kActive : kInactive);
    };
    color(m_textPremiumSkins, tab == Tab::Premium);
    color(m_textCoinSkins, tab == Tab::Coin);
    color(m_textRescueSkins, tab == Tab::Rescue);
    m_tab = tab;
    popui::Show(m_tabPremiumSkins, tab == Tab::Premium);
    popui::Show(m_tabCoinSkins, tab == Tab::Coin);
    popui::Show(m_tabRescueSkin, tab == Tab::Rescue);
}

// Ends a roll that is still running. DelayStroke pays only after its last step, so a roll stopped
// before that takes no coins and gives no skin.
void PopupSkin::StopRoll() {
    m_randomSkinRoutine.Stop();
    // ScrollGrid registers its tweens with the grid's content as target, so this stops the
    // scrolling that the routine started and left running.
    if (eng::RectTransform* g = CoinGrid()) eng::Tweens::Kill(g);
    // The frame goes back under the panel (its item may be rebuilt).
    if (eng::GameObject* stroke = m_strokeImage.get())
        if (eng::GameObject* panel = popui::Child(&gameObject(), "panel")) stroke->transform().SetParent(&panel->transform(), false);
    m_scrolling = false;
    popui::Show(m_strokeImage, false);
    popui::Show(m_blockInput, false);
}

void PopupSkin::TabPremiumSkinOnclick() {
    popui::Click();
    StopRoll();
    Caption(Tab::Premium);
    if (auto* t = m_tabPremiumSkins.get()) t->Init(PremiumEntries(), [this](const std::string& s) { OnSeclect(s); });
}

void PopupSkin::TabCoinSkinOnclick() {
    // A roll takes place on this tab, so unlike the other two this one does not stop it; the input
    // blocker has to stay up until the roll is over.
    if (!m_scrolling) popui::Show(m_blockInput, false);
    popui::Click();
    Caption(Tab::Coin);
    if (auto* t = m_tabCoinSkins.get()) t->Init(CoinEntries(), [this](const std::string& s) { OnSeclect(s); });
}

void PopupSkin::TabRescueSkinOnclick() {
    popui::Click();
    StopRoll();
    Caption(Tab::Rescue);
    if (auto* t = m_tabRescueSkin.get()) t->Init(RescueEntries(), [this](const std::string& s) { OnSeclect(s); });
}

std::string PopupSkin::GetRandomCoinSkin() {
    // Collects the candidates first and draws one index from them, so each skin left has the same
    // chance. Callers also use it as a plain test of whether anything is left, and then drop the
    // name drawn.
    std::vector<std::string> left;
    if (MainModel::storeConfig)
        for (const auto& c : MainModel::storeConfig->coin_skins)
            if (!MainModel::IsSkinUnlock(c.skin) && c.skin != "1") left.push_back(c.skin);
    if (left.empty()) return "";
    return left[eng::Random::Range(0, static_cast<int>(left.size()))];
}

void PopupSkin::OnSeclect(const std::string& skin) {
    m_skinSelected = skin;
    if (auto* b = m_ball.get()) GameExtension::SetSkin(b, skin);
    HideRow();
    // During a roll just the ball follows the frame. DelayStroke clears the flag and calls this
    // method again at the end to bring the buttons back.
    if (m_scrolling) return;
    const bool owned = MainModel::IsSkinUnlock(skin);
    const bool worn = MainModel::currentSkin() == skin;
    if (m_tab == Tab::Premium) {
        if (GameExtension::IsPremiumSkin(skin)) {
            popui::Show(m_buttonSelect, !worn);
        } else if (GameExtension::IsTreasureSkin(skin)) {
            // The hint and its button also stay for an owned skin; ownership decides only whether
            // Select joins them.
            popui::Show(m_buttonSelect, owned && !worn);
            popui::SetText(m_textGetFrom, "Won from the treasure chests");
            popui::Show(m_textGetFrom, true);
            popui::Show(m_buttonTreasure, true);
        } else if (GameExtension::IsUniqueSkin(skin)) {
            popui::Show(m_buttonSelect, owned && !worn);
            popui::SetText(m_textGetFrom, "Earned in the unique store");
            popui::Show(m_textGetFrom, true);
            popui::Show(m_buttonUnique, true);
        }
    } else if (m_tab == Tab::Coin) {
        // Counted afresh at each selection, because a purchase may have taken the last one.
        m_hasCoinSkinAvailable = !GetRandomCoinSkin().empty();
        // Buy and Try are offered only while some coin skin is left to give, at either price.
        const bool offer = !owned && m_hasCoinSkinAvailable;
        popui::Show(m_buttonBuy, offer);
        popui::Show(m_buttonTry, offer);
        popui::Show(m_buttonSelect, owned && !worn);
        // In random mode the same price stands under whichever skin is highlighted. If the
        // configuration, the entry or the label is missing, the label's text is left as it was.
        if (MainModel::storeConfig)
            if (const CoinSkinConfig* e = MainModel::storeConfig->GetCoinSkin(skin))
                if (auto* t = popui::Child(m_buttonBuy.get() ? &m_buttonBuy->gameObject() : nullptr, "text-price"))
                    if (auto* text = t->GetComponent<eng::Text>())
                        text->setText(GameUtils::CoinToString(m_randomCoinSkin ? RemoteConfig::coinSkinRandom : e->price));
    } else if (m_tab == Tab::Rescue) {
        popui::Show(m_buttonTry, !owned);
        popui::Show(m_buttonSelect, owned && !worn);
        const RescueSkinConfig* r = MainModel::storeConfig ? MainModel::storeConfig->GetRescueSkin(skin) : nullptr;
        // Get needs the level as well: a skin set to level 10 is not offered at map level 9 and is
        // offered from 10 on, while Try is there at any level until the skin is owned.
        popui::Show(m_buttonGet, r && !owned && FakeMapLevel() >= r->level);
    }
}

void PopupSkin::BuyCoinSkinOnclick() {
    popui::Click();
    if (m_scrolling) return;
    // In random mode the highlighted skin plays no part in the purchase; the draw decides.
    if (m_randomCoinSkin) {
        if (!m_hasCoinSkinAvailable || !MainController::SoundPrice(RemoteConfig::coinSkinRandom, "a random coin skin")) return;
        if (MainModel::totalCoin >= RemoteConfig::coinSkinRandom) {
            std::string skin = GetRandomCoinSkin();
            if (skin.empty()) return;
            // Nothing is paid yet. The routine takes the coins when the roll has ended, and the
            // handle lets StopRoll cancel it before then.
            m_randomSkinRoutine = StartRoutine(DelayStroke(skin));
        } else {
            MainController::OpenPopup(PopupType::WatchAds, true);
        }
        return;
    }
    const CoinSkinConfig* e = MainModel::storeConfig ? MainModel::storeConfig->GetCoinSkin(m_skinSelected) : nullptr;
    if (!e || !MainController::SoundPrice(e->price, "skin " + m_skinSelected)) return;
    if (MainModel::totalCoin >= e->price) {
        // A copy, so both calls below get the same name even if the selection changes during the
        // purchase.
        const std::string skin = m_skinSelected;
        eng::PrefStore::Batch batch;
        MainController::BuyCoinSkin(e->price, skin);
        MainController::SelectSkin(skin);  // bought and worn
        eng::Log::Info("skin store: bought skin {} for {} coins, worn from the next level", skin, e->price);
    } else {
        MainController::OpenPopup(PopupType::WatchAds, true);
    }
}

// Searches no further than the items that exist, even if a larger amount is passed. The fallback 0
// affects only where the roll stops: DelayStroke buys the skin by its name, not by this index.
int PopupSkin::GetChildCoinSkinIndex(const std::string& skin, int coinSkinItemAmount) const {
    const TabStoreCoinSkins* tab = m_tabCoinSkins.get();
    if (!tab) return 0;
    const int n = std::min(coinSkinItemAmount, static_cast<int>(tab->items().size()));
    for (int i = 0; i < n; ++i)
        if (tab->item(i) && tab->item(i)->config.skin == skin) return i;
    return 0;
}

void PopupSkin::ActiveStroke(eng::Transform* targetItem) {
    eng::GameObject* stroke = m_strokeImage.get();
    if (!stroke || !targetItem) return;
    popui::Show(m_strokeImage, true);
    stroke->transform().SetParent(targetItem, false);
    // Scale and position are reset after the change of parent, so the frame sits the same way on
    // each item.
    stroke->transform().setLocalScale({1, 1, 1});
    if (auto* rt = stroke->GetComponent<eng::RectTransform>()) rt->setAnchoredPosition({0, 0});
    stroke->transform().SetAsFirstSibling();  // behind the item's own graphics
}

eng::RectTransform* PopupSkin::CoinGrid() const {
    const TabStoreCoinSkins* tab = m_tabCoinSkins.get();
    eng::GameObject* content = tab ? tab->m_content.get() : nullptr;
    return content ? content->GetComponent<eng::RectTransform>() : nullptr;
}

namespace {
// Moves the grid's content to `to` (its anchored y) in `seconds`.
void ScrollGrid(eng::RectTransform* content, float to, float seconds) {
    if (!content) return;
    // The tween may outlive the grid, so each step looks the content up again. It keeps the
    // current x and changes only y.
    eng::Ref<eng::RectTransform> c(content);
    eng::Tweens::Float(content->anchoredPosition().y, to, seconds, [c](float y) {
        if (eng::RectTransform* r = c.get()) r->setAnchoredPosition({r->anchoredPosition().x, y});
    }).SetTarget(content);
}
} // namespace

eng::Routine PopupSkin::DelayStroke(std::string skin) {
    popui::Show(m_effFirework, false);
    popui::Show(m_blockInput, true);
    // Set before the first ItemOnclick, so that selections made by the roll do not show the action
    // row.
    m_scrolling = true;
    TabStoreCoinSkins* tab = m_tabCoinSkins.get();
    const int target = GetChildCoinSkinIndex(skin, tab ? static_cast<int>(tab->items().size()) : 0);
    // Back to the top of the grid, then two rows up each time the roll enters its 3rd, 5th ... row.
    ScrollGrid(CoinGrid(), 0, 0.25f);
    int rowCount = -1;
    for (int i = 0; tab && i <= target; ++i) {
        // With 4 columns a row starts at i = 0, 4, 8, 12, 16. The counter goes from -1 to 0, 1,
        // then 2 at i = 8, where it is reset and the grid scrolls; i = 16 is the next time.
        if (i % kCoinGridColumns == 0 && ++rowCount == 2) {
            rowCount = 0;
            // Scrolls are eight steps apart, at least 0.8 seconds, so a move of 0.5 seconds has
            // normally ended before the next one starts from the current y.
            if (eng::RectTransform* g = CoinGrid()) ScrollGrid(g, g->anchoredPosition().y + kTwoRows, 0.5f);
        }
        tab->ItemOnclick(i);
        if (StoreSkinItem* it = tab->item(i)) {
            ActiveStroke(&it->transform());
            m_skinSelected = it->config.skin;
        }
        SoundManager::PlaySound("pop");
        co_await eng::Wait::Seconds(0.1f);
    }
    // Has to be cleared before OnSeclect below, which would otherwise return early and leave the
    // row empty.
    m_scrolling = false;
    // Taken before the purchase for the comparison after it: with 1000 coins and a price of 300, a
    // balance of 700 and an unlocked skin count as bought.
    const int coins = MainModel::totalCoin;
    {
        eng::PrefStore::Batch batch;
        MainController::BuyCoinSkin(RemoteConfig::coinSkinRandom, skin);
    }
    // Only a purchase that went through is celebrated and reported (coins are tested again here).
    const bool bought = MainModel::IsSkinUnlock(skin) && MainModel::totalCoin == coins - RemoteConfig::coinSkinRandom;
    OnSeclect(skin);
    if (bought) {
        TrackingManager::BuyCoinSkinRandom(skin);
        popui::Show(m_effFirework, true);
        SoundManager::PlaySound("coin-skin");
    }
    // Input comes back one frame after the result is shown.
    co_await eng::Wait::NextFrame{};
    popui::Show(m_blockInput, false);
}

void PopupSkin::TrySkinOnclick() {
    popui::Click();
    if (m_skinSelected.empty()) return;
    // The video's callback holds its own copy of the name and not the popup, so it works after the
    // store has closed and ignores a later change of selection.
    const std::string skin = m_skinSelected;
    popui::VideoReward("WATCH_AD_TRY_SKIN", [skin] { MainController::TrySkin(skin, true); }, false);
}

void PopupSkin::GetSkinOnclick() {
    popui::Click();
    if (m_skinSelected.empty()) return;
    const std::string skin = m_skinSelected;
    popui::VideoReward("WATCH_AD_UNLOCK_SKIN", [skin] {
        // Two videos may have been started for one skin; the second finds it unlocked and neither
        // grants nor reports it again.
        if (MainModel::IsSkinUnlock(skin)) return;  // paid once
        MainController::BuyCoinSkin(0, skin);
        MainController::SelectSkin(skin);
        TrackingManager::WatchAdsUnlockSkin(skin);
    }, false);
}

void PopupSkin::SelectSkinOnclick() {
    popui::Click();
    if (!m_skinSelected.empty()) MainController::SelectSkin(m_skinSelected);
}

void PopupSkin::CloseOnclick() {
    popui::Click();
    MainController::ClosePopup(PopupType::Skin);
}

void PopupSkin::UniqueOnClick() {
    popui::Click();
    // The hand is switched on at the target's button before this popup closes, to point the player
    // to where the skin is earned.
    MainController::ActiveHandOnButton(PopupType::UniqueSkinStore, true);
    MainController::ClosePopup(PopupType::Skin);
}

void PopupSkin::IconTreasureOnClick() {
    popui::Click();
    MainController::ActiveHandOnButton(PopupType::Treasure, true);
    MainController::ClosePopup(PopupType::Skin);
}

ENGINE_REGISTER(BallStoreUi)
ENGINE_REGISTER(PopupSkin)
} // namespace game
