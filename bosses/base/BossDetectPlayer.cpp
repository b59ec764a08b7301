#include "bosses/base/BossDetectPlayer.h"

#include "engine/scene/GameObject.h"

namespace game {

ENGINE_REGISTER_COMPONENT(BossDetectPlayer);

void BossDetectPlayer::Seen(eng::Collider2D& other, bool nearby) {
    ObjectBoss* boss = m_bossWizard.get();
    if (!boss || !other.gameObject().CompareTag("Player")) return;
    boss->m_isPlayerNearby = nearby;
}

} // namespace game
