// Springs: the push they give, the class latch that lets one launch through per contact, and
// the sheep's sides.
#include "objects/ObjectBodySheep.h"
#include "objects/ObjectSheepCloud.h"
#include "objects/ObjectSheepRoll.h"
#include "objects/base/ObjectSprings.h"
#include "objects/ObjectSpringsCircle.h"
#include "objects/ObjectSpringsCloud.h"
#include "engine/time/Time.h"
#include "level/MovingPlatform.h"
#include "tests/support/game/ContentFixture.h"

#include <cmath>

using namespace game;

namespace {

class Springs : public test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        GameController::onSpringModeEvent.Add([this](eng::Vec2 f) {
            pet.push_back(f);
            // What the ball has the moment the spring has pushed, before the physics applies it.
            atLaunch.push_back(body ? body->velocity() : eng::Vec2{});
        });
    }
    // A ball without gravity or drag, so a push shows as exactly force x step / mass.
    PlayerMovement* StillBall(eng::Vec2 at) {
        auto* pm = FloatingBall(at);
        body->setLinearDrag(0);
        return pm;
    }
    eng::GameObject* SpawnSpring(const std::string& key, eng::Vec3 at, float force, float rotation = 0) {
        eng::GameObject* go = Spawn(key, at);
        go->transform().setRotation(rotation);
        if (auto* s = go->GetComponent<ObjectSprings>()) s->m_force = force;
        if (auto* s = go->GetComponent<ObjectSpringsCloud>()) s->m_force = force;
        if (auto* s = go->GetComponent<ObjectSpringsCircle>()) s->m_force = force;
        return go;
    }
    std::vector<eng::Vec2> pet, atLaunch;
};

TEST_F(Springs, LaunchReplacesTheVerticalSpeedKeepsTheSidewaysOneAndAddsTheForceOnce) {
    SpawnSpring("force/spring", {0, 0, 0}, 300);
    StillBall({0, 3});
    body->setVelocity({2, -6});  // falling and drifting right onto the pad
    ASSERT_TRUE(StepUntil(1, [&] { return !pet.empty(); })) << "the spring never fired";
    ASSERT_EQ(pet.size(), 1u);
    EXPECT_NEAR(pet[0].x, 0, 1e-4);
    EXPECT_NEAR(pet[0].y, 300, 1e-3);
    EXPECT_NEAR(atLaunch[0].y, 0, 1e-5) << "the fall is not cancelled before the push";
    EXPECT_NEAR(atLaunch[0].x, 2, 1e-3);
    float dt = eng::Time::fixedDeltaTime();
    Frames(2);
    // One push: force x step / mass, and nothing more however long the ball stays.
    EXPECT_NEAR(body->velocity().y, 300 * dt / body->mass(), 1e-3);
    EXPECT_NEAR(body->velocity().x, 2, 1e-2);
}

TEST_F(Springs, TurnedSpringsPushAlongTheirTiltedAxis) {
    struct Case {
        float rotation;
        eng::Vec2 push;
    };
    for (Case c : {Case{0, {0, 1}}, Case{90, {-1, 0}}, Case{180, {0, -1}}, Case{-90, {1, 0}}}) {
        SCOPED_TRACE(c.rotation);
        pet.clear();
        auto* spring = SpawnSpring("force/spring", {0, 0, 0}, 100, c.rotation);
        StillBall(spring->transform().TransformPoint({0, 0.55f, 0}).xy());
        ASSERT_TRUE(StepUntil(0.5f, [&] { return !pet.empty(); }));
        EXPECT_NEAR(pet[0].x, 100 * c.push.x, 1e-3);
        EXPECT_NEAR(pet[0].y, 100 * c.push.y, 1e-3);
        eng::Destroy(spring);
        eng::Destroy(&ball->gameObject());
        Frames(2);
    }
}

TEST_F(Springs, BallFallingBackWithoutLeavingGetsNoSecondLaunch) {
    auto* spring = SpawnSpring("force/spring", {0, 0, 0}, 40);
    ShippedBall({0, 0.8f});  // a small push: the ball hops and falls back inside the pad
    ASSERT_TRUE(StepUntil(0.5f, [&] { return !pet.empty(); }));
    Seconds(1.5f);
    EXPECT_EQ(pet.size(), 1u);
    EXPECT_TRUE(spring->GetComponent<ObjectSprings>()->collid());
    // Leaving frees it, and the next entry launches again.
    MoveBall({6, 3});
    Frames(3);
    EXPECT_FALSE(spring->GetComponent<ObjectSprings>()->collid());
    MoveBall({0, 0.8f});
    ASSERT_TRUE(StepUntil(0.5f, [&] { return pet.size() == 2; }));
}

