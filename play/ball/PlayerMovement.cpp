/*
 * Moves the ball through its rigidbody. Input actions only record a direction in m_inputMove;
 * FixedUpdate turns it into torque and horizontal speed, then casts for ground and walls, and the
 * next step's Move uses those results. Jumps act at once from their action. m_dead, m_activeMove
 * and m_activeJump gate all this, and game events, zones and carriers change them together with
 * the speeds, gravity and rotation lock.
 */
#include "play/ball/PlayerMovement.h"

#include "engine/base/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "play/hub/GameController.h"
#include "play/ball/InputController.h"
#include "play/ball/PlayerView.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace game {

using eng::Vec2;
using eng::Vec3;

void PlayerMovement::DeclareFields(eng::FieldSet<PlayerMovement>& f) {
    ENGINE_FIELDS(f, m_torqueSpeed, m_moveSpeed, m_jumpSpeed, m_groundLayer, m_wallLayer, playerRigidbody,
        m_maxVelocityY);
}


void PlayerMovement::Awake() {
    m_subs.Add(InputController::leftAction, this, &PlayerMovement::OnMoveLeft);
    m_subs.Add(InputController::rightAction, this, &PlayerMovement::OnMoveRight);
    m_subs.Add(InputController::jumpAction, this, &PlayerMovement::OnJump);
    m_subs.Add(InputController::releaseMove, this, &PlayerMovement::OnReleaseMove);
    m_subs.Add(GameController::stopPlayerEvent, this, &PlayerMovement::Stop);
    m_subs.Add(GameController::resumePlayerEvent, this, &PlayerMovement::Resume);
    m_subs.Add(GameController::bossAppearEvent, this, &PlayerMovement::OnBossAppear);
    m_subs.Add(GameController::activeInputEvent, this, &PlayerMovement::OnActiveInput);
    m_subs.Add(GameController::completeLuckyChestEvent, this, &PlayerMovement::OnLuckyChestComplete);

    if (!playerRigidbody) playerRigidbody = gameObject().GetComponent<eng::Rigidbody2D>();
    m_collider = gameObject().GetComponent<eng::CircleCollider2D>();
    if (!playerRigidbody) eng::Log::Error("PlayerMovement on '{}': no Rigidbody2D, the ball cannot move", gameObject().name());
    m_followingObjects.clear();
    m_weightLessZones.clear();
    m_parent = transform().parent();
    m_firstParent = transform().parent();
    if (auto* rb = playerRigidbody.get()) m_baseMass = rb->mass();
    // The authored speeds are kept so that SetWeightLess and IHyposis scale from them and not from
    // an already scaled value.
    m_baseMoveSpeed = m_moveSpeed;
    m_baseJumpSpeed = m_jumpSpeed;
    m_activeJump = m_activeMove = m_activeTorque = m_canCheckWall = true;
    m_moveLeftBuff = m_moveRightBuff = 1;
    // Gives the first FixedUpdate a real height to compare with when it works out m_isFalling.
    if (auto* rb = playerRigidbody.get()) m_lastPosY = rb->position().y;
}

// A ball disabled between a jump and its re-arm can jump again once enabled.
void PlayerMovement::OnEnable() { m_activeJump = true; }

void PlayerMovement::OnDestroy() {
    m_subs.Clear();
}

// Size is asked of the PlayerView on the same object; a ball without one does not count as big.
bool PlayerMovement::IsBig() const {
    auto* v = gameObject().GetComponent<PlayerView>();
    return v && v->DezEzur();
}

void PlayerMovement::FixedUpdate() {
    auto* rb = playerRigidbody.get();
    if (m_dead || !rb) return;
    // Compares with the height stored at the end of the last step, so it must run before
    // m_lastPosY is overwritten; GroundCheck needs the result for one-way platforms.
    m_isFalling = rb->position().y < m_lastPosY;
    if (m_activeMove) Move(eng::Time::deltaTime());
    GroundCheck();
    WallCheck();
    m_lastPosY = rb->position().y;
    Vec2 v = rb->velocity();
    // Limits upward speed only, and only when the authored limit is above 10: with 20, a rise of
    // 25 becomes 20, while a limit of 8 has no effect.
    if (v.y > m_maxVelocityY && m_maxVelocityY > 10) rb->setVelocity({v.x, m_maxVelocityY});
}

