/*
 * Drives a ball through the game's static events and its own methods, steps the engine, then reads
 * back the body and the ball's flags. Tests build their scene with fixture calls such as Ball,
 * Ground and Box. Ball sets the shared ball and body pointers, so a test that needs several balls
 * saves each pair before making the next. Most ground tests first run some frames so that the ball
 * has settled before anything is measured. Horizontal input comes from Hold, which takes a
 * direction and a time in seconds, while jumps are raised directly on the input event.
 */
#include "tests/support/game/BallFixture.h"

#include "engine/scene/OverriddenHooks.h"

#include <vector>

using game::GameController;
using game::InputController;

namespace {
class PlayerMovementTest : public test::BallTest {};
} // namespace

// Rolls right for 180 steps of 1/60 s, three seconds in all, and checks the cap after every step,
// not just at the end. The peak must also pass 90% of the cap, because a ball that hardly moved
// would satisfy the upper limit alone.
TEST_F(PlayerMovementTest, HoldingRightFromRestReachesTheGroundSpeedAndRollsClockwise) {
    Ground();
    Ball();
    std::vector<float> heights;
    GameController::updateTargetYCameraEvent.Add([&](float y) { heights.push_back(y); });
    Frames(20);
    ASSERT_TRUE(ball->isGrounded());
    EXPECT_NEAR(body->velocity().x, 0, 1e-3f);

    float top = 0;
    for (int i = 0; i < 180; ++i) {
        Hold(1, 1.0f / 60);
        top = std::max(top, body->velocity().x);
        EXPECT_LE(body->velocity().x, ball->moveSpeed() + 1e-3f);
    }
    EXPECT_GT(top, 0.9f * ball->moveSpeed());
    EXPECT_LT(body->angularVelocity(), 0) << "a right roll turns clockwise";
    EXPECT_EQ(ball->faceDirection(), 1);
    EXPECT_NEAR(ball->currentTorque(), ball->m_torqueSpeed, 0.5f);
    ASSERT_FALSE(heights.empty());
    EXPECT_NEAR(heights.back(), body->position().y, 1e-4f) << "the camera follows the standing height";

    // Letting go drops the torque ramp at once.
    Hold(0, 1.0f / 60);
    EXPECT_EQ(ball->inputMove(), 0);
    EXPECT_EQ(ball->currentTorque(), 0);
}

// No ground is built and gravity is off, so the ball stays airborne for all four seconds. With the
// base speed of 8 the air cap is 12, and the peak must pass 9, which a ball held to the ground cap
// could not reach.
TEST_F(PlayerMovementTest, InTheAirTheSpeedCapIsOneAndAHalfTimesTheGroundCap) {
    Ball({0, 50});
    body->setGravityScale(0);
    float top = 0;
    for (int i = 0; i < 240; ++i) {
        Hold(-1, 1.0f / 60);
        // The ball moves left, so the velocity is negated to record a positive peak.
        top = std::max(top, -body->velocity().x);
        EXPECT_GE(body->velocity().x, -1.5f * ball->moveSpeed() - 1e-3f);
    }
    EXPECT_FALSE(ball->isGrounded());
    EXPECT_GT(top, ball->moveSpeed() + 1) << "the air cap is above the ground cap";
    EXPECT_EQ(ball->faceDirection(), -1);
    EXPECT_NEAR(body->angularVelocity(), 0, 1e-3f) << "no torque in the air";
}

// Follows one jump through its whole cycle: armed on the ground, disarmed by the jump, refused in
// the air, armed again after landing. The jump count catches a refused jump that still raises its
// event.
TEST_F(PlayerMovementTest, JumpSetsTheJumpSpeedAndRearmsOnlyAfterLanding) {
    Ground();
    Ball();
    int jumps = 0;
    ball->m_jumpEvent.Add([&] { ++jumps; });
    Frames(20);
    ASSERT_TRUE(ball->isGrounded());

    InputController::jumpAction.Raise();
    // Read before any frame runs, so gravity has not yet reduced the speed and the comparison can
    // be exact.
    EXPECT_FLOAT_EQ(body->velocity().y, ball->m_jumpSpeed);
    EXPECT_FALSE(ball->activeJump());
    EXPECT_EQ(jumps, 1);

    // Held jump in the air: refused, whatever the re-arm says.
    Frames(10);
    ASSERT_FALSE(ball->isGrounded());
    float vy = body->velocity().y;
    InputController::jumpAction.Raise();
    EXPECT_FLOAT_EQ(body->velocity().y, vy);
    EXPECT_EQ(jumps, 1);

    // Back on the ground it jumps again.
    for (int i = 0; i < 300 && !ball->isGrounded(); ++i) Frames(1);
    ASSERT_TRUE(ball->isGrounded());
    // Landing alone is not taken as enough: the jump flag is checked after six more frames, which
    // leaves time for the re-arm.
    Frames(6);
    EXPECT_TRUE(ball->activeJump());
    InputController::jumpAction.Raise();
    EXPECT_EQ(jumps, 2);
}

