#include "monsters/ObjectStick1Range.h"

namespace game {

ENGINE_REGISTER_COMPONENT(ObjectStick1Range);

} // namespace game
