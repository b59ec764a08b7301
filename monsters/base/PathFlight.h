#pragma once
// Flight along a laid-out path, back and forth for ever, and the facing rule of the fliers that
// use it: a flier looks the way it last moved, and a paused one keeps its side.
#include "engine/anim/Tween.h"
#include "engine/base/Math.h"
#include "engine/scene/Transform.h"

#include <vector>

namespace game {

class PathFlight {
public:
    // Places `t` on the first waypoint and starts the ping-pong tween, `moveTime` seconds each
    // way at constant speed; an empty path makes no tween.
    static eng::Tween Start(eng::Transform& t, const std::vector<eng::Vec3>& path, float moveTime);
    // A running tween that is not paused (time scale at least 0.01).
    static bool Moving(const eng::Tween& tween);
    // Faces along the last move: scale x = `baseScale.x` when x went down, else its mirror (a
    // monster whose art faces the other way passes `mirrored`); remembers x in `lastPosX`.
    static void Face(eng::Transform& t, eng::Vec3 baseScale, float& lastPosX, bool mirrored = false);
    // Pauses (0) or resumes (1) the path.
    static void SetSpeed(eng::Tween& tween, float scale);
};

} // namespace game
