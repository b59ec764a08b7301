/*
 * Replaces the ball's normal gravity with a pull toward the planet while it is inside the trigger.
 * Entry records the body in m_player, and the physics step and the movement handlers do nothing
 * without it. FixedUpdate stores the direction to the centre, which the left and right handlers
 * turn by a quarter to push the ball round.
 */
#include "objects/ObjectTinyPlanet.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "play/ball/InputController.h"

#include <cmath>

namespace game {

namespace {
// The sideways push is authored per frame at 60 frames a second.
constexpr float kPlanetFrame = 1.0f / 60.0f;
}

void ObjectTinyPlanet::Start() {
    if (auto* c = m_collider.get()) c->radius = m_radius;
    // Overwrites any authored position, so the data sent to the ball on entry holds where the
    // planet stood at Start.
    m_data.planetPosition = transform().position();
    UpdateUI();
    m_subs.Add(InputController::leftAction, this, &ObjectTinyPlanet::OnPlayerMoveLeft);
    m_subs.Add(InputController::rightAction, this, &ObjectTinyPlanet::OnPlayerMoveRight);
}

void ObjectTinyPlanet::OnDestroy() { m_subs.Clear(); }

void ObjectTinyPlanet::UpdateUI() {
    if (auto* bg = m_background.get()) bg->transform().setLocalScale({m_radius / 2, m_radius / 2, 1});
    for (auto* ps : {m_bling.get(), m_star.get(), m_circle.get()}) {
        if (!ps) continue;
        ps->m_shape.radius = m_radius;
        ps->m_shape.boxSize = {m_radius, m_radius};
        ps->m_emission.rateOverTime = m_particleRate;
    }
}

void ObjectTinyPlanet::OnTriggerEnter2D(eng::Collider2D& other) {
    if (other.destroyed() || !other.gameObject().CompareTag("Player")) return;
    eng::Rigidbody2D* rb = other.attachedRigidbody();
    if (!rb) return;
    m_player = rb;
    rb->setGravityScale(0);
    other.gameObject().SendMessage("ChangeGravityDirection", eng::MessageArg(m_data), eng::SendMessageOptions::DontRequireReceiver);
}

void ObjectTinyPlanet::OnTriggerExit2D(eng::Collider2D& other) {
    if (other.destroyed() || !other.gameObject().CompareTag("Player")) return;
    // An exit without a recorded entry changes nothing.
    eng::Rigidbody2D* rb = m_player.get();
    if (!rb) return;
    // A fixed value, not the scale the body had on entry, so a change to the ball's normal gravity
    // scale must be repeated here.
    rb->setGravityScale(3);
    m_player.reset();
    other.gameObject().SendMessage("ResetGravity", {}, eng::SendMessageOptions::DontRequireReceiver);
}

void ObjectTinyPlanet::FixedUpdate() {
    eng::Rigidbody2D* rb = m_player.get();
    if (!rb) return;
    eng::Vec3 at = transform().position();
    eng::Vec2 p = rb->position();
    // The body's position has no z, so the planet's own z counts as depth and weakens the pull in
    // the plane when it is not zero.
    eng::Vec3 d{at.x - p.x, at.y - p.y, at.z};
    float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (len > 0.00001f) d = {d.x / len, d.y / len, d.z / len};
    else d = {};
    m_forceDirection = {d.x, d.y, 0};
    rb->AddForce(eng::Vec2{d.x, d.y} * m_data.suckIntensity, eng::ForceMode2D::Force);
}

void ObjectTinyPlanet::Push(eng::Vec2 dir) {
    eng::Rigidbody2D* rb = m_player.get();
    if (!rb) return;
    // Scaled by the frame time so the push per second does not grow with the frame rate.
    float scale = eng::Time::deltaTime() / kPlanetFrame;
    rb->AddForce(dir * (m_data.ballMovementIntensity * scale), eng::ForceMode2D::Force);
}

// With the ball on top, the stored direction is (0, -1) and this gives (-1, 0), to the left. Below
// the planet it gives (1, 0), so the ball keeps circling the same way.
void ObjectTinyPlanet::OnPlayerMoveLeft() { Push({m_forceDirection.y, -m_forceDirection.x}); }

void ObjectTinyPlanet::OnPlayerMoveRight() { Push({-m_forceDirection.y, m_forceDirection.x}); }

ENGINE_REGISTER(ObjectTinyPlanet)
} // namespace game