void PlayerMovement::Move(float dt) {
    auto* rb = playerRigidbody.get();
    // Without input the body is left to physics; nothing here brakes it.
    if (m_inputMove == 0 || !rb) return;
    Vec2 v = rb->velocity();
    float target;
    if (m_isGrounded) {
        // Torque doubles when the ball stands on a box while against a wall.
        float box = (m_curentBoxObject && m_isWalled) ? 2.0f : 1.0f;
        if (m_activeTorque) {
            // Closes a part of the gap to full torque each step; the clamp to 1 keeps a long step
            // from overshooting.
            m_currentTorque += (m_torqueSpeed - m_currentTorque) * std::clamp(dt * M_TORQUE_SMOOTHING, 0.0f, 1.0f);
            // Negative torque is clockwise: a right input rolls the ball to the right.
            rb->AddTorque(box * (-m_currentTorque * static_cast<float>(m_inputMove)), eng::ForceMode2D::Force);
        }
        // On the ground the target is at most 2 above the current speed and capped at m_moveSpeed:
        // with a cap of 6 and v.x at 5, a right input gives min(7, 6) = 6. Against a wall the base
        // is 0, so the ball does not press into it.
        float base = m_isWalled ? 0.0f : v.x + 2.0f * static_cast<float>(m_inputMove);
        target = m_inputMove > 0 ? std::min(base, m_moveSpeed) * m_moveRightBuff
                                 : std::max(base, -m_moveSpeed) * m_moveLeftBuff;
    } else {
        // In the air the step is 1.5 and the cap 1.5 times m_moveSpeed, so a speed of 6 allows 9;
        // the left and right buffs do not apply here.
        float base = v.x + 1.5f * static_cast<float>(m_inputMove);
        target = m_inputMove > 0 ? std::min(base, 1.5f * m_moveSpeed) : std::max(base, -1.5f * m_moveSpeed);
    }
    if (!m_isInLuma) {
        // Only x moves: the vertical target is its own value and its reference stays zero.
        float ref = m_velocity.x;
        // SmoothDamp updates ref, which is kept in m_velocity so that the smoothing continues in
        // the next step.
        float x = eng::Mathf::SmoothDamp(v.x, target, ref, dt * M_MOVEMENT_SMOOTHING, dt);
        m_velocity = {ref, 0, 0};
        rb->setVelocity({x, v.y});
        v.x = x;
    }
    if (IsBig() && std::fabs(v.x) >= 1) GameController::VibrateCamera(0.2f);
    constexpr float eps = std::numeric_limits<float>::denorm_min();
    if (v.x < eps) m_faceDirection = -1;
    else if (v.x > eps) m_faceDirection = 1;
}

float PlayerMovement::GroundCastRadius() const {
    float r = m_collider ? m_collider->radius.get() : 0.5f;
    return r * transform().localScale().x - 0.05f;
}

// Staying on the ground is easier than landing on it. A grounded ball stays grounded on whatever
// the cast hits, while a ball in the air also has to pass the tag tests below. OnJump calls this
// too, outside the physics step.
void PlayerMovement::GroundCheck() {
    m_curentBoxObject.reset();
    auto* rb = playerRigidbody.get();
    if (m_isInLuma) {
        // Inside luma the ball counts as grounded without a cast, so it can jump there.
        m_isGrounded = true;
    } else if (rb) {
        eng::RaycastHit2D hit = eng::Physics2D::CircleCast(rb->position(), GroundCastRadius(), {0, -1},
                                                          M_GROUNDED_RAY_CAST_DISTANCE, m_groundLayer);
        eng::GameObject* other = hit ? hit.gameObject() : nullptr;
        if (m_isGrounded) {
            if (!other) {
                m_isGrounded = false;
                return;
            }
            if (other->CompareTag("object-box")) m_curentBoxObject = hit.rigidbody;
        } else if (other) {
            const std::string& tag = other->tag();
            // Landing on "flax" does not ground the ball, but one already grounded keeps its state
            // when it rolls onto it.
            if (tag != "flax") {
                if (tag == "one-way") {
                    // A ball rising through a one-way platform hits it too; only a falling one has
                    // landed.
                    if (m_isFalling) m_isGrounded = true;
                } else {
                    m_isGrounded = true;
                }
                if (tag == "object-box") m_curentBoxObject = hit.rigidbody;
                // Reached only from the air, so a big ball shakes the camera on landing and not on
                // every step.
                if (m_isGrounded && IsBig()) GameController::VibrateCameraY();
            }
        }
    }
    // The camera's height target follows only a grounded ball, so a jump in place does not move
    // it.
    if (m_isGrounded && rb && SteersCamera()) GameController::UpdateTargetYCamera(rb->position().y);
}

