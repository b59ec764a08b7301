/*
 * Takes the ball through a chain of swallowing, presenting, firing and flying, with m_player
 * holding it from entry to release. OnTriggerEnter2D starts IPrepare, whose tween sets m_ready;
 * OnJump then leads to Shoot, by animation event or by timer. Update watches the flight and calls
 * EndFlight at a wall. EndFlight is also the way out when the ball is hurt, the cannon is
 * destroyed or another entry comes, so whatever the earlier steps change on the ball must be put
 * back there.
 */
#include "level/ObjectCanonBall.h"

#include "core/SoundManager.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "play/ball/InputController.h"
#include "play/ball/PlayerMovement.h"
#include "play/ball/PlayerView.h"
#include "play/hub/GameController.h"

#include <cmath>

namespace game {

namespace {
// The shot leaves at the firing animation's "attack" event; a cannon whose skeleton has no such
// event (or no skeleton) fires this long after the jump.
constexpr float kAttackTime = 0.25f;

// True only if the "attack" animation itself carries an "attack" event. OnJump relies on this
// answer: a wrong true would leave the shot waiting for an event that never comes.
bool HasAttackEvent(const eng::SkeletonAnimation* s) {
    if (!s || !s->valid()) return false;
    const eng::SkeletonAnimationData* attack = s->skeletonData()->FindAnimation("attack");
    if (!attack) return false;
    for (const auto& e : attack->events)
        if (e.data && e.data->name == "attack") return true;
    return false;
}
} // namespace

void ObjectCanonBall::DeclareFields(eng::FieldSet<ObjectCanonBall>& f) {
    ENGINE_FIELDS(f, m_speed, m_skeleton, m_target, m_rootBone, m_audioSwallow, m_audioShoot);
}

eng::Vec2 ObjectCanonBall::Muzzle() const {
    const eng::Transform* m = m_rootBone.get();
    return (m ? m->position() : transform().position()).xy();
}

void ObjectCanonBall::PointAt(eng::Transform& barrel, eng::Vec2 target) {
    const eng::Vec2 from = barrel.position().xy();
    const eng::Vec2 d{target.x - from.x, target.y - from.y};
    // Two points this close give no usable angle, so the barrel keeps its rotation.
    if (d.Length() <= 0.00001f) return;
    // The 90 degrees make up for a barrel drawn pointing up: a target straight above gives 90 - 90
    // = 0, one to the right 0 - 90 = -90.
    barrel.setRotation(std::atan2(d.y, d.x) * eng::kRad2Deg - 90.0f);
}

void ObjectCanonBall::Start() {
    m_subs.Add(InputController::jumpAction, this, &ObjectCanonBall::OnJump);
    m_subs.Add(GameController::ballHurtEvent, this, &ObjectCanonBall::OnHurt);
    // Loading a save point or reviving also clears the flag, so the cannon accepts the ball again
    // without waiting for another hurt event.
    m_subs.Add(GameController::loadSavePointEvent, [this](OptVec2) { m_ballDead = false; });
    m_subs.Add(GameController::updateRevivalCameraEvent, [this](eng::Vec3) { m_ballDead = false; });
    if (eng::SkeletonAnimation* s = m_skeleton.get(); s && s->valid())
        m_subs.Add(s->state().EventFired, [this](eng::TrackEntry& e, const eng::SkeletonEvent& ev) {
            // m_firing ties the event to a jump, and clearing it before Shoot lets one jump fire
            // one shot.
            if (!m_firing || e.animationName() != "attack" || ev.name() != "attack") return;
            m_firing = false;
            Shoot();
        });
    StartRoutine(ISetUp());
}

void ObjectCanonBall::OnDestroy() {
    m_subs.Clear();
    m_present.Kill();
    // Without this a ball still held would stay kinematic after the cannon is gone.
    if (m_player.get()) EndFlight();
}

eng::Routine ObjectCanonBall::ISetUp() {
    // The aim is taken once, after two frames, and this version doesn't follow a target that moves
    // later.
    co_await eng::Wait::Frames{2};
    AimFrom(Muzzle());
}

void ObjectCanonBall::AimFrom(eng::Vec2 from) {
    const eng::Transform* target = m_target.get();
    if (!target) return;
    const eng::Vec2 to = target->position().xy();
    const eng::Vec2 d{to.x - from.x, to.y - from.y};
    m_direction = d.Length() <= 0.00001f ? eng::Vec2{} : d.Normalized();
}

eng::Tween ObjectCanonBall::Present(PlayerView& view) {
    const eng::Vec2 muzzle = Muzzle();
    // The ball stops one unit from the muzzle along the aim: a muzzle at (2, 3) with direction (0,
    // 1) puts it at (2, 4).
    return eng::DOMove(view.transform(), {muzzle.x + m_direction.x, muzzle.y + m_direction.y, 0}, kPresentTime);
}

void ObjectCanonBall::OnTriggerEnter2D(eng::Collider2D& other) {
    if (other.destroyed() || m_active || m_ballDead || !other.gameObject().CompareTag("Player")) return;
    auto* view = other.gameObject().GetComponent<PlayerView>();
    if (!view || !view->GetComponent<PlayerMovement>()) return;
    // A new entry ends the flight of the ball fired before.
    if (m_player.get()) EndFlight();
    // Also drops an IFire still waiting from the last jump, which would otherwise shoot the new
    // ball early.
    StopAllRoutines();
    m_firing = false;
    m_player = view;
    // The wall probe stays off until the presenting tween completes; EndFlight turns it on again
    // if that is cut short.
    view->GetComponent<PlayerMovement>()->SetWallCheck(false);
    m_active = true;
    StartRoutine(IPrepare());
}

eng::Routine ObjectCanonBall::IPrepare() {
    PlayerView* view = m_player.get();
    if (!view) co_return;
    SoundManager::PlaySound(m_audioSwallow.clip, false, false, false);
    view->Visible(false);
    view->GetComponent<PlayerMovement>()->KinematicBody(true);
    OnSwallow(*view);
    const eng::Vec2 muzzle = Muzzle();
    view->transform().setPosition({muzzle.x, muzzle.y, 0});
    co_await eng::Wait::Frames{kHiddenFrames};
    // Read again after the wait, because the ball may have been destroyed or released in those
    // frames.
    view = m_player.get();
    if (!view) co_return;
    view->Visible(true);
    m_present = Present(*view).OnComplete([this] {
                        if (PlayerView* v = m_player.get()) v->GetComponent<PlayerMovement>()->SetWallCheck(true);
                        // Set only when the ball has reached its place, so an earlier jump is
                        // ignored.
                        m_ready = true;
                    });
}

void ObjectCanonBall::OnJump() {
    if (!m_ready || !m_player.get()) return;
    // Clearing m_ready blocks a second jump for this shot; clearing m_active lets the cannon take
    // a ball again while this one flies.
    m_active = m_ready = false;
    eng::SkeletonAnimation* s = m_skeleton.get();
    // There are three cases: with the event, the shot waits for it; with an "attack" animation but
    // no event, the animation plays and the timer fires; with neither, the timer alone does.
    m_firing = HasAttackEvent(s);
    if (s && s->valid() && s->skeletonData()->FindAnimation("attack")) {
        s->state().SetAnimation(0, "attack", false);
        s->state().AddAnimation(0, "idle", true, 0);
    }
    if (!m_firing) StartRoutine(IFire());
}

eng::Routine ObjectCanonBall::IFire() {
    co_await eng::Wait::Seconds{kAttackTime};
    Shoot();
}

void ObjectCanonBall::Shoot() {
    PlayerView* view = m_player.get();
    if (!view) return;
    PlayerMovement* move = view->GetComponent<PlayerMovement>();
    SoundManager::PlaySound(m_audioShoot.clip, false, false, false);
    BeforeShot(*view);
    move->SetTrigger(true);
    // The reach and the trigger flag last for the flight only, and EndFlight resets both.
    move->ImproveWallCheckDistance(WallReach(), m_direction);
    // Still kinematic: the ball flies straight, without gravity.
    if (auto* rb = move->playerRigidbody.get()) rb->setVelocity({m_speed * m_direction.x, m_speed * m_direction.y});
    // An aim straight up or down has an x of 0 and faces -1.
    move->setFaceDirection(m_direction.x > 0 ? 1 : -1);
    m_flying = true;
}

void ObjectCanonBall::Update() {
    if (!m_flying) return;
    PlayerView* view = m_player.get();
    if (!view) {
        m_flying = false;
        return;
    }
    PlayerMovement* move = view->GetComponent<PlayerMovement>();
    // The wall probe is what ends the flight, as the ball passes through solid ground as a
    // trigger.
    if (!move || move->isWalled()) {
        EndFlight();
        return;
    }
    GameController::UpdateTargetYCamera(view->transform().position().y);
}

// Works at any stage, not just in flight: for a ball still being presented it undoes the hiding
// and the kinematic body from IPrepare. With no ball it only clears the fields.
void ObjectCanonBall::EndFlight() {
    m_flying = false;
    PlayerView* view = m_player.get();
    // Gone with the level: nothing to give back.
    PlayerMovement* move = view ? view->GetComponent<PlayerMovement>() : nullptr;
    if (view && move) {
        // Called while m_player is still set and before the ball gets its normal body back, so an
        // override sees it as it was in the cannon's care.
        OnRelease(*view);
        view->Visible(true);
        move->SetWallCheck(true);
        move->SetTrigger(false);
        move->ImproveWallCheckDistance(0, {});
        move->DynamicBody();
    }
    m_player = nullptr;
}

void ObjectCanonBall::OnHurt(bool isDead) {
    // Kept even when this cannon holds no ball, since OnTriggerEnter2D turns a dead one away.
    m_ballDead = isDead;
    if (!m_player.get()) return;
    StopAllRoutines();
    m_firing = false;
    // Killed before the release: a tween left running would go on moving the freed ball and at its
    // end set m_ready on an empty cannon.
    m_present.Kill();
    EndFlight();
    // Open again: the next ball (the revived one) may be taken.
    m_active = m_ready = false;
}

ENGINE_REGISTER(ObjectCanonBall)
} // namespace game