TEST_F(Springs, OneLatchPerClassSoASpringAndASpringCloudBothFireOnOneContact) {
    auto* a = SpawnSpring("force/spring", {0, 0, 0}, 50);
    auto* b = SpawnSpring("force/spring", {0.2f, 0, 0}, 50);
    auto* cloud = SpawnSpring("force/spring-cloud", {0, 0.2f, 0}, 50);
    StillBall({0, 0.6f});
    Frames(2);
    ASSERT_EQ(pet.size(), 2u) << "one straight spring and the spring cloud, not both straight springs";
    EXPECT_TRUE(a->GetComponent<ObjectSprings>()->collid());
    EXPECT_TRUE(b->GetComponent<ObjectSprings>()->collid());
    EXPECT_TRUE(cloud->GetComponent<ObjectSpringsCloud>()->collid());
}

TEST_F(Springs, LeavingAnySpringOfTheClassFreesThemAllButOtherObjectsDoNot) {
    auto* a = SpawnSpring("force/spring", {0, 0, 0}, 50);
    auto* far = SpawnSpring("force/spring", {8, 0, 0}, 50);
    StillBall({0, 0.6f});
    Frames(2);
    ASSERT_EQ(pet.size(), 1u);
    EXPECT_TRUE(far->GetComponent<ObjectSprings>()->collid());
    // A bare "Player" shape without the ball's parts neither fires nor frees.
    auto* shape = PlayerShape({8, 0.6f});
    Frames(2);
    eng::Destroy(shape);
    Frames(2);
    EXPECT_TRUE(a->GetComponent<ObjectSprings>()->collid());
    MoveBall({4, 3});  // leaves the first one: every straight spring is free again
    Frames(3);
    EXPECT_FALSE(far->GetComponent<ObjectSprings>()->collid());
    MoveBall({8, 0.6f});
    Frames(3);
    EXPECT_EQ(pet.size(), 2u);
}

TEST_F(Springs, CircleSpringPushesAwayFromItsCentreAndNotAtAllFromItsCentre) {
    auto* circle = SpawnSpring("force/spring-circle", {0, 0, 0}, 100);
    StillBall({-1.5f, 0});
    ASSERT_TRUE(StepUntil(0.5f, [&] { return !pet.empty(); }));
    EXPECT_LT(pet[0].x, -90);
    EXPECT_NEAR(pet[0].y, 0, 20);
    eng::Destroy(circle);
    eng::Destroy(&ball->gameObject());
    Frames(2);
    pet.clear();
    auto* centred = SpawnSpring("force/spring-circle", {20, 0, 0}, 100);
    auto* ghost = PlayerShape({20, 0});  // keep a non-ball in the middle: nothing
    Frames(2);
    EXPECT_TRUE(pet.empty());
    eng::Destroy(ghost);
    auto* pm = StillBall({20, 0});
    pm->gameObject().GetComponent<eng::CircleCollider2D>()->isTrigger = true;  // stays at the centre
    ASSERT_TRUE(StepUntil(0.5f, [&] { return !pet.empty(); }));
    EXPECT_EQ(pet[0], (eng::Vec2{0, 0}));
    EXPECT_TRUE(centred->GetComponent<ObjectSpringsCircle>()->collid());
}

// The side of the sheep the ball is on, as seen from the sheep.
TEST(SheepSides, ClassifiedByTheLongerDistanceWithTiesVertical) {
    using D = ObjectBodySheep::Direction;
    struct Case {
        eng::Vec2 ball;
        D side;
    };
    const Case cases[] = {
        {{0, 2}, D::Top},   {{0, -2}, D::Bottom}, {{2, 0}, D::Right},  {{-2, 0}, D::Left},
        {{1, 1}, D::Top},   {{-1, 1}, D::Top},    {{1, -1}, D::Bottom}, {{-1, -1}, D::Bottom},
        {{2, 1.9f}, D::Right}, {{-2, -1.9f}, D::Left}, {{0, 0}, D::Top},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ball.x << "," << c.ball.y);
        EXPECT_EQ(ObjectBodySheep::GetDirection({0, 0}, c.ball), c.side);
    }
}

class Sheep : public Springs {};

