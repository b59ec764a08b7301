#include "bosses/base/ObjectBoss.h"

namespace game {
} // namespace game
