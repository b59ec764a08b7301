/*
 * Runs particle systems on the null backend and checks their counts, positions, colours and
 * messages after a known number of 60 Hz frames. MakeSystem configures a system on an inactive
 * object, so activation starts it with its settings already in place; tests that turn playOnAwake
 * off feed it through Emit instead. A listener on the same object counts the messages, and
 * handlers added to the system's own events are checked beside it. Expected values come from
 * simple sums of rate, lifetime and speed, with a tolerance where stepping by frames makes them
 * inexact.
 */
#include "engine/render/Particles.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/render/RenderFixture.h"

#include <vector>

using namespace eng;

namespace {

// A round trigger zone standing in for a physics collider.
class ZoneCollider : public Behaviour, public ParticleOverlapShape {
public:
    float radius = 0.5f;
    // Two circles touch when their centres are no further apart than the sum of the radii. Only
    // the position is read, so scaling the zone would not widen it.
    bool OverlapsCircle(Vec2 c, float r) const override {
        return Vec2::Distance(c, transform().position().xy()) <= radius + r;
    }
};

// Receives the particle messages.
class ParticleListener : public Behaviour {
public:
    int triggers = 0, stops = 0, collisions = 0;
    void OnParticleTrigger() { ++triggers; }
    void OnParticleSystemStopped() { ++stops; }
    void OnParticleCollision(GameObject*) { ++collisions; }
    // The handlers are not virtual, so this table ties each message name to its method. It is
    // built on the first call and shared by all listeners.
    const MessageTable* Messages() const override {
        static const MessageTable t = MessageTable::Of<ParticleListener>(
            {{"OnParticleTrigger", &ParticleListener::OnParticleTrigger},
             {"OnParticleSystemStopped", &ParticleListener::OnParticleSystemStopped},
             {"OnParticleCollision", &ParticleListener::OnParticleCollision}});
        return &t;
    }
};

class ParticlesTest : public test::RenderTest {
protected:
    // A system that is set up before it plays (as a template would leave it).
    ParticleSystem* MakeSystem(const std::function<void(ParticleSystem&)>& setup) {
        auto* go = GameObject::Create("fx");
        // Inactive before anything is added: on an active object the system could start with
        // default settings, before setup has run.
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        listener = go->AddComponent<ParticleListener>();
        setup(*ps);
        go->SetActive(true);
        return ps;
    }
    // Set by MakeSystem and replaced on each call, so it refers to the listener of the system made
    // last. The object holds it.
    ParticleListener* listener = nullptr;
};

TEST_F(ParticlesTest, BurstRateLifetimeAndStopNotification) {
    auto* ps = MakeSystem([](ParticleSystem& p) {
        p.m_main.looping = false;
        p.m_main.duration = 0.5f;
        p.m_main.startLifetime = {0.3f};
        p.m_main.stopAction = "callback";
        p.m_emission.rateOverTime = 20;
        // Twelve particles at time 0. They live 0.3 s, so all are still there at the 0.2 s check:
        // 12 + 20 * 0.2 = 16.
        p.m_emission.bursts = {{0, 12, 1, 0}};
    });
    int stopped = 0;
    ps->stoppedEvent.Add([&](ParticleSystem&) { ++stopped; });
    EXPECT_TRUE(ps->isPlaying());
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 12);  // the burst at 0 (the rate has not made one yet)
    Frames(11);  // 0.2 s: about four from the rate
    EXPECT_NEAR(ps->particleCount(), 16, 1);
    // Now 0.7 s in: emission ended at 0.5 s, but a particle born just before that lives until
    // about 0.8 s. The system counts as stopped only after the next wait, at 1.1 s.
    Seconds(0.5f);
    EXPECT_FALSE(ps->isEmitting());
    Seconds(0.4f);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(listener->stops, 1);
    Seconds(0.5f);
    EXPECT_EQ(stopped, 1);  // once
}

TEST_F(ParticlesTest, PoolIsCappedAndStopClears) {
    auto* ps = MakeSystem([](ParticleSystem& p) {
        p.m_main.maxParticles = 50;
        p.m_main.startLifetime = {5};
        // Half a second asks for 500 particles and none dies within its 5 s, so only the cap can
        // hold the count at 50.
        p.m_emission.rateOverTime = 1000;
    });
    Seconds(0.5f);
    EXPECT_EQ(ps->particleCount(), 50);
    ps->Stop(true, true);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    ps->Play();
    // No frame runs between Play and the check, so the rate adds nothing and the count is exactly
    // 7.
    ps->Emit(7);
    EXPECT_EQ(ps->particleCount(), 7);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticlesTest, GravityColourAndSizeOverLifetime) {
    auto* ps = MakeSystem([](ParticleSystem& p) {
        p.m_main.playOnAwake = false;
        p.m_main.startSpeed = {0};
        p.m_main.startLifetime = {1};
        p.m_main.gravityModifier = 1;
        p.m_main.startColor = Color::Red();
        p.m_shape.shape = "point";
        p.m_overLifetime.colorEnabled = true;
        p.m_overLifetime.sizeEnabled = true;
        p.m_overLifetime.endSize = 0;
    });
    ps->Emit(1);
    Seconds(0.5f);
    ASSERT_EQ(ps->particleCount(), 1);
    const Particle& p = ps->particles()[0];
    // Free fall for 0.5 s gives -0.5 * 9.81 * 0.25, about -1.23. The tolerance covers the error of
    // stepping frame by frame. Alpha and size are halfway to zero at the same moment.
    EXPECT_NEAR(p.position.y, -0.5f * 9.81f * 0.25f, 0.1f);
    EXPECT_NEAR(p.color.a, 0.5f, 0.03f);
    EXPECT_NEAR(p.size, 0.1f, 0.01f);
    DrawList list;
    ps->Draw(list);
    EXPECT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].kind, DrawKind::Circle);
}

