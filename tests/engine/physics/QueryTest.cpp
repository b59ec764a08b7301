#include "tests/engine/physics/PhysicsScene.h"

#include <gtest/gtest.h>
#include <limits>

using namespace eng;

namespace {
class QueryTest : public test::PhysicsTest {
protected:
    // Three walls to the right of the origin, at x = 3, 6 and 9, each 1 wide, on layers 0, 8 and 0.
    void Walls() {
        const char* tags[] = {"near", "middle", "far"};
        for (int i = 0; i < 3; ++i) {
            auto* w = test::MakeGround({3.0f * (i + 1), 0}, {1, 4}, std::string("wall") + std::to_string(i));
            w->setTag(tags[i]);
            if (i == 1) w->setLayer(8);
        }
    }
};
} // namespace

TEST_F(QueryTest, CastsReturnTheFirstHitWithItsTagAndNormal) {
    Walls();
    struct Case {
        const char* name;
        RaycastHit2D hit;
        float distance;
        float centroidX;
    };
    std::vector<Case> cases = {
        {"ray", Physics2D::Raycast({0, 0}, {1, 0}, 100), 2.5f, 2.5f},
        {"line", Physics2D::Linecast({0, 0.5f}, {20, 0.5f}), 2.5f, 2.5f},
        {"circle", Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 100), 2.0f, 2.0f},
        {"box", Physics2D::BoxCast({0, 0}, {1, 1}, 0, {1, 0}, 100), 2.0f, 2.0f},
    };
    for (auto& c : cases) {
        ASSERT_TRUE(c.hit) << c.name;
        EXPECT_EQ(c.hit.transform()->gameObject().tag(), "near") << c.name;
        EXPECT_NEAR(c.hit.normal.x, -1, 1e-3f) << c.name;
        EXPECT_NEAR(c.hit.normal.y, 0, 1e-3f) << c.name;
        EXPECT_NEAR(c.hit.distance, c.distance, 0.02f) << c.name;
        EXPECT_NEAR(c.hit.point.x, 2.5f, 0.02f) << c.name;
        EXPECT_NEAR(c.hit.centroid.x, c.centroidX, 0.02f) << c.name;
    }
    // Shorter than the gap, nothing.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 2));
    EXPECT_FALSE(Physics2D::CircleCast({0, 0}, 0.5f, {1, 0}, 1.5f));
    // Downward cast onto a ground, as a ball checks its footing.
    auto* g = test::MakeGround({0, -2}, {4, 1}, "floor");
    g->setTag("one-way");
    auto hit = Physics2D::CircleCast({0, -1}, 0.45f, {0, -1}, 0.2f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().tag(), "one-way");
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
}

TEST_F(QueryTest, AllHitsInOrderOfDistanceAndLayerMasks) {
    Walls();
    auto all = Physics2D::RaycastAll({0, 0}, {1, 0}, 100);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->gameObject().tag(), "near");
    EXPECT_EQ(all[1].collider->gameObject().tag(), "middle");
    EXPECT_EQ(all[2].collider->gameObject().tag(), "far");
    EXPECT_LT(all[0].distance, all[1].distance);
    auto circles = Physics2D::CircleCastAll({0, 0}, 0.3f, {1, 0}, 100);
    ASSERT_EQ(circles.size(), 3u);
    EXPECT_EQ(circles[2].collider->gameObject().tag(), "far");

    std::uint32_t only8 = 1u << 8;
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100, only8).collider->gameObject().tag(), "middle");
    EXPECT_EQ(Physics2D::BoxCast({0, 0}, {0.5f, 0.5f}, 45, {1, 0}, 100, only8).collider->gameObject().tag(), "middle");
    std::uint32_t not0 = ~1u;
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}, 100, not0).size(), 1u);
    // "Ignore Raycast" is left out of the default mask.
    auto* hidden = test::MakeGround({1.5f, 0}, {0.2f, 4}, "hidden");
    hidden->setLayer(2);
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider->gameObject().tag(), "near");
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100, Physics2D::kAllLayers).collider->name(), "hidden");
}

