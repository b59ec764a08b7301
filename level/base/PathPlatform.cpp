#include "level/base/PathPlatform.h"

namespace game {
// Out of line so the interface's type lives in one library, the one every platform derives through.
PathPlatform::~PathPlatform() = default;
} // namespace game
