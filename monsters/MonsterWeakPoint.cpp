/*
 * Registers the weak point component, whose whole behaviour is inline in its header.
 */
#include "monsters/MonsterWeakPoint.h"

namespace game {
ENGINE_REGISTER_COMPONENT(MonsterWeakPoint);
} // namespace game
