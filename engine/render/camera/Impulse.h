#pragma once
// Camera shakes. A source emits impulse events into one shared list; a listener on a virtual camera
// reads the summed displacement at the camera each frame. Events end by themselves after their
// duration, or all at once through ImpulseManager::Clear.
#include "engine/assets/Fields.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

#include <vector>

namespace eng {

// A piecewise-linear curve of (time, value) keys, for custom shake shapes.
struct ImpulseCurve {
    struct Key {
        float time = 0, value = 0;
        static void DeclareFields(FieldSet<Key>& f) { ENGINE_FIELDS(f, time, value); }
    };
    std::vector<Key> m_Keys;
    static void DeclareFields(FieldSet<ImpulseCurve>& f) { ENGINE_FIELDS(f, m_Keys); }
    float Evaluate(float t) const;
    float startTime() const { return m_Keys.empty() ? 0 : m_Keys.front().time; }
    float endTime() const { return m_Keys.empty() ? 0 : m_Keys.back().time; }
    bool empty() const { return m_Keys.empty(); }
};

enum class ImpulseShape { Custom, Recoil, Bump, Explosion, Rumble };
// Uniform: the same everywhere. Dissipating: weaker with distance. Propagating: also arrives later
// with distance. Legacy: the event's length comes from the time envelope, not the duration.
enum class ImpulseType { Uniform, Dissipating, Propagating, Legacy };
enum class ImpulseRepeatMode { Stretch, Loop };

struct ImpulseEnvelope {
    float m_AttackTime = 0;
    float m_SustainTime = 0.2f;
    float m_DecayTime = 0.7f;
    static void DeclareFields(FieldSet<ImpulseEnvelope>& f);
    float Duration() const { return m_AttackTime + m_SustainTime + m_DecayTime; }
};

struct ImpulseDefinition {
    int m_ImpulseChannel = 1;
    ImpulseType m_ImpulseType = ImpulseType::Uniform;
    ImpulseShape m_ImpulseShape = ImpulseShape::Bump;
    ImpulseCurve m_CustomImpulseShape;
    float m_ImpulseDuration = 0.2f;
    ImpulseRepeatMode m_RepeatMode = ImpulseRepeatMode::Stretch;
    float m_AmplitudeGain = 1;
    float m_FrequencyGain = 1;
    ImpulseEnvelope m_TimeEnvelope;
    float m_ImpactRadius = 100;
    float m_DissipationDistance = 100;
    float m_PropagationSpeed = 343;

    static void DeclareFields(FieldSet<ImpulseDefinition>& f);
    // Emits one event of this definition.
    void CreateEvent(Vec3 position, Vec3 velocity) const;
    float EventDuration() const;
};

struct ImpulseEvent {
    ImpulseDefinition definition;
    Vec3 position, velocity;
    double startTime = 0;
    float duration = 0;
    bool Expired(double now) const;
    // Displacement felt at `listener` at time `now`.
    Vec3 Displacement(double now, Vec3 listener, bool use2DDistance) const;
};

class ImpulseManager {
public:
    static void AddImpulseEvent(ImpulseEvent e);
    // Ends every running shake.
    static void Clear();
    // Summed displacement of the events on the channels of `channelMask`; false when none runs.
    static bool GetImpulseAt(Vec3 listener, bool use2DDistance, int channelMask, Vec3& displacement);
    static int ActiveEventCount();
    // Shakes run on game time unless told otherwise.
    static void SetIgnoreTimeScale(bool on);
    static double CurrentTime();
};

class ImpulseSource : public Behaviour {
public:
    ENGINE_COMPONENT(ImpulseSource, Behaviour)
    ImpulseDefinition m_ImpulseDefinition;
    Vec3 m_DefaultVelocity{0, -1, 0};
    static void DeclareFields(FieldSet<ImpulseSource>& f);

    void GenerateImpulseAtPositionWithVelocity(Vec3 position, Vec3 velocity);
    void GenerateImpulseWithVelocity(Vec3 velocity);
    void GenerateImpulseWithForce(float force);
    void GenerateImpulse();
};

// On a virtual camera: the camera feels the shakes of its channels, times the gain.
class ImpulseListener : public Behaviour {
public:
    ENGINE_COMPONENT(ImpulseListener, Behaviour)
    int m_ChannelMask = -1;
    float m_Gain = 1;
    bool m_Use2DDistance = true;
    static void DeclareFields(FieldSet<ImpulseListener>& f);
    Vec3 Offset(Vec3 cameraPosition) const;
};

} // namespace eng
