/*
 * Runs a saucer from its descent to its explosion. Init tweens it down with the hit boxes off, Arm
 * turns them on and starts ScheduleShot, and then the skeleton's track keeps the loop going: an
 * event in "attack" fires Shoot and the end of "attack" schedules the next round. m_triggerEvent
 * is static, so raising it sets m_collid on every subscribed saucer, while m_hitted ends the loop
 * of this one.
 */
#include "objects/base/ObjectUFOBomb.h"

#include "core/AudioHelper.h"
#include "core/SoundManager.h"
#include "engine/assets/Template.h"
#include "monsters/base/ObjectEnemyBullet.h"
#include "play/ball/PlayerMovement.h"
#include "play/ball/PlayerView.h"

namespace game {

void ObjectUFOBomb::DeclareFields(eng::FieldSet<ObjectUFOBomb>& f) {
    ENGINE_FIELDS(f, m_moveTime, m_force, m_skeleton, m_topHitBox, m_bottomHitBox, m_bullet, m_shotDuration,
        m_audioExplode);
}

const eng::MessageTable* ObjectUFOBomb::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<ObjectUFOBomb>({{"TopOnHit", &ObjectUFOBomb::TopOnHit},
                                                                              {"TopExit", &ObjectUFOBomb::TopExit},
                                                                              {"BottomOnHit", &ObjectUFOBomb::BottomOnHit}});
    return &t;
}

// Either box may be missing; the other is still switched.
void ObjectUFOBomb::HitBoxes(bool on) {
    if (eng::GameObject* top = m_topHitBox.get()) top->SetActive(on);
    if (eng::GameObject* bottom = m_bottomHitBox.get()) bottom->SetActive(on);
}

void ObjectUFOBomb::Init(eng::Vec2 endPos, float moveTime) {
    m_moveTime = moveTime;
    HitBoxes(false);
    // The callbacks below capture this Ref instead of the bare pointer, and each gives up when it
    // yields null.
    eng::Ref<ObjectUFOBomb> self = this;
    m_subs.Add(m_triggerEvent, [self](bool on) {
        if (ObjectUFOBomb* me = self.get()) me->m_collid = on;
    });
    if (eng::SkeletonAnimation* s = m_skeleton.get(); s && s->valid()) {
        s->animationState().SetAnimation(0, "idle", true);
        m_subs.Add(s->animationState().EventFired, [self](eng::TrackEntry& e, const eng::SkeletonEvent&) {
            ObjectUFOBomb* me = self.get();
            if (me && !me->m_hitted && e.animationName() == "attack") me->Shoot();
        });
        // The looping "idle" shares this track, so the name check keeps its completions from
        // scheduling extra shots.
        m_subs.Add(s->animationState().Complete, [self](eng::TrackEntry& e) {
            ObjectUFOBomb* me = self.get();
            if (!me) return;
            if (e.animationName() == "attack" && !me->m_hitted) me->StartRoutine(me->ScheduleShot());
        });
    }
    if (m_moveTime <= 0) {
        // Nothing to sink through: in place and armed at once.
        eng::Vec3 p = transform().position();
        transform().setPosition({p.x, endPos.y, p.z});
        Arm();
        return;
    }
    m_move = eng::DOMoveY(transform(), endPos.y, m_moveTime).OnComplete([self] {
        if (ObjectUFOBomb* me = self.get()) me->Arm();
    });
}

void ObjectUFOBomb::Arm() {
    // A Dead during the descent sets m_hitted, which keeps a late arrival from arming an exploding
    // saucer.
    if (m_hitted || m_armed) return;
    m_armed = true;
    HitBoxes(true);
    StartRoutine(ScheduleShot());
}

// One round: idle, a wait of m_shotDuration seconds, then the attack. When the attack starts, the
// routine ends and the Complete handler from Init begins the next round, so only one round is
// pending at a time.
eng::Routine ObjectUFOBomb::ScheduleShot() {
    if (eng::SkeletonAnimation* s = m_skeleton.get(); s && s->valid()) s->animationState().SetAnimation(0, "idle", true);
    co_await eng::Wait::Seconds(m_shotDuration);
    if (m_hitted) co_return;
    eng::SkeletonAnimation* s = m_skeleton.get();
    if (s && s->valid() && s->animationState().SetAnimation(0, "attack", false)) co_return;
    // A saucer without its attack animation still shoots on its rhythm.
    Shoot();
    StartRoutine(ScheduleShot());
}

void ObjectUFOBomb::Shoot() {
    if (m_bullet.empty()) return;
    eng::InstantiateOptions opt;
    // The bullet becomes the saucer's sibling, not its child, so it does not go down with the
    // saucer.
    opt.parent = transform().parent();
    opt.position = transform().position();
    opt.rotation = 0;
    eng::GameObject* copy = eng::Templates::Instantiate(m_bullet.key, opt);
    if (!copy) return;
    if (auto* bullet = copy->GetComponent<ObjectEnemyBullet>()) bullet->Init({0, -1}, 10, nullptr);
}

void ObjectUFOBomb::TopOnHit(eng::Collider2D* other) {
    // m_collid may have been set by another saucer's landing through the shared event; this one
    // then ignores the ball.
    if (!other || m_collid || m_hitted) return;
    auto* ball = other->gameObject().GetComponent<PlayerMovement>();
    if (!ball) return;
    m_collid = true;
    m_triggerEvent.Raise(true);
    m_holdsLatch = true;
    ball->AddSpringForce(transform().up() * m_force);
    m_hitted = true;
    HitBoxes(false);
    Dead();
}

void ObjectUFOBomb::TopExit(eng::Collider2D* other) {
    if (!other || !other->gameObject().GetComponent<PlayerView>()) return;
    m_collid = false;
    m_triggerEvent.Raise(false);
}

void ObjectUFOBomb::Dead() {
    if (m_dying) return;
    m_dying = true;
    m_hitted = true;
    // Stops a pending ScheduleShot and the descent, so neither acts on the saucer while "dead"
    // plays.
    StopAllRoutines();
    m_move.Kill();
    if (m_audioExplode.clip) SoundManager::PlaySound(m_audioExplode.clip, false, false, false);
    eng::SkeletonAnimation* s = m_skeleton.get();
    if (s && s->valid()) {
        s->animationState().ClearTracks();
        if (eng::TrackEntryPtr e = s->animationState().SetAnimation(0, "dead", false)) {
            eng::Ref<ObjectUFOBomb> self = this;
            m_subs.Add(e->Complete, [self](eng::TrackEntry&) {
                if (ObjectUFOBomb* me = self.get()) eng::Destroy(&me->gameObject());
            });
            // Removal is left to the end of "dead"; a saucer that cannot play it is removed at
            // once below.
            return;
        }
    }
    eng::Destroy(&gameObject());
}

void ObjectUFOBomb::OnDestroy() {
    m_move.Kill();
    // Cleared before the raise below, so the release reaches the other saucers and not this one's
    // own handler.
    m_subs.Clear();
    // The broken saucer is gone: the next landing may break another one.
    if (m_holdsLatch) m_triggerEvent.Raise(false);
}

ENGINE_REGISTER(ObjectUFOBomb)
} // namespace game
