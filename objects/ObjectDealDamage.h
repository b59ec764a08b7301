#pragma once
// A damage zone: the ball that enters or hits it loses `m_damage` health each time; a monster or
// boss that touches it takes an ordinary hit. A deep enough damage is a kill (the gaps' bottoms).
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"

namespace game {

class ObjectDealDamage : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectDealDamage, eng::Behaviour)
    int m_damage = 0;
    static void DeclareFields(eng::FieldSet<ObjectDealDamage>& f) { ENGINE_FIELDS(f, m_damage); }

    void OnTriggerEnter2D(eng::Collider2D& other) override { Touch(other); }
    void OnCollisionEnter2D(eng::Collision2D& collision) override;

private:
    void Touch(eng::Collider2D& other);
};

} // namespace game
