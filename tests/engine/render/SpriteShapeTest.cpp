/*
 * Builds splines in code and checks the points they tessellate into and the commands
 * SpriteShapeController draws from them. A closed spline gives a filled polygon followed by its
 * edge; an open one gives the edge alone. The points are local to the object, while the drawn
 * points and bounds are in world space.
 */
#include "engine/render/SpriteShape.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/render/RenderFixture.h"

#include <cmath>

using namespace eng;

namespace {

class SpriteShapeTest : public test::RenderTest {};

// A circle of points with smooth tangents, the way a round platform is built.
void MakeCircle(Spline& s, float radius, int count) {
    // Emptied first, so the indices below start at 0 and each insert appends.
    s.Clear();
    std::vector<Vec3> pts;
    for (int k = 0; k < count; ++k) {
        // The minus sign runs the points clockwise. With 15 points they lie 24 degrees apart.
        float a = -k * (2 * kPi / count);
        pts.push_back({std::cos(a) * radius, std::sin(a) * radius, 0});
        s.InsertPointAt(k, pts.back());
    }
    for (int k = 0; k < count; ++k) {
        Vec3 r, l;
        // Adding count before the modulo keeps the index from going negative: with 15 points,
        // point 0 has 14 as its previous neighbour, and point 14 has 0 as its next.
        SplineUtility::CalculateTangents(pts[k], pts[(k + count - 1) % count], pts[(k + 1) % count], {0, 0, 1}, 0.71f, r, l);
        s.SetTangentMode(k, ShapeTangentMode::Continuous);
        s.SetRightTangent(k, r);
        s.SetLeftTangent(k, l);
    }
}

TEST_F(SpriteShapeTest, SmoothCircleStaysOnItsRadius) {
    auto* go = GameObject::Create("round");
    auto* shape = go->AddComponent<SpriteShapeController>();
    MakeCircle(shape->spline(), 5, 15);
    EXPECT_EQ(shape->spline().GetPointCount(), 15);
    auto pts = shape->spline().Tessellate(10);
    // A closed spline has as many segments as points, so 15 segments of 10 steps give 150.
    EXPECT_EQ(pts.size(), 150u);
    for (auto p : pts) EXPECT_NEAR(p.Length(), 5, 0.05f);
    DrawList list;
    shape->Draw(list);
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_EQ(list.commands()[0].kind, DrawKind::Polygon);
    EXPECT_TRUE(list.commands()[0].filled);
    EXPECT_FALSE(list.commands()[1].filled);  // the edge, closed
}

TEST_F(SpriteShapeTest, OpenLinearSplineDrawsItsEdgeOnly) {
    auto* go = GameObject::Create("ledge");
    go->transform().setPosition({1, 0, 0});
    auto* shape = go->AddComponent<SpriteShapeController>();
    Spline& s = shape->spline();
    s.setOpenEnded(true);
    s.InsertPointAt(0, {0, 0, 0});
    s.InsertPointAt(1, {2, 0, 0});
    s.InsertPointAt(2, {3, 1, 0});
    s.InsertPointAt(9, {9, 9, 0});  // out of range: logged, ignored
    EXPECT_TRUE(log.Contains("insert at index 9"));
    // Straight segments gain no points in between, so only the three valid corners remain.
    EXPECT_EQ(s.Tessellate().size(), 3u);
    DrawList list;
    shape->Draw(list);
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].kind, DrawKind::Line);
    // The local end point (3, 1) is shifted by the object's x of 1.
    EXPECT_EQ(list.commands()[0].points.back(), Vec2(4, 1));
    Bounds b = shape->bounds();
    // The bounds reach one edge width beyond the leftmost point at x = 1.
    EXPECT_NEAR(b.min().x, 1 - shape->m_edgeWidth, 1e-5f);
    // Reading past the last point gives a zero vector.
    EXPECT_EQ(s.GetPosition(7), Vec3(0, 0, 0));
}

} // namespace
