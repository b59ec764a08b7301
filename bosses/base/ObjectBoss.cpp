#include "bosses/base/ObjectBoss.h"

namespace game {
ENGINE_REGISTER_COMPONENT(ObjectBoss);
} // namespace game
