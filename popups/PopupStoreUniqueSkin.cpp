/*
 * Builds one entry per configured skin by copying a hidden prototype, and counts videos or spent
 * tokens towards each skin. A click runs through GetOnClick to WatchAdsComplete, which saves the
 * count and, once the condition is met, calls Claim to grant the skin and have the store record it
 * in the shared MainModel::gotUniqueSkins. The bar animation runs afterwards and only decides when
 * the buttons change. Entries, store and flying token effect all listen to useAdsTokenEvent, so a
 * spent token updates them without their knowing each other. An entry needs Init, which the store
 * calls right after copying it.
 */
#include "popups/PopupStoreUniqueSkin.h"

#include "core/ConfigLoader.h"
#include "core/GameUtils.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/PlayerPrefController.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Template.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "popups/PopupUi.h"
#include "services/TrackingManager.h"

#include <algorithm>

namespace game {

using eng::PrefStore;
using PPC = PlayerPrefController;

// ---- an entry

void StoreUniqueSkinItemUI::DeclareFields(eng::FieldSet<StoreUniqueSkinItemUI>& f) {
    ENGINE_FIELDS(f, m_ball, m_getProcess, m_itemFrame, m_getButton, m_buttonSelect, m_conditionText, m_skillText,
        m_iconAds, m_iconAdsToken);
}

void StoreUniqueSkinItemUI::Awake() {
    popui::Bind(m_subs, m_getButton, [this] { GetOnClick(); }, true);
    popui::Bind(m_subs, m_buttonSelect, [this] { SelectOnClick(); }, true);
}

void StoreUniqueSkinItemUI::OnDestroy() { m_subs.Clear(); }

// The fields are filled first because the refresh calls further down read m_soldOut, m_skinID and
// the counts.
void StoreUniqueSkinItemUI::Init(const UniqueSkin& skin, bool soldOut, PopupStoreUniqueSkin* store) {
    m_store = store;
    m_soldOut = soldOut;
    m_skinID = skin.skinID;
    // At least 1, since the bar's fill is a division by this number.
    m_condition = std::max(1, skin.condition);
    if (eng::Image* frame = m_itemFrame.get()) frame->setColor(skin.isSpecial ? eng::Color{1, 0.82f, 0.4f, 1} : eng::Color{0.24f, 0.35f, 0.5f, 1});
    if (auto* b = m_ball.get()) GameExtension::SetSkin(b, m_skinID);
    std::string skills;
    for (BoosterType t : skin.skill) skills += (skills.empty() ? "" : " + ") + std::string(ToString(t));
    popui::SetText(m_skillText, skills);
    // The saved count is held to 0..m_condition, which keeps the fill between 0 and 1.
    m_adsCounter = std::clamp(PPC::GetAdsWatchedUniqueSkin(m_skinID), 0, m_condition);
    RefreshProgress();
    RefreshIcons();
    popui::Show(m_getButton, !soldOut);
    // Called by hand to give the select button its first state; the event covers later changes.
    OnChangeSkin("", MainModel::currentSkin());
    m_subs.Add(MainController::changeSkinEvent, this, &StoreUniqueSkinItemUI::OnChangeSkin);
    m_subs.Add(MainController::useAdsTokenEvent, [this](std::string) { RefreshIcons(); });
}

// The cast avoids integer division: 2 of 5 videos fill 0.4 of the bar, not 0.
void StoreUniqueSkinItemUI::RefreshProgress() {
    popui::SetFill(m_getProcess, static_cast<float>(m_adsCounter) / m_condition);
    popui::SetText(m_conditionText, popui::CountText(m_adsCounter, m_condition));
}

// An entry still for sale shows exactly one icon, token or video; a sold-out one shows neither.
void StoreUniqueSkinItemUI::RefreshIcons() {
    popui::Show(m_iconAdsToken, !m_soldOut && MainModel::totalAdsToken > 0);
    popui::Show(m_iconAds, !m_soldOut && MainModel::totalAdsToken <= 0);
}

// Only an owned skin that is not the current one can be selected. The old skin is not needed.
void StoreUniqueSkinItemUI::OnChangeSkin(std::string, std::string newSkin) {
    popui::Show(m_buttonSelect, m_soldOut && newSkin != m_skinID);
}

void StoreUniqueSkinItemUI::SelectOnClick() {
    popui::Click();
    MainController::SelectSkin(m_skinID);
}

// A held token is used before a video is offered, and counts as one step at once.
void StoreUniqueSkinItemUI::GetOnClick() {
    popui::Click();
    if (m_soldOut || m_adsCounter >= m_condition) return;
    if (MainModel::totalAdsToken > 0) {
        {
            // The spent token and the raised count belong together, so they share one batch. The
            // inner braces end it before the purchase is tracked.
            PrefStore::Batch batch;
            MainController::UseAdsToken(m_skinID);
            WatchAdsComplete();
        }
        TrackingManager::BuyUniqueSkin(m_skinID);
        return;
    }
    // The video may end after the entry is destroyed. The callback therefore checks a Ref, and
    // keeps its own copy of the id for tracking.
    eng::Ref<StoreUniqueSkinItemUI> self(this);
    const std::string id = m_skinID;
    popui::VideoReward("WATCH_AD_GET_UNIQUE_SKIN", [self, id] {
        if (StoreUniqueSkinItemUI* item = self.get()) item->WatchAdsComplete();
        TrackingManager::WatchAdsGetUniqueSkin(id);
    }, false);
}

void StoreUniqueSkinItemUI::WatchAdsComplete() {
    // Checked again here because a video's callback arrives later than the check in GetOnClick.
    if (m_soldOut || m_adsCounter >= m_condition) return;
    ++m_adsCounter;
    // Saved before the animation starts, so closing the popup during the fill does not lose the
    // step.
    PPC::SetAdsWatchedUniqueSkin(m_skinID, m_adsCounter);
    popui::SetText(m_conditionText, popui::CountText(m_adsCounter, m_condition));
    const float target = static_cast<float>(m_adsCounter) / m_condition;
    if (m_adsCounter >= m_condition) Claim();  // owned at once; the bar only shows it
    // Locked while the bar runs. With a condition of 3, the first step has target 0.33 and unlocks
    // the button at the end; the third has exactly 1 and goes to ClaimEffect instead.
    popui::SetInteractable(m_getButton, false);
    m_fill.Kill();
    eng::Ref<StoreUniqueSkinItemUI> self(this);
    m_fill = popui::AnimateFill(m_getProcess, target, 1.0f, [self, target] {
        StoreUniqueSkinItemUI* s = self.get();
        if (!s) return;
        if (target < 1)
            popui::SetInteractable(s->m_getButton, true);
        else
            s->ClaimEffect();
    });
}

// m_soldOut is set first so that RefreshIcons hides both icons. The get button stays until the bar
// is full.
void StoreUniqueSkinItemUI::Claim() {
    m_soldOut = true;
    MainController::BuyCoinSkin(0, m_skinID);
    if (m_store) m_store->UpdateSoldOut(m_skinID);
    RefreshIcons();
}

// Runs when the bar is full and swaps the get button for the select button, unless the skin is
// already the current one.
void StoreUniqueSkinItemUI::ClaimEffect() {
    popui::Show(m_getButton, false);
    OnChangeSkin("", MainModel::currentSkin());
}

// ---- the token effect

void AdsTokenEffect::Awake() {
    popui::Show(m_effItem, false);
    m_subs.Add(MainController::useAdsTokenEvent, this, &AdsTokenEffect::OnUse);
}

// Each use makes its own copy, so tokens spent in quick succession fly side by side.
void AdsTokenEffect::OnUse(std::string) {
    eng::GameObject* proto = m_effItem.get();
    if (!proto) return;
    eng::GameObject* token = eng::Templates::Clone(proto, {.parent = &transform()});
    if (!token) return;
    token->SetActive(true);
    token->transform().setLocalScale({0, 0, 1});
    eng::Ref<eng::GameObject> ref(token);
    // From the token counter to the middle, growing as it comes.
    if (auto* rt = token->GetComponent<eng::RectTransform>()) {
        rt->setAnchoredPosition(m_startPos);
        eng::Ref<eng::RectTransform> r(rt);
        eng::Tweens::To([r] { return r ? r->anchoredPosition() : eng::Vec2{}; },
                        [r](eng::Vec2 v) {
                            if (eng::RectTransform* p = r.get()) p->setAnchoredPosition(v);
                        },
                        eng::Vec2{0, 0}, m_duration)
            .SetUpdate(true)
            .SetTarget(rt);
    }
    // Growing takes as long as the flight, so its end also removes the token.
    eng::DOScale(token->transform(), eng::Vec3{1.5f, 1.5f, 1}, m_duration).SetUpdate(true).OnComplete([ref] {
        if (eng::GameObject* t = ref.get()) eng::Destroy(t);
    });
}

// ---- the store

void PopupStoreUniqueSkin::DeclareFields(eng::FieldSet<PopupStoreUniqueSkin>& f) {
    ENGINE_FIELDS(f, m_itemContainer, m_item, m_adsTokenAmountText, m_buttonBack);
}

void PopupStoreUniqueSkin::Awake() {
    popui::Bind(m_subs, m_buttonBack, [this] { BackOnClick(); }, true);
    popui::Show(m_item, false);
    // UpdateSoldOut extends this same list, so it must be loaded before a claim can save it back.
    MainModel::gotUniqueSkins = PPC::GetGotUniqueSkin();
    ConfigLoader* cl = ConfigLoader::instance.get();
    eng::GameObject* proto = m_item.get();
    eng::GameObject* list = m_itemContainer.get();
    // Without a config, prototype or container the list stays empty, but the back button already
    // works.
    if (!cl || !proto || !list) return;
    for (const UniqueSkin& skin : cl->uniqueSkinConfig.configs) {
        eng::GameObject* go = eng::Templates::Clone(proto, {.parent = &list->transform()});
        if (!go) continue;
        // The prototype is hidden, so its copy is switched on before Init.
        go->SetActive(true);
        auto* item = go->GetComponent<StoreUniqueSkinItemUI>();
        if (!item) continue;
        const auto& got = MainModel::gotUniqueSkins;
        item->Init(skin, std::find(got.begin(), got.end(), skin.skinID) != got.end(), this);
        m_items.emplace_back(item);
    }
}

// The amount is also set directly, because tokens may have changed while the popup was closed and
// not listening.
void PopupStoreUniqueSkin::OnEnable() {
    m_enabledSubs.Add(MainController::useAdsTokenEvent, [this](std::string) {
        popui::SetText(m_adsTokenAmountText, std::to_string(MainModel::totalAdsToken));
    });
    popui::SetText(m_adsTokenAmountText, std::to_string(MainModel::totalAdsToken));
    TrackingManager::Impression("IMPRESSION_UNIQUE_SKIN");
}

// Cleared on each disable; otherwise every reopening would add another handler.
void PopupStoreUniqueSkin::OnDisable() { m_enabledSubs.Clear(); }
void PopupStoreUniqueSkin::OnDestroy() { m_subs.Clear(); }

// Adds the skin once at most, then saves the whole list, from which the next Awake marks the entry
// as sold out.
void PopupStoreUniqueSkin::UpdateSoldOut(const std::string& skinID) {
    auto& got = MainModel::gotUniqueSkins;
    if (std::find(got.begin(), got.end(), skinID) == got.end()) got.push_back(skinID);
    PPC::SetGotUniqueSkin(got);
}

void PopupStoreUniqueSkin::BackOnClick() {
    popui::Click();
    MainController::ClosePopup(PopupType::UniqueSkinStore);
}

ENGINE_REGISTER(StoreUniqueSkinItemUI)
ENGINE_REGISTER(AdsTokenEffect)
ENGINE_REGISTER(PopupStoreUniqueSkin)
} // namespace game
