#include "twoball/base/PlayerViewRedBlue.h"

namespace game {
ENGINE_REGISTER_COMPONENT(PlayerViewRedBlue);
} // namespace game
