/*
 * Turns a set speed into visible and physical motion. The belt hands its speed to the surface
 * effector once, then adds up a scroll offset that moves the stripes and both end gears; the free
 * gear steps its own angle through a kinematic body.
 */
#include "objects/ObjectConveyor.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

#include <cmath>

namespace game {

void ObjectConveyor::Start() {
    if (m_shader.empty()) return;
    m_material = true;
    if (auto* e = m_effector.get()) e->speed = m_speed;
    m_offsetX = 0;
}

void ObjectConveyor::Update() {
    if (!m_material) return;
    // The offset counts texture widths and runs against the speed: a speed of 10 over 0.02 s adds
    // about -0.0083.
    m_offsetX += m_speed * eng::Time::deltaTime() / -kTextureWidth;
    // Taking off 360 keeps the fraction the stripes use and turns the gears back by 72000 degrees,
    // exactly 200 full turns, so neither jumps.
    if (m_offsetX > 360) m_offsetX -= 360;
    if (m_offsetX < -360) m_offsetX += 360;
    const float gear = m_offsetX * kGearTurn;
    if (auto* g = m_gearStart.get()) g->transform().setRotation(gear);
    if (auto* g = m_gearEnd.get()) g->transform().setRotation(gear);
    // The stripes stand for the texture: one texture width is one unit of belt.
    if (auto* s = m_stripes.get()) {
        float frac = m_offsetX - std::floor(m_offsetX);
        eng::Vec3 p = s->transform().localPosition();
        s->transform().setLocalPosition({-frac, p.y, p.z});
    }
}

void ObjectGear::Awake() {
    m_rigid = GetComponent<eng::Rigidbody2D>();
    if (auto* rb = m_rigid.get()) {
        rb->setBodyType(eng::RigidbodyType2D::Kinematic);
        m_angle = rb->rotation();
    }
    if (m_time <= 0) {
        eng::Log::Warning("gear '{}' has a turn time of {}; it stands still", gameObject().name(), m_time);
        m_time = 0;
    }
}

void ObjectGear::FixedUpdate() {
    auto* rb = m_rigid.get();
    if (!rb || m_time <= 0) return;
    const float step = eng::Time::deltaTime() * 360 / m_time;
    m_angle += m_clockwise ? -step : step;
    rb->MoveRotation(m_angle);
}

ENGINE_REGISTER(ObjectConveyor)
ENGINE_REGISTER(ObjectFan)
ENGINE_REGISTER(ObjectGear)
} // namespace game
