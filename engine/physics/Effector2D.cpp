/*
 * Turns authored effector settings into forces, torques and a one-way test for Box2D bodies. While
 * enabled, an effector sits in the world's `effectors` list. The area, point and buoyancy kinds
 * act through Apply, which needs a body that already exists, since it uses `body()` unchecked.
 * Their forces and torques go through Push and Turn, which drop values that are not finite.
 * Buoyancy takes its lift from SubmergedArea, which cuts each solid shape at the surface height.
 * The surface kind has only its fields here, and the platform kind answers Solid for one contact
 * normal at a time.
 */
#include "engine/physics/Effector2D.h"

#include "engine/physics/World.h"
#include "engine/time/Random.h"

#include <cmath>

namespace eng {
using namespace physics_detail;


void Effector2D::DeclareFields(FieldSet<Effector2D>& f) {
    ENGINE_FIELDS(f, useColliderMask, colliderMask);
    f.Property<bool>(
        "enabled", [](const Effector2D& c) { return c.enabled(); },
        [](Effector2D& c, const bool& on) { c.setEnabled(on); });
}

void AreaEffector2D::DeclareFields(FieldSet<AreaEffector2D>& f) {
    ENGINE_FIELDS(f, forceAngle, useGlobalAngle, forceMagnitude, forceVariation, drag, angularDrag, forceTarget);
}

void PointEffector2D::DeclareFields(FieldSet<PointEffector2D>& f) {
    ENGINE_FIELDS(f, forceMagnitude, forceVariation, distanceScale, drag, angularDrag, forceSource, forceTarget,
        forceMode);
}

void BuoyancyEffector2D::DeclareFields(FieldSet<BuoyancyEffector2D>& f) {
    ENGINE_FIELDS(f, surfaceLevel, density, linearDrag, angularDrag, flowAngle, flowMagnitude, flowVariation);
}

void SurfaceEffector2D::DeclareFields(FieldSet<SurfaceEffector2D>& f) {
    ENGINE_FIELDS(f, speed, speedVariation, forceScale, useContactForce, useFriction, useBounce);
}

void PlatformEffector2D::DeclareFields(FieldSet<PlatformEffector2D>& f) {
    ENGINE_FIELDS(f, useOneWay, useOneWayGrouping, surfaceArc, rotationalOffset, useSideFriction, useSideBounce,
        sideArc);
}

// Bit n of the mask stands for layer n: a collider on layer 3 passes with mask 8, since 8 >> 3
// leaves 1, and fails with mask 7.
bool Effector2D::Accepts(const Collider2D& other) const {
    if (!useColliderMask) return true;
    int l = other.gameObject().layer();
    return (colliderMask >> l) & 1u;
}

void Effector2D::OnEnable() {
    auto& w = World::Get();
    World::ListAdd(w.effectors, this, listIndex_);
}

void Effector2D::OnDisable() {
    auto& w = World::Get();
    World::ListRemove(w.effectors, static_cast<Effector2D*>(this), listIndex_);
}

namespace {
Vec2 ColliderCenter(const Collider2D& c) { return c.transform().TransformPoint(Vec3(c.offset)).xy(); }

// A force at the centre of mass does not turn the body; one at a collider centre away from it also
// adds spin.
Vec2 TargetPoint(Rigidbody2D& rb, const Collider2D& theirs, EffectorSelection2D sel) {
    return sel == EffectorSelection2D::Collider ? ColliderCenter(theirs) : V(rb.body()->GetWorldCenter());
}

// Authored values that are not numbers must not reach the bodies.
void Push(b2Body* b, b2Vec2 f, b2Vec2 at) {
    if (std::isfinite(f.x) && std::isfinite(f.y) && std::isfinite(at.x) && std::isfinite(at.y)) b->ApplyForce(f, at, true);
}
void Turn(b2Body* b, float t) {
    if (std::isfinite(t)) b->ApplyTorque(t, true);
}

// Both terms scale with mass or inertia, so heavy and light bodies slow alike: drag 2 at speed 3
// decelerates by 6. Zero, negative and NaN coefficients fail the comparison and add nothing.
void Drag(Rigidbody2D& rb, float drag, float angularDrag) {
    b2Body* b = rb.body();
    if (drag > 0) Push(b, -drag * b->GetMass() * b->GetLinearVelocity(), b->GetWorldCenter());
    if (angularDrag > 0) Turn(b, -angularDrag * b->GetInertia() * b->GetAngularVelocity());
}

// Draws anew on each call: magnitude 10 with variation 3 or -3 gives a value from 7 to 13.
float Vary(float magnitude, float variation) {
    return variation != 0 ? magnitude + Random::Range(-std::fabs(variation), std::fabs(variation)) : magnitude;
}
} // namespace

void AreaEffector2D::Apply(Rigidbody2D& rb, Collider2D&, Collider2D& theirs, float) {
    // A local angle turns with the object: 90 on an object rotated by 30 pushes along 120 degrees.
    float angle = useGlobalAngle ? forceAngle : forceAngle + transform().rotation();
    float m = Vary(forceMagnitude, forceVariation);
    Vec2 dir{std::cos(angle * kDeg2Rad), std::sin(angle * kDeg2Rad)};
    if (m != 0) Push(rb.body(), B(dir * m), B(TargetPoint(rb, theirs, forceTarget)));
    Drag(rb, drag, angularDrag);
}

void PointEffector2D::Apply(Rigidbody2D& rb, Collider2D& mine, Collider2D& theirs, float) {
    Vec2 src;
    // With no body on the effector's side, the Rigidbody source falls back to the object's own
    // position.
    if (forceSource == EffectorSelection2D::Rigidbody && mine.attachedRigidbody())
        src = mine.attachedRigidbody()->position();
    else
        src = forceSource == EffectorSelection2D::Rigidbody ? transform().position().xy() : ColliderCenter(mine);
    Vec2 at = TargetPoint(rb, theirs, forceTarget);
    Vec2 d = at - src;
    float len = d.Length();
    // At the source itself there is no direction to push in, so only the drag below applies.
    if (len > 1e-5f) {
        float dist = std::max(len * distanceScale, 0.1f);  // keep the inverse modes finite at the centre
        float m = Vary(forceMagnitude, forceVariation);
        // With length 4 and `distanceScale` 0.5, `dist` is 2: a magnitude of 12 becomes 6 when
        // inverse linear and 3 when inverse squared.
        if (forceMode == EffectorForceMode2D::InverseLinear) m /= dist;
        else if (forceMode == EffectorForceMode2D::InverseSquared) m /= dist * dist;
        if (m != 0) Push(rb.body(), B(d / len * m), B(at));
    }
    Drag(rb, drag, angularDrag);
}

// Only the height of the transformed point is used, so the surface stays level however the object
// is turned.
float BuoyancyEffector2D::SurfaceY() const { return transform().TransformPoint({0, surfaceLevel, 0}).y; }

void BuoyancyEffector2D::Apply(Rigidbody2D& rb, Collider2D&, Collider2D&, float) {
    b2Body* b = rb.body();
    float level = SurfaceY();
    float area = 0;
    b2Vec2 centroid(0, 0);
    // Walks the whole body, not just the collider that touched, so the lift acts at the
    // area-weighted centre of its solid submerged parts.
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        if (f->IsSensor()) continue;
        b2Vec2 c;
        float a = SubmergedArea(*f->GetShape(), b->GetTransform(), level, c);
        area += a;
        centroid += a * c;
    }
    // Out of the fluid there is no lift, drag or flow, and the division by `area` below must not
    // run.
    if (area <= 1e-7f) return;
    centroid *= 1.0f / area;
    b2Vec2 g = World::Get().world->GetGravity();
    g *= b->GetGravityScale();
    // Lift opposes gravity as this body feels it: density 2, area 0.5 and gravity -9.81 give 9.81
    // upwards, and a gravity scale of 0 gives none.
    Push(b, -density * area * g, centroid);
    // Drag of the fluid, by the submerged part.
    b2Vec2 v = b->GetLinearVelocityFromWorldPoint(centroid);
    if (linearDrag > 0) Push(b, -linearDrag * area * v, centroid);
    if (angularDrag > 0 && b->GetMass() > 0)
        Turn(b, -b->GetInertia() / b->GetMass() * area * b->GetAngularVelocity() * angularDrag);
    float flow = Vary(flowMagnitude, flowVariation);
    if (flow != 0) {
        float a = flowAngle * kDeg2Rad;
        Push(b, flow * b2Vec2(std::cos(a), std::sin(a)), centroid);
    }
}