// The body turns kinematic right after the jump, before the re-arm has come due. The flag must
// then stay false after ten frames, and DynamicBody has to set it itself, with no further frame in
// between.
TEST_F(PlayerMovementTest, AReArmThatFindsTheBodyKinematicLeavesTheJumpDisarmed) {
    Ground();
    Ball();
    Frames(20);
    InputController::jumpAction.Raise();
    body->setBodyType(eng::RigidbodyType2D::Kinematic);
    Frames(10);
    EXPECT_FALSE(ball->activeJump());
    ball->DynamicBody();
    EXPECT_TRUE(ball->activeJump());
}

// Each row drops or lifts one ball over one tagged surface. The two one-way rows differ only in
// the sign of the speed, so they show that direction decides there, while flax refuses even a
// falling ball.
TEST_F(PlayerMovementTest, SurfaceTagsDecideTheLanding) {
    struct Case {
        const char* tag;
        float vy;
        bool grounded;
    };
    const Case cases[] = {
        {"ground", -1, true}, {"flax", -1, false}, {"one-way", -1, true}, {"one-way", 1, false}, {"object-box", -1, true},
    };
    std::vector<std::pair<game::PlayerMovement*, eng::Rigidbody2D*>> balls;
    float x = 0;
    for (const Case& c : cases) {
        // The box is 1 high and centred at -0.5, so its top lies at y = 0. A ball starting at 0.6
        // and falling at 1 drops about 0.06 in the three steps of 0.02 s.
        auto* surface = Box({x, -0.5f}, {4, 1}, c.tag);
        // Boxes are bodies of their own.
        if (std::string(c.tag) == "object-box") surface->AddComponent<eng::Rigidbody2D>()->setBodyType(eng::RigidbodyType2D::Kinematic);
        Ball({x, 0.6f});
        body->setGravityScale(0);
        body->setVelocity({0, c.vy});
        balls.push_back({ball, body});
        // Lanes are 10 apart and boxes 4 wide, so no ball can meet a neighbour's surface.
        x += 10;
    }
    // The fall is read against the previous step's height.
    eng::Runtime::StepFrames(3, 0.02f);
    for (std::size_t i = 0; i < balls.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::string(c.tag) + (c.vy < 0 ? " falling" : " rising"));
        EXPECT_EQ(balls[i].first->isGrounded(), c.grounded);
        // The box pointer is set only by a landing on an object-box; an ordinary ground landing
        // must leave it null.
        EXPECT_EQ(balls[i].first->curentBoxObject() != nullptr, std::string(c.tag) == "object-box" && c.grounded);
    }
}

// The counterpart of the flax row above: the tag stops a ball from landing, but it does not
// unground one that already stands there. Retagging the same surface keeps everything else
// unchanged.
TEST_F(PlayerMovementTest, AGroundedBallStaysGroundedOverFlax) {
    auto* g = Ground();
    Ball();
    Frames(20);
    ASSERT_TRUE(ball->isGrounded());
    g->setTag("flax");
    Frames(5);
    EXPECT_TRUE(ball->isGrounded());
}

// The ball starts 0.05 short of touching the wall and is pushed into it for a second. Speed must
// fall to about zero while torque keeps building, so the wall check cancels the push and not the
// spin.
TEST_F(PlayerMovementTest, TheWallCheckStopsThePushAgainstAWall) {
    Ground();
    Box({1.1f, 2}, {0.2f, 4}, "ground", "wall");  // its face is at x = 1
    Ball({0.45f, 0.5f});
    Frames(20);
    Hold(1, 1.0f);
    EXPECT_TRUE(ball->isWalled());
    EXPECT_NEAR(body->velocity().x, 0, 0.05f);
    EXPECT_LT(body->position().x, 0.55f);
    EXPECT_GT(ball->currentTorque(), 10) << "the torque still turns the ball";

    // Facing away, the ray looks left and finds nothing.
    Hold(-1, 0.1f);
    EXPECT_FALSE(ball->isWalled());
}

