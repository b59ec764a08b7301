/*
 * Builds small scenes of 2D colliders, runs the physics for a set number of steps, and judges the
 * outcome by shape counts, resting heights, point and ray queries and the captured log. Scene, log
 * and stepping come from the shared fixture. Components are made in code or read from JSON, one by
 * one through the registry or as whole templates. Sizes are mostly written after the component is
 * added, so a step, sync or query has to come before the result is judged.
 */
#include "tests/engine/physics/PhysicsScene.h"

#include "engine/assets/Fields.h"
#include "engine/assets/Template.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {
class ShapeTest : public test::PhysicsTest {};

// Reads template fields without a template: references do not resolve, problems are kept.
class Ctx : public FieldContext {
public:
    std::vector<std::string> problems;
    std::vector<std::function<void()>> later;
    GameObject* Resolve(const std::string&) override { return nullptr; }
    void Defer(std::function<void()> fn) override { later.push_back(std::move(fn)); }
    void Report(const std::string& path, const std::string& what) override { problems.push_back(path + ": " + what); }
};

// Looks T up in the registry under the name a temporary T gives, fills a new component from the
// JSON and only then attaches it, so its fields and deferred work are done by then. The object
// takes ownership and the returned pointer just borrows. An unregistered type fails the
// expectation and gives nullptr.
template <typename T> T* FromJson(GameObject* go, const char* json, Ctx& ctx) {
    auto* entry = ComponentRegistry::Find(T().TypeName());
    EXPECT_NE(entry, nullptr) << T().TypeName();
    if (!entry) return nullptr;
    auto c = entry->create();
    entry->read(*c, Json::parse(json), ctx);
    for (auto& f : ctx.later) f();
    return static_cast<T*>(go->Attach(std::move(c)));
}
} // namespace

TEST_F(ShapeTest, BadSizesAreLoggedAndMakeNoShape) {
    struct Case {
        const char* what;
        std::function<void(GameObject*)> add;
        const char* message;
    };
    // Each row breaks one rule on size or outline. The tiny box has positive sides, so it must be
    // refused for being too small; the polygon line has three points, but they are collinear; the
    // edge has two points that coincide and count as one.
    std::vector<Case> cases = {
        {"circle zero", [](GameObject* g) { g->AddComponent<CircleCollider2D>()->radius = 0; }, "CircleCollider2D"},
        {"circle negative", [](GameObject* g) { g->AddComponent<CircleCollider2D>()->radius = -1; }, "not positive"},
        {"box flat", [](GameObject* g) { g->AddComponent<BoxCollider2D>()->size = {1, 0}; }, "BoxCollider2D"},
        {"box negative", [](GameObject* g) { g->AddComponent<BoxCollider2D>()->size = {-1, 2}; }, "not positive"},
        {"box tiny", [](GameObject* g) { g->AddComponent<BoxCollider2D>()->size = {1e-4f, 1e-4f}; }, "too small"},
        {"capsule", [](GameObject* g) { g->AddComponent<CapsuleCollider2D>()->size = {0, 1}; }, "CapsuleCollider2D"},
        {"polygon line",
         [](GameObject* g) { g->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {1, 1}, {2, 2}}; },
         "enclose no area"},
        {"polygon two", [](GameObject* g) { g->AddComponent<PolygonCollider2D>()->points = {{0, 0}, {1, 1}}; },
         "PolygonCollider2D"},
        {"edge one point", [](GameObject* g) { g->AddComponent<EdgeCollider2D>()->points = {{0, 0}, {0, 0}}; },
         "fewer than two"},
    };
    for (auto& c : cases) {
        log.Clear();
        auto* go = GameObject::Create(c.what);
        c.add(go);
        Steps(1);
        auto* col = go->GetComponent<Collider2D>();
        EXPECT_EQ(col->shapeCount(), 0) << c.what;
        EXPECT_TRUE(log.Contains(c.message)) << c.what;
        EXPECT_TRUE(log.Contains(c.what)) << c.what;  // names the object
        Destroy(go);
        Steps(1);
    }
}

