#include "home/RamadanEventLevelUI.h"

namespace game {
ENGINE_REGISTER(RamadanEventLevelUI)
} // namespace game
