#include "home/RamadanLevelUI.h"

namespace game {
ENGINE_REGISTER(RamadanLevelUI)
} // namespace game
