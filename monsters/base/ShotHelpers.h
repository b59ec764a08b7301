#pragma once
// What the shots of monsters, cannons and bosses share: the box they may fly in (around the
// level's ground and walls, grown by a margin; a shot that leaves it is destroyed, so none flies
// on for ever), and the burst effect left where a shot ends.
#include "engine/assets/Fields.h"
#include "engine/base/Math.h"
#include "engine/scene/Transform.h"

#include <optional>

namespace game {

// The ground and walls (tags "ground" and "wall") of the level `inLevel` lives in (its top
// ancestor's tree; the whole scene for an object with no parent), grown by `margin` on each side.
// None when the level has neither.
std::optional<eng::Bounds> LevelBounds(eng::Transform& inLevel, float margin);

// The box of the level a shot was fired in, worked out once per shot.
class ShotBounds {
public:
    static constexpr float kMargin = 10;
    void Take(eng::Transform& shot) { m_box = LevelBounds(shot, kMargin); }
    // True when `at` is past the level (never when the level has no ground or walls).
    bool Outside(eng::Vec2 at) const { return m_box && !m_box->Contains(at); }

private:
    std::optional<eng::Bounds> m_box;
};

// An instance of the burst template `fx` where `shot` stands, under the shot's parent.
void SpawnBurst(const eng::TemplateRef& fx, eng::Transform& shot);

} // namespace game
