#pragma once
// The "+N" label that rises from a paying object and fades, outliving the object.
#include "engine/scene/GameObject.h"

namespace game {

// Shows `label` reading "+" and `coins` x 5 (the HUD counts level coins five to one) rising from
// `from`; the label is moved out from under `from` and destroys itself when faded.
void ShowCoinLabel(eng::GameObject* label, int coins, eng::Transform& from);

} // namespace game
