#pragma once
// Effectors act on the bodies touching the colliders of their object that are marked
// `usedByEffector`; they run inside each physics step.
#include "engine/assets/Fields.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Component.h"

namespace eng {

class Rigidbody2D;

namespace physics_detail {
struct World;
}

enum class EffectorSelection2D { Rigidbody = 0, Collider = 1 };
enum class EffectorForceMode2D { Constant = 0, InverseLinear = 1, InverseSquared = 2 };

class Effector2D : public Behaviour {
public:
    ENGINE_COMPONENT_BASE(Effector2D, Behaviour)
    bool useColliderMask = true;
    std::uint32_t colliderMask = Physics2D::kAllLayers;

    static void DeclareFields(FieldSet<Effector2D>& f);
    bool Accepts(const Collider2D& other) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    friend struct physics_detail::World;
    // Once per step for each body touching one of the effector's colliders.
    virtual void Apply(Rigidbody2D&, Collider2D& /*mine*/, Collider2D& /*theirs*/, float /*dt*/) {}
    virtual bool ActsByForce() const { return true; }
    int listIndex_ = -1;
};

// A directed force over an area.
class AreaEffector2D final : public Effector2D {
public:
    ENGINE_COMPONENT(AreaEffector2D, Effector2D)
    float forceAngle = 0;  // degrees
    bool useGlobalAngle = false;
    float forceMagnitude = 0;
    float forceVariation = 0;
    float drag = 0;
    float angularDrag = 0;
    EffectorSelection2D forceTarget = EffectorSelection2D::Rigidbody;
    static void DeclareFields(FieldSet<AreaEffector2D>& f);

protected:
    void Apply(Rigidbody2D&, Collider2D&, Collider2D&, float) override;
};

// Pushes away from (positive magnitude) or pulls towards (negative) a point.
class PointEffector2D final : public Effector2D {
public:
    ENGINE_COMPONENT(PointEffector2D, Effector2D)
    float forceMagnitude = 0;
    float forceVariation = 0;
    float distanceScale = 1;
    float drag = 0;
    float angularDrag = 0;
    EffectorSelection2D forceSource = EffectorSelection2D::Collider;
    EffectorSelection2D forceTarget = EffectorSelection2D::Rigidbody;
    EffectorForceMode2D forceMode = EffectorForceMode2D::InverseSquared;
    static void DeclareFields(FieldSet<PointEffector2D>& f);

protected:
    void Apply(Rigidbody2D&, Collider2D&, Collider2D&, float) override;
};

// A fluid below a horizontal surface (`surfaceLevel` is along the object's y, from its position).
class BuoyancyEffector2D final : public Effector2D {
public:
    ENGINE_COMPONENT(BuoyancyEffector2D, Effector2D)
    float surfaceLevel = 0;
    float density = 2;
    float linearDrag = 1;
    float angularDrag = 1;
    float flowAngle = 0;  // degrees
    float flowMagnitude = 0;
    float flowVariation = 0;
    static void DeclareFields(FieldSet<BuoyancyEffector2D>& f);
    // World height of the surface.
    float SurfaceY() const;

protected:
    void Apply(Rigidbody2D&, Collider2D&, Collider2D&, float) override;
};

// Drives what touches the surface along it (positive speed: to the right on a top surface).
class SurfaceEffector2D final : public Effector2D {
public:
    ENGINE_COMPONENT(SurfaceEffector2D, Effector2D)
    float speed = 0;
    float speedVariation = 0;
    float forceScale = 0.1f;
    bool useContactForce = false;
    bool useFriction = true;
    bool useBounce = true;
    static void DeclareFields(FieldSet<SurfaceEffector2D>& f);

protected:
    bool ActsByForce() const override { return false; }
};

// One-way surfaces: solid only for contacts whose normal lies within `surfaceArc` around the
// object's up (turned by `rotationalOffset`).
class PlatformEffector2D final : public Effector2D {
public:
    ENGINE_COMPONENT(PlatformEffector2D, Effector2D)
    bool useOneWay = true;
    bool useOneWayGrouping = false;
    float surfaceArc = 180;
    float rotationalOffset = 0;
    bool useSideFriction = false;
    bool useSideBounce = false;
    float sideArc = 1;
    static void DeclareFields(FieldSet<PlatformEffector2D>& f);
    // Whether a contact with this normal (pointing from the platform to the other body) is solid.
    bool Solid(Vec2 normal) const;

protected:
    bool ActsByForce() const override { return false; }
};

} // namespace eng
