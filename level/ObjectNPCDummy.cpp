#include "level/ObjectNPCDummy.h"

namespace game {
ENGINE_REGISTER_COMPONENT(ObjectNPCDummy);
} // namespace game
