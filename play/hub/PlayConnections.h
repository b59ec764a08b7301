#pragma once
// The level hubs' side of the start-up services: the level loader, the curtain and the ads service
// reach the in-game and cutscene hubs through these connections.
namespace eng {
class Subscriptions;
}

namespace game {

// Hooks the level loader, the curtain's outgoing calls, the ads service's input switch and the
// default services. The app's start-up wiring runs it; tests may run it again.
void ConnectLevelPlay();

// The curtain hears the level's teleports, skips and cutscene steps while `subs` lives.
void LinkCurtain(eng::Subscriptions& subs);

} // namespace game
