/*
 * Simulates and draws 2D particle systems. AnimUpdate passes the frame's time to Step, which ages
 * and moves the live particles, spawns new ones from the rate and the bursts, runs the trigger
 * module and then checks whether the system has finished. The flags playing_, paused_ and
 * emitting_ are shared by the playback methods and Step: a system whose emission has ended stays
 * playing until its last particle is gone. Positions are kept in world or local space according to
 * simulationSpace, so code that needs world positions goes through ToWorld.
 */
#include "engine/render/Particles.h"

#include "engine/base/Log.h"
#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Random.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace eng {


// The bounds may be given in either order: [2, 1] picks from the same range as [1, 2]. Equal
// bounds return the constant without drawing a random number.
float MinMax::Pick() const { return min == max ? min : Random::Range(std::min(min, max), std::max(min, max)); }
void to_json(nlohmann::json& j, const MinMax& m) {
    if (m.min == m.max) j = m.min;
    else j = nlohmann::json::array({m.min, m.max});
}
void from_json(const nlohmann::json& j, MinMax& m) {
    if (j.is_number()) {
        m.min = m.max = j.get<float>();
    } else if (j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number()) {
        m.min = j[0].get<float>();
        m.max = j[1].get<float>();
    } else {
        throw nlohmann::json::type_error::create(302, "expected a number or [min, max]", &j);
    }
}

namespace {
ParticleSystem::OverlapTest& Test() {
    static ParticleSystem::OverlapTest t;
    return t;
}
// An installed test overrides everything else; then the component's own shape answers, then its
// object's renderer bounds. The bounds are grown by r so that a point test can stand in for the
// circle: with extents of 1 and r 0.5, a centre 1.4 away along x still counts.
bool Overlaps(const Component& c, Vec2 p, float r) {
    if (Test()) return Test()(c, p, r);
    if (auto* s = dynamic_cast<const ParticleOverlapShape*>(&c)) return s->OverlapsCircle(p, r);
    if (auto* rr = c.gameObject().GetComponent<Renderer>()) {
        Bounds b = rr->bounds();
        b.extents += Vec2{r, r};
        return b.Contains(p);
    }
    return false;
}
constexpr float kGravity = -9.81f;
} // namespace

void ParticleSystem::SetOverlapTest(OverlapTest t) { Test() = std::move(t); }

// A negative maxParticles is raised to 0 first, because the cast to an unsigned size would turn it
// into a huge reservation.
void ParticleSystem::Awake() { particles_.reserve(static_cast<std::size_t>(std::max(0, m_main.maxParticles))); }
// Each activation starts afresh, so pooled effects replay when they are taken out again.
void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    AnimSystem::Add(this);
    if (m_main.playOnAwake) {
        particles_.clear();
        // With the flags down, Play takes its Reset path; a paused_ left over from the last
        // activation would make it resume the old clock instead.
        playing_ = paused_ = emitting_ = false;
        Play(false);
    }
}
void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    AnimSystem::Remove(this);
}

std::vector<ParticleSystem*> ParticleSystem::Children() {
    std::vector<ParticleSystem*> out;
    for (auto* p : gameObject().GetComponentsInChildren<ParticleSystem>(true))
        if (p != this) out.push_back(p);
    return out;
}

void ParticleSystem::Reset() {
    time_ = 0;
    emitAcc_ = 0;
}

void ParticleSystem::Play(bool withChildren) {
    // Resuming from pause keeps the clock and the emission remainder. A system that is stopped or
    // has finished emitting restarts from time 0, and one that is still emitting carries on
    // undisturbed.
    if (paused_) {
        paused_ = false;
    } else if (!playing_ || !emitting_) {
        Reset();
    }
    playing_ = true;
    emitting_ = true;
    if (withChildren)
        for (auto* c : Children()) c->Play(false);
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    // Only emission ends here. Particles still alive play out, and playing_ stays true until
    // CheckStopped finds none left; with clear, that happens within this call.
    emitting_ = false;
    paused_ = false;
    if (clear) particles_.clear();
    if (withChildren)
        for (auto* c : Children()) c->Stop(false, clear);
    // This comes after the children, since the stop action may deactivate or destroy the object
    // they are looked up from.
    CheckStopped();
}

