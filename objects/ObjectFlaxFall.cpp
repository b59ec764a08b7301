/*
 * Stretches a trigger column to the ground at Start, then waits for the ball to enter it, which
 * sets m_fall and starts a routine that turns the body dynamic after a delay. ObjectFlaxFallChild
 * reads m_fall, so contacts of the tip count from that moment, even while the spike still hangs.
 */
#include "objects/ObjectFlaxFall.h"

#include "core/SoundManager.h"
#include "engine/physics/Physics2D.h"
#include "objects/HazardRules.h"

#include <cmath>

namespace game {

void ObjectFlaxFall::Start() {
    m_fall = false;
    eng::BoxCollider2D* column = m_bodyBox.get();
    if (!column) return;
    float a = transform().rotation() * eng::kDeg2Rad;
    eng::Vec2 down{std::sin(a), -std::cos(a)};  // minus the object's up axis
    eng::Vec3 p = transform().position();
    eng::RaycastHit2D hit = eng::Physics2D::Raycast({p.x, p.y}, down, eng::Physics2D::kInfinity, m_layerGround);
    if (!hit) return;  // the column keeps its authored size
    // Ground 6 units away gives a height of 6 and an offset of -3, so the column's top stays at
    // its own origin and its foot meets the ground.
    column->size = {column->size->x, hit.distance};
    column->offset = {0, -hit.distance / 2};
}

void ObjectFlaxFall::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_fall || hazard::Gone(&other) || !hazard::IsBall(other)) return;
    if (eng::BoxCollider2D* column = m_bodyBox.get()) column->setEnabled(false);
    m_fall = true;
    StartRoutine(DelayFall());
}

eng::Routine ObjectFlaxFall::DelayFall() {
    co_await eng::Wait::Seconds{m_timeDelay};
    eng::Rigidbody2D* body = m_bodyRigid.get();
    eng::Vec3 at = body ? body->transform().position() : transform().position();
    SoundManager::PlaySound3D(m_audio.clip, 10, false, {at.x, at.y});
    if (body) body->setBodyType(eng::RigidbodyType2D::Dynamic);
}

ENGINE_REGISTER(ObjectFlaxFall)
} // namespace game
