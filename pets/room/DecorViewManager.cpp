/*
 * Fills the room map with items whenever it is enabled or told to show, and keeps the highlight on
 * the latest unlocked room. The show handler sets the panel, rebuilds the list from freshly read
 * rooms and then announces the offered room by name; the rebuild comes first so that the items
 * exist and the offer is worked out from current data. The view handler moves the highlight
 * without rebuilding.
 */
#include "pets/room/DecorViewManager.h"

#include "core/DecorController.h"
#include "core/SoundManager.h"
#include "engine/assets/Template.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "pets/room/ItemMapDecor.h"
#include "pets/room/PetRoomRules.h"
#include "pets/room/RoomScreen.h"

#include <algorithm>

namespace game {

using namespace petroom;

void DecorViewManager::Awake() {
    m_subs.Add(DecorController::onShowSelectDecorEvent, this, &DecorViewManager::OnShowSelectDecor);
    m_subs.Add(DecorController::updateViewMapDecorUiEvent, this, &DecorViewManager::OnUpdateView);
}

bool DecorViewManager::shown() const { return m_panel.get() && m_panel->activeInHierarchy(); }

void DecorViewManager::OnEnable() { Rebuild(); }

void DecorViewManager::Rebuild() {
    m_config = Rooms();
    eng::Transform* content = m_content.get();
    if (!content) return;
    // The child list is copied first, since destroying objects may change the list being walked.
    for (eng::Transform* c : std::vector<eng::Transform*>(content->children())) eng::Destroy(&c->gameObject());
    m_itemMapDecors.clear();
    const int latest = LatestUnlockedRoom(m_config);
    const int pictures = static_cast<int>(m_spriteDecors.size());
    for (int i = 0; i < pictures; ++i) {
        const bool last = i == pictures - 1;
        // More pictures than rooms would name rooms that do not exist: those are left out.
        if (!last && i >= static_cast<int>(m_config.size())) continue;
        eng::GameObject* go = m_item.empty() ? MakeMapItem(content) : eng::Templates::Instantiate(m_item.key, {.parent = content});
        if (!go) continue;
        // The row is as long as the items really made: six pictures and three rooms give three
        // rooms and the placeholder, so four places. The place is the list's size, not i, so
        // skipped pictures leave no gap.
        if (m_item.empty()) PlaceInRow(go, static_cast<int>(m_itemMapDecors.size()), std::min(pictures, static_cast<int>(m_config.size()) + 1), 280);
        go->SetActive(true);
        auto* item = go->GetComponent<ItemMapDecor>();
        if (!item) continue;
        item->Init(last ? std::string() : m_config[i].nameProcess, m_spriteDecors[i], i + 1, i == latest, last);
        m_itemMapDecors.push_back(item);
    }
}

void DecorViewManager::OnShowSelectDecor(bool active) {
    ShowPart(m_panel, active);
    if (!active || !isActiveAndEnabled()) return;
    Rebuild();
    const int offered = OfferedRoom(m_config);
    if (offered > 0) DecorController::UpdateUnlockMapDecorUiAtView(m_config[offered].nameProcess);
}

void DecorViewManager::OnUpdateView() {
    const int latest = LatestUnlockedRoom(m_config);
    // An item's place in the list is compared with a room index, so both must keep the same order.
    for (std::size_t i = 0; i < m_itemMapDecors.size(); ++i)
        if (ItemMapDecor* item = m_itemMapDecors[i].get(); item && !item->HasEmpty()) item->Select(static_cast<int>(i) == latest);
}

void DecorViewManager::CloseOnclick() {
    SoundManager::PlaySound("click");
    DecorController::ShowSelectDecor(false);
}

ENGINE_REGISTER(DecorViewManager)
} // namespace game
