#pragma once
// A flier in a bubble on a path: it watches a circle around itself and, while the ball is in it,
// stops to shoot enemy bullets at the ball. A touch pushes the ball away and costs the flier a
// hit point; the giant ball flings it off and kills it.
#include "engine/assets/Fields.h"
#include "monsters/base/ObjectBase.h"

#include <vector>

namespace game {

class ObjectMonsterFlyUniverse : public ObjectBase {
public:
    ENGINE_COMPONENT(ObjectMonsterFlyUniverse, ObjectBase)
    static constexpr const char* ANIM_ATTACK = "attack";
    static constexpr const char* ANIM_DEAD = "dead";
    static constexpr const char* ANIM_HIT = "hit";
    static constexpr const char* ANIM_IDLE = "idle";
    std::vector<eng::Vec3> m_path;
    float m_moveTime = 4;
    bool m_ignoreFlip = false;
    float m_observerRange = 5;
    float m_ballForce = 3000;
    float m_bulletSpeed = 3;
    float m_attackDelay = 1.5f;
    eng::Ref<MonsterCoins> m_coinEffect;
    eng::Ref<eng::Transform> m_shotPoint;
    eng::TemplateRef m_bullet;
    std::uint32_t m_targetMask = 0;
    eng::Ref<eng::CircleCollider2D> m_observerCollider;
    eng::Ref<eng::GameObject> m_bubble;
    eng::Ref<eng::GameObject> m_bubbleExplode;
    eng::AudioClipRef m_audioHurt;
    eng::AudioClipRef m_audioShoot;

    static void DeclareFields(eng::FieldSet<ObjectMonsterFlyUniverse>& f);
    const eng::MessageTable* Messages() const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Dead() override;
    void DOSlowSpeed() override;
    void DoResumeSpeed() override;
    bool Transform() override;

    void OnHit(eng::Collider2D* other) override;
    void OnKilled() override;
    void PlayerInRange(eng::Collider2D* other);
    void Shoot(eng::Transform* target);
    bool IsTargetInRange() const;
    eng::GameObject* Fire();

    bool shooting() const { return m_shooting; }
    bool dying() const { return m_dying; }
    const eng::Tween& moveTweener() const { return m_moveTweener; }

private:
    eng::Routine IAim(eng::Ref<eng::Transform> target);
    eng::Routine IAfterDead();
    void FaceTarget(const eng::Transform& target);
    void HurtAndMaybeDie(int amount);
    eng::Ref<PlayerView> m_player;
    eng::Ref<eng::Collider2D> m_collider;
    eng::Tween m_moveTweener;
    float m_lastPosX = 0;
    eng::Vec3 m_baseScale{1, 1, 1};
    bool m_shooting = false;
    eng::RoutineHandle m_shootRoutine;
    bool m_dying = false;
};

} // namespace game
