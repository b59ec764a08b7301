#include "monsters/ObjectStick2Range.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ObjectStick2Range);

} // namespace game
