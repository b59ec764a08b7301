/*
 * Drives the wolf that chases the ball in one horizontal direction. Update decides whether it
 * waits, holds back for a moment or runs; running sets the velocity and casts a box ahead to find
 * the ball or an obstacle to jump. FixedUpdate refreshes the ground state and the speed that the
 * next Update uses. Events from GameController and MainController start, pause and end the chase.
 * Three flags steer this: m_stop halts movement and touches, m_finish lets the wolf run on past
 * the ball, and m_over makes the pause popup irrelevant.
 */
#include "pets/ride/ObjectWolf.h"

#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/SoundManager.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "play/ball/PlayerMovement.h"
#include "play/hub/GameController.h"

#include <cmath>

namespace game {

using eng::Vec2;
using eng::Vec3;

void ObjectWolf::DeclareFields(eng::FieldSet<ObjectWolf>& f) {
    ENGINE_FIELDS(f, m_skeleton, m_rigidbody2D, m_maxVelocity, m_maxForceVelocityY, m_rangeSpeedUpWolf,
        m_percentReduceSpeed, m_groundLayer, m_midCollider, m_botCollider, m_friction0, m_friction1, m_audioWolfHowl,
        m_audioWolfJump, m_audioLoopWolfGr, m_loopWolfHowl, m_timeWaitWolfHowl, m_soundWolfHowlRadius, m_target);
}

// The wolf begins stopped, so Update and FixedUpdate do nothing until m_stop is cleared.
// References set as fields are kept; the lookups fill only empty ones.
void ObjectWolf::Awake() {
    m_isGrounded = m_finish = m_keepMove = false;
    m_stop = true;
    m_animState = AnimState::Idle;
    m_wolfState = WolfState::Idle;
    if (!m_rigidbody2D) m_rigidbody2D = GetComponent<eng::Rigidbody2D>();
    if (!m_skeleton) m_skeleton = GetComponentInChildren<eng::SkeletonAnimation>();
}

void ObjectWolf::OnEnable() {
    // A filled list means the handlers are already attached; adding them again would run each one
    // twice per event.
    if (!m_subs.Empty()) return;
    m_subs.Add(GameController::onReadyModeEvent, this, &ObjectWolf::OnReadyMode);
    m_subs.Add(GameController::onBeginModeEvent, this, &ObjectWolf::OnBeginMode);
    m_subs.Add(GameController::onFailMissionEvent, this, &ObjectWolf::OnFailMission);
    m_subs.Add(GameController::onCompleteMissionEvent, this, &ObjectWolf::OnCompleteMission);
    m_subs.Add(GameController::finishEvent, this, &ObjectWolf::OnFinish);
    m_subs.Add(MainController::openPopupEvent, this, &ObjectWolf::OnOpenPopup);
    m_subs.Add(MainController::closePopupEvent, this, &ObjectWolf::OnClosePopup);
    m_subs.Add(groundEvent, this, &ObjectWolf::OnGround);
    if (auto* sk = m_skeleton.get(); sk && sk->valid())
        m_subs.Add(sk->animationState().Complete, [this](eng::TrackEntry& e) { OnComplete(e); });
}

void ObjectWolf::OnDisable() {
    StopRoutine(m_wolfHowRotine);
    m_subs.Clear();
}

void ObjectWolf::Start() { StartRoutine(IStart()); }

eng::Routine ObjectWolf::IStart() {
    if (!m_target) {
        if (auto* ball = eng::Scene::FindObjectOfType<PlayerMovement>()) m_target = &ball->transform();
        co_await eng::Wait::NextFrame{};
    }
    const float ballX = m_target ? m_target->position().x : transform().position().x;
    // A wolf at x 10 with the ball at 4 gets direction -1 and runs left; at 4 with the ball at 10
    // it gets 1. Without a target it compares its own x with itself and gets 1. The scale takes
    // the opposite sign.
    m_direction = transform().position().x > ballX ? -1.0f : 1.0f;
    transform().setLocalScale({-m_direction, 1, 1});
    m_velocity = m_maxVelocity;
    PlayAnim(ANIMATION_IDLE, true);
    StopRoutine(m_wolfHowRotine);
    m_wolfHowRotine = StartRoutine(IWolfHowl());
}

void ObjectWolf::PlayAnim(const char* name, bool loop) {
    if (auto* sk = m_skeleton.get(); sk && sk->valid()) sk->animationState().SetAnimation(0, name, loop);
}

void ObjectWolf::Howl() {
    if (!m_audioWolfHowl) return;
    const Vec3 p = transform().position();
    SoundManager::PlaySound3D(m_audioWolfHowl.clip, 20, false, {p.x, p.y});
}

void ObjectWolf::OnReadyMode() {
    Howl();
    m_animState = AnimState::Begin;
    PlayAnim(ANIMATION_BEGIN, false);
}

// Chains animations by state. After Stop, the jump down is followed by the begin animation, and
// the wolf turns round when that ends. After Begin it goes back to looping idle.
void ObjectWolf::OnComplete(eng::TrackEntry&) {
    if (m_animState == AnimState::Stop) {
        // Set to Idle before the next animation plays, so that its completion matches neither
        // branch here and only the turn callback acts on it.
        m_animState = AnimState::Idle;
        auto* sk = m_skeleton.get();
        eng::TrackEntryPtr entry = (sk && sk->valid()) ? sk->animationState().SetAnimation(0, ANIMATION_BEGIN, false) : nullptr;
        // The callback may run after the wolf is gone, hence the tested reference. Without a track
        // entry there is nothing to wait for and the turn happens at once.
        auto turn = [self = eng::Ref<ObjectWolf>(this)] {
            ObjectWolf* w = self.get();
            if (!w) return;
            w->m_direction = -w->m_direction;
            w->transform().setLocalScale({-w->m_direction, 1, 1});
            w->m_stop = true;
        };
        if (entry) entry->Complete.Add([turn](eng::TrackEntry&) { turn(); });
        else turn();
        Howl();
    } else if (m_animState == AnimState::Begin) {
        m_animState = AnimState::Idle;
        PlayAnim(ANIMATION_IDLE, true);
    }
}

float ObjectWolf::DistanceToBall() const {
    // With no target the ball counts as very far away, which gives full speed in FixedUpdate.
    if (!m_target) return 1e9f;
    const Vec3 a = transform().position(), b = m_target->position();
    return std::hypot(a.x - b.x, a.y - b.y);
}

void ObjectWolf::Lock() {
    if (auto* rb = m_rigidbody2D.get()) rb->setConstraints(eng::kFreezeAll);
}

// Rotation stays frozen even when unlocked, so the wolf cannot tip over.
void ObjectWolf::Unlock() {
    if (auto* rb = m_rigidbody2D.get()) rb->setConstraints(eng::kFreezeRotation);
}

void ObjectWolf::WaitPrey() {
    if (auto* rb = m_rigidbody2D.get()) rb->setVelocity({});
    Lock();
    m_animState = AnimState::Idle;
    PlayAnim(ANIMATION_IDLE, true);
}

void ObjectWolf::Update() {
    if (m_stop || !m_target) return;
    // Once m_finish is set the ball's position no longer holds the wolf back, and it runs on past
    // it.
    if (!m_finish) {
        // Positive when the wolf has overtaken the ball in its running direction: direction -1,
        // wolf at 8 and ball at 10 give 2, so it waits.
        const float ahead = m_direction * (transform().position().x - m_target->position().x);
        if (ahead > 0) {
            // Acts only on entering Wait; otherwise the idle animation would restart every frame.
            if (m_wolfState != WolfState::Wait) {
                m_wolfState = WolfState::Wait;
                eng::Log::Info("[DEBUG] - Wait Move!!!");
                WaitPrey();
            }
            return;
        }
        if (m_wolfState == WolfState::Wait) {
            m_wolfState = WolfState::Run;
            Unlock();
            // When the ball has the lead again, the wolf still stands for TIME_DELAY before it
            // runs.
            m_timeWait = eng::Time::time() + TIME_DELAY;
        }
        if (eng::Time::time() < m_timeWait) return;
    }
    WolfMoveWithAI(m_direction);
}

void ObjectWolf::SetMaterial(const eng::PhysicsMaterial2D& m) {
    // Asked for every running frame: the colliders are walked only when the material changes.
    if (m_materialSet && m_material == m) return;
    // Without this flag, a first request equal to the default m_material would be skipped and the
    // colliders would never receive it.
    m_materialSet = true;
    m_material = m;
    for (eng::Collider2D* c : gameObject().GetComponentsInChildren<eng::Collider2D>())
        if (!c->isTrigger) c->sharedMaterial = m;
}

// Sets only the horizontal speed and keeps the vertical one, so jumps and falls go on undisturbed.
// The run animation waits until the body is out of the air, so it does not cut off the jump.
void ObjectWolf::MoveWolf(float direction) {
    SetMaterial(m_friction0);
    if (auto* rb = m_rigidbody2D.get()) {
        rb->setFreezeRotation(true);
        rb->setVelocity({m_velocity * direction, rb->velocity().y});
    }
    // From here on CheckGrounded no longer switches to m_friction1, which would work against the
    // run.
    m_keepMove = true;
    if (m_animState != AnimState::Move && m_bodyState != BodyState::Air) {
        m_animState = AnimState::Move;
        PlayAnim(ANIMATION_RUN, true);
    }
}

// Climbs the parents, so colliders on the wolf's child objects count as its own too.
bool ObjectWolf::IsOwn(const eng::Collider2D* c) const {
    for (const eng::Transform* t = &c->transform(); t; t = t->parent())
        if (t == &transform()) return true;
    return false;
}

// Moves first, then looks 0.2 units ahead with a box the size of the middle collider. Without that
// collider the wolf still runs, but neither jumps nor catches the ball by this cast.
void ObjectWolf::WolfMoveWithAI(float direction) {
    MoveWolf(direction);
    eng::Collider2D* mid = m_midCollider.get();
    if (!mid) return;
    const eng::Bounds b = mid->bounds();
    std::vector<eng::GameObject*> seen;
    for (const eng::RaycastHit2D& h : eng::Physics2D::BoxCastAll(b.center, b.size(), 0, {direction, 0}, 0.2f, m_groundLayer)) {
        eng::Collider2D* c = h.collider.get();
        if (!c || IsOwn(c)) continue;
        seen.push_back(&c->gameObject());
    }
    const Vec3 me = transform().position();
    const Vec3 ball = m_target ? m_target->position() : me;
    const float d = std::hypot(me.x - ball.x, me.y - ball.y);
    for (eng::GameObject* o : seen) {
        if (o->CompareTag("Player")) {
            // A ball that is seen but still too far off ends the whole loop, so obstacles later in
            // the list cause no jump in this frame.
            if (d >= kCatchDistance || m_stop) break;
            if (m_target && o == &m_target->gameObject()) {
                OnHit();
                return;
            }
            continue;
        }
        // Something in the way: over it, unless the ball is right there to be caught.
        if (d >= kJumpBallDistance || !m_stop) JumpWolf();
    }
}

void ObjectWolf::JumpWolf() {
    if (!m_isGrounded) return;
    if (auto* rb = m_rigidbody2D.get()) rb->setVelocity({rb->velocity().x, m_maxForceVelocityY});
    // m_isGrounded can still be true just after take-off, because fast rising skips the ground
    // check. The push may then repeat, but the sound, the animation and the count happen once per
    // jump.
    if (m_bodyState == BodyState::Air) return;
    m_animState = AnimState::Jump;
    m_bodyState = BodyState::Air;
    ++m_jumps;
    if (m_audioWolfJump) SoundManager::PlaySound(m_audioWolfJump.clip, false, false, false);
    PlayAnim(ANIMATION_JUMP_UP, false);
}

void ObjectWolf::FixedUpdate() {
    if (m_stop) return;
    eng::Rigidbody2D* rb = m_rigidbody2D.get();
    // Tests the ground only while the vertical speed is at most about 1: 0.5 gives 5000 and is
    // checked, 5 gives 50000 and is not. Right after take-off the box would still reach the ground
    // and end the Air state too early.
    if (rb && std::floor(rb->velocity().y * 10000) <= 10000) CheckGrounded();
    // m_percentReduceSpeed is used as a plain factor: 0.8 turns a maximum of 10 into 8 when the
    // ball is near.
    m_velocity = DistanceToBall() < m_rangeSpeedUpWolf ? m_maxVelocity * m_percentReduceSpeed : m_maxVelocity;
}

void ObjectWolf::CheckGrounded() {
    m_isGrounded = false;
    if (eng::Collider2D* bot = m_botCollider.get()) {
        const eng::Bounds b = bot->bounds();
        // Leaves out the wolf's own colliders, which could otherwise pass for ground.
        auto other = [](const eng::Collider2D& c, const void* wolf) { return !static_cast<const ObjectWolf*>(wolf)->IsOwn(&c); };
        if (eng::Physics2D::BoxCastHitsAny(b.center, b.size(), 0, {0, -1}, 0.2f, m_groundLayer, other, this)) {
            m_isGrounded = true;
            if (!m_keepMove) SetMaterial(m_friction1);
        }
    }
    // Raised at every check, changed or not; OnGround turns it into m_bodyState, which the jump
    // and run animations depend on.
    groundEvent.Raise(m_isGrounded);
}

void ObjectWolf::OnGround(bool grounded) { m_bodyState = grounded ? BodyState::Ground : BodyState::Air; }

void ObjectWolf::Touch(eng::GameObject* other) {
    // The tag alone is not enough: the object must also carry PlayerMovement. A stopped wolf
    // catches nothing.
    if (m_stop || !other || !other->CompareTag("Player") || !other->GetComponent<PlayerMovement>()) return;
    OnHit();
}

void ObjectWolf::OnCollisionEnter2D(eng::Collision2D& collision) { Touch(collision.gameObject()); }
void ObjectWolf::OnTriggerEnter2D(eng::Collider2D& other) { Touch(&other.gameObject()); }

void ObjectWolf::OnHit() {
    // Set first, so further contacts with the ball do not count as another hit.
    m_stop = true;
    m_over = true;
    if (auto* rb = m_rigidbody2D.get()) rb->setVelocity({});
    const int health = MainModel::gameInfo ? MainModel::gameInfo->health : 0;
    // Takes all the health at once: with 3 left it sends -3. Without gameInfo it sends 0.
    GameController::UpdateHealth(-health);
    GameController::FinishMode(false);
}

void ObjectWolf::OnCompleteMission() {
    m_over = true;
    Howl();
    // The Begin state makes OnComplete return the wolf to idle after this animation.
    m_animState = AnimState::Begin;
    if (auto* sk = m_skeleton.get(); sk && sk->valid()) {
        sk->animationState().ClearTracks();
        sk->animationState().SetAnimation(0, ANIMATION_BEGIN, false);
    }
}

void ObjectWolf::OnFailMission() {
    // Set before the calls below, so that an OnFinish arriving later returns early; it also ends
    // the howl loop.
    m_finish = true;
    m_over = true;
    Howl();
    GameController::BeginMegaSpinMode(true);
    if (auto* rb = m_rigidbody2D.get()) rb->setVelocity({});
    m_animState = AnimState::Stop;
    PlayAnim(ANIMATION_JUMP_DOWN, false);
}

void ObjectWolf::OnFinish(Vec2, Vec2) {
    if (m_finish) return;  // the escape was told already
    GameController::BeginMegaSpinMode(true);
    GameController::FaildMission();
}

void ObjectWolf::OnOpenPopup(PopupType type, bool) {
    // A chase already won or lost stays over, whatever the pause does.
    if (type != PopupType::Pause || m_over) return;
    // Pausing again during the countdown must cancel it, or the wolf would be unlocked while the
    // popup is open.
    StopRoutine(m_cooldown);
    if (auto* rb = m_rigidbody2D.get()) rb->setVelocity({});
    GameController::BeginMegaSpinMode(true);
    Lock();
}

void ObjectWolf::OnClosePopup(PopupType type) {
    if (type != PopupType::Pause || m_over) return;
    StopRoutine(m_cooldown);
    m_cooldown = StartRoutine(ICooldownStart());
}

// Tells GameController about the countdown, stays locked for three seconds, then frees the body
// before the chase is resumed.
eng::Routine ObjectWolf::ICooldownStart() {
    m_animState = AnimState::Idle;
    PlayAnim(ANIMATION_IDLE, true);
    GameController::CooldownMode();
    co_await eng::Wait::Seconds{static_cast<float>(3)};
    Unlock();
    GameController::BeginMegaSpinMode(false);
}

// Ends at once if looping is switched off. Otherwise it idles frame by frame while the wolf is
// stopped, and leaves for good once the chase is finished or there is no clip. The position is
// read anew for each howl, because the wolf has moved since the last.
eng::Routine ObjectWolf::IWolfHowl() {
    if (!m_loopWolfHowl) co_return;
    while (true) {
        while (m_stop && !m_finish) co_await eng::Wait::NextFrame{};
        if (m_finish || !m_audioLoopWolfGr) co_return;
        const Vec3 p = transform().position();
        SoundManager::PlaySound3D(m_audioLoopWolfGr.clip, m_soundWolfHowlRadius, false, {p.x, p.y});
        co_await eng::Wait::Seconds{m_timeWaitWolfHowl};
    }
}

ENGINE_REGISTER(ObjectWolf)
} // namespace game
