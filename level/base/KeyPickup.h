#pragma once
// A key picked up in a level, of either kind of level: its pick-up effect shows where it lay, and
// the level holds the key once the effect has played (at once without one), so a door touched
// before then stays shut.
#include "engine/event/Subscriptions.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace game {

void ShowKeyPickup(eng::Transform& key, eng::GameObject* effect, const std::string& name, eng::Subscriptions& subs);

} // namespace game
