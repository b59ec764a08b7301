#pragma once
// The base of objects offered as a choice; `icon` names the picture of the make-choice button.
#include "engine/assets/Fields.h"
#include "play/hub/LevelContent.h"

#include <string>

namespace game {

class ObjectChooseable : public ChoiceOffer {
public:
    ENGINE_COMPONENT(ObjectChooseable, ChoiceOffer)
    std::string icon;
    static void DeclareFields(eng::FieldSet<ObjectChooseable>& f) { f.Field("icon", &ObjectChooseable::icon); }

    const std::string& choiceIcon() const override { return icon; }
};

} // namespace game
