/*
 * Shows one room's state on the map and runs its unlocking. UpdateUI draws from saved flags, while
 * an unlock event that names this room starts a routine that takes the lock away once and then
 * arms the unlock button. Both the unlock and the view event disarm the item before anything else,
 * so the button of an earlier offer does not stay armed.
 */
#include "pets/room/ItemMapDecor.h"

#include "core/DataKey.h"
#include "core/DecorController.h"
#include "core/GameUtils.h"
#include "core/SoundManager.h"
#include "engine/scene/GameObject.h"
#include "pets/room/PetRoomRules.h"

#include <fmt/format.h>

namespace game {

using namespace petroom;

void ItemMapDecor::Awake() {
    m_subs.Add(DecorController::updateUnlockMapDecorUiEvent, this, &ItemMapDecor::OnUpdateUnlock);
    m_subs.Add(DecorController::updateViewMapDecorUiEvent, this, &ItemMapDecor::OnUpdateView);
    if (eng::Button* b = m_buttonView.get()) m_subs.Add(b->onClick, [this] { ViewOnclick(); });
}

void ItemMapDecor::OnDestroy() {
    m_subs.Clear();
    m_unlockSubs.Clear();
}

void ItemMapDecor::Init(const std::string& keyMain, eng::Color sprite, int mapLevel, bool selected, bool empty) {
    m_keyMain = keyMain;
    m_mapLevel = mapLevel;
    m_selected = selected;
    m_hasEmpty = empty;
    if (eng::Image* box = m_boxMap.get()) box->setColor(sprite);
    UpdateUI();
}

void ItemMapDecor::UpdateUI() {
    SetLabel(m_textTitle, fmt::format("Map {}", m_mapLevel));
    // The placeholder keeps its title and picture only, and returns before any saved state is
    // read.
    if (m_hasEmpty) {
        ShowPart(m_objectCompleted, false);
        ShowPart(m_highLight, false);
        ShowPart(m_buttonView, false);
        ShowPart(m_objectLock, false);
        ShowPart(m_buttonUnlock, false);
        return;
    }
    m_unlock = RoomComplete(m_keyMain);
    ShowPart(m_objectCompleted, m_unlock);
    ShowPart(m_buttonView, m_unlock);
    // The lock shows only while the room is incomplete and its lock was not yet removed; IUnlock
    // saves that removal, so a rebuilt item stays without it.
    ShowPart(m_objectLock, !m_unlock && !Flag(std::string(DataKey::UNLOCK_VIEW_MAP_DECOR) + m_keyMain));
    ShowPart(m_highLight, m_selected);
    ShowPart(m_buttonUnlock, m_unlockArmed);
}

void ItemMapDecor::Select(bool select) {
    if (m_hasEmpty) return;
    m_selected = select;
    UpdateUI();
}

void ItemMapDecor::Disarm() {
    m_unlockSubs.Clear();
    m_unlockArmed = false;
}

void ItemMapDecor::OnUpdateUnlock(std::string name) {
    Disarm();
    if (m_hasEmpty || name != m_keyMain) return;
    const bool removed = Flag(std::string(DataKey::UNLOCK_VIEW_MAP_DECOR) + m_keyMain);
    if (isActiveAndEnabled()) StartRoutine(IUnlock(removed));
}

eng::Routine ItemMapDecor::IUnlock(bool lockRemoved) {
    if (!lockRemoved) {
        // Saved before the animation, so closing the map during the 1.3 seconds does not bring the
        // lock back.
        SetFlag(std::string(DataKey::UNLOCK_VIEW_MAP_DECOR) + m_keyMain);
        GameExtension::ZoomInObject(m_objectLock.get(), 0.3f, 1.0f);
        co_await eng::Wait::Seconds(1.3f);
    }
    if (eng::Button* b = m_buttonUnlock.get()) {
        // Held in a list of its own, so Disarm can drop this click and leave the lasting
        // subscriptions alone.
        m_unlockSubs.Add(b->onClick, [this] { UnlockMapDecorOnclick(); });
        m_unlockArmed = true;
        ShowPart(m_buttonUnlock, true);
    }
    // The hand is shown on each offer until OnUpdateView has stored this flag.
    if (!Flag(DataKey::SELECT_VIEW_BUTTON_CLICKED)) DecorController::ShowHandTutorial(&transform(), true);
}

void ItemMapDecor::UnlockMapDecorOnclick() {
    SoundManager::PlaySound("click");
    DecorController::ShowHandTutorial(nullptr, false);
    DecorController::ShowSelectDecor(false);
    DecorController::UnlockMapDecorAtView(m_keyMain);
}

void ItemMapDecor::ViewOnclick() {
    SoundManager::PlaySound("click");
    DecorController::ShowSelectDecor(false);
    DecorController::OpenViewMapDecor(m_keyMain);
}

void ItemMapDecor::OnUpdateView() {
    Disarm();
    ShowPart(m_buttonUnlock, false);
    SetFlag(DataKey::SELECT_VIEW_BUTTON_CLICKED);
}

ENGINE_REGISTER(ItemMapDecor)
} // namespace game
