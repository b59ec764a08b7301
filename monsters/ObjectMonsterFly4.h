#pragma once
// A placeholder flier kind that templates may name; it does nothing.
#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectMonsterFly4 : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectMonsterFly4, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<ObjectMonsterFly4>&) {}
};

} // namespace game
