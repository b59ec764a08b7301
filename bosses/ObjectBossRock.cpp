/*
 * Drives the fight with routines that take turns in m_jumpTimer: the jump cycle, and the freeze
 * after a hit, which hands back to the cycle. FixedUpdate keeps m_grounded fresh for them and
 * turns the boss at walls while m_start or m_dying is set. StartBoss opens the fight and also
 * resumes it after a revival.
 */
#include "bosses/ObjectBossRock.h"

#include "bosses/base/JumpCycle.h"
#include "play/hub/GameController.h"

#include <cmath>

namespace game {

void ObjectBossRock::DeclareFields(eng::FieldSet<ObjectBossRock>& f) {
    ENGINE_FIELDS(f, m_isRight, m_moveSpeed, m_jumpPower, m_virtualCamera, m_portal, m_box, m_layerGround, m_body,
        m_audioJump, m_audioLanding);
}

// Keeps the speed and changes only its sign: facing right, an x velocity of -4 becomes 4, while
// the vertical part of a jump is left alone.
void ObjectBossRock::UpdateDirection() {
    m_direction = m_isRight ? 1.0f : -1.0f;
    if (eng::Rigidbody2D* rb = body()) {
        const eng::Vec2 v = rb->velocity();
        rb->setVelocity({std::fabs(v.x) * m_direction, v.y});
    }
    transform().setLocalScale({m_baseScale * m_direction, m_baseScale, 1});
}

void ObjectBossRock::Init() {
    // The magnitude is stored because UpdateDirection multiplies it by the facing; a zero scale
    // would leave the boss invisible, so 1 stands in.
    m_baseScale = std::fabs(transform().localScale().x);
    if (m_baseScale <= 0) m_baseScale = 1;
    UpdateDirection();
    // Unseen and still until its appearance.
    HideInPortal(m_portal, m_portalScale, m_monsterScale);
    if (eng::Rigidbody2D* rb = body()) rb->setSimulated(false);
}

void ObjectBossRock::OnAppear() {
    m_direction = m_isRight ? 1.0f : -1.0f;
    StartRoutine(IPortalIntro(m_virtualCamera, m_portal, m_portalScale, m_monsterScale));
}

void ObjectBossRock::StartBoss() {
    if (isDead()) return;
    m_start = true;
    m_fightBegun = true;
    // A cycle or freeze may still be held here; stopping it keeps two cycles from driving one
    // body.
    m_jumpTimer.Stop();
    m_jumpTimer = StartRoutine(IJump());
}

eng::Routine ObjectBossRock::IJump() {
    return JumpCycle::Run({this, GetComponent<eng::Rigidbody2D>(), &m_start, &m_grounded, &m_moveSpeed, &m_jumpPower,
                           &m_direction, &m_audioJump, &m_audioLanding});
}

void ObjectBossRock::FixedUpdate() {
    ObjectBase::FixedUpdate();
    // The ground check goes on during dying because IDead waits for m_grounded.
    if (!m_start && !m_dying) return;
    CheckGrounded();
    if (isDead()) return;
    if (WallAhead()) {
        m_isRight = !m_isRight;
        UpdateDirection();
    }
}

void ObjectBossRock::CheckGrounded() {
    eng::BoxCollider2D* box = m_box.get();
    m_grounded = box && JumpCycle::GroundBelow(*box, m_layerGround);
}

bool ObjectBossRock::WallAhead() const {
    eng::BoxCollider2D* box = m_box.get();
    return box && JumpCycle::WallAhead(*box, m_isRight ? 1.0f : -1.0f, m_layerGround);
}

void ObjectBossRock::OnHurt() {
    if (isDead()) return;
    ObjectBoss::OnHurt();
    m_jumpTimer.Stop();
    // The base call may have used up the last hit point, hence the second test. Sharing the handle
    // lets another hit cut this freeze short.
    if (!isDead()) m_jumpTimer = StartRoutine(IFreeze());
}

eng::Routine ObjectBossRock::IFreeze() {
    eng::Rigidbody2D* rb = body();
    if (rb) rb->setSimulated(false);
    PlayOnce("hit");
    co_await eng::Wait::Seconds(kFreezeTime);
    if ((rb = body())) {
        rb->setSimulated(true);
        // With its speed cleared the boss drops from where it hung, and the next cycle waits for
        // the landing.
        rb->setVelocity({0, 0});
    }
    co_await eng::Wait::Until{[this] { return m_grounded; }};
    m_jumpTimer = StartRoutine(IJump());
}

void ObjectBossRock::OnFinish(bool) {
    if (isDead()) return;
    m_start = false;
    StopAllRoutines();
    PlayLoop("idle");
}

void ObjectBossRock::OnResetSavePoint(OptVec2) {
    // A revival before the fight began (or after the boss fell) starts nothing: the fight begins
    // only through its intro, and a dead boss stays down.
    if (!m_fightBegun || isDead()) return;
    StartRoutine(IStartBoss());
}

eng::Routine ObjectBossRock::IStartBoss() {
    co_await eng::Wait::Seconds(kRestartDelay);
    if (!isDead()) StartBoss();
}

void ObjectBossRock::Dead() {
    if (m_dying) return;
    m_dying = true;
    // Must come before IDead starts, or it would stop that routine too.
    StopAllRoutines();
    if (eng::Rigidbody2D* rb = body()) rb->setVelocity({0, 0});
    SetActive(m_body, false);
    StartRoutine(IDead());
}

eng::Routine ObjectBossRock::IDead() {
    co_await eng::Wait::Until{[this] { return m_grounded; }};
    if (eng::Rigidbody2D* rb = body()) rb->setSimulated(false);
    PlayOnce("dead", [this] {
        OnDeadFinish(true);
        DestroySelf();
    });
}

ENGINE_REGISTER(ObjectBossRock)
} // namespace game
