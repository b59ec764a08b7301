#pragma once
// One half of a spike strip: the ball entering it loses one health (ten on an instant-kill
// strip); a monster's weak point entering it is hit.
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectFlax;

class ObjectFlaxChild : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectFlaxChild, eng::Behaviour)
    static constexpr int kInstantKillDamage = 10;
    eng::Ref<ObjectFlax> m_flax;
    static void DeclareFields(eng::FieldSet<ObjectFlaxChild>&) {}

    void Awake() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
};

} // namespace game
