/*
 * Emits shake events into one shared list and sums their effect at a listener's position. An event
 * carries a copy of its definition and a start time from the manager's clock, so its displacement
 * is worked out from the current time with no per-frame state. A query first drops finished
 * events, then adds up those on matching channels. The result is the event velocity scaled by
 * signal, envelope, distance falloff and gain.
 */
#include "engine/render/camera/Impulse.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace eng {
namespace {
struct ImpulseState {
    std::vector<ImpulseEvent> events;
    bool ignoreTimeScale = false;
};
// Built on first use, so other static objects can reach it during start-up.
ImpulseState& S() {
    static ImpulseState s;
    return s;
}

// The fixed shapes over normalised time u in [0, 1], all ending at rest.
float ShapeValue(ImpulseShape shape, float u, float seconds, float freq) {
    // Falls from 1 to 0 over the event and brings every shape but Bump to rest; Bump's half sine
    // reaches zero by itself.
    const float taper = 1 - u;
    switch (shape) {
    // Starts at full strength, crosses zero at u = 1/3 and swings back the other way until the
    // end.
    case ImpulseShape::Recoil: return std::exp(-5 * u) * std::cos(u * kPi * 1.5f) * taper;
    case ImpulseShape::Bump: return std::sin(u * kPi);
    case ImpulseShape::Explosion: {
        // The oscillation runs on seconds rather than on u, so a longer event has more swings, not
        // slower ones. At a gain of 1 the main sine makes 7 cycles a second, or 1.4 in a 0.2 s
        // event.
        float t = seconds * freq;
        return (std::sin(t * 2 * kPi * 7) * 0.7f + std::sin(t * 2 * kPi * 11.3f + 1) * 0.3f) * taper * taper;
    }
    case ImpulseShape::Rumble: {
        float t = seconds * freq;
        // Ramps up over the first eighth and down over the last, with full strength between.
        float edge = std::min({1.0f, u * 8, taper * 8});
        return (std::sin(t * 2 * kPi * 9) * 0.6f + std::sin(t * 2 * kPi * 14.7f + 2) * 0.4f) * edge;
    }
    case ImpulseShape::Custom: break;
    }
    return 0;
}
} // namespace

// Keys must be in rising time order. Times outside the keys hold the nearest end value. With keys
// (0, 0) and (1, 4), t = 0.25 gives 1.
float ImpulseCurve::Evaluate(float t) const {
    if (m_Keys.empty()) return 0;
    if (t <= m_Keys.front().time) return m_Keys.front().value;
    for (std::size_t i = 1; i < m_Keys.size(); ++i) {
        const Key& a = m_Keys[i - 1];
        const Key& b = m_Keys[i];
        // Two keys at one time make a step: that exact time gives the earlier value, anything
        // after it continues from the later key.
        if (t <= b.time) return b.time > a.time ? a.value + (b.value - a.value) * (t - a.time) / (b.time - a.time) : b.value;
    }
    return m_Keys.back().value;
}

void ImpulseEnvelope::DeclareFields(FieldSet<ImpulseEnvelope>& f) {
    ENGINE_FIELDS(f, m_AttackTime, m_SustainTime, m_DecayTime);
}

void ImpulseDefinition::DeclareFields(FieldSet<ImpulseDefinition>& f) {
    ENGINE_FIELDS(f, m_ImpulseChannel, m_ImpulseType, m_ImpulseShape, m_CustomImpulseShape, m_ImpulseDuration,
        m_RepeatMode, m_AmplitudeGain, m_FrequencyGain, m_TimeEnvelope, m_ImpactRadius, m_DissipationDistance,
        m_PropagationSpeed);
}

// With the default values a Legacy event lasts 0 + 0.2 + 0.7 = 0.9 s, the other types 0.2 s.
float ImpulseDefinition::EventDuration() const {
    return m_ImpulseType == ImpulseType::Legacy ? m_TimeEnvelope.Duration() : m_ImpulseDuration;
}

void ImpulseDefinition::CreateEvent(Vec3 position, Vec3 velocity) const {
    float d = EventDuration();
    // The negated test also rejects NaN, and Displacement relies on a positive duration because it
    // divides by it.
    if (!(d > 0)) return;  // a zero-length shake is nothing to feel
    ImpulseEvent e;
    // A full copy, so editing the source later does not alter shakes already running.
    e.definition = *this;
    e.position = position;
    e.velocity = velocity;
    e.startTime = ImpulseManager::CurrentTime();
    e.duration = d;
    ImpulseManager::AddImpulseEvent(std::move(e));
}

bool ImpulseEvent::Expired(double now) const {
    float delay = 0;
    // Propagating events may arrive late at far listeners; keep them for the longest plausible wait.
    if (definition.m_ImpulseType == ImpulseType::Propagating && definition.m_PropagationSpeed > 0)
        delay = (definition.m_ImpactRadius + definition.m_DissipationDistance) / definition.m_PropagationSpeed;
    // With default distances and speed the wait is 200 / 343 = 0.58 s, so a 0.2 s event is kept
    // for about 0.78 s. Farther out the falloff is zero, so nothing that could be felt is dropped.
    return now - startTime >= duration + delay;
}

