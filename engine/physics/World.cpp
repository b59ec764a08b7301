/*
 * Runs the Box2D simulation for colliders, bodies, joints and effectors, and serves the Physics2D
 * settings and queries about its state. A step first pulls scene changes into Box2D through Sync,
 * then solves, writes body poses back to the transforms, and dispatches contact events last.
 * Colliders enter through a queue that Sync drains; from then on Recheck compares them with the
 * values stored at Attach and either patches the fixtures in place or rebuilds them. Contact
 * events raised by a detach or rebuild are flushed at once outside the solver, but held while
 * inStep is set.
 */
#include "engine/physics/World.h"

#include "engine/base/Log.h"
#include "engine/physics/ByClass.h"

#include <algorithm>
#include <cmath>

namespace eng::physics_detail {

// The columns (a, b) and (c, d) are the turned x and y axes. At 90 degrees they are (0, 1) and
// (-1, 0), up to rounding, so a point one unit along x lands one unit along y from p.
Transform::Affine PoseAffine(Vec2 p, float degrees) {
    float r = degrees * kDeg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    Transform::Affine m;
    m.a = cs;
    m.b = sn;
    m.c = -sn;
    m.d = cs;
    m.tx = p.x;
    m.ty = p.y;
    return m;
}

World& World::Get() {
    // Never freed: components may outlive any static teardown order at exit.
    static World* w = [] {
        auto* x = new World();
        Runtime::AddSystem(x);
        return x;
    }();
    return *w;
}

World::World() { Reset(); }

// Starts a fresh Box2D world with default settings. The component lists are only reported here,
// not emptied: OnReset clears them and destroys the old world beforehand, so neither that path nor
// the constructor reaches the warning.
void World::Reset() {
    if (world) {
        if (!colliders.empty() || !bodies.empty() || !joints.empty())
            Log::Warning("physics reset with {} colliders, {} bodies and {} joints still alive", colliders.size(),
                         bodies.size(), joints.size());
    }
    contacts.Reset();
    pending.clear();
    movers.clear();
    // The b2World owns the host bodies, so only the records are dropped here; the bodies go with
    // the old world.
    hosts.clear();
    world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
    world->SetContactListener(&contacts);
    world->SetContactFilter(&contacts);
    world->SetDestructionListener(this);
    b2BodyDef gd;
    ground = world->CreateBody(&gd);
    hitTriggers = true;
    startInColliders = true;
    velocityIterations = 8;
    positionIterations = 3;
}

// Drops the pointers held by components before the b2World that owns their targets is destroyed.
// Setting listIndex_ to -1 matters as much as the null pointers: ListAdd ignores an object whose
// index is not negative, so a stale index would keep it out of the new lists.
void World::OnReset() {
    // Every object is gone; whatever still points into the old world is cleared with it.
    for (auto* c : colliders) {
        c->fixtures_.clear();
        c->body_ = nullptr;
        c->ownStatic_ = nullptr;
        c->host_ = -1;
        c->attached_ = false;
        c->listIndex_ = -1;
    }
    for (auto* r : bodies) {
        r->body_ = nullptr;
        r->freezeJoint_ = nullptr;
        r->listIndex_ = -1;
    }
    for (auto* j : joints) {
        j->joint_ = nullptr;
        j->listIndex_ = -1;
    }
    for (auto* e : effectors) e->listIndex_ = -1;
    colliders.clear();
    bodies.clear();
    kinematicBodies = 0;
    movedStatics.clear();
    scanMoved.clear();
    scanPoses.clear();
    joints.clear();
    effectors.clear();
    world.reset();
    Reset();
}

void World::FixedStep(float dt) { Step(dt); }

// The queued_ flag keeps a collider in the list once, however often it is queued between syncs.
// Nothing is built here; Sync decides from the collider's state at that time.
void World::Queue(Collider2D* c) {
    if (c->queued_) return;
    c->queued_ = true;
    pending.emplace_back(c);
}

namespace {
enum class PhysicsRole : std::uint8_t { Other, Collider, Body };
// Sync and ApplyEffectors static_cast on the strength of this answer, so a role must be given only
// to classes that pass the matching dynamic_cast.
PhysicsRole RoleOf(const Component* c) {
    static ByClass<PhysicsRole> table;
    return table.Get(c, [](const Component* k) {
        if (dynamic_cast<const Collider2D*>(k)) return PhysicsRole::Collider;
        return dynamic_cast<const Rigidbody2D*>(k) ? PhysicsRole::Body : PhysicsRole::Other;
    });
}
} // namespace

void World::Sync() {
    // Work below can lead back here; a nested call returns at once, leaving the lists being walked
    // to the outer one.
    if (syncing) return;
    syncing = true;
    // Only what was told of a change is looked at: the transforms of bodies and colliders that
    // moved (the poses the step wrote itself are not in their moved list), colliders whose values
    // were set, and, when any object changed layer, every collider's layer. Bodies that rode on
    // others last step still have to catch up with where their parents carried them.
    if (ridersBehind) {
        // Only a body under one the step wrote can have been carried; any other holds what it
        // was given, unless it moved since (then it is synced here, in its place in the list).
        auto carried = [this](const Transform& t) {
            // The search needs writtenTransforms sorted, which Step does after filling it. The
            // walk starts at the parent, so a body's own write does not count as being carried.
            for (const Transform* up = t.parent(); up; up = up->parent())
                if (std::binary_search(writtenTransforms.begin(), writtenTransforms.end(), up)) return true;
            return false;
        };
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            Rigidbody2D* rb = bodies[i];
            const Transform& t = rb->transform();
            if (t.inMovedList(Transform::Watcher::Physics) || carried(t)) rb->SyncFromTransform();
        }
    }
    ridersBehind = false;
    // Taken after the rider pass, because that pass still asks which transforms are in the moved
    // list.
    auto moved = Transform::TakeMoved(Transform::Watcher::Physics);
    movedColliders.clear();
    for (const Ref<Transform>& r : moved) {
        Transform* t = r.get();
        if (!t) continue;
        for (const auto& cu : t->gameObject().components()) {
            Component* comp = cu.get();
            if (comp->destroyed() || comp == t) continue;
            switch (RoleOf(comp)) {
            case PhysicsRole::Collider:
                // A collider that is not attached yet is skipped: if it is queued, Attach below
                // reads its current pose anyway.
                if (auto* c = static_cast<Collider2D*>(comp); c->attached_) movedColliders.push_back(c);
                break;
            case PhysicsRole::Body:
                if (auto* rb = static_cast<Rigidbody2D*>(comp); rb->listIndex_ >= 0) rb->SyncFromTransform();
                break;
            case PhysicsRole::Other: break;
            }
        }
    }
    if (!pending.empty()) {
        auto list = std::move(pending);
        // The list is moved out first, so a collider queued during the loop waits for the next
        // sync instead of growing the vector being walked.
        pending.clear();
        for (auto& r : list) {
            Collider2D* c = r.get();
            if (!c || !c->queued_) continue;
            c->queued_ = false;
            // Only the final state counts. A collider enabled and disabled again between two syncs
            // is neither active nor attached, so neither branch runs and no fixture is ever made.
            if (c->isActiveAndEnabled())
                Attach(c);
            else if (c->attached_)
                Detach(c);
        }
    }
    // A rebuild below may detach and attach again, which leaves the list it is in alone.
    for (std::size_t i = 0; i < movedColliders.size(); ++i) CheckCollider(movedColliders[i], true);
    if (!touched.empty()) {
        auto list = std::move(touched);
        touched.clear();
        for (const Ref<Collider2D>& r : list)
            if (Collider2D* c = r.get()) {
                // Cleared before the check, so a change made while it runs can put the collider on
                // the new touched list.
                c->touched_ = false;
                CheckCollider(c, false);
            }
    }
    if (GameObject::layerChanges() != syncedLayers) {
        // The count is stored before the walk, so a layer changed during it still differs at the
        // next sync. Colliders whose layer stayed the same leave CheckCollider early through
        // AsBuilt.
        syncedLayers = GameObject::layerChanges();
        for (std::size_t i = 0; i < colliders.size(); ++i) CheckCollider(colliders[i], false);
    }
    // Joints come last, when the bodies they connect have been synced. One that is neither pending
    // nor holding a Box2D joint, such as one released by SayGoodbye, is left alone.
    for (std::size_t i = 0; i < joints.size(); ++i) {
        Joint2D* j = joints[i];
        if (j->pending_ || j->joint_) j->Refresh();
    }
    syncing = false;
}

