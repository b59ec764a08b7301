/*
 * Each frame lays the object between its two ends: it sits on the start, takes its length from
 * their distance and turns toward the end at a capped rate. It destroys itself once either end is
 * missing.
 */
#include "level/ObjectMagicTrail.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

#include <cmath>

namespace game {

void ObjectMagicTrail::Start() {
    if (auto* s = m_start.get()) transform().setPosition(s->transform().position());
}

void ObjectMagicTrail::Update() {
    eng::GameObject* s = m_start.get();
    eng::GameObject* e = m_end.get();
    if (!s || !e || s->destroyMarked() || e->destroyMarked()) {
        eng::Destroy(&gameObject());
        return;
    }
    const eng::Vec3 a = s->transform().position();
    const eng::Vec3 b = e->transform().position();
    transform().setPosition(a);
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float d = std::sqrt(dx * dx + dy * dy);
    transform().setLocalScale({2 * d - 1, m_baseScaleY, 1});
    const float target = d < 0.00001f ? 90.0f : std::atan2(dy, dx) * 180.0f / 3.14159265f;
    const float current = transform().rotation();
    // Wraps the difference to the short way round: from 350 to 10, fmod(200, 360) - 180 gives +20,
    // not -340.
    float delta = std::fmod(target - current + 540.0f, 360.0f) - 180.0f;
    const float step = kTurnSpeed * eng::Time::deltaTime();
    // Snapping within one step stops the rotation from swinging past the target and back.
    if (std::fabs(delta) <= step) transform().setRotation(target);
    else transform().setRotation(current + (delta > 0 ? step : -step));
}

ENGINE_REGISTER(ObjectMagicTrail)
} // namespace game
