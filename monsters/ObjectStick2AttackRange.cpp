/*
 * Registers the attack range component; its trigger handlers sit in the header.
 */
#include "monsters/ObjectStick2AttackRange.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ObjectStick2AttackRange);

} // namespace game
