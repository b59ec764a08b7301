#include "level/base/ObjectChangeCameraOffset.h"

#include "engine/scene/GameObject.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectChangeCameraOffset::OnTriggerEnter2D(eng::Collider2D& other) {
    if (other.destroyed() || !other.gameObject().CompareTag("Player")) return;
    inside_ = true;
    GameController::ChangeCameraOffset(this, true);
}

void ObjectChangeCameraOffset::OnTriggerExit2D(eng::Collider2D& other) {
    if (other.destroyed() || !other.gameObject().CompareTag("Player")) return;
    inside_ = false;
    GameController::ChangeCameraOffset(this, false);
}

void ObjectChangeCameraOffset::OnDestroy() {
    // The camera keeps the zone in its list by address: a zone going away takes itself out.
    if (inside_) GameController::ChangeCameraOffset(this, false);
}

ENGINE_REGISTER(ObjectChangeCameraOffset)
} // namespace game
