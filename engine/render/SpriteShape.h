#pragma once
// Sprite shapes: a spline of points (straight corners or smooth Bezier tangents), drawn as a
// filled body with an edge line; open-ended splines draw the edge only. Level terrain and
// platforms are made of these; colliders are built from the same points by game code.
//   {"type":"SpriteShapeController","spline":{"isOpenEnded":false,"points":[{"position":[0,0]}, ...]},
//    "fillColor":"#3C8A4A","edgeColor":"#2A5E33","edgeWidth":0.15}
#include "engine/render/Renderer.h"

#include <tuple>
#include <vector>

namespace eng {

enum class ShapeTangentMode { Linear = 0, Continuous = 1, Broken = 2 };

struct SplinePoint {
    Vec3 position;
    Vec3 leftTangent;   // relative to the point
    Vec3 rightTangent;
    ShapeTangentMode mode = ShapeTangentMode::Linear;
    bool operator==(const SplinePoint&) const = default;
    static void DeclareFields(FieldSet<SplinePoint>& f) {
        ENGINE_FIELDS(f, position, leftTangent, rightTangent, mode);
    }
};

// A spline on a sprite shape tells its renderer of every change (its bounds are made from it); one
// made alone tells nobody.
class Spline {
public:
    explicit Spline(Renderer* owner = nullptr) : m_points(owner, {}), m_isOpenEnded(owner, false) {}
    // A copy is a spline alone; an assignment keeps telling this spline's renderer.
    Spline(const Spline& o) : Spline() { *this = o; }
    Spline& operator=(const Spline& o) {
        m_points = o.m_points.get();
        m_isOpenEnded = o.m_isOpenEnded.get();
        return *this;
    }
    Watched<std::vector<SplinePoint>, RendererNotice> m_points;
    Watched<bool, RendererNotice> m_isOpenEnded;
    static void DeclareFields(FieldSet<Spline>& f) {
        f.Field("points", &Spline::m_points).Field("isOpenEnded", &Spline::m_isOpenEnded);
    }

    bool isOpenEnded() const { return m_isOpenEnded; }
    void setOpenEnded(bool on) { m_isOpenEnded = on; }
    int GetPointCount() const { return static_cast<int>(m_points.size()); }
    void Clear() { m_points = std::vector<SplinePoint>{}; }
    // Out-of-range indices are logged and ignored (reads give zero).
    void InsertPointAt(int index, Vec3 position);
    void RemovePointAt(int index);
    Vec3 GetPosition(int index) const;
    void SetPosition(int index, Vec3 p);
    ShapeTangentMode GetTangentMode(int index) const;
    void SetTangentMode(int index, ShapeTangentMode m);
    Vec3 GetLeftTangent(int index) const;
    Vec3 GetRightTangent(int index) const;
    void SetLeftTangent(int index, Vec3 t);
    void SetRightTangent(int index, Vec3 t);

    // The curve through the points in local space, `perSegment` samples on curved segments.
    std::vector<Vec2> Tessellate(int perSegment = 10) const;

private:
    bool Valid(int index, const char* what) const;
};

class SplineUtility {
public:
    // Smooth tangents at `point` between its neighbours: along the direction from `prev` to `next`,
    // `scale` long (left is the opposite of right). `forward` picks a direction when the
    // neighbours coincide.
    static void CalculateTangents(Vec3 point, Vec3 prev, Vec3 next, Vec3 forward, float scale, Vec3& rightTangent,
                                  Vec3& leftTangent);
};

class SpriteShapeController : public Renderer {
public:
    ENGINE_COMPONENT(SpriteShapeController, Renderer)
    Spline m_spline{this};
    Color m_fillColor{0.24f, 0.54f, 0.29f, 1};
    Color m_edgeColor{0.16f, 0.37f, 0.2f, 1};
    Shaping<float> m_edgeWidth{this, 0.15f};
    bool m_fill = true;

    static void DeclareFields(FieldSet<SpriteShapeController>& f) {
        f.Field("spline", &SpriteShapeController::m_spline)
            .Field("fillColor", &SpriteShapeController::m_fillColor)
            .Field("edgeColor", &SpriteShapeController::m_edgeColor)
            .Field("edgeWidth", &SpriteShapeController::m_edgeWidth)
            .Field("fill", &SpriteShapeController::m_fill);
    }
    Spline& spline() { return m_spline; }
    const Spline& spline() const { return m_spline; }
    Bounds bounds() const override;
    void Draw(DrawList& list) override;
    bool boundsFollowTransform() const override { return true; }

private:
    mutable CachedBounds<std::uint32_t> bounds_;
};

} // namespace eng
