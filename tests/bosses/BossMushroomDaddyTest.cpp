// The mushroom daddy: the disguise and the intro, the roll into a wall, the leap at the ball and
// the heavy landing, the dizzy spell in which alone it can be hurt, and the spores at half.
#include "bosses/ObjectBossMushroomDaddy.h"
#include "monsters/base/ObjectBulletMushroom.h"
#include "tests/bosses/BossArena.h"

using namespace game;
using DaddyState = ObjectBossMushroomDaddy::State;

namespace {

class Daddy : public test::BossArena {
protected:
    void SetUp() override {
        BossArena::SetUp();
        Arena(14);
    }
    void Place(bool fakeGround = true) {
        FloatingBall({-8, 9});
        eng::GameObject* go = Spawn("bosses/mushroom-daddy", {4, 1.3f, 0}, &level->transform());
        ASSERT_NE(go, nullptr);
        boss = go->GetComponent<ObjectBossMushroomDaddy>();
        if (!fakeGround) eng::DestroyImmediate(&go->transform().Find("fake-ground")->gameObject());
        Frames(2);
    }
    // A touch of the body's sensor; the pushed ball is put back over the arena.
    void Touch() {
        boss->OnBodyContact(ball->GetComponent<eng::Collider2D>());
        Frames(1);  // the push lands with the next physics step
        MoveBall({-8, 9});
        body->setVelocity({0, 0});
    }
    size_t Spores() { return eng::Scene::FindObjectsOfType<ObjectBulletMushroom>().size(); }
    bool Until(DaddyState s, float seconds) {
        return StepUntil(seconds, [&] { return boss.get() && boss->state() == s; });
    }
    eng::Ref<ObjectBossMushroomDaddy> boss;
};

// It rolls toward the ball, turns at the wall, leaps to where the ball is, lands with a shake
// and sits dizzy for 3 s.
TEST_F(Daddy, RollsIntoAWallLeapsAtTheBallAndLandsDizzy) {
    Place();
    ASSERT_TRUE(Fight(boss));
    EXPECT_FALSE(boss->transform().Find("fake-ground")) << "the disguise's ground outlived the intro";
    EXPECT_EQ(boss->direction(), -1);  // the ball is on the left
    ASSERT_TRUE(Until(DaddyState::Moving, 2));
    ASSERT_TRUE(StepUntil(8, [&] { return shakes == 1; })) << "the roll never met the wall";
    EXPECT_EQ(boss->direction(), 1);
    EXPECT_LT(boss->transform().position().x, -11);
    // The ball waits on the ground on the right: the leap comes down on it.
    MoveBall({6, 0.5f});
    body->setGravityScale(3);
    ASSERT_TRUE(Until(DaddyState::Jumping, 2));
    ASSERT_TRUE(StepUntil(5, [&] { return shakes == 2; })) << "no landing";
    EXPECT_NEAR(boss->transform().position().x, 6, 1.0f);
    ASSERT_TRUE(Until(DaddyState::Stun, 2));
    Seconds(2.9f);
    EXPECT_EQ(boss->state(), DaddyState::Stun);
    Seconds(0.2f);
    EXPECT_NE(boss->state(), DaddyState::Stun);
}

// Touches outside the stun cost the ball; in the stun the boss loses a hit point and moves on:
// at 3 of 5 it rolls, at 2 of 5 it fires a spore from each shot point, then rolls.
TEST_F(Daddy, OnlyTheDizzyBossIsHurtAndAtHalfItFiresSpores) {
    Place();
    boss->health = 5;
    boss->m_currentHp = 4;
    ASSERT_TRUE(Fight(boss));
    Seconds(1);  // past the ball's immortal start
    Touch();
    EXPECT_EQ(hub.health, (std::vector<int>{2}));
    EXPECT_TRUE(bossHp.empty());
    ASSERT_TRUE(Until(DaddyState::Stun, 15));
    size_t healthChanges = hub.health.size();
    Touch();
    EXPECT_EQ(hub.health.size(), healthChanges) << "a touch of the dizzy boss cost the ball";
    EXPECT_EQ(bossHp, (std::vector<int>{3}));
    EXPECT_EQ(boss->CurrentAnim(), "skill_1_1");  // 3 > 5 / 2: the roll
    ASSERT_TRUE(Until(DaddyState::Stun, 15));
    healthChanges = hub.health.size();
    Touch();
    EXPECT_EQ(hub.health.size(), healthChanges);
    EXPECT_EQ(bossHp, (std::vector<int>{3, 2}));
    EXPECT_EQ(boss->state(), DaddyState::Shooting);
    ASSERT_TRUE(StepUntil(2, [&] { return Spores() > 0; }));
    EXPECT_EQ(Spores(), 4u);
    ASSERT_TRUE(StepUntil(2, [&] { return boss->CurrentAnim() == "skill_1_1"; })) << "no roll after the spores";
}

// A ball beyond the arena's wall (back at a check point) does not draw the leap out of the arena.
TEST_F(Daddy, TheLeapStaysBetweenTheWalls) {
    Place();
    ASSERT_TRUE(Fight(boss));
    MoveBall({-22, 9});
    ASSERT_TRUE(Until(DaddyState::Jumping, 10));
    ASSERT_TRUE(Until(DaddyState::Stun, 6));
    EXPECT_GT(boss->transform().position().x, -14.0f);
    EXPECT_LT(boss->transform().position().x, 14.0f);
}

TEST_F(Daddy, AnIntroWithoutItsFakeGroundStillEndsInTheFight) {
    Place(false);
    EXPECT_TRUE(Fight(boss));
}

TEST_F(Daddy, TheLastHitPlaysTheDeathThenPays) {
    Place();
    boss->m_currentHp = 1;
    ASSERT_TRUE(Fight(boss));
    ASSERT_TRUE(Until(DaddyState::Stun, 15));
    boss->OnBodyContact(ball->GetComponent<eng::Collider2D>());
    ASSERT_TRUE(boss.get());
    EXPECT_EQ(boss->state(), DaddyState::Dead);
    EXPECT_EQ(boss->CurrentAnim(), ObjectBossMushroomDaddy::ANIM_DIE);
    ASSERT_TRUE(StepUntil(3, [&] { return !boss.get(); }));
    Seconds(1);
    EXPECT_EQ(keys, (std::vector<std::string>{"boss-beaten"}));
}

} // namespace
