#include "tests/engine/physics/PhysicsScene.h"
#include "engine/physics/World.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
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

// A cast tests only the chain's edges near its path: it answers exactly as testing every edge.
TEST_F(QueryTest, CulledShapeCastsAnswerAsCastingAgainstEveryChainEdge) {
    // A saw-tooth course of 400 edges, its vertices at whole x, and a wall and a box beside it.
    auto* course = GameObject::Create("course");
    std::vector<Vec2> points;
    for (int i = 0; i <= 400; ++i) points.push_back({i * 1.0f - 200, (i % 2) ? 0.5f : 0.0f});
    course->AddComponent<EdgeCollider2D>()->points = points;
    test::MakeGround({3.5f, 2}, {1, 3}, "wall");
    test::MakeBox({-6, 3}, {1, 1}, "box")->GetComponent<Rigidbody2D>()->setGravityScale(0);
    auto* w = &physics_detail::World::Get();

    struct Cast {
        const char* name;
        std::function<std::vector<RaycastHit2D>()> run;
    };
    std::vector<Cast> casts = {
        // Straight down onto a vertex of two edges, box and circle.
        {"box onto a low vertex", [] { return Physics2D::BoxCastAll({2, 3}, {1, 1}, 0, {0, -1}, 5); }},
        {"box onto a high vertex", [] { return Physics2D::BoxCastAll({1, 3}, {0.1f, 1}, 0, {0, -1}, 5); }},
        {"circle onto a vertex", [] { return Physics2D::CircleCastAll({-7, 2}, 0.3f, {0, -1}, 5); }},
        {"first hit onto a vertex", [] { return std::vector<RaycastHit2D>{Physics2D::BoxCast({0, 2}, {2, 0.2f}, 0, {0, -1}, 4)}; }},
        // Along the course, across many edges and into the wall.
        {"box along the course", [] { return Physics2D::BoxCastAll({-20, 0.8f}, {0.5f, 0.5f}, 0, {1, 0}, 30); }},
        {"turned box along it", [] { return Physics2D::BoxCastAll({-10, 1.2f}, {0.5f, 0.5f}, 30, {1, -0.1f}, 20); }},
        // Already touching at the start, and a cast of no length.
        {"starts in the course", [] { return Physics2D::BoxCastAll({10, 0.2f}, {1, 1}, 0, {1, 0}, 2); }},
        {"no length", [] { return Physics2D::CircleCastAll({-3, 0.6f}, 0.2f, {0, -1}, 0); }},
        {"from far off", [] { return Physics2D::CircleCastAll({-250, 0.3f}, 0.2f, {1, 0}, 500); }},
        {"misses above", [] { return Physics2D::BoxCastAll({0, 9}, {1, 1}, 0, {1, 0}, 50); }},
    };
    // And a spread of short casts down onto the course and slanting across it.
    for (int i = 0; i < 40; ++i) {
        float x = -15 + i * 0.75f, angle = i * 9.0f;
        casts.push_back({"spread", [x, angle] {
                             return Physics2D::BoxCastAll({x, 1.5f}, {0.4f, 0.3f}, angle, {0.3f, -1}, 2);
                         }});
    }
    int hitsSeen = 0;
    for (auto& c : casts) {
        w->castAllChildren = true;
        auto full = c.run();
        w->castAllChildren = false;
        auto culled = c.run();
        ASSERT_EQ(culled.size(), full.size()) << c.name;
        for (std::size_t i = 0; i < full.size(); ++i) {
            EXPECT_EQ(culled[i].collider.get(), full[i].collider.get()) << c.name;
            EXPECT_EQ(culled[i].distance, full[i].distance) << c.name;
            EXPECT_EQ(culled[i].point.x, full[i].point.x) << c.name;
            EXPECT_EQ(culled[i].point.y, full[i].point.y) << c.name;
            EXPECT_EQ(culled[i].normal.x, full[i].normal.x) << c.name;
            EXPECT_EQ(culled[i].normal.y, full[i].normal.y) << c.name;
            EXPECT_EQ(culled[i].centroid.x, full[i].centroid.x) << c.name;
            hitsSeen += full[i].collider.get() != nullptr;
        }
    }
    EXPECT_GT(hitsSeen, 40);
    // The box dropped onto the low vertex meets it at the vertex itself.
    auto onVertex = Physics2D::BoxCast({1, 3}, {0.1f, 1}, 0, {0, -1}, 5);
    ASSERT_TRUE(onVertex);
    EXPECT_NEAR(onVertex.point.x, 1, 0.06f);
    EXPECT_NEAR(onVertex.point.y, 0.5f, 0.02f);
    EXPECT_NEAR(onVertex.distance, 2, 0.02f);
    // The long cast along the course stops at the wall, passing the teeth below it.
    auto along = Physics2D::BoxCast({-2, 1.2f}, {0.5f, 0.5f}, 0, {1, 0}, 30);
    ASSERT_TRUE(along);
    EXPECT_EQ(along.collider->name(), "wall");
}

