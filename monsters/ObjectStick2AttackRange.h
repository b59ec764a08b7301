#pragma once
// The gunner's attack range: it shoots while the ball is inside.
#include "engine/assets/Fields.h"
#include "monsters/ObjectStick2.h"

namespace game {

class ObjectStick2AttackRange : public StickFighterPart {
public:
    ENGINE_COMPONENT(ObjectStick2AttackRange, StickFighterPart)
    eng::Ref<MonsterStickFighter> m_monster;
    static void DeclareFields(eng::FieldSet<ObjectStick2AttackRange>& f) { ENGINE_FIELDS(f, m_monster); }
    void Start() override { Bind(m_monster); }
    void OnTriggerEnter2D(eng::Collider2D& other) override { AttackEnter(other); }
    void OnTriggerExit2D(eng::Collider2D& other) override { AttackExit(other); }
};

} // namespace game
