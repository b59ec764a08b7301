#pragma once
// The base of every pickup an item dropper throws out: the keys and the video flag the drop hands
// on, and the ball that collects it when the drop names one.
#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

#include <string>

namespace game {

class Dropable : public eng::Behaviour {
public:
    ENGINE_COMPONENT(Dropable, eng::Behaviour)
    std::string keyTrigger;
    std::string secondKeyTrigger;
    bool hasAds = true;
    eng::Ref<eng::GameObject> collector;

    static void DeclareFields(eng::FieldSet<Dropable>& f) {
        ENGINE_FIELDS(f, keyTrigger, secondKeyTrigger, hasAds);
    }

    void SetKey(const std::string& key, const std::string& secondKey) {
        keyTrigger = key;
        secondKeyTrigger = secondKey;
    }
};

} // namespace game
