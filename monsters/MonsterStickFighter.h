#pragma once
// What both stick fighters share: the patrol around the starting point, the chase while the ball
// is in the follow range, standing to attack in the attack range, the touch that costs the ball
// a health, and the death that only their hit-point bar can start. Each fighter adds its attack.
#include "engine/assets/Fields.h"
#include "monsters/base/ObjectBase.h"

namespace game {

class MonsterStickFighter : public ObjectBase {
public:
    ENGINE_COMPONENT_BASE(MonsterStickFighter, ObjectBase)
    enum class State { Idle = 0, Run = 1, Attack = 2, Hit = 3 };
    float m_moveSpeed = 5;       // chasing speed; the patrol goes at half of it
    float m_rangeMoveAuto = 10;  // width of the patrol stretch; 0: no patrol
    float m_rangeFollow = 5;
    float m_rangeAttack = 2;
    eng::Ref<eng::SkeletonAnimation> m_skeleton;
    eng::Ref<eng::CapsuleCollider2D> m_body;
    eng::Ref<eng::BoxCollider2D> m_boxFollow;
    eng::Ref<eng::BoxCollider2D> m_boxAttack;
    eng::AudioClipRef m_audioHurt;

    static void DeclareFields(eng::FieldSet<MonsterStickFighter>& f);
    // None of the contact messages reach a fighter.
    const eng::MessageTable* Messages() const override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(eng::Collision2D& c) override;
    void Dead() override;
    void DOSlowSpeed() override;
    void DoResumeSpeed() override;

    void Idle();
    void Move(int direction);
    // The ball entered the attack range on that side.
    virtual void EnterAttack(int direction) = 0;
    // The ball left the attack range.
    virtual void LeaveAttack() = 0;
    // Hurts the ball when `other` is the ball and the fighter lives.
    void TouchBall(eng::Collider2D& other);
    bool IsBall(const eng::Collider2D& other) const;
    void UpdateFollow();
    void UpdateAttack();

    State state() const { return m_state; }
    int facing() const { return m_direction; }
    float moveSpeed() const { return m_moveSpeed; }
    bool dying() const { return m_dying; }

protected:
    virtual const char* WalkAnim() const = 0;
    virtual const char* DeadAnim() const = 0;
    virtual void OnComplete(eng::TrackEntry& e) = 0;
    virtual bool LogsResume() const { return false; }
    virtual bool StopsRoutinesAtDeath() const { return false; }
    void Face(int direction);
    // Stands to attack: idle below, the attack animation over it, rooted in x.
    void PlayAttack(const char* anim);
    void EmptyTrack1();
    void Constrain(bool lockX);
    eng::AnimationState* Anim() const;

    State m_state = State::Idle;
    eng::Vec3 m_baseScale{1, 1, 1};
    eng::Vec3 m_basePos;
    int m_direction = 1;
    bool m_movingRight = true;
    float m_baseSpeed = 5;

private:
    eng::Routine IFade(float delay);
    void SizeRange(eng::BoxCollider2D* box, float width);
    bool m_dying = false;
};

// A child part of a stick fighter (its follow range, attack range, body or weapon).
class StickFighterPart : public eng::Behaviour {
public:
    ENGINE_COMPONENT_BASE(StickFighterPart, eng::Behaviour)
protected:
    MonsterStickFighter* Fighter() const { return m_fighter.get(); }
    // Binds the part to the fighter its template names, or to its nearest fighter above.
    void Bind(eng::Ref<MonsterStickFighter>& authored);
    void FollowStay(eng::Collider2D& other);
    void FollowExit(eng::Collider2D& other);
    void AttackEnter(eng::Collider2D& other);
    void AttackExit(eng::Collider2D& other);
    void Touch(eng::Collider2D& other);

private:
    eng::Ref<MonsterStickFighter> m_fighter;
};

} // namespace game
