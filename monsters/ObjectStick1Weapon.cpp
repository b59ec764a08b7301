#include "monsters/ObjectStick1Weapon.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ObjectStick1Weapon);

} // namespace game