TEST_F(QueryTest, TriggersAndCastsStartingInside) {
    auto* zone = test::MakeZone({2, 0}, {1, 1});
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider.get(), zone->GetComponent<Collider2D>());
    Physics2D::setQueriesHitTriggers(false);
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}));
    Physics2D::setQueriesHitTriggers(true);

    auto inside = Physics2D::Raycast({2, 0}, {1, 0}, 10);
    ASSERT_TRUE(inside);
    EXPECT_FLOAT_EQ(inside.distance, 0);
    EXPECT_NEAR(inside.normal.x, -1, 1e-6f);
    auto insideCircle = Physics2D::CircleCast({2, 0}, 0.2f, {0, 1}, 10);
    ASSERT_TRUE(insideCircle);
    EXPECT_FLOAT_EQ(insideCircle.distance, 0);
    Physics2D::setQueriesStartInColliders(false);
    EXPECT_FALSE(Physics2D::Raycast({2, 0}, {1, 0}, 10));
}

TEST_F(QueryTest, OverlapsWithMasksCapsAndFilters) {
    auto* a = test::MakeGround({0, 0}, {1, 1}, "a");
    auto* b = test::MakeBall({1.2f, 0}, 0.5f, "b");
    auto* t = test::MakeZone({-1.2f, 0}, {1, 1}, "t");
    b->GetComponent<Rigidbody2D>()->setGravityScale(0);
    b->setLayer(8);

    EXPECT_EQ(Physics2D::OverlapPoint({0.2f, 0.2f}), a->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({5, 5}), nullptr);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 2).size(), 3u);
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 2, 1u << 8).size(), 1u);
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {0.5f, 0.5f}, 0).size(), 1u);
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {3, 0.5f}, 0).size(), 3u);
    EXPECT_EQ(Physics2D::OverlapBox({0, 2}, {3, 0.5f}, 0), nullptr);
    // Turned 90 degrees, a tall box becomes a wide one.
    EXPECT_EQ(Physics2D::OverlapBoxAll({0, 0}, {0.5f, 3}, 90).size(), 3u);

    std::vector<Collider2D*> out;
    ContactFilter2D noTriggers;
    noTriggers.NoTriggers();
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 2, noTriggers, out), 2);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 2, ContactFilter2D::NoFilter(), out, 1), 1);
    EXPECT_EQ(out.size(), 1u);
    ContactFilter2D layer8;
    layer8.SetLayerMask(1u << 8);
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {4, 4}, 0, layer8, out), 1);
    EXPECT_EQ(out[0], b->GetComponent<Collider2D>());

    // A collider's own overlaps: never itself.
    EXPECT_EQ(a->GetComponent<Collider2D>()->OverlapCollider(ContactFilter2D::NoFilter(), out), 0);
    b->transform().setPosition({0.9f, 0});
    EXPECT_EQ(a->GetComponent<Collider2D>()->OverlapCollider(ContactFilter2D::NoFilter(), out), 1);
    EXPECT_EQ(out[0], b->GetComponent<Collider2D>());
    (void)t;
}

TEST_F(QueryTest, BoundsOfShapes) {
    auto* box = test::MakeGround({1, 2}, {2, 4}, "box");
    auto bb = box->GetComponent<Collider2D>()->bounds();
    EXPECT_NEAR(bb.center.x, 1, 1e-4f);
    EXPECT_NEAR(bb.extents.x, 1, 1e-4f);
    EXPECT_NEAR(bb.extents.y, 2, 1e-4f);
    auto* ball = test::MakeBall({-3, 0}, 0.5f);
    ball->transform().setLocalScale({2, 2, 1});
    auto cb = ball->GetComponent<Collider2D>()->bounds();
    EXPECT_NEAR(cb.extents.x, 1, 1e-4f);  // the radius follows the scale
    auto* c = ball->GetComponent<CircleCollider2D>();
    c->offset = {0, 1};
    EXPECT_NEAR(c->bounds().center.y, 2, 1e-4f);
}

TEST_F(QueryTest, NonFiniteInputFindsNothingAndBreaksNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    test::MakeGround();
    auto* ball = test::MakeBall({0, 2});
    EXPECT_FALSE(Physics2D::Raycast({nan, 0}, {1, 0}));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {nan, 1}));
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}));
    EXPECT_FALSE(Physics2D::CircleCast({0, 3}, 0.5f, {inf, 0}, 5));
    EXPECT_FALSE(Physics2D::BoxCast({0, 3}, {1, 1}, nan, {0, -1}, 5));
    EXPECT_EQ(Physics2D::OverlapCircle({nan, nan}, 1), nullptr);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->AddForce({nan, 0});
    rb->setVelocity({inf, 0});
    rb->MovePosition({nan, 1});
    ball->transform().setPosition({nan, 0});
    Steps(5);
    EXPECT_TRUE(log.Contains("non-finite"));
    ball->transform().setPosition({0, 2});
    Steps(60);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.03f);  // the body still works
}
