#pragma once
// A fire monster that stands and shoots on a fixed rhythm; touching it costs a health.
#include "engine/assets/Fields.h"
#include "monsters/base/ObjectBase.h"

namespace game {

class ObjectMonsterFire : public ObjectBase {
public:
    ENGINE_COMPONENT(ObjectMonsterFire, ObjectBase)
    int m_damage = 20;
    float m_bulletSpeed = 5;
    float m_timeShoot = 2;
    eng::TemplateRef m_bullet;
    eng::Ref<eng::GameObject> m_body;
    eng::AudioClipRef m_audioHurt;
    bool m_dead = false;

    static void DeclareFields(eng::FieldSet<ObjectMonsterFire>& f);
    void Start() override;
    void OnDestroy() override;
    void Dead() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    // Makes and fires one bullet from the template.
    eng::GameObject* Shoot();

private:
    eng::Routine ScheduleShoot();
};

// A harmful zone of the fire monster, harmless once the monster is dead or gone.
class ObjectMonsterFireChild : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectMonsterFireChild, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<ObjectMonsterFireChild>&) {}
    void Awake() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

private:
    eng::Ref<ObjectMonsterFire> m_monster;
};

// A free-standing fire ball that hops up and down for ever.
class ObjectMonsterFireBall : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectMonsterFireBall, eng::Behaviour)
    float m_jumpDuration = 3, m_jumpHeight = 5, m_jumpTime = 2, m_firstJumpDelay = 0;
    static void DeclareFields(eng::FieldSet<ObjectMonsterFireBall>& f) {
        ENGINE_FIELDS(f, m_jumpDuration, m_jumpHeight, m_jumpTime, m_firstJumpDelay);
    }
    void Start() override { StartRoutine(IHop()); }
    void OnDestroy() override { m_hop.Kill(); }
    void OnTriggerEnter2D(eng::Collider2D& other) override;

private:
    eng::Routine IHop();
    eng::Sequence m_hop;
};

} // namespace game
