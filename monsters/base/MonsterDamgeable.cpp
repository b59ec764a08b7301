/*
 * Passes the negated m_damage to the shared health update; staying inside costs nothing more.
 */
#include "monsters/base/MonsterDamgeable.h"

#include "play/hub/GameController.h"

namespace game {

void MonsterDamgeable::OnTriggerEnter2D(eng::Collider2D& other) {
    if (other.gameObject().CompareTag("Player") && m_damageable) GameController::UpdateHealth(-m_damage);
}

ENGINE_REGISTER(MonsterDamgeable)
} // namespace game
