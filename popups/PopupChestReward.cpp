#include "popups/PopupChestReward.h"

#include "core/MainController.h"
#include "core/RemoteConfig.h"
#include "engine/platform/PrefStore.h"
#include "popups/PopupUi.h"

namespace game {

void PopupChestReward::DeclareFields(eng::FieldSet<PopupChestReward>& f) {
    ENGINE_FIELDS(f, m_textCoin, m_buttonClaim, m_buttonClaimX3, m_buttonNothank);
}

void PopupChestReward::Awake() {
    popui::Bind(m_subs, m_buttonClaim, [this] { ClaimOnclick(); }, true);
    popui::Bind(m_subs, m_buttonNothank, [this] { ClaimOnclick(); }, true);
    popui::Bind(m_subs, m_buttonClaimX3, [this] { ClaimX3Onclick(); }, true);
}

void PopupChestReward::OnEnable() {
    m_active = true;
    m_paid = m_videoAsked = false;
    popui::SetText(m_textCoin, "+" + std::to_string(RemoteConfig::chestReward));
    popui::Show(m_buttonNothank, false);
    StopAllRoutines();
    StartRoutine(IShowNoThanks());
}

void PopupChestReward::OnDestroy() { m_subs.Clear(); }

eng::Routine PopupChestReward::IShowNoThanks() {
    co_await eng::Wait::Seconds(3.0f);
    popui::Show(m_buttonNothank, true);
}

void PopupChestReward::ClaimOnclick() {
    if (!m_active || m_paid) return;
    m_active = false;
    m_paid = true;
    {
        eng::PrefStore::Batch batch;
        MainController::ClaimChestReward(1);
    }
    MainController::ClosePopup(PopupType::Chest);
}

void PopupChestReward::ClaimX3Onclick() {
    // One guard for both paths, set before the video is asked for. With no video ready nothing is
    // asked and the claim stays open; a video closed unearned may be asked for again.
    if (m_paid || (!m_active && !m_videoAsked)) return;
    if (!popui::VideoReady()) {
        popui::VideoReward(kPlacement, [] {});  // the ad service's notice
        return;
    }
    m_active = false;
    m_videoAsked = true;
    eng::Ref<PopupChestReward> self(this);
    popui::VideoReward(kPlacement, [self] {
        PopupChestReward* p = self.get();
        if (!p || p->m_paid) return;
        p->m_paid = true;
        MainController::ClaimChestReward(3);
        MainController::ClosePopup(PopupType::Chest);
    });
}

ENGINE_REGISTER(PopupChestReward)
} // namespace game
