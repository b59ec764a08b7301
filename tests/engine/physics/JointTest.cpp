/*
 * Checks the 2D joints by attaching them to bodies, stepping the scene and reading the resulting
 * positions, angles and speeds. Anchors are given in the body's own space, while connectedAnchor
 * is a world point when no connectedBody is set. Joints are expected to follow settings changed
 * after they were made, to let go when disabled or when the other body is destroyed, and to leave
 * a log message where they cannot work. The last test feeds NaN settings and requires every
 * watched body to stay finite.
 */
#include "tests/engine/physics/PhysicsScene.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace eng;

namespace {
class JointTest : public test::PhysicsTest {
protected:
    // A lever: a thin box pinned at its lower end to the world, leaning a little to the right.
    GameObject* Lever(float restAngle) {
        auto* lever = test::MakeBox({0, 0}, {0.2f, 2});
        lever->transform().setRotation(restAngle);
        auto* h = lever->AddComponent<HingeJoint2D>();
        // The box is 2 high, so {0, -1} is the middle of its lower edge. With the box at the
        // origin this pins it at world {0, -1}.
        h->anchor = {0, -1};
        return lever;
    }
};
} // namespace

TEST_F(JointTest, HingeLimitsHoldAndCanBeRewrittenEitherWayRound) {
    auto* lever = Lever(0);
    auto* h = lever->GetComponent<HingeJoint2D>();
    h->useLimits = true;
    h->limits = {0, -80};  // authored upside down: still the range [-80, 0]
    auto* rb = lever->GetComponent<Rigidbody2D>();
    // Upright, the lever balances right above its pin, so it needs the push to tip; negative is
    // clockwise.
    rb->setAngularVelocity(-200);  // swings clockwise under gravity and the push
    Steps(200);
    EXPECT_GE(h->jointAngle(), -80.5f);
    EXPECT_LE(h->jointAngle(), 0.5f);
    EXPECT_NEAR(h->jointAngle(), -80, 1.0f);  // it fell against the lower limit
    // Joint angle and body rotation agree because the lever starts at 0 and its other side is the
    // unmoving world.
    EXPECT_NEAR(lever->transform().rotation(), -80, 1.0f);
    // The pin holds the anchor in place.
    Vec2 pin = rb->GetRelativePoint({0, -1});
    EXPECT_NEAR(pin.x, 0, 0.01f);
    EXPECT_NEAR(pin.y, -1, 0.01f);

    // The lever stands near -80 here, outside the new range [0, 80], so the joint has to bring it
    // back in.
    h->limits = {0, 80};  // rewritten at run time: it must swing over to the other side
    rb->setAngularVelocity(300);
    Steps(200);
    EXPECT_GE(h->jointAngle(), -0.5f);
    EXPECT_LE(h->jointAngle(), 80.5f);
}

TEST_F(JointTest, HingeMotorTurnsAtItsSpeed) {
    Physics2D::setGravity({0, 0});
    auto* wheel = test::MakeBall({0, 0});
    auto* h = wheel->AddComponent<HingeJoint2D>();
    h->useMotor = true;
    // Speed in degrees per second, then the greatest torque. 50 steps make one second, hence about
    // 90 degrees of turn below; the tolerance of 3 covers the spin-up.
    h->motor = {90, 1000};
    Steps(50);
    EXPECT_NEAR(h->jointSpeed(), 90, 0.5f);
    EXPECT_NEAR(wheel->transform().rotation(), 90, 3);
    EXPECT_NEAR(wheel->transform().position().x, 0, 1e-3f);
}

