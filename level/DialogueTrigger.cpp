/*
 * Passes a matching action on to its bound calls, in list order.
 */
#include "level/DialogueTrigger.h"

#include "engine/scene/GameObject.h"

namespace game {

void DialogueTrigger::Trigger(const std::string& actionToTrigger) {
    if (actionToTrigger != action) return;
    for (const auto& call : onTrigger) {
        eng::GameObject* go = call.target.get();
        // A call without a live target or a message is skipped, and those after it still run.
        if (!go || call.message.empty()) continue;
        if (call.argument.empty()) go->SendMessage(call.message, {}, eng::SendMessageOptions::DontRequireReceiver);
        else go->SendMessage(call.message, call.argument, eng::SendMessageOptions::DontRequireReceiver);
    }
}

ENGINE_REGISTER(DialogueTrigger)
} // namespace game
