#pragma once
// An island of the Ramadan map.
#include "home/EventMapView.h"

namespace game {

class RamadanLevelUI : public EventLevelIsland {
public:
    ENGINE_COMPONENT(RamadanLevelUI, EventLevelIsland)
    static void DeclareFields(eng::FieldSet<RamadanLevelUI>&) {}
};

} // namespace game
