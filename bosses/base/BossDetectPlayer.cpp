/*
 * Passes the ball's trigger contacts on to the linked boss as one flag, and does nothing without a
 * boss.
 */
#include "bosses/base/BossDetectPlayer.h"

#include "engine/scene/GameObject.h"

namespace game {

void BossDetectPlayer::Seen(eng::Collider2D& other, bool nearby) {
    ObjectBoss* boss = m_bossWizard.get();
    if (!boss || !other.gameObject().CompareTag("Player")) return;
    boss->m_isPlayerNearby = nearby;
}

ENGINE_REGISTER(BossDetectPlayer)
} // namespace game
