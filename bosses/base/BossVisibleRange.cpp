#include "bosses/base/BossVisibleRange.h"

#include "engine/scene/GameObject.h"
#include "play/hub/GameController.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BossVisibleRange);

void BossVisibleRange::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_stop || !other.gameObject().CompareTag("Player")) return;
    m_stop = true;
    GameController::BossAppear();
}

} // namespace game
