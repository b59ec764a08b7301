#pragma once
// A relay from a named action to the calls a template binds to it: each call sends a message by
// name to an object.
#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace game {

struct DialogueCall {
    eng::Ref<eng::GameObject> target;
    std::string message;
    std::string argument;  // sent as text when not empty
    static void DeclareFields(eng::FieldSet<DialogueCall>& f) {
        ENGINE_FIELDS(f, target, message, argument);
    }
};

class DialogueTrigger : public eng::Behaviour {
public:
    ENGINE_COMPONENT(DialogueTrigger, eng::Behaviour)
    std::string action;
    std::vector<DialogueCall> onTrigger;

    static void DeclareFields(eng::FieldSet<DialogueTrigger>& f) { ENGINE_FIELDS(f, action, onTrigger); }

    void Trigger(const std::string& actionToTrigger);
};

} // namespace game
