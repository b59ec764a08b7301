/*
 * Rolls a three-part offer when the popup is enabled: a premium skin and an amount of coins, each
 * for a rewarded video, and a heart at a random coin price. The click handlers pay out from the
 * values OnEnable rolled and showed, so the price on screen is the price taken. Each video item
 * pays once, because its button's interactable state doubles as the record of payment.
 */
#include "popups/PopupShopSpecial.h"

#include "core/GameUtils.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "engine/platform/PrefStore.h"
#include "engine/time/Random.h"
#include "popups/PopupUi.h"
#include "popups/SkinGrants.h"
#include "services/TrackingManager.h"

namespace game {

void PopupShopSpecial::DeclareFields(eng::FieldSet<PopupShopSpecial>& f) {
    ENGINE_FIELDS(f, m_iconItem1, m_textItem2, m_priceItem3, m_buttonItem1, m_buttonItem2, m_buttonItem3, m_buttonBack);
}

void PopupShopSpecial::Awake() {
    popui::Bind(m_subs, m_buttonItem1, [this] { Item1Onclick(); });
    popui::Bind(m_subs, m_buttonItem2, [this] { Item2Onclick(); });
    popui::Bind(m_subs, m_buttonItem3, [this] { Item3Onclick(); });
    popui::Bind(m_subs, m_buttonBack, [this] { BackOnclick(); });
}

void PopupShopSpecial::OnEnable() {
    m_skin = SkinGrants::RandomPremiumNotOwned();
    // Integer division drops the last two digits, so a roll of 1234 becomes 1200 coins.
    m_coin = eng::Random::Range(500, 2000) / 100 * 100;
    m_heartPrice = eng::Random::Range(1000, 2000) / 100 * 100;
    // With no premium skin left to give, the icon shows the default skin and Item1Onclick pays
    // coins instead.
    if (auto* s = m_iconItem1.get()) GameExtension::SetSkin(s, m_skin.value_or(GameConstant::DEFAULT_SKIN));
    popui::SetText(m_textItem2, "+" + std::to_string(m_coin));
    popui::SetText(m_priceItem3, GameUtils::CoinToString(m_heartPrice));
    popui::SetInteractable(m_buttonItem3, MainModel::totalCoin >= m_heartPrice);
    TrackingManager::Impression("SPECIAL_SHOP_OPEN");
}

void PopupShopSpecial::OnDestroy() { m_subs.Clear(); }

void PopupShopSpecial::Item1Onclick() {
    if (!popui::Interactable(m_buttonItem1)) return;
    eng::Ref<PopupShopSpecial> self(this);
    popui::VideoReward("WATCH_AD_SPECIAL_SHOP_BUY_SKIN", [self] {
        PopupShopSpecial* p = self.get();
        // The video ends later: the popup may be gone by then, or an earlier video may have paid
        // already.
        if (!p || !popui::Interactable(p->m_buttonItem1)) return;
        popui::SetInteractable(p->m_buttonItem1, false);
        if (p->m_skin) MainController::BuyCoinSkin(0, *p->m_skin);
        else MainController::BonusCoin(SkinGrants::kCoinsWhenAllOwned);
    });
}

void PopupShopSpecial::Item2Onclick() {
    if (!popui::Interactable(m_buttonItem2)) return;
    eng::Ref<PopupShopSpecial> self(this);
    popui::VideoReward("WATCH_AD_SPECIAL_SHOP_BUY_COIN", [self] {
        PopupShopSpecial* p = self.get();
        if (!p || !popui::Interactable(p->m_buttonItem2)) return;
        popui::SetInteractable(p->m_buttonItem2, false);
        MainController::UpdateCoin(p->m_coin);
    });
}

void PopupShopSpecial::Item3Onclick() {
    if (MainModel::totalCoin < m_heartPrice) return;
    {
        eng::PrefStore::Batch batch;
        MainController::UpdateCoin(-m_heartPrice);
        MainController::UpdateHeart(1);
    }
    // With 2300 coins and a price of 1200, the first heart leaves 1100 and the button is disabled.
    popui::SetInteractable(m_buttonItem3, MainModel::totalCoin >= m_heartPrice);
    TrackingManager::Impression("SpecialShopBuyLive");
}

void PopupShopSpecial::BackOnclick() { MainController::ClosePopup(PopupType::SpecialShop); }

ENGINE_REGISTER(PopupShopSpecial)
} // namespace game
