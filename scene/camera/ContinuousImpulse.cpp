/*
 * Emits impulses from Update while switched on, and a routine switches it off again after the
 * requested duration.
 */
#include "scene/camera/ContinuousImpulse.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace game {

void ContinuousImpulse::DeclareFields(eng::FieldSet<ContinuousImpulse>& f) {
    ENGINE_FIELDS(f, m_active, m_impulseDefinition);
}


void ContinuousImpulse::Active(bool active, float duration) {
    m_active = active;
    m_impulseDefinition.m_ImpulseDuration = duration;
    // Drops the stop still pending from an earlier call, which would otherwise cut the new shake
    // short.
    StopAllRoutines();
    if (active) StartRoutine(IStop(duration));
}

eng::Routine ContinuousImpulse::IStop(float duration) {
    co_await eng::Wait::Seconds{duration};
    m_active = false;
}

void ContinuousImpulse::Update() {
    if (!m_active) return;
    double now = eng::Time::time();
    const auto& env = m_impulseDefinition.m_TimeEnvelope;
    // With an attack of 0.2 and a sustain of 0.3, the next impulse leaves on the first frame more
    // than 0.5 s after the last.
    if (now - LastEventTime > env.m_AttackTime + env.m_SustainTime) {
        m_impulseDefinition.CreateEvent(transform().position(), {0.1f, 0.1f, 0});
        LastEventTime = now;
        ++m_emitted;
    }
}

ENGINE_REGISTER(ContinuousImpulse)
} // namespace game
