#pragma once
// A fixed monster: it costs the ball a health per touch, may wear out after some touches, and a
// weapon striking its body destroys it.
#include "engine/assets/Fields.h"
#include "monsters/base/ObjectBase.h"

namespace game {

class ObjectMonsterStatic : public ObjectBase {
public:
    ENGINE_COMPONENT(ObjectMonsterStatic, ObjectBase)
    int m_ballHitTimes = -1;
    eng::AudioClipRef m_audioHurt;
    static void DeclareFields(eng::FieldSet<ObjectMonsterStatic>& f) {
        ENGINE_FIELDS(f, m_ballHitTimes, m_audioHurt);
    }
    void Dead() override;
    void InitEffectBlood() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    bool dead() const { return m_dead; }
    int count() const { return m_count; }

private:
    bool m_dead = false;
    int m_count = 0;
};

// The static monster's body: a weapon touching it destroys the monster.
class ObjectMonsterStaticBody : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectMonsterStaticBody, eng::Behaviour)
    eng::Ref<ObjectMonsterStatic> m_monster;
    eng::AudioClipRef m_audioHit;
    static void DeclareFields(eng::FieldSet<ObjectMonsterStaticBody>& f) {
        ENGINE_FIELDS(f, m_monster, m_audioHit);
    }
    void OnTriggerEnter2D(eng::Collider2D& other) override;
};

} // namespace game
