#pragma once
// An egg that completes a quest objective when anything enters it.
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectDragonEgg : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectDragonEgg, eng::Behaviour)
    bool m_claimed = false;
    static void DeclareFields(eng::FieldSet<ObjectDragonEgg>&) {}
    void OnTriggerEnter2D(eng::Collider2D& other) override;
};

} // namespace game
