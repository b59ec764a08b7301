/*
 * Declares a snake monster that reacts to the ball through collider handlers and keeps its
 * progress in a body state plus a handful of private flags. WakeUp, FollowTarget, LoseTrackTarget,
 * AttackEnter and AttackExit take a collider pointer, while OnTriggerEnter2D takes a reference.
 * Outside code can read the state through bodyState() and woken() but gets no setter for either.
 */
#pragma once
// A snake disguised as vines: it wakes when the ball comes near, crawls (chasing the ball in its
// range, else patrolling), strikes once and dies after a landed strike.
#include "engine/assets/Fields.h"
#include "monsters/base/ObjectBase.h"

#include <vector>

namespace game {

class TriggerController;

class ObjectMonsterSnakeVines : public ObjectBase {
public:
    ENGINE_COMPONENT(ObjectMonsterSnakeVines, ObjectBase)
    enum class BodyState { Unknown = 0, Attack = 1, Run = 2, Dead = 3 };
    // Inline makes each name one object shared by all files that include this header. They are
    // std::string objects that may be built at program start, so static initialisers elsewhere
    // must not depend on them.
    static inline const std::string M_ANIM_ATTACK = "attack", M_EVENT_ATTACK = "attack", M_ANIM_DEAD = "dead",
                                    M_ANIM_RUN = "run", M_ANIM_TRANS = "trans";
    float m_speed = 8;
    float m_timeRotate = 1;
    std::uint32_t m_groundLayer = 0;
    eng::Ref<eng::Collider2D> m_collider;
    eng::Ref<eng::BoxCollider2D> m_colliderGround, m_colliderWall;
    eng::Ref<eng::GameObject> m_body, m_rangeFollow;
    eng::AudioClipRef m_audioHurt;
    std::vector<eng::Ref<eng::Collider2D>> m_ignoreColliders;

    static void DeclareFields(eng::FieldSet<ObjectMonsterSnakeVines>& f);
    const eng::MessageTable* Messages() const override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void FixedUpdate() override;
    void Dead() override;
    void WakeUp(eng::Collider2D* other);
    void FollowTarget(eng::Collider2D* other);
    void LoseTrackTarget(eng::Collider2D* other);
    void AttackEnter(eng::Collider2D* other);
    void AttackExit(eng::Collider2D* other);
    void OnTriggerEnter2D(eng::Collider2D& other) override;
    BodyState bodyState() const { return m_bodyState; }
    // Despite its name, m_transform is a plain flag, not an eng::Transform; it starts false, so a
    // new snake reports that it is not woken.
    bool woken() const { return m_transform; }

private:
    // A null collider counts as not the ball, so handlers can pass their pointer straight in.
    static bool IsBall(eng::Collider2D* c) { return c && c->gameObject().CompareTag("Player"); }
    void ComeOut();
    eng::Ref<eng::Transform> m_target;
    eng::Ref<TriggerController> m_triggerController;
    eng::Vec3 m_baseScale{1, 1, 1};
    BodyState m_bodyState = BodyState::Unknown;
    int m_direction = 1;
    bool m_transform = false, m_grounded = false, m_attacking = false, m_following = false;
    eng::Tween m_rotate;
    bool m_deathStarted = false;
};

} // namespace game
