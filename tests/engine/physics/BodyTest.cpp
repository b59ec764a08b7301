/*
 * Checks that bodies and colliders on game objects stay in step with the Box2D world behind them.
 * A typical test places objects, advances fixed steps of 0.02 s, and compares transforms, bodies
 * and point queries. Changes made from code must reach the simulation by the next step, and its
 * results must come back to the transforms. One test runs a hand-built Box2D scene alongside as
 * its reference. Gravity and layer rules are global to the physics, and the reset test checks that
 * they return to their defaults.
 */
#include "tests/engine/physics/PhysicsScene.h"

#include "engine/time/Time.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

using namespace eng;

namespace {
class BodyTest : public test::PhysicsTest {};

// The same scene built straight on the simulation library.
struct RawScene {
    // The world owns its bodies and fixtures, so ball stays valid as long as this struct and
    // nothing is deleted by hand.
    b2World world{b2Vec2(0, -9.81f)};
    b2Body* ball = nullptr;
    // The values here have to match what the engine gives its own bodies, because the test
    // compares positions to 1e-4. A change of default friction, damping or density there needs the
    // same change here.
    RawScene(b2Vec2 ballAt, float radius) {
        b2BodyDef gd;
        gd.position.Set(0, -0.5f);
        b2Body* g = world.CreateBody(&gd);
        b2PolygonShape box;
        // SetAsBox takes half sizes: the box is 1 high around y = -0.5, so its top lies at 0 and a
        // ball of radius 0.5 rests with its centre at 0.5.
        box.SetAsBox(20, 0.5f);
        b2FixtureDef gf;
        gf.shape = &box;
        gf.friction = 0.4f;
        g->CreateFixture(&gf);
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position = ballAt;
        bd.angularDamping = 0.05f;
        ball = world.CreateBody(&bd);
        b2CircleShape c;
        c.m_radius = radius;
        b2FixtureDef bf;
        bf.shape = &c;
        bf.density = 1;
        bf.friction = 0.4f;
        ball->CreateFixture(&bf);
        b2MassData md;
        ball->GetMassData(&md);
        // Scales the inertia along with the mass. For radius 0.5 and density 1 the mass is about
        // 0.785 and the inertia about 0.098, which becomes 0.125 at mass 1. This must come before
        // the mass is overwritten, or the factor would be 1.
        md.I *= 1.0f / md.mass;
        md.mass = 1;
        ball->SetMassData(&md);
    }
};
} // namespace

TEST_F(BodyTest, FallingBallLandsWhereTheRawSimulationPutsIt) {
    test::MakeGround();
    auto* ball = test::MakeBall({0.3f, 5});
    ball->GetComponent<Rigidbody2D>()->setVelocity({1.5f, 0});
    RawScene raw({0.3f, 5}, 0.5f);
    raw.ball->SetLinearVelocity({1.5f, 0});
    for (int i = 0; i < 150; ++i) {
        Steps(1);
        // 0.02 s with 8 velocity and 3 position iterations. The solver's result depends on all
        // three, so other numbers than the engine's would make the two scenes drift apart.
        raw.world.Step(0.02f, 8, 3);
        Vec3 p = ball->transform().position();
        // Checked at each step, so a failure names the first step where the scenes part.
        ASSERT_NEAR(p.x, raw.ball->GetPosition().x, 1e-4f) << "step " << i;
        ASSERT_NEAR(p.y, raw.ball->GetPosition().y, 1e-4f) << "step " << i;
        // Box2D counts angles in radians and the transform in degrees; the wider tolerance makes
        // up for the factor of about 57.
        ASSERT_NEAR(ball->transform().rotation(), raw.ball->GetAngle() * kRad2Deg, 1e-2f) << "step " << i;
    }
    // It rests on the ground.
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
}

TEST_F(BodyTest, FreezeXKeepsXWhileTheBodyFallsAndIsPushed) {
    test::MakeGround();
    // A slope under the ball would carry it sideways if x were free.
    auto* slope = GameObject::Create("slope");
    slope->transform().setPosition({0, 1});
    slope->transform().setRotation(30);
    slope->AddComponent<BoxCollider2D>()->size = {6, 0.2f};
    auto* ball = test::MakeBall({0.2f, 4});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->setConstraints(kFreezePositionX);
    // Given after the freeze, so even this strong push must have no effect on x.
    rb->AddForce({50, 0}, ForceMode2D::Impulse);
    Steps(150);
    EXPECT_NEAR(ball->transform().position().x, 0.2f, 1e-3f);
    EXPECT_LT(ball->transform().position().y, 3.0f);  // y stays free
    EXPECT_NEAR(rb->velocity().x, 0, 1e-3f);

    // Moving the frozen body from code moves the lock with it.
    ball->transform().setPosition({5, 4});
    Steps(50);
    EXPECT_NEAR(ball->transform().position().x, 5, 1e-3f);
    EXPECT_LT(ball->transform().position().y, 3.0f);
}

