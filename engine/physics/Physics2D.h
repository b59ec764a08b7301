#pragma once
// 2D physics: value types shared by bodies, colliders and queries, and the static query and
// settings surface. Angles are degrees here; the simulation works in radians.
#include "engine/assets/FieldList.h"
#include "engine/base/Math.h"
#include "engine/scene/Object.h"

#include <cstdint>
#include <vector>

namespace eng {

class Collider2D;
class Rigidbody2D;
class Transform;
class GameObject;

// Surface of a collider. Friction mixes by the geometric mean, bounciness by the larger value.
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;
    bool operator==(const PhysicsMaterial2D&) const = default;
    template <typename F> static void DeclareFields(F& f) {
        ENGINE_FIELDS(f, friction, bounciness);
    }
};

// One point of contact, seen from the collider that receives it: `normal` points from the other
// collider towards this one.
struct ContactPoint2D {
    Vec2 point;
    Vec2 normal;
    float separation = 0;
    float normalImpulse = 0;
    float tangentImpulse = 0;
    Vec2 relativeVelocity;  // velocity of the other body minus this one, at the point
    Ref<Collider2D> collider;       // the other one
    Ref<Collider2D> otherCollider;  // this one
    Ref<Rigidbody2D> rigidbody;
    Ref<Rigidbody2D> otherRigidbody;
};

struct RaycastHit2D {
    Ref<Collider2D> collider;
    Ref<Rigidbody2D> rigidbody;
    Vec2 point;
    Vec2 normal;
    Vec2 centroid;  // where the cast shape's centre was at the hit
    float distance = 0;
    float fraction = 0;
    explicit operator bool() const { return collider.get() != nullptr; }
    Transform* transform() const;
    GameObject* gameObject() const;
};

// Which results a query or a contact list keeps.
struct ContactFilter2D {
    bool useTriggers = true;
    bool useLayerMask = false;
    std::uint32_t layerMask = 0xFFFFFFFFu;
    bool useNormalAngle = false;
    bool useOutsideNormalAngle = false;
    float minNormalAngle = 0;    // degrees, 0 = pointing right
    float maxNormalAngle = 359.9999f;

    static ContactFilter2D NoFilter() { return {}; }
    ContactFilter2D& SetLayerMask(std::uint32_t mask) {
        layerMask = mask;
        useLayerMask = true;
        return *this;
    }
    ContactFilter2D& SetNormalAngle(float minDeg, float maxDeg) {
        minNormalAngle = minDeg;
        maxNormalAngle = maxDeg;
        useNormalAngle = true;
        return *this;
    }
    ContactFilter2D& NoTriggers() {
        useTriggers = false;
        return *this;
    }
    bool IsFilteringLayerMask(const GameObject& go) const;
    bool IsFilteringTrigger(const Collider2D& c) const;  // true when the collider is filtered out
    bool IsFilteringNormalAngle(Vec2 normal) const;      // true when the normal is filtered out
};

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };
enum RigidbodyConstraints2D : int {
    kConstraintsNone = 0,
    kFreezePositionX = 1,
    kFreezePositionY = 2,
    kFreezePosition = 3,
    kFreezeRotation = 4,
    kFreezeAll = 7,
};

