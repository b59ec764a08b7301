/*
 * Pays bonus coins for an earned video, at most once per popup instance, and then closes; the
 * other button closes without paying.
 */
#include "popups/PopupWatchAds.h"

#include "core/GameConstant.h"
#include "core/MainController.h"
#include "popups/PopupUi.h"

namespace game {

void PopupWatchAds::Awake() {
    popui::Bind(m_subs, m_buttonWatch, [this] { WatchAdsOnclick(); });
    popui::Bind(m_subs, m_buttonClose, [this] { CloseOnclick(); });
}

void PopupWatchAds::WatchAdsOnclick() {
    // The video can outlast the popup, so the reward checks this reference and pays nothing if the
    // popup is gone.
    eng::Ref<PopupWatchAds> self(this);
    popui::VideoReward("WATCH_AD_BONUS_COIN", [self] {
        PopupWatchAds* p = self.get();
        if (!p || p->m_paid) return;
        p->m_paid = true;
        MainController::UpdateCoin(GameConstant::BONUS_COIN_ADS);
        MainController::ClosePopup(PopupType::WatchAds);
    }, false);
}

void PopupWatchAds::CloseOnclick() { MainController::ClosePopup(PopupType::WatchAds); }

ENGINE_REGISTER(PopupWatchAds)
} // namespace game
