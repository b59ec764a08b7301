#include "objects/ObjectLumaBubble.h"

namespace game {
ENGINE_REGISTER_COMPONENT(ObjectLumaBubble);
} // namespace game
