#include "level/base/ObjectChangeCameraOffset.h"

namespace game {
ENGINE_REGISTER_COMPONENT(ObjectChangeCameraOffset);
} // namespace game