// A check that asks only whether something is met answers as the full cast, whatever it accepts,
// whether the cast stops early or not.
TEST_F(QueryTest, BoxCastHitsAnyAnswersAsTheFullCastFiltered) {
    std::vector<Vec2> points;
    for (int i = 0; i <= 60; ++i) points.push_back({i * 1.0f - 30, (i % 2) ? 0.5f : 0.0f});
    GameObject::Create("course")->AddComponent<EdgeCollider2D>()->points = points;
    test::MakeGround({3.5f, 2}, {1, 3}, "wall");
    test::MakeBox({-6, 3}, {1, 1}, "box")->GetComponent<Rigidbody2D>()->setGravityScale(0);
    auto* w = &physics_detail::World::Get();
    using Accept = bool (*)(const Collider2D&, const void*);
    const std::vector<std::pair<const char*, Accept>> accepts = {
        {"anything", [](const Collider2D&, const void*) { return true; }},
        {"not the course", [](const Collider2D& c, const void*) { return c.gameObject().name() != "course"; }},
        {"the wall only", [](const Collider2D& c, const void*) { return c.gameObject().name() == "wall"; }},
        {"nothing", [](const Collider2D&, const void*) { return false; }},
    };
    struct Cast {
        Vec2 origin, size;
        float angle;
        Vec2 dir;
        float distance;
    };
    std::vector<Cast> casts = {
        {{2, 3}, {1, 1}, 0, {0, -1}, 5},        // down onto the course
        {{-20, 0.8f}, {0.5f, 0.5f}, 0, {1, 0}, 30},  // along it into the wall
        {{-6, 5}, {0.5f, 0.5f}, 0, {0, -1}, 5},  // onto the box and the course below it
        {{10, 0.2f}, {1, 1}, 0, {1, 0}, 2},     // starting in the course
        {{0, 9}, {1, 1}, 0, {1, 0}, 50},        // missing above
    };
    for (int i = 0; i < 20; ++i) casts.push_back({{-10 + i * 0.9f, 1.5f}, {0.4f, 0.3f}, i * 9.0f, {0.3f, -1}, 2});
    int met = 0;
    for (bool all : {false, true}) {
        w->castAllChildren = all;
        for (const auto& [name, accept] : accepts)
            for (const Cast& c : casts) {
                bool expected = false;
                for (const RaycastHit2D& h : Physics2D::BoxCastAll(c.origin, c.size, c.angle, c.dir, c.distance))
                    expected |= h.collider.get() && accept(*h.collider.get(), nullptr);
                EXPECT_EQ(Physics2D::BoxCastHitsAny(c.origin, c.size, c.angle, c.dir, c.distance, Physics2D::kDefaultRaycastLayers, accept),
                          expected)
                    << name << " from " << c.origin.x << "," << c.origin.y;
                met += expected;
            }
    }
    w->castAllChildren = false;
    EXPECT_GT(met, 20);
}