TEST_F(ShapeTest, ConcaveAndLargePolygonsAreSplitIntoConvexPieces) {
    // A U shape: a ball dropped into the notch must rest on its floor, not on a hull over it.
    auto* cup = GameObject::Create("cup");
    auto* poly = cup->AddComponent<PolygonCollider2D>();
    // The notch floor is at y 1 between walls that rise to y 3. The ball of radius 0.4 therefore
    // rests at 1 + 0.4 = 1.4; on a hull closing the top it would stop near 3.4.
    poly->points = {{-2, 0}, {2, 0}, {2, 3}, {1, 3}, {1, 1}, {-1, 1}, {-1, 3}, {-2, 3}};
    auto* ball = test::MakeBall({0, 4}, 0.4f);
    Steps(100);
    EXPECT_GT(poly->shapeCount(), 1);
    EXPECT_NEAR(ball->transform().position().y, 1.4f, 0.03f);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 2}), nullptr);  // the notch is empty
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 2}), poly);

    // A convex outline of 16 points.
    auto* disc = GameObject::Create("disc");
    disc->transform().setPosition({10, 0});
    auto* dp = disc->AddComponent<PolygonCollider2D>();
    dp->points.Edit([](std::vector<Vec2>& pts) {
        pts.clear();
        for (int i = 0; i < 16; ++i) pts.push_back({std::cos(i * kPi / 8) * 2, std::sin(i * kPi / 8) * 2});
    });
    Steps(1);
    EXPECT_GE(dp->shapeCount(), 2);
    // Walks around the disc at radius 1.8. The outline's flat sides come no closer to the centre
    // than 2 * cos(pi / 16), about 1.96, so each probe lies inside and a miss would mean a gap
    // between pieces.
    for (float a = 0; a < 6.28f; a += 0.3f)
        EXPECT_EQ(Physics2D::OverlapPoint({10 + std::cos(a) * 1.8f, std::sin(a) * 1.8f}), dp) << a;

    // An outline that crosses itself is logged and covered by its hull.
    auto* bow = GameObject::Create("bow");
    bow->transform().setPosition({20, 0});
    auto* bp = bow->AddComponent<PolygonCollider2D>();
    // The first and third sides cross at (1, 0.75), which leaves no simple outline to split.
    bp->points = {{0, 0}, {4, 3}, {4, 0}, {0, 1}};
    Steps(1);
    EXPECT_TRUE(log.Contains("crosses itself"));
    EXPECT_GE(bp->shapeCount(), 1);
}

TEST_F(ShapeTest, ShapesFollowSizeOffsetScaleAndMaterialChanges) {
    auto* g = test::MakeGround();
    auto* ball = test::MakeBall({0, 0.5f});
    auto* c = ball->GetComponent<CircleCollider2D>();
    auto* rec = ball->AddComponent<test::ContactRecorder>();
    Steps(20);
    // The ground's top is at y 0, so a resting ball's height equals its world radius: 1 here, then
    // 2 once the scale doubles it.
    c->radius = 1;
    Steps(40);
    EXPECT_NEAR(ball->transform().position().y, 1, 0.03f);
    ball->transform().setLocalScale({2, 2, 1});
    Steps(40);
    EXPECT_NEAR(ball->transform().position().y, 2, 0.03f);
    // Growing on the ground is one long collision, not a new one every step.
    EXPECT_EQ(rec->Count("CollisionEnter:ground"), 1);
    EXPECT_EQ(rec->Count("CollisionExit:ground"), 0);
    // The offset is scaled with the object: -0.5 * 2 puts the circle 1 below the body, so a circle
    // resting at 2 holds the body at 3.
    c->offset = {0, -0.5f};  // the shape sits lower on the body
    Steps(40);
    EXPECT_NEAR(ball->transform().position().y, 3, 0.03f);

    // Bounciness swapped at run time.
    auto* bouncer = test::MakeBall({10, 3}, 0.5f, "bouncer");
    bouncer->GetComponent<CircleCollider2D>()->sharedMaterial = {0.4f, 1.0f};
    g->GetComponent<Collider2D>()->sharedMaterial = {0.4f, 1.0f};
    // Sampling starts after 60 steps so that the starting height of 3 does not count as a peak.
    // Anything above 2.5 then has to come from a bounce that kept most of the drop.
    Steps(60);
    float peak = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        peak = std::max(peak, bouncer->transform().position().y);
    }
    EXPECT_GT(peak, 2.5f);
    g->GetComponent<Collider2D>()->sharedMaterial = {0.4f, 0};
    bouncer->GetComponent<CircleCollider2D>()->sharedMaterial = {0.4f, 0};
    Steps(200);
    EXPECT_NEAR(bouncer->transform().position().y, 0.5f, 0.03f);
}