// With a cap of 20, a rise of 40 is cut to 20. A cap of 10 is not above ten, so 40 passes
// unchanged, and a fall of -40 is never cut because the cap works upward only.
TEST_F(PlayerMovementTest, UpwardSpeedIsCappedOnlyAboveTen) {
    struct Case {
        float cap, vy, expected;
    };
    const Case cases[] = {{20, 40, 20}, {10, 40, 40}, {20, -40, -40}};
    std::vector<eng::Rigidbody2D*> bodies;
    float x = 0;
    for (const Case& c : cases) {
        Ball({x, 100});
        // Without gravity and drag, the cap is the only thing left that can change the vertical
        // speed during the single step.
        body->setGravityScale(0);
        body->setLinearDrag(0);
        ball->m_maxVelocityY = c.cap;
        body->setVelocity({0, c.vy});
        bodies.push_back(body);
        x += 10;
    }
    eng::Runtime::StepFrames(1, 0.02f);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
        SCOPED_TRACE(cases[i].cap);
        EXPECT_NEAR(bodies[i]->velocity().y, cases[i].expected, 1e-3f);
    }
}

// StopPlayer marks the ball dead and takes its body out of the simulation. Half a second of input
// and a jump must then leave it in place, and ResumePlayer must undo both so that the same input
// moves it again.
TEST_F(PlayerMovementTest, AStoppedBallSkipsEveryStepAndRefusesJumps) {
    Ground();
    Ball();
    Frames(20);
    GameController::StopPlayer(false);
    EXPECT_TRUE(ball->isDead());
    EXPECT_FALSE(body->simulated());
    eng::Vec3 at = ball->transform().position();
    Hold(1, 0.5f);
    InputController::jumpAction.Raise();
    EXPECT_FLOAT_EQ(body->velocity().y, 0);
    EXPECT_FLOAT_EQ(ball->transform().position().x, at.x);

    GameController::ResumePlayer();
    EXPECT_FALSE(ball->isDead());
    EXPECT_TRUE(body->simulated());
    Hold(1, 0.5f);
    EXPECT_GT(ball->transform().position().x, at.x);
}

// Entering two zones applies the reduction once: speed is 8 * 0.4 = 3.2, not reduced again by the
// second zone, and jump speed drops from 30 to 15. The component passed last identifies the zone,
// so leaving one does not end the other.
TEST_F(PlayerMovementTest, WeightlessZonesRestoreOnlyWhenTheLastIsLeft) {
    Ball({0, 10});
    eng::Component* a = &eng::GameObject::Create("zone-a")->transform();
    eng::Component* b = &eng::GameObject::Create("zone-b")->transform();
    ball->SetWeightLess(true, true, true, 0.5f, a);
    ball->SetWeightLess(true, true, true, 0.5f, b);
    EXPECT_FLOAT_EQ(body->gravityScale(), 1);
    EXPECT_FLOAT_EQ(ball->moveSpeed(), 8 * 0.4f);
    EXPECT_FLOAT_EQ(ball->jumpSpeed(), 15);

    // A weightless ball jumps in the air.
    InputController::jumpAction.Raise();
    EXPECT_FLOAT_EQ(body->velocity().y, 15);

    // The new factor works on the base speed, 8 * 3 = 24, and replaces the zone's 0.4. Leaving a
    // keeps that value, while leaving b, the last zone, brings back the plain 8.
    ball->UpdateMoveSpeed(3);
    ball->SetWeightLess(false, false, false, 1, a);
    EXPECT_FLOAT_EQ(body->gravityScale(), 1) << "still inside b";
    EXPECT_FLOAT_EQ(ball->moveSpeed(), 24);
    ball->SetWeightLess(false, false, false, 1, b);
    EXPECT_FLOAT_EQ(body->gravityScale(), 3);
    EXPECT_FLOAT_EQ(ball->moveSpeed(), 8);
    EXPECT_FLOAT_EQ(ball->jumpSpeed(), 30);

    // A zone destroyed with the ball inside it does not keep the ball weightless once the other is left.
    ball->SetWeightLess(true, true, true, 0.5f, a);
    ball->SetWeightLess(true, true, true, 0.5f, b);
    // No leave call is made for a after this, so the ball must discount the destroyed zone by
    // itself when b is left.
    eng::DestroyImmediate(&a->gameObject());
    ball->SetWeightLess(false, false, false, 1, b);
    EXPECT_FLOAT_EQ(body->gravityScale(), 3);
}