// The look before a cast that wants only bodies: it may say yes where the cast finds none of
// them, never no where the cast hits one.
TEST_F(QueryTest, LineMayHitBodiesNeverMissesABodyTheCastHits) {
    test::MakeGround({0, -0.5f}, {40, 1}, "ground");
    auto* ball = test::MakeBall({0, 2}, 0.5f, "ball");
    auto* lift = test::MakeBox({5, 1}, {2, 0.5f}, "lift");
    lift->GetComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    auto* sensor = GameObject::Create("sensor");  // a trigger on the lift's body
    sensor->transform().SetParent(&lift->transform(), false);
    sensor->transform().setLocalPosition({0, 1, 0});
    auto* area = sensor->AddComponent<BoxCollider2D>();
    area->size = {1, 0.5f};
    area->isTrigger = true;
    auto* far = test::MakeBox({-6, 1}, {1, 1}, "far");
    far->setLayer(8);
    auto* off = test::MakeBox({10, 1}, {1, 1}, "off");
    off->GetComponent<Rigidbody2D>()->setSimulated(false);
    Steps(1);
    const Rigidbody2D* liftBody = lift->GetComponent<Rigidbody2D>();

    struct Case {
        const char* name;
        Vec2 from, to;
        std::uint32_t mask;
        const Rigidbody2D* except;
        bool expected;  // what the cast says: a hit with a body other than `except`
    };
    const std::vector<Case> cases = {
        {"ground only", {-20, -0.2f}, {20, -0.2f}, Physics2D::kDefaultRaycastLayers, nullptr, false},
        {"across the ball", {-1, ball->transform().position().y}, {1, ball->transform().position().y},
         Physics2D::kDefaultRaycastLayers, nullptr, true},
        {"the lift, itself excepted", {4, 1}, {6, 1}, Physics2D::kDefaultRaycastLayers, liftBody, false},
        {"the lift", {4, 1}, {6, 1}, Physics2D::kDefaultRaycastLayers, nullptr, true},
        {"the lift's trigger", {4.8f, 2}, {5.2f, 2}, Physics2D::kDefaultRaycastLayers, nullptr, true},
        {"a layer left out", {-7, 1}, {-5, 1}, ~(1u << 8), nullptr, false},
        {"the layer asked for", {-7, 1}, {-5, 1}, 1u << 8, nullptr, true},
        {"a body out of the simulation", {9, 1}, {11, 1}, Physics2D::kDefaultRaycastLayers, nullptr, false},
        {"starting inside the ball", ball->transform().position().xy(), ball->transform().position().xy() + Vec2{0.1f, 0},
         Physics2D::kDefaultRaycastLayers, nullptr, true},
    };
    for (const Case& c : cases) {
        bool cast = false;
        for (const RaycastHit2D& h : Physics2D::LinecastAll(c.from, c.to, c.mask))
            cast |= h.rigidbody.get() && h.rigidbody.get() != c.except;
        EXPECT_EQ(cast, c.expected) << c.name;
        if (cast) EXPECT_TRUE(Physics2D::LineMayHitBodies(c.from, c.to, c.mask, c.except)) << c.name;
        else EXPECT_FALSE(Physics2D::LineMayHitBodies(c.from, c.to, c.mask, c.except)) << c.name;
    }
    // A body moved since the step is looked for where it stands now.
    ball->transform().setPosition({15, 5});
    EXPECT_TRUE(Physics2D::LineMayHitBodies({14, 5}, {16, 5}, Physics2D::kDefaultRaycastLayers));
    EXPECT_FALSE(Physics2D::LineMayHitBodies({-1, 2}, {1, 2}, Physics2D::kDefaultRaycastLayers));
}

// A cast that starts inside several colliders reports each of them at distance 0 before what it
// meets on its way, also when it starts right on a surface (the ray itself ends there).
TEST_F(QueryTest, ACastStartingInsideSeveralCollidersReportsEachOfThem) {
    Walls();  // the near wall's face at x = 2.5
    test::MakeZone({0, 0}, {8, 2}, "outer");
    test::MakeZone({0.5f, 0}, {1, 1}, "inner");
    auto names = [](const std::vector<RaycastHit2D>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(h.collider->name() + (h.distance == 0 ? "@0" : ""));
        return out;
    };
    auto all = names(Physics2D::RaycastAll({0.5f, 0}, {1, 0}, 100));
    ASSERT_EQ(all.size(), 5u);
    std::vector<std::string> first(all.begin(), all.begin() + 2);
    std::sort(first.begin(), first.end());
    EXPECT_EQ(first, (std::vector<std::string>{"inner@0", "outer@0"}));
    EXPECT_EQ((std::vector<std::string>(all.begin() + 2, all.end())), (std::vector<std::string>{"wall0", "wall1", "wall2"}));

    // From the near wall's face into it: the wall and the zone around the start, nothing beyond.
    auto onFace = names(Physics2D::RaycastAll({2.5f, 0}, {1, 0}, 100));
    EXPECT_NE(std::find(onFace.begin(), onFace.end(), "outer@0"), onFace.end());
    EXPECT_NE(std::find(onFace.begin(), onFace.end(), "wall0@0"), onFace.end());
    auto hit = Physics2D::Raycast({2.5f, 0}, {1, 0}, 100);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.distance, 0);
    Physics2D::setQueriesStartInColliders(false);
    EXPECT_EQ(names(Physics2D::RaycastAll({0.5f, 0}, {1, 0}, 100)), (std::vector<std::string>{"wall0", "wall1", "wall2"}));
}