TEST_F(ShapeTest, CapsuleBoxEdgeRadiusAndEdges) {
    auto* cap = GameObject::Create("cap");
    auto* cc = cap->AddComponent<CapsuleCollider2D>();
    // A capsule 1 wide and 3 high has end caps of radius 0.5 centred at y 1 and -1. The point
    // (0.45, 1.4) is about 0.6 from the upper centre and misses, though a box of that size would
    // contain it; (0, 1.4) is 0.4 away and hits.
    cc->size = {1, 3};
    EXPECT_EQ(Physics2D::OverlapPoint({0, 1.4f}), cc);
    EXPECT_EQ(Physics2D::OverlapPoint({0.45f, 1.4f}), nullptr);  // the rounded end
    EXPECT_EQ(Physics2D::OverlapPoint({0.45f, 0}), cc);
    cc->direction = CapsuleDirection2D::Horizontal;
    cc->size = {3, 1};
    Physics2D::SyncTransforms();  // authored changes otherwise wait for the next step
    EXPECT_EQ(Physics2D::OverlapPoint({1.4f, 0}), cc);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 1.4f}), nullptr);

    auto* rounded = GameObject::Create("rounded");
    rounded->transform().setPosition({5, 0});
    auto* rb = rounded->AddComponent<BoxCollider2D>();
    rb->edgeRadius = 0.5f;
    EXPECT_NEAR(rb->bounds().extents.x, 1.0f, 1e-3f);  // the radius grows the box

    auto* line = GameObject::Create("line");
    line->transform().setPosition({0, -5});
    // The points are relative to the object at y -5, so the bottom of the dip is at world y -6,
    // where both rays must land.
    line->AddComponent<EdgeCollider2D>()->points = {{-5, 0}, {0, -1}, {5, 0}};
    auto down = Physics2D::Raycast({0, -3}, {0, -1}, 10);
    ASSERT_TRUE(down);
    EXPECT_NEAR(down.point.y, -6, 1e-3f);
    auto up = Physics2D::Raycast({0, -9}, {0, 1}, 10);
    ASSERT_TRUE(up);  // solid from below too
    EXPECT_NEAR(up.point.y, -6, 1e-3f);
    auto* b = test::MakeBall({-3, -2}, 0.3f);
    Steps(150);
    EXPECT_LT(std::fabs(b->transform().position().x), 5);  // rolling in the dip, never through the line
    EXPECT_GT(b->transform().position().y, -6);
}

TEST_F(ShapeTest, TemplatesPlaceBodiesCollidersEffectorsAndJoints) {
    for (const char* name : {"Rigidbody2D", "CircleCollider2D", "BoxCollider2D", "CapsuleCollider2D",
                             "PolygonCollider2D", "EdgeCollider2D", "AreaEffector2D", "PointEffector2D",
                             "BuoyancyEffector2D", "SurfaceEffector2D", "PlatformEffector2D", "HingeJoint2D",
                             "DistanceJoint2D", "SpringJoint2D", "SliderJoint2D", "WheelJoint2D", "FixedJoint2D"})
        EXPECT_NE(ComponentRegistry::Find(name), nullptr) << name;

    Ctx ctx;
    auto* go = GameObject::Create("lever");
    go->transform().setPosition({0, 3});
    auto* rb = FromJson<Rigidbody2D>(
        go, R"({"bodyType":0,"mass":2,"gravityScale":3,"linearDrag":2,"angularDrag":0.5,"constraints":4})", ctx);
    auto* c = FromJson<CircleCollider2D>(
        go, R"({"radius":0.25,"isTrigger":false,"offset":[0,0.1],"sharedMaterial":{"friction":0.1,"bounciness":0.2}})",
        ctx);
    // The limits are given with min above max, and max must come back as -80, not swapped with
    // min.
    auto* h = FromJson<HingeJoint2D>(go, R"({"useLimits":true,"limits":{"min":0,"max":-80},"motor":{"motorSpeed":5}})", ctx);
    // The streamed text is evaluated only when the check fails, so indexing the empty list is not
    // reached on success.
    EXPECT_TRUE(ctx.problems.empty()) << ctx.problems[0];
    EXPECT_FLOAT_EQ(rb->mass(), 2);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 3);
    EXPECT_TRUE(rb->freezeRotation());
    EXPECT_FLOAT_EQ(c->radius, 0.25f);
    EXPECT_FLOAT_EQ(c->sharedMaterial->bounciness, 0.2f);
    EXPECT_FLOAT_EQ(h->limits.max, -80);
    EXPECT_FLOAT_EQ(h->motor.motorSpeed, 5);
    Steps(1);
    EXPECT_EQ(c->attachedRigidbody(), rb);
    EXPECT_TRUE(h->active());

    // Unknown fields and wrong kinds are reported, not fatal.
    Ctx bad;
    // One problem for the string given as a size and one for the unknown name; a fresh Ctx keeps
    // the count to this read.
    FromJson<BoxCollider2D>(go, R"({"size":"big","wobble":1})", bad);
    EXPECT_EQ(bad.problems.size(), 2u);
}