namespace {
bool Near(float a, float b, float tol = 1e-5f) { return std::fabs(a - b) <= tol * std::max(1.0f, std::fabs(a)); }
bool NearAffine(const Transform::Affine& x, const Transform::Affine& y) {
    return Near(x.a, y.a) && Near(x.b, y.b) && Near(x.c, y.c) && Near(x.d, y.d) && Near(x.tx, y.tx) &&
           Near(x.ty, y.ty);
}
// Exact on purpose: both sides are plain reads of localToWorld, so an unmoved collider gives
// identical numbers.
bool SamePlacement(const Transform::Affine& x, const Transform::Affine& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

// Where a collider's shapes sit in its body's frame.
Transform::Affine ToBody(const Collider2D& c, const Transform& bodyT) {
    // The body carries position and rotation but no scale, so scale has to go into the shapes. On
    // the body's own object scale is all that remains: (2, 3) gives a = 2, d = 3. For a child, the
    // body's unscaled pose is taken out of its world matrix: a body at (10, 0) without rotation
    // and a child at (12, 1) give the offset (2, 1).
    const Transform& t = c.transform();
    if (&t == &bodyT) {
        Vec3 s = t.lossyScale();
        Transform::Affine m;
        m.a = s.x;
        m.d = s.y;
        return m;
    }
    Vec3 p = bodyT.position();
    return PoseAffine(p.xy(), bodyT.rotation()).Inverse() * t.localToWorld();
}
} // namespace

// Chooses the Box2D body, records the values the shapes are built from, then makes the fixtures. A
// Rigidbody2D on the object or above it supplies the body if it has one; otherwise a still trigger
// with a finite pose shares a host, and everything else gets a static body of its own. An attached
// collider is detached first, with its exits left open when the change is soft.
void World::Attach(Collider2D* c) {
    if (c->attached_) Detach(c, !contacts.softChange);
    Rigidbody2D* rb = c->GetComponentInParent<Rigidbody2D>();
    b2Body* body = nullptr;
    const Transform* bodyT = nullptr;
    if (rb) {
        rb->EnsureBody();
        body = rb->body_;
        bodyT = &rb->transform();
    }
    Transform::Affine toBody;
    bool hosted = false;
    if (!body) {
        rb = nullptr;
        Vec3 p = c->transform().position();
        float r = c->transform().rotation();
        bool ok = Finite(p.xy()) && std::isfinite(r);
        hosted = ok && c->isTrigger && !c->moves_;
        if (hosted) {
            c->host_ = TakeHost();
            body = hosts[static_cast<std::size_t>(c->host_)].body;
            // Host bodies stand unrotated at the origin, so the shapes are built directly in world
            // space.
            toBody = c->transform().localToWorld();
        } else {
            b2BodyDef bd;
            // A pose that is not finite never reaches Box2D; the body is put at the origin while
            // staticPos_ keeps the real value for Recheck to compare.
            bd.position = ok ? B(p.xy()) : b2Vec2(0, 0);
            bd.angle = ok ? r * kDeg2Rad : 0;
            c->ownStatic_ = world->CreateBody(&bd);
            c->staticPos_ = p.xy();
            c->staticRot_ = r;
            body = c->ownStatic_;
            bodyT = &c->transform();
        }
    }
    c->body_ = body;
    c->rigidbody_ = rb;
    c->rbRaw_ = rb;
    c->attached_ = true;
    c->layer_ = c->gameObject().layer();
    c->poseChecked_ = false;
    c->transform().Watch(Transform::Watcher::Physics);
    ListAdd(colliders, c, c->listIndex_);
    ++collidersVersion;

    if (!hosted) toBody = ToBody(*c, *bodyT);
    if (c->GeometryChanged()) c->rejected_ = false;
    // These copies are what AsBuilt and Recheck compare against. A newly compared value must be
    // stored here too, or the collider will look changed at each check.
    c->builtTrigger_ = c->isTrigger;
    c->builtEffector_ = c->usedByEffector;
    c->builtOffset_ = c->offset;
    c->builtDensity_ = c->density;
    c->builtMaterial_ = c->sharedMaterial;
    c->builtToBody_ = toBody;
    c->builtScale_ = c->transform().lossyScale();

    std::vector<std::unique_ptr<b2Shape>> shapes;
    c->BuildShapes(toBody, shapes);
    for (auto& s : shapes) {
        // CreateFixture clones the shape, so the shapes may be freed when this function returns.
        // BuildShapes may also yield none, which leaves the collider attached without fixtures.
        b2FixtureDef fd;
        fd.shape = s.get();
        fd.density = std::max(0.0f, c->density.get());
        fd.friction = std::max(0.0f, c->sharedMaterial->friction);
        fd.restitution = std::max(0.0f, c->sharedMaterial->bounciness);
        fd.isSensor = c->isTrigger;
        fd.filter.categoryBits = c->usedByEffector ? (0x0001 | kEffectorBit) : 0x0001;
        fd.userData.pointer = reinterpret_cast<std::uintptr_t>(c);
        c->fixtures_.push_back(body->CreateFixture(&fd));
    }
    // Raised by Detach as well, so it counts changes to static fixtures rather than how many there
    // are.
    if (body->GetType() == b2_staticBody && !c->fixtures_.empty()) ++contacts.staticFixtures;
    if (rb) rb->ApplyMass();
}

// Takes the first host with room and counts the new user at once; Detach gives the place back.
// With 64 triggers in the first host, the 65th opens a second. Hosts are never removed, so the
// index kept in host_ stays valid while the vector grows.
int World::TakeHost() {
    for (std::size_t i = 0; i < hosts.size(); ++i)
        if (hosts[i].count < kHostCapacity) {
            ++hosts[i].count;
            return static_cast<int>(i);
        }
    b2BodyDef bd;  // static, at the origin
    hosts.push_back({world->CreateBody(&bd), 1});
    return static_cast<int>(hosts.size() - 1);
}

// Undoes Attach. The contact manager is told about each fixture before Box2D frees it, since the
// pointer is useless to it afterwards. With finish false the exits are not finalized, which is how
// a soft rebuild swaps fixtures without ending its contacts here.
void World::Detach(Collider2D* c, bool finish) {
    if (!c->attached_) return;
    contacts.DropManual(c);
    if (c->body_->GetType() == b2_staticBody && !c->fixtures_.empty()) ++contacts.staticFixtures;
    for (auto* f : c->fixtures_) {
        contacts.ForgetFixture(f);
        c->body_->DestroyFixture(f);
    }
    c->fixtures_.clear();
    if (c->ownStatic_) world->DestroyBody(c->ownStatic_);
    c->ownStatic_ = nullptr;
    if (c->host_ >= 0) --hosts[static_cast<std::size_t>(c->host_)].count;
    c->host_ = -1;
    c->body_ = nullptr;
    c->attached_ = false;
    Rigidbody2D* rb = c->rbRaw_;
    c->rigidbody_.reset();
    c->rbRaw_ = nullptr;
    ListRemove(colliders, c, c->listIndex_);
    ++collidersVersion;
    // The fixtures took their mass with them, so the body's is worked out again. The body can
    // already be gone, hence the second test.
    if (rb && rb->body_) rb->ApplyMass();
    if (!finish) return;
    contacts.FinalizeExitsOf(c);
    if (!inStep) contacts.FlushEvents();
}

// Attach reads softChange to decide how to detach, so the flag is set around the call and the
// former value put back, which keeps nested rebuilds correct.
void World::Rebuild(Collider2D* c, bool soft) {
    bool was = contacts.softChange;
    contacts.softChange = soft;
    Attach(c);
    contacts.softChange = was;
    if (!inStep) contacts.FlushEvents();
}

void World::ApplyMaterial(Collider2D* c) {
    c->builtMaterial_ = c->sharedMaterial;
    for (auto* f : c->fixtures_) {
        f->SetFriction(std::max(0.0f, c->sharedMaterial->friction));
        f->SetRestitution(std::max(0.0f, c->sharedMaterial->bounciness));
    }
    // Live contacts mixed the old values when they began.
    if (!c->body_) return;
    for (b2ContactEdge* e = c->body_->GetContactList(); e; e = e->next) {
        b2Contact* k = e->contact;
        // The body's contact list also covers other colliders on the same body; their contacts are
        // left as they are.
        if (ColliderOf(k->GetFixtureA()) == c || ColliderOf(k->GetFixtureB()) == c) {
            k->ResetFriction();
            k->ResetRestitution();
        }
    }
}

// Applies the cheapest update that is enough: layer, material, effector bit and density are
// patched on the live fixtures, a moved static body is only repositioned, and a trigger, shape,
// offset or relative placement change rebuilds.
void World::Recheck(Collider2D* c, bool moved, bool geometry) {
    int layer = c->gameObject().layer();
    if (layer != c->layer_) {
        c->layer_ = layer;
        for (auto* f : c->fixtures_) f->Refilter();
    }
    if (c->isTrigger != c->builtTrigger_) {
        if (geometry) c->rejected_ = false;  // new values: a shape that cannot be made is told again
        Rebuild(c, false);  // a collider turned into a trigger leaves its collisions first
        return;
    }
    if (!(c->sharedMaterial == c->builtMaterial_)) ApplyMaterial(c);
    if (c->usedByEffector != c->builtEffector_) {
        c->builtEffector_ = c->usedByEffector;
        for (auto* f : c->fixtures_) {
            b2Filter filter = f->GetFilterData();
            filter.categoryBits = c->usedByEffector ? (0x0001 | kEffectorBit) : 0x0001;
            f->SetFilterData(filter);
        }
    }
    if (c->density != c->builtDensity_) {
        c->builtDensity_ = c->density;
        for (auto* f : c->fixtures_) f->SetDensity(std::max(0.0f, c->density.get()));
        // SetDensity does not update the body's mass by itself.
        if (auto* rb = c->rbRaw_) rb->ApplyMass();
    }
    const Transform& t = c->transform();
    bool changed = geometry || !(c->offset == c->builtOffset_);
    if (!moved && !changed) return;
    // Nothing from here to the collider's body moved: its pose and scale are as last compared.
    const bool still = c->poseChecked_ && c->poseVersion_ == t.changeVersion();
    if (c->host_ >= 0 && !still) {
        // Shapes in world space: any move or new scale means a body of its own from now on.
        if (!SamePlacement(t.localToWorld(), c->builtToBody_)) {
            // Attach refuses a host once this is set. A trigger moved from x = 5 to x = 6 is
            // therefore rebuilt once on its own static body, and later moves only need the
            // SetTransform below.
            c->moves_ = true;
            changed = true;
        }
    }
    if (c->ownStatic_ && !still) {
        Vec3 p = t.position();
        float r = t.rotation();
        if (p.x != c->staticPos_.x || p.y != c->staticPos_.y || r != c->staticRot_) {
            c->staticPos_ = p.xy();
            c->staticRot_ = r;
            if (Finite(p.xy()) && std::isfinite(r)) {
                c->ownStatic_->SetTransform(B(p.xy()), r * kDeg2Rad);
                movedStatics.push_back(c->ownStatic_);
                // What rested on it must fall or be pushed: a sleeping body would hang in the air.
                for (b2ContactEdge* e = c->ownStatic_->GetContactList(); e; e = e->next) e->other->SetAwake(true);
            }
        }
    }
    Rigidbody2D* rb = c->rbRaw_;
    if (!changed && !still) {
        // With no Rigidbody2D above, or one on the same object, position and rotation belong to
        // the body and only scale affects the shapes. A collider on a child object is compared by
        // its placement relative to the body, so moving both together rebuilds nothing.
        if (!rb || &rb->gameObject() == &c->gameObject()) {
            Vec3 s = t.lossyScale();
            changed = !(s == c->builtScale_);
        } else {
            changed = !NearAffine(ToBody(*c, rb->transform()), c->builtToBody_);
        }
    }
    if (changed) Rebuild(c, true);
    // Stored after the rebuild, because Attach clears poseChecked_.
    c->poseVersion_ = t.changeVersion();
    c->poseChecked_ = true;
}

// Box2D calls this when destroying a body takes a joint with it, so the owner must drop its
// pointer here. The lowest bit of the user data marks a freeze joint, which works because aligned
// objects have even addresses: 0x1000 is stored as 0x1001 and masked back. An owner already
// holding another joint is left untouched.
void World::SayGoodbye(b2Joint* j) {
    std::uintptr_t u = j->GetUserData().pointer;
    if (!u) return;
    if (u & kFreezeTag) {
        auto* rb = reinterpret_cast<Rigidbody2D*>(u & ~kFreezeTag);
        if (rb->freezeJoint_ == j) rb->freezeJoint_ = nullptr;
        return;
    }
    auto* jc = reinterpret_cast<Joint2D*>(u);
    if (jc->joint_ == j) {
        jc->joint_ = nullptr;
        jc->broken_ = true;
        Log::Warning("joint on '{}' lost a body it was holding and stays released", jc->gameObject().name());
    }
}

// --- step ---

void World::ApplyEffectors(float dt) {
    if (effectors.empty()) return;
    // Effectors act through the pairs of their own colliders: none in a pair, nothing to walk.
    bool paired = false;
    for (std::size_t i = 0; i < effectors.size() && !paired; ++i)
        for (const auto& comp : effectors[i]->gameObject().components()) {
            if (RoleOf(comp.get()) != PhysicsRole::Collider) continue;
            auto* c = static_cast<Collider2D*>(comp.get());
            if (c->usedByEffector && contacts.AnyPairOf(*c)) {
                paired = true;
                break;
            }
        }
    if (!paired) return;
    struct Seen {
        Effector2D* e;
        Rigidbody2D* rb;
    };
    std::vector<Seen> seen;
    for (auto& [k, p] : contacts.pairs) {
        if (p->count <= 0) continue;
        // Either collider can carry the effector, so each pair is tried both ways round.
        for (int side = 0; side < 2; ++side) {
            Collider2D* mine = const_cast<Collider2D*>(side == 0 ? p->pa : p->pb);
            Collider2D* theirs = const_cast<Collider2D*>(side == 0 ? p->pb : p->pa);
            if (!mine->usedByEffector || !mine->isActiveAndEnabled()) continue;
            Rigidbody2D* rb = theirs->attachedRigidbody();
            if (!rb || rb->bodyType() != RigidbodyType2D::Dynamic || !rb->body_) continue;
            for (auto& comp : mine->gameObject().components()) {
                auto* e = dynamic_cast<Effector2D*>(comp.get());
                if (!e || e->destroyed() || !e->isActiveAndEnabled() || !e->Accepts(*theirs)) continue;
                if (!e->ActsByForce()) {
                    // A running belt keeps what lies on it awake (its drive acts in the solver only).
                    if (auto* se = dynamic_cast<SurfaceEffector2D*>(e); se && se->speed != 0) rb->body_->SetAwake(true);
                    continue;
                }
                bool dup = false;
                // A body with two colliders inside one effector makes two pairs, yet the force
                // must act once per step.
                for (auto& s : seen) dup |= s.e == e && s.rb == rb;
                if (dup) continue;
                seen.push_back({e, rb});
                e->Apply(*rb, *mine, *theirs, dt);
            }
        }
    }
}

// The order matters: Sync gives Box2D the current scene, move requests become velocities, the
// solver runs, poses go back to the transforms, and events are dispatched last so that they find
// the transforms already updated.
void World::Step(float dt) {
    Sync();
    ++contacts.stepIndex;
    // Kinematic moves: velocity that lands the body on its target in this step.
    auto moving = std::move(movers);
    movers.clear();
    for (auto* rb : moving) {
        b2Body* b = rb->body_;
        rb->moving_ = false;
        // A request that cannot be carried out is dropped rather than kept for later; this also
        // keeps a zero dt out of the divisions below.
        if (!b || !rb->Live() || dt <= 0) {
            rb->movePos_.reset();
            rb->moveRot_.reset();
            continue;
        }
        rb->savedVel_ = V(b->GetLinearVelocity());
        rb->savedAngVel_ = b->GetAngularVelocity();
        // Moving from x = 2 to x = 3 with dt = 0.02 needs a velocity of 50. Using velocity rather
        // than a jump lets the solver push what is in the way; the body's own velocity is saved
        // and restored after the step.
        if (rb->movePos_) b->SetLinearVelocity(B((*rb->movePos_ - V(b->GetPosition())) / dt));
        if (rb->moveRot_) b->SetAngularVelocity((*rb->moveRot_ * kDeg2Rad - b->GetAngle()) / dt);
        b->SetAwake(true);
        rb->moving_ = true;
    }
    ApplyEffectors(dt);
    inStep = true;
    world->Step(dt, velocityIterations, positionIterations);
    inStep = false;
    if (kinematicBodies > 0 || contacts.HasManualPairs()) {
        // The kinematic and static bodies whose pose changed since the last scan.
        scanMoved.swap(movedStatics);
        for (auto* rb : bodies) {
            b2Body* b = rb->body_;
            if (!b || b->GetType() == b2_dynamicBody) continue;
            const b2Transform& xf = b->GetTransform();
            // A body seen for the first time counts as moved. Static bodies made for colliders are
            // not in this list; they arrive through movedStatics.
            auto [it, fresh] = scanPoses.try_emplace(b, xf);
            b2Transform& was = it->second;
            if (!fresh && xf.p.x == was.p.x && xf.p.y == was.p.y && xf.q.s == was.q.s && xf.q.c == was.q.c) continue;
            was = xf;
            scanMoved.push_back(b);
        }
        contacts.ScanKinematicTriggers(*world, bodies, scanMoved, collidersVersion);
        scanMoved.clear();
    }
    movedStatics.clear();
    for (auto* rb : moving) {
        if (!rb->moving_ || !rb->body_) continue;
        b2Body* b = rb->body_;
        if (rb->movePos_) {
            // Puts the body exactly on its target, whatever the solver left over, and returns the
            // velocity it had before the move so that it does not drift on.
            b->SetTransform(B(*rb->movePos_), b->GetAngle());
            b->SetLinearVelocity(B(rb->savedVel_));
        }
        if (rb->moveRot_) {
            b->SetTransform(b->GetPosition(), *rb->moveRot_ * kDeg2Rad);
            b->SetAngularVelocity(rb->savedAngVel_);
        }
        rb->movePos_.reset();
        rb->moveRot_.reset();
        rb->moving_ = false;
    }
    // Poses back to the transforms. A body placed under another body rides along with it: it is
    // written first, its parent's write then carries it, and the next step starts from there.
    nested.clear();
    // What the writes below move is what the bodies already hold: it goes into no moved list.
    Transform::Mute(Transform::Watcher::Physics, true);
    auto write = [](Rigidbody2D* rb) {
        b2Body* b = rb->body_;
        Transform& t = rb->transform();
        Vec3 cur = t.position();
        b2Vec2 p = b->GetPosition();
        float deg = b->GetAngle() * kRad2Deg;
        t.setPosition({p.x, p.y, cur.z});
        t.setRotation(deg);
        if (!t.parent()) {  // a top transform holds exactly what it was given
            rb->lastPos_ = {p.x, p.y};
            rb->lastRot_ = deg;
            return;
        }
        // Setting and reading a world position through a parent can round, so the value read back
        // is kept. CaughtUp compares exactly and would otherwise see a difference where nothing
        // moved.
        rb->lastPos_ = t.position().xy();
        rb->lastRot_ = t.rotation();
    };
    auto moved = [](Rigidbody2D* rb) {
        b2Body* b = rb->body_;
        // Sleeping, disabled and static bodies are not written; the step did not move them.
        return b && b->IsEnabled() && b->IsAwake() && b->GetType() != b2_staticBody;
    };
    written.clear();
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        Rigidbody2D* rb = bodies[i];
        if (!moved(rb)) continue;
        (rb->transform().parent() ? nested : written).push_back(rb);
    }
    if (!nested.empty()) {
        auto depth = [](Rigidbody2D* rb) {
            int d = 0;
            for (Transform* t = rb->transform().parent(); t; t = t->parent()) ++d;
            return d;
        };
        // Deepest first: a body two levels down is written before one a level down, and top bodies
        // follow. In the other order a child's write would undo the ride its parent gives it.
        std::stable_sort(nested.begin(), nested.end(), [&](Rigidbody2D* a, Rigidbody2D* b) { return depth(a) > depth(b); });
        for (auto* rb : nested) write(rb);
    }
    for (auto* rb : written) write(rb);
    // Bodies riding on others catch up next step.
    Transform::Mute(Transform::Watcher::Physics, false);
    ridersBehind = !nested.empty();
    writtenTransforms.clear();
    if (ridersBehind) {
        for (auto* rb : nested) writtenTransforms.push_back(&rb->transform());
        for (auto* rb : written) writtenTransforms.push_back(&rb->transform());
        std::sort(writtenTransforms.begin(), writtenTransforms.end());
    }
    // Joints that gave way.
    for (std::size_t i = 0; i < joints.size(); ++i) {
        Joint2D* j = joints[i];
        if (!j->joint_ || dt <= 0) continue;
        // Box2D wants the inverse time step to turn the step's impulse into a force: 50 for dt =
        // 0.02. Steps with no time are skipped above, as the inverse would not exist.
        float f = V(j->joint_->GetReactionForce(1 / dt)).Length();
        float tq = std::fabs(j->joint_->GetReactionTorque(1 / dt));
        if (f > j->breakForce || tq > j->breakTorque) {
            j->DestroyJoint();
            j->broken_ = true;
            eng::Destroy(j);
        }
    }
    contacts.DispatchStep(colliders, collidersVersion);
}

} // namespace eng::physics_detail

