/*
 * Builds small scenes with 2D effectors, steps them and compares the bodies' positions and
 * velocities with values worked out from the settings. An effector acts through the collider on
 * its own object, and that collider must have usedByEffector set. Steps run 0.02 s each, so
 * Steps(50) is one second of motion. Several tests rewrite settings between steps and expect the
 * next steps to follow them, while the surface arc is checked by calling Solid directly, with no
 * stepping.
 */
#include "tests/engine/physics/PhysicsScene.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {
class EffectorTest : public test::PhysicsTest {};

GameObject* OneWayPlatform(Vec2 at, float width) {
    auto* p = GameObject::Create("platform");
    p->transform().setPosition(at);
    auto* e = p->AddComponent<EdgeCollider2D>();
    // The points are relative to the object and centred on it: width 4 at {0, 3} spans x from -2
    // to 2 at y = 3.
    e->points = {{-width / 2, 0}, {width / 2, 0}};
    e->usedByEffector = true;
    p->AddComponent<PlatformEffector2D>();
    return p;
}
} // namespace

TEST_F(EffectorTest, BallPassesUpThroughAOneWayPlatformAndLandsOnIt) {
    test::MakeGround();
    OneWayPlatform({0, 3}, 4);
    auto* ball = test::MakeBall({0, 0.5f}, 0.5f);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    Steps(5);
    rb->setVelocity({0, 12});  // enough to rise ~7 units
    float top = 0;
    // The peak is sampled after every step, because a later position alone would not show how high
    // the ball got.
    for (int i = 0; i < 40; ++i) {
        Steps(1);
        top = std::max(top, ball->transform().position().y);
    }
    EXPECT_GT(top, 4);  // went through from below
    Steps(150);
    // The platform lies at y = 3 and the ball's radius is 0.5, so its centre rests at 3.5.
    EXPECT_NEAR(ball->transform().position().y, 3.5f, 0.03f);  // resting on the platform
    // A solid platform stops it from below.
    Runtime::Reset();
    // After the reset the scene is built again from the ground up, and ball is reassigned before
    // its next use.
    test::MakeGround();
    auto* solid = OneWayPlatform({0, 3}, 4);
    solid->GetComponent<PlatformEffector2D>()->useOneWay = false;
    ball = test::MakeBall({0, 0.5f}, 0.5f);
    Steps(5);
    ball->GetComponent<Rigidbody2D>()->setVelocity({0, 12});
    top = 0;
    for (int i = 0; i < 40; ++i) {
        Steps(1);
        top = std::max(top, ball->transform().position().y);
    }
    // The ball's top meets the platform when its centre is at 3 - 0.5 = 2.5; the rest is slack for
    // the solver.
    EXPECT_LT(top, 2.6f);
}

TEST_F(EffectorTest, OneWayFollowsTheSurfaceArcAndRotation) {
    auto* p = GameObject::Create("p");
    auto* pe = p->AddComponent<PlatformEffector2D>();
    EXPECT_TRUE(pe->Solid({0, 1}));
    EXPECT_TRUE(pe->Solid({0.5f, 0.5f}));
    EXPECT_FALSE(pe->Solid({0, -1}));
    // An arc of 60 reaches 30 degrees to either side of up. {0.7, 0.7} leans 45 degrees and falls
    // outside, {0.2, 1} leans about 11 and stays inside.
    pe->surfaceArc = 60;
    EXPECT_FALSE(pe->Solid({0.7f, 0.7f}));
    EXPECT_TRUE(pe->Solid({0.2f, 1}));
    pe->rotationalOffset = 180;  // solid from below now
    EXPECT_TRUE(pe->Solid({0, -1}));
    EXPECT_FALSE(pe->Solid({0, 1}));
}

TEST_F(EffectorTest, BodyFloatsInBuoyancyAtTheSurfaceLevel) {
    auto* pool = test::MakeZone({0, 0}, {10, 6}, "water");
    pool->GetComponent<Collider2D>()->usedByEffector = true;
    auto* fx = pool->AddComponent<BuoyancyEffector2D>();
    fx->surfaceLevel = 1;   // y = 1 in the world
    fx->density = 2;        // a 1x1 box of mass 1 floats half under
    fx->linearDrag = 6;
    // The zone spans y from -3 to 3, so the box starts above it and drops in. The drag damps the
    // bobbing, which lets it settle within 400 steps.
    auto* box = test::MakeBox({0, 4});
    Steps(400);
    EXPECT_NEAR(box->transform().position().y, 1, 0.05f);
    EXPECT_NEAR(box->GetComponent<Rigidbody2D>()->velocity().y, 0, 0.05f);
    // The surface moves with the zone's settings.
    fx->surfaceLevel = 2;
    Steps(400);
    EXPECT_NEAR(box->transform().position().y, 2, 0.05f);
    // A heavy body sinks.
    auto* rock = test::MakeBox({3, 2});
    // Fully under, the 1x1 rock displaces 2 * 1 = 2 units of mass against its own 5, so it keeps
    // sinking. It starts at x = 3, clear of the floating box.
    rock->GetComponent<Rigidbody2D>()->setMass(5);
    Steps(200);
    EXPECT_LT(rock->transform().position().y, -2.5f);
}