void ParticleSystem::Pause(bool withChildren) {
    if (playing_) paused_ = true;
    if (withChildren)
        for (auto* c : Children()) c->Pause(false);
}

void ParticleSystem::Clear(bool withChildren) {
    particles_.clear();
    if (withChildren)
        for (auto* c : Children()) c->Clear(false);
}

void ParticleSystem::Emit(int count) {
    // Works on a stopped system too: AnimUpdate keeps stepping while particles exist. As playing_
    // stays false, no stop action follows when they die.
    Spawn(count);
}

void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    if (restart) {
        particles_.clear();
        Reset();
        playing_ = emitting_ = true;
    }
    paused_ = true;  // Simulate leaves the system paused, as engines do
    const float step = 1.0f / 60.0f;
    // Fixed steps of 1/60 s with a shorter last one: t = 0.04 runs two full steps and one of about
    // 0.0067. The small tolerance avoids an extra step for a rounding remainder.
    for (float done = 0; done < t - 1e-6f; done += step) Step(std::min(step, t - done));
    if (withChildren)
        for (auto* c : Children()) c->Simulate(t, false, restart);
}

Vec2 ParticleSystem::ToWorld(Vec2 p) const {
    return m_main.simulationSpace == "local" ? transform().TransformPoint(p).xy() : p;
}

void ParticleSystem::Spawn(int n) {
    const Transform& t = transform();
    bool local = m_main.simulationSpace == "local";
    for (int i = 0; i < n; ++i) {
        // Particles over the cap are dropped, not queued for later.
        if (static_cast<int>(particles_.size()) >= m_main.maxParticles) return;
        Particle p;
        Vec2 pos{}, dir{0, 1};
        // Angles run counter-clockwise from +x, so the default rotation of 90 emits upwards.
        float base = m_shape.rotation * kDeg2Rad;
        if (!m_shape.enabled || m_shape.shape == "point") {
            float a = base + Random::Range(-m_shape.angle, m_shape.angle) * kDeg2Rad;
            dir = {std::cos(a), std::sin(a)};
        } else if (m_shape.shape == "circle") {
            float a = Random::Range(0.0f, m_shape.arc) * kDeg2Rad + base - kPi / 2;
            // The square root spreads particles evenly over the disc's area: a draw of 0.25 gives
            // half the radius, and the inner half holds a quarter of the area.
            float r = m_shape.emitFromEdge ? m_shape.radius : m_shape.radius * std::sqrt(Random::Range(0.0f, 1.0f));
            dir = {std::cos(a), std::sin(a)};
            pos = dir * r;
        } else if (m_shape.shape == "box") {
            pos = {Random::Range(-0.5f, 0.5f) * m_shape.boxSize.x, Random::Range(-0.5f, 0.5f) * m_shape.boxSize.y};
            dir = {std::cos(base), std::sin(base)};
        } else if (m_shape.shape == "edge") {
            float s = Random::Range(-1.0f, 1.0f) * m_shape.radius;
            pos = Vec2{-std::sin(base), std::cos(base)} * s;
            dir = {std::cos(base), std::sin(base)};
        } else {  // cone: from a disc of `radius`, spreading by `angle`
            float a = base + Random::Range(-m_shape.angle, m_shape.angle) * kDeg2Rad;
            dir = {std::cos(a), std::sin(a)};
            float s = Random::Range(-1.0f, 1.0f) * m_shape.radius;
            pos = Vec2{-std::sin(base), std::cos(base)} * s;
        }
        float speed = m_main.startSpeed.Pick();
        if (local) {
            p.position = pos;
            p.velocity = dir * speed;
        } else {
            // The transform is applied once, at birth, so in world space particles already emitted
            // don't follow the emitter when it moves.
            p.position = t.TransformPoint(pos).xy();
            p.velocity = t.TransformDirection(dir) * speed;
        }
        // The lower limit keeps startLifetime above zero, as Step divides by it.
        p.startLifetime = p.remainingLifetime = std::max(0.01f, m_main.startLifetime.Pick());
        p.startSize = p.size = std::max(0.0f, m_main.startSize.Pick());
        p.rotation = m_main.startRotation.Pick();
        p.startColor = p.color = Color::Lerp(m_main.startColor, m_main.startColor2, Random::Range(0.0f, 1.0f));
        particles_.push_back(p);
    }
}

