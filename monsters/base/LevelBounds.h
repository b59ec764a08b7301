#pragma once
// The box a shot may fly in: around the level's ground and walls, grown by a margin. Bullets that
// have no lifetime of their own are destroyed once they leave it, so none flies on for ever.
#include "engine/base/Math.h"
#include "engine/scene/Transform.h"

#include <optional>

namespace game {

// The ground and walls (tags "ground" and "wall") of the level `inLevel` lives in (its top
// ancestor's tree; the whole scene for an object with no parent), grown by `margin` on each side.
// None when the level has neither.
std::optional<eng::Bounds> LevelBounds(eng::Transform& inLevel, float margin);

} // namespace game
