/*
 * Edits a spline by checked index, samples it into a polyline, and draws that as a filled body
 * with an edge. Every change to the points goes through the watched field's Edit, which is how the
 * owning renderer hears of it and its cached bounds are renewed. Drawing and bounds both start
 * from Tessellate in local space and carry each sample through the transform.
 */
#include "engine/render/SpriteShape.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"

#include <cmath>

namespace eng {


bool Spline::Valid(int i, const char* what) const {
    if (i >= 0 && i < GetPointCount()) return true;
    Log::Warning("Spline: {} at index {} of {} points ignored", what, i, GetPointCount());
    return false;
}
void Spline::InsertPointAt(int i, Vec3 p) {
    // An index equal to the count is allowed here and appends, unlike in the other methods, where
    // Valid rejects it.
    if (i < 0 || i > GetPointCount()) {
        Log::Warning("Spline: insert at index {} of {} points ignored", i, GetPointCount());
        return;
    }
    SplinePoint sp;
    sp.position = p;
    m_points.Edit([&](std::vector<SplinePoint>& v) { v.insert(v.begin() + i, sp); });
}
void Spline::RemovePointAt(int i) {
    if (Valid(i, "remove")) m_points.Edit([i](std::vector<SplinePoint>& v) { v.erase(v.begin() + i); });
}
Vec3 Spline::GetPosition(int i) const { return Valid(i, "read") ? m_points[i].position : Vec3{}; }
void Spline::SetPosition(int i, Vec3 p) {
    if (Valid(i, "move")) m_points.Edit([i, p](std::vector<SplinePoint>& v) { v[static_cast<std::size_t>(i)].position = p; });
}
ShapeTangentMode Spline::GetTangentMode(int i) const {
    return Valid(i, "read") ? m_points[i].mode : ShapeTangentMode::Linear;
}
void Spline::SetTangentMode(int i, ShapeTangentMode m) {
    if (Valid(i, "tangent mode")) m_points.Edit([i, m](std::vector<SplinePoint>& v) { v[static_cast<std::size_t>(i)].mode = m; });
}
Vec3 Spline::GetLeftTangent(int i) const { return Valid(i, "read") ? m_points[i].leftTangent : Vec3{}; }
Vec3 Spline::GetRightTangent(int i) const { return Valid(i, "read") ? m_points[i].rightTangent : Vec3{}; }
void Spline::SetLeftTangent(int i, Vec3 t) {
    if (Valid(i, "tangent")) m_points.Edit([i, t](std::vector<SplinePoint>& v) { v[static_cast<std::size_t>(i)].leftTangent = t; });
}
void Spline::SetRightTangent(int i, Vec3 t) {
    if (Valid(i, "tangent")) m_points.Edit([i, t](std::vector<SplinePoint>& v) { v[static_cast<std::size_t>(i)].rightTangent = t; });
}

// Returns the first point, then the inner samples and end point of each segment. A closed spline
// of four curved segments at 10 per segment gives 4 + 4 * 9 = 40 points, four straight ones just
// 4. No points give an empty result.
std::vector<Vec2> Spline::Tessellate(int perSegment) const {
    std::vector<Vec2> out;
    int n = GetPointCount();
    if (n == 0) return out;
    // A closed spline has one segment more, from the last point back to the first; the modulo
    // below wraps to it.
    int segs = m_isOpenEnded ? n - 1 : n;
    out.push_back(m_points[0].position.xy());
    for (int s = 0; s < segs; ++s) {
        const SplinePoint& a = m_points[s];
        const SplinePoint& b = m_points[(s + 1) % n];
        bool straight = a.mode == ShapeTangentMode::Linear && b.mode == ShapeTangentMode::Linear;
        if (!straight) {
            Vec2 p0 = a.position.xy(), p3 = b.position.xy();
            // A linear end has its control point on the point itself, so its stored tangent is
            // ignored even when the other end is curved.
            Vec2 p1 = p0 + (a.mode == ShapeTangentMode::Linear ? Vec2{} : a.rightTangent.xy());
            Vec2 p2 = p3 + (b.mode == ShapeTangentMode::Linear ? Vec2{} : b.leftTangent.xy());
            // Starts at 1 and stops short of perSegment because both end points are added
            // elsewhere; sampling them here would double them.
            for (int k = 1; k < perSegment; ++k) {
                float t = static_cast<float>(k) / perSegment, u = 1 - t;
                out.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t));
            }
        }
        if (!m_isOpenEnded && s == segs - 1) break;  // the loop closes on the first point
        out.push_back(b.position.xy());
    }
    return out;
}

void SplineUtility::CalculateTangents(Vec3 point, Vec3 prev, Vec3 next, Vec3 forward, float scale, Vec3& right,
                                      Vec3& left) {
    Vec3 dir = next - prev;
    if (dir.Length() <= 1e-5f) {
        // Neighbours in one place: go round the point, across the forward axis.
        Vec3 out = point - prev;
        // With forward (0, 0, 1) this turns the way from prev to point by 90 degrees: (1, 0, 0)
        // gives (0, 1, 0).
        dir = {-(out.y * forward.z - out.z * forward.y), -(out.z * forward.x - out.x * forward.z), 0};
        // All three points coincide, or nothing is left across the axis; a fixed direction avoids
        // normalizing a zero vector.
        if (dir.Length() <= 1e-5f) dir = {1, 0, 0};
    }
    right = dir.Normalized() * scale;
    left = right * -1.0f;
}

Bounds SpriteShapeController::bounds() const {
    // Keyed by the transform's and the shape's versions, so moving the object or editing the
    // spline or edge width makes a new box.
    return bounds_.Get(transform().changeVersion(), shapeVersion(), [this] {
        auto pts = m_spline.Tessellate(4);
        Vec2 c = transform().position().xy();
        if (pts.empty()) return Bounds{c, {}};
        Bounds b{transform().TransformPoint(pts[0]).xy(), {}};
        for (auto p : pts) b.Encapsulate(transform().TransformPoint(p).xy());
        // Grows the box by the edge width on every side, since the edge is drawn around the points
        // and not inside them.
        b.extents += Vec2{m_edgeWidth, m_edgeWidth};
        return b;
    });
}

void SpriteShapeController::Draw(DrawList& list) {
    auto local = m_spline.Tessellate();
    // One point makes neither an edge nor a body.
    if (local.size() < 2) return;
    std::vector<Vec2> world;
    world.reserve(local.size());
    for (auto p : local) world.push_back(transform().TransformPoint(p).xy());
    if (m_fill && !m_spline.isOpenEnded() && world.size() >= 3) {
        DrawCommand f;
        f.kind = DrawKind::Polygon;
        // Copied, not moved, because the edge below uses the same points.
        f.points = world;
        f.color = FinalColor(m_fillColor);
        if (f.color.a > 0) list.Add(std::move(Stamp(f)));
    }
    if (m_edgeWidth > 0) {
        DrawCommand e;
        // A closed edge is an unfilled polygon, so its seam is joined like every other corner.
        e.kind = m_spline.isOpenEnded() ? DrawKind::Line : DrawKind::Polygon;
        e.filled = false;
        e.points = world;
        e.thickness = m_edgeWidth;
        e.color = FinalColor(m_edgeColor);
        if (e.color.a > 0) list.Add(std::move(Stamp(e)));
    }
}

ENGINE_REGISTER(SpriteShapeController)
} // namespace eng
