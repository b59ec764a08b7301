/*
 * Holds a bullet still until a player touches it, then carries it along an arc to a target and
 * delivers one OnHit there. The first contact starts the clock, and Update places the bullet from
 * the elapsed time. m_actived and m_done keep waiting, flying and finished apart.
 */
#include "monsters/base/ObjectBulletCircular.h"

#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

namespace game {

void ObjectBulletCircular::Init(float speed, bool clockwise, float centerOffset, eng::Transform* target) {
    m_speed = speed;
    m_clockwise = clockwise;
    m_centerOffset = centerOffset;
    m_target = target;
    m_startPos = transform().position();
}

eng::Vec3 ObjectBulletCircular::Slerp(eng::Vec3 from, eng::Vec3 to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float la = std::sqrt(from.x * from.x + from.y * from.y + from.z * from.z);
    const float lb = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
    const float len = la + (lb - la) * t;
    // A vector too short to have a direction is blended linearly instead of being divided by its
    // length.
    if (la < 1e-6f || lb < 1e-6f) return from + (to - from) * t;
    const eng::Vec3 a = from * (1 / la), b = to * (1 / lb);
    const float dot = std::clamp(a.x * b.x + a.y * b.y + a.z * b.z, -1.0f, 1.0f);
    const float angle = std::acos(dot);
    if (angle < 1e-5f) return a * len;
    const float s = std::sin(angle);
    const eng::Vec3 dir = a * (std::sin((1 - t) * angle) / s) + b * (std::sin(t * angle) / s);
    return dir * len;
}

void ObjectBulletCircular::Update() {
    eng::Transform* target = m_target.get();
    if (!m_actived || m_done || !target) return;
    m_slerpTime += eng::Time::deltaTime();
    const float offset = m_clockwise ? m_centerOffset : -m_centerOffset;
    const eng::Vec3 to = target->position();
    // The centre is rebuilt each frame because the target may move. From (0, 0) to (10, 0) with
    // offset 3 it is (2, -3) clockwise, so the arc rises above the straight line; otherwise it is
    // (8, 3) and the arc dips below.
    const eng::Vec3 centre = (m_startPos + to) * 0.5f - eng::Vec3{offset, offset, 0};
    // Slerp clamps its factor, so the flight lasts 1 / m_speed seconds, 2 s at speed 0.5.
    transform().setPosition(centre + Slerp(m_startPos - centre, to - centre, m_slerpTime * m_speed));
}

void ObjectBulletCircular::OnTriggerEnter2D(eng::Collider2D& other) {
    if (m_done) return;
    if (other.gameObject().CompareTag("Player") && !m_actived) {
        m_actived = true;
        cicularActivedEvent.Raise();
        return;
    }
    eng::Transform* target = m_target.get();
    if (m_actived && target && &other.transform() == target) {
        m_actived = false;
        m_done = true;
        other.gameObject().SendMessage("OnHit", eng::MessageArg(&other), eng::SendMessageOptions::DontRequireReceiver);
        eng::Destroy(&gameObject());
    }
}

ENGINE_REGISTER(ObjectBulletCircular)
} // namespace game
