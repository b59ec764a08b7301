/*
 * Runs a small state machine: Moving looks for ledges and walls in each physics step and may start
 * a jump, Jumping waits for ground, and Landing ends in a new walk. Animations carry a jump
 * through its phases, from "jump_1" before the launch to "jump_4" on the ground, and each
 * completion checks the state before it acts. A mace blow drops everything back to None, from
 * which the walk can resume.
 */
#include "bosses/ObjectBossViking.h"

#include "engine/base/Log.h"
#include "engine/physics/Physics2D.h"

#include <cmath>

namespace game {

void ObjectBossViking::DeclareFields(eng::FieldSet<ObjectBossViking>& f) {
    ENGINE_FIELDS(f, m_virtualCamera, m_portal, m_box, m_layerWall, m_movementSpeed, m_landingCheckDistance,
        m_wallCheckDistance, m_groundCheckDistance, m_bottomLeft, m_bottomRight, m_topLeft, m_topRight);
}

// The arc is timed in two parts, t1 up to the apex and t2 down to the target, and the velocity
// follows from their sum. With g -10, from (0, 0) to (4, 0) and apex 5, each part takes 1 s and
// the launch is (2, 10).
eng::Vec2 ObjectBossViking::LaunchVelocity(eng::Vec2 from, eng::Vec2 to, float apex, float g) {
    if (!(g < 0) || apex < 0) return {0, 0};
    const float rise = to.y + apex - from.y;
    float t1 = 0, t2 = 0;
    if (rise >= 0) {
        t1 = std::sqrt(-2 * rise / g);
        t2 = std::sqrt(-2 * apex / g);
    } else {
        // The start already lies above the wished apex, so the boss leaves level and falls. From
        // (0, 5) to (2, 0) with g -10 and apex 3, t2 is 1 s and the launch (2, 0).
        t2 = std::sqrt(-2 * (from.y - to.y) / g);
    }
    const float t = t1 + t2;
    // Start and target practically coincide, and dividing by t would blow up; written this way the
    // test also rejects NaN.
    if (!(t > 1e-4f)) return {0, 0};
    return {(to.x - from.x) / t, (to.y - from.y) / t - g * t / 2};
}

float ObjectBossViking::Gravity() const {
    const float scale = body() ? body()->gravityScale() : 1.0f;
    return eng::Physics2D::gravity().y * scale;
}

int ObjectBossViking::Facing() const { return transform().localScale().x < 0 ? -1 : 1; }

void ObjectBossViking::Init() {
    HideInPortal(m_portal, m_portalScale, m_monsterScale);
    if (eng::Rigidbody2D* rb = body()) rb->setSimulated(false);
    // Only the size is cached; the checks read the box's centre afresh.
    if (eng::BoxCollider2D* box = m_box.get()) m_colliderExtents = box->bounds().extents;
    else eng::Log::Warning("Viking boss '{}' has no body box; its checks use a unit box", gameObject().name());
    if (!m_bottomLeft.get() || !m_bottomRight.get() || !m_topLeft.get() || !m_topRight.get())
        eng::Log::Warning("Viking boss '{}' lacks a jump target; where one is missing it turns back instead",
                          gameObject().name());
    m_state = BodyState::None;
    m_moveDirection = -1;
    m_canCheckLanding = false;
    // The ball passes through its box (its body part pushes the ball off): a boss that came
    // down on the ball would ride it and never land.
    IgnoreBall(m_box.get(), true);
}

void ObjectBossViking::OnAppear() {
    if (isDead()) return;
    StartRoutine(IPortalIntro(m_virtualCamera, m_portal, m_portalScale, m_monsterScale));
}

void ObjectBossViking::MoveHorizontal(int direction) {
    // Accepted only from None: to turn a walking boss the state must be reset first, as JumpTo
    // does.
    if (!m_start || isDead() || m_state != BodyState::None) return;
    direction = direction < 0 ? -1 : 1;
    m_state = BodyState::Moving;
    PlayLoop("walk");
    transform().setLocalScale({static_cast<float>(direction), 1, 1});
    m_moveDirection = direction;
}

bool ObjectBossViking::Jump(int verticalDir, int horizontalDir, eng::Vec2 velocity) {
    if (!m_start || isDead() || (m_state != BodyState::None && m_state != BodyState::Moving)) return false;
    horizontalDir = horizontalDir < 0 ? -1 : 1;
    // Held until "jump_1" has played; OnAnimComplete then gives it to the body.
    m_jumpVelocity = velocity;
    // A landing check left armed by an earlier jump would end this one on the ground.
    m_canCheckLanding = false;
    m_restingSteps = 0;
    if (eng::Rigidbody2D* rb = body()) rb->setVelocity({0, 0});
    m_state = BodyState::Jumping;
    transform().setLocalScale({static_cast<float>(horizontalDir), 1, 1});
    m_moveDirection = horizontalDir;
    m_jumpUp = verticalDir > 0;
    PlayOnce("jump_1", [this] { OnAnimComplete("jump_1"); });
    return true;
}

void ObjectBossViking::Landing() {
    if (!m_start || isDead() || m_state == BodyState::Landing) return;
    m_canCheckLanding = false;
    m_restingSteps = 0;
    m_state = BodyState::Landing;
    // The arc ends on its target: the run of the launch does not slide on past it.
    if (eng::Rigidbody2D* rb = body()) rb->setVelocity({0, rb->velocity().y});
    PlayOnce("jump_4", [this] { OnAnimComplete("jump_4"); });
}

bool ObjectBossViking::JumpTo(const eng::Ref<eng::Transform>& target, float apex, int verticalDir, int horizontalDir) {
    eng::Transform* t = target.get();
    if (!t) {
        // No target to jump to: rather than walk into the wall or off the edge, walk back.
        if (eng::Rigidbody2D* rb = body()) rb->setVelocity({0, 0});
        // MoveHorizontal would ignore a boss still in Moving. Returning true also makes
        // FixedUpdate skip the wall check after a turn at a ledge.
        m_state = BodyState::None;
        MoveHorizontal(-m_moveDirection);
        return true;
    }
    const eng::Vec2 v = LaunchVelocity(transform().position().xy(), t->position().xy(), apex, Gravity());
    return Jump(verticalDir, horizontalDir, v);
}

void ObjectBossViking::FixedUpdate() {
    ObjectBase::FixedUpdate();
    if (!m_start || isDead()) return;
    eng::Rigidbody2D* rb = body();
    switch (m_state) {
    case BodyState::Moving: {
        const bool jumped = GroundCheck();
        if (rb) rb->setVelocity({m_movementSpeed * static_cast<float>(m_moveDirection), 0});
        // A jump begun at the ledge this step is not overridden by a wall seen in the same step.
        if (!jumped) WallCheck();
        break;
    }
    case BodyState::Jumping:
        // Armed when "jump_2" ends; earlier, the ground just left would count as a landing.
        if (!m_canCheckLanding) break;
        // Come to rest on something that is no ground (a box, a monster): a landing all the same,
        // or the jump would never end.
        m_restingSteps = rb && std::fabs(rb->velocity().y) < kRestSpeed ? m_restingSteps + 1 : 0;
        // The resting steps must be unbroken, so the top of the arc does not pass for a landing:
        // under gravity -10 the speed stays below kRestSpeed for only about 0.01 s.
        if (CheckLanding() || m_restingSteps >= kRestSteps) Landing();
        break;
    case BodyState::None:
    case BodyState::Landing:
        break;
    }
}

namespace {
eng::Vec2 BoxCentre(const eng::Ref<eng::BoxCollider2D>& box, const eng::Transform& fallback) {
    if (eng::BoxCollider2D* b = box.get()) return b->bounds().center;
    return fallback.position().xy();
}
} // namespace

bool ObjectBossViking::GroundCheck() {
    const eng::Vec2 c = BoxCentre(m_box, transform());
    const eng::Vec2 left{c.x - m_colliderExtents.x, c.y - m_colliderExtents.y};
    const eng::Vec2 right{c.x + m_colliderExtents.x, c.y - m_colliderExtents.y};
    const bool leftHit = static_cast<bool>(eng::Physics2D::Raycast(left, {0, -1}, m_groundCheckDistance, m_layerWall));
    const bool rightHit = static_cast<bool>(eng::Physics2D::Raycast(right, {0, -1}, m_groundCheckDistance, m_layerWall));
    // Only the leading foot counts; a trailing foot over a gap starts nothing.
    const int facing = Facing();
    m_leftLegOnTheAir = !leftHit && facing < 0;
    if (m_leftLegOnTheAir) return JumpTo(m_bottomLeft, kJumpDownApex, -1, -1);
    if (!rightHit && facing > 0) return JumpTo(m_bottomRight, kJumpDownApex, -1, 1);
    return false;
}

bool ObjectBossViking::WallCheck() {
    const eng::Vec2 c = BoxCentre(m_box, transform());
    // The ray starts at the centre, so half the box width is added: with the defaults, 0.5 + 0.5
    // reaches 0.5 past the side.
    const float length = m_wallCheckDistance + m_colliderExtents.x;
    const bool leftHit = static_cast<bool>(eng::Physics2D::Raycast(c, {-1, 0}, length, m_layerWall));
    const bool rightHit = static_cast<bool>(eng::Physics2D::Raycast(c, {1, 0}, length, m_layerWall));
    // The target is on the wall's side, but the boss is turned away from the wall so that it walks
    // inward after landing.
    if (leftHit && m_moveDirection < 0) return JumpTo(m_topLeft, kJumpUpApex, 1, 1);
    if (rightHit && m_moveDirection > 0) return JumpTo(m_topRight, kJumpUpApex, 1, -1);
    return false;
}

bool ObjectBossViking::CheckLanding() const {
    const eng::Vec2 c = BoxCentre(m_box, transform());
    const float y = c.y - m_colliderExtents.y;
    for (float x : {c.x - m_colliderExtents.x, c.x + m_colliderExtents.x})
        if (eng::Physics2D::Raycast({x, y}, {0, -1}, m_landingCheckDistance, m_wallLayer)) return true;
    return false;
}

void ObjectBossViking::OnAnimComplete(const std::string& anim) {
    if (anim == "jump_1") {
        // A mace blow may have reset the state since; the rest of the jump is then dropped.
        if (m_state != BodyState::Jumping) return;
        if (eng::Rigidbody2D* rb = body()) rb->setVelocity(m_jumpVelocity);
        m_jumpVelocity = {0, 0};
        PlayOnce("jump_2", [this] { OnAnimComplete("jump_2"); });
    } else if (anim == "jump_2") {
        if (m_state != BodyState::Jumping) return;
        PlayLoop("jump_3");
        m_canCheckLanding = true;
    } else if (anim == "jump_4") {
        if (m_state != BodyState::Landing) return;
        m_state = BodyState::None;
        // A drop at the left edge faces left, -1, so the boss then walks right.
        const int facing = Facing();
        // Up: walk on the way it faces; down: walk back the other way.
        MoveHorizontal(m_jumpUp ? facing : -facing);
    }
}

void ObjectBossViking::OnMaceBlow() {
    if (isDead()) return;
    if (eng::Rigidbody2D* rb = body()) rb->setVelocity({0, 0});
    // Breaks off a walk or any phase of a jump and leaves the one state MoveHorizontal accepts.
    m_state = BodyState::None;
    m_canCheckLanding = false;
    Hurt(1, "hit");
    // The blow shows, the last one too: death follows half a second later.
    PlayOnce("hit", [this] {
        if (!isDead()) PlayLoop("idle");
    });
    ResumeMoveLater();
}

void ObjectBossViking::Dead() {
    if (m_dying) return;
    m_dying = true;
    StartRoutine(IDead());
}

eng::Routine ObjectBossViking::IDead() {
    co_await eng::Wait::Seconds(kDeathDelay);
    // Taken out of the physics only after the delay, so a boss struck in the air can still fall
    // until then.
    if (eng::Rigidbody2D* rb = body()) rb->setSimulated(false);
    PlayOnce("dead", [this] {
        OnDeadFinish(true);
        DestroySelf();
    });
}

ENGINE_REGISTER(ObjectBossViking)
} // namespace game