void ParticleSystem::SetTriggerCollider(int i, Component* c) {
    // The limit of 32 comes from Particle::inside, which holds one bit per collider index.
    if (i < 0 || i >= 32) {
        Log::Warning("ParticleSystem on '{}': trigger collider index {} out of range", gameObject().name(), i);
        return;
    }
    // Setting an index past the end leaves empty slots before it, which RunTrigger skips.
    if (static_cast<int>(triggerColliders_.size()) <= i) triggerColliders_.resize(i + 1);
    triggerColliders_[i] = c;
}
void ParticleSystem::AddTriggerCollider(Component* c) {
    if (triggerColliders_.size() >= 32) {
        Log::Warning("ParticleSystem on '{}': at most 32 trigger colliders", gameObject().name());
        return;
    }
    triggerColliders_.push_back(c);
}
Component* ParticleSystem::GetTriggerCollider(int i) const {
    return i >= 0 && i < static_cast<int>(triggerColliders_.size()) ? triggerColliders_[i].get() : nullptr;
}
int ParticleSystem::GetTriggerParticles(TriggerKind k, std::vector<Particle>& out) const {
    // These are copies taken during the trigger pass, so editing them doesn't change the live
    // particles.
    out = triggered_[static_cast<int>(k)];
    return static_cast<int>(out.size());
}

void ParticleSystem::RunTrigger() {
    // Cleared even when the module is off, so GetTriggerParticles can't return an earlier step's
    // particles.
    for (auto& v : triggered_) v.clear();
    if (!m_trigger.enabled || triggerColliders_.empty()) return;
    bool callback = false;
    std::vector<char> kill(particles_.size(), 0);
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        Vec2 w = ToWorld(p.position);
        float r = p.size * 0.5f * m_trigger.radiusScale;
        std::uint32_t now = 0;
        for (std::size_t k = 0; k < triggerColliders_.size(); ++k) {
            Component* c = triggerColliders_[k].get();
            if (c && c->isActiveAndEnabled() && Overlaps(*c, w, r)) now |= 1u << k;
        }
        auto act = [&](TriggerAction a, TriggerKind kind) {
            if (a == TriggerAction::Kill) kill[i] = 1;
            else if (a == TriggerAction::Callback) {
                triggered_[static_cast<int>(kind)].push_back(p);
                callback = true;
            }
        };
        // Comparing bit sets notices changes per collider: going from collider 0 (binary 01) to
        // collider 1 (binary 10) in one step counts as both an enter and an exit. The inside or
        // outside action also runs on every step, including the one that enters or exits.
        if (now & ~p.inside) act(m_trigger.enter, TriggerKind::Enter);
        if (p.inside & ~now) act(m_trigger.exit, TriggerKind::Exit);
        act(now ? m_trigger.inside : m_trigger.outside, now ? TriggerKind::Inside : TriggerKind::Outside);
        p.inside = now;
    }
    std::size_t w = 0;
    // Removal waits until each particle has been tested, so the indices in kill stay valid.
    // Survivors slide down in place and keep their order.
    for (std::size_t i = 0; i < particles_.size(); ++i)
        if (!kill[i]) particles_[w++] = particles_[i];
    particles_.resize(w);
    if (callback) {
        // A handler may destroy this system, so the reference is checked before the object is used
        // again.
        Ref<ParticleSystem> self(this);
        triggerEvent.Raise(*this);
        if (self && !destroyed()) gameObject().SendMessage("OnParticleTrigger", {}, SendMessageOptions::DontRequireReceiver);
    }
}

