/*
 * Wraps a Box2D body as a component and keeps the two in step with the object's transform.
 * Settings live in member fields, so they can be changed before a body exists; EnsureBody copies
 * them into a new body on first need, and later setters push changes straight to it. The shared
 * World holds the Box2D world, the body list, the kinematic count and the queue of bodies waiting
 * to move. lastPos_ and lastRot_ tell game-made transform moves from the ones already known here.
 * Position locks are a joint anchored where the body stands, so code that teleports or re-enables
 * the body calls ApplyFreeze again afterwards.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/base/Log.h"
#include "engine/physics/World.h"

#include <cmath>

namespace eng {
using namespace physics_detail;


// Loaded values go through the setters, so they get the same checks as calls from code. With no
// body yet the setters just store, and EnsureBody applies the result later.
void Rigidbody2D::DeclareFields(FieldSet<Rigidbody2D>& f) {
    using R = Rigidbody2D;
    f.Property<RigidbodyType2D>("bodyType", [](const R& r) { return r.bodyType(); },
                                [](R& r, const RigidbodyType2D& v) { r.setBodyType(v); });
    f.Property<bool>("simulated", [](const R& r) { return r.simulated(); }, [](R& r, const bool& v) { r.setSimulated(v); });
    // Reads mass_ and not mass(): with auto mass on, the configured value is kept instead of the
    // computed one, and reading the field does not create a body.
    f.Property<float>("mass", [](const R& r) { return r.mass_; }, [](R& r, const float& v) { r.setMass(v); });
    f.Property<bool>("useAutoMass", [](const R& r) { return r.autoMass_; },
                     [](R& r, const bool& v) { r.setUseAutoMass(v); });
    f.Property<float>("gravityScale", [](const R& r) { return r.gravityScale_; },
                      [](R& r, const float& v) { r.setGravityScale(v); });
    f.Property<float>("linearDrag", [](const R& r) { return r.linearDrag_; },
                      [](R& r, const float& v) { r.setLinearDrag(v); });
    f.Property<float>("angularDrag", [](const R& r) { return r.angularDrag_; },
                      [](R& r, const float& v) { r.setAngularDrag(v); });
    f.Property<int>("constraints", [](const R& r) { return r.constraints_; },
                    [](R& r, const int& v) { r.setConstraints(v); });
    // Shares its flag with "constraints": writing that property replaces the whole set, while this
    // one changes only the rotation flag.
    f.Property<bool>("freezeRotation", [](const R& r) { return r.freezeRotation(); },
                     [](R& r, const bool& v) { r.setFreezeRotation(v); });
    f.Property<CollisionDetectionMode2D>("collisionDetectionMode", [](const R& r) { return r.ccd_; },
                                         [](R& r, const CollisionDetectionMode2D& v) { r.setCollisionDetectionMode(v); });
    f.Property<RigidbodySleepMode2D>("sleepMode", [](const R& r) { return r.sleepMode_; },
                                     [](R& r, const RigidbodySleepMode2D& v) { r.setSleepMode(v); });
}

// OnDestroy clears body_, so this does work only for a body that did not go through it. The body
// holds a raw pointer back to this object and must not outlive it.
Rigidbody2D::~Rigidbody2D() {
    if (body_) {
        auto& w = World::Get();
        w.scanPoses.erase(body_);
        ++w.contacts.scanChanges;  // its fixtures go with it: the scan keeps none of them
        if (w.world) w.world->DestroyBody(body_);
        body_ = nullptr;
    }
}

namespace {
// Values other than Kinematic and Static fall through to dynamic.
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    default: return b2_dynamicBody;
    }
}
} // namespace

bool Rigidbody2D::Live() const { return body_ && inWorld_ && simulated_ && !destroyed(); }

// Const because plain getters call it to build the body lazily. A destroyed component gets no new
// body, so callers must still test body_ afterwards.
void Rigidbody2D::EnsureBody() const {
    if (body_ || destroyed()) return;
    auto& w = World::Get();
    auto* self = const_cast<Rigidbody2D*>(this);
    b2BodyDef bd;
    Vec3 p = transform().position();
    float r = transform().rotation();
    bd.type = ToB2(type_);
    // A NaN or infinite pose must not reach the solver, so the body starts at the origin with
    // angle 0 instead.
    bool ok = Finite(p.xy()) && std::isfinite(r);
    bd.position = ok ? B(p.xy()) : b2Vec2(0, 0);
    bd.angle = ok ? r * kDeg2Rad : 0;
    bd.gravityScale = gravityScale_;
    bd.linearDamping = std::max(0.0f, linearDrag_);
    bd.angularDamping = std::max(0.0f, angularDrag_);
    bd.fixedRotation = (constraints_ & kFreezeRotation) != 0;
    bd.bullet = ccd_ == CollisionDetectionMode2D::Continuous;
    bd.allowSleep = sleepMode_ != RigidbodySleepMode2D::NeverSleep;
    bd.awake = sleepMode_ != RigidbodySleepMode2D::StartAsleep;
    // A getter may build the body before OnEnable has run; it then exists but takes no part in the
    // simulation until OnEnable switches it on.
    bd.enabled = inWorld_ && simulated_;
    bd.userData.pointer = reinterpret_cast<std::uintptr_t>(self);
    body_ = w.world->CreateBody(&bd);
    ++w.contacts.scanChanges;
    self->transform().Watch(Transform::Watcher::Physics);  // its moves reach the next sync
    if (type_ == RigidbodyType2D::Kinematic) ++w.kinematicBodies;
    self->lastPos_ = p.xy();
    self->lastRot_ = r;
    World::ListAdd(w.bodies, self, self->listIndex_);
    self->ApplyMass();
    self->ApplyFreeze();
    // Colliders already in the world below us now belong to this body.
    for (auto* c : GetComponentsInChildren<Collider2D>())
        if (c->attached_ && c->GetComponentInParent<Rigidbody2D>() == this && c->rigidbody_.get() != this) w.Queue(c);
}

void Rigidbody2D::Awake() { EnsureBody(); }

void Rigidbody2D::OnEnable() {
    // Set before EnsureBody, so that a body made here starts out enabled.
    inWorld_ = true;
    EnsureBody();
    if (body_) {
        // The transform may have moved while the component was off; the pose is brought over
        // before the body can make contacts.
        SyncFromTransform();
        body_->SetEnabled(simulated_);
        ++World::Get().contacts.scanChanges;
        ApplyFreeze();
    }
}

void Rigidbody2D::OnDisable() {
    inWorld_ = false;
    // The body is kept for the next OnEnable. If simulated_ had already switched it off there are
    // no contacts left to end, so nothing is flushed.
    if (body_ && body_->IsEnabled()) {
        body_->SetEnabled(false);
        ++World::Get().contacts.scanChanges;
        World::Get().contacts.FlushEvents();
    }
}

void Rigidbody2D::OnDestroy() {
    auto& w = World::Get();
    if (!body_) return;
    // Our colliders leave first (their contacts end), then find the next body up or go static.
    std::vector<Collider2D*> mine;
    for (auto* c : w.colliders)
        if (c->rigidbody_.get() == this) mine.push_back(c);
    // Works from a local copy, not from w.colliders itself. Detaching has to come before
    // DestroyBody, which would free the fixtures along with the body.
    for (auto* c : mine) {
        w.Detach(c);
        if (c->isActiveAndEnabled()) w.Queue(c);
    }
    World::ListRemove(w.bodies, this, listIndex_);
    w.scanPoses.erase(body_);
    if (type_ == RigidbodyType2D::Kinematic) --w.kinematicBodies;
    // movers holds raw pointers, so a pending MovePosition or MoveRotation has to be dropped with
    // the object.
    w.movers.erase(std::remove(w.movers.begin(), w.movers.end(), this), w.movers.end());
    w.world->DestroyBody(body_);
    body_ = nullptr;
    // Box2D destroys a body's joints together with the body, so the pointer is only cleared; a
    // DestroyJoint here would free it twice.
    freezeJoint_ = nullptr;
    w.contacts.FlushEvents();
}

void Rigidbody2D::SyncFromTransform() {
    if (!body_) return;
    const Transform& t = transform();
    Vec3 p = t.position();
    float r = t.rotation();
    // Exact comparison is intended: the last known pose was stored from the transform itself, so
    // any difference means something else moved it. Without this test an untouched transform would
    // teleport and wake the body on each sync.
    if (p.x == lastPos_.x && p.y == lastPos_.y && r == lastRot_) return;
    if (!Finite(p.xy()) || !std::isfinite(r)) {
        Log::Warning("Rigidbody2D on '{}': transform moved to a non-finite pose; the body stays", gameObject().name());
        lastPos_ = p.xy();
        lastRot_ = r;
        return;
    }
    lastPos_ = p.xy();
    lastRot_ = r;
    body_->SetTransform(B(p.xy()), r * kDeg2Rad);
    body_->SetAwake(true);
    // The lock joint is still anchored at the old place. A body locked at x = 2 and moved to x = 5
    // would be pulled back towards 2 without a new anchor.
    ApplyFreeze();
}

// --- settings ---

void Rigidbody2D::setBodyType(RigidbodyType2D t) {
    if (t == type_) return;
    const RigidbodyType2D before = type_;
    type_ = t;
    if (!body_) return;
    auto& w = World::Get();
    // Adds the difference of two bools: Dynamic to Kinematic gives 1 - 0 = +1, Kinematic to Static
    // gives 0 - 1 = -1. Without a body nothing is counted here, as EnsureBody counts the type when
    // it makes one.
    w.kinematicBodies += (t == RigidbodyType2D::Kinematic) - (before == RigidbodyType2D::Kinematic);
    ++w.contacts.scanChanges;
    // Changing the type remakes the body's contacts; pairs that are still touching after the
    // next step keep going without an exit and a new enter.
    bool was = w.contacts.softChange;
    w.contacts.softChange = true;
    body_->SetType(ToB2(t));
    w.contacts.softChange = was;
    // SetType recomputes mass from the fixtures, which would lose a configured mass_.
    ApplyMass();
    ApplyFreeze();
}

void Rigidbody2D::setSimulated(bool on) {
    if (on == simulated_) return;
    simulated_ = on;
    if (!body_) return;
    if (on) SyncFromTransform();
    // Both flags are needed: turning simulation on for an inactive object only stores the wish,
    // and OnEnable applies it.
    body_->SetEnabled(on && inWorld_);
    ++World::Get().contacts.scanChanges;
    if (on) ApplyFreeze();
    World::Get().contacts.FlushEvents();
}

void Rigidbody2D::setMass(float m) {
    // Written as !(m > 0) so that NaN is refused too; m <= 0 would be false for it. Infinity
    // passes the first test and needs the second.
    if (!(m > 0) || !std::isfinite(m)) {
        Log::Warning("Rigidbody2D on '{}': mass {} is not positive; kept {}", gameObject().name(), m, mass_);
        return;
    }
    mass_ = m;
    ApplyMass();
}

void Rigidbody2D::setUseAutoMass(bool on) {
    autoMass_ = on;
    ApplyMass();
}

void Rigidbody2D::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Starts from the mass the fixtures give, then scales it to mass_. With fixture mass 4,
    // inertia 2 and mass_ 1, the ratio is 0.25 and the inertia becomes 0.5, so the shape's mass
    // distribution is kept.
    body_->ResetMassData();
    if (autoMass_) return;
    b2MassData md;
    body_->GetMassData(&md);
    float ratio = md.mass > 0 ? mass_ / md.mass : 0;
    md.I = ratio > 0 ? md.I * ratio : 0;
    // With no fixture mass there is nothing to scale: the body gets mass_ at its origin and zero
    // inertia, which Box2D treats as not turning under torque.
    if (md.mass <= 0) md.center.SetZero();
    md.mass = mass_;
    body_->SetMassData(&md);
}

float Rigidbody2D::mass() const {
    EnsureBody();
    if (autoMass_ && body_) return body_->GetMass();
    return mass_;
}

float Rigidbody2D::inertia() const {
    EnsureBody();
    // Box2D reports inertia about the body origin; the parallel axis term is removed to get it
    // about the center of mass. For 3 about the origin, mass 2 and a center 1 unit away: 3 - 2 * 1
    // = 1.
    return body_ ? body_->GetInertia() - body_->GetMass() * body_->GetLocalCenter().LengthSquared() : 0;
}

Vec2 Rigidbody2D::centerOfMass() const {
    EnsureBody();
    return body_ ? V(body_->GetLocalCenter()) : Vec2{};
}

Vec2 Rigidbody2D::worldCenterOfMass() const {
    EnsureBody();
    return body_ ? V(body_->GetWorldCenter()) : Vec2{};
}

namespace {
bool CheckFinite(const Rigidbody2D& rb, const char* what, float v) {
    if (std::isfinite(v)) return true;
    Log::Warning("Rigidbody2D on '{}': {} {} is not a number; kept the old value", rb.gameObject().name(), what, v);
    return false;
}
} // namespace

void Rigidbody2D::setGravityScale(float g) {
    if (!CheckFinite(*this, "gravity scale", g)) return;
    gravityScale_ = g;
    if (body_) {
        body_->SetGravityScale(g);
        // A sleeping body is not integrated, so the new gravity would have no effect until
        // something else woke it.
        body_->SetAwake(true);
    }
}

void Rigidbody2D::setLinearDrag(float d) {
    if (!CheckFinite(*this, "linear drag", d)) return;
    linearDrag_ = d;
    // Negative drag would add speed, so the body gets at least 0, while the field keeps the value
    // as given.
    if (body_) body_->SetLinearDamping(std::max(0.0f, d));
}

void Rigidbody2D::setAngularDrag(float d) {
    if (!CheckFinite(*this, "angular drag", d)) return;
    angularDrag_ = d;
    if (body_) body_->SetAngularDamping(std::max(0.0f, d));
}

void Rigidbody2D::setConstraints(int c) {
    constraints_ = c & kFreezeAll;
    if (!body_) return;
    ApplyFreeze();
}

void Rigidbody2D::RemoveFreezeJoint() {
    if (freezeJoint_) {
        World::Get().world->DestroyJoint(freezeJoint_);
        freezeJoint_ = nullptr;
    }
}

// The simulation has no position locks: a joint to the world holds the body on a line (one axis)
// or a point (both), so contacts and the lock are solved together.
void Rigidbody2D::ApplyFreeze() {
    if (!body_) return;
    body_->SetFixedRotation((constraints_ & kFreezeRotation) != 0);
    // Removing the old joint first makes repeated calls move the anchor instead of stacking
    // joints.
    RemoveFreezeJoint();
    int pos = constraints_ & kFreezePosition;
    // Joints cannot push static or kinematic bodies, so those get none; for them setVelocity still
    // filters the frozen axes.
    if (!pos || body_->GetType() != b2_dynamicBody) return;
    auto& w = World::Get();
    b2Vec2 at = body_->GetPosition();
    if (pos == kFreezePosition) {
        b2RevoluteJointDef jd;
        jd.Initialize(w.ground, body_, at);
        // The tag is or-ed into the pointer, so a reader has to strip it before casting back.
        jd.userData.pointer = reinterpret_cast<std::uintptr_t>(this) | kFreezeTag;
        freezeJoint_ = w.world->CreateJoint(&jd);
    } else {
        b2WheelJointDef jd;
        // The wheel joint leaves movement along its axis free and blocks the other direction:
        // freezing X passes (0, 1), so the body slides along Y. Rotation stays free in both joint
        // kinds and is locked by SetFixedRotation alone.
        jd.Initialize(w.ground, body_, at, pos == kFreezePositionX ? b2Vec2(0, 1) : b2Vec2(1, 0));
        // No spring, so nothing draws the body back along the free axis.
        jd.stiffness = 0;
        jd.damping = 0;
        jd.userData.pointer = reinterpret_cast<std::uintptr_t>(this) | kFreezeTag;
        freezeJoint_ = w.world->CreateJoint(&jd);
    }
    // The lock starts now: drop velocity along the frozen axes.
    b2Vec2 v = body_->GetLinearVelocity();
    if (pos & kFreezePositionX) v.x = 0;
    if (pos & kFreezePositionY) v.y = 0;
    body_->SetLinearVelocity(v);
}

void Rigidbody2D::setCollisionDetectionMode(CollisionDetectionMode2D m) {
    ccd_ = m;
    if (body_) body_->SetBullet(m == CollisionDetectionMode2D::Continuous);
}

void Rigidbody2D::setSleepMode(RigidbodySleepMode2D m) {
    sleepMode_ = m;
    // Only the permission to sleep changes on an existing body; StartAsleep has its effect when
    // EnsureBody creates one.
    if (body_) body_->SetSleepingAllowed(m != RigidbodySleepMode2D::NeverSleep);
}

// --- motion ---

Vec2 Rigidbody2D::velocity() const {
    EnsureBody();
    return body_ ? V(body_->GetLinearVelocity()) : Vec2{};
}

void Rigidbody2D::setVelocity(Vec2 v) {
    EnsureBody();
    if (!body_ || !Finite(v)) return;
    // With X frozen, a request of (3, 4) becomes (0, 4).
    if (constraints_ & kFreezePositionX) v.x = 0;
    if (constraints_ & kFreezePositionY) v.y = 0;
    body_->SetLinearVelocity(B(v));
    if (v.SqrLength() > 0) body_->SetAwake(true);
}

float Rigidbody2D::angularVelocity() const {
    EnsureBody();
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : 0;
}

void Rigidbody2D::setAngularVelocity(float w) {
    EnsureBody();
    if (!body_ || !std::isfinite(w)) return;
    body_->SetAngularVelocity(w * kDeg2Rad);
    if (w != 0) body_->SetAwake(true);
}

Vec2 Rigidbody2D::position() const {
    EnsureBody();
    return body_ ? V(body_->GetPosition()) : transform().position().xy();
}

void Rigidbody2D::setPosition(Vec2 p) {
    EnsureBody();
    if (!body_ || !Finite(p)) return;
    body_->SetTransform(B(p), body_->GetAngle());
    body_->SetAwake(true);
    Transform& t = transform();
    t.setPosition({p.x, p.y, t.position().z});
    // Read back from the transform, since going through a parent may round the value. Storing p
    // itself could make the next SyncFromTransform see a move that nobody made.
    lastPos_ = t.position().xy();
    ApplyFreeze();
}

float Rigidbody2D::rotation() const {
    EnsureBody();
    return body_ ? body_->GetAngle() * kRad2Deg : transform().rotation();
}

void Rigidbody2D::setRotation(float deg) {
    EnsureBody();
    if (!body_ || !std::isfinite(deg)) return;
    // Turns about the body origin, which is also the lock joint's anchor, so no ApplyFreeze is
    // needed here.
    body_->SetTransform(body_->GetPosition(), deg * kDeg2Rad);
    body_->SetAwake(true);
    transform().setRotation(deg);
    lastRot_ = transform().rotation();
}

void Rigidbody2D::AddForce(Vec2 f, ForceMode2D mode) {
    EnsureBody();
    if (!body_ || !Finite(f)) return;
    // An impulse changes velocity at once, a force acts over the next step. On mass 2, an impulse
    // of 6 adds 3 units per second; a force of 6 over a 0.02 s step adds 0.06.
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulseToCenter(B(f), true);
    else body_->ApplyForceToCenter(B(f), true);
}

void Rigidbody2D::AddRelativeForce(Vec2 f, ForceMode2D mode) {
    EnsureBody();
    if (!body_) return;
    // Rotated into world space first: at 90 degrees, (1, 0) becomes (0, 1). Non-finite input is
    // still non-finite after the rotation and is dropped by AddForce.
    AddForce(V(body_->GetWorldVector(B(f))), mode);
}

void Rigidbody2D::AddForceAtPosition(Vec2 f, Vec2 p, ForceMode2D mode) {
    EnsureBody();
    if (!body_ || !Finite(f) || !Finite(p)) return;
    // Away from the center of mass this also changes the spin.
    if (mode == ForceMode2D::Impulse) body_->ApplyLinearImpulse(B(f), B(p), true);
    else body_->ApplyForce(B(f), B(p), true);
}

void Rigidbody2D::AddTorque(float t, ForceMode2D mode) {
    EnsureBody();
    if (!body_ || !std::isfinite(t)) return;
    if (mode == ForceMode2D::Impulse) body_->ApplyAngularImpulse(t, true);
    else body_->ApplyTorque(t, true);
}

void Rigidbody2D::MovePosition(Vec2 p) {
    EnsureBody();
    if (!body_ || !Finite(p)) return;
    movePos_ = p;
    // moving_ is shared with MoveRotation, so asking for both before a step queues the body once.
    // A repeated call only overwrites the target.
    if (!moving_) {
        moving_ = true;
        World::Get().movers.push_back(this);
    }
}

void Rigidbody2D::MoveRotation(float deg) {
    EnsureBody();
    if (!body_ || !std::isfinite(deg)) return;
    moveRot_ = deg;
    if (!moving_) {
        moving_ = true;
        World::Get().movers.push_back(this);
    }
}

bool Rigidbody2D::IsAwake() const {
    EnsureBody();
    // Without a body this is false, so IsSleeping reports true.
    return body_ && body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
    EnsureBody();
    if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
    EnsureBody();
    if (body_) body_->SetAwake(false);
}

bool Rigidbody2D::IsTouching(const Collider2D* c) const {
    if (!c) return false;
    // Brings pending changes into the simulation before contacts are asked about.
    World::Get().QuerySync();
    for (auto* mine : GetComponentsInChildren<Collider2D>())
        if (mine->attachedRigidbody() == this && Physics2D::IsTouching(mine, c)) return true;
    return false;
}

bool Rigidbody2D::IsTouchingLayers(std::uint32_t mask) const {
    World::Get().QuerySync();
    for (auto* mine : GetComponentsInChildren<Collider2D>())
        if (mine->attachedRigidbody() == this && Physics2D::IsTouchingLayers(mine, mask)) return true;
    return false;
}

Vec2 Rigidbody2D::GetPoint(Vec2 w) const {
    EnsureBody();
    // Without a body the point comes back unchanged, as if the body sat unrotated at the origin.
    return body_ ? V(body_->GetLocalPoint(B(w))) : w;
}

Vec2 Rigidbody2D::GetRelativePoint(Vec2 l) const {
    EnsureBody();
    return body_ ? V(body_->GetWorldPoint(B(l))) : l;
}

Vec2 Rigidbody2D::GetPointVelocity(Vec2 w) const {
    EnsureBody();
    // Linear velocity plus the part from spin. Moving at (1, 0) and turning at 2 radians per
    // second, a point 3 units right of the center of mass moves at (1, 6).
    return body_ ? V(body_->GetLinearVelocityFromWorldPoint(B(w))) : Vec2{};
}

int Rigidbody2D::attachedColliderCount() const {
    World::Get().QuerySync();
    int n = 0;
    // Counts by the recorded owner over all the world's colliders, so the cost grows with the
    // scene and not with this body.
    for (auto* c : World::Get().colliders) n += c->rigidbody_.get() == this;
    return n;
}

ENGINE_REGISTER(Rigidbody2D)
} // namespace eng
