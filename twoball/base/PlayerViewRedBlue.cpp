#include "twoball/base/PlayerViewRedBlue.h"

namespace game {

ENGINE_REGISTER(PlayerViewRedBlue)
} // namespace game