class Physics2D {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    // Every layer but "Ignore Raycast" (2).
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);
    static constexpr float kInfinity = 1e30f;

    static Vec2 gravity();
    static void setGravity(Vec2 g);
    // Casts and overlaps report trigger colliders (on by default).
    static bool queriesHitTriggers();
    static void setQueriesHitTriggers(bool on);
    // Casts that start inside a collider report it at distance 0 (on by default).
    static bool queriesStartInColliders();
    static void setQueriesStartInColliders(bool on);
    static int velocityIterations();
    static int positionIterations();
    static void setIterations(int velocity, int position);

    // Layer collision matrix.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static std::uint32_t GetLayerCollisionMask(int layer);
    static void SetLayerCollisionMask(int layer, std::uint32_t mask);
    // One pair of colliders.
    static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);

    // Rays. Hits of RaycastAll come nearest first.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                std::uint32_t layerMask = kDefaultRaycastLayers);
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity,
                                                std::uint32_t layerMask = kDefaultRaycastLayers);
    static RaycastHit2D Linecast(Vec2 start, Vec2 end, std::uint32_t layerMask = kDefaultRaycastLayers);
    static std::vector<RaycastHit2D> LinecastAll(Vec2 start, Vec2 end,
                                                 std::uint32_t layerMask = kDefaultRaycastLayers);
    // Whether LinecastAll(start, end, layerMask) may hit a collider on a body other than
    // `except`: false means each of its hits would have no rigidbody. A look at the bodies'
    // broad-phase boxes, far cheaper than the cast for a caller that wants only bodies.
    static bool LineMayHitBodies(Vec2 start, Vec2 end, std::uint32_t layerMask, const Rigidbody2D* except = nullptr);
    // Shape casts (the shape moves along `direction` for `distance`).
    static RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance = kInfinity,
                                   std::uint32_t layerMask = kDefaultRaycastLayers);
    static std::vector<RaycastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                   float distance = kInfinity,
                                                   std::uint32_t layerMask = kDefaultRaycastLayers);
    static RaycastHit2D BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance = kInfinity,
                                std::uint32_t layerMask = kDefaultRaycastLayers);
    static std::vector<RaycastHit2D> BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                                float distance = kInfinity,
                                                std::uint32_t layerMask = kDefaultRaycastLayers);
    // Whether BoxCastAll would hit a collider that `accept` takes: the cast stops at the first,
    // for a ground or wall check that asks only whether something is there.
    static bool BoxCastHitsAny(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                               std::uint32_t layerMask, bool (*accept)(const Collider2D& hit, const void* arg),
                               const void* arg = nullptr);

    // Overlaps: the first collider found, or all of them (at most `maxResults` when it is > 0).
    static Collider2D* OverlapPoint(Vec2 point, std::uint32_t layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, std::uint32_t layerMask = kDefaultRaycastLayers);
    static Collider2D* OverlapCircle(Vec2 point, float radius, std::uint32_t layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 point, float radius,
                                                     std::uint32_t layerMask = kDefaultRaycastLayers);
    static int OverlapCircle(Vec2 point, float radius, const ContactFilter2D& filter,
                             std::vector<Collider2D*>& results, int maxResults = 0);
    static Collider2D* OverlapBox(Vec2 point, Vec2 size, float angle,
                                  std::uint32_t layerMask = kDefaultRaycastLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vec2 point, Vec2 size, float angle,
                                                  std::uint32_t layerMask = kDefaultRaycastLayers);
    static int OverlapBox(Vec2 point, Vec2 size, float angle, const ContactFilter2D& filter,
                          std::vector<Collider2D*>& results, int maxResults = 0);
    // Colliders overlapping `collider` (never itself or colliders of its own body).
    static int OverlapCollider(Collider2D* collider, const ContactFilter2D& filter,
                               std::vector<Collider2D*>& results, int maxResults = 0);

    // Current contacts of a collider or a body (touching, non-trigger pairs; triggers when the filter
    // keeps them), with normals pointing towards the asked collider.
    static int GetContacts(const Collider2D* collider, const ContactFilter2D& filter,
                           std::vector<ContactPoint2D>& out);
    static int GetContacts(const Rigidbody2D* body, const ContactFilter2D& filter, std::vector<ContactPoint2D>& out);
    static int GetContacts(const Collider2D* collider, const ContactFilter2D& filter,
                           std::vector<Collider2D*>& out);
    static bool IsTouching(const Collider2D* a, const Collider2D* b);
    static bool IsTouchingLayers(const Collider2D* c, std::uint32_t layerMask = kAllLayers);

    // Applies every pending change (new colliders, moved transforms, authored collider values)
    // without stepping. Queries do this themselves whenever a transform moved.
    static void SyncTransforms();
    // One step of the world by `dt` (the frame calls this; tests and tools may too).
    static void Simulate(float dt);
    // Bodies and fixtures alive in the world (diagnostics and tests).
    static int BodyCount();
    static int FixtureCount();
};

} // namespace eng
