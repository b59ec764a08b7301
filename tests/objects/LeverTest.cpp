// The lever catapult: the arc it throws on, the catapults it refuses, and a throw that lands.
#include "engine/physics/Physics2D.h"
#include "engine/time/Time.h"
#include "objects/ObjectLever.h"
#include "tests/support/game/ContentFixture.h"

#include <cmath>

using namespace game;

namespace {

class Lever : public test::ContentTest {
protected:
    // A catapult at `at`: pivot on the right, cup 2 to its left, throwing up to the right.
    ObjectLever* Catapult(eng::Vec2 at, eng::Vec2 end, float speed) {
        auto* go = Zone(at, {1, 1});
        go->SetActive(false);
        auto* pivot = eng::GameObject::Create("pivot");
        pivot->transform().SetParent(&go->transform(), false);
        pivot->transform().setLocalPosition({1, 0, 0});
        auto* cup = eng::GameObject::Create("cup");
        cup->transform().SetParent(&pivot->transform(), false);
        cup->transform().setLocalPosition({-2, 0, 0});
        auto* lever = go->AddComponent<ObjectLever>();
        lever->m_axisRotate = &pivot->transform();
        lever->m_startPoint = &cup->transform();
        lever->m_minAngle = {3, -1};  // drawn back below the pivot
        lever->m_maxAngle = {-1, 2};  // thrown up and back over the pivot
        lever->m_endPoint = end;
        lever->m_speed = speed;
        go->SetActive(true);
        return lever;
    }
};

// Where a body thrown with `v` from `from` is after `t` seconds under gravity `g`.
eng::Vec2 Flown(eng::Vec2 from, eng::Vec2 v, float g, float t) { return {from.x + v.x * t, from.y + v.y * t + 0.5f * g * t * t}; }

TEST_F(Lever, BothArcsReachTheTargetAndOutOfReachTargetsHaveNone) {
    struct Case {
        eng::Vec2 from, to;
        float speed;
        bool reachable;
    };
    const float g = -9.81f;
    const Case cases[] = {
        {{0, 0}, {10, 0}, 12, true},   {{0, 0}, {-8, 3}, 12, true}, {{2, 1}, {6, 5}, 11, true},
        {{0, 0}, {40, 0}, 5, false},   // too far for the speed
        {{0, 0}, {0, 5}, 20, false},   // straight above
        {{0, 0}, {5, 0}, 0, false},    // no speed
    };
    for (const Case& c : cases) {
        auto arc = ObjectLever::LaunchArc(c.from, c.to, c.speed, g);
        ASSERT_EQ(arc.has_value(), c.reachable) << c.to.x << "," << c.to.y;
        if (!arc) continue;
        for (auto [v, t] : {std::pair{arc->low, arc->lowTime}, std::pair{arc->high, arc->highTime}}) {
            EXPECT_TRUE(std::isfinite(t) && t > 0);
            EXPECT_NEAR(std::hypot(v.x, v.y), c.speed, 1e-3f);
            const eng::Vec2 end = Flown(c.from, v, g, t);
            EXPECT_NEAR(end.x, c.to.x, 1e-3f);
            EXPECT_NEAR(end.y, c.to.y, 1e-3f);
        }
        EXPECT_GT(arc->high.y, arc->low.y) << "the high arc is the steep one";
    }
}

TEST_F(Lever, CatapultThatCannotReachItsTargetIsRefusedWithALogLine) {
    BallOnGround(-3);
    test::LogCapture log;
    ObjectLever* lever = Catapult({0, 1}, {60, 0}, 5);
    EXPECT_TRUE(lever->refused());
    EXPECT_TRUE(log.Contains("refused"));
    EXPECT_TRUE(std::isfinite(lever->duration));
    lever->OnPlayPopBar(ball->GetComponent<eng::CircleCollider2D>());
    Seconds(1);
    EXPECT_EQ(lever->m_currentState, ObjectLever::State::Idle) << "a refused catapult takes no ball";
}

TEST_F(Lever, ThrownBallLandsOnTheTargetAfterTheFlightTimeUnderTheWorldGravity) {
    auto* pm = FloatingBall({-1.5f, 1});
    ObjectLever* lever = Catapult({0, 1}, {8, 4}, 12);
    EXPECT_NEAR(lever->m_endPoint.y, 5, 1e-4f);
    ASSERT_FALSE(lever->refused());
    lever->OnPlayPopBar(ball->GetComponent<eng::CircleCollider2D>());
    EXPECT_EQ(lever->m_currentState, ObjectLever::State::Ready);
    // Touches while it is busy are ignored.
    lever->OnPlayPopBar(ball->GetComponent<eng::CircleCollider2D>());
    ASSERT_TRUE(StepUntil(5, [&] { return body->bodyType() == eng::RigidbodyType2D::Dynamic && body->gravityScale() == 1; }))
        << "never thrown";
    const double thrown = eng::Time::time();
    const eng::Vec2 from = ball->transform().position().xy();
    EXPECT_NEAR(from.x, lever->m_firePoint.x, 1e-3f);
    // The ball flies under the world gravity with scale 1: the arc was worked out with it.
    const eng::Vec2 g = eng::Physics2D::gravity();
    EXPECT_NEAR(body->velocity().x, lever->m_velocity.x, 0.3f);
    StepUntilTime(thrown + lever->duration - 1.0 / 120);
    // The target is placed in the catapult's own space: (8, 4) from a catapult at (0, 1).
    EXPECT_NEAR(ball->transform().position().x, 8, 0.3f);
    EXPECT_NEAR(ball->transform().position().y, 5, 0.3f);
    Frames(3);
    EXPECT_EQ(body->gravityScale(), 3) << "the flight ends after its time";
    EXPECT_LT(g.y, 0);
    EXPECT_EQ(pm->transform().parent(), pm->firstParent());
    ASSERT_TRUE(StepUntil(5, [&] { return lever->m_currentState == ObjectLever::State::Idle; })) << "never back at rest";
}

} // namespace

namespace {
class CarrierTemplates : public test::ContentTest {};

// The shipped carriers build and run without a complaint (a catapult out of reach would log).
TEST_F(CarrierTemplates, BuildAndRunQuietly) {
    SpawnQuietly({"force/lever", "force/luma-spawner", "force/luma-bubble", "level/bubble-celeste-spawner",
                  "level/teleport-pipe", "level/canon-ball", "level/portal"});
}
} // namespace
