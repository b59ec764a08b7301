#include "level/ObjectTrackingIngame.h"

#include "engine/scene/GameObject.h"
#include "services/TrackingManager.h"

namespace game {

void ObjectTrackingIngame::OnTriggerEnter2D(eng::Collider2D& other) {
    // Only the ball counts: a monster or a box passing first would otherwise use the marker up.
    if (reported_ || other.destroyed() || !other.gameObject().CompareTag("Player")) return;
    reported_ = true;
    if (!m_keyTracking.empty()) TrackingManager::IngameAction(m_keyTracking);
    eng::Destroy(&gameObject());
}

ENGINE_REGISTER(ObjectTrackingIngame)
} // namespace game
