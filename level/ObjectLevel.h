#pragma once
// Writes the level's label ("Level 4", "Bonus" or "Tutorial") on a text placed in the level.
#include "engine/assets/Fields.h"
#include "engine/render/Shapes.h"
#include "engine/scene/Component.h"

#include <string>

namespace game {

class ObjectLevel : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectLevel, eng::Behaviour)
    eng::Ref<eng::TextRenderer> m_text;

    static void DeclareFields(eng::FieldSet<ObjectLevel>& f) { ENGINE_FIELDS(f, m_text); }

    void Start() override;
    // The label of the level being played.
    static std::string Label();
};

} // namespace game
