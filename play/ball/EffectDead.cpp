#include "play/ball/EffectDead.h"

namespace game {
ENGINE_REGISTER_COMPONENT(EffectDead);
} // namespace game