// Indexes start at 1 and follow the place in line. With three followers the last has 3; once the
// first leaves, the others move from 2 and 3 to 1 and 2.
TEST_F(PlayerMovementTest, FollowersAreNumberedByTheirPlace) {
    Ball();
    std::vector<game::ObjectFollowable*> f;
    for (int i = 0; i < 3; ++i) {
        auto* go = eng::GameObject::Create("follower");
        f.push_back(go->AddComponent<game::ObjectFollowable>());
        ball->AddFollowingObject(f.back());
    }
    EXPECT_EQ(f[2]->index, 3);
    ball->RemoveFollowingObject(f[0]);
    EXPECT_EQ(f[1]->index, 1);
    EXPECT_EQ(f[2]->index, 2);
    EXPECT_EQ(ball->GetAllFollowingObject().size(), 2u);

    // A follower destroyed without asking to leave drops out of the line, and the rest close up.
    auto* go = eng::GameObject::Create("follower");
    auto* last = go->AddComponent<game::ObjectFollowable>();
    ball->AddFollowingObject(last);
    eng::DestroyImmediate(&f[1]->gameObject());
    EXPECT_EQ(ball->GetAllFollowingObject(), (std::vector<game::ObjectFollowable*>{f[2], last}));
    // Removing the next follower renumbers the line, and the remaining one must get 1, which shows
    // that the destroyed follower no longer takes up a place.
    ball->RemoveFollowingObject(f[2]);
    EXPECT_EQ(ball->GetAllFollowingObject(), std::vector<game::ObjectFollowable*>{last});
    EXPECT_EQ(last->index, 1);
}

// Takes one ball through pairs of calls that change and restore its body. The steps share that
// ball, so each pair has to leave it usable for the next.
TEST_F(PlayerMovementTest, BodyOperationsOfLevelObjects) {
    Ground();
    Ball();
    Frames(10);
    ball->KinematicBody(true);
    EXPECT_TRUE(body->isKinematic());
    EXPECT_FALSE(ball->activeMove());
    EXPECT_FALSE(ball->activeJump());
    ball->DynamicBody();
    EXPECT_FALSE(body->isKinematic());

    // Shooting lowers gravity from 3 to 1 and drag from 2 to 0; the reset must bring both back.
    ball->BodyShoot();
    EXPECT_FLOAT_EQ(body->gravityScale(), 1);
    EXPECT_FLOAT_EQ(body->linearDrag(), 0);
    ball->ResetBodyShoot();
    EXPECT_FLOAT_EQ(body->gravityScale(), 3);
    EXPECT_FLOAT_EQ(body->linearDrag(), 2);

    body->setVelocity({3, -4});
    // A zero force isolates the side effect: the fall of -4 is cleared while the sideways speed of
    // 3 stays.
    ball->AddSpringForce({0, 0});
    EXPECT_FLOAT_EQ(body->velocity().x, 3);
    EXPECT_FLOAT_EQ(body->velocity().y, 0);

    ball->FreezePosition();
    EXPECT_EQ(body->constraints(), eng::kFreezeAll);
    ball->UnFreeze();
    EXPECT_EQ(body->constraints(), eng::kConstraintsNone);

    body->setVelocity({5, 1});
    // Switching input off stops sideways motion only, so a ball in mid-jump keeps its vertical
    // speed.
    GameController::ActiveInput(false);
    EXPECT_FLOAT_EQ(body->velocity().x, 0);
    EXPECT_FLOAT_EQ(body->velocity().y, 1);
}

// The lock is checked 0.3 s after the parent is set, whereas clearing the parent must unlock
// rotation at once, with no frame in between.
TEST_F(PlayerMovementTest, ReParentingLocksRotationAndTheFirstParentUnlocksIt) {
    Ground();
    Ball();
    auto* platform = eng::GameObject::Create("platform");
    Frames(5);
    ball->SetParent(&platform->transform());
    Seconds(0.3f);
    EXPECT_TRUE(body->freezeRotation());
    ball->SetParent(nullptr);
    EXPECT_FALSE(body->freezeRotation());

    ball->setIsInLuma(true);
    ball->SetParent(&platform->transform());
    EXPECT_EQ(ball->transform().parent(), nullptr) << "a carried ball ignores re-parenting";
}

