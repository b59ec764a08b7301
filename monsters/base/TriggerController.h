#pragma once
// A monster's death keys: fired on the trigger channel when it dies, handed on to its gold form.
#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace game {

class TriggerController : public eng::Behaviour {
public:
    ENGINE_COMPONENT(TriggerController, eng::Behaviour)
    std::vector<std::string> deadKeys;
    static void DeclareFields(eng::FieldSet<TriggerController>& f) { ENGINE_FIELDS(f, deadKeys); }

    void TriggerDead();
    // Takes a copy: the monster that hands its keys on may be destroyed right after.
    void SetTriggerDead(const std::vector<std::string>& keys) { deadKeys = keys; }
};

} // namespace game
