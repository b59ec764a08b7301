/*
 * Registers the cloud's top area, which adds no behaviour of its own.
 */
#include "twoball/ObjectCloudTopRedBlue.h"

namespace game {

ENGINE_REGISTER(ObjectCloudTopRedBlue)
} // namespace game
