/*
 * Wraps an endless linear path tween for fliers and turns them by comparing x with its value at
 * the last call.
 */
#include "monsters/base/PathFlight.h"

#include "engine/anim/Ease.h"

#include <cmath>

namespace game {

eng::Tween PathFlight::Start(eng::Transform& t, const std::vector<eng::Vec3>& path, float moveTime) {
    if (path.empty()) return {};
    t.setPosition(path.front());
    if (!(moveTime > 0)) moveTime = 0.01f;  // a path flown in no time still loops, only fast
    return eng::DOPath(t, path, moveTime, eng::PathType::Linear)
        .SetEase(eng::Ease::Linear)
        .SetLoops(-1, eng::LoopType::Yoyo)
        .SetTarget(&t);
}

bool PathFlight::Moving(const eng::Tween& tween) { return tween.IsActive() && tween.timeScale() >= 0.01f; }

// An x equal to `lastPosX` gives -baseScale.x, so a paused flier keeps its side only if the caller
// skips this while Moving is false. Unmirrored with base x 1, going from 2 to 1.5 gives scale 1,
// then on to 1.8 gives -1.
void PathFlight::Face(eng::Transform& t, eng::Vec3 baseScale, float& lastPosX, bool mirrored) {
    const float x = t.position().x;
    const bool wentDown = mirrored ? x > lastPosX : x < lastPosX;
    t.setLocalScale({wentDown ? baseScale.x : -baseScale.x, baseScale.y, baseScale.z});
    lastPosX = x;
}

void PathFlight::SetSpeed(eng::Tween& tween, float scale) {
    if (tween.IsActive()) tween.SetTimeScale(scale);
}

} // namespace game