void PlayerMovement::WallCheck() {
    auto* rb = playerRigidbody.get();
    if (!m_canCheckWall || !rb) return;
    // Looks where the player steers, or where the ball faces when there is no input.
    int side = m_inputMove != 0 ? m_inputMove : m_faceDirection;
    // The bonus tilts the ray: side 1 with a bonus of {0, -1} looks diagonally down to the right.
    Vec2 dir = Vec2{static_cast<float>(side), 0} + m_wallCheckDirectionBonus;
    float r = m_collider ? m_collider->radius.get() : 0.5f;
    // The ray keeps its authored length whatever the ball's scale.
    m_isWalled = static_cast<bool>(eng::Physics2D::Raycast(rb->position(), dir, r + 0.2f + m_bonusWallCheckDistance, m_wallLayer));
}

void PlayerMovement::OnJump() {
    // The action can arrive between physics steps, so the ground state is refreshed before it is
    // judged.
    GroundCheck();
    auto* rb = playerRigidbody.get();
    // A weightless ball may jump in mid-air; m_activeJump stops a held button from jumping again
    // before the re-arm.
    if (!rb || (!m_isGrounded && !m_weightLess) || !m_activeJump || m_dead) return;
    m_activeJump = false;
    // Sets the vertical speed instead of adding to it, so the jump starts equally fast whatever
    // the ball was doing.
    rb->setVelocity({rb->velocity().x, m_jumpSpeed});
    StopRoutine(m_jumpTimer);
    // Normally waits five time steps, 0.1 s at a step of 0.02; weightless jumps need no ground, so
    // the longer wait spaces them out.
    m_jumpTimer = StartRoutine(IJumpRearm(m_weightLess ? 0.5f : 5.0f * eng::Time::deltaTime()));
    m_jumpEvent.Raise();
    if (IsBig()) GameController::VibrateCameraY();
}

eng::Routine PlayerMovement::IJumpRearm(float wait) {
    co_await eng::Wait::Seconds{wait};
    auto* rb = playerRigidbody.get();
    // A body made kinematic during the wait stays unable to jump; DynamicBody arms the jump
    // itself.
    if (rb && rb->bodyType() == eng::RigidbodyType2D::Dynamic) m_activeJump = true;
}

void PlayerMovement::OnMoveLeft() {
    if (!m_activeMove) return;
    m_inputMove = -1;
    UnlockRotate();
}

void PlayerMovement::OnMoveRight() {
    if (!m_activeMove) return;
    m_inputMove = 1;
    UnlockRotate();
}

// Raised repeatedly while no direction is held, so it must be harmless to repeat.
void PlayerMovement::OnReleaseMove() {
    m_inputMove = 0;
    m_currentTorque = 0;
    if (m_isGrounded) m_velocity = {};
    // A ball carried by another parent stops turning once the player lets go.
    if (transform().parent() != m_parent.get()) LockRotate();
}

void PlayerMovement::OnActiveInput(bool active) {
    if (active) return;
    m_inputMove = 0;
    // Only sideways speed is removed; a ball in the air keeps falling.
    if (auto* rb = playerRigidbody.get()) rb->setVelocity({0, rb->velocity().y});
}

void PlayerMovement::LockRotate() {
    // Repeated calls must not restart the timer below, or the freeze would never come while
    // OnReleaseMove keeps calling.
    if (m_lockRotate) return;
    m_lockRotate = true;
    auto* rb = playerRigidbody.get();
    if (!rb || rb->freezeRotation()) return;
    StopRoutine(m_rotateTimer);
    m_rotateTimer = StartRoutine(ILockRotate());
}

eng::Routine PlayerMovement::ILockRotate() {
    co_await eng::Wait::Seconds{0.25f};
    if (auto* rb = playerRigidbody.get()) rb->setFreezeRotation(true);
    m_rotateTimer = {};
}