TEST_F(JointTest, DistanceJointHoldsAndDisablingReleases) {
    auto* holder = test::MakeBox({0, 3}, {1, 1}, "holder");
    auto* j = holder->AddComponent<DistanceJoint2D>();
    j->anchor = {0, 0.5f};
    j->connectedAnchor = {0, 5};
    // Turned off so that the world point set above is kept. The distance stays automatic: from the
    // anchor at {0, 3.5} to {0, 5} is 1.5.
    j->autoConfigureConnectedAnchor = false;
    Steps(50);
    EXPECT_NEAR(j->distance, 1.5f, 1e-4f);  // measured when made
    EXPECT_NEAR(holder->transform().position().y, 3, 0.02f);
    j->setEnabled(false);
    // The joint is inactive at once, before another step runs.
    EXPECT_FALSE(j->active());
    Steps(25);
    EXPECT_LT(holder->transform().position().y, 2);

    // A rope: only the longest distance is held.
    Runtime::Reset();
    auto* b = test::MakeBox({0, 3}, {1, 1}, "rope");
    auto* r = b->AddComponent<DistanceJoint2D>();
    r->autoConfigureDistance = false;
    r->distance = 3;
    r->maxDistanceOnly = true;
    r->autoConfigureConnectedAnchor = false;
    r->connectedAnchor = {0, 4};
    Steps(100);
    // The box starts 1 below the world anchor at y = 4, falls freely while the rope is slack, and
    // is caught 3 below it, at y = 1.
    EXPECT_NEAR(b->transform().position().y, 1, 0.03f);
}

TEST_F(JointTest, SpringSliderWheelAndFixed) {
    // Spring: hangs below its rest length under gravity, and settles.
    auto* s = test::MakeBox({0, 0}, {0.5f, 0.5f}, "spring");
    auto* sj = s->AddComponent<SpringJoint2D>();
    sj->autoConfigureConnectedAnchor = false;
    sj->connectedAnchor = {0, 2};
    sj->frequency = 2;
    // A ratio of 1 is critical damping: the box settles without bobbing, so its speed is near zero
    // after 4 s.
    sj->dampingRatio = 1;
    Steps(200);
    EXPECT_LT(s->transform().position().y, 0);
    EXPECT_NEAR(s->GetComponent<Rigidbody2D>()->velocity().y, 0, 0.05f);

    // Slider: moves only along its line, within its limits.
    auto* sl = test::MakeBox({5, 0}, {0.5f, 0.5f}, "slider");
    auto* slj = sl->AddComponent<SliderJoint2D>();
    slj->autoConfigureAngle = false;
    slj->angle = 90;
    slj->useLimits = true;
    slj->limits = {-1, 1};
    // The push is square to the vertical line, so the joint must cancel it. Gravity then takes the
    // box down to the lower limit, -1.
    sl->GetComponent<Rigidbody2D>()->setVelocity({3, 0});
    Steps(100);
    EXPECT_NEAR(sl->transform().position().x, 5, 0.01f);
    EXPECT_NEAR(slj->jointTranslation(), -1, 0.02f);

    // Fixed: the two stay together.
    auto* a = test::MakeBox({10, 2}, {0.5f, 0.5f}, "a");
    auto* b = test::MakeBox({11, 2}, {0.5f, 0.5f}, "b");
    auto* fj = b->AddComponent<FixedJoint2D>();
    fj->connectedBody = a->GetComponent<Rigidbody2D>();
    Steps(50);
    // Both bodies are dynamic and fall together, so their offset is compared and not their
    // positions.
    EXPECT_NEAR(b->transform().position().x - a->transform().position().x, 1, 0.01f);
    EXPECT_NEAR(b->transform().position().y - a->transform().position().y, 0, 0.01f);

    // Wheel: free to turn, sprung along its axis.
    auto* car = test::MakeBox({20, 2}, {2, 0.5f}, "car");
    // Gravity does not move a kinematic body, so the car stays at y = 2 and any drop of the wheel
    // comes from its spring.
    car->GetComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Kinematic);
    auto* wheel = test::MakeBall({20, 1}, 0.3f, "wheel");
    auto* wj = wheel->AddComponent<WheelJoint2D>();
    wj->connectedBody = car->GetComponent<Rigidbody2D>();
    wj->useMotor = true;
    wj->motor = {-180, 100};
    Steps(100);
    EXPECT_NEAR(wheel->transform().position().x, 20, 0.01f);
    EXPECT_LT(wheel->transform().position().y, 1);
    EXPECT_NEAR(wj->jointSpeed(), -180, 2);
}

