/*
 * Runs a flier that follows a path and attacks in a cycle driven by its skeleton's animations.
 * IShoot flies for a while and starts the attack, an event inside that animation calls Shoot, and
 * its completion starts IShoot again. Dead sets m_dying, which cuts the cycle and leaves the rest
 * to the end of the "dead" animation.
 */
#include "monsters/ObjectMonsterFly3.h"

#include "engine/assets/Template.h"
#include "monsters/ObjectMonsterFireBullet.h"
#include "monsters/base/PathFlight.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

namespace game {

using Fly3 = ObjectMonsterFly3;

void Fly3::DeclareFields(eng::FieldSet<Fly3>& f) {
    ENGINE_FIELDS(f, m_path, m_moveTime, m_bulletSpeed, m_timeShoot, m_damage, m_ignoreFlip, m_fireDirectionX, m_body,
        m_bullet, m_audioHurt);
}

// No stomp, weak point or bullet reaches it: it answers none of the contact messages.
const eng::MessageTable* Fly3::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<Fly3>({});
    return &t;
}

void Fly3::Awake() {
    ObjectBase::Awake();
    // Kept from before the first flip, as the unflipped scale that facing starts from.
    m_baseScale = transform().localScale();
    m_lastPosX = transform().position().x;
}

void Fly3::Start() {
    if (eng::SkeletonAnimation* s = skeleton.get(); s && s->valid()) {
        eng::Ref<Fly3> self = this;
        // One handler serves both endings. Once dying, it ignores everything but "dead", so an
        // attack that completes late cannot start a new cycle.
        m_subs.Add(s->animationState().Complete, [self](eng::TrackEntry& e) {
            Fly3* me = self.get();
            if (!me) return;
            if (me->m_dying) {
                if (e.animationName() != "dead") return;
                me->InitEffectDead();
                me->DestroySelf();
            } else if (e.animationName() == "attack") {
                me->StartRoutine(me->IShoot());
            }
        });
        m_subs.Add(s->animationState().EventFired, [self](eng::TrackEntry& e, const eng::SkeletonEvent& ev) {
            Fly3* me = self.get();
            if (me && !me->m_dying && ev.name() == "attackready" && e.animationName() == "attack") me->Shoot();
        });
    }
    // The handler above only continues the cycle after an attack, so the first round has to be
    // started here.
    if (m_timeShoot > 0) StartRoutine(IShoot());
    m_moveTweener = PathFlight::Start(transform(), m_path, m_moveTime);
    m_lastPosX = transform().position().x;
}

void Fly3::OnDestroy() {
    ObjectBase::OnDestroy();
    eng::Tweens::Kill(&transform());
}

void Fly3::FixedUpdate() {
    ObjectBase::FixedUpdate();
    if (!m_moveTweener.IsActive() || m_dying || m_ignoreFlip || !PathFlight::Moving(m_moveTweener)) return;
    PathFlight::Face(transform(), m_baseScale, m_lastPosX);
}

// Covers one round and does not loop. With m_timeShoot at 2 the flier flies 2 seconds, attacks for
// the length of the animation, and only then is the routine started anew. lockHurt is off while
// flying and on from the start of the attack.
eng::Routine Fly3::IShoot() {
    lockHurt = false;
    PlayLoop("fly");
    co_await eng::Wait::Seconds(m_timeShoot);
    lockHurt = true;
    if (eng::SkeletonAnimation* s = skeleton.get(); s && s->valid()) s->animationState().SetAnimation(0, "attack", false);
}

eng::GameObject* Fly3::Shoot() {
    if (m_bullet.empty()) return nullptr;
    eng::InstantiateOptions opt;
    opt.parent = transform().parent();
    // Created inactive so that a bullet without a shoot point gets the muzzle before it is
    // activated.
    opt.inactive = true;
    eng::GameObject* copy = eng::Templates::Instantiate(m_bullet.key, opt);
    if (!copy) return nullptr;
    auto* bullet = copy->GetComponent<ObjectMonsterFireBullet>();
    if (bullet && !bullet->m_shootPoint.get())
        if (eng::Transform* muzzle = transform().Find("muzzle")) bullet->m_shootPoint = muzzle;
    copy->SetActive(true);
    if (bullet) bullet->Init(m_damage, m_bulletSpeed, m_fireDirectionX ? 0 : 1, "bullet", true);
    return copy;
}

void Fly3::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!m_dying && other.gameObject().CompareTag("Player") && other.gameObject().GetComponent<PlayerView>())
        GameController::UpdateHealth(-1);
}

void Fly3::Dead() {
    if (m_dying) return;
    m_dying = true;
    Play3D(m_audioHurt, 10, transform().position().xy());
    // A waiting IShoot would otherwise wake up and put the attack over the "dead" animation.
    StopAllRoutines();
    PayCoins();
    // With a working skeleton the Complete handler makes the effect and destroys the object;
    // without one it has to happen here.
    if (eng::SkeletonAnimation* s = skeleton.get(); s && s->valid()) s->animationState().SetAnimation(0, "dead", false);
    else {
        InitEffectDead();
        DestroySelf();
    }
    eng::Tweens::Kill(&transform());
    if (eng::GameObject* b = m_body.get()) b->SetActive(false);
}

void Fly3::DOSlowSpeed() { PathFlight::SetSpeed(m_moveTweener, 0); }
void Fly3::DoResumeSpeed() { PathFlight::SetSpeed(m_moveTweener, 1); }

ENGINE_REGISTER(ObjectMonsterFly3)
} // namespace game