TEST_F(EffectorTest, SurfaceMovesABoxAlong) {
    auto* belt = test::MakeGround({0, -0.5f}, {40, 1}, "belt");
    belt->GetComponent<Collider2D>()->usedByEffector = true;
    belt->AddComponent<SurfaceEffector2D>()->speed = 2;
    auto* box = test::MakeBox({0, 0.5f});
    Steps(100);
    EXPECT_NEAR(box->GetComponent<Rigidbody2D>()->velocity().x, 2, 0.05f);
    // Two seconds at speed 2 would give 4 units; the lower bound leaves room for getting up to
    // speed.
    EXPECT_GT(box->transform().position().x, 2.5f);
    // Negative speed runs the other way; a disabled effector stops driving.
    belt->GetComponent<SurfaceEffector2D>()->speed = -2;
    Steps(100);
    EXPECT_NEAR(box->GetComponent<Rigidbody2D>()->velocity().x, -2, 0.05f);
    belt->GetComponent<SurfaceEffector2D>()->setEnabled(false);
    Steps(100);
    EXPECT_NEAR(box->GetComponent<Rigidbody2D>()->velocity().x, 0, 0.05f);
}

TEST_F(EffectorTest, AreaAndPointForces) {
    Physics2D::setGravity({0, 0});
    auto* fan = test::MakeZone({0, 0}, {4, 4}, "fan");
    fan->GetComponent<Collider2D>()->usedByEffector = true;
    auto* area = fan->AddComponent<AreaEffector2D>();
    area->forceAngle = 90;
    area->forceMagnitude = 10;
    auto* ball = test::MakeBall({0, 0}, 0.25f);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    Steps(10);  // 0.2 s at 10 m/s^2 (first step finds the contact)
    EXPECT_NEAR(rb->velocity().y, 1.8f, 0.25f);
    EXPECT_NEAR(rb->velocity().x, 0, 1e-4f);
    // The collider mask leaves layers out.
    area->colliderMask = ~(1u << 0);
    rb->setVelocity({});
    Steps(5);
    EXPECT_NEAR(rb->velocity().y, 0, 1e-4f);

    Runtime::Reset();
    Physics2D::setGravity({0, 0});
    auto* magnet = test::MakeZone({0, 0}, {10, 10}, "magnet");
    auto* mc = magnet->GetComponent<BoxCollider2D>();
    mc->usedByEffector = true;
    auto* point = magnet->AddComponent<PointEffector2D>();
    point->forceMagnitude = -5;  // pulls
    point->forceMode = EffectorForceMode2D::Constant;
    auto* iron = test::MakeBall({3, 0}, 0.25f, "iron");
    Steps(20);
    EXPECT_LT(iron->GetComponent<Rigidbody2D>()->velocity().x, -1);
    point->forceMagnitude = 5;  // pushes
    iron->GetComponent<Rigidbody2D>()->setVelocity({});
    Steps(5);
    // Five steps are 0.1 s, so a push of 5 on a mass of 1 gives about 0.5.
    EXPECT_GT(iron->GetComponent<Rigidbody2D>()->velocity().x, 0.3f);
}

TEST_F(EffectorTest, UsedByEffectorSwitchedAtRunTime) {
    auto* belt = test::MakeGround({0, -0.5f}, {40, 1}, "belt");
    belt->AddComponent<SurfaceEffector2D>()->speed = 2;
    auto* box = test::MakeBox({0, 0.5f});
    Steps(50);
    EXPECT_NEAR(box->GetComponent<Rigidbody2D>()->velocity().x, 0, 1e-3f);  // not used by the effector yet
    // The box already rests on the belt here, so the change must also reach a contact that exists.
    belt->GetComponent<Collider2D>()->usedByEffector = true;
    Steps(100);
    EXPECT_NEAR(box->GetComponent<Rigidbody2D>()->velocity().x, 2, 0.05f);
}
