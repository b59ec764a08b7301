#include "app/GameWiring.h"

#include "home/MainScene.h"
#include "play/hub/PlayConnections.h"
#include "popups/PopupManager.h"
#include "services/ServiceConnections.h"

namespace game {

void ConnectGame() {
    // Services first: the level's services bind to the game's services once those are in place.
    ConnectGameServices();
    ConnectLevelPlay();
    MainScene::hasDailyReward = [] { return PopupDailyReward::hasDailyReward(); };
}

} // namespace game
