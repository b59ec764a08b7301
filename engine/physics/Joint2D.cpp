/*
 * Keeps one Box2D joint in step with each joint component's authored fields. OnEnable only marks
 * the joint as pending; the first Refresh after that checks the bodies and anchors and calls the
 * kind's Create, and later ones call PushSettings to carry changed fields over. In every Create,
 * body A is the connected body, or the world's ground when none was set, and body B is the
 * component's own, so `connectedAnchor` is local to A and `anchor` local to B. Hinge and wheel
 * fields hold degrees and are converted to the radians Box2D uses. Readings are zero while no
 * joint exists.
 */
#include "engine/physics/Joint2D.h"

#include "engine/base/Log.h"
#include "engine/physics/World.h"
#include "engine/time/Time.h"

#include <cmath>
#include <utility>

namespace eng {
using namespace physics_detail;


void Joint2D::DeclareFields(FieldSet<Joint2D>& f) {
    ENGINE_FIELDS(f, connectedBody, enableCollision, anchor, connectedAnchor, autoConfigureConnectedAnchor, breakForce,
        breakTorque);
    f.Property<bool>(
        "enabled", [](const Joint2D& c) { return c.enabled(); }, [](Joint2D& c, const bool& on) { c.setEnabled(on); });
}

void HingeJoint2D::DeclareFields(FieldSet<HingeJoint2D>& f) {
    ENGINE_FIELDS(f, useMotor, motor, useLimits, limits);
}

void DistanceJoint2D::DeclareFields(FieldSet<DistanceJoint2D>& f) {
    ENGINE_FIELDS(f, distance, autoConfigureDistance, maxDistanceOnly);
}

void SpringJoint2D::DeclareFields(FieldSet<SpringJoint2D>& f) {
    ENGINE_FIELDS(f, distance, autoConfigureDistance, dampingRatio, frequency);
}

void SliderJoint2D::DeclareFields(FieldSet<SliderJoint2D>& f) {
    ENGINE_FIELDS(f, angle, autoConfigureAngle, useMotor, motor, useLimits, limits);
}

void WheelJoint2D::DeclareFields(FieldSet<WheelJoint2D>& f) {
    ENGINE_FIELDS(f, suspension, useMotor, motor);
}

void FixedJoint2D::DeclareFields(FieldSet<FixedJoint2D>& f) {
    ENGINE_FIELDS(f, dampingRatio, frequency);
}

// The simulation may be gone before the component; its joints went with it, so the pointer is then
// only dropped.
Joint2D::~Joint2D() {
    if (joint_) {
        auto& w = World::Get();
        if (w.world) w.world->DestroyJoint(joint_);
        joint_ = nullptr;
    }
}

Rigidbody2D* Joint2D::attachedRigidbody() const { return GetComponent<Rigidbody2D>(); }
// Refreshes first, so asking can create a pending joint at once instead of waiting for the next
// step.
bool Joint2D::active() const {
    const_cast<Joint2D*>(this)->Refresh();
    return joint_ != nullptr;
}

Vec2 Joint2D::reactionForce() const {
    return joint_ ? V(joint_->GetReactionForce(1 / Time::fixedDeltaTime())) : Vec2{};
}
float Joint2D::reactionTorque() const { return joint_ ? joint_->GetReactionTorque(1 / Time::fixedDeltaTime()) : 0; }

void Joint2D::OnEnable() {
    auto& w = World::Get();
    World::ListAdd(w.joints, this, listIndex_);
    pending_ = true;  // made before the next step, once references and bodies are in place
}

// Clearing `pending_` as well keeps a later Refresh, such as one from active(), from making a
// joint for a disabled component.
void Joint2D::OnDisable() {
    DestroyJoint();
    pending_ = false;
    World::ListRemove(World::Get().joints, static_cast<Joint2D*>(this), listIndex_);
}

void Joint2D::OnDestroy() { OnDisable(); }

void Joint2D::DestroyJoint() {
    if (joint_) {
        World::Get().world->DestroyJoint(joint_);
        // Box2D frees the joint, so the pointer must be cleared at once: Refresh and the readings
        // take a non-null `joint_` as live.
        joint_ = nullptr;
    }
}

void Joint2D::Refresh() {
    if (joint_) {
        // Anchors, the connected body and `enableCollision` are read only at creation; no
        // PushSettings here touches them, so changing them needs the joint to be remade.
        PushSettings();
        return;
    }
    if (!pending_ || broken_) return;
    // Cleared before the checks, so a joint that cannot be made warns once rather than on every
    // Refresh. Enabling the component again allows another try, unless `broken_` is set.
    pending_ = false;
    Rigidbody2D* rb = GetComponent<Rigidbody2D>();
    if (!rb) {
        Log::Warning("{} on '{}' has no Rigidbody2D on its object; joint skipped", TypeName(), gameObject().name());
        return;
    }
    Rigidbody2D* other = connectedBody.get();
    // A body that was never set means a joint to the ground; one that was set and has since gone
    // must not turn into that, so the joint is marked broken instead.
    if (!other && connectedBody.wasSet()) {
        Log::Warning("{} on '{}': its connected body is gone; joint skipped", TypeName(), gameObject().name());
        broken_ = true;
        return;
    }
    if (!Finite(anchor) || !Finite(connectedAnchor)) {
        Log::Warning("{} on '{}': anchor is not a number; joint skipped", TypeName(), gameObject().name());
        return;
    }
    auto& w = World::Get();
    // The sync and both EnsureBody calls come before the bodies are used: the anchors, angles and
    // distances worked out below and in Create are measured from the poses the bodies have at this
    // moment.
    w.QuerySync();
    rb->EnsureBody();
    if (other) other->EnsureBody();
    b2Body* b = rb->body();
    b2Body* a = other ? other->body() : w.ground;
    // Also catches a missing body on either side, under the same warning.
    if (!a || !b || a == b) {
        Log::Warning("{} on '{}' connects a body to itself; joint skipped", TypeName(), gameObject().name());
        return;
    }
    // Overwrites the authored value so that both anchors start at the same world point. With B at
    // (3, 0), A at (1, 0), neither rotated, and `anchor` (0, 1), the shared point is (3, 1) and
    // `connectedAnchor` becomes (2, 1). It must precede Create, which reads the result.
    if (autoConfigureConnectedAnchor) connectedAnchor = V(a->GetLocalPoint(b->GetWorldPoint(B(anchor))));
    joint_ = Create(a, b);
    // Lets code that holds only the Box2D joint get back to this component.
    if (joint_) joint_->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(this);
}


namespace {
// Authored numbers that are not numbers fall back to a harmless value.
float F(float v, float fallback = 0) { return std::isfinite(v) ? v : fallback; }
// Box2D requires lower <= upper. Limits of 30 and -45 come out as -45 and 30, and a NaN or
// infinite end becomes 0.
std::pair<float, float> Ordered(float a, float b) {
    a = F(a);
    b = F(b);
    return a <= b ? std::make_pair(a, b) : std::make_pair(b, a);
}
} // namespace

// --- hinge ---

b2Joint* HingeJoint2D::Create(b2Body* a, b2Body* b) {
    b2RevoluteJointDef d;
    d.bodyA = a;
    d.bodyB = b;
    d.localAnchorA = B(connectedAnchor);
    d.localAnchorB = B(anchor);
    // The pose at creation counts as angle zero, so the limits and jointAngle() are measured from
    // there, not from the world's axes.
    d.referenceAngle = b->GetAngle() - a->GetAngle();
    d.collideConnected = enableCollision;
    auto [lo, hi] = Ordered(limits.min, limits.max);
    d.enableLimit = useLimits;
    d.lowerAngle = lo * kDeg2Rad;
    d.upperAngle = hi * kDeg2Rad;
    d.enableMotor = useMotor;
    d.motorSpeed = F(motor.motorSpeed) * kDeg2Rad;
    d.maxMotorTorque = std::max(0.0f, F(motor.maxMotorTorque));
    return World::Get().world->CreateJoint(&d);
}

void HingeJoint2D::PushSettings() {
    auto* j = static_cast<b2RevoluteJoint*>(joint_);
    // Limits may be authored either way round.
    auto [lo, hi] = Ordered(limits.min, limits.max);
    j->EnableLimit(useLimits);
    // Setters for limits and speed run only on a real difference, so an unchanged joint leaves
    // sleeping bodies asleep. The exact comparison works because the stored value came from the
    // same degree-to-radian expression.
    if (j->GetLowerLimit() != lo * kDeg2Rad || j->GetUpperLimit() != hi * kDeg2Rad) j->SetLimits(lo * kDeg2Rad, hi * kDeg2Rad);
    j->EnableMotor(useMotor);
    if (j->GetMotorSpeed() != F(motor.motorSpeed) * kDeg2Rad) j->SetMotorSpeed(F(motor.motorSpeed) * kDeg2Rad);
    j->SetMaxMotorTorque(std::max(0.0f, F(motor.maxMotorTorque)));
}

// Refreshes first, so a pending joint is made and gives a real angle; jointSpeed() and
// referenceAngle() do not, and return 0 until the joint exists.
float HingeJoint2D::jointAngle() const {
    const_cast<HingeJoint2D*>(this)->Refresh();
    return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() * kRad2Deg : 0;
}
float HingeJoint2D::jointSpeed() const {
    return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetJointSpeed() * kRad2Deg : 0;
}
float HingeJoint2D::referenceAngle() const {
    return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetReferenceAngle() * kRad2Deg : 0;
}

// --- distance and spring ---

namespace {
float CurrentDistance(b2Body* a, b2Body* b, Vec2 anchorA, Vec2 anchorB) {
    return (b->GetWorldPoint(B(anchorB)) - a->GetWorldPoint(B(anchorA))).Length();
}
} // namespace

b2Joint* DistanceJoint2D::Create(b2Body* a, b2Body* b) {
    // Replaces the authored distance with the present gap between the anchors, so the bodies are
    // not pulled when the joint appears.
    if (autoConfigureDistance) distance = CurrentDistance(a, b, connectedAnchor, anchor);
    b2DistanceJointDef d;
    d.bodyA = a;
    d.bodyB = b;
    d.localAnchorA = B(connectedAnchor);
    d.localAnchorB = B(anchor);
    d.collideConnected = enableCollision;
    // A distance that is not finite becomes 1; zero and negative ones are raised to Box2D's slop,
    // since a joint of no length has no direction to act along.
    d.length = std::max(F(distance, 1), static_cast<float>(b2_linearSlop));
    // With no stiffness set, the limits alone do the work: equal ends make a rigid rod, while a
    // minimum of 0 makes a rope that may go slack but not stretch.
    d.minLength = maxDistanceOnly ? 0.0f : d.length;
    d.maxLength = d.length;
    return World::Get().world->CreateJoint(&d);
}

void DistanceJoint2D::PushSettings() {
    auto* j = static_cast<b2DistanceJoint*>(joint_);
    float len = std::max(F(distance, 1), static_cast<float>(b2_linearSlop));
    // The second test notices a switch of mode. A rod has its minimum at `len` and a rope does
    // not, so when that disagrees with `maxDistanceOnly` the limits are set again even if the
    // length is unchanged.
    if (j->GetMaxLength() != len || (j->GetMinLength() != len) != maxDistanceOnly) {
        j->SetLength(len);
        j->SetMaxLength(len);
        j->SetMinLength(maxDistanceOnly ? 0.0f : len);
        // Changing the length does not wake the bodies, and a sleeping pair would ignore the new
        // one until something else disturbed it.
        j->GetBodyA()->SetAwake(true);
        j->GetBodyB()->SetAwake(true);
    }
}

b2Joint* SpringJoint2D::Create(b2Body* a, b2Body* b) {
    if (autoConfigureDistance) distance = CurrentDistance(a, b, connectedAnchor, anchor);
    b2DistanceJointDef d;
    d.bodyA = a;
    d.bodyB = b;
    d.localAnchorA = B(connectedAnchor);
    d.localAnchorB = B(anchor);
    d.collideConnected = enableCollision;
    d.length = std::max(F(distance, 1), static_cast<float>(b2_linearSlop));
    // A spring gets limits wide enough to stay out of its way, so stiffness alone pulls it towards
    // `length`.
    if (frequency > 0) {
        d.minLength = 0;
        d.maxLength = 1e6f;
        b2LinearStiffness(d.stiffness, d.damping, F(frequency), F(dampingRatio), a, b);
    } else {  // no frequency: a stiff link
        d.minLength = d.maxLength = d.length;
    }
    return World::Get().world->CreateJoint(&d);
}

void SpringJoint2D::PushSettings() {
    auto* j = static_cast<b2DistanceJoint*>(joint_);
    float len = std::max(F(distance, 1), static_cast<float>(b2_linearSlop));
    if (j->GetLength() != len) {
        j->SetLength(len);
        if (frequency <= 0) {
            j->SetMaxLength(len);
            j->SetMinLength(len);
        }
        j->GetBodyA()->SetAwake(true);
        j->GetBodyB()->SetAwake(true);
    }
    if (frequency > 0) {
        float k, c;
        // Recomputed on every push because the result depends on the masses of both bodies as well
        // as on the two fields.
        b2LinearStiffness(k, c, F(frequency), F(dampingRatio), j->GetBodyA(), j->GetBodyB());
        j->SetStiffness(k);
        j->SetDamping(c);
    }
}

// --- slider and wheel ---

b2Joint* SliderJoint2D::Create(b2Body* a, b2Body* b) {
    // Points the axis from the connected anchor to the own one: a gap of (0, 2) gives 90 degrees.
    // When the anchors coincide, as they do after `autoConfigureConnectedAnchor`, there is no
    // direction to take and the authored angle stays.
    if (autoConfigureAngle) {
        b2Vec2 d = b->GetWorldPoint(B(anchor)) - a->GetWorldPoint(B(connectedAnchor));
        if (d.LengthSquared() > 1e-8f) angle = std::atan2(d.y, d.x) * kRad2Deg;
    }
    b2PrismaticJointDef d;
    d.bodyA = a;
    d.bodyB = b;
    d.localAnchorA = B(connectedAnchor);
    d.localAnchorB = B(anchor);
    // The angle is given in world terms at creation; stored in A's frame, the axis then turns with
    // A.
    d.localAxisA = a->GetLocalVector(b2Vec2(std::cos(F(angle) * kDeg2Rad), std::sin(F(angle) * kDeg2Rad)));
    d.referenceAngle = b->GetAngle() - a->GetAngle();
    d.collideConnected = enableCollision;
    auto [lo, hi] = Ordered(limits.min, limits.max);
    d.enableLimit = useLimits;
    d.lowerTranslation = lo;
    d.upperTranslation = hi;
    d.enableMotor = useMotor;
    // Unlike the hinge, speed and limits are lengths here, so nothing is converted, and
    // `maxMotorTorque` serves as a force.
    d.motorSpeed = F(motor.motorSpeed);
    d.maxMotorForce = std::max(0.0f, F(motor.maxMotorTorque));
    return World::Get().world->CreateJoint(&d);
}

void SliderJoint2D::PushSettings() {
    auto* j = static_cast<b2PrismaticJoint*>(joint_);
    auto [lo, hi] = Ordered(limits.min, limits.max);
    j->EnableLimit(useLimits);
    if (j->GetLowerLimit() != lo || j->GetUpperLimit() != hi) j->SetLimits(lo, hi);
    j->EnableMotor(useMotor);
    if (j->GetMotorSpeed() != F(motor.motorSpeed)) j->SetMotorSpeed(F(motor.motorSpeed));
    j->SetMaxMotorForce(std::max(0.0f, F(motor.maxMotorTorque)));
}

float SliderJoint2D::jointTranslation() const {
    const_cast<SliderJoint2D*>(this)->Refresh();
    return joint_ ? static_cast<b2PrismaticJoint*>(joint_)->GetJointTranslation() : 0;
}
float SliderJoint2D::jointSpeed() const {
    return joint_ ? static_cast<b2PrismaticJoint*>(joint_)->GetJointSpeed() : 0;
}

b2Joint* WheelJoint2D::Create(b2Body* a, b2Body* b) {
    b2WheelJointDef d;
    d.bodyA = a;
    d.bodyB = b;
    d.localAnchorA = B(connectedAnchor);
    d.localAnchorB = B(anchor);
    // An angle that is not finite falls back to 90, a vertical suspension.
    float ang = F(suspension.angle, 90) * kDeg2Rad;
    d.localAxisA = a->GetLocalVector(b2Vec2(std::cos(ang), std::sin(ang)));
    d.collideConnected = enableCollision;
    // Without a positive frequency, stiffness and damping stay 0 and no spring force acts along
    // the axis.
    if (F(suspension.frequency) > 0)
        b2LinearStiffness(d.stiffness, d.damping, suspension.frequency, F(suspension.dampingRatio), a, b);
    d.enableMotor = useMotor;
    d.motorSpeed = F(motor.motorSpeed) * kDeg2Rad;
    d.maxMotorTorque = std::max(0.0f, F(motor.maxMotorTorque));
    return World::Get().world->CreateJoint(&d);
}

// Carries over the motor only; the suspension is read in Create alone.
void WheelJoint2D::PushSettings() {
    auto* j = static_cast<b2WheelJoint*>(joint_);
    j->EnableMotor(useMotor);
    if (j->GetMotorSpeed() != F(motor.motorSpeed) * kDeg2Rad) j->SetMotorSpeed(F(motor.motorSpeed) * kDeg2Rad);
    j->SetMaxMotorTorque(std::max(0.0f, F(motor.maxMotorTorque)));
}

float WheelJoint2D::jointSpeed() const {
    return joint_ ? static_cast<b2WheelJoint*>(joint_)->GetJointAngularSpeed() * kRad2Deg : 0;
}

b2Joint* FixedJoint2D::Create(b2Body* a, b2Body* b) {
    b2WeldJointDef d;
    d.bodyA = a;
    d.bodyB = b;
    d.localAnchorA = B(connectedAnchor);
    d.localAnchorB = B(anchor);
    d.referenceAngle = b->GetAngle() - a->GetAngle();
    d.collideConnected = enableCollision;
    // A positive frequency makes the weld give in rotation like a damped spring; otherwise the
    // angle is held rigidly.
    if (F(frequency) > 0) b2AngularStiffness(d.stiffness, d.damping, frequency, F(dampingRatio), a, b);
    return World::Get().world->CreateJoint(&d);
}

ENGINE_REGISTER(HingeJoint2D)
ENGINE_REGISTER(DistanceJoint2D)
ENGINE_REGISTER(SpringJoint2D)
ENGINE_REGISTER(SliderJoint2D)
ENGINE_REGISTER(WheelJoint2D)
ENGINE_REGISTER(FixedJoint2D)
} // namespace eng
