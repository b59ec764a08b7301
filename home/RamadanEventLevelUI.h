#pragma once
// An island of the Ramadan event's map.
#include "home/EventMapView.h"

namespace game {

class RamadanEventLevelUI : public EventLevelIsland {
public:
    ENGINE_COMPONENT(RamadanEventLevelUI, EventLevelIsland)
    static void DeclareFields(eng::FieldSet<RamadanEventLevelUI>&) {}
};

} // namespace game
