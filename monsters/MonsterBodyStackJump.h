#pragma once
#include "engine/assets/Fields.h"
#include "monsters/ObjectMonsterStackJump.h"

namespace game {

// The member's body trigger: an airborne or giant ball stomps the member, a grounded one is hurt
// and turns it round; the ball is pushed off unless giant.
class MonsterBodyStackJump : public eng::Behaviour {
public:
    ENGINE_COMPONENT(MonsterBodyStackJump, eng::Behaviour)
    float m_ballForce = 3000;
    static void DeclareFields(eng::FieldSet<MonsterBodyStackJump>& f) { ENGINE_FIELDS(f, m_ballForce); }
    void Start() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

private:
    eng::Ref<ObjectMonsterStackJump> m_monsterStackJump;
};

} // namespace game
