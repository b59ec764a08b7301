/*
 * Runs a shooter whose rhythm is driven by its skeleton animation. ScheduleShoot idles for
 * m_timeShoot and plays "attack"; the "attackready" event in that animation calls Shoot, and its
 * completion starts ScheduleShoot again. Dead sets m_dead, which the handlers and the monster's
 * harmful zones test before they act. The hopping fire ball costs a health too, but shares none of
 * this state.
 */
#include "monsters/ObjectMonsterFire.h"

#include "engine/anim/Ease.h"
#include "engine/assets/Template.h"
#include "monsters/ObjectMonsterFireBullet.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectMonsterFire::DeclareFields(eng::FieldSet<ObjectMonsterFire>& f) {
    ENGINE_FIELDS(f, m_damage, m_bulletSpeed, m_timeShoot, m_bullet, m_body, m_audioHurt);
}

void ObjectMonsterFire::Start() {
    if (eng::SkeletonAnimation* s = skeleton.get(); s && s->valid()) {
        // The handlers hold a reference and test get() on each call, so an animation event that
        // comes after the monster has gone does nothing.
        eng::Ref<ObjectMonsterFire> self = this;
        m_subs.Add(s->animationState().Complete, [self](eng::TrackEntry& e) {
            ObjectMonsterFire* me = self.get();
            if (me && !me->m_dead && e.animationName() == "attack") me->StartRoutine(me->ScheduleShoot());
        });
        m_subs.Add(s->animationState().EventFired, [self](eng::TrackEntry& e, const eng::SkeletonEvent& ev) {
            ObjectMonsterFire* me = self.get();
            if (me && !me->m_dead && ev.name() == "attackready" && e.animationName() == "attack") me->Shoot();
        });
    }
    StartRoutine(ScheduleShoot());
}

void ObjectMonsterFire::OnDestroy() {
    ObjectBase::OnDestroy();
}

// A cycle lasts m_timeShoot plus the length of "attack": 2 s and a 1 s animation give a shot every
// 3 s. lockHurt is on only from the start of the attack to the next idle.
eng::Routine ObjectMonsterFire::ScheduleShoot() {
    lockHurt = false;
    if (m_dead) co_return;
    PlayLoop("idle");
    co_await eng::Wait::Seconds(m_timeShoot);
    lockHurt = true;
    PlayOnce("attack");
}

eng::GameObject* ObjectMonsterFire::Shoot() {
    if (m_bullet.empty()) return nullptr;
    eng::InstantiateOptions opt;
    opt.parent = transform().parent();
    // Created inactive so that the muzzle can be set before the bullet is switched on; Init then
    // reads it for the start position.
    opt.inactive = true;
    eng::GameObject* copy = eng::Templates::Instantiate(m_bullet.key, opt);
    if (!copy) return nullptr;
    auto* bullet = copy->GetComponent<ObjectMonsterFireBullet>();
    // The muzzle is this monster's: a copy made from a template names its own muzzle otherwise.
    if (bullet && !bullet->m_shootPoint.get())
        if (eng::Transform* muzzle = transform().Find("muzzle")) bullet->m_shootPoint = muzzle;
    copy->SetActive(true);
    if (bullet) bullet->Init(m_damage, m_bulletSpeed, 0, "", true);
    return copy;
}

void ObjectMonsterFire::Dead() {
    if (m_dead) return;
    // The pending wait is dropped, so no new attack can cut into the death animation.
    StopAllRoutines();
    Play3D(m_audioHurt, 10, transform().position().xy());
    m_dead = true;
    PayCoins();
    if (eng::GameObject* b = m_body.get()) b->SetActive(false);
    if (auto* c = GetComponent<eng::Collider2D>()) c->setEnabled(false);
    PlayOnce("dead", [this] {
        InitEffectDead();
        DestroySelf();
    });
}

void ObjectMonsterFire::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!m_dead && other.gameObject().CompareTag("Player") && other.gameObject().GetComponent<PlayerView>())
        GameController::UpdateHealth(-1);
}

void ObjectMonsterFireChild::Awake() {
    // Under a parent without the monster component m_monster stays empty and the zone does no
    // harm.
    if (eng::Transform* p = transform().parent()) m_monster = p->gameObject().GetComponent<ObjectMonsterFire>();
}

void ObjectMonsterFireChild::OnTriggerEnter2D(eng::Collider2D& other) {
    ObjectMonsterFire* m = m_monster.get();
    if (!m || m->m_dead) return;
    if (other.gameObject().CompareTag("Player") && other.gameObject().GetComponent<PlayerView>()) GameController::UpdateHealth(-1);
}

eng::Routine ObjectMonsterFireBall::IHop() {
    co_await eng::Wait::Seconds(m_firstJumpDelay);
    m_hop = eng::Tweens::NewSequence();
    m_hop.SetTarget(&transform());
    // The pause comes before the jump, the first time too. With the defaults the first jump starts
    // after 0 + 3 = 3 s, and one follows every 3 + 2 = 5 s.
    m_hop.AppendInterval(m_jumpDuration);
    // The target is the ball's own position, so it lands where it took off and the endless repeats
    // do not drift.
    m_hop.Append(eng::DOJump(transform(), transform().position(), m_jumpHeight, 1, m_jumpTime));
    m_hop.SetLoops(-1).SetEase(eng::Ease::Linear);
}

void ObjectMonsterFireBall::OnTriggerEnter2D(eng::Collider2D& other) {
    if (other.gameObject().CompareTag("Player")) GameController::UpdateHealth(-1);
}

ENGINE_REGISTER(ObjectMonsterFire)
ENGINE_REGISTER(ObjectMonsterFireChild)
ENGINE_REGISTER(ObjectMonsterFireBall)
} // namespace game
