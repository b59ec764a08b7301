/*
 * Slows an entering ball and starts two routines, one sinking it and one polling until it is
 * wholly inside, when input is switched off and the drowning begins. Other moving bodies are
 * handed to LiquidBall::SinkBox. Leaving restores the ball's speeds and clears the stored
 * references, which is also what ends the polling.
 */
#include "objects/ObjectChocolate.h"

#include "core/SoundManager.h"
#include "objects/HazardRules.h"
#include "objects/ObjectWater.h"
#include "play/hub/GameController.h"
#include "play/ball/PlayerMovement.h"

namespace game {

namespace {
// Seconds between two checks, so drowning may start up to about this much after the ball is fully
// in.
constexpr float kInsideCheck = 0.2f;
}

void ObjectChocolate::DeclareFields(eng::FieldSet<ObjectChocolate>& f) {
    ENGINE_FIELDS(f, m_size, m_renderer, m_boxCollider, m_buoyancyEffector, m_soundFall, m_bubble, m_speed, m_jump);
}

void ObjectChocolate::Awake() {
    ObjectWater::Layout(m_size, m_boxCollider.get(), m_buoyancyEffector.get(), m_renderer.get());
}

void ObjectChocolate::OnTriggerEnter2D(eng::Collider2D& other) {
    if (hazard::Gone(&other) || !LiquidBall::MovingBody(other)) return;
    SoundManager::PlaySound3D(m_soundFall.clip, 10, false, other.transform().position().xy());
    if (!hazard::IsBall(other)) {
        LiquidBall::SinkBox(other);
        return;
    }
    m_ball.Take(other.gameObject());
    m_playerCollider = &other;
    m_playerMovement = other.gameObject().GetComponent<PlayerMovement>();
    if (PlayerMovement* pm = m_playerMovement.get()) {
        pm->UpdateMoveSpeed(m_speed);
        pm->UpdateJumpSpeed(m_jump);
    }
    StartRoutine(IUpdateGraduallySink());
}

// Testing two opposite corners is enough for axis-aligned boxes. A missing ball or pool counts as
// not inside.
bool ObjectChocolate::IsInsideCollider() const {
    const eng::Collider2D* ball = m_playerCollider.get();
    const eng::BoxCollider2D* pool = m_boxCollider.get();
    if (!ball || !pool) return false;
    eng::Bounds b = ball->bounds(), p = pool->bounds();
    return p.Contains(b.min()) && p.Contains(b.max());
}

eng::Routine ObjectChocolate::IUpdateGraduallySink() {
    // Sinking runs beside the polling loop, so the ball goes down while its player can still steer
    // it out.
    StartRoutine(m_ball.ISink(m_bubble));
    for (;;) {
        co_await eng::Wait::Seconds{kInsideCheck};
        // The exit handler resets this reference, so a ball that got out in time keeps its
        // controls.
        if (!m_playerCollider.get()) co_return;
        if (IsInsideCollider()) break;
    }
    GameController::ActiveInput(false);
    co_await LiquidBall::IDrown(m_bubble);
}

void ObjectChocolate::OnTriggerExit2D(eng::Collider2D& other) {
    // When Leave returns false the contact is not treated as the ball's exit, and the slowing and
    // references stay.
    if (!m_ball.Leave(*this, other, m_soundFall.clip, m_bubble.get())) return;
    if (PlayerMovement* pm = m_playerMovement.get()) {
        pm->ResetMoveSpeed();
        pm->ResetJumpSpeed();
    }
    m_playerMovement.reset();
    m_playerCollider.reset();
}

ENGINE_REGISTER(ObjectChocolate)
} // namespace game
