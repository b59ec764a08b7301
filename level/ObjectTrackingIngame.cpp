#include "level/ObjectTrackingIngame.h"

#include "engine/scene/GameObject.h"
#include "services/TrackingManager.h"

namespace game {

void ObjectTrackingIngame::OnTriggerEnter2D(eng::Collider2D& other) {
    // Whatever touches it first uses it up: it is analytics only.
    if (reported_ || other.destroyed()) return;
    reported_ = true;
    if (!m_keyTracking.empty()) TrackingManager::IngameAction(m_keyTracking);
    eng::Destroy(&gameObject());
}

ENGINE_REGISTER(ObjectTrackingIngame)
} // namespace game
