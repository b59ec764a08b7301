#include "objects/base/HealPickup.h"

namespace game {
// Out of line so the interface's type lives in one library, the one every pickup derives through.
HealPickup::~HealPickup() = default;
} // namespace game
