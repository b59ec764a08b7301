#pragma once
// Joints between the body of their object and a connected body (or the world when none).
// Angles are degrees, counter-clockwise, of this body relative to the connected one, measured
// from the pose at the moment the joint was made.
#include "engine/assets/Fields.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Component.h"

#include <limits>

class b2Body;
class b2Joint;

namespace eng {

class Rigidbody2D;

namespace physics_detail {
struct World;
}

struct JointMotor2D {
    float motorSpeed = 0;        // degrees/s for hinges, units/s for sliders and wheels
    float maxMotorTorque = 10000;
    bool operator==(const JointMotor2D&) const = default;
    template <typename F> static void DeclareFields(F& f) {
        ENGINE_FIELDS(f, motorSpeed, maxMotorTorque);
    }
};

struct JointAngleLimits2D {
    float min = 0;
    float max = 359;
    bool operator==(const JointAngleLimits2D&) const = default;
    template <typename F> static void DeclareFields(F& f) {
        ENGINE_FIELDS(f, min, max);
    }
};

struct JointTranslationLimits2D {
    float min = 0;
    float max = 0;
    bool operator==(const JointTranslationLimits2D&) const = default;
    template <typename F> static void DeclareFields(F& f) {
        ENGINE_FIELDS(f, min, max);
    }
};

struct JointSuspension2D {
    float dampingRatio = 0.7f;
    float frequency = 2;
    float angle = 90;  // degrees
    bool operator==(const JointSuspension2D&) const = default;
    template <typename F> static void DeclareFields(F& f) {
        ENGINE_FIELDS(f, dampingRatio, frequency, angle);
    }
};

class Joint2D : public Behaviour {
public:
    ENGINE_COMPONENT_BASE(Joint2D, Behaviour)
    ~Joint2D() override;
    Ref<Rigidbody2D> connectedBody;
    bool enableCollision = false;
    Vec2 anchor;           // in this body's space
    Vec2 connectedAnchor;  // in the connected body's space (world space without one)
    bool autoConfigureConnectedAnchor = true;
    float breakForce = std::numeric_limits<float>::infinity();
    float breakTorque = std::numeric_limits<float>::infinity();

    static void DeclareFields(FieldSet<Joint2D>& f);

    Rigidbody2D* attachedRigidbody() const;
    // True while the joint acts in the world.
    bool active() const;
    Vec2 reactionForce() const;
    float reactionTorque() const;
    // Builds the joint now when it is waiting for the next step.
    void Refresh();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    friend struct physics_detail::World;
    // Makes the joint; `a` is the connected body (or the world), `b` this body.
    virtual b2Joint* Create(b2Body* a, b2Body* b) = 0;
    // Pushes run-time changes of settings into a live joint.
    virtual void PushSettings() {}
    void DestroyJoint();
    b2Joint* joint_ = nullptr;
    bool pending_ = false;
    bool broken_ = false;
    int listIndex_ = -1;
};

class HingeJoint2D final : public Joint2D {
public:
    ENGINE_COMPONENT(HingeJoint2D, Joint2D)
    bool useMotor = false;
    JointMotor2D motor;
    bool useLimits = false;
    JointAngleLimits2D limits;
    static void DeclareFields(FieldSet<HingeJoint2D>& f);
    float jointAngle() const;
    float jointSpeed() const;
    float referenceAngle() const;

protected:
    b2Joint* Create(b2Body* a, b2Body* b) override;
    void PushSettings() override;
};

class DistanceJoint2D final : public Joint2D {
public:
    ENGINE_COMPONENT(DistanceJoint2D, Joint2D)
    float distance = 1;
    bool autoConfigureDistance = true;
    bool maxDistanceOnly = false;
    static void DeclareFields(FieldSet<DistanceJoint2D>& f);

protected:
    b2Joint* Create(b2Body* a, b2Body* b) override;
    void PushSettings() override;
};

class SpringJoint2D final : public Joint2D {
public:
    ENGINE_COMPONENT(SpringJoint2D, Joint2D)
    float distance = 1;
    bool autoConfigureDistance = true;
    float dampingRatio = 0;
    float frequency = 1;
    static void DeclareFields(FieldSet<SpringJoint2D>& f);

protected:
    b2Joint* Create(b2Body* a, b2Body* b) override;
    void PushSettings() override;
};

class SliderJoint2D final : public Joint2D {
public:
    ENGINE_COMPONENT(SliderJoint2D, Joint2D)
    float angle = 0;  // degrees, world direction of travel at creation
    bool autoConfigureAngle = true;
    bool useMotor = false;
    JointMotor2D motor;
    bool useLimits = false;
    JointTranslationLimits2D limits;
    static void DeclareFields(FieldSet<SliderJoint2D>& f);
    float jointTranslation() const;
    float jointSpeed() const;

protected:
    b2Joint* Create(b2Body* a, b2Body* b) override;
    void PushSettings() override;
};

class WheelJoint2D final : public Joint2D {
public:
    ENGINE_COMPONENT(WheelJoint2D, Joint2D)
    JointSuspension2D suspension;
    bool useMotor = false;
    JointMotor2D motor;
    static void DeclareFields(FieldSet<WheelJoint2D>& f);
    float jointSpeed() const;  // degrees/s

protected:
    b2Joint* Create(b2Body* a, b2Body* b) override;
    void PushSettings() override;
};

class FixedJoint2D final : public Joint2D {
public:
    ENGINE_COMPONENT(FixedJoint2D, Joint2D)
    float dampingRatio = 0;
    float frequency = 0;
    static void DeclareFields(FieldSet<FixedJoint2D>& f);

protected:
    b2Joint* Create(b2Body* a, b2Body* b) override;
};

} // namespace eng
