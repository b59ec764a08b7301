/*
 * Runs a boss from its entry through patrol, drop, hurt and last phase to its death. FixedUpdate
 * drives the patrol with rays against the wall layer and starts IFall where a wall is near and the
 * floor is missing. From there the drop moves on by finished animations in OnAnimComplete, by
 * spike contacts and by a timeout, until EndLanding gives control back to the patrol. The flags
 * m_start, m_falling, m_landing, m_immortal and m_phase decide which of these paths may run. Init
 * must come before OnAppear, since the entry grows the portal and the drawing back to the sizes
 * Init saved.
 */
#include "bosses/ObjectBossCrab.h"

#include "engine/anim/Ease.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Scene.h"
#include "level/base/PressGroupSignal.h"
#include "monsters/base/MonsterDamgeable.h"
#include "monsters/base/TriggerController.h"
#include "play/ball/PlayerView.h"
#include "play/hub/CutSceneController.h"
#include "play/hub/GameController.h"

#include <cmath>

namespace game {

using Crab = ObjectBossCrab;

void Crab::DeclareFields(eng::FieldSet<Crab>& f) {
    ENGINE_FIELDS(f, m_keysExecuteHurt, m_isRight, m_moveSpeed, m_virtualCamera, m_portal, m_box, m_layerWall,
        m_landingCheckDistance, m_wallCheckDistance, m_keyCutscene, m_body, m_bodyTrigger, m_rotateEulerPerFrame,
        m_deadEuler, m_rotateTime, m_disapearEff);
}

void Crab::Start() {
    ObjectBoss::Start();
    m_player = FindPlayer();
    m_triggerController = GetComponent<TriggerController>();
    m_subs.Add(GameController::activeDezEzurEvent, this, &Crab::OnPlayerDezEzur);
    m_subs.Add(CutSceneController::finishEvent, this, &Crab::OnCutSceneFinish);
    if (eng::SkeletonAnimation* s = skeleton.get(); s && s->valid()) {
        eng::Ref<Crab> self = this;
        m_subs.Add(s->animationState().Complete, [self](eng::TrackEntry& e) {
            // The handler looks the crab up through the reference on each completion and does
            // nothing when it is gone.
            if (Crab* me = self.get()) me->OnAnimComplete(e);
        });
    }
}

void Crab::OnDestroy() {
    ObjectBoss::OnDestroy();
    m_subs.Clear();
    // The death tweens are kept as members so they can be stopped here; m_flight moves this very
    // transform.
    m_spin.Kill();
    m_shrink.Kill();
    m_flight.Kill();
}

void Crab::Init() {
    // Both sizes are read before they are set to zero below; IVisible scales back up to the saved
    // values.
    if (eng::GameObject* portal = m_portal.get()) m_portalScale = portal->transform().localScale();
    if (eng::SkeletonAnimation* s = skeleton.get()) m_monsterScale = s->transform().localScale();
    if (eng::Rigidbody2D* rb = body()) rb->setSimulated(false);
    if (eng::SkeletonAnimation* s = skeleton.get()) s->transform().setLocalScale({0, 0, 0});
    if (eng::GameObject* portal = m_portal.get()) portal->transform().setLocalScale({0, 0, 0});
    m_keyCounter = 0;
    m_immortal = false;
    m_falling = false;
    // True means no landing is being looked for. It turns false once a drop may end, and
    // LandingCheck sets it back.
    m_landing = true;
}

void Crab::OnAppear() {
    if (isDead()) return;
    StartRoutine(IVisible());
}

// The entry takes 1 s of camera, 0.5 s of portal growth and 0.5 s of crab growth; IDelayStart then
// adds 2 s, so the boost items are offered about 4 s after OnAppear.
eng::Routine Crab::IVisible() {
    if (eng::GameObject* cam = m_virtualCamera.get()) cam->SetActive(true);
    co_await eng::Wait::Seconds(1);
    if (eng::GameObject* portal = m_portal.get()) eng::DOScale(portal->transform(), m_portalScale, 0.5f);
    co_await eng::Wait::Seconds(0.5f);
    eng::Ref<Crab> self = this;
    if (eng::SkeletonAnimation* s = skeleton.get()) {
        eng::DOScale(s->transform(), m_monsterScale, 0.5f).OnComplete([self] {
            if (Crab* me = self.get()) me->StartRoutine(me->IDelayStart());
        });
    } else {
        StartRoutine(IDelayStart());
    }
}

eng::Routine Crab::IDelayStart() {
    PlayLoop("idle");
    if (eng::GameObject* portal = m_portal.get()) eng::DOScale(portal->transform(), 0.0f, 0.5f);
    // Physics was off since Init, so the crab could not fall while it was still growing.
    if (eng::Rigidbody2D* rb = body()) rb->setSimulated(true);
    if (eng::GameObject* cam = m_virtualCamera.get()) cam->SetActive(false);
    co_await eng::Wait::Seconds(2);
    OfferBoostItems();
}

void Crab::StartBoss() {
    m_start = true;
    Walk();
}

// Sets only the animation; the movement itself comes from FixedUpdate.
void Crab::Walk(bool loop) {
    if (loop) PlayLoop("walk");
}

// Replaces the root's x scale with 1 or -1, so a size for the crab belongs on the skeleton's
// transform, not here.
void Crab::Face() {
    eng::Vec3 s = transform().localScale();
    s.x = m_isRight ? 1.0f : -1.0f;
    transform().setLocalScale(s);
}

eng::Bounds Crab::BoxBounds() const {
    if (const eng::BoxCollider2D* box = m_box.get()) return box->bounds();
    return {transform().position().xy(), {0.5f, 0.5f}};
}

float Crab::EdgeRadius() const {
    const eng::BoxCollider2D* box = m_box.get();
    return box ? box->edgeRadius.get() : 0.0f;
}

void Crab::FixedUpdate() {
    ObjectBoss::FixedUpdate();
    if (!m_start || isDead()) return;
    eng::Rigidbody2D* rb = body();
    // The last phase comes before the fall and wall checks: the crab runs right whatever m_isRight
    // says, and neither turns nor starts a drop.
    if (m_phase == 1) {
        if (rb) rb->setVelocity({m_moveSpeed, rb->velocity().y});
        return;
    }
    if (m_falling) {
        LandingCheck();
        return;
    }
    if (HoldsStill()) return;
    const eng::Vec2 d = Direction();
    const eng::Bounds b = BoxBounds();
    const eng::Vec2 o{b.center.x, b.center.y - 0.5f};
    const bool turn = static_cast<bool>(eng::Physics2D::Raycast(o, d, b.extents.x + m_wallCheckDistance, m_layerWall));
    // With the default m_wallCheckDistance of 0.7 this ray is 0.2 longer than the turn ray. For a
    // half width of 1 they reach 1.9 and 1.7, so the floor is tested before the crab is close
    // enough to turn.
    const bool fall = static_cast<bool>(eng::Physics2D::Raycast(o, d, b.extents.x + 0.9f, m_layerWall));
    if (fall) {
        // The floor under the crab, looked for as far down as the crab is half wide.
        const float down = b.extents.x + EdgeRadius() + 0.2f;
        m_grounded = static_cast<bool>(eng::Physics2D::Raycast(b.center, {0, -1}, down, m_layerWall));
        if (!m_grounded && !m_falling && m_phase == 0) {
            StartRoutine(IFall());
            // Leaving here skips the turn. The hurt during the drop flips m_isRight once; a turn
            // here as well would cancel that and send the crab back to the wall.
            return;
        }
    }
    if (turn) {
        m_isRight = !m_isRight;
        Face();
    }
    // During the hold after a hurt no walking speed is set, so the zero speed from
    // IDelayExecuteKey stays.
    if (m_immortal) return;
    if (rb) rb->setVelocity({d.x * m_moveSpeed, rb->velocity().y});
}

void Crab::IgnoreBallBox(bool ignore) { IgnoreBall(m_box.get(), ignore); }

// Hangs for kHangTime with physics off, then drops. The ball passes through the box from here
// until EndLanding.
eng::Routine Crab::IFall() {
    if (m_phase == 1) co_return;
    IgnoreBallBox(true);
    PlayLoop("fall_1");
    m_falling = true;
    m_hanging = true;
    // Numbers this drop, so that a timeout left from an earlier one can tell it is out of date.
    const int serial = ++m_fallSerial;
    if (eng::Rigidbody2D* rb = body()) rb->setSimulated(false);
    co_await eng::Wait::Seconds(kHangTime);
    m_hanging = false;
    PlayOnce("fall_2");
    if (eng::Rigidbody2D* rb = body()) rb->setSimulated(true);
    // The landing waits for the spikes' hurt; a drop that meets none lands after a while.
    (void)serial;
    StartRoutine(IFallTimeout());
}

eng::Routine Crab::IFallTimeout() {
    const int serial = m_fallSerial;
    co_await eng::Wait::Seconds(kFallTimeout);
    // Does nothing if a newer drop has begun, the fall is over, the landing is already armed by
    // fall_5, a hurt is being held, or the crab is dead. Otherwise the landing is armed 3.5 s
    // after the hang began: 1.5 s of hang and 2 s of drop.
    if (serial != m_fallSerial || !m_falling || !m_landing || m_immortal || isDead()) co_return;
    eng::Log::Info("crab '{}': dropped without meeting spikes; it lands", gameObject().name());
    m_landing = false;
}

// Chains the drop: fall_2 leads into the fall_3 loop, which lasts until spikes start fall_4 or the
// landing check starts fall_7. After spikes, fall_4 and fall_5 lead to the fall_6 loop, and only
// then is the landing armed, so the hurt is played out first.
void Crab::OnAnimComplete(eng::TrackEntry& entry) {
    const std::string& name = entry.animationName();
    if (name == "fall_2") {
        PlayLoop("fall_3");
    } else if (name == "fall_4") {
        PlayOnce("fall_5");
    } else if (name == "fall_5") {
        PlayLoop("fall_6");
        m_landing = false;
    } else if (name == "fall_7") {
        EndLanding();
    }
}

void Crab::LandingCheck() {
    if (m_landing) return;
    const eng::Bounds b = BoxBounds();
    // Measured from the box's centre: a half height of 1, the default 0.2 and an edge radius of
    // 0.1 give a ray of 1.3.
    const float down = b.extents.y + m_landingCheckDistance + EdgeRadius();
    if (eng::Physics2D::Raycast(b.center, {0, -1}, down, m_layerWall)) {
        // Disarms the check at once, so the next physics steps do not restart fall_7 and its
        // completion can arrive.
        m_landing = true;
        PlayOnce("fall_7");
    }
}

void Crab::EndLanding() {
    m_falling = false;
    if (isDead()) return;
    IgnoreBallBox(false);
    Walk();
    Face();
    if (m_currentHp == 1 && !m_keyCutscene.empty()) {
        // Stops the walk until OnCutSceneFinish. Both flags are set before the trigger, so a
        // cutscene that ended within the call would not have its result overwritten.
        m_start = false;
        m_cutscenePending = true;
        GameController::DoTrigger(m_keyCutscene, true, nullptr);
        return;
    }
    OnLandedWalkOn();
}

void Crab::OnTriggerEnter2D(eng::Collider2D& other) {
    if (other.destroyed() || !other.gameObject().CompareTag("flax")) return;
    // Spikes brushed on the death flight still play the hurt and fire the next hurt key (a dead
    // crab loses no more hit points).
    if (m_immortal) return;
    FlaxHurt();
}

void Crab::OnCollisionEnter2D(eng::Collision2D& c) {
    eng::GameObject* other = c.gameObject();
    if (!other || isDead() || !other->CompareTag("Player")) return;
    PushBall(other->GetComponent<eng::Rigidbody2D>(), transform().position().xy(), m_ballForce);
}

void Crab::FlaxHurt() {
    PlayOnce("fall_4");
    Hurt(1, "hit");
    // The fatal hurt fires its hurt key too, once the crab's 0.5 s of immunity have passed.
    m_keyRoutines.push_back(StartRoutine(IDelayExecuteKey()));
}

eng::Routine Crab::IDelayExecuteKey() {
    m_immortal = true;
    if (eng::Rigidbody2D* rb = body()) {
        // Only x and the rotation are frozen; the crab can still fall during the hold.
        rb->setConstraints(eng::kFreezePositionX | eng::kFreezeRotation);
        rb->setVelocity({0, 0});
    }
    co_await eng::Wait::Seconds(kImmortalTime);
    m_immortal = false;
    // Flipped before AfterHurtHold, because an override may save the new direction.
    m_isRight = !m_isRight;
    if (eng::Rigidbody2D* rb = body()) rb->setConstraints(eng::kFreezeRotation);
    AfterHurtHold();
    if (m_keyCounter < static_cast<int>(m_keysExecuteHurt.size())) {
        GameController::DoTrigger(m_keysExecuteHurt[m_keyCounter], false, nullptr);
        // The keys go round: with three of them, four hurts fire keys 0, 1, 2 and 0.
        if (++m_keyCounter >= static_cast<int>(m_keysExecuteHurt.size())) m_keyCounter = 0;
    }
}

void Crab::AfterHurtHold() { PressGroupSignal::Raise(); }

// While active, the ball passes through the box and the trigger body replaces the solid one; when
// it ends, both are swapped back.
void Crab::OnPlayerDezEzur(bool isActive, std::string, std::string) {
    if (isDead()) return;
    IgnoreBallBox(isActive);
    if (eng::GameObject* b = m_body.get()) b->SetActive(!isActive);
    if (eng::GameObject* b = m_bodyTrigger.get()) b->SetActive(isActive);
}

void Crab::OnCutSceneFinish() {
    // The end of any cutscene of the level puts the crab into its last phase.
    if (isDead()) return;
    m_cutscenePending = false;
    m_phase = 1;
    if (eng::GameObject* b = m_body.get())
        if (auto* zone = b->GetComponent<MonsterDamgeable>()) zone->setDamage(3);
    m_start = true;
    Walk();
}

void Crab::OnKill() {
    if (isDead()) return;
    // Takes all remaining points in one hurt, 4 when 4 are left.
    Hurt(m_currentHp, "hit");
    if (eng::GameObject* b = m_bodyTrigger.get()) b->SetActive(false);
}

void Crab::Dead() {
    ObjectBoss::Dead();
    DeadWithAnim();
}

void Crab::DeadWithAnim() {
    // A hurt key still waiting fires after the death: the hurt routines run on.
    if (eng::Rigidbody2D* rb = body()) {
        // Without gravity the body does not pull against the flight tween.
        rb->setGravityScale(0);
        rb->setVelocity({0, 0});
        rb->setConstraints(eng::kFreezeRotation);
    }
    if (eng::GameObject* cam = m_virtualCamera.get()) {
        eng::Vec3 p = cam->transform().localPosition();
        p.x += 0.5f;
        cam->transform().setLocalPosition(p);
        cam->SetActive(true);
    }
    // A trigger no longer blocks anything, so the flight can pass through walls and the ball.
    if (eng::BoxCollider2D* box = m_box.get()) box->isTrigger = true;
    eng::Ref<Crab> self = this;
    if (eng::SkeletonAnimation* s = skeleton.get()) {
        eng::Ref<eng::Transform> look = &s->transform();
        // The tween's value is not used; it only keeps the callback running for m_rotateTime. Each
        // update turns by m_rotateEulerPerFrame, so 120 updates at 10 degrees make 1200 degrees.
        m_spin = eng::Tweens::Float(0, m_deadEuler, m_rotateTime, [self, look](float) {
            Crab* me = self.get();
            eng::Transform* t = look.get();
            if (!me || !t) return;
            // Turn about the middle of the crab's drawing, not about its feet.
            eng::Vec2 pivot = t->position().xy();
            if (eng::Renderer* r = t->gameObject().GetComponent<eng::Renderer>()) pivot = r->bounds().center;
            const float a = me->m_rotateEulerPerFrame * 3.14159265f / 180.0f;
            const eng::Vec2 rel = t->position().xy() - pivot;
            // The position circles the pivot by the same angle as the rotation below; a position 1
            // to the right of the pivot moves to about (0.98, 0.17) after 10 degrees.
            const eng::Vec2 turned{rel.x * std::cos(a) - rel.y * std::sin(a), rel.x * std::sin(a) + rel.y * std::cos(a)};
            t->setPosition({pivot.x + turned.x, pivot.y + turned.y, t->position().z});
            t->setRotation(t->rotation() + me->m_rotateEulerPerFrame);
        });
        m_shrink = eng::DOScale(s->transform(), 0.0f, m_rotateTime).OnComplete([self] {
            Crab* me = self.get();
            if (!me) return;
            if (eng::GameObject* fx = me->m_disapearEff.get()) {
                eng::Vec2 at = me->transform().position().xy();
                if (eng::SkeletonAnimation* sk = me->skeleton.get())
                    if (eng::Renderer* r = sk->gameObject().GetComponent<eng::Renderer>()) at = r->bounds().center;
                fx->transform().setPosition({at.x, at.y, 0});
                fx->SetActive(true);
            }
            me->StartRoutine(me->IDelayEff());
        });
    } else {
        StartRoutine(IDelayEff());
    }
    const eng::Vec3 from = transform().position();
    const PlayerView* view = m_player.get();
    const bool leftOfBall = view && from.x < view->transform().position().x;
    // Away from the ball and up: from (2, 1) with the ball at x 5 the crab flies to (-4, 7). With
    // no ball it goes right.
    const eng::Vec3 to{from.x + (leftOfBall ? -6.0f : 6.0f), from.y + 6, from.z};
    m_flight = eng::DOMove(transform(), to, m_rotateTime).SetEase(eng::Ease::OutCubic);
}

// The reward and the dead trigger come first and the object goes 1.1 s later, about 4.6 s after
// the death with the default m_rotateTime.
eng::Routine Crab::IDelayEff() {
    co_await eng::Wait::Seconds(1.5f);
    if (eng::GameObject* cam = m_virtualCamera.get()) cam->SetActive(false);
    OnDeadFinish(true);
    if (TriggerController* keys = m_triggerController.get()) keys->TriggerDead();
    co_await eng::Wait::Seconds(1.1f);
    DestroySelf();
}

ENGINE_REGISTER(ObjectBossCrab)
} // namespace game
