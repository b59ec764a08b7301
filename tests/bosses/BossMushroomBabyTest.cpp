// The mushroom baby: the run from wall to wall, the launch after its second bump, the bounces
// under the speed caps, the dizzy spell it can be hurt in only once it has landed, and its death.
#include "bosses/ObjectBossMushroomBaby.h"
#include "tests/bosses/BossArena.h"

#include <algorithm>
#include <cmath>

using namespace game;
using BabyState = ObjectBossMushroomBaby::State;

namespace {

class Baby : public test::BossArena {
protected:
    void SetUp() override {
        BossArena::SetUp();
        Arena(12);
    }
    // The ball floats high above the arena, out of the boss's way, unless a test brings it down.
    void Place(float flyingForce = 0) {
        FloatingBall({-9, 9});
        boss = PlaceBoss<ObjectBossMushroomBaby>("bosses/mushroom-baby", {2, 1.15f, 0});
        ASSERT_TRUE(boss.get());
        if (flyingForce > 0) boss->m_startFlyingForce = flyingForce;
        Frames(2);
    }
    void Touch() {
        boss->OnBodyContact(ball->GetComponent<eng::Collider2D>());
        Frames(1);
        MoveBall({-9, 9});
        body->setVelocity({0, 0});
    }
    bool Until(BabyState s, float seconds) {
        return StepUntil(seconds, [&] { return boss.get() && boss->state() == s; });
    }
    eng::Ref<ObjectBossMushroomBaby> boss;
};

// Run right, bump, run left, bump: the second bump launches it, tilted toward its run; it
// bounces round the arena and the fourth bounce leaves it dizzy, under the caps all along.
TEST_F(Baby, TheSecondBumpLaunchesItAndTheFourthBounceStunsIt) {
    Box({0, 11.5f}, {30, 1}, "ground", "roof");  // a hard launch would leave an open arena
    Place(40000);  // a launch hard enough to need the caps
    ASSERT_TRUE(Fight(boss));
    EXPECT_FALSE(boss->transform().Find("fake-ground")) << "the disguise's ground outlived the intro";
    ASSERT_EQ(boss->state(), BabyState::Moving);
    EXPECT_EQ(boss->direction(), 1);
    ASSERT_TRUE(StepUntil(6, [&] { return shakes == 1; })) << "the run never met the right wall";
    EXPECT_EQ(boss->direction(), -1);
    EXPECT_EQ(boss->state(), BabyState::Moving);
    EXPECT_LT(boss->transform().localScale().x, 0) << "the body does not face its run";
    ASSERT_TRUE(StepUntil(8, [&] { return shakes == 2; })) << "the run never met the left wall";
    EXPECT_EQ(boss->state(), BabyState::Flying);
    EXPECT_TRUE(boss->transform().Find("smoke")->gameObject().activeSelf());
    eng::Rigidbody2D* rb = boss->GetComponent<eng::Rigidbody2D>();
    ASSERT_TRUE(StepUntil(3, [&] { return rb->velocity().y > 1; })) << "no launch";
    EXPECT_GE(boss->randAngle(), 25);
    EXPECT_LE(boss->randAngle(), 64);
    EXPECT_GT(rb->velocity().x, 0) << "the launch leans toward its run (it turned right at the left wall)";
    float fastest = 0;
    int bounces = 0;
    ASSERT_TRUE(StepUntil(20, [&] {
        // The caps apply after each step; the contact solver alone may overshoot within one.
        fastest = std::max({fastest, std::fabs(rb->velocity().x), std::fabs(rb->velocity().y)});
        bounces = std::max(bounces, boss->bounceCounter());
        return boss->state() == BabyState::Stun;
    })) << "it never tired of bouncing: " << bounces << " bounces";
    EXPECT_LE(fastest, 30.01f);
    EXPECT_GT(fastest, 25) << "the launch was too soft to show the caps";
    EXPECT_EQ(bounces, 4);
    EXPECT_FALSE(boss->transform().Find("smoke")->gameObject().activeSelf());
    EXPECT_TRUE(bossHp.empty());
}

// In the stun it cannot be hurt before it lands; landed, a bump takes a hit point and it runs
// again at once; left alone, it runs toward the ball after 3 s.
TEST_F(Baby, OnlyTheLandedDizzyBabyCanBeHurt) {
    Place();
    ASSERT_TRUE(Fight(boss));
    Seconds(1);  // past the ball's immortal start
    Touch();
    EXPECT_EQ(hub.health, (std::vector<int>{2})) << "a touch while it runs costs the ball";
    ASSERT_TRUE(Until(BabyState::Stun, 30));
    if (!boss->canHit()) {
        Touch();
        EXPECT_TRUE(bossHp.empty()) << "hurt before it landed";
        Seconds(1);  // the ball's immortal spell after the hurt
    }
    ASSERT_TRUE(StepUntil(3, [&] { return boss->canHit(); })) << "it never landed";
    EXPECT_EQ(boss->CurrentAnim(), ObjectBossMushroomBaby::ANIM_STUN);
    Touch();
    EXPECT_EQ(bossHp, (std::vector<int>{1}));
    EXPECT_EQ(boss->state(), BabyState::Moving) << "the bump ends the stun at once";
    EXPECT_FALSE(boss->canHit());

    // The next stun, left alone: 3 s, then the run toward the ball (on the left).
    ASSERT_TRUE(Until(BabyState::Stun, 30));
    ASSERT_TRUE(StepUntil(3, [&] { return boss->canHit(); }));
    const double t0 = eng::Time::time();
    ASSERT_TRUE(Until(BabyState::Moving, 4));
    EXPECT_LE(eng::Time::time() - t0, 3.05);
    EXPECT_EQ(boss->direction(), boss->transform().position().x > -9 ? -1 : 1);
}

TEST_F(Baby, ItsLastHitPointPlaysTheDeathThenPaysAndOpensTheWay) {
    Place();
    ASSERT_TRUE(Fight(boss));
    ASSERT_TRUE(Until(BabyState::Stun, 30));
    ASSERT_TRUE(StepUntil(3, [&] { return boss->canHit(); }));
    boss->m_currentHp = 1;
    EXPECT_TRUE(boss->TouchBall(ball->gameObject(), true));
    EXPECT_EQ(boss->state(), BabyState::Dead);
    EXPECT_FALSE(boss->transform().Find("contact")->gameObject().activeSelf()) << "the dead body still reports the ball";
    ASSERT_TRUE(StepUntil(3, [&] { return !boss.get(); })) << "the death never ended";
    Seconds(1);
    EXPECT_EQ(keys, (std::vector<std::string>{"mushroom-baby-beaten"}));
}

// Counts below 1 from a damaged template would launch or stun it at every step: they fall back to 1.
TEST_F(Baby, CountsBelowOneFallBackToOne) {
    FloatingBall({-9, 9});
    boss = PlaceBoss<ObjectBossMushroomBaby>("bosses/mushroom-baby", {2, 1.15f, 0});
    ASSERT_TRUE(boss.get());
    boss->m_maxMoveCount = 0;
    boss->m_maxBounceCount = -3;
    Frames(2);
    EXPECT_EQ(boss->m_maxMoveCount, 1);
    EXPECT_EQ(boss->m_maxBounceCount, 1);
    ASSERT_TRUE(Fight(boss));
    ASSERT_TRUE(StepUntil(6, [&] { return shakes == 1; }));
    EXPECT_EQ(boss->state(), BabyState::Flying) << "one bump is enough with a count of 1";
    ASSERT_TRUE(Until(BabyState::Stun, 6)) << "one bounce is enough with a count of 1";
}

} // namespace
