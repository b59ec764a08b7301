#pragma once
// Colliders. A collider belongs to the nearest Rigidbody2D up its parents; without one it is
// static. Authored values are watched members: setting one to a new value marks the collider, and
// the next step (or query, or the collider's own bounds() and OverlapPoint()) rebuilds what it
// must. Moves reach it through its transform's moved list, so a collider nothing touched is never
// looked at.
#include "engine/assets/Fields.h"
#include "engine/base/Log.h"
#include "engine/base/Watched.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

class b2Body;
class b2Fixture;
class b2Shape;

namespace eng {

namespace physics_detail {
struct World;
struct ContactManager;
struct ContactPair;
struct ColliderAccess;
}

class Collider2D;

// Tells a collider that one of its authored values changed.
struct ColliderNotice {
    Collider2D* owner = nullptr;
    ColliderNotice(Collider2D* c) : owner(c) {}  // NOLINT: members say `{this, value}`
    void Changed() const;
};

class Collider2D : public Behaviour {
public:
    ENGINE_COMPONENT_BASE(Collider2D, Behaviour)
    ~Collider2D() override;

    template <typename T> using Authored = Watched<T, ColliderNotice>;
    Authored<bool> isTrigger{this, false};
    Authored<Vec2> offset{this, Vec2{}};
    Authored<float> density{this, 1.0f};
    Authored<bool> usedByEffector{this, false};
    Authored<PhysicsMaterial2D> sharedMaterial{this, PhysicsMaterial2D{}};

    static void DeclareFields(FieldSet<Collider2D>& f);