Vec3 ImpulseEvent::Displacement(double now, Vec3 listener, bool use2D) const {
    const ImpulseDefinition& d = definition;
    Vec3 diff = listener - position;
    // Keeps the camera's depth offset from counting as distance to the source.
    if (use2D) diff.z = 0;
    float distance = diff.Length();
    double t = now - startTime;
    if (d.m_ImpulseType == ImpulseType::Propagating && d.m_PropagationSpeed > 0) t -= distance / d.m_PropagationSpeed;
    // A negative time means the wave has not arrived yet. Past the duration it is over for this
    // listener, though the event may stay listed for farther ones.
    if (t < 0 || t >= duration) return {};
    float secs = static_cast<float>(t);
    float u = secs / duration;

    float signal;
    if (d.m_ImpulseShape == ImpulseShape::Custom) {
        const ImpulseCurve& c = d.m_CustomImpulseShape;
        float len = c.endTime() - c.startTime();
        // Loop replays the curve at its own speed times the frequency gain; Stretch fits it once
        // to the event and ignores that gain. For a curve over 0 to 0.5 in a 2 s event, time 1.2
        // reads 0.2 when looping and 0.3 when stretched. A zero-length curve cannot loop and takes
        // the stretch path.
        if (c.empty()) signal = 0;
        else if (d.m_RepeatMode == ImpulseRepeatMode::Loop && len > 0)
            signal = c.Evaluate(c.startTime() + Mathf::Repeat(secs * d.m_FrequencyGain, len));
        else
            signal = c.Evaluate(c.startTime() + u * len);
    } else {
        signal = ShapeValue(d.m_ImpulseShape, u, secs, d.m_FrequencyGain);
    }

    // Envelope: ramp in over the attack, fade out over the decay, which ends with the event.
    float env = 1;
    const ImpulseEnvelope& e = d.m_TimeEnvelope;
    if (e.m_AttackTime > 0 && secs < e.m_AttackTime) env = secs / e.m_AttackTime;
    // Types other than Legacy fade over their last 30%: a 0.2 s event decays for 0.06 s and is at
    // half strength at 0.17 s. The attack time above applies to all types.
    float decay = d.m_ImpulseType == ImpulseType::Legacy ? e.m_DecayTime : duration * 0.3f;
    if (decay > 0 && secs > duration - decay) env = std::min(env, (duration - secs) / decay);

    // Full strength inside the radius, then a linear drop: with radius and dissipation both 100,
    // distance 150 gives 0.5. A dissipation of 0 cuts off sharply at the radius.
    float falloff = 1;
    if (d.m_ImpulseType != ImpulseType::Uniform && d.m_ImpulseType != ImpulseType::Legacy && distance > d.m_ImpactRadius)
        falloff = d.m_DissipationDistance > 0 ? Mathf::Clamp01(1 - (distance - d.m_ImpactRadius) / d.m_DissipationDistance) : 0;

    return velocity * (signal * env * falloff * d.m_AmplitudeGain);
}

void ImpulseManager::AddImpulseEvent(ImpulseEvent e) { S().events.push_back(std::move(e)); }
void ImpulseManager::Clear() { S().events.clear(); }
void ImpulseManager::SetIgnoreTimeScale(bool on) { S().ignoreTimeScale = on; }
double ImpulseManager::CurrentTime() { return S().ignoreTimeScale ? Time::unscaledTime() : Time::time(); }

int ImpulseManager::ActiveEventCount() {
    double now = CurrentTime();
    // An event that starts later than now was stamped by a clock reading ahead of the present one,
    // as after a switch of time scale mode, and would otherwise linger until that time came round.
    std::erase_if(S().events, [now](const ImpulseEvent& e) { return e.Expired(now) || now < e.startTime; });
    return static_cast<int>(S().events.size());
}

// Returns true once an event matches the mask, even if its displacement here is zero. The output
// is cleared first, so callers need not initialise it.
bool ImpulseManager::GetImpulseAt(Vec3 listener, bool use2D, int channelMask, Vec3& displacement) {
    displacement = {};
    if (ActiveEventCount() == 0) return false;
    double now = CurrentTime();
    bool any = false;
    for (const auto& e : S().events) {
        if ((e.definition.m_ImpulseChannel & channelMask) == 0) continue;
        displacement += e.Displacement(now, listener, use2D);
        any = true;
    }
    return any;
}

void ImpulseSource::DeclareFields(FieldSet<ImpulseSource>& f) {
    ENGINE_FIELDS(f, m_ImpulseDefinition, m_DefaultVelocity);
}
// The other Generate methods all end here, so this one check silences a disabled source.
void ImpulseSource::GenerateImpulseAtPositionWithVelocity(Vec3 position, Vec3 velocity) {
    if (!isActiveAndEnabled()) return;
    m_ImpulseDefinition.CreateEvent(position, velocity);
}
void ImpulseSource::GenerateImpulseWithVelocity(Vec3 velocity) {
    GenerateImpulseAtPositionWithVelocity(transform().position(), velocity);
}
void ImpulseSource::GenerateImpulseWithForce(float force) { GenerateImpulseWithVelocity(m_DefaultVelocity * force); }
void ImpulseSource::GenerateImpulse() { GenerateImpulseWithVelocity(m_DefaultVelocity); }

void ImpulseListener::DeclareFields(FieldSet<ImpulseListener>& f) {
    ENGINE_FIELDS(f, m_ChannelMask, m_Gain, m_Use2DDistance);
}
Vec3 ImpulseListener::Offset(Vec3 cameraPosition) const {
    Vec3 d;
    if (!isActiveAndEnabled() || !ImpulseManager::GetImpulseAt(cameraPosition, m_Use2DDistance, m_ChannelMask, d)) return {};
    return d * m_Gain;
}


ENGINE_REGISTER(ImpulseSource)
ENGINE_REGISTER(ImpulseListener)
} // namespace eng