void PlayerMovement::UnlockRotate() {
    if (!m_lockRotate) return;
    m_lockRotate = false;
    // Cancels a freeze still waiting its quarter second, which would otherwise land after the
    // unlock.
    StopRoutine(m_rotateTimer);
    if (auto* rb = playerRigidbody.get()) rb->setConstraints(eng::kConstraintsNone);
}

// The hook is called although the parent is unchanged, so its listener can react to the new luma
// state.
void PlayerMovement::setIsInLuma(bool value) {
    m_isInLuma = value;
    if (changeParentHook) changeParentHook(gameObject(), transform().parent());
}

void PlayerMovement::KinematicBody(bool resetRotation) {
    auto* rb = playerRigidbody.get();
    if (!rb) return;
    if (resetRotation) {
        transform().setRotation(0);
        rb->setRotation(0);
    }
    // A kinematic body would keep drifting at whatever velocity it had.
    rb->setVelocity({});
    rb->setAngularVelocity(0);
    rb->setBodyType(eng::RigidbodyType2D::Kinematic);
    m_activeMove = m_activeJump = false;
    m_inputMove = 0;
}

// Undoes KinematicBody: the ball starts from rest and may move and jump again.
void PlayerMovement::DynamicBody() {
    auto* rb = playerRigidbody.get();
    if (!rb) return;
    rb->setBodyType(eng::RigidbodyType2D::Dynamic);
    rb->setVelocity({});
    m_activeMove = m_activeJump = true;
}

void PlayerMovement::AddSpringForce(Vec2 force) {
    auto* rb = playerRigidbody.get();
    if (!rb) return;
    // Clears the vertical speed first, so a spring pushes equally whether the ball arrives at -12
    // or at 3.
    rb->setVelocity({rb->velocity().x, 0});
    rb->AddForce(force, eng::ForceMode2D::Force);
}

void PlayerMovement::SetTrigger(bool toTrigger) {
    if (auto* c = m_collider.get()) c->isTrigger = toTrigger;
}

void PlayerMovement::FreezePosition() {
    if (auto* rb = playerRigidbody.get()) rb->setConstraints(eng::kFreezeAll);
}

void PlayerMovement::UnFreeze() {
    if (auto* rb = playerRigidbody.get()) rb->setConstraints(eng::kConstraintsNone);
}

void PlayerMovement::ImproveWallCheckDistance(float value, Vec2 canonDir) {
    m_bonusWallCheckDistance = value;
    m_wallCheckDirectionBonus = canonDir;
}

// Zones may overlap, so normal gravity returns only when the last one is left: after entering A
// and B, leaving A returns early and the ball stays weightless with the speeds B set.
void PlayerMovement::SetWeightLess(bool active, bool slowerMove, bool slowerJump, float jumpSpeedRatio,
                                   eng::Component* zone) {
    if (active) {
        m_weightLessZones.push_back(zone);
    } else {
        auto it = std::find(m_weightLessZones.begin(), m_weightLessZones.end(), zone);
        if (it != m_weightLessZones.end()) m_weightLessZones.erase(it);
        // A zone destroyed with the ball inside holds it no longer.
        std::erase_if(m_weightLessZones, [](const eng::Ref<eng::Component>& z) { return !z; });
        if (!m_weightLessZones.empty()) return;
    }
    m_weightLess = active;
    m_moveSpeed = slowerMove ? m_baseMoveSpeed * 0.4f : m_baseMoveSpeed;
    m_jumpSpeed = slowerJump ? m_baseJumpSpeed * jumpSpeedRatio : m_baseJumpSpeed;
    // 3 is the ball's normal gravity scale here, the same value ResetBodyShoot restores.
    if (auto* rb = playerRigidbody.get()) rb->setGravityScale(active ? 1.0f : 3.0f);
}

void PlayerMovement::BodyShoot() {
    if (auto* rb = playerRigidbody.get()) {
        rb->setGravityScale(1);
        rb->setLinearDrag(0);
    }
}

void PlayerMovement::ResetBodyShoot() {
    if (auto* rb = playerRigidbody.get()) {
        rb->setGravityScale(3);
        rb->setLinearDrag(2);
    }
}

