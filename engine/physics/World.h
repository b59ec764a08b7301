#pragma once
// The simulation behind the physics components (internal to engine/physics).
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactManager.h"
#include "engine/physics/Effector2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <box2d/box2d.h>
#include <box2d/b2_distance.h>
#include <memory>
#include <unordered_map>
#include <vector>

namespace eng::physics_detail {

// Joint user data: freeze joints of bodies carry this tag bit.
constexpr std::uintptr_t kFreezeTag = 1;

// Bodies, colliders and joints in the Box2D world, and the step; who touches whom is kept by its
// contact manager.
struct World final : FrameSystem, b2DestructionListener {
    static World& Get();
    World();

    ContactManager contacts;  // first in, last out: the Box2D world calls it
    std::unique_ptr<b2World> world;
    b2Body* ground = nullptr;
    bool hitTriggers = true;
    bool startInColliders = true;
    bool castAllChildren = false;  // shape casts test every child of a fixture met (tests compare)
    int velocityIterations = 8;
    int positionIterations = 3;

    std::vector<Ref<Collider2D>> pending;  // colliders waiting to be attached
    std::vector<Collider2D*> colliders;    // attached
    std::uint64_t collidersVersion = 1;    // moves on with every attach and detach
    std::vector<Rigidbody2D*> bodies;
    std::vector<Rigidbody2D*> movers;
    std::vector<Effector2D*> effectors;
    std::vector<Joint2D*> joints;
    std::vector<Rigidbody2D*> written, nested;
    // Static bodies shared by still triggers, each holding a bounded number of them (taking one
    // off a body walks the body's list).
    struct Host {
        b2Body* body = nullptr;
        int count = 0;
    };
    static constexpr int kHostCapacity = 64;
    std::vector<Host> hosts;
    int TakeHost();
    bool inStep = false;
    bool syncing = false;

    // Frame.
    void FixedStep(float dt) override;
    void OnReset() override;
    int Order() const override { return -100; }

    void Reset();
    void Step(float dt);
    void Sync();
    // Before a query: a sync only when something in the world moved or changed since the last.
    void QuerySync() {
        if (!pending.empty() || !touched.empty() || Transform::AnyMoved(Transform::Watcher::Physics) ||
            GameObject::layerChanges() != syncedLayers)
            Sync();
    }
    // One collider's shapes up to date (its bounds, its own overlap tests).
    void SyncOne(Collider2D* c) {
        QuerySync();
        if (c->attached_) CheckCollider(c, true);
    }
    // Before reading one collider's own shapes: none of it changed since the last sync (its
    // transform and its body's are in no moved list, its values are as built), so its shapes
    // stand; otherwise as SyncOne.
    void SyncShapesOf(Collider2D* c) {
        constexpr auto kPhysics = Transform::Watcher::Physics;
        if (c->attached_ && !c->queued_ && !c->touched_ && !syncing && !c->transform().inMovedList(kPhysics) &&
            (!c->rbRaw_ || !c->rbRaw_->transform().inMovedList(kPhysics)) && (!ridersBehind || CaughtUp(c->rbRaw_)) &&
            AsBuilt(*c))
            return;
        SyncOne(c);
    }
    // Whether a body stands where its transform is: one riding on another lags a step behind
    // where its parent's write carried it until the next sync.
    static bool CaughtUp(const Rigidbody2D* rb) {
        if (!rb) return true;
        const Transform& t = rb->transform();
        const Vec3 p = t.position();
        return p.x == rb->lastPos_.x && p.y == rb->lastPos_.y && t.rotation() == rb->lastRot_;
    }
    // Colliders whose authored values changed, for the next sync; the layer count it last saw.
    std::vector<Ref<Collider2D>> touched;
    std::vector<Collider2D*> movedColliders;
    // The transforms of the bodies the last step wrote, sorted: a body under one of them rode
    // along and catches up at the next sync (compared only, never followed).
    std::vector<const Transform*> writtenTransforms;
    // Static bodies of colliders without a body above them that moved since the last
    // kinematic-trigger scan, and the scan's list of moved bodies.
    std::vector<b2Body*> movedStatics, scanMoved;
    // The pose each kinematic or static body had at the last scan.
    std::unordered_map<const b2Body*, b2Transform> scanPoses;
    std::uint64_t syncedLayers = 0;
    bool ridersBehind = false;
    int kinematicBodies = 0;  // bodies made kinematic (some may be disabled): none, no trigger scan  // bodies nested under moving bodies were written before their parents
    void Queue(Collider2D* c);
    void Attach(Collider2D* c);
    void Detach(Collider2D* c, bool finish = true);
    void Rebuild(Collider2D* c, bool soft);
    // Sees what changed on a collider since it was built: its authored values, and with `moved`
    // (its transform changed) its pose and scale.
    void CheckCollider(Collider2D* c, bool moved) {
        if (!c->attached_) return;
        const bool geometry = c->GeometryChanged();  // (it takes the change: asked once)
        // The common case, kept small: nothing authored changed and nothing moved.
        if (!moved && !geometry && AsBuilt(*c)) return;
        Recheck(c, moved, geometry);
    }
    // Whether a collider's layer and its authored values other than its shape's are those it
    // was built from (a new shape puts it on the touched list).
    static bool AsBuilt(const Collider2D& c) {
        return c.gameObject().layer() == c.layer_ && c.isTrigger == c.builtTrigger_ &&
               c.sharedMaterial == c.builtMaterial_ && c.usedByEffector == c.builtEffector_ &&
               c.density == c.builtDensity_ && c.offset == c.builtOffset_;
    }
    void Recheck(Collider2D* c, bool moved, bool geometry);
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
    void SayGoodbye(b2Joint* j) override;
    void SayGoodbye(b2Fixture*) override {}
};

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
