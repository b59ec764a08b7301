#pragma once
// A key picked up in a level, of either kind of level: its pick-up effect shows where it lay, and
// the level holds the key once the effect has played (at once without one), so a door touched
// before then stays shut.
#include "engine/anim/Tween.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace game {

void ShowKeyPickup(eng::Transform& key, eng::GameObject* effect, const std::string& name, eng::Subscriptions& subs);

class ObjectFollowable;
class PlayerMovement;

// A key lying in wait pulses a little larger and back until it is picked up.
eng::Tween KeyPulse(eng::Transform& key, eng::Vec3 baseScale);
// A key going away stops its tweens and leaves the trail of the ball carrying it.
void ReleaseKey(ObjectFollowable& key, eng::Tween& pulse, eng::Tween& fly, PlayerMovement* carrier);

} // namespace game
