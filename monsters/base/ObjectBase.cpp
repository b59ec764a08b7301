#include "monsters/base/ObjectBase.h"

namespace game {
ENGINE_REGISTER_COMPONENT(ObjectBase);
} // namespace game
