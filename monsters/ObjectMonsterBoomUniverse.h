#pragma once
// A floating bomb in a bubble: once the ball enters its watch circle it ticks, drifts toward
// where the ball was and explodes after its countdown. A touch pushes the ball away and costs the
// bomb a hit point; killed, its bubble bursts and it falls without exploding.
#include "engine/assets/Fields.h"
#include "monsters/base/ObjectBase.h"

namespace game {

class MonsterBomb;

class ObjectMonsterBoomUniverse : public ObjectBase {
public:
    ENGINE_COMPONENT(ObjectMonsterBoomUniverse, ObjectBase)
    float m_explosionTime = 5;  // (nearly) 0: it ticks but never moves or explodes
    float m_observerRange = 10;
    float m_ballForce = 3000;
    float m_moveSpeed = 3;
    eng::Ref<eng::Collider2D> m_collider;
    eng::Ref<eng::GameObject> m_bubble;
    eng::Ref<eng::GameObject> m_effBubbleExplode;
    eng::Ref<eng::GameObject> m_effDead;
    eng::Ref<eng::GameObject> m_body;
    eng::Ref<eng::GameObject> m_observer;
    float m_rotateSpeed = 5;
    eng::Ref<eng::Transform> m_skeletonHolder;
    eng::AudioClipRef m_audioDead;
    eng::AudioClipRef m_audioTiktok;
    eng::AudioClipRef m_audioTiktokFast;
    eng::AudioClipRef m_audioExplode;
    eng::Ref<MonsterBomb> bomb;

    static void DeclareFields(eng::FieldSet<ObjectMonsterBoomUniverse>& f);
    const eng::MessageTable* Messages() const override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    bool Transform() override;
    void StartBehaviour() override;

    void OnHit(eng::Collider2D* other) override;
    void OnKilled() override;
    void OnPlayerIn(eng::Collider2D* other);
    void OnPlayerActiveDezEzur(bool isActive, std::string, std::string);

    bool actived() const { return m_actived; }
    bool moving() const { return m_moving; }
    eng::Vec2 moveDirection() const { return m_moveDirection; }
    bool killed() const { return m_killed; }

private:
    eng::Routine ICountdown();
    void HurtAndMaybeDie(int amount);
    void PlayDeadEffect();
    void Explode();
    void StopSounds();
    eng::Ref<PlayerView> m_player;
    eng::RoutineHandle m_activeRoutine;
    eng::Ref<AudioHelper> m_soundTiktok, m_soundTikTokFast, m_soundExplode;
    bool m_actived = false;
    bool m_moving = false;
    eng::Vec2 m_moveDirection;
    bool m_killed = false;
};

} // namespace game
