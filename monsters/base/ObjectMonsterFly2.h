#pragma once
// A flier on a path: landing on its top hurts it, touching its side costs the ball a health (or,
// when it is harmless, kills it), a key or a weak point kills it, and the gold potion makes it a
// statue that a touch breaks.
#include "engine/assets/Fields.h"
#include "engine/physics/Effector2D.h"
#include "monsters/base/ObjectBase.h"

#include <vector>

namespace game {

class ObjectMonsterFly2 : public ObjectBase {
public:
    ENGINE_COMPONENT(ObjectMonsterFly2, ObjectBase)
    std::vector<eng::Vec3> m_path;
    float m_moveTime = 4;
    int m_healthReduce = 20;
    bool m_ignoreFlip = false;
    eng::Ref<eng::Effector2D> m_bodyEffector;
    eng::Ref<eng::GameObject> m_body;
    eng::Ref<MonsterCoins> m_coinEffect;
    eng::AudioClipRef m_audioHurt;
    eng::AudioClipRef m_audioDeadCoin;
    float m_deadForce = 5000;
    eng::TemplateRef m_goldForm;
    bool m_isGold = false;
    eng::TemplateRef m_coinExplode;
    eng::PhysicsMaterial2D m_friction1;
    std::string m_explosionKey;

    static void DeclareFields(eng::FieldSet<ObjectMonsterFly2>& f);
    const eng::MessageTable* Messages() const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    // A statue's body is solid: its contacts come as collisions.
    void OnCollisionEnter2D(eng::Collision2D& c) override {
        if (m_isGold) OnBodyTriggerEnter2D(c.collider());
    }

    void OnBodyTriggerEnter2D(eng::Collider2D* other);
    void OnTopTriggerEnter2D(eng::Collider2D* other);
    void OnHitCount(int damage) override;
    // A hazard or the crush check strikes: one hit point.
    void OnHit(eng::Collider2D*) override { OnHitCount(1); }
    void OnKilled() override { OnHitCount(m_currentHp); }
    void OnDestroyMonster(std::string key, bool state, eng::GameObject* source);
    void OnPlayerActiveDezEzur(bool isActive, std::string, std::string);
    void Dead() override;
    void DOSlowSpeed() override;
    void DoResumeSpeed() override;
    bool Transform() override;
    void StartBehaviour() override;
    void UpdateCollision(bool activeDezEzur);
    void Freeze();

    bool dying() const { return m_dying; }
    const eng::Tween& moveTweener() const { return m_moveTweener; }

protected:
    eng::Routine IAfterDead();
    eng::Vec3 m_baseScale{1, 1, 1};
    float m_lastPosX = 0;
    eng::Tween m_moveTweener;
    eng::Ref<PlayerView> m_player;
    bool m_dying = false;
};

} // namespace game
