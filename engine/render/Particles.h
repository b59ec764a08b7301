#pragma once
// Particle systems: emission by rate and bursts, lifetime, speed, size, colour, emitter shapes,
// gravity, colour and size over lifetime, play / stop / clear, a stop notification, the trigger
// module (a collider list filled at run time) and the collision module. Particles live in a
// fixed pool sized by maxParticles: no allocation while running.
//
// The stop notification: with stopAction "callback" the object gets "OnParticleSystemStopped"
// (optional message) and `stoppedEvent` is raised; "disable" deactivates, "destroy" destroys.
// Trigger callbacks: "OnParticleTrigger" (optional message) and `triggerEvent`, with the
// particles of each kind from GetTriggerParticles. Collisions send "OnParticleCollision" with the
// collider's object.
#include "engine/anim/AnimSystem.h"
#include "engine/event/Event.h"
#include "engine/render/Renderer.h"

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <vector>

namespace eng {

// A constant or a random value between two constants: JSON 1.5 or [1, 2].
struct MinMax {
    float min = 0, max = 0;
    MinMax() = default;
    MinMax(float v) : min(v), max(v) {}  // NOLINT: a constant reads as itself
    MinMax(float a, float b) : min(a), max(b) {}
    float Pick() const;
    float constant() const { return max; }
};
void to_json(nlohmann::json& j, const MinMax& m);
void from_json(const nlohmann::json& j, MinMax& m);

struct ParticleBurst {
    float time = 0;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
    static void DeclareFields(FieldSet<ParticleBurst>& f) {
        ENGINE_FIELDS(f, time, count, cycles, interval);
    }
};

struct ParticleMain {
    float duration = 5;
    bool looping = true;
    float startDelay = 0;
    MinMax startLifetime{1};
    MinMax startSpeed{2};
    MinMax startSize{0.2f};
    MinMax startRotation{0};
    Color startColor = Color::White();
    Color startColor2 = Color::White();  // a random blend between the two
    float gravityModifier = 0;
    std::string simulationSpace = "world";  // world, local
    int maxParticles = 1000;
    bool playOnAwake = true;
    std::string stopAction = "none";        // none, disable, destroy, callback
    bool unscaledTime = false;
    float simulationSpeed = 1;
    static void DeclareFields(FieldSet<ParticleMain>& f) {
        ENGINE_FIELDS(f, duration, looping, startDelay, startLifetime, startSpeed, startSize, startRotation, startColor,
            startColor2, gravityModifier, simulationSpace, maxParticles, playOnAwake, stopAction, unscaledTime,
            simulationSpeed);
    }
};

struct ParticleEmission {
    bool enabled = true;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    static void DeclareFields(FieldSet<ParticleEmission>& f) {
        ENGINE_FIELDS(f, enabled, rateOverTime, bursts);
    }
};

struct ParticleShape {
    bool enabled = true;
    std::string shape = "cone";  // cone, circle, box, edge, point
    float radius = 0.5f;
    float angle = 25;            // cone spread, degrees either side of the direction
    float arc = 360;             // circle arc, degrees
    Vec2 boxSize{1, 1};
    float rotation = 90;         // emission direction, degrees from +x
    bool emitFromEdge = false;
    static void DeclareFields(FieldSet<ParticleShape>& f) {
        ENGINE_FIELDS(f, enabled, shape, radius, angle, arc, boxSize, rotation, emitFromEdge);
    }
};

struct ParticleOverLifetime {
    bool colorEnabled = false;
    Color endColor = Color::White().WithAlpha(0);  // multiplies the start colour at the end of life
    bool sizeEnabled = false;
    float endSize = 0;                              // multiplies the start size at the end of life
    static void DeclareFields(FieldSet<ParticleOverLifetime>& f) {
        ENGINE_FIELDS(f, colorEnabled, endColor, sizeEnabled, endSize);
    }
};

enum class TriggerAction { Ignore = 0, Kill = 1, Callback = 2 };
enum class TriggerKind { Inside = 0, Outside = 1, Enter = 2, Exit = 3 };

struct ParticleTrigger {
    bool enabled = false;
    TriggerAction inside = TriggerAction::Ignore;
    TriggerAction outside = TriggerAction::Ignore;
    TriggerAction enter = TriggerAction::Callback;
    TriggerAction exit = TriggerAction::Ignore;
    float radiusScale = 1;
    static void DeclareFields(FieldSet<ParticleTrigger>& f) {
        ENGINE_FIELDS(f, enabled, inside, outside, enter, exit, radiusScale);
    }
};

struct ParticleCollision {
    bool enabled = false;
    float bounce = 0.5f;
    float dampen = 0;        // fraction of speed lost
    float lifetimeLoss = 0;  // fraction of the start lifetime lost
    bool sendCollisionMessages = false;
    std::vector<float> floors;  // world heights of flat floors
    static void DeclareFields(FieldSet<ParticleCollision>& f) {
        ENGINE_FIELDS(f, enabled, bounce, dampen, lifetimeLoss, sendCollisionMessages, floors);
    }
};

struct Particle {
    Vec2 position;  // world, or local to the system in local simulation
    Vec2 velocity;
    float startLifetime = 1;
    float remainingLifetime = 1;
    float startSize = 0.2f;
    float size = 0.2f;
    float rotation = 0;
    Color startColor = Color::White();
    Color color = Color::White();
    std::uint32_t inside = 0;  // bit per trigger collider
};

// A shape particles can be tested against (colliders implement it, or the physics layer answers
// through ParticleSystem::SetOverlapTest).
class ParticleOverlapShape {
public:
    virtual ~ParticleOverlapShape() = default;
    virtual bool OverlapsCircle(Vec2 centre, float radius) const = 0;
};

class ParticleSystem : public Renderer, public Animated {
public:
    ENGINE_COMPONENT(ParticleSystem, Renderer)
    ParticleMain m_main;
    ParticleEmission m_emission;
    ParticleShape m_shape;
    ParticleOverLifetime m_overLifetime;
    ParticleTrigger m_trigger;
    ParticleCollision m_collision;
    std::string m_particleShape = "circle";  // how each particle draws: circle, box

