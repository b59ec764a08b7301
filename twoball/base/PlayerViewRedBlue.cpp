#include "twoball/base/PlayerViewRedBlue.h"

namespace game {
} // namespace game