TEST_F(BodyTest, FreezeRotationAndFreezeAll) {
    test::MakeGround();
    auto* ball = test::MakeBall({0, 3});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->setFreezeRotation(true);
    rb->AddTorque(100, ForceMode2D::Impulse);
    // Rolling along the ground would turn the ball just as the torque would; neither may.
    rb->setVelocity({3, 0});
    Steps(60);
    EXPECT_FLOAT_EQ(ball->transform().rotation(), 0);

    auto* box = test::MakeBox({3, 3});
    // The box hangs in the air at y = 3, so it stays there only if gravity does not move it
    // either.
    box->GetComponent<Rigidbody2D>()->setConstraints(kFreezeAll);
    Steps(60);
    EXPECT_NEAR(box->transform().position().x, 3, 1e-3f);
    EXPECT_NEAR(box->transform().position().y, 3, 1e-3f);
}

TEST_F(BodyTest, TransformMovedByCodeMovesTheBodyBeforeTheNextStep) {
    auto* ball = test::MakeBall({0, 10});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    // Without gravity nothing but the code moves the ball, so after a step it must be where it was
    // put.
    rb->setGravityScale(0);
    Steps(2);
    ball->transform().setPosition({7, -3});
    ball->transform().setRotation(45);
    Steps(1);
    EXPECT_NEAR(rb->position().x, 7, 1e-5f);
    EXPECT_NEAR(rb->position().y, -3, 1e-5f);
    EXPECT_NEAR(rb->rotation(), 45, 1e-3f);
    // Queries see the move at once.
    ball->transform().setPosition({-4, 2});
    // No step runs after the move, so the query itself has to take the new transform into account.
    EXPECT_EQ(Physics2D::OverlapPoint({-4, 2}), ball->GetComponent<Collider2D>());
}

TEST_F(BodyTest, ColliderWithoutBodyIsStaticAndFollowsItsTransform) {
    auto* wall = test::MakeGround({0, 0}, {1, 1}, "wall");
    EXPECT_EQ(wall->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    wall->transform().setPosition({10, 0});
    // Here too no step is run: the wall is found at its new place and, below, no longer at the old
    // one.
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), wall->GetComponent<Collider2D>());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
}

TEST_F(BodyTest, ChildCollidersBelongToTheBodyUpTheirParents) {
    auto* car = GameObject::Create("car");
    car->transform().setPosition({0, 5});
    auto* child = GameObject::Create("wheel", &car->transform());
    child->transform().setLocalPosition({1, 0});
    auto* c = child->AddComponent<CircleCollider2D>();
    c->radius = 0.25f;
    // The body arrives after the collider: the collider moves over to it.
    auto* rb = car->AddComponent<Rigidbody2D>();
    Steps(1);
    EXPECT_EQ(c->attachedRigidbody(), rb);
    EXPECT_EQ(rb->attachedColliderCount(), 1);
    // The wheel is the only collider, so the centre of mass lies on it, 1 to the right of the car.
    EXPECT_NEAR(rb->worldCenterOfMass().x, 1, 1e-4f);
    Steps(10);
    EXPECT_LT(child->transform().position().y, 5);  // falls with the body
    // Gravity pulls at the centre of mass and causes no turn, so the wheel keeps its offset of 1.
    EXPECT_NEAR(child->transform().position().x - car->transform().position().x, 1, 1e-4f);
    // The body goes; the collider becomes static where it is.
    DestroyImmediate(rb);
    Steps(1);
    EXPECT_EQ(c->attachedRigidbody(), nullptr);
    // Taken once the collider is static; exact equality then shows that it falls no further.
    float y = child->transform().position().y;
    Steps(10);
    EXPECT_FLOAT_EQ(child->transform().position().y, y);
}

