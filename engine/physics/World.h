#pragma once
// The simulation behind the physics components (internal to engine/physics).
#include "engine/physics/Collider2D.h"
#include "engine/physics/Effector2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <box2d/box2d.h>
#include <box2d/b2_distance.h>
#include <cmath>
#include <deque>
#include <memory>
#include <set>
#include <unordered_map>
#include <vector>

namespace eng::physics_detail {

inline b2Vec2 B(Vec2 v) { return {v.x, v.y}; }
inline Vec2 V(b2Vec2 v) { return {v.x, v.y}; }
inline bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// The colliders of a touching pair, with the Box2D contacts between their fixtures.
struct ContactPair {
    Ref<Collider2D> a, b;
    const Collider2D* pa = nullptr;
    const Collider2D* pb = nullptr;
    int count = 0;
    bool trigger = false;
    bool pendingExit = false;  // its contacts went with a body change; exit unless they come back
    long long enteredStep = -1;
    long long pendingStep = 0;
    std::vector<b2Contact*> contacts;
    Vec2 enterRelVel;  // velocity of b minus a when they met
};

struct PairKeyHash {
    std::size_t operator()(const std::pair<const Collider2D*, const Collider2D*>& k) const {
        auto x = reinterpret_cast<std::uintptr_t>(k.first), y = reinterpret_cast<std::uintptr_t>(k.second);
        return std::hash<std::uintptr_t>()(x * 0x9E3779B97F4A7C15ull ^ (y >> 3));
    }
};

enum class ContactEvent { Enter, Stay, Exit };

// Fixtures of colliders used by an effector carry this category bit, so the per-contact hook can
// pass over every other contact without touching the colliders.
constexpr std::uint16_t kEffectorBit = 0x8000;

// Joint user data: freeze joints of bodies carry this tag bit.
constexpr std::uintptr_t kFreezeTag = 1;

struct World final : FrameSystem, b2ContactListener, b2ContactFilter, b2DestructionListener {
    static World& Get();
    World();

    std::unique_ptr<b2World> world;
    b2Body* ground = nullptr;
    std::uint32_t layerMasks[32];
    std::set<std::pair<const Collider2D*, const Collider2D*>> ignored;
    bool hitTriggers = true;
    bool startInColliders = true;
    int velocityIterations = 8;
    int positionIterations = 3;

    std::vector<Ref<Collider2D>> pending;  // colliders waiting to be attached
    std::vector<Collider2D*> colliders;    // attached
    std::vector<Rigidbody2D*> bodies;
    std::vector<Rigidbody2D*> movers;
    std::vector<Effector2D*> effectors;
    std::vector<Joint2D*> joints;
    std::unordered_map<std::pair<const Collider2D*, const Collider2D*>, std::shared_ptr<ContactPair>, PairKeyHash> pairs;
    std::vector<std::shared_ptr<ContactPair>> pendingExits;
    struct QueuedEvent {
        ContactEvent kind;
        std::shared_ptr<ContactPair> pair;
        Vec2 relVel;
    };
    std::deque<QueuedEvent> events;
    std::unordered_map<b2Contact*, bool> oneWay;  // platform contacts decided: solid or passing
    std::vector<std::shared_ptr<ContactPair>> scratch;
    std::vector<Rigidbody2D*> written, nested;
    bool inStep = false;
    bool flushing = false;
    bool softChange = false;
    bool syncing = false;
    bool dispatching = false;
    long long stepIndex = 0;

    // Frame.
    void FixedStep(float dt) override;
    void OnReset() override;
    int Order() const override { return -100; }

    void Reset();
    void Step(float dt);
    void Sync();
    // Before a query: a full sync only when a transform moved or a collider waits to be made.
    void QuerySync() {
        if (!pending.empty() || Transform::changeCount() != syncedChanges) Sync();
    }
    // One collider's shapes up to date (its bounds, its own overlap tests).
    void SyncOne(Collider2D* c) {
        QuerySync();
        if (c->attached_) CheckCollider(c);
    }
    std::uint64_t syncedChanges = ~0ull;
    void Queue(Collider2D* c);
    void Attach(Collider2D* c);
    void Detach(Collider2D* c, bool finish = true);
    void Rebuild(Collider2D* c, bool soft);
    void CheckCollider(Collider2D* c);
    void FinalizeExitsOf(const Collider2D* c);
    void FlushEvents();
    void DispatchStays();
    void Deliver(const std::shared_ptr<ContactPair>& pair, ContactEvent kind, Vec2 relVelBA);
    bool Listens(Collider2D& c);
    void ApplyEffectors(float dt);
    void ApplyMaterial(Collider2D* c);

    // Lists with back-indices for O(1) removal.
    template <typename T> static void ListAdd(std::vector<T*>& v, T* x, int& idx) {
        if (idx >= 0) return;
        idx = static_cast<int>(v.size());
        v.push_back(x);
    }
    template <typename T> static void ListRemove(std::vector<T*>& v, T* x, int& idx) {
        if (idx < 0 || idx >= static_cast<int>(v.size()) || v[static_cast<std::size_t>(idx)] != x) {
            idx = -1;
            return;
        }
        T* last = v.back();
        v[static_cast<std::size_t>(idx)] = last;
        last->listIndex_ = idx;
        v.pop_back();
        idx = -1;
    }

    // Box2D callbacks.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* c) override;
    // The pair table, for the simulation's contacts and for our own (k == nullptr).
    void PairBegin(Collider2D* a, Collider2D* b, bool sensor, b2Contact* k);
    void PairEnd(Collider2D* a, Collider2D* b, b2Contact* k);
    // The simulation makes no contacts unless a body is dynamic; triggers still meet kinematic
    // and static colliders, so those overlaps are found here after each step.
    void ScanKinematicTriggers();
    void DropManual(const Collider2D* c);
    std::set<std::pair<b2Fixture*, b2Fixture*>> manual;
    void EndContact(b2Contact* c) override;
    void PreSolve(b2Contact* c, const b2Manifold* old) override;
    void SayGoodbye(b2Joint* j) override;
    void SayGoodbye(b2Fixture*) override {}

    bool LayersCollide(int a, int b) const { return (layerMasks[a] >> b) & 1u; }
};

inline Collider2D* ColliderOf(const b2Fixture* f) { return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer); }

// Private state of colliders for the world and the queries.
struct ColliderAccess {
    static const std::vector<b2Fixture*>& Fixtures(const Collider2D& c) { return c.fixtures_; }
    static b2Body* Body(const Collider2D& c) { return c.body_; }
};

// The affine of a pose without scale.
Transform::Affine PoseAffine(Vec2 p, float degrees);
// Submerged area and centroid of a shape below the line y = level (world), at transform xf.
float SubmergedArea(const b2Shape& s, const b2Transform& xf, float level, b2Vec2& centroid);

} // namespace eng::physics_detail