bool PlatformEffector2D::Solid(Vec2 normal) const {
    if (!useOneWay) return true;
    // Rotation 0 and offset 0 put up at 90 degrees. An arc of 180 allows 90 to either side, so an
    // exactly sideways normal still counts as solid; the small margin absorbs rounding.
    float up = transform().rotation() + rotationalOffset + 90;
    Vec2 u{std::cos(up * kDeg2Rad), std::sin(up * kDeg2Rad)};
    float ang = Vec2::Angle(u, normal.Normalized());
    return ang <= surfaceArc * 0.5f + 1e-3f;
}

} // namespace eng

namespace eng::physics_detail {

namespace {
// Shoelace sum. The centroid is divided by the signed area, so either winding gives the same
// centre; only the returned area drops its sign.
float PolyArea(const std::vector<b2Vec2>& p, b2Vec2& c) {
    float a = 0;
    c.SetZero();
    for (std::size_t i = 0; i < p.size(); ++i) {
        const b2Vec2& p1 = p[i];
        const b2Vec2& p2 = p[(i + 1) % p.size()];
        float cr = b2Cross(p1, p2);
        a += cr;
        c += cr * (p1 + p2);
    }
    a *= 0.5f;
    if (std::fabs(a) > 1e-9f) c *= 1.0f / (6.0f * a);
    return std::fabs(a);
}
} // namespace

// Handles circles and polygons; edges and chains enclose no area, so they yield 0 and add no lift.
float SubmergedArea(const b2Shape& s, const b2Transform& xf, float level, b2Vec2& centroid) {
    centroid.SetZero();
    if (s.GetType() == b2Shape::e_circle) {
        auto& c = static_cast<const b2CircleShape&>(s);
        b2Vec2 p = b2Mul(xf, c.m_p);
        float r = c.m_radius;
        float h = level - (p.y - r);  // depth of the part below the surface
        if (h <= 0) return 0;
        if (h >= 2 * r) {
            centroid = p;
            return b2_pi * r * r;
        }
        // Here 0 < h < 2r, which keeps the acos argument within -1 and 1. With r = 1 and h = 1,
        // theta is pi, the area pi / 2 and the centroid about 0.42 below the centre.
        float theta = 2 * std::acos((r - h) / r);
        float area = 0.5f * r * r * (theta - std::sin(theta));
        float s3 = std::pow(std::sin(theta / 2), 3.0f);
        float dy = area > 1e-9f ? 4 * r * s3 / (3 * (theta - std::sin(theta))) : r;
        centroid.Set(p.x, p.y - dy);
        return area;
    }
    if (s.GetType() == b2Shape::e_polygon) {
        auto& poly = static_cast<const b2PolygonShape&>(s);
        std::vector<b2Vec2> in, out;
        for (int i = 0; i < poly.m_count; ++i) in.push_back(b2Mul(xf, poly.m_vertices[i]));
        // Keep the part below the line.
        for (std::size_t i = 0; i < in.size(); ++i) {
            b2Vec2 a = in[i], b = in[(i + 1) % in.size()];
            bool ia = a.y <= level, ib = b.y <= level;
            if (ia) out.push_back(a);
            // The ends lie on different sides of the surface, so b.y - a.y cannot be zero. An edge
            // from height 0 to 4 with level 1 is cut at t = 0.25.
            if (ia != ib) {
                float t = (level - a.y) / (b.y - a.y);
                out.push_back(a + t * (b - a));
            }
        }
        if (out.size() < 3) return 0;
        return PolyArea(out, centroid);
    }
    return 0;
}

} // namespace eng::physics_detail

ENGINE_REGISTER(eng::AreaEffector2D)
ENGINE_REGISTER(eng::PointEffector2D)
ENGINE_REGISTER(eng::BuoyancyEffector2D)
ENGINE_REGISTER(eng::SurfaceEffector2D)
ENGINE_REGISTER(eng::PlatformEffector2D)
