/*
 * Offers the skin recorded in the last level result and, once a video is earned, unlocks it, wears
 * it and closes the popup. Awake fixes the skin id before the start routine draws it and before a
 * click can use it. An empty id means there is no skin: nothing is drawn and the free button only
 * clicks.
 */
#include "popups/PopupUnlockSkin.h"

#include "core/GameUtils.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "popups/PopupUi.h"
#include "services/TrackingManager.h"

namespace game {

void PopupUnlockSkin::DeclareFields(eng::FieldSet<PopupUnlockSkin>& f) {
    ENGINE_FIELDS(f, m_skin, m_buttonBack, m_buttonNoThanks, m_buttonGetFree);
}

void PopupUnlockSkin::Awake() {
    // Bound silent because the handlers play the click themselves.
    popui::Bind(m_subs, m_buttonGetFree, [this] { GetFreeOnclick(); }, true);
    popui::Bind(m_subs, m_buttonNoThanks, [this] { NothankOnclick(); }, true);
    popui::Bind(m_subs, m_buttonBack, [this] { NothankOnclick(); }, true);
    popui::Show(m_buttonNoThanks, false);
    const int skin = MainModel::levelResult ? MainModel::levelResult->skin : -1;
    m_skinId = skin >= 0 ? std::to_string(skin) : std::string();
}

void PopupUnlockSkin::Start() { StartRoutine(IStart()); }
void PopupUnlockSkin::OnDestroy() { m_subs.Clear(); }

eng::Routine PopupUnlockSkin::IStart() {
    TrackingManager::Impression("IMPRESSION_RESCUE_SKIN");
    co_await eng::Wait::NextFrame{};
    if (auto* s = m_skin.get(); s && !m_skinId.empty()) GameExtension::SetSkin(s, m_skinId);
    co_await eng::Wait::Seconds(3.0f);
    popui::Show(m_buttonNoThanks, true);
}

void PopupUnlockSkin::GetFreeOnclick() {
    popui::Click();
    if (m_skinId.empty()) return;
    const std::string skin = m_skinId;
    // Logging by placement is turned off, as the reward reports the unlocked skin itself. It
    // captures only the id, so it does not need this popup to be alive.
    popui::VideoReward(kPlacement, [skin] {
        if (MainModel::IsSkinUnlock(skin) && MainModel::currentSkin() == skin) return;  // paid once
        MainController::BuyCoinSkin(0, skin);
        MainController::SelectSkin(skin);
        TrackingManager::WatchAdsUnlockSkin(skin);
        MainController::ClosePopup(PopupType::UnlockSkin);
    }, false);
}

void PopupUnlockSkin::NothankOnclick() {
    popui::Click();
    MainController::ClosePopup(PopupType::UnlockSkin);
}

ENGINE_REGISTER(PopupUnlockSkin)
} // namespace game