TEST_F(BodyTest, KinematicMovePositionOnlyTheLastRequestOfAStepCounts) {
    auto* plat = test::MakeBox({0, 0}, {2, 0.2f}, "platform");
    auto* rb = plat->GetComponent<Rigidbody2D>();
    rb->setBodyType(RigidbodyType2D::Kinematic);
    rb->MovePosition({5, 5});
    // Replaces the request above; the two do not add up.
    rb->MovePosition({1, 0.5f});
    rb->MoveRotation(30);
    EXPECT_NEAR(rb->position().x, 0, 1e-6f);  // nothing moves before the step
    Steps(1);
    EXPECT_NEAR(plat->transform().position().x, 1, 1e-5f);
    EXPECT_NEAR(plat->transform().position().y, 0.5f, 1e-5f);
    EXPECT_NEAR(plat->transform().rotation(), 30, 1e-3f);
    EXPECT_NEAR(rb->velocity().x, 0, 1e-5f);  // the move leaves no velocity behind
    // A request counts for one step, so further steps leave the platform where it is.
    Steps(3);
    EXPECT_NEAR(plat->transform().position().x, 1, 1e-5f);
}

TEST_F(BodyTest, KinematicMoveCarriesADynamicBodyOnTop) {
    auto* plat = test::MakeBox({0, 0}, {4, 0.2f}, "platform");
    auto* rb = plat->GetComponent<Rigidbody2D>();
    rb->setBodyType(RigidbodyType2D::Kinematic);
    // The platform's top is at 0.1 and the box's underside at 0.35, so the box first drops onto it
    // during the 20 steps below.
    auto* box = test::MakeBox({0, 0.6f}, {0.5f, 0.5f});
    Steps(20);
    for (int i = 0; i < 50; ++i) {
        // The target is taken from the body's current position, so the moves add up: 50 times 0.02
        // raises the platform by 1.
        rb->MovePosition(rb->position() + Vec2{0, 0.02f});
        Steps(1);
    }
    EXPECT_NEAR(plat->transform().position().y, 1.0f, 1e-3f);
    // Platform centre, half its thickness and half the box: 1.35 in all.
    EXPECT_NEAR(box->transform().position().y, 1.0f + 0.1f + 0.25f, 0.03f);
}

TEST_F(BodyTest, TypeSwitchSimulatedAndSleep) {
    test::MakeGround();
    auto* ball = test::MakeBall({0, 3});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->setBodyType(RigidbodyType2D::Kinematic);
    rb->setVelocity({1, 0});
    // 50 steps are 1 s, so speed 1 carries the ball from x = 0 to 1.
    Steps(50);
    EXPECT_NEAR(ball->transform().position().y, 3, 1e-5f);  // no gravity on a kinematic body
    EXPECT_NEAR(ball->transform().position().x, 1, 1e-3f);
    rb->setBodyType(RigidbodyType2D::Dynamic);
    // The body is dynamic again and would fall, but out of the simulation it stays where it is.
    rb->setSimulated(false);
    Steps(50);
    EXPECT_NEAR(ball->transform().position().y, 3, 1e-5f);
    EXPECT_EQ(Physics2D::OverlapPoint({1, 3}), nullptr);  // out of the simulation, out of queries
    rb->setSimulated(true);
    // Clears the sideways speed, so that the ball drops without rolling away and can come to rest.
    rb->setVelocity({});
    // Four seconds leave time to fall, settle and lie still long enough for the body to be put to
    // sleep.
    Steps(200);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
    EXPECT_TRUE(rb->IsSleeping());
    rb->WakeUp();
    EXPECT_TRUE(rb->IsAwake());
}

TEST_F(BodyTest, MassDragGravityScaleAndForces) {
    auto* box = test::MakeBox({0, 0});
    auto* rb = box->GetComponent<Rigidbody2D>();
    rb->setGravityScale(0);
    rb->setMass(4);
    EXPECT_FLOAT_EQ(rb->mass(), 4);
    rb->AddForce({8, 0}, ForceMode2D::Impulse);
    // An impulse changes the velocity at once by 8 / 4 = 2, with no step needed.
    EXPECT_NEAR(rb->velocity().x, 2, 1e-5f);
    // The refused value is logged and the mass of 4 is kept.
    rb->setMass(-1);  // refused
    EXPECT_FLOAT_EQ(rb->mass(), 4);
    EXPECT_TRUE(log.Contains("mass -1"));
    rb->setLinearDrag(1);
    Steps(10);
    // Ten steps are 0.2 s, in which a drag of 1 takes about 18 percent: the speed falls to about
    // 1.64, under the limit of 1.8.
    EXPECT_LT(rb->velocity().x, 2 * 0.9f);
    rb->setAngularVelocity(90);
    EXPECT_NEAR(rb->angularVelocity(), 90, 1e-3f);

    auto* b2 = test::MakeBox({5, 0});
    auto* r2 = b2->GetComponent<Rigidbody2D>();
    r2->setGravityScale(2);
    Steps(50);  // one second
    // Twice the usual gravity for one second from rest gives -19.62.
    EXPECT_NEAR(r2->velocity().y, -9.81f * 2, 0.05f);
}

