#pragma once
// The Ramadan event's map: a second island map with its own levels, progress and stars.
#include "home/EventMapView.h"
#include "home/RamadanEventLevelUI.h"

namespace game {

class RamadanEventView : public EventMapView {
public:
    ENGINE_COMPONENT(RamadanEventView, EventMapView)
    static void DeclareFields(eng::FieldSet<RamadanEventView>&) {}
    // Raised with the island the ball landed on after a forward jump; heard by this map's islands.
    static inline eng::Event<int> jumpForwardCompleteEvent;

protected:
    Config Mode() const override;
    std::vector<EventMapLevel> Levels() const override;
    int Progress() const override;
    std::vector<int> Points() const override;
    int TotalStars() const override;
    EventLevelIsland* AddIsland(eng::GameObject& go) override { return go.AddComponent<RamadanEventLevelUI>(); }
    eng::Event<int>& JumpForwardComplete() override { return jumpForwardCompleteEvent; }
    eng::Event<>& ShowEvent() override;
};

} // namespace game