TEST_F(ShapeTest, TemplateInstancesAndClonesSimulate) {
    // The lever sits at y 1 with its anchor at y -1 in its own space, so it turns about the
    // switch's origin.
    Json tpl = Json::parse(R"({
        "name": "switch",
        "components": [{"type": "Rigidbody2D", "bodyType": 2}],
        "children": [{
            "name": "lever",
            "transform": {"position": [0, 1, 0], "rotation": 0},
            "components": [
                {"type": "Rigidbody2D", "mass": 1},
                {"type": "BoxCollider2D", "size": [0.2, 2]},
                {"type": "HingeJoint2D", "connectedBody": {"ref": ""}, "anchor": [0, -1],
                 "useLimits": true, "limits": {"min": 0, "max": -80}}
            ]
        }]
    })");
    GameObject* sw = Templates::Instantiate(tpl, "test-switch");
    ASSERT_NE(sw, nullptr);
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    auto* lever = sw->transform().Find("lever");
    ASSERT_NE(lever, nullptr);
    auto* hinge = lever->gameObject().GetComponent<HingeJoint2D>();
    // Negative spin drives the lever from 0 towards the -80 end, where the limit has to stop and
    // hold it.
    lever->gameObject().GetComponent<Rigidbody2D>()->setAngularVelocity(-100);
    Steps(100);
    EXPECT_TRUE(hinge->active());
    EXPECT_NEAR(hinge->jointAngle(), -80, 1.5f);

    // A copy is a second body, hinged where it was placed, with the same limits.
    GameObject* copy = Templates::Clone(&lever->gameObject());
    copy->transform().SetPositionAndRotation({5, 5}, 0);
    auto* h2 = copy->GetComponent<HingeJoint2D>();
    // The copy is spun the other way, against the 0 end of the range; the checks below leave half
    // a unit of slack at both ends.
    copy->GetComponent<Rigidbody2D>()->setAngularVelocity(100);
    Steps(100);
    EXPECT_TRUE(h2->active());
    EXPECT_NE(copy->GetComponent<Rigidbody2D>()->body(), lever->gameObject().GetComponent<Rigidbody2D>()->body());
    EXPECT_GE(h2->jointAngle(), -80.5f);
    EXPECT_LE(h2->jointAngle(), 0.5f);
}

TEST_F(ShapeTest, ScaledToNothingHasNoShapeAndNoComplaint) {
    // A pop-in: the scale grows from zero, the shape appears on the way, nothing is logged.
    auto* coin = GameObject::Create("coin");
    // A scale of zero differs from a bad size: the authored radius and box are fine, so the shapes
    // are left out silently.
    coin->transform().setLocalScale({0, 0, 1});
    auto* c = coin->AddComponent<CircleCollider2D>();
    auto* box = coin->AddComponent<BoxCollider2D>();
    Steps(3);
    EXPECT_EQ(c->shapeCount(), 0);
    EXPECT_EQ(box->shapeCount(), 0);
    for (int i = 1; i <= 10; ++i) {
        coin->transform().setLocalScale({i / 10.0f, i / 10.0f, 1});
        Steps(1);
    }
    EXPECT_EQ(c->shapeCount(), 1);
    EXPECT_EQ(box->shapeCount(), 1);
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    // A bad authored size is reported once, however often the shape is remade.
    c->radius = -1;
    // The changing scale has the shape remade with the same bad radius, and the count of one shows
    // that repeats stay silent.
    for (int i = 0; i < 5; ++i) {
        coin->transform().setLocalScale({1 + i / 10.0f, 1, 1});
        Steps(1);
    }
    EXPECT_EQ(log.Count("radius -1"), 1u);
}