TEST_F(BodyTest, GravityIsReadAndWrittenAndTimeScaleSlowsSteps) {
    EXPECT_EQ(Physics2D::gravity(), (Vec2{0, -9.81f}));
    auto* ball = test::MakeBall({0, 0});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    Steps(5);
    Physics2D::setGravity({0, 5});
    // Clears the speed gained under the old gravity, so that one second at 5 ends at a speed of 5.
    rb->setVelocity({});
    Steps(50);
    EXPECT_NEAR(rb->velocity().y, 5, 0.05f);

    Physics2D::setGravity({0, 0});
    rb->setVelocity({1, 0});
    float x0 = ball->transform().position().x;
    Time::setTimeScale(0.5f);
    // Advances frames for a second and not a number of steps. At half scale about 25 steps run
    // instead of 50, so speed 1 covers 0.5; the tolerance allows for one step of 0.02 more or
    // less.
    Runtime::StepSeconds(1.0f);
    EXPECT_NEAR(ball->transform().position().x - x0, 0.5f, 0.03f);
}

TEST_F(BodyTest, ResetLeavesACleanWorld) {
    Physics2D::setGravity({0, 3});
    Physics2D::IgnoreLayerCollision(3, 4);
    test::MakeGround();
    test::MakeBall({0, 2});
    Steps(2);
    // The ground has no Rigidbody2D and still counts, as the static body that carries its
    // collider.
    EXPECT_EQ(Physics2D::BodyCount(), 2);
    // Gravity and layer rules belong to no object, so emptying the scene alone would leave them
    // set.
    Runtime::Reset();
    EXPECT_EQ(Physics2D::BodyCount(), 0);
    EXPECT_EQ(Physics2D::gravity(), (Vec2{0, -9.81f}));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(3, 4));
}

TEST_F(BodyTest, DestroyedObjectsLeaveTheWorld) {
    auto* ball = test::MakeBall({0, 2});
    auto* wall = test::MakeGround();
    Steps(1);
    EXPECT_EQ(Physics2D::BodyCount(), 2);
    Destroy(ball);
    Destroy(wall);
    // Gives the destruction its turn before the counts are read.
    Steps(1);
    EXPECT_EQ(Physics2D::BodyCount(), 0);
    EXPECT_EQ(Physics2D::FixtureCount(), 0);
}

TEST_F(BodyTest, InactiveObjectsTakeNoPart) {
    auto* ball = test::MakeBall({0, 2});
    // Switched off before the first step, so the ball neither falls nor shows up in queries until
    // it is activated again.
    ball->SetActive(false);
    Steps(20);
    EXPECT_NEAR(ball->transform().position().y, 2, 1e-6f);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 2}), nullptr);
    ball->SetActive(true);
    Steps(20);
    EXPECT_LT(ball->transform().position().y, 2);
}

