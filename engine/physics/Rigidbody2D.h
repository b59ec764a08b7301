#pragma once
// A rigid body. Its colliders are the ones on its object and on children without a body of their own.
#include "engine/assets/Fields.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Component.h"

#include <optional>

class b2Body;
class b2Joint;

namespace eng {

namespace physics_detail {
struct World;
}

enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };
enum class RigidbodySleepMode2D { NeverSleep = 0, StartAwake = 1, StartAsleep = 2 };

class Rigidbody2D final : public Component {
public:
    ENGINE_COMPONENT(Rigidbody2D, Component)
    ~Rigidbody2D() override;
    static void DeclareFields(FieldSet<Rigidbody2D>& f);

    RigidbodyType2D bodyType() const { return type_; }
    void setBodyType(RigidbodyType2D t);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    void setIsKinematic(bool k) { setBodyType(k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
    // Out of the simulation: no motion, no contacts, not seen by queries.
    bool simulated() const { return simulated_; }
    void setSimulated(bool on);

    float mass() const;
    void setMass(float m);
    bool useAutoMass() const { return autoMass_; }
    void setUseAutoMass(bool on);
    float inertia() const;
    Vec2 centerOfMass() const;       // local
    Vec2 worldCenterOfMass() const;
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float g);
    float linearDrag() const { return linearDrag_; }
    void setLinearDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void setAngularDrag(float d);
    int constraints() const { return constraints_; }
    void setConstraints(int c);
    bool freezeRotation() const { return (constraints_ & kFreezeRotation) != 0; }
    void setFreezeRotation(bool on) {
        setConstraints(on ? (constraints_ | kFreezeRotation) : (constraints_ & ~kFreezeRotation));
    }
    CollisionDetectionMode2D collisionDetectionMode() const { return ccd_; }
    void setCollisionDetectionMode(CollisionDetectionMode2D m);
    RigidbodySleepMode2D sleepMode() const { return sleepMode_; }
    void setSleepMode(RigidbodySleepMode2D m);

    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    // Degrees per second, counter-clockwise positive.
    float angularVelocity() const;
    void setAngularVelocity(float degPerSecond);
    Vec2 position() const;
    void setPosition(Vec2 p);
    float rotation() const;  // degrees
    void setRotation(float degrees);

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddRelativeForce(Vec2 localForce, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body to the pose during the next step, pushing what is in the way; the last request
    // made before a step is the one that counts.
    void MovePosition(Vec2 p);
    void MoveRotation(float degrees);

    bool IsAwake() const;
    bool IsSleeping() const { return !IsAwake(); }
    void WakeUp();
    void Sleep();
    bool IsTouching(const Collider2D* c) const;
    bool IsTouchingLayers(std::uint32_t mask = Physics2D::kAllLayers) const;
    int GetContacts(std::vector<ContactPoint2D>& out, const ContactFilter2D& f = {}) const {
        return Physics2D::GetContacts(this, f, out);
    }
    Vec2 GetPoint(Vec2 world) const;           // world point into body space
    Vec2 GetRelativePoint(Vec2 local) const;   // body point into world space
    Vec2 GetPointVelocity(Vec2 world) const;
    int attachedColliderCount() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    b2Body* body() const { return body_; }
    // Makes the simulation body now (it is otherwise made when first needed).
    void EnsureBody() const;

private:
    friend struct physics_detail::World;
    void ApplyMass();
    void ApplyFreeze();
    void RemoveFreezeJoint();
    void SyncFromTransform();
    bool Live() const;

    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    bool simulated_ = true;
    float mass_ = 1;
    bool autoMass_ = false;
    float gravityScale_ = 1;
    float linearDrag_ = 0;
    float angularDrag_ = 0.05f;
    int constraints_ = 0;
    CollisionDetectionMode2D ccd_ = CollisionDetectionMode2D::Discrete;
    RigidbodySleepMode2D sleepMode_ = RigidbodySleepMode2D::StartAwake;

    mutable b2Body* body_ = nullptr;
    b2Joint* freezeJoint_ = nullptr;
    bool inWorld_ = false;  // enabled as a component (object active)
    // The pose last written to the transform (or read from it).
    Vec2 lastPos_;
    float lastRot_ = 0;
    std::optional<Vec2> movePos_;
    std::optional<float> moveRot_;
    Vec2 savedVel_;
    float savedAngVel_ = 0;
    bool moving_ = false;
    int listIndex_ = -1;
};

} // namespace eng
