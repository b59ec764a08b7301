/*
 * Runs one member of a jumping stack: its jumps, its short run, its hits and its death. The stack
 * drives it through Jump, UpdateTeamLeader and UpdateStateLeader, and reads m_jumpState to see
 * whether the member still has to jump. A leader's OnSpread reports the spread at once and the
 * unify M_TIME_UNIFY seconds later, both to GameController with the stack's object. Start clears
 * the leader flag, so a leader has to be chosen after it has run.
 */
#include "monsters/ObjectMonsterStackJump.h"

#include "engine/anim/Ease.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Layers.h"
#include "monsters/base/TriggerController.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

namespace game {

using Member = ObjectMonsterStackJump;

void Member::DeclareFields(eng::FieldSet<Member>& f) {
    ENGINE_FIELDS(f, m_groundLayer, m_collider, m_rangeSpread, m_moveSpeed, m_swapLayerMask);
}

// The table is built on the first call and shared by all members; Inherit adds the messages of the
// base class to the three named here.
const eng::MessageTable* Member::Messages() const {
    static const eng::MessageTable t = [] {
        auto table = eng::MessageTable::Of<Member>({{"OnSpread", &Member::OnSpread},
                                                    {"OnRefeshState", &Member::OnRefeshState},
                                                    {"OnUpdateLayer", &Member::OnUpdateLayer}});
        table.Inherit(BaseMessages());
        return table;
    }();
    return &t;
}

void Member::Start() {
    m_isSpread = m_isTeamLeader = m_moving = false;
    if (eng::GameObject* r = m_rangeSpread.get()) r->SetActive(false);
    PlayLoop("idle");
    LockX(true);
    if (eng::Rigidbody2D* rb = body()) rb->setFreezeRotation(true);
    m_player = FindPlayer();
    // A stack set earlier through setStack wins; the search among the parents only fills an empty
    // reference.
    if (!m_stack.get()) m_stack = gameObject().GetComponentInParent<ObjectStackJump>();
    m_monsterLayer = gameObject().layer();
    // An empty or unknown layer name ends as -1 and falls back to the member's own layer, so
    // OnUpdateLayer(true) then changes nothing.
    const int swap = m_swapLayerMask.empty() ? -1 : eng::Layers::NameToLayer(m_swapLayerMask);
    m_swapLayer = swap < 0 ? m_monsterLayer : swap;
    AwayFromBall();
    m_subs.Add(ObjectStackJump::onSpreadStack, this, &Member::OnSpreadStack);
    m_subs.Add(GameController::activeDezEzurEvent, this, &Member::OnPlayerActiveDezEzur);
}

// Points the run away from the ball: a member at x 3 with the ball at x 5 gets -1. Equal positions
// give 1, and without a ball the old direction stays.
void Member::AwayFromBall() {
    PlayerView* p = m_player.get();
    if (p) m_direction = transform().position().x < p->transform().position().x ? -1 : 1;
}

float Member::Diameter() const {
    if (eng::Collider2D* c = m_collider.get())
        if (auto* circle = c->gameObject().GetComponent<eng::CircleCollider2D>()) return circle->radius * 2;
    return ObjectStackJump::M_DIAMETER_MONSTER;
}

// The target is in the parent's local space. The state turns to Jumping before the tween starts,
// which keeps the stack's loops from picking the same member twice. On landing, a spread jump
// starts the run, while any other jump locks x and rotation again so that the member stands still
// in its column.
void Member::Jump(eng::Vec2 targetPos, float force, float duration, bool spread, std::function<void()> onComplete) {
    m_jumpState = BodyJumpState::Jumping;
    LockX(false);
    if (eng::Rigidbody2D* rb = body()) rb->setFreezeRotation(false);
    // The tween may outlive the member, so the callback goes through a Ref and gives up when the
    // member is gone.
    eng::Ref<Member> self = this;
    eng::DOLocalJump(transform(), {targetPos.x, targetPos.y, 0}, force, 1, duration)
        .SetEase(eng::Ease::InBack)
        .SetTarget(&transform())
        .OnComplete([self, spread, onComplete] {
            Member* me = self.get();
            if (!me) return;
            me->m_jumpState = BodyJumpState::Done;
            me->AwayFromBall();
            if (spread) {
                me->StartRoutine(me->IMoveMonster());
            } else {
                if (eng::Rigidbody2D* rb = me->body()) rb->setFreezeRotation(true);
                me->LockX(true);
            }
            if (onComplete) onComplete();
            eng::DOLocalRotate(me->transform(), 0, 0.25f).SetEase(eng::Ease::Linear).SetTarget(&me->transform());
        });
}

// Ten waits of 0.1 s make a run of about one second. FixedUpdate moves the member while m_moving
// is set, and the stack's IUnify waits for the flag to fall before it calls members back.
eng::Routine Member::IMoveMonster() {
    m_moving = true;
    for (int i = 0; i < 10; ++i) co_await eng::Wait::Seconds(0.1f);
    m_moving = false;
    if (eng::Rigidbody2D* rb = body()) rb->setVelocity({0, 0});
}

void Member::FixedUpdate() {
    // No crush check: a member squeezed in its stack is not hurt.
    if (!m_moving || isDead()) return;
    if (eng::Collider2D* c = m_collider.get()) {
        const eng::Bounds b = c->bounds();
        // The ray starts at the collider's centre, so it has to cross half the width first: with a
        // half width of 0.5 it is 0.7 long and sees ground up to 0.2 beyond the edge.
        const float len = b.extents.x + M_RAYCAST_DISTANCE;
        if (eng::Physics2D::Raycast(b.center, {-1, 0}, len, m_groundLayer)) m_direction = 1;
        // With ground on both sides this second test wins and the member heads left.
        if (eng::Physics2D::Raycast(b.center, {1, 0}, len, m_groundLayer)) m_direction = -1;
    }
    // Only x is set; the vertical speed is kept so that gravity still works during the run.
    if (eng::Rigidbody2D* rb = body()) rb->setVelocity({m_moveSpeed * static_cast<float>(m_direction), rb->velocity().y});
}

// The spread range is active just for the leader, so the flag and the range object must change
// together.
void Member::UpdateTeamLeader(bool active) {
    m_isTeamLeader = active;
    if (eng::GameObject* r = m_rangeSpread.get()) r->SetActive(active);
}

// Gives the leader the same one-second run as a spread jump, but without the jump; marking it Done
// keeps it from being picked as a member that still has to jump.
void Member::UpdateStateLeader() {
    if (!m_isTeamLeader || isDead()) return;
    m_jumpState = BodyJumpState::Done;
    LockX(false);
    if (eng::Rigidbody2D* rb = body()) rb->setFreezeRotation(false);
    StartRoutine(IMoveMonster());
}

// m_isSpread blocks a second spread until the stack raises onSpreadStack with false at the end of
// its unify.
void Member::OnSpread() {
    if (m_isSpread || !m_isTeamLeader) return;
    m_isSpread = true;
    if (ObjectStackJump* s = m_stack.get()) GameController::UpdateSpreadMonsterStack(&s->gameObject());
    StartRoutine(IUnifyMonster());
}

eng::Routine Member::IUnifyMonster() {
    co_await eng::Wait::Seconds(M_TIME_UNIFY);
    // The member may have lost the lead during the wait, and then it must not call the stack
    // together.
    if (!m_isTeamLeader) co_return;
    if (ObjectStackJump* s = m_stack.get()) GameController::UpdateUnifyMonsterStack(&s->gameObject());
}

// onSpreadStack is shared by all stacks, so events of other stacks are filtered out here.
void Member::OnSpreadStack(eng::GameObject* stack, bool spread) {
    ObjectStackJump* mine = m_stack.get();
    if (mine && stack == &mine->gameObject()) m_isSpread = spread;
}

void Member::OnUpdateLayer(bool swap) { gameObject().setLayer(swap ? m_swapLayer : m_monsterLayer); }

// A gold member reacts to the ball alone; a null collider is ignored too. A giant ball kills at
// once, whatever health is left, and otherwise the hit costs one health.
void Member::OnHit(eng::Collider2D* other) {
    if (isDead()) return;
    if (m_isGold && !(other && other->gameObject().CompareTag("Player"))) return;
    if (IsGiant(m_player.get())) {
        if (other) KnockAway(other->transform().position().xy());
        OnKilled();
        return;
    }
    Hurt(1, "hit");
    if (isDead()) {
        Dead();
        return;
    }
    PlayOnce("hit", [this] {
        // The member may have died while the hit animation played, and idle must not replace the
        // dead animation.
        if (!isDead()) PlayLoop("idle");
    });
}

// m_dying makes the death run once. Rewards, effects and destruction wait for the end of the dead
// animation, with DestroySelf last because the steps before it still use the member.
void Member::Dead() {
    if (m_dying) return;
    m_dying = true;
    StopSoundDead();
    PlaySoundDead(m_isGold ? m_audioDeadCoin : m_audioDead);
    const bool leader = m_isTeamLeader;
    PlayOnce("dead", [this] {
        DropItems();
        if (auto* keys = GetComponent<TriggerController>()) keys->TriggerDead();
        PayCoins();
        if (m_isGold) CoinBurst(m_coinExplode);
        InitEffectDead();
        DestroySelf();
    });
    // A new leader is asked for now, not after the animation, so the stack is not left with a
    // dying leader in the meantime.
    if (leader)
        if (ObjectStackJump* s = m_stack.get()) GameController::UpdateTeamLeaderMonsterStack(&s->gameObject());
}

void Member::OnInitSkin(ObjectStackJump::SkinPair skin) { ApplySkin(skin.first, skin.second); }

// m_isGold must be set before this call, or it returns without doing anything.
void Member::UpdateTransformGold() {
    if (!m_isGold) return;
    UpdateCollision(IsGiant(m_player.get()));
    if (eng::SkeletonAnimation* s = skeleton.get(); s && s->valid()) s->animationState().ClearTracks();
    if (eng::Collider2D* c = m_collider.get()) c->sharedMaterial = m_friction1;
}

// While the ball is giant it passes through the member, and a gold member also has its body
// effector off; both are undone when the state ends.
void Member::UpdateCollision(bool activeDezEzur) {
    IgnoreBall(m_collider.get(), activeDezEzur);
    if (m_isGold) BodyEffector(!activeDezEzur);
}

void Member::OnPlayerActiveDezEzur(bool isActive, std::string, std::string) {
    if (!isDead()) UpdateCollision(isActive);
}

// A member that starts while the ball is already giant has missed the event, so the state is
// applied here.
void Member::StartBehaviour() {
    ObjectBase::StartBehaviour();
    if (IsGiant(m_player.get())) OnPlayerActiveDezEzur(true, "", "");
}

ENGINE_REGISTER(ObjectMonsterStackJump)
} // namespace game
