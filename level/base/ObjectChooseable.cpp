#include "level/base/ObjectChooseable.h"

namespace game {
ENGINE_REGISTER_COMPONENT(ObjectChooseable);
} // namespace game
