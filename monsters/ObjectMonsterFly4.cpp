#include "monsters/ObjectMonsterFly4.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ObjectMonsterFly4);

} // namespace game
