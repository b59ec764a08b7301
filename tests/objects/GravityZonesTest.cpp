// The low-gravity zone and the tiny planet.
#include "objects/ObjectTinyPlanet.h"
#include "objects/ObjectWeightLessZone.h"
#include "tests/support/game/ContentFixture.h"

#include <cmath>

using namespace game;

namespace {

// Checks how the low-gravity zone and the tiny planet change the ball's gravity scale, speeds and
// velocity, and that the change ends when the ball leaves. The gravity scale tells the states
// apart: 3 outside, 1 in a zone, 0 when a planet holds the ball. Tests teleport the ball and then
// run a few frames, because entering and leaving are noticed only while the simulation steps. The
// planet's sideways push is measured separately, with its pull switched off.
class Zones : public test::ContentTest {
protected:
    ObjectWeightLessZone* SpawnZone(eng::Vec3 at) {
        auto* go = Spawn("force/weightless-zone", at);
        auto* z = go->GetComponent<ObjectWeightLessZone>();
        return z;
    }
};

TEST_F(Zones, InsideTheBallJumpsAtAThirdAndMayJumpAgainInTheAirThenLeavingRestoresIt) {
    Ground();
    SpawnZone({2.8f, 3, 0});  // the ball stands in its outer band, clear of the inner box
    BallOnGround(0);
    Frames(5);
    ASSERT_TRUE(ball->weightLess());
    EXPECT_FLOAT_EQ(body->gravityScale(), 1);
    EXPECT_FLOAT_EQ(ball->jumpSpeed(), 30 * 0.3f);
    EXPECT_FLOAT_EQ(ball->moveSpeed(), ball->baseMoveSpeed() * 0.4f);
    InputController::jumpAction.Raise();
    Frames(1);
    EXPECT_NEAR(body->velocity().y, 9, 1.0);  // one frame of gravity and drag later
    Seconds(0.6f);
    ASSERT_FALSE(ball->isGrounded());
    InputController::jumpAction.Raise();  // in the air: a weightless ball jumps again
    Frames(1);
    // Gravity has been slowing the first jump for 0.6 s, so a speed above 8 can only come from a
    // second one.
    EXPECT_GT(body->velocity().y, 8);
    MoveBall({20, 0.5f});
    Frames(3);
    EXPECT_FALSE(ball->weightLess());
    EXPECT_FLOAT_EQ(body->gravityScale(), 3);
    EXPECT_FLOAT_EQ(ball->jumpSpeed(), 30);
}

TEST_F(Zones, TheInnerBoxTakesTheJumpAwayAndLeavingTheZoneLeavesNothingBehind) {
    auto* zone = SpawnZone({0, 0, 0});
    FloatingBall({-2.8f, 0});
    Frames(3);
    EXPECT_EQ(zone->entries(), 1);
    MoveBall({0, 0});  // deep inside: no jump
    Frames(3);
    EXPECT_EQ(zone->entries(), 2);
    EXPECT_FLOAT_EQ(ball->jumpSpeed(), 0);
    MoveBall({-3.2f, 0});  // back at the edge: full jump, still weightless
    Frames(3);
    // Coming back to the edge raises the count instead of lowering it, so it is not the number of
    // boxes the ball is in. The full exit below takes it from 3 to 0 at once.
    EXPECT_EQ(zone->entries(), 3);
    EXPECT_TRUE(ball->weightLess());
    EXPECT_FLOAT_EQ(ball->jumpSpeed(), 30);
    MoveBall({15, 0});
    Frames(3);
    // The inner box's entries went with the outer exit: the ball is itself again.
    EXPECT_EQ(zone->entries(), 0);
    EXPECT_FALSE(ball->weightLess());
    EXPECT_FLOAT_EQ(body->gravityScale(), 3);
    EXPECT_FLOAT_EQ(ball->moveSpeed(), ball->baseMoveSpeed());
}

TEST_F(Zones, NestedZonesKeepTheBallWeightlessUntilItHasLeftThemAll) {
    SpawnZone({0, 0, 0});
    SpawnZone({4, 0, 0});
    FloatingBall({-2.8f, 0});
    Frames(3);
    MoveBall({2, 2.8f});  // in both, at the outer edges
    Frames(3);
    // At x = 5 the ball is out of the zone centred on 0 but still in the one centred on 4, so the
    // first exit must not restore its weight.
    MoveBall({5, 2.8f});  // left the first
    Frames(3);
    EXPECT_TRUE(ball->weightLess());
    EXPECT_FLOAT_EQ(body->gravityScale(), 1);
    MoveBall({20, 0});
    Frames(3);
    EXPECT_FALSE(ball->weightLess());
    EXPECT_FLOAT_EQ(body->gravityScale(), 3);
}

TEST_F(Zones, AZoneGoingAwayWithTheBallInsideGivesItsWeightBack) {
    auto* zone = SpawnZone({0, 0, 0});
    FloatingBall({0, 0});
    Frames(3);
    ASSERT_TRUE(ball->weightLess());
    // The ball never moves out here, so its weight has to come back through the zone's own
    // removal.
    eng::Destroy(&zone->gameObject());
    Frames(2);
    EXPECT_FALSE(ball->weightLess());
}

class Planet : public test::ContentTest {
protected:
    ObjectTinyPlanet* SpawnPlanet(eng::Vec3 at) {
        auto* p = Spawn("force/tiny-planet", at)->GetComponent<ObjectTinyPlanet>();
        // Fixed intensities keep the results independent of the template; a test may still
        // override them after the spawn.
        p->m_data.suckIntensity = 20;
        p->m_data.ballMovementIntensity = 10;
        return p;
    }
};

TEST_F(Planet, PullsTheBallToItsCentreWithoutGravityAndLetsGoAtTheEdge) {
    auto* planet = SpawnPlanet({0, 0, 0});
    Frames(1);
    EXPECT_NEAR(planet->m_background->transform().localScale().x, 5, 1e-5);
    Ball({0, 7});
    // Drag would eat into the speed that the pull gives.
    body->setLinearDrag(0);
    Frames(3);
    ASSERT_EQ(planet->player(), body);
    EXPECT_FLOAT_EQ(body->gravityScale(), 0);
    EXPECT_LT(body->velocity().y, 0);
    // From (0, 7) the centre lies straight down, hence -1.
    EXPECT_NEAR(planet->forceDirection().y, -1, 1e-4);
    MoveBall({0, 30});
    Frames(3);
    EXPECT_EQ(planet->player(), nullptr);
    EXPECT_FLOAT_EQ(body->gravityScale(), 3);
}



} // namespace
namespace {


class PlanetPush : public Planet {
protected:
    // Returns the ball's sideways speed after holding a direction for half a second of game time,
    // whatever the frame length: 15 frames at 1/30, 60 at 1/120. The action is raised anew before
    // each frame to act as a held key.
    float SpeedAfterHolding(int dir, float frameDt) {
        auto* planet = SpawnPlanet({0, 0, 0});
        planet->m_data.suckIntensity = 0;  // only the push
        Ball({0, 7});
        body->setLinearDrag(0);
        Frames(3, frameDt);
        EXPECT_EQ(planet->player(), body);
        // Drops any speed gained while the planet was catching the ball, so only the held push is
        // measured.
        body->setVelocity({});
        int frames = static_cast<int>(std::lround(0.5f / frameDt));
        for (int i = 0; i < frames; ++i) {
            if (dir < 0) InputController::leftAction.Raise();
            else InputController::rightAction.Raise();
            Frames(1, frameDt);
        }
        return body->velocity().x;
    }
};

TEST_F(PlanetPush, OnTopLeftPushesTowardMinusXAndRightTowardPlusX) {
    EXPECT_LT(SpeedAfterHolding(-1, 1.0f / 60), -0.5f);
}

TEST_F(PlanetPush, RightPushesTowardPlusX) { EXPECT_GT(SpeedAfterHolding(1, 1.0f / 60), 0.5f); }

TEST_F(PlanetPush, ThePushPerSecondDoesNotChangeWithTheFrameRate) {
    float at30 = SpeedAfterHolding(1, 1.0f / 30);
    // A fresh fixture keeps the first run's planet and ball out of the second measurement.
    TearDown();
    SetUp();
    float at120 = SpeedAfterHolding(1, 1.0f / 120);
    EXPECT_NEAR(at30, at120, 0.1f * std::fabs(at120));
}

} // namespace