void ParticleSystem::Collide(Particle& p, float) {
    if (!m_collision.enabled) return;
    Vec2 w = ToWorld(p.position);
    float r = p.size * 0.5f;
    auto bounce = [&](Vec2 normal) {
        float vn = Vec2::Dot(p.velocity, normal);
        // A particle already moving away is left alone, so one that still overlaps after a bounce
        // isn't turned back into the surface.
        if (vn >= 0) return false;
        Vec2 tangent = p.velocity - normal * vn;
        // Velocity (2, -4) on a floor with bounce 0.5 has vn = -4 and tangent (2, 0), giving (2,
        // 2); a dampen of 0.5 then halves that to (1, 1).
        p.velocity = (tangent - normal * (vn * m_collision.bounce)) * (1 - m_collision.dampen);
        p.remainingLifetime -= p.startLifetime * m_collision.lifetimeLoss;
        return true;
    };
    for (float floor : m_collision.floors)
        if (w.y - r < floor && bounce({0, 1}) && m_main.simulationSpace != "local") p.position.y = floor + r;
    for (auto& ref : collisionColliders_) {
        Component* c = ref.get();
        if (!c || !c->isActiveAndEnabled() || !Overlaps(*c, w, r)) continue;
        // The normal points from the collider's position to the particle, whatever the collider's
        // shape. At the exact centre there is no direction, so up is used.
        Vec2 n = (w - c->transform().position().xy()).Normalized();
        if (n.SqrLength() == 0) n = {0, 1};
        if (bounce(n) && m_collision.sendCollisionMessages)
            gameObject().SendMessage("OnParticleCollision", &c->gameObject(), SendMessageOptions::DontRequireReceiver);
    }
}

void ParticleSystem::Step(float dt) {
    if (dt <= 0) return;
    dt *= m_main.simulationSpeed;
    // Age and move.
    Vec2 g{0, kGravity * m_main.gravityModifier};
    std::size_t w = 0;
    for (std::size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.remainingLifetime -= dt;
        // Expired particles are simply not written back; w never passes i, so the compaction can't
        // overwrite one still to be read.
        if (p.remainingLifetime <= 0) continue;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
        Collide(p, dt);
        // Checked again because a collision can use up the remaining lifetime.
        if (p.remainingLifetime <= 0) continue;
        // Runs from 0 at birth towards 1 at death. Colour and size are worked out from the start
        // values each step, so the changes don't compound.
        float life = 1 - p.remainingLifetime / p.startLifetime;
        if (m_overLifetime.colorEnabled) p.color = p.startColor * Color::Lerp(Color::White(), m_overLifetime.endColor, life);
        if (m_overLifetime.sizeEnabled) p.size = p.startSize * Mathf::LerpUnclamped(1, m_overLifetime.endSize, life);
        particles_[w++] = p;
    }
    particles_.resize(w);
    // Emit.
    if (playing_ && emitting_) {
        float before = time_;
        time_ += dt;
        // Times with the delay taken off: t0 to t1 is the stretch of emission time this step
        // covers, and is negative while still waiting.
        float t0 = before - m_main.startDelay, t1 = time_ - m_main.startDelay;
        if (t1 > 0) {
            float dur = std::max(0.001f, m_main.duration);
            if (!m_main.looping && t0 >= dur) {
                emitting_ = false;
            } else {
                // Counts only the part of the step inside the emission period. With a delay of 1,
                // a step from 0.9 to 1.1 has 0.1 active.
                float active = std::min(t1, m_main.looping ? t1 : dur) - std::max(0.0f, t0);
                if (m_emission.enabled && active > 0) {
                    emitAcc_ += m_emission.rateOverTime * active;
                    // The fraction carries over: at 10 per second and 1/60 s steps, each step adds
                    // about 0.167, so a particle appears roughly every sixth step.
                    int n = static_cast<int>(emitAcc_);
                    emitAcc_ -= n;
                    Spawn(n);
                }
                if (m_emission.enabled) {
                    // Bursts at their times in each cycle of the duration; one at 0 fires on the first step.
                    float c0 = std::max(0.0f, t0), c1 = m_main.looping ? t1 : std::min(t1, dur);
                    bool firstStep = t0 <= 0;
                    for (const ParticleBurst& burst : m_emission.bursts) {
                        for (int cyc = 0; cyc < std::max(1, burst.cycles); ++cyc) {
                            float at = burst.time + cyc * burst.interval;
                            // Repeats that would start at or after the end of the duration are
                            // dropped, not moved into the next loop.
                            if (at >= dur) break;
                            // Here k numbers the loops whose burst may fall in this step. With dur
                            // 5, at 1 and a window of 10.9 to 11.1, k runs from 1 to 2, giving
                            // times 6 and 11; the test below lets only 11 through.
                            long long from = std::max(0LL, static_cast<long long>(std::floor((c0 - at) / dur)));
                            long long to = static_cast<long long>(std::floor((c1 - at) / dur));
                            if (!m_main.looping) to = std::min(to, 0LL);
                            for (long long k = from; k <= to; ++k) {
                                float when = at + static_cast<float>(k) * dur;
                                // The start of the window is excluded because the previous step
                                // included it as its end; otherwise a burst on the boundary would
                                // fire twice. The first step has no predecessor, so it includes
                                // its start.
                                if ((when > c0 || (firstStep && when >= c0)) && when <= c1) Spawn(burst.count);
                            }
                        }
                    }
                }
                if (!m_main.looping && t1 >= dur) emitting_ = false;
            }
        }
    }
    // Triggers run before the stop check, so killing the last particle can finish the system in
    // the same step.
    RunTrigger();
    CheckStopped();
}

