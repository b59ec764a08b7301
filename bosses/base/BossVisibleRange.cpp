#include "bosses/base/BossVisibleRange.h"

#include "bosses/base/ObjectBoss.h"

#include "engine/scene/GameObject.h"
#include "play/hub/GameController.h"

namespace game {

void BossVisibleRange::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_stop || !other.gameObject().CompareTag("Player")) return;
    m_stop = true;
    // A companion is already fighting once its pair has seen the ball: a second sighting would
    // take the input away with no intro left to give it back.
    if (ObjectBoss* boss = GetComponentInParent<ObjectBoss>(); boss && boss->appeared()) return;
    GameController::BossAppear();
}

ENGINE_REGISTER(BossVisibleRange)
} // namespace game