TEST_F(JointTest, JointToADestroyedBodyIsLoggedAndSkipped) {
    auto* anchorBody = test::MakeBox({0, 5}, {1, 1}, "anchor");
    auto* b = test::MakeBox({0, 3}, {1, 1}, "hanging");
    auto* j = b->AddComponent<HingeJoint2D>();
    j->connectedBody = anchorBody->GetComponent<Rigidbody2D>();
    // The body goes before the first step, so the joint finds nothing to connect to when it is to
    // be made.
    DestroyImmediate(anchorBody);
    Steps(5);
    EXPECT_FALSE(j->active());
    EXPECT_TRUE(log.Contains("connected body is gone"));

    // Losing the body while joined releases the joint.
    auto* a2 = test::MakeBox({5, 5}, {1, 1}, "anchor2");
    // Static, so the anchor stays up and the hanging box keeps its height while joined.
    a2->GetComponent<Rigidbody2D>()->setBodyType(RigidbodyType2D::Static);
    auto* b2 = test::MakeBox({5, 3}, {1, 1}, "hanging2");
    auto* j2 = b2->AddComponent<HingeJoint2D>();
    j2->connectedBody = a2->GetComponent<Rigidbody2D>();
    Steps(20);
    EXPECT_TRUE(j2->active());
    EXPECT_NEAR(b2->transform().position().y, 3, 0.05f);
    Destroy(a2);
    Steps(20);
    EXPECT_FALSE(j2->active());
    EXPECT_LT(b2->transform().position().y, 2.5f);
    EXPECT_TRUE(log.Contains("stays released"));

    // A joint on an object without a body.
    auto* bare = GameObject::Create("bare");
    bare->AddComponent<DistanceJoint2D>();
    Steps(1);
    EXPECT_TRUE(log.Contains("has no Rigidbody2D"));
}

TEST_F(JointTest, BreakForceDestroysTheJoint) {
    auto* b = test::MakeBox({0, 3}, {1, 1}, "weight");
    b->GetComponent<Rigidbody2D>()->setMass(10);
    auto* j = b->AddComponent<DistanceJoint2D>();
    j->autoConfigureConnectedAnchor = false;
    j->connectedAnchor = {0, 5};
    j->breakForce = 50;  // less than its weight
    Steps(5);
    // The component itself must be gone, not just inactive. It is looked up again because j may no
    // longer point to a live joint.
    EXPECT_EQ(b->GetComponent<DistanceJoint2D>(), nullptr);
}

TEST_F(JointTest, AuthoredValuesThatAreNotNumbersNeverReachTheBodies) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    test::MakeGround();
    auto* lever = Lever(0);
    auto* h = lever->GetComponent<HingeJoint2D>();
    h->useLimits = true;
    h->limits = {nan, 30};
    h->useMotor = true;
    h->motor = {nan, nan};
    auto* rope = test::MakeBox({4, 3}, {0.5f, 0.5f}, "rope");
    auto* dj = rope->AddComponent<DistanceJoint2D>();
    dj->autoConfigureDistance = false;
    dj->distance = nan;
    auto* belt = test::MakeGround({0, -3}, {10, 1}, "belt");
    belt->GetComponent<Collider2D>()->usedByEffector = true;
    belt->AddComponent<SurfaceEffector2D>()->speed = nan;
    auto* pool = test::MakeZone({8, 0}, {4, 4}, "pool");
    pool->GetComponent<Collider2D>()->usedByEffector = true;
    pool->AddComponent<BuoyancyEffector2D>()->density = nan;
    auto* floater = test::MakeBox({8, 0}, {0.5f, 0.5f}, "floater");
    floater->GetComponent<Rigidbody2D>()->setGravityScale(nan);
    // The setter reports the bad value itself, before any step runs.
    EXPECT_TRUE(log.Contains("gravity scale"));
    Steps(60);
    for (auto* go : {lever, rope, floater}) {
        Vec3 p = go->transform().position();
        // NaN spreads through any sum it enters, so one bad setting reaching the solver would show
        // up here within the 60 steps.
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << go->name();
        EXPECT_TRUE(std::isfinite(go->transform().rotation())) << go->name();
    }
}
