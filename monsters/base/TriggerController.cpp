#include "monsters/base/TriggerController.h"

#include "play/hub/GameController.h"

namespace game {

void TriggerController::TriggerDead() {
    // A copy: a listener may destroy this object or change its keys while they fire.
    const std::vector<std::string> keys = deadKeys;
    for (const std::string& key : keys) GameController::DoTrigger(key, true, nullptr);
}

ENGINE_REGISTER(TriggerController)
} // namespace game
