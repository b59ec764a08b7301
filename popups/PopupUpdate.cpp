/*
 * Closes the popup on either button, then starts the update behind the loading screen or, on
 * refusal, cancels it first.
 */
#include "popups/PopupUpdate.h"

#include "core/MainController.h"
#include "core/SystemController.h"
#include "popups/PopupUi.h"

namespace game {

void PopupUpdate::Awake() {
    popui::Bind(m_subs, m_buttonUpdate, [this] { UpdateOnclick(); }, true);
    popui::Bind(m_subs, m_buttonClose, [this] { CloseOnclick(); }, true);
}

void PopupUpdate::UpdateOnclick() {
    MainController::ClosePopup(PopupType::Update);
    // The loading screen goes up before the update is started.
    SystemController::ActiveLoading(true);
    SystemController::DoUpdate();
}

void PopupUpdate::CloseOnclick() {
    SystemController::CancelUpdate();
    MainController::ClosePopup(PopupType::Update);
}

ENGINE_REGISTER(PopupUpdate)
} // namespace game
