/*
 * Declares the stack member's interface for its ObjectStackJump and for the message table. The
 * stack hands over itself, the skin and the leader role, then orders jumps; the member answers
 * through jumpState, moving and isTeamLeader.
 */
#pragma once
// One member of a jumping stack: stomped like a ground monster, it jumps where its stack tells
// it, runs from the ball for a second after a spread, and leads the stack when chosen.
#include "engine/assets/Fields.h"
#include "monsters/ObjectStackJump.h"
#include "monsters/base/StackMember.h"

#include <functional>

namespace game {

class ObjectMonsterStackJump : public StackMember {
public:
    ENGINE_COMPONENT(ObjectMonsterStackJump, StackMember)
    static constexpr float M_RAYCAST_DISTANCE = 0.2f;
    // Seconds between the leader's spread and its call to unify; longer than the one-second run,
    // so members have normally stopped by then.
    static constexpr float M_TIME_UNIFY = 3;
    std::uint32_t m_groundLayer = 0;
    eng::Ref<eng::Collider2D> m_collider;
    eng::Ref<eng::GameObject> m_rangeSpread;
    // Prepare overwrites this with the stack's m_speedRun for members the stack creates.
    float m_moveSpeed = 6;
    std::string m_swapLayerMask;

    static void DeclareFields(eng::FieldSet<ObjectMonsterStackJump>& f);
    const eng::MessageTable* Messages() const override;
    void Start() override;
    void FixedUpdate() override;
    void Dead() override;
    void StartBehaviour() override;

    void OnSpread();
    void OnHit(eng::Collider2D* other) override;
    // Unknown means ready to jump: the stack's spread and unify loops pick just members in this
    // state.
    void OnRefeshState() { m_jumpState = BodyJumpState::Unknown; }
    void OnUpdateLayer(bool swap);
    void OnSpreadStack(eng::GameObject* stack, bool spread);
    void OnPlayerActiveDezEzur(bool isActive, std::string, std::string);

    void Jump(eng::Vec2 targetPos, float force, float duration, bool spread, std::function<void()> onComplete);
    void UpdateTeamLeader(bool active);
    void UpdateStateLeader();
    void OnInitSkin(ObjectStackJump::SkinPair skin);
    void UpdateTransformGold();
    void UpdateCollision(bool activeDezEzur);

    float Diameter() const;
    ObjectStackJump* stack() const { return m_stack.get(); }
    void setStack(ObjectStackJump* s) { m_stack = s; }
    bool isTeamLeader() const { return m_isTeamLeader; }
    bool isSpread() const { return m_isSpread; }
    bool moving() const { return m_moving; }
    int direction() const { return m_direction; }

private:
    eng::Routine IMoveMonster();
    eng::Routine IUnifyMonster();
    void AwayFromBall();
    eng::Ref<ObjectStackJump> m_stack;
    // The layer the object had at Start, kept so that OnUpdateLayer(false) can put it back after a
    // spread.
    int m_monsterLayer = 0;
    int m_swapLayer = 0;
    bool m_isSpread = false;
    bool m_isTeamLeader = false;
    bool m_moving = false;
};

} // namespace game
