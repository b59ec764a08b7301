#pragma once
// The pet room's drawing: the room screen with one view per configured room, the room map and
// its items. The rooms have no pictures: everything is drawn in the home's shapes.
#include "engine/scene/GameObject.h"

namespace game {

class TakeCarePetViewManager;

namespace petroom {

// Builds the screen under the manager's object and fills its fields.
void BuildRoomScreen(TakeCarePetViewManager& manager);
// One item of the room map (its ItemMapDecor set up), inactive, under `parent`.
eng::GameObject* MakeMapItem(eng::Transform* parent);
// Places the i-th of n items of a row, `spacing` apart, centred.
void PlaceInRow(eng::GameObject* go, int i, int n, float spacing);

} // namespace petroom
} // namespace game
