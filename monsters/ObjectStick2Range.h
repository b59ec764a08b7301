#pragma once
// The gunner's follow range: it chases the ball while the ball stays inside.
#include "engine/assets/Fields.h"
#include "monsters/ObjectStick2.h"

namespace game {

class ObjectStick2Range : public StickFighterPart {
public:
    ENGINE_COMPONENT(ObjectStick2Range, StickFighterPart)
    eng::Ref<MonsterStickFighter> m_monster;
    static void DeclareFields(eng::FieldSet<ObjectStick2Range>& f) { ENGINE_FIELDS(f, m_monster); }
    void Start() override { Bind(m_monster); }
    void OnTriggerStay2D(eng::Collider2D& other) override { FollowStay(other); }
    void OnTriggerExit2D(eng::Collider2D& other) override { FollowExit(other); }
};

} // namespace game
