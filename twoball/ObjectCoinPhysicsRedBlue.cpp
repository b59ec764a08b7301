/*
 * Registers the coin burst, whose pull target is chosen in its header.
 */
#include "twoball/ObjectCoinPhysicsRedBlue.h"

namespace game {

ENGINE_REGISTER(ObjectCoinPhysicsRedBlue)
} // namespace game
