/*
 * Registers the placed burst, whose overrides are inline in its header.
 */
#include "twoball/ObjectCoinPhysicsSpawnerRedBlue.h"

namespace game {

ENGINE_REGISTER(ObjectCoinPhysicsSpawnerRedBlue)
} // namespace game
