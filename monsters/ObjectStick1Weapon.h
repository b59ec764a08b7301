#pragma once
// The melee fighter's weapon: a touch costs the ball a health.
#include "engine/assets/Fields.h"
#include "monsters/ObjectStick1.h"

namespace game {

class ObjectStick1Weapon : public StickFighterPart {
public:
    ENGINE_COMPONENT(ObjectStick1Weapon, StickFighterPart)
    eng::Ref<MonsterStickFighter> m_monster;
    static void DeclareFields(eng::FieldSet<ObjectStick1Weapon>& f) { ENGINE_FIELDS(f, m_monster); }
    void Start() override { Bind(m_monster); }
    void OnTriggerEnter2D(eng::Collider2D& other) override { Touch(other); }
};

} // namespace game