namespace eng {
using physics_detail::World;

Vec2 Physics2D::gravity() { return physics_detail::V(World::Get().world->GetGravity()); }
void Physics2D::setGravity(Vec2 g) {
    auto& w = World::Get();
    w.world->SetGravity(physics_detail::B(g));
    // Box2D does not apply gravity to sleeping bodies, so a resting one would ignore the new value
    // until something woke it.
    for (b2Body* b = w.world->GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}
bool Physics2D::queriesHitTriggers() { return World::Get().hitTriggers; }
void Physics2D::setQueriesHitTriggers(bool on) { World::Get().hitTriggers = on; }
bool Physics2D::queriesStartInColliders() { return World::Get().startInColliders; }
void Physics2D::setQueriesStartInColliders(bool on) { World::Get().startInColliders = on; }
int Physics2D::velocityIterations() { return World::Get().velocityIterations; }
int Physics2D::positionIterations() { return World::Get().positionIterations; }
void Physics2D::setIterations(int v, int p) {
    World::Get().velocityIterations = std::max(1, v);
    World::Get().positionIterations = std::max(1, p);
}

namespace {
bool ValidLayer(int l) { return l >= 0 && l < 32; }
// Existing contacts keep their earlier filter decision until their fixtures are flagged for
// filtering again.
void RefilterAll() {
    auto& w = World::Get();
    for (auto* c : w.colliders)
        for (auto* f : physics_detail::ColliderAccess::Fixtures(*c)) f->Refilter();
}
} // namespace

// Keeps both masks symmetric: ignoring layers 3 and 5 clears bit 5 in mask 3 and bit 3 in mask 5.
// The costly refilter of all attached colliders runs only when the setting really changes.
void Physics2D::IgnoreLayerCollision(int l1, int l2, bool ignore) {
    if (!ValidLayer(l1) || !ValidLayer(l2)) {
        Log::Warning("IgnoreLayerCollision: layer {} or {} out of range", l1, l2);
        return;
    }
    auto& w = World::Get();
    bool had = GetIgnoreLayerCollision(l1, l2);
    if (ignore) {
        w.contacts.layerMasks[l1] &= ~(1u << l2);
        w.contacts.layerMasks[l2] &= ~(1u << l1);
    } else {
        w.contacts.layerMasks[l1] |= 1u << l2;
        w.contacts.layerMasks[l2] |= 1u << l1;
    }
    if (had != ignore) {
        ++w.contacts.scanChanges;
        RefilterAll();
    }
}

bool Physics2D::GetIgnoreLayerCollision(int l1, int l2) {
    if (!ValidLayer(l1) || !ValidLayer(l2)) return false;
    return !World::Get().contacts.LayersCollide(l1, l2);
}

std::uint32_t Physics2D::GetLayerCollisionMask(int layer) {
    return ValidLayer(layer) ? World::Get().contacts.layerMasks[layer] : 0;
}

void Physics2D::SetLayerCollisionMask(int layer, std::uint32_t mask) {
    if (!ValidLayer(layer)) return;
    // Goes through IgnoreLayerCollision so that the other layers' masks follow. For layer 2 and
    // mask 5 (binary 101), layers 0 and 2 collide with it and the other thirty are ignored.
    for (int o = 0; o < 32; ++o) IgnoreLayerCollision(layer, o, ((mask >> o) & 1u) == 0);
}

void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    if (!a || !b || a == b) return;
    auto& w = World::Get();
    const Collider2D* x = a;
    const Collider2D* y = b;
    auto key = physics_detail::KeyOf(x, y);
    // Both forms report whether the set changed, so repeating a call costs no refilter.
    bool changed = ignore ? w.contacts.ignored.insert(key).second : w.contacts.ignored.erase(key) > 0;
    if (!changed) return;
    ++w.contacts.scanChanges;
    for (auto* f : physics_detail::ColliderAccess::Fixtures(*a)) f->Refilter();
    for (auto* f : physics_detail::ColliderAccess::Fixtures(*b)) f->Refilter();
}

bool Physics2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) {
    if (!a || !b) return false;
    return World::Get().contacts.ignored.count(physics_detail::KeyOf(a, b)) > 0;
}

void Physics2D::SyncTransforms() { World::Get().Sync(); }
void Physics2D::Simulate(float dt) { World::Get().Step(dt); }
// The ground body made by Reset is left out; static bodies made for colliders and the shared hosts
// are included.
int Physics2D::BodyCount() { return World::Get().world->GetBodyCount() - 1; }
int Physics2D::FixtureCount() {
    int n = 0;
    for (b2Body* b = World::Get().world->GetBodyList(); b; b = b->GetNext())
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) ++n;
    return n;
}

} // namespace eng
