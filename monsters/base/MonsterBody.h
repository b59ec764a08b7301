#pragma once
// The body trigger of a monster: tells a stomp from a touch and pushes the ball off.
#include "engine/assets/Fields.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Component.h"

namespace game {

class MonsterBody : public eng::Behaviour {
public:
    ENGINE_COMPONENT(MonsterBody, eng::Behaviour)
    float m_ballForce = 3000;
    static void DeclareFields(eng::FieldSet<MonsterBody>& f) { ENGINE_FIELDS(f, m_ballForce); }
    void OnTriggerEnter2D(eng::Collider2D& other) override;
};

} // namespace game
