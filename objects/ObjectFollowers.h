#pragma once
// Pickups that stay with the ball once taken: the energy bean floats ahead of it and makes ghosts
// cry in its light; the energy gun floats ahead of it and fires homing bullets at the nearest
// monster. Keys trail the ball through the same follower list (level/ObjectKey.h).
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/audio/AudioClip.h"
#include "engine/event/Event.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Particles.h"
#include "engine/render/Shapes.h"
#include "engine/scene/Component.h"
#include "play/ball/PlayerMovement.h"

namespace game {

// Where a follower that floats ahead of the ball aims: x towards the side the ball faces.
eng::Vec2 AheadOfBall(const PlayerMovement& ball, eng::Vec2 offset);

class ObjectEnergyBean : public ObjectFollowable {
public:
    ENGINE_COMPONENT(ObjectEnergyBean, ObjectFollowable)
    float m_startSize = 1;
    float m_maxSize = 2;
    eng::Ref<eng::Light2D> m_light;
    eng::Ref<eng::CircleCollider2D> m_areaCollider;
    float m_smoothTime = 1;
    eng::Vec2 m_posOffet{2, 0.5f};
    float m_baseIntensity = 1;
    bool m_hitted = false;
    eng::Ref<PlayerMovement> m_target;
    eng::Vec2 velocity;

    static void DeclareFields(eng::FieldSet<ObjectEnergyBean>& f) {
        ENGINE_FIELDS(f, m_startSize, m_maxSize, m_light, m_areaCollider, m_smoothTime, m_posOffet);
    }
    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
};

// A light area that makes ghost monsters cry (they answer "Cry" and "Resume").
class ObjectEnergyBeanArea : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectEnergyBeanArea, eng::Behaviour)
    bool m_autoResumeGhost = false;
    static void DeclareFields(eng::FieldSet<ObjectEnergyBeanArea>& f) {
        ENGINE_FIELDS(f, m_autoResumeGhost);
    }
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnTriggerExit2D(eng::Collider2D& other) override;
};

class ObjectEnergyGunBullet;

class ObjectEnergyGun : public ObjectFollowable {
public:
    ENGINE_COMPONENT(ObjectEnergyGun, ObjectFollowable)
    static inline eng::Event<> energyGunActiveEvent;
    float m_shootDuration = 3;
    float m_powShootDuration = 0.1f;
    float m_attackRange = 15;
    float m_smoothTime = 1;
    eng::Vec2 m_posOffet{2, 0.5f};
    float m_bulletCircularOffset = 3;
    float m_bulletSpeed = 5;
    std::uint32_t m_enemyMask = eng::Physics2D::kAllLayers;
    bool m_isPow = false;
    float m_powTime = 5;
    eng::TemplateRef m_bullet;
    eng::Ref<eng::CircleCollider2D> m_circleCollider;
    eng::Ref<eng::GameObject> m_redBeam;
    eng::Ref<eng::ParticleSystem> m_spark, m_beam;
    eng::Ref<eng::CircleCollider2D> m_detectEnemyCollider;
    eng::AudioClipRef m_audioShoot;
    bool m_actived = false;
    eng::Ref<PlayerMovement> m_player;
    eng::Vec2 m_velocity;
    bool m_readyToShoot = false;
    eng::Vec3 m_normalSize{0.8f, 0.8f, 1};
    eng::Vec3 m_powSize{2, 2, 1};

    static void DeclareFields(eng::FieldSet<ObjectEnergyGun>& f) {
        ENGINE_FIELDS(f, m_shootDuration, m_powShootDuration, m_attackRange, m_smoothTime, m_posOffet,
            m_bulletCircularOffset, m_bulletSpeed, m_enemyMask, m_isPow, m_powTime, m_bullet, m_circleCollider,
            m_redBeam, m_spark, m_beam, m_detectEnemyCollider, m_audioShoot);
    }
    const eng::MessageTable* Messages() const override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void EnemyInRange(eng::Collider2D* other);
    // The nearest living monster in range, or nothing.
    eng::GameObject* NearestTarget() const;

private:
    void OnOtherGunActive();
    void Charge();
    bool Shoot(eng::GameObject* target);
    void PowerPhase();
    eng::Vec3 Base() const { return m_isPow ? m_powSize : m_normalSize; }
    eng::Subscriptions m_subs;
    eng::Tween charge_, grow_;
};

class ObjectEnergyGunBullet : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectEnergyGunBullet, eng::Behaviour)
    float m_speed = 0;
    bool m_clockwise = false;
    float m_centerOffset = 3;
    eng::Ref<eng::GameObject> m_target;
    float m_slerpTime = 0;
    eng::Vec3 m_startPos;
    bool m_actived = false;
    eng::Ref<eng::Collider2D> m_collider;
    static void DeclareFields(eng::FieldSet<ObjectEnergyGunBullet>&) {}

    void Init(float speed, bool clockwise, float centerOffset, eng::GameObject* target);
    void Update() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnMonsterDead(eng::GameObject* monster);
    // The point of the arc at progress t (0 at the start, 1 at the target).
    static eng::Vec3 ArcPoint(eng::Vec3 start, eng::Vec3 target, float offset, bool clockwise, float t);

private:
    eng::Subscriptions m_subs;
};

// Whether an object is a monster that still lives (the monsters' base, through its hit points).
bool IsLivingMonster(const eng::GameObject* go);

} // namespace game