// At scale 4 the ball's radius is 2, so from y = 2.12 its lower edge is 0.12 above the ground and
// its side 0.05 from the wall. A cast of unscaled size would miss the ground, and a ray that grew
// with the ball would hit the wall.
TEST_F(PlayerMovementTest, TheGroundCastGrowsWithTheBallButTheWallRayDoesNot) {
    Ground();
    Box({2.15f, 3}, {0.2f, 6}, "ground", "wall");  // face at x = 2.05, just off a big ball's edge
    Ball({0, 2.12f});
    ball->transform().setLocalScale({4, 4, 1});
    body->setGravityScale(0);
    body->setVelocity({0, -0.5f});
    eng::Runtime::StepFrames(3, 0.02f);
    EXPECT_TRUE(ball->isGrounded()) << "the cast's radius follows the scale";
    Hold(1, 0.05f);
    EXPECT_FALSE(ball->isWalled()) << "the wall ray keeps its authored length";
}

// The lanes differ only in the floor's tag. Angular drag is off and both spins are zeroed after
// settling, so the spin gained in the same 0.1 s can be compared directly as a ratio.
TEST_F(PlayerMovementTest, TheTorqueDoublesOnABoxAgainstAWall) {
    // Two balls pushing right against walls: one stands on a box, one on plain ground.
    auto* box = Box({0, -0.5f}, {6, 1}, "object-box", "box");
    box->AddComponent<eng::Rigidbody2D>()->setBodyType(eng::RigidbodyType2D::Kinematic);
    Box({20, -0.5f}, {6, 1}, "ground", "plain");
    Box({1.1f, 2}, {0.2f, 4}, "ground", "wall1");
    Box({21.1f, 2}, {0.2f, 4}, "ground", "wall2");
    std::vector<std::pair<game::PlayerMovement*, eng::Rigidbody2D*>> balls;
    for (float x : {0.45f, 20.45f}) {
        Ball({x, 0.5f});
        body->setAngularDrag(0);
        balls.push_back({ball, body});
    }
    Frames(20);
    for (auto& [pm, rb] : balls) {
        ASSERT_TRUE(pm->isGrounded());
        rb->setAngularVelocity(0);
    }
    ASSERT_NE(balls[0].first->curentBoxObject(), nullptr);
    Hold(1, 0.1f);
    ASSERT_TRUE(balls[0].first->isWalled());
    ASSERT_TRUE(balls[1].first->isWalled());
    float ratio = balls[0].second->angularVelocity() / balls[1].second->angularVelocity();
    // Friction against the wall makes the spin grow faster than the torque; the box ball clearly leads.
    EXPECT_GT(ratio, 1.5f);
}

// The game's classes are called only in the hooks they have: the frame and the contact manager
// tell them apart in this library as in the engine's.
TEST_F(PlayerMovementTest, TheGameClassesAreCalledOnlyInTheHooksTheyHave) {
    if (!eng::kCanTellOverriddenHooks) GTEST_SKIP() << "this compiler cannot tell";
    auto* go = eng::GameObject::Create("probe");
    go->SetActive(false);  // nothing wakes: the classes would look for their parts
    auto* movement = go->AddComponent<game::PlayerMovement>();
    auto* input = go->AddComponent<InputController>();
    using eng::Component;
    // The two classes give opposite answers for Update and FixedUpdate, so a check that returned
    // the same result for every hook would fail here.
    EXPECT_TRUE(eng::OverridesHook(movement, &Component::FixedUpdate));
    EXPECT_FALSE(eng::OverridesHook(movement, &Component::Update));
    EXPECT_FALSE(eng::OverridesHook(movement, &Component::LateUpdate));
    EXPECT_FALSE(eng::OverridesHook(movement, &Component::OnCollisionStay2D));
    EXPECT_TRUE(eng::OverridesHook(input, &Component::Update));
    EXPECT_FALSE(eng::OverridesHook(input, &Component::FixedUpdate));
    EXPECT_FALSE(eng::OverridesHook(input, &Component::OnTriggerEnter2D));
}
