/*
 * Declares the flower and the separate object that pays its coins once it is dead. The flower is
 * driven from two sides: FixedUpdate runs on the physics step, while the On... handlers take
 * colliders or events and the coroutines IWalk, IRun and IRise run over time. They share m_state,
 * m_direction and the routine and tween handles, so a change to one path has to be checked against
 * the others. The dead flower shares no field with the live one.
 */
#pragma once
// A flower buried at home: it rises and walks when the ball comes near, chases when it comes
// nearer, ducks when the ball jumps close by, and goes home to hide when the ball leaves.
#include "engine/assets/Fields.h"
#include "monsters/base/ObjectBase.h"

namespace game {

// Naming the class is enough here because the header only holds a Ref to it; code that calls its
// members needs the full header.
class TriggerController;

class ObjectMonsterGroundFlower : public ObjectBase {
public:
    ENGINE_COMPONENT(ObjectMonsterGroundFlower, ObjectBase)
    enum class State { None = 0, Walk = 1, Run = 2, Dead = 3, Hide = 4, Return = 5 };

    float m_walkSpeed = 5;
    float m_runSpeedRatio = 2.5f;
    float m_timeDelayRise = 2.5f;
    float m_timeDelayCheckWalk = 2.5f;
    float m_borderLenght = 5;
    float m_borderOffset = 0;
    eng::Ref<eng::BoxCollider2D> m_collider;
    eng::TemplateRef m_deadFlower;
    eng::Ref<eng::GameObject> m_ballToSave;
    eng::TemplateRef m_goldForm;
    eng::AudioClipRef m_audioDead, m_audioDeadCoin;
    bool m_isGold = false;
    eng::TemplateRef m_coinExplode;
    eng::PhysicsMaterial2D m_friction1;
    eng::Ref<eng::Collider2D> m_colliderWalk, m_colliderRun, m_colliderEscape;
    std::string m_animDead = "dead", m_animDown = "down", m_animDownIdle = "down_idle", m_animUp = "up",
                m_animDeadIdle = "dead_idle", m_animWalk = "walk", m_animRun = "run";

    static void DeclareFields(eng::FieldSet<ObjectMonsterGroundFlower>& f);
    const eng::MessageTable* Messages() const override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    bool Transform() override;
    void StartBehaviour() override;

    void OnWalk(eng::Collider2D* other);
    void OnRun(eng::Collider2D* other);
    void OnEscape(eng::Collider2D* other);
    void OnJumpZoneTriggerEnter2D(eng::Collider2D* other);
    void OnJumpZoneTriggerExit2D(eng::Collider2D* other);
    void OnHit(eng::Collider2D* other) override;
    void OnKilled() override;
    // Turning round is only a change of sign: 1 becomes -1 and back. Speed and scale are not
    // touched here.
    void OnAttack() override { m_direction = -m_direction; }
    // A gold flower is left out, so its collision setup stays as it was when this is called.
    void OnEnableBodyCollider() {
        if (!m_isGold) UpdateCollision(false);
    }
    void OnPlayerActiveDezEzur(bool isActive, std::string, std::string);
    void OnJump();

    State state() const { return m_state; }
    int direction() const { return m_direction; }
    // Reports its own flag, not m_state == State::Run, so setting one does not change the other.
    bool isRun() const { return m_isRun; }

private:
    bool ZoneMessage(eng::Collider2D* other) const;
    void UpdateCollision(bool passThrough);
    void Hide();
    void GoHome();
    void StopRoutines();
    void EnterRun();
    void FaceBall();
    eng::Routine IWalk();
    eng::Routine IRun();
    eng::Routine IRise();

    // Must stay 1 or -1. OnAttack negates it, so a 0 would remain 0 and the flower could never
    // turn.
    int m_direction = 1;
    float m_baseSpeed = 5;
    eng::Ref<PlayerView> m_player;
    eng::Ref<TriggerController> m_triggerController;
    eng::Vec3 m_baseScale{1, 1, 1};
    float m_leftBorder = 0, m_righBorder = 0;
    State m_state = State::None;
    eng::Vec3 m_basePos;
    eng::RoutineHandle m_routineWalk, m_routineRun, m_routineRise;
    bool m_playerInJumpZone = false;
    bool m_isEscaped = true;
    bool m_isRun = false;
    eng::Tween m_moveHome, m_zonesBack;
};

// What a stomped flower leaves: its coins, paid when the ball collects it.
class ObjectMonsterGroundFlowerDead : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ObjectMonsterGroundFlowerDead, eng::Behaviour)
    eng::AudioClipRef m_audioDeadCoin;
    eng::TemplateRef m_coinExplode, m_effectDead;
    eng::Ref<eng::Transform> center;
    int m_coin = 50;
    float m_timeCoinSpawn = 0.3f;
    static void DeclareFields(eng::FieldSet<ObjectMonsterGroundFlowerDead>& f);
    const eng::MessageTable* Messages() const override;
    void OnCollectedDeadFlower(eng::Collider2D* other);
    // A physics touch goes through the same method as a direct call. From here the pointer is
    // never null, while the pointer parameter lets other callers pass null.
    void OnTriggerEnter2D(eng::Collider2D& other) override { OnCollectedDeadFlower(&other); }

private:
    bool m_collected = false;
};

} // namespace game
