/*
 * Drives a called bat from its first chase to its removal. InitMonsterAlly fills in its values,
 * then ResumeFollow gives it a target and starts the lifetime routine, while Update does the
 * chasing. When the lifetime runs low, a chain of animations leads from fear to "dead", each
 * started by the end of the one before. Death by a hit joins at "dead" through Dead, and
 * m_removing lets just one of the paths start IAfterDead.
 */
#include "monsters/ObjectMonsterBatSleepAlly.h"

#include "play/hub/GameController.h"

#include <algorithm>
#include <cmath>

namespace game {

using Ally = ObjectMonsterBatSleepAlly;

void Ally::Awake() {
    ObjectBase::Awake();
    AwakeFlier();
    // Zero speed keeps Update from chasing until InitMonsterAlly supplies the real one.
    m_speedFollow = 0;
}

void Ally::Start() {
    ignoreHit = true;
    // Start clears the chase, so ResumeFollow has to come after it; an earlier call would lose its
    // follow flag while its lifetime kept running.
    m_following = false;
    m_overTimeLife = false;
    m_stop = false;
    if (eng::SkeletonAnimation* s = skeleton.get(); s && s->valid()) {
        eng::Ref<Ally> self = this;
        // The sound hangs on the start of "dead", so it plays whether the tiring chain or Dead
        // began that animation.
        m_subs.Add(s->animationState().Start, [self](eng::TrackEntry& e) {
            Ally* me = self.get();
            if (me && e.animationName() == "dead") Play3D(me->m_audioHurt, 10, me->transform().position().xy());
        });
        m_subs.Add(s->animationState().Complete, [self](eng::TrackEntry& e) {
            Ally* me = self.get();
            if (!me) return;
            // The tiring chain; its end always removes the ally.
            const std::string& n = e.animationName();
            if (n == "cutscreen_afraid") me->PlayOnce("cutscreen_afraid2");
            else if (n == "cutscreen_afraid2") me->PlayOnce("cutscreen_tired");
            else if (n == "cutscreen_tired") me->PlayOnce("dead");
            else if (n == "dead" && !me->m_removing) {
                me->m_removing = true;
                me->StartRoutine(me->IAfterDead());
            }
        });
    }
}

void Ally::OnDestroy() {
    ObjectBase::OnDestroy();
    eng::Tweens::Kill(&transform());
}

void Ally::InitMonsterAlly(const MonsterAlly& record, float speed) {
    // A record with health 0 still gives one hit point.
    health = std::max(1, record.health);
    // The current hit points follow the record too: the creation hook filled them from the
    // template before the record arrived.
    m_currentHp = health;
    coin = record.coin;
    m_healthReduce = record.healthReduce;
    m_speedFollow = speed;
    m_timeLife = record.timeLife;
    m_distance = record.distance;
    m_deadForce = record.force;
    UpdateHealthProgress();
}

void Ally::ResumeFollow(eng::Transform* target, bool follow) {
    m_target = target;
    m_following = follow;
    // The lifetime begins here even when follow is false.
    StartRoutine(ILifeTimeAlly(m_timeLife));
}

void Ally::Update() {
    if (isDead() || m_stop || !m_following || std::fabs(m_speedFollow) < 1e-4f) return;
    if (eng::Transform* t = m_target.get()) Follow(t->position().xy(), m_speedFollow);
}

void Ally::FixedUpdate() {
    ObjectBase::FixedUpdate();
    if (m_following) FaceFlight(m_speedFollow);
}

eng::Routine Ally::ILifeTimeAlly(float lifeTime) {
    // A lifetime of 10 s gives 5.2 s of chase in steps of 0.52 s, then 4.8 s of tiring in steps of
    // 0.48 s. With 4.8 s or less the first loop is skipped and the tiring starts at once, still
    // lasting its full 4.8 s.
    float remaining = lifeTime - M_TIME_ATTENUATE;
    const float step = remaining / 10;
    while (remaining > 1e-4f) {  // ten waits, whatever the rounding
        co_await eng::Wait::Seconds(step);
        remaining -= step;
    }
    if (isDead()) co_return;
    PlayOnce("cutscreen_afraid");
    remaining = M_TIME_ATTENUATE;
    constexpr float tiring = M_TIME_ATTENUATE / 10;
    do {
        co_await eng::Wait::Seconds(tiring);
        remaining -= tiring;
    } while (remaining > 1e-4f);
    // The ally can be killed during the waits, and its death must not be set off again here.
    if (isDead()) co_return;
    m_following = false;
    // This flag has to be set before the final hit, since Hurt picks its branch by it. The hit
    // equals all the points left, so 3 become 0.
    m_overTimeLife = true;
    OnHitCount(m_currentHp);
}

void Ally::Hurt(int hpToReduce, const std::string& hurtAnim) {
    if (isDead()) return;
    if (!m_overTimeLife) {
        ObjectBase::Hurt(hpToReduce, hurtAnim);
        return;
    }
    // After the lifetime, the hit bypasses the base class and leaves hurtAnim unused. This branch
    // reports the death to GameController but does not call Dead itself.
    Play3D(m_audioHit, 5, transform().position().xy());
    m_currentHp -= hpToReduce;
    if (isDead()) GameController::MonsterDead(&gameObject());
}

void Ally::Dead() {
    if (m_dying) return;
    m_dying = true;
    eng::Tweens::Kill(&transform());
    // With a skeleton, removal waits until "dead" completes; without one that event never comes,
    // so the routine is started directly.
    if (eng::SkeletonAnimation* s = skeleton.get(); s && s->valid()) s->animationState().SetAnimation(0, "dead", false);
    else if (!m_removing) {
        m_removing = true;
        StartRoutine(IAfterDead());
    }
    // The effector goes at once, so it no longer acts on other bodies while the death animation
    // plays.
    if (eng::Effector2D* e = m_bodyEffector.get()) eng::Destroy(e);
}

eng::Routine Ally::IAfterDead() {
    co_await eng::Wait::Seconds(0.5f);
    // The items and the effect come before DestroySelf, while the ally still exists to place them.
    DropItems();
    InitEffectDead();
    DestroySelf();
}

ENGINE_REGISTER(ObjectMonsterBatSleepAlly)
} // namespace game
