/*
 * Turns the touch of a Player collider into the loss of all remaining health, through the hub's
 * shared UpdateHealth, unless its ball is Big.
 */
#include "twoball/MonsterBombRedBlue.h"

#include "core/MainModel.h"
#include "engine/scene/GameObject.h"
#include "play/hub/GameController.h"
#include "twoball/base/PlayerViewRedBlue.h"

namespace game {

void MonsterBombRedBlue::OnTriggerEnter2D(eng::Collider2D& other) {
    if (other.destroyed() || !other.gameObject().CompareTag("Player")) return;
    eng::Rigidbody2D* rb = other.attachedRigidbody();
    if (!rb) return;
    auto* view = rb->gameObject().GetComponent<PlayerViewRedBlue>();
    if (view && view->DezEzur()) return;
    // With 3 left this passes -3; without game info, -1.
    GameController::UpdateHealth(-(MainModel::gameInfo ? MainModel::gameInfo->health : 1));
}

ENGINE_REGISTER(MonsterBombRedBlue)
} // namespace game
