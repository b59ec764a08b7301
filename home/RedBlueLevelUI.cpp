#include "home/RedBlueLevelUI.h"

namespace game {
ENGINE_REGISTER(RedBlueLevelUI)
} // namespace game
