#include "play/ball/EffectDead.h"

namespace game {
} // namespace game
