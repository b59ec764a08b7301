/*
 * Registers the mover component, whose own state is the canReset flag.
 */
#include "level/base/ObjectMoveableGround.h"

namespace game {
ENGINE_REGISTER_COMPONENT(ObjectMoveableGround);
} // namespace game
