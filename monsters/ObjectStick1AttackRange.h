#pragma once
// The melee fighter's attack range: it strikes while the ball is inside.
#include "engine/assets/Fields.h"
#include "monsters/ObjectStick1.h"

namespace game {

class ObjectStick1AttackRange : public StickFighterPart {
public:
    ENGINE_COMPONENT(ObjectStick1AttackRange, StickFighterPart)
    eng::Ref<MonsterStickFighter> m_monster;
    static void DeclareFields(eng::FieldSet<ObjectStick1AttackRange>& f) { ENGINE_FIELDS(f, m_monster); }
    void Start() override { Bind(m_monster); }
    void OnTriggerEnter2D(eng::Collider2D& other) override { AttackEnter(other); }
    void OnTriggerExit2D(eng::Collider2D& other) override { AttackExit(other); }
};

} // namespace game
