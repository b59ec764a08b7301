#include "bosses/base/BossVisibleRange.h"

#include "engine/scene/GameObject.h"
#include "play/hub/GameController.h"

namespace game {

void BossVisibleRange::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_stop || !other.gameObject().CompareTag("Player")) return;
    m_stop = true;
    GameController::BossAppear();
}

ENGINE_REGISTER(BossVisibleRange)
} // namespace game