void ParticleSystem::CheckStopped() {
    if (!playing_ || emitting_ || !particles_.empty()) return;
    // The flags drop before anyone is told, so a handler can call Play again and a repeated check
    // returns at once.
    playing_ = false;
    paused_ = false;
    if (m_main.stopAction == "callback") {
        Ref<ParticleSystem> self(this);
        stoppedEvent.Raise(*this);
        if (self && !destroyed()) gameObject().SendMessage("OnParticleSystemStopped", {}, SendMessageOptions::DontRequireReceiver);
    } else if (m_main.stopAction == "disable") {
        gameObject().SetActive(false);
    } else if (m_main.stopAction == "destroy") {
        Destroy(&gameObject());
    }
}

void ParticleSystem::AnimUpdate(float dt, float udt) {
    if (!isActiveAndEnabled() || paused_) return;
    // A system that isn't playing is still stepped while it has particles, such as those from
    // Emit.
    if (!playing_ && particles_.empty()) return;
    Step(m_main.unscaledTime ? udt : dt);
}

Bounds ParticleSystem::bounds() const {
    Vec2 c = transform().position().xy();
    Bounds b{c, {0.01f, 0.01f}};
    for (auto& p : particles_) {
        Vec2 w = ToWorld(p.position);
        // Padding by the full size, not half, also covers a rotated square, whose corners reach
        // about 0.71 of its size from the centre.
        b.Encapsulate(w + Vec2{p.size, p.size});
        b.Encapsulate(w - Vec2{p.size, p.size});
    }
    return b;
}

void ParticleSystem::Draw(DrawList& list) {
    bool box = m_particleShape == "box";
    for (auto& p : particles_) {
        Color c = FinalColor(p.color);
        if (c.a <= 0.002f || p.size <= 0) continue;
        DrawCommand d;
        Vec2 w = ToWorld(p.position);
        if (box) {
            d.kind = DrawKind::Rect;
            d.rect = {w.x - p.size / 2, w.y - p.size / 2, p.size, p.size};
            d.rotation = p.rotation;
        } else {
            d.kind = DrawKind::Circle;
            d.center = w;
            d.radius = p.size / 2;
        }
        d.color = c;
        Stamp(d);
        list.Add(std::move(d));
    }
}

ENGINE_REGISTER(ParticleSystem)
} // namespace eng
