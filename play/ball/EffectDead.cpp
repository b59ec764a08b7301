#include "play/ball/EffectDead.h"

namespace game {

ENGINE_REGISTER(EffectDead)
} // namespace game
