#pragma once
// The Ramadan map: its islands, the stars of the mode and the time left of the event.
#include "home/EventMapView.h"
#include "home/RamadanLevelUI.h"

namespace game {

class RamadanViewManager : public EventMapView {
public:
    ENGINE_COMPONENT(RamadanViewManager, EventMapView)
    static void DeclareFields(eng::FieldSet<RamadanViewManager>&) {}
    // Raised with the island the ball landed on after a forward jump; heard by this map's islands.
    static inline eng::Event<int> jumpForwardCompleteEvent;

protected:
    Config Mode() const override;
    std::vector<EventMapLevel> Levels() const override;
    int Progress() const override;
    std::vector<int> Points() const override;
    int TotalStars() const override;
    EventLevelIsland* AddIsland(eng::GameObject& go) override { return go.AddComponent<RamadanLevelUI>(); }
    eng::Event<int>& JumpForwardComplete() override { return jumpForwardCompleteEvent; }
    eng::Event<>& ShowEvent() override;
};

} // namespace game
