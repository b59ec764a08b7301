/*
 * Runs the fight as a chain of states in which physics steps, animation callbacks and a tween each
 * hand over to the next. FixedUpdate rolls the boss while m_state is Move. A bumped wall turns it
 * round, and the roll back ends in Attack, whose animation releases the heart through OnAnimEvent
 * and hands control back through OnAnimComplete. The second kiss leads to a charge with the
 * detection area on, a contact there starts the shout, and the end of the blast's spread brings
 * the stun. The virtual After hooks let a subclass relink these steps. Rolling and animation
 * callbacks wait until StartBoss sets m_start.
 */
#include "bosses/ObjectBossBFF.h"

#include "core/AudioHelper.h"
#include "core/SoundManager.h"
#include "engine/assets/Template.h"
#include "engine/base/Math.h"
#include "engine/physics/Physics2D.h"
#include "engine/time/Time.h"
#include "monsters/base/ObjectBulletHypnosis.h"
#include "play/ball/PlayerMovement.h"
#include "play/hub/GameController.h"

#include <algorithm>
#include <cmath>

namespace game {

using BFF = ObjectBossBFF;

void BFF::DeclareFields(eng::FieldSet<BFF>& f) {
    ENGINE_FIELDS(f, m_moveSpeed, m_wallCheckDistance, m_groundLayer, m_stunTime, m_bulletSpeed, m_virtualCamera,
        m_portal, m_collider, m_skill2, m_detectPlayerArea, m_body, m_heartBullet, m_energyPrepare, m_energyExplosion,
        m_audioHitWall, m_audioKiss, m_audioEnergyIn, m_audioSkill2);
}

const eng::MessageTable* BFF::Messages() const {
    static const eng::MessageTable t =
        eng::MessageTable::Of<BFF>({{"PlayerDetected", &BFF::OnDetectArea}}).Inherit(BossMessages());
    return &t;
}

namespace {
// A missing clip gives null, which Stop accepts, so callers need no check of their own.
AudioHelper* Play(const eng::AudioClipRef& clip, bool loop = false) {
    return clip.clip ? SoundManager::PlaySound(clip.clip, loop, false, false) : nullptr;
}
} // namespace

void BFF::Stop(eng::Ref<AudioHelper>& sound) {
    if (AudioHelper* s = sound.get()) s->Stop();
    sound = nullptr;
}

void BFF::StopSounds() {
    for (auto* s : {&m_soundHit, &m_soundHitWall, &m_soundKiss, &m_soundEnergyIn, &m_soundSkill2}) Stop(*s);
}

// Blast circle and detection area start switched off, because both act by being active. The
// animation callbacks hold a Ref and not a bare this, so one that arrives after the boss is gone
// does nothing.
void BFF::Init() {
    m_isWalled = false;
    if (eng::CircleCollider2D* blast = m_skill2.get()) blast->gameObject().SetActive(false);
    ShowDetectArea(false);
    if (eng::SkeletonAnimation* s = skeleton.get(); s && s->valid()) {
        eng::Ref<BFF> self = this;
        m_subs.Add(s->animationState().Complete, [self](eng::TrackEntry& e) {
            if (BFF* me = self.get()) me->OnAnimComplete(e);
        });
        m_subs.Add(s->animationState().EventFired, [self](eng::TrackEntry& e, const eng::SkeletonEvent& ev) {
            if (BFF* me = self.get()) me->OnAnimEvent(e, ev);
        });
    }
}

// The energy sound loops until the shout's attack event, so a boss removed before that has to
// silence it here.
void BFF::OnDestroy() {
    ObjectBoss::OnDestroy();
    m_spreadTween.Kill();
    StopSounds();
}

void BFF::OnAppear() { StartRoutine(IIntro()); }

// The idle is played once first so that its own duration can time the next step; with no track
// entry the wait is 0. For an idle of 1.5 seconds the boost offer comes 2 + 1.5 + 2 = 5.5 seconds
// after the start.
eng::Routine BFF::IIntro() {
    eng::SetActive(m_virtualCamera.get(), true);
    co_await eng::Wait::Seconds(2);
    float wait = 0;
    if (eng::TrackEntryPtr e = PlayOnce(animIdle); e && e->animation()) wait = e->animation()->duration;
    co_await eng::Wait::Seconds(wait);
    PlayLoop(ANIM_IDLE);
    if (eng::GameObject* portal = m_portal.get()) {
        eng::Ref<eng::GameObject> p = portal;
        eng::DOScale(portal->transform(), 0.0f, 0.5f).SetTarget(portal).OnComplete([p] { eng::SetActive(p.get(), false); });
    }
    if (eng::Rigidbody2D* rb = body()) rb->setSimulated(true);
    eng::SetActive(m_virtualCamera.get(), false);
    co_await eng::Wait::Seconds(2);
    OfferBoostItems();
}

void BFF::StartBoss() {
    m_start = true;
    Move();
}

// Also the way out of a stun: it switches m_body back on and loosens the angular drag that Attack
// and PlayerDetected raise to hold the boss still.
void BFF::Move() {
    m_state = State::Move;
    if (eng::Rigidbody2D* rb = body()) rb->setAngularDrag(0.5f);
    eng::SetActive(m_body.get(), true);
    PlayLoop(ANIM_IDLE);
}

bool BFF::WallCheck() {
    eng::Rigidbody2D* rb = body();
    if (!rb) return false;
    // The ray starts at the body's centre, so it must cross the scaled radius before the check
    // distance counts. The absolute value keeps the length positive on a mirrored boss. A radius
    // of 1 at scale -2 with distance 0.3 gives a ray of 2.3.
    const float radius = m_collider.get() ? m_collider->radius * std::fabs(transform().localScale().x) : 0.5f;
    m_isWalled = static_cast<bool>(
        eng::Physics2D::Raycast(rb->position(), {static_cast<float>(m_direction), 0}, radius + m_wallCheckDistance, m_groundLayer));
    if (!m_isWalled) return false;
    Stop(m_soundHitWall);
    m_soundHitWall = Play(m_audioHitWall);
    GameController::ShakeCamera();
    rb->setAngularDrag(10000);
    rb->setVelocity({0, 0});
    rb->setAngularVelocity(0);
    // This is SmoothDamp's carried rate of change; left as it was, it would push the stopped body
    // on the next step.
    m_velocity = {};
    m_avoidingWall = true;
    // Turned only after the ray was cast: from here on FixedUpdate steers and looks away from the
    // wall, and the next heart flies that way too.
    m_direction = -m_direction;
    return true;
}

void BFF::FixedUpdate() {
    ObjectBoss::FixedUpdate();
    if (!m_start || isDead() || m_state != State::Move) return;
    eng::Rigidbody2D* rb = body();
    if (!rb) return;
    const float dt = eng::Time::fixedDeltaTime();
    const eng::Vec2 v = rb->velocity();
    float target = v.x;
    if (m_avoidingWall) {
        rb->setAngularDrag(0.5f);
        // Brings any number of turns into 0 to 360: a rotation of 725 becomes 5 and counts as
        // upright, while -10 becomes 350 and rolls on.
        float angle = std::fmod(rb->rotation(), 360.0f);
        if (angle < 0) angle += 360;
        // Rolling away from the wall just bumped until it is upright again; a wall met on the
        // way ends the roll there, or the boss would push against it for ever.
        const float radius = m_collider.get() ? m_collider->radius * std::fabs(transform().localScale().x) : 0.5f;
        const bool blocked = static_cast<bool>(eng::Physics2D::Raycast(
            rb->position(), {static_cast<float>(m_direction), 0}, radius + m_wallCheckDistance, m_groundLayer));
        if (angle < 10 || blocked) {
            Attack();
            return;
        }
        // Twice the normal gain: at speed 6 and a step of 0.02 seconds, 0.24 is added to the speed
        // here against 0.12 in a plain roll.
        target = v.x + dt * m_moveSpeed * m_direction * 2;
    } else {
        if (WallCheck()) return;
        target = v.x + m_moveSpeed * m_direction * dt;
    }
    // Limits the speed only in the direction of travel, so speed left over from the other
    // direction is worked off step by step.
    target = m_direction > 0 ? std::min(target, m_moveSpeed) : std::max(target, -m_moveSpeed);
    rb->setVelocity(eng::Mathf::SmoothDamp(v, {target, v.y}, m_velocity, dt * M_MOVEMENT_SMOOTHING, dt));
}

// Holds the boss still for the kiss. The counter goes to 1 and then 2 over two bumps; at 2, during
// the charge, no further kiss starts and the shout waits for the detection area.
void BFF::Attack() {
    m_avoidingWall = false;
    if (eng::Rigidbody2D* rb = body()) {
        rb->setAngularDrag(10000);
        rb->setVelocity({0, 0});
        rb->setAngularVelocity(0);
    }
    m_velocity = {};
    m_state = State::Attack;
    if (m_attackCounter < 2) {
        m_attackCounter += 1;
        PlayOnce(ANIM_SKILL_1);
    }
}

void BFF::Kiss() {
    Stop(m_soundKiss);
    m_soundKiss = Play(m_audioKiss);
    if (m_heartBullet.empty()) return;
    eng::InstantiateOptions opt;
    // The heart hangs beside the boss and not under it, so the boss's rolling does not carry it
    // along.
    opt.parent = transform().parent();
    opt.position = transform().position();
    opt.rotation = transform().rotation();
    eng::GameObject* go = eng::Templates::Instantiate(m_heartBullet.key, opt);
    if (!go) return;
    go->SetActive(true);
    if (auto* heart = go->GetComponent<ObjectBulletHypnosis>())
        heart->Init({static_cast<float>(m_direction), 0}, m_bulletSpeed, &transform());
}

void BFF::Shout() {
    m_attackCounter = 0;
    PlayOnce(ANIM_SKILL_2);
}

// Accepts both Move and Attack, but not Stun; a subclass that shouts straight out of a stun has to
// change the state first. Only the horizontal speed is cleared, so a boss in the air keeps
// falling.
void BFF::PlayerDetected() {
    if (!m_start || isDead() || m_state == State::Stun) return;
    m_state = State::Attack;
    if (eng::Rigidbody2D* rb = body()) {
        rb->setAngularDrag(10000);
        rb->setVelocity({0, rb->velocity().y});
        rb->setAngularVelocity(0);
    }
    m_avoidingWall = false;
    // Hiding the area before the shout makes OnDetectArea ignore further contacts, so the shout is
    // not restarted.
    ShowDetectArea(false);
    Shout();
}

void BFF::OnDetectArea(eng::Collider2D* other) {
    // The area shows only while the boss charges; anything but the ball passing it is ignored.
    if (!other || !other->gameObject().CompareTag("Player")) return;
    eng::GameObject* area = m_detectPlayerArea.get();
    if (!area || !area->activeInHierarchy()) return;
    PlayerDetected();
}

void BFF::ShowDetectArea(bool on) { eng::SetActive(m_detectPlayerArea.get(), on); }

// An inactive circle keeps its last radius, so it is reported as 0.
float BFF::blastRadius() const {
    eng::CircleCollider2D* c = m_skill2.get();
    return c && c->gameObject().activeInHierarchy() ? c->radius.get() : 0;
}

void BFF::OnAnimEvent(eng::TrackEntry& e, const eng::SkeletonEvent& ev) {
    if (isDead() || !m_start) return;
    const std::string& anim = e.animationName();
    if (anim == ANIM_SKILL_1 && ev.name() == "attack") {
        Kiss();
    } else if (anim == ANIM_SKILL_2 && ev.name() == "ready") {
        eng::SetActive(m_energyPrepare.get(), true);
        GameController::ZoomCamera(1.3f, 1);
        Stop(m_soundEnergyIn);
        m_soundEnergyIn = Play(m_audioEnergyIn, true);
    } else if (anim == ANIM_SKILL_2 && ev.name() == "attack") {
        Stop(m_soundEnergyIn);
        Stop(m_soundSkill2);
        m_soundSkill2 = Play(m_audioSkill2);
        GameController::ZoomCamera(1, 0.5f);
        eng::SetActive(m_energyPrepare.get(), false);
        eng::SetActive(m_energyExplosion.get(), true);
        eng::CircleCollider2D* blast = m_skill2.get();
        // With no circle there is no spread to wait for, and the fight moves on at once.
        if (!blast) {
            AfterBlast();
            return;
        }
        // The last blast left the radius at full size; it is cleared before the circle goes active
        // so that it does not hit at that size.
        blast->radius = 0;
        blast->gameObject().SetActive(true);
        m_spreadTween.Kill();
        eng::Ref<BFF> self = this;
        eng::Ref<eng::CircleCollider2D> circle = blast;
        // Linear growth from 0 to 9 in 0.6 seconds is 15 units a second, so the radius is 3 after
        // 0.2 seconds. The end of this tween, not of the shout animation, moves the fight on.
        m_spreadTween = eng::Tweens::Float(0, kBlastRadius, kBlastTime, [circle](float radius) {
                            eng::CircleCollider2D* c = circle.get();
                            if (!c) return;
                            c->radius = radius;
                            // The ring drawn under the circle grows with it.
                            if (eng::Transform* ring = c->transform().Find("ring")) ring->setLocalScale({radius, radius, 1});
                        })
                            .SetEase(eng::Ease::Linear)
                            .SetTarget(this)
                            .OnComplete([self] {
                                BFF* me = self.get();
                                if (!me) return;
                                eng::SetActive(me->m_energyExplosion.get(), false);
                                if (eng::CircleCollider2D* c = me->m_skill2.get()) c->gameObject().SetActive(false);
                                if (!me->isDead()) me->AfterBlast();
                            });
    }
}

void BFF::OnAnimComplete(eng::TrackEntry& e) {
    if (isDead() || !m_start) return;
    // The state check drops a kiss that ends after something else has taken over. The first kiss
    // leaves the counter at 1 and the boss rolls on; the second leaves it at 2.
    if (e.animationName() == ANIM_SKILL_1 && m_state == State::Attack) {
        if (m_attackCounter >= 2) AfterSecondKiss();
        else Move();
    }
}

void BFF::AfterSecondKiss() {
    // The charge: toward the ball, until the detection area reports it.
    m_direction = SideOfBall(m_direction);
    Move();
    // Switched on last, so that Move cannot overwrite the Attack state a contact sets.
    ShowDetectArea(true);
}

void BFF::AfterBlast() { Stun(); }

void BFF::AfterHurtInStun() { Move(); }

void BFF::Stun() {
    m_state = State::Stun;
    OnStunBegins();
    PlayLoop(ANIM_STUN);
    eng::SetActive(m_body.get(), false);
    StartRoutine(IStun());
}

eng::Routine BFF::IStun() {
    co_await eng::Wait::Seconds(m_stunTime);
    // A bump can end the stun early without cancelling this timer. With 3 seconds of stun and a
    // bump after 1, the state has changed by the time it fires, and nothing happens.
    if (!isDead() && m_state == State::Stun) Move();
}

void BFF::OnCollisionEnter2D(eng::Collision2D& collision) {
    eng::Collider2D* other = collision.collider();
    if (!other || isDead() || !other->gameObject().CompareTag("Player")) return;
    if (!TouchBall(other->gameObject(), m_state == State::Stun)) return;
    Stop(m_soundHit);
    m_soundHit = Play(m_audioHit);
    // The touch may have killed the boss, and Move would then replace the Dead state.
    if (!isDead()) AfterHurtInStun();
}

// The state check lets the death run once. The circle is switched off by hand because the spread
// that would do so at its end is killed here.
void BFF::Dead() {
    if (m_state == State::Dead) return;
    m_state = State::Dead;
    StopAllRoutines();
    m_spreadTween.Kill();
    ShowDetectArea(false);
    if (eng::CircleCollider2D* c = m_skill2.get()) c->gameObject().SetActive(false);
    ObjectBoss::Dead();
    OnDeadFinish(true);
    DestroySelf();
}

ENGINE_REGISTER(ObjectBossBFF)
} // namespace game
