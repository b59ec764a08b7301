#include "app/GameWiring.h"

#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"

#include "home/MainScene.h"
#include "pets/base/PetConnections.h"
#include "play/hub/PlayConnections.h"
#include "popups/PopupManager.h"
#include "services/ServiceConnections.h"

namespace game {

namespace {
// Pointers (a mouse as a touch, or an input script's taps) reach the UI, which counts pixels from
// the top. The input's pointer event lives as long as the process: joined once.
void ConnectPointers() {
    static bool connected = false;
    if (connected) return;
    connected = true;
    eng::Input::pointerEvent().Add([](const eng::PointerEvent& e) {
        eng::Vec2 p{e.position.x, static_cast<float>(eng::Device::screenHeight()) - e.position.y};
        switch (e.phase) {
        case eng::PointerPhase::Down: eng::EventSystem::PointerDown(e.id, p); break;
        case eng::PointerPhase::Move: eng::EventSystem::PointerMove(e.id, p); break;
        default: eng::EventSystem::PointerUp(e.id, p); break;
        }
    });
}
} // namespace

void ConnectGame() {
    ConnectPointers();
    // Services first: the level's services bind to the game's services once those are in place.
    ConnectGameServices();
    ConnectLevelPlay();
    ConnectPets();
    MainScene::hasDailyReward = [] { return PopupDailyReward::hasDailyReward(); };
}

} // namespace game
