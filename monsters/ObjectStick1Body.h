#pragma once
// The melee fighter's body trigger: a touch costs the ball a health.
#include "engine/assets/Fields.h"
#include "monsters/ObjectStick1.h"

namespace game {

class ObjectStick1Body : public StickFighterPart {
public:
    ENGINE_COMPONENT(ObjectStick1Body, StickFighterPart)
    eng::Ref<MonsterStickFighter> m_stick;
    static void DeclareFields(eng::FieldSet<ObjectStick1Body>& f) { ENGINE_FIELDS(f, m_stick); }
    void Start() override { Bind(m_stick); }
    void OnTriggerEnter2D(eng::Collider2D& other) override { Touch(other); }
};

} // namespace game
