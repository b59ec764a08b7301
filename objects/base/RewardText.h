#pragma once
// The "+N" coin text the rewards show: a copy of a text template, credited to the level coins at
// once (n coins show as n x 5, the way the player counts them).
#include "engine/render/Shapes.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace game {

// Copies `textTemplate` under `parent`, shows "+coins*5" at `at`, floats it away and adds `coins`
// to the level coins. A missing template still pays.
void ShowCoinText(eng::GameObject* textTemplate, int coins, eng::Vec3 at, eng::Transform* parent);

// The share of the remaining distance a homing pickup flies this frame, for a share tuned per
// 60th of a second: slow or fast frames (and the time scale) give the same flight.
float FrameShare(float perFrame);

// Shows a score text over a taken pickup: lifts it, fades it out and destroys it.
void FloatScoreText(eng::TextRenderer* text, const std::string& value, eng::Transform* newParent, float rise);

// Plays `name` on track 0 of a look that has a skeleton; the shape-only looks skip it.
void PlayLook(eng::SkeletonAnimation* look, const std::string& name, bool loop);

} // namespace game
