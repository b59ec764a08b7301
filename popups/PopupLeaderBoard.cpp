/*
 * Switches between the level and coin tabs and resets the popup each time it is enabled. The two
 * toggles drive ShowTab, which shows one tab and hides the other.
 */
#include "popups/PopupLeaderBoard.h"

#include "core/MainController.h"
#include "popups/PopupUi.h"

namespace game {

void PopupLeaderBoard::Awake() {
    // Only switching on changes the tab, so the toggles can be switched off in OnDisable without
    // effect.
    if (auto* t = m_toggleLevel.get()) m_subs.Add(t->onValueChanged, [this](bool on) { if (on) ShowTab(true); });
    if (auto* t = m_toggleCoin.get()) m_subs.Add(t->onValueChanged, [this](bool on) { if (on) ShowTab(false); });
    popui::Bind(m_subs, m_buttonClose, [this] { CloseOnclick(); }, true);
}

void PopupLeaderBoard::OnEnable() {
    popui::SetText(m_myRank, "0");
    popui::SetText(m_myValue, "0");
    if (auto* t = m_toggleLevel.get()) t->setIsOn(true);
    // Called directly as well, so the level tab shows even when the toggle is missing.
    ShowTab(true);
}

void PopupLeaderBoard::OnDisable() {
    if (auto* t = m_toggleLevel.get()) t->setIsOn(false);
    if (auto* t = m_toggleCoin.get()) t->setIsOn(false);
    StopAllRoutines();
}

void PopupLeaderBoard::ShowTab(bool level) {
    popui::Show(m_loading, true);
    popui::Show(m_tabLevel, level);
    popui::Show(m_tabCoin, !level);
}

void PopupLeaderBoard::CloseOnclick() { MainController::ClosePopup(PopupType::LeaderBoard); }

ENGINE_REGISTER(PopupLeaderBoard)
} // namespace game
