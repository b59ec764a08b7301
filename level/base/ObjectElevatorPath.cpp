/*
 * Registers the lift component, whose own state is the canReset flag.
 */
#include "level/base/ObjectElevatorPath.h"

namespace game {
ENGINE_REGISTER_COMPONENT(ObjectElevatorPath);
} // namespace game