    static void DeclareFields(FieldSet<ParticleSystem>& f) {
        f.Field("main", &ParticleSystem::m_main)
            .Field("emission", &ParticleSystem::m_emission)
            .Field("shape", &ParticleSystem::m_shape)
            .Field("overLifetime", &ParticleSystem::m_overLifetime)
            .Field("trigger", &ParticleSystem::m_trigger)
            .Field("collision", &ParticleSystem::m_collision)
            .Field("particleShape", &ParticleSystem::m_particleShape);
    }

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, bool clear = false);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    void Emit(int count);
    // Runs the simulation forward by `t` seconds at once (restart first when asked).
    void Simulate(float t, bool withChildren = true, bool restart = true);
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && particles_.empty(); }
    bool isEmitting() const { return playing_ && emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    const std::vector<Particle>& particles() const { return particles_; }

    // Trigger colliders, filled at run time (at most 32).
    void SetTriggerCollider(int index, Component* collider);
    void AddTriggerCollider(Component* collider);
    Component* GetTriggerCollider(int index) const;
    int triggerColliderCount() const { return static_cast<int>(triggerColliders_.size()); }
    void ClearTriggerColliders() { triggerColliders_.clear(); }
    // Colliders of the collision module.
    void AddCollisionCollider(Component* collider) { collisionColliders_.push_back(collider); }
    // The particles of a kind that met the trigger this step.
    int GetTriggerParticles(TriggerKind kind, std::vector<Particle>& out) const;

    // How a collider answers "does this circle touch you" (the physics layer sets this); by default
    // a collider implementing ParticleOverlapShape answers itself, else its object's renderer bounds.
    using OverlapTest = std::function<bool(const Component& collider, Vec2 centre, float radius)>;
    static void SetOverlapTest(OverlapTest test);

    Event<ParticleSystem&> stoppedEvent, triggerEvent;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void AnimUpdate(float dt, float unscaledDt) override;
    void Step(float dt);
    Bounds bounds() const override;
    void Draw(DrawList& list) override;

private:
    void Spawn(int n);
    void Reset();
    void RunTrigger();
    void Collide(Particle& p, float dt);
    void CheckStopped();
    std::vector<ParticleSystem*> Children();
    Vec2 ToWorld(Vec2 p) const;

    std::vector<Particle> particles_;
    std::vector<Ref<Component>> triggerColliders_;
    std::vector<Ref<Component>> collisionColliders_;
    std::vector<Particle> triggered_[4];
    bool playing_ = false, paused_ = false, emitting_ = false;
    float time_ = 0;      // since play, delay included
    float emitAcc_ = 0;
};

} // namespace eng
