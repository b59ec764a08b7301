/*
 * Gives the physics tests ready-made objects, a log of contact hooks and a way to advance time.
 * The Make functions return an object already placed and fitted with its collider, so a test can
 * add effectors, joints or a recorder to it before calling Steps. Balls and boxes get a
 * Rigidbody2D and can move; grounds and zones get none and stay where they are put.
 */
#pragma once
// Small scenes for the physics tests: a ground, balls and boxes, and a recorder of contact hooks.
#include "engine/physics/Collider2D.h"
#include "engine/physics/Effector2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

namespace test {

// Writes "TriggerEnter:other" and the like for every contact hook it receives.
class ContactRecorder : public eng::Behaviour {
public:
    // Trigger and collision hooks both add here, while the three vectors below grow with
    // collisions alone. Their indices match one another, but match events only when no trigger
    // hook was recorded.
    std::vector<std::string> events;
    std::vector<eng::Vec2> normals;       // first contact normal of each collision event
    std::vector<eng::Vec2> relVelocities;
    std::vector<std::string> otherBodies;  // collision.gameObject name
    void OnTriggerEnter2D(eng::Collider2D& c) override { events.push_back("TriggerEnter:" + c.name()); }
    void OnTriggerStay2D(eng::Collider2D& c) override { events.push_back("TriggerStay:" + c.name()); }
    void OnTriggerExit2D(eng::Collider2D& c) override { events.push_back("TriggerExit:" + c.name()); }
    void OnCollisionEnter2D(eng::Collision2D& c) override { Record("CollisionEnter:", c); }
    void OnCollisionStay2D(eng::Collision2D& c) override { Record("CollisionStay:", c); }
    void OnCollisionExit2D(eng::Collision2D& c) override { Record("CollisionExit:", c); }
    // Matches the whole string, so the other object's name is needed too: "TriggerEnter:ball".
    int Count(const std::string& e) const {
        int n = 0;
        for (auto& x : events) n += x == e;
        return n;
    }
    // The events with consecutive repeats folded: "A,B,B,B,C" -> "A,B,C".
    std::string Sequence() const {
        std::string s, last;
        for (auto& e : events) {
            // Skips direct repeats only: "A,B,A" keeps both A's. An empty last matches no event,
            // since each starts with its hook's name.
            if (e == last) continue;
            if (!s.empty()) s += ",";
            s += e;
            last = e;
        }
        return s;
    }

private:
    void Record(const char* what, eng::Collision2D& c) {
        events.push_back(what + c.collider()->name());
        // A collision without contact points stores a zero vector, which keeps the vectors equally
        // long.
        normals.push_back(c.contactCount() > 0 ? c.GetContact(0).normal : eng::Vec2{});
        relVelocities.push_back(c.relativeVelocity());
        otherBodies.push_back(c.gameObject() ? c.gameObject()->name() : "");
    }
};

// With the defaults the top face lies at y = 0, so a ball of radius 0.5 rests with its centre at
// 0.5.
inline eng::GameObject* MakeGround(eng::Vec2 center = {0, -0.5f}, eng::Vec2 size = {40, 1}, std::string name = "ground") {
    auto* go = eng::GameObject::Create(std::move(name));
    go->transform().setPosition(center);
    go->AddComponent<eng::BoxCollider2D>()->size = size;
    return go;
}

inline eng::GameObject* MakeBall(eng::Vec2 at, float radius = 0.5f, std::string name = "ball") {
    auto* go = eng::GameObject::Create(std::move(name));
    go->transform().setPosition(at);
    go->AddComponent<eng::Rigidbody2D>();
    go->AddComponent<eng::CircleCollider2D>()->radius = radius;
    return go;
}

inline eng::GameObject* MakeBox(eng::Vec2 at, eng::Vec2 size = {1, 1}, std::string name = "box") {
    auto* go = eng::GameObject::Create(std::move(name));
    go->transform().setPosition(at);
    go->AddComponent<eng::Rigidbody2D>();
    go->AddComponent<eng::BoxCollider2D>()->size = size;
    return go;
}

inline eng::GameObject* MakeZone(eng::Vec2 at, eng::Vec2 size, std::string name = "zone") {
    auto* go = eng::GameObject::Create(std::move(name));
    go->transform().setPosition(at);
    auto* b = go->AddComponent<eng::BoxCollider2D>();
    b->size = size;
    // A trigger reports overlaps but does not block bodies.
    b->isTrigger = true;
    return go;
}

class PhysicsTest : public EngineTest {
protected:
    // Physics steps of 0.02 s, through the frame.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) eng::Runtime::Step(0.02f);
    }
};

} // namespace test
