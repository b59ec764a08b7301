#include "app/GameWiring.h"

#include "play/hub/PlayConnections.h"
#include "services/ServiceConnections.h"

namespace game {

void ConnectGame() {
    // Services first: the level's services bind to the game's services once those are in place.
    ConnectGameServices();
    ConnectLevelPlay();
}

} // namespace game
