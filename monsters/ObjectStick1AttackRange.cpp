#include "monsters/ObjectStick1AttackRange.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ObjectStick1AttackRange);

} // namespace game
