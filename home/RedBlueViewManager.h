#pragma once
// The two-ball map: a red and a blue ball side by side on the islands of the two-ball levels.
#include "home/EventMapView.h"
#include "home/RedBlueLevelUI.h"

namespace game {

class RedBlueViewManager : public EventMapView {
public:
    ENGINE_COMPONENT(RedBlueViewManager, EventMapView)
    static void DeclareFields(eng::FieldSet<RedBlueViewManager>&) {}
    // Raised with the island the ball landed on after a forward jump; heard by this map's islands.
    static inline eng::Event<int> jumpForwardCompleteEvent;

protected:
    Config Mode() const override;
    std::vector<EventMapLevel> Levels() const override;
    int Progress() const override;
    std::vector<int> Points() const override;
    int TotalStars() const override;
    EventLevelIsland* AddIsland(eng::GameObject& go) override { return go.AddComponent<RedBlueLevelUI>(); }
    eng::Event<int>& JumpForwardComplete() override { return jumpForwardCompleteEvent; }
    eng::Event<>& ShowEvent() override;
};

} // namespace game
