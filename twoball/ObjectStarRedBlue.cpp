/*
 * Accepts as taker an object carrying PlayerMovementRedBlue; for anything else the lookup, and so
 * Taker, yields null.
 */
#include "twoball/ObjectStarRedBlue.h"

#include "engine/scene/GameObject.h"
#include "twoball/base/PlayerMovementRedBlue.h"

namespace game {

PlayerMovement* ObjectStarRedBlue::Taker(eng::Collider2D& other) const {
    return other.gameObject().GetComponent<PlayerMovementRedBlue>();
}

ENGINE_REGISTER(ObjectStarRedBlue)
} // namespace game