void PlayerMovement::AddColliderBodyModeMega() {
    auto* box = gameObject().AddComponent<eng::BoxCollider2D>();
    box->isTrigger = true;
    // With a height of 2 centred at -0.45, the trigger reaches from -1.45 to 0.55 in the ball's
    // own space.
    box->offset = {0, -0.45f};
    box->size = {1, 2};
}

// Ignored inside luma, where the ball keeps the parent it has. Returning to the parent found in
// Awake frees the rotation; any other parent locks it.
void PlayerMovement::SetParent(eng::Transform* parent) {
    if (m_isInLuma) return;
    transform().SetParent(parent, true);
    if (parent == m_parent.get()) UnlockRotate();
    else LockRotate();
    if (changeParentHook) changeParentHook(gameObject(), parent);
}

void PlayerMovement::Hyposis(eng::Transform* hypnotist, float impactTime) {
    if (!hypnotist) return;
    // Passes the position by value, so the routine does not depend on the hypnotist staying alive.
    StartRoutine(IHyposis(hypnotist->position(), impactTime));
}

eng::Routine PlayerMovement::IHyposis(Vec3 hypnotistPos, float impactTime) {
    auto* view = gameObject().GetComponent<PlayerView>();
    if (view) view->Hyposis(true);
    GameController::ActiveInput(false);
    // Set after input is switched off, because OnActiveInput(false) zeroes m_inputMove; the
    // direction is chosen once and not corrected on the way.
    m_inputMove = transform().position().x < hypnotistPos.x ? 1 : -1;
    m_moveSpeed = m_baseMoveSpeed * 0.2f;
    co_await eng::Wait::Seconds{impactTime};
    m_inputMove = 0;
    GameController::ActiveInput(true);
    m_moveSpeed = m_baseMoveSpeed;
    // Looked up again because the view may have gone during the wait.
    if ((view = gameObject().GetComponent<PlayerView>())) view->Hyposis(false);
}

void PlayerMovement::OnBossAppear() { StartRoutine(IBossAppear()); }

eng::Routine PlayerMovement::IBossAppear() {
    while (!m_isGrounded) co_await eng::Wait::NextFrame{};
    // Runs only after touchdown, so a ball caught in mid-air finishes its fall before it is
    // halted.
    m_inputMove = 0;
    m_velocity = {};
    if (auto* rb = playerRigidbody.get()) rb->setVelocity({});
}

void PlayerMovement::OnLuckyChestComplete() {
    m_activeMove = true;
    DynamicBody();
}

void PlayerMovement::AddFollowingObject(ObjectFollowable* child) {
    if (!child) return;
    m_followingObjects.push_back(child);
    // Indexes count from 1: the first follower gets 1, the second 2.
    child->index = static_cast<int>(m_followingObjects.size());
}

void PlayerMovement::RemoveFollowingObject(ObjectFollowable* childToRemove) {
    auto it = std::find(m_followingObjects.begin(), m_followingObjects.end(), childToRemove);
    if (it != m_followingObjects.end()) m_followingObjects.erase(it);
    std::erase_if(m_followingObjects, [](const eng::Ref<ObjectFollowable>& f) { return !f; });  // gone with the level
    // Closes the gap: with followers 1, 2 and 3, removing the second makes the third 2. Dead
    // references must be gone by now, as each entry is dereferenced.
    for (std::size_t i = 0; i < m_followingObjects.size(); ++i) m_followingObjects[i]->index = static_cast<int>(i + 1);
}

void PlayerMovement::VibrateCameraY() { GameController::VibrateCameraY(); }

void PlayerMovement::Stop(bool) {
    // Halts FixedUpdate and jumping until Resume; taking the body out of the simulation also stops
    // gravity and contacts.
    m_dead = true;
    if (auto* rb = playerRigidbody.get()) {
        rb->setSimulated(false);
        rb->setVelocity({});
        rb->setAngularVelocity(0);
    }
}

void PlayerMovement::Resume() {
    m_dead = false;
    if (auto* rb = playerRigidbody.get()) {
        // Puts back the mass read in Awake, whatever changed it since.
        rb->setMass(m_baseMass);
        rb->setSimulated(true);
    }
    UnlockRotate();
}

ENGINE_REGISTER(PlayerMovement)
} // namespace game
