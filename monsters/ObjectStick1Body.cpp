/*
 * Registers the body trigger component, whose behaviour is inline in its header.
 */
#include "monsters/ObjectStick1Body.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ObjectStick1Body);

} // namespace game
