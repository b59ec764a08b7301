/*
 * Runs a flier that patrols a path and stops to shoot while the ball is near. PlayerInRange calls
 * Shoot, IAim waits and plays the attack, an event in that animation calls Fire, and its
 * completion either shoots again or resumes the path. m_shooting is held through this whole chain
 * to keep a second one from starting. Hits go through HurtAndMaybeDie, and death ends in
 * IAfterDead.
 */
#include "monsters/ObjectMonsterFlyUniverse.h"

#include "engine/assets/Template.h"
#include "engine/physics/Physics2D.h"
#include "monsters/base/PathFlight.h"
#include "bosses/base/ObjectBoss.h"  // the bullet names its boss
#include "monsters/base/ObjectEnemyBullet.h"
#include "monsters/base/TriggerController.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

#include <cmath>

namespace game {

using Flier = ObjectMonsterFlyUniverse;

void Flier::DeclareFields(eng::FieldSet<Flier>& f) {
    ENGINE_FIELDS(f, m_path, m_moveTime, m_ignoreFlip, m_observerRange, m_ballForce, m_bulletSpeed, m_attackDelay,
        m_coinEffect, m_shotPoint, m_bullet, m_targetMask, m_observerCollider, m_bubble, m_bubbleExplode, m_audioHurt,
        m_audioShoot);
}

const eng::MessageTable* Flier::Messages() const {
    static const eng::MessageTable t = [] {
        auto table = eng::MessageTable::Of<Flier>({{"PlayerInRange", &Flier::PlayerInRange}});
        table.Inherit(BaseMessages());
        return table;
    }();
    return &t;
}

void Flier::Awake() {
    ObjectBase::Awake();
    m_shooting = false;
    m_lastPosX = transform().position().x;
    m_baseScale = transform().localScale();
    m_player = FindPlayer();
    m_collider = GetComponent<eng::Collider2D>();
    // Gives the trigger circle the same reach as the ray in IsTargetInRange, so both agree on what
    // is near.
    if (eng::CircleCollider2D* c = m_observerCollider.get()) c->radius = m_observerRange;
    IgnoreBall(m_collider.get(), true);
}

void Flier::Start() {
    m_moveTweener = PathFlight::Start(transform(), m_path, m_moveTime);
    m_lastPosX = transform().position().x;
    PlayLoop(ANIM_IDLE);
    eng::SkeletonAnimation* s = skeleton.get();
    if (!s || !s->valid()) return;
    eng::Ref<Flier> self = this;
    // Looping idle completes too, so only hit and attack count. Hit has to release m_shooting as
    // well, because it can replace an attack that then never completes.
    m_subs.Add(s->animationState().Complete, [self](eng::TrackEntry& e) {
        Flier* me = self.get();
        if (!me || me->isDead()) return;
        if (e.animationName() != ANIM_HIT && e.animationName() != ANIM_ATTACK) return;
        me->m_shooting = false;
        PlayerView* ball = me->m_player.get();
        if (ball && me->IsTargetInRange()) {
            me->Shoot(&ball->transform());
        } else {
            me->DoResumeSpeed();
            me->PlayLoop(ANIM_IDLE);
        }
    });
    // The event's name is not checked: an attack animation with two events fires two bullets.
    m_subs.Add(s->animationState().EventFired, [self](eng::TrackEntry& e, const eng::SkeletonEvent&) {
        Flier* me = self.get();
        if (me && !me->isDead() && e.animationName() == ANIM_ATTACK) me->Fire();
    });
}

void Flier::OnDestroy() {
    ObjectBase::OnDestroy();
    eng::Tweens::Kill(&transform());
}

void Flier::FixedUpdate() {
    ObjectBase::FixedUpdate();
    // While shooting, FaceTarget decides the facing, so the path must not turn the flier.
    if (!m_moveTweener.IsActive() || isDead() || m_ignoreFlip || m_shooting || !PathFlight::Moving(m_moveTweener)) return;
    if (eng::Rigidbody2D* rb = body(); rb && !rb->simulated()) return;
    PathFlight::Face(transform(), m_baseScale, m_lastPosX);
}

void Flier::DOSlowSpeed() {
    if (!isDead()) PathFlight::SetSpeed(m_moveTweener, 0);
}

void Flier::DoResumeSpeed() {
    if (!isDead()) PathFlight::SetSpeed(m_moveTweener, 1);
}

void Flier::HurtAndMaybeDie(int amount) {
    Hurt(amount, ANIM_HIT);
    if (isDead()) Dead();
}

void Flier::OnHit(eng::Collider2D* other) {
    if (isDead() || !other || !other->gameObject().CompareTag("Player")) return;
    const float ballX = other->transform().position().x;
    int amount = 1;
    // The giant ball takes all remaining hit points, an ordinary touch one: at 3 hit points the
    // amounts are 3 and 1.
    if (IsGiant(m_player.get())) {
        KnockAway({ballX, 0});
        amount = m_currentHp;
    } else if (auto* rb = other->gameObject().GetComponent<eng::Rigidbody2D>()) {
        PushBall(rb, transform().position().xy(), m_ballForce);
    }
    // Stops an aim that is still waiting. m_shooting stays set until the hit animation completes,
    // and that handler then chooses between shooting and flying on.
    StopAllRoutines();
    HurtAndMaybeDie(amount);
}

void Flier::OnKilled() {
    if (!isDead()) HurtAndMaybeDie(m_currentHp);
}

bool Flier::Transform() {
    OnKilled();
    return false;
}

void Flier::PlayerInRange(eng::Collider2D* other) {
    if (other && !isDead() && other->gameObject().CompareTag("Player")) Shoot(&other->transform());
}

// A positive x scale faces left. With the flier at x 5, a target at x 2 gives the positive scale
// and one at x 8 the negative. Taking the absolute value makes the sign of the base scale
// irrelevant.
void Flier::FaceTarget(const eng::Transform& target) {
    const float sx = std::fabs(m_baseScale.x);
    transform().setLocalScale({transform().position().x > target.position().x ? sx : -sx, m_baseScale.y, m_baseScale.z});
}

void Flier::Shoot(eng::Transform* target) {
    if (m_shooting || !target) return;
    m_shooting = true;
    DOSlowSpeed();
    FaceTarget(*target);
    // Drops any older aim before its handle is overwritten, so two cannot run side by side.
    m_shootRoutine.Stop();
    m_shootRoutine = StartRoutine(IAim(target));
}

eng::Routine Flier::IAim(eng::Ref<eng::Transform> target) {
    PlayLoop(ANIM_IDLE);
    co_await eng::Wait::Seconds(m_attackDelay);
    // The ball may have moved during m_attackDelay, or be gone, so the facing is taken again if
    // the target still exists.
    if (eng::Transform* t = target.get()) FaceTarget(*t);
    if (!PlayOnce(ANIM_ATTACK)) m_shooting = false;  // no attack animation: the next entry tries again
}

bool Flier::IsTargetInRange() const {
    PlayerView* ball = m_player.get();
    if (!ball) return false;
    const eng::Vec2 from = const_cast<Flier*>(this)->transform().position().xy();
    const eng::Vec2 dir = AwayFrom(from, ball->transform().position().xy());
    // With the ball exactly on the flier there is no direction to cast in, which counts as out of
    // range.
    if (dir.x == 0 && dir.y == 0) return false;
    // True for whatever collider in m_targetMask the ray meets within range; the hit is not
    // compared with the ball.
    return static_cast<bool>(eng::Physics2D::Raycast(from, dir, m_observerRange, m_targetMask));
}

eng::GameObject* Flier::Fire() {
    PlayerView* ball = m_player.get();
    if (m_bullet.empty() || !ball) return nullptr;
    eng::Transform* muzzle = m_shotPoint.get();
    const eng::Vec2 from = (muzzle ? muzzle : &transform())->position().xy();
    // The aim is taken at the moment of firing, not from the target IAim was given. As an example
    // of the angle below, a ball straight to the left gives 0 degrees and one straight below gives
    // 90; 57.29578 turns radians into degrees.
    const eng::Vec2 aim = AwayFrom(from, ball->transform().position().xy());
    // Counter-clockwise degrees from straight left to the aim.
    const float angle = std::atan2(-aim.y, -aim.x) * 57.29578f;
    eng::InstantiateOptions opt;
    opt.parent = transform().parent();
    opt.position = eng::Vec3{from.x, from.y, 0};
    opt.rotation = angle;
    opt.inactive = true;
    eng::GameObject* copy = eng::Templates::Instantiate(m_bullet.key, opt);
    if (!copy) return nullptr;
    copy->SetActive(true);
    if (auto* bullet = copy->GetComponent<ObjectEnemyBullet>()) bullet->Init(aim, m_bulletSpeed, nullptr);
    Play2D(m_audioShoot);
    return copy;
}

void Flier::Dead() {
    // Keeps a second call from paying the coins and starting IAfterDead again.
    if (m_dying) return;
    m_dying = true;
    Play3D(m_audioHurt, 10, transform().position().xy());
    if (MonsterCoins* fx = m_coinEffect.get()) fx->Init(coin, transform().parent());
    eng::Tweens::Kill(&transform());
    PlayOnce(ANIM_DEAD);
    if (eng::GameObject* b = m_bubble.get()) b->SetActive(false);
    if (eng::GameObject* b = m_bubbleExplode.get()) b->SetActive(true);
    StartRoutine(IAfterDead());
}

eng::Routine Flier::IAfterDead() {
    co_await eng::Wait::Seconds(0.2f);
    // The component sits on this same object, so it has to be triggered before DestroySelf.
    if (auto* keys = GetComponent<TriggerController>()) keys->TriggerDead();
    InitEffectDead();
    DestroySelf();
}

ENGINE_REGISTER(ObjectMonsterFlyUniverse)
} // namespace game