TEST_F(BodyTest, BodiesPlacedUnderAMovingBodyRideAlong) {
    Physics2D::setGravity({0, 0});
    auto* plat = test::MakeBox({0, 0}, {4, 0.2f}, "platform");
    auto* prb = plat->GetComponent<Rigidbody2D>();
    prb->setBodyType(RigidbodyType2D::Kinematic);
    auto* ball = test::MakeBall({0, 2}, 0.3f);
    // The tie is through the transforms alone: the ball starts 2 above the platform and does not
    // touch it.
    ball->transform().SetParent(&plat->transform());
    auto* brb = ball->GetComponent<Rigidbody2D>();
    brb->setVelocity({0, 1});
    for (int i = 0; i < 50; ++i) {
        // 50 moves of 0.04 carry both by 2 in x, while the ball's own speed of 1 takes it from 2
        // to 3 in y during the same second.
        prb->MovePosition(prb->position() + Vec2{0.04f, 0});
        Steps(1);
    }
    // Carried by the platform's moves, on top of its own motion.
    EXPECT_NEAR(plat->transform().position().x, 2, 1e-3f);
    EXPECT_NEAR(ball->transform().position().x, 2, 0.05f);
    EXPECT_NEAR(ball->transform().position().y, 3, 1e-3f);
    EXPECT_NEAR(brb->velocity().y, 1, 1e-4f);  // riding adds no velocity of its own
    // Taken off the platform, it no longer follows.
    ball->transform().SetParent(nullptr);
    for (int i = 0; i < 25; ++i) {
        // The platform goes on from 2 to 3, while the ball stays at 2.
        prb->MovePosition(prb->position() + Vec2{0.04f, 0});
        Steps(1);
    }
    EXPECT_NEAR(ball->transform().position().x, 2, 0.05f);
    // Moving the parent from code moves the child body with it.
    ball->transform().SetParent(&plat->transform());
    plat->transform().setPosition({12, 0});
    Steps(1);
    EXPECT_NEAR(brb->position().x, 11, 0.05f);  // the platform jumped 9 from x = 3
}

namespace {
// A collider that has sat still for many steps is not read again until something changes: each
// change below must still reach the next step.
TEST_F(BodyTest, ChangesToAStillColliderReachTheNextStep) {
    auto* holder = GameObject::Create("holder");
    auto* wall = GameObject::Create("wall", &holder->transform());
    auto* c = wall->AddComponent<BoxCollider2D>();
    c->size = {1, 1};
    // Long enough for the collider to count as still. The wait is repeated before later changes,
    // so that one change is not picked up merely because of the one before it.
    Steps(20);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), c);
    holder->transform().setPosition({10, 0});  // only the parent moves
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), c);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    Steps(20);
    holder->transform().setLocalScale({4, 4, 1});  // the parent grows it
    Steps(1);
    // Scaled by 4 the box reaches from 8 to 12, so 11.5 lies inside only if the new scale was
    // read.
    EXPECT_EQ(Physics2D::OverlapPoint({11.5f, 0}), c);
    Steps(20);
    c->size = {2, 2};  // a field, with no transform change
    Steps(1);
    // Size 2 at scale 4 is 8 wide and reaches x = 14; with the old edge at 12 this point would be
    // missed.
    EXPECT_EQ(Physics2D::OverlapPoint({13.5f, 0}), c);
    Steps(20);
    wall->setLayer(8);
    Steps(1);
    // The mask has one bit per layer: the wall is found under bit 8 and no longer under bit 0.
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}, 1u << 8), c);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}, 1u << 0), nullptr);
}
} // namespace

// What goes on elsewhere never touches a body at rest: it goes to sleep and stays asleep while
// other objects move and other colliders change, and wakes when code moves it.
TEST_F(BodyTest, ABallAtRestSleepsThroughChangesElsewhere) {
    test::MakeGround();
    // Starts with its centre at 0.5, already touching the ground, so there is no drop to wait out.
    auto* ball = test::MakeBall({0, 0.5f}, 0.5f);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    ball->AddComponent<test::ContactRecorder>();  // a pair that is heard every step
    auto* far = GameObject::Create("far");
    auto* farBox = far->AddComponent<BoxCollider2D>();
    far->transform().setPosition({30, 5});
    Steps(100);
    ASSERT_TRUE(rb->IsSleeping());
    const Vec2 rest = rb->position();
    for (int i = 0; i < 30; ++i) {
        far->transform().setPosition({30, 5 + 0.01f * static_cast<float>(i)});
        // Size and place change before each step, so the world is altered the whole time the ball
        // sleeps.
        farBox->size = {1 + 0.01f * static_cast<float>(i), 1};
        Steps(1);
    }
    EXPECT_TRUE(rb->IsSleeping());
    // Exact equality is meant: a sleeping body is not moved by the solver, so not even the last
    // digit may change.
    EXPECT_EQ(rb->position().x, rest.x);
    EXPECT_EQ(rb->position().y, rest.y);
    // Nothing calls WakeUp here; the move alone has to wake the ball so that it is falling after
    // five steps.
    ball->transform().setPosition({0, 2});
    Steps(5);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_LT(rb->position().y, 2);
}
