/*
 * Creates edge colliders flagged for an effector, and shapes circular splines. One component lays
 * a single edge along the top of its renderer's bounds, another follows the flat upper stretches
 * of a sprite shape, and ShapeCircle rewrites the spline itself. Edges are made once in Start from
 * copied points, so a spline changed afterwards does not move them.
 */
#include "core/PlatformOneWayCollider.h"

#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace game {

using eng::Vec2;
using eng::Vec3;


namespace {
constexpr float kRadToDeg = 57.29577951308232f;

Vec2 UnitOrZero(Vec2 v) {
    float len = std::sqrt(v.x * v.x + v.y * v.y);
    // Coinciding points give a zero vector instead of a division by zero.
    return len > 0.00001f ? Vec2{v.x / len, v.y / len} : Vec2{};
}
} // namespace

void PlatformOneWayCollider::Start() {
    auto* r = gameObject().GetComponent<eng::Renderer>();
    if (!r) return;
    eng::Bounds b = r->bounds();
    Vec3 left{b.center.x - b.extents.x, b.center.y + b.extents.y, 0};
    Vec3 right{b.center.x + b.extents.x, b.center.y + b.extents.y, 0};
    // The corners are converted to local space first, so m_offset is added in local units and
    // scales with the object.
    Vec3 l = transform().InverseTransformPoint(left);
    Vec3 rr = transform().InverseTransformPoint(right);
    auto* edge = gameObject().AddComponent<eng::EdgeCollider2D>();
    edge->usedByEffector = true;
    edge->points = {Vec2{l.x, l.y} + m_offset, Vec2{rr.x, rr.y} + m_offset};
}

// Signed angle in degrees from a to b, positive counter-clockwise: from (0, 1) to (1, 0) it is
// -90. A zero vector gives 0.
float ShapeOneWayCollider::MirrorAngle(Vec2 a, Vec2 b) {
    return std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y) * kRadToDeg;
}

// Collects runs of point indexes whose segments are nearly level and lie on the upper side of a
// clockwise outline. For the square (0,0), (0,1), (1,1), (1,0) the result is the single path 1, 2.
std::vector<std::vector<int>> ShapeOneWayCollider::GetPaths(const eng::Spline& spline) {
    std::vector<std::vector<int>> paths;
    const int n = spline.GetPointCount();
    if (n == 0) return paths;
    std::vector<int> run;
    auto close = [&] {
        if (run.size() >= 2) paths.push_back(run);
        run.clear();
    };
    auto add = [&](int idx) {
        // A segment starts where the last one ended, so the shared point is already in the run.
        if (std::find(run.begin(), run.end(), idx) == run.end()) run.push_back(idx);
    };
    for (int i = 0; i < n; ++i) {
        Vec3 p3 = spline.GetPosition(i), q3 = spline.GetPosition((i + 1) % n), r3 = spline.GetPosition(i == 0 ? n - 1 : i - 1);
        Vec2 p{p3.x, p3.y};
        Vec2 d = UnitOrZero(Vec2{q3.x, q3.y} - p);
        Vec2 b = UnitOrZero(Vec2{r3.x, r3.y} - p);
        // Rounding can push a unit component just past 1, where acos would return NaN.
        float c = (d.x == 0 && d.y == 0) ? 0.0f : std::acos(std::clamp(d.x, -1.0f, 1.0f)) * kRadToDeg;
        float u = MirrorAngle({0, 1}, b);
        float e = MirrorAngle(b, d);
        // Direction of the corner's outward bisector, counter-clockwise from up. In the square
        // above, point 1 gives 45 and passes; point 3, where the bottom side starts, gives 225 and
        // is refused.
        float h = u + e / 2 + (e > 0 ? 180.0f : 0.0f);
        float f = std::fmod(h, 360.0f);
        if (f < 0) f += 360.0f;
        bool flat = c < 20 || 180 - c < 20;
        if (flat && f > 0 && f < 90) {
            add(i);
            add((i + 1) % n);
        } else {
            close();
        }
    }
    // A run that reaches the last point has no steep segment after it to close it.
    close();
    return paths;
}

void ShapeOneWayCollider::Start() {
    auto* shape = gameObject().GetComponent<eng::SpriteShapeController>();
    if (!shape) {
        eng::Log::Warning("ShapeOneWayCollider '{}': no sprite shape, no platform edges", gameObject().name());
        return;
    }
    const eng::Spline& spline = shape->spline();
    for (const auto& path : GetPaths(spline)) {
        auto* edge = gameObject().AddComponent<eng::EdgeCollider2D>();
        edge->usedByEffector = true;
        std::vector<eng::Vec2> points;
        for (int idx : path) {
            Vec3 p = spline.GetPosition(idx);
            points.push_back({p.x, p.y});
        }
        edge->points = std::move(points);
    }
}

void ShapeCircle::UpdateCirCle() {
    auto* shape = gameObject().GetComponent<eng::SpriteShapeController>();
    if (!shape || m_radius <= 0) {
        eng::Log::Warning("ShapeCircle '{}': needs a sprite shape and a positive radius", gameObject().name());
        return;
    }
    eng::Spline& spline = shape->spline();
    // Works out to three points per unit of radius, rounded down: radius 4 gives 12 points, 30
    // degrees apart.
    int count = static_cast<int>(360.0f / ((2.0f / m_radius) * 60.0f));
    if (count < 3) count = 3;  // fewer points make no circle
    // Cutting 3 pieces from 12 leaves 9 segments, which need 10 points. The clamp below covers a
    // cut of 0 or one larger than the circle.
    int kept = spline.isOpenEnded() ? count - m_piceCut + 1 : count;
    kept = std::clamp(kept, 0, count);
    spline.Clear();
    std::vector<Vec3> positions;
    const float step = 360.0f / static_cast<float>(count);
    for (int k = 0; k < count; ++k) {
        // The negative angle runs the points clockwise, the winding for which GetPaths finds the
        // upper side.
        float a = -static_cast<float>(k) * step / kRadToDeg;
        Vec3 p{std::cos(a) * m_radius, std::sin(a) * m_radius, 0};
        positions.push_back(p);
        if (k < kept) spline.InsertPointAt(k, p);
    }
    for (int i = 0; i < spline.GetPointCount(); ++i) {
        spline.SetTangentMode(i, eng::ShapeTangentMode::Continuous);
        // Neighbours come from the full circle, not the shortened spline, so the ends of an open
        // arc keep the circle's curvature.
        Vec3 prev = positions[(i + count - 1) % count], next = positions[(i + 1) % count];
        Vec3 rt, lt;
        eng::SplineUtility::CalculateTangents(positions[i], prev, next, {0, 0, 1}, 0.71f, rt, lt);
        spline.SetRightTangent(i, rt);
        spline.SetLeftTangent(i, lt);
    }
}

ENGINE_REGISTER(PlatformOneWayCollider)
ENGINE_REGISTER(ShapeOneWayCollider)
ENGINE_REGISTER(ShapeCircle)
} // namespace game