TEST_F(Sheep, BallLandingOnTheSheepIsStoppedAndSprungAndASideHitInTheAirRollsItAway) {
    Ground();
    auto* sheep = Spawn("force/sheep-roll", {0, 0.8f, 0});
    Frames(30);
    ShippedBall({0, 4});
    ASSERT_TRUE(StepUntil(1.5f, [&] { return !pet.empty(); })) << "the sheep never sprang the ball";
    EXPECT_NEAR(pet[0].y, 3000, 1e-2);
    EXPECT_NEAR(atLaunch[0].y, 0, 1e-4);
    auto* roll = sheep->GetComponent<ObjectSheepRoll>();
    EXPECT_FALSE(roll->isRoll());
    // A ball in the air coming from the left sets it rolling to the right.
    eng::Destroy(&ball->gameObject());
    Frames(2);
    FloatingBall({-1.6f, 0.9f});
    body->setVelocity({4, 0});
    ASSERT_TRUE(StepUntil(1, [&] { return roll->isRoll(); }));
    EXPECT_EQ(roll->direction(), 1);
    Frames(10);
    EXPECT_GT(sheep->GetComponent<eng::Rigidbody2D>()->velocity().x, 7);
}

TEST_F(Sheep, SheepCloudLaunchesAtFirstTouchThenOnlyOnJumpUntilTheBallHasStoodOnGround) {
    auto* cloud = Spawn("force/sheep-cloud", {0, 0, 0});
    auto* sc = cloud->GetComponent<ObjectSheepCloud>();
    sc->m_force = 60;
    StillBall({0, 0.6f});
    Frames(2);
    ASSERT_EQ(pet.size(), 1u) << "the first touch launches";
    Seconds(1);
    EXPECT_TRUE(sc->isTransform());
    MoveBall({5, 5});
    Frames(2);
    EXPECT_FALSE(sc->collid());
    MoveBall({0, 0.6f});  // back on it without having stood on ground: waits for jump
    Frames(5);
    EXPECT_EQ(pet.size(), 1u);
    InputController::jumpAction.Raise();
    Frames(1);
    EXPECT_EQ(pet.size(), 2u);
}

// A kinematic path platform of two nodes, 10 units apart from left to right.
MovingPlatform* PlatformToTheRight() {
    auto* go = eng::GameObject::Create("platform");
    go->SetActive(false);
    go->AddComponent<eng::Rigidbody2D>()->setBodyType(eng::RigidbodyType2D::Kinematic);
    auto* path = go->AddComponent<MovingPlatform>();
    path->localNodes = {{0, 0, 0}, {10, 0, 0}};
    path->waitTimes = {0, 0};
    go->SetActive(true);
    return path;
}

TEST_F(Sheep, TheSheepCloudHoldsItsPlatformUntilItHasTurnedIntoASheep) {
    MovingPlatform* path = PlatformToTheRight();
    eng::GameObject* go = &path->gameObject();
    path->speed = 40;
    path->autoStart = true;
    auto* cloud = Spawn("force/sheep-cloud", {0, 0, 0}, &go->transform());
    auto* sc = cloud->GetComponent<ObjectSheepCloud>();
    sc->m_movingPlatform = go;
    Seconds(1);
    EXPECT_NEAR(go->transform().position().x, 0, 1e-3) << "a cloud's platform stands still";
    StillBall({0, 0.6f});
    Frames(2);
    ASSERT_EQ(pet.size(), 1u);
    ASSERT_TRUE(StepUntil(2, [&] { return go->transform().position().x > 0.5f; })) << "the sheep never set off";
    EXPECT_TRUE(sc->isTransform());
    Seconds(0.5f);
    EXPECT_EQ(sc->direction(), 1);
    EXPECT_LT(sc->m_animator->transform().localScale().x, 0) << "the sheep faces the way it travels";
}

} // namespace

namespace {

// The cloud's look faces its platform's direction from the start, before it has turned into a
// sheep or moved at all.
TEST_F(Sheep, TheSheepCloudStartsFacingItsPlatformsDirection) {
    for (int dir : {1, -1}) {
        SCOPED_TRACE(dir);
        MovingPlatform* path = PlatformToTheRight();
        eng::GameObject* go = &path->gameObject();
        Frames(1);
        path->m_dir = dir;  // a platform set to run back along its nodes
        auto* cloud = Spawn("force/sheep-cloud", {0, 0, 0}, &go->transform());
        auto* sc = cloud->GetComponent<ObjectSheepCloud>();
        sc->m_movingPlatform = go;
        const float base = std::abs(sc->m_animator->transform().localScale().x);
        Frames(2);
        EXPECT_EQ(sc->direction(), dir);
        EXPECT_FLOAT_EQ(sc->m_animator->transform().localScale().x, base * static_cast<float>(-dir));
        EXPECT_FALSE(sc->isTransform());
        eng::Destroy(go);
        Frames(1);
    }
}

} // namespace