TEST_F(ParticlesTest, ParticleInsideRegisteredTriggerColliderRaisesCallback) {
    auto* zoneGo = GameObject::Create("zone");
    zoneGo->transform().setPosition({0, 1, 0});
    auto* zone = zoneGo->AddComponent<ZoneCollider>();
    auto* ps = MakeSystem([](ParticleSystem& p) {
        p.m_main.playOnAwake = false;
        p.m_main.startLifetime = {2};
        p.m_main.startSpeed = {2};
        p.m_shape.shape = "point";
        p.m_shape.angle = 0;
        p.m_shape.rotation = 90;  // straight up into the zone
        p.m_trigger.enabled = true;
        p.m_trigger.enter = TriggerAction::Callback;
        p.m_trigger.inside = TriggerAction::Ignore;
        p.m_trigger.exit = TriggerAction::Kill;
    });
    ps->Emit(3);
    Frames(10);
    EXPECT_EQ(listener->triggers, 0);  // no collider registered yet: nothing happens
    // Removes the first three, so that only the next three can enter the zone and be counted.
    ps->Clear();
    ps->AddTriggerCollider(zone);  // filled at run time
    int events = 0;
    std::vector<Particle> entered;
    // The particles are fetched while the event is being raised. All three enter in the same
    // frame, which makes one message but three events.
    ps->triggerEvent.Add([&](ParticleSystem& s) { events += s.GetTriggerParticles(TriggerKind::Enter, entered); });
    ps->Emit(3);
    Frames(15);  // 0.25 s at 2 u/s: 0.5 up, inside the zone
    EXPECT_EQ(listener->triggers, 1);
    EXPECT_EQ(events, 3);
    // 55 frames at 2 u/s make about 1.8 units, past the zone's top at 1.5. Only 0.9 s of the 2 s
    // lifetime has gone, so it is the exit action that removes them.
    Frames(40);  // out of the top: exit kills them
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(listener->triggers, 1);  // only enter calls back
}

TEST_F(ParticlesTest, CollisionModuleBouncesOnFloors) {
    auto* ps = MakeSystem([](ParticleSystem& p) {
        p.m_main.playOnAwake = false;
        p.m_main.startLifetime = {3};
        p.m_main.startSpeed = {0};
        p.m_main.gravityModifier = 1;
        p.m_shape.shape = "point";
        p.m_collision.enabled = true;
        p.m_collision.bounce = 0.5f;
        p.m_collision.floors = {-1};
    });
    ps->Emit(1);
    float lowest = 0;
    bool rose = false;
    float prev = 0;
    // The fall of one unit takes about 0.45 s, so 60 frames hold the bounce too. The 3 s lifetime
    // keeps particle 0 present throughout.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        float y = ps->particles()[0].position.y;
        lowest = std::min(lowest, y);
        // The small margin keeps rounding noise from passing as a rise.
        rose |= y > prev + 1e-4f;
        prev = y;
    }
    EXPECT_GE(lowest, -1.0f - 0.11f);
    EXPECT_TRUE(rose);
}

} // namespace

namespace {

TEST_F(ParticlesTest, PooledEffectReplaysWhenTakenOutAgain) {
    auto* ps = MakeSystem([](ParticleSystem& p) {
        p.m_main.looping = false;
        p.m_main.duration = 0.2f;
        p.m_main.startLifetime = {0.2f};
        p.m_main.stopAction = "disable";  // back to the pool
        p.m_emission.rateOverTime = 0;
        p.m_emission.bursts = {{0, 5, 1, 0}};
    });
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 5);
    Seconds(0.5f);
    EXPECT_FALSE(ps->gameObject().activeSelf());
    // Activation alone has to rewind the system and fire the burst at time 0 again; Play is not
    // called.
    ps->gameObject().SetActive(true);
    EXPECT_TRUE(ps->isPlaying());
    Frames(1);
    EXPECT_EQ(ps->particleCount(), 5);
}

} // namespace
