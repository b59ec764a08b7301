#include "monsters/ObjectStick2Body.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ObjectStick2Body);

} // namespace game
