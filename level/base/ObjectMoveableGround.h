#pragma once
// A key-driven mover a check point can mark resettable; at a revival it returns to its key-off
// state and resets the switch that drove it.
#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectMoveableGround : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectMoveableGround)
    bool canReset = false;
    static void DeclareFields(eng::FieldSet<ObjectMoveableGround>&) {}
};

} // namespace game
