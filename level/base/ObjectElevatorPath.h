#pragma once
// A key-driven lift on a path a check point can mark resettable, as it does the moveable ground.
#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectElevatorPath : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectElevatorPath)
    bool canReset = false;
    static void DeclareFields(eng::FieldSet<ObjectElevatorPath>&) {}
};

} // namespace game