    Rigidbody2D* attachedRigidbody() const;
    // World bounds of the shape as it is now.
    Bounds bounds() const;
    // Bodies of the shape in the simulation (0 when disabled, skipped as invalid, or not yet synced).
    int shapeCount() const { return static_cast<int>(fixtures_.size()); }
    bool OverlapPoint(Vec2 p) const;
    bool IsTouching(const Collider2D* other) const { return Physics2D::IsTouching(this, other); }
    bool IsTouchingLayers(std::uint32_t mask = Physics2D::kAllLayers) const {
        return Physics2D::IsTouchingLayers(this, mask);
    }
    int GetContacts(std::vector<ContactPoint2D>& out, const ContactFilter2D& f = {}) const {
        return Physics2D::GetContacts(this, f, out);
    }
    int OverlapCollider(const ContactFilter2D& f, std::vector<Collider2D*>& out, int maxResults = 0) {
        return Physics2D::OverlapCollider(this, f, out, maxResults);
    }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    Collider2D() = default;
    // Shapes in the frame of the body: `toBody` maps the collider's local space to the body's.
    virtual void BuildShapes(const Transform::Affine& toBody, std::vector<std::unique_ptr<b2Shape>>& out) const = 0;
    // True when the authored geometry differs from what was built last (and records it).
    virtual bool GeometryChanged() = 0;
    // Reports an authored shape that cannot be made, once until its values change.
    template <typename... A> void Reject(fmt::format_string<A...> f, A&&... a) const {
        if (rejected_) return;
        rejected_ = true;
        Log::Warning(f, std::forward<A>(a)...);
    }

private:
    friend struct physics_detail::World;
    friend struct physics_detail::ContactManager;
    friend struct physics_detail::ColliderAccess;
    friend class Rigidbody2D;
    friend struct ColliderNotice;
    // Puts an attached collider on the world's list of colliders to look at in the next sync.
    void Touch();
    std::vector<b2Fixture*> fixtures_;
    b2Body* body_ = nullptr;        // the body the fixtures hang on
    b2Body* ownStatic_ = nullptr;   // our own static body when no Rigidbody2D is above us
    // A still trigger with no Rigidbody2D above it hangs on a static body it shares with others
    // (its shapes in world space): a level's thousand pickups are then a few bodies for the
    // simulation to walk each step, not a thousand. Once it moves it gets a body of its own.
    int host_ = -1;                 // which shared body, or -1
    bool moves_ = false;            // it moved once: a body of its own from then on
    Ref<Rigidbody2D> rigidbody_;
    bool queued_ = false;           // waiting in the world's attach list
    bool attached_ = false;
    int layer_ = -1;                // layer the fixtures were filtered with
    // What the fixtures were built from, to see changes.
    bool builtTrigger_ = false;
    bool builtEffector_ = false;
    Vec2 builtOffset_;
    float builtDensity_ = 1;
    PhysicsMaterial2D builtMaterial_;
    Transform::Affine builtToBody_;
    Vec3 builtScale_{1, 1, 1};
    Vec2 staticPos_;                // pose of our own static body
    float staticRot_ = 0;
    // The transform's change count when the pose and scale were last compared: while it holds,
    // the step does not read the transform chain again.
    std::uint32_t poseVersion_ = 0;
    bool poseChecked_ = false;
    int listIndex_ = -1;            // in the world's list of attached colliders
    bool touched_ = false;          // on the world's list of colliders to look at
    // Whether any component that can hear contacts sits on our object or our body's object,
    // cached against the component lists it was worked out from.
    std::uintptr_t listenKey_ = 0;
    bool listens_ = true;
    long long listenStep_ = -1;
    // The contact table's count of pairs with this collider and its place in the table's list of
    // colliders that have any, good for the table's epoch they were counted in.
    int pairCount_ = 0;
    int pairedAt_ = -1;
    std::uint32_t pairEpoch_ = 0;
    mutable bool rejected_ = false;
    Rigidbody2D* rbRaw_ = nullptr;  // the body while attached (it detaches us before it goes)
};

class CircleCollider2D final : public Collider2D {
public:
    ENGINE_COMPONENT(CircleCollider2D, Collider2D)
    Authored<float> radius{this, 0.5f};
    static void DeclareFields(FieldSet<CircleCollider2D>& f) {
        ENGINE_FIELDS(f, radius);
    }

protected:
    void BuildShapes(const Transform::Affine& toBody, std::vector<std::unique_ptr<b2Shape>>& out) const override;
    bool GeometryChanged() override;

private:
    float built_ = -1;
};

class BoxCollider2D final : public Collider2D {
public:
    ENGINE_COMPONENT(BoxCollider2D, Collider2D)
    Authored<Vec2> size{this, Vec2{1, 1}};
    Authored<float> edgeRadius{this, 0.0f};
    static void DeclareFields(FieldSet<BoxCollider2D>& f) {
        ENGINE_FIELDS(f, size, edgeRadius);
    }

protected:
    void BuildShapes(const Transform::Affine& toBody, std::vector<std::unique_ptr<b2Shape>>& out) const override;
    bool GeometryChanged() override;

private:
    Vec2 builtSize_{-1, -1};
    float builtRadius_ = -1;
};

enum class CapsuleDirection2D { Vertical = 0, Horizontal = 1 };

// Two half-circles joined by a box.
class CapsuleCollider2D final : public Collider2D {
public:
    ENGINE_COMPONENT(CapsuleCollider2D, Collider2D)
    Authored<Vec2> size{this, Vec2{0.5f, 1}};
    Authored<CapsuleDirection2D> direction{this, CapsuleDirection2D::Vertical};
    static void DeclareFields(FieldSet<CapsuleCollider2D>& f) {
        ENGINE_FIELDS(f, size, direction);
    }

protected:
    void BuildShapes(const Transform::Affine& toBody, std::vector<std::unique_ptr<b2Shape>>& out) const override;
    bool GeometryChanged() override;

private:
    Vec2 builtSize_{-1, -1};
    CapsuleDirection2D builtDir_ = CapsuleDirection2D::Vertical;
};

// A closed outline. A concave outline, or one of more points than a convex piece may hold, is
// split into convex pieces.
class PolygonCollider2D final : public Collider2D {
public:
    ENGINE_COMPONENT(PolygonCollider2D, Collider2D)
    Authored<std::vector<Vec2>> points{this, std::vector<Vec2>{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}};
    static void DeclareFields(FieldSet<PolygonCollider2D>& f) {
        ENGINE_FIELDS(f, points);
    }

protected:
    void BuildShapes(const Transform::Affine& toBody, std::vector<std::unique_ptr<b2Shape>>& out) const override;
    bool GeometryChanged() override;

private:
    std::vector<Vec2> built_;
    bool builtOnce_ = false;
};

// An open line through its points, solid from both sides.
class EdgeCollider2D final : public Collider2D {
public:
    ENGINE_COMPONENT(EdgeCollider2D, Collider2D)
    Authored<std::vector<Vec2>> points{this, std::vector<Vec2>{{-0.5f, 0}, {0.5f, 0}}};
    Authored<float> edgeRadius{this, 0.0f};
    static void DeclareFields(FieldSet<EdgeCollider2D>& f) {
        ENGINE_FIELDS(f, points, edgeRadius);
    }

protected:
    void BuildShapes(const Transform::Affine& toBody, std::vector<std::unique_ptr<b2Shape>>& out) const override;
    bool GeometryChanged() override;

private:
    std::vector<Vec2> built_;
    float builtRadius_ = -1;
    bool builtOnce_ = false;
};

// What a collision hook receives. `collider` and `rigidbody` are the other side; `otherCollider`
// and `otherRigidbody` are the receiver's own.
class Collision2D {
public:
    Collider2D* collider() const { return collider_.get(); }
    Collider2D* otherCollider() const { return otherCollider_.get(); }
    Rigidbody2D* rigidbody() const { return rigidbody_.get(); }
    Rigidbody2D* otherRigidbody() const { return otherRigidbody_.get(); }
    // The other side's body object when it has a body, else its collider's object.
    GameObject* gameObject() const;
    Transform* transform() const;
    Vec2 relativeVelocity() const { return relativeVelocity_; }
    bool enabled() const { return enabled_; }
    int contactCount() const { return static_cast<int>(contacts().size()); }
    const std::vector<ContactPoint2D>& contacts() const;
    ContactPoint2D GetContact(int i) const;

private:
    friend struct physics_detail::ContactManager;
    Ref<Collider2D> collider_, otherCollider_;
    Ref<Rigidbody2D> rigidbody_, otherRigidbody_;
    Vec2 relativeVelocity_;
    bool enabled_ = true;
    bool flip_ = false;  // the receiver is the pair's second collider
    std::shared_ptr<const physics_detail::ContactPair> pair_;
    mutable bool built_ = false;
    mutable std::vector<ContactPoint2D> contacts_;
};

} // namespace eng
