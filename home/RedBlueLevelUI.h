#pragma once
// An island of the two-ball map: the red and the blue ball stand on it side by side.
#include "home/EventMapView.h"

namespace game {

class RedBlueLevelUI : public EventLevelIsland {
public:
    ENGINE_COMPONENT(RedBlueLevelUI, EventLevelIsland)
    static void DeclareFields(eng::FieldSet<RedBlueLevelUI>&) {}
};

} // namespace game
