// The turtle: two single shots, the charge that bounces off one wall and is stopped dizzy by the
// next, the head that alone can be hurt in the stun, and the fans once down to half.
#include "bosses/ObjectBossTurtle.h"
#include "monsters/base/ObjectEnemyBullet.h"
#include "tests/bosses/BossArena.h"

using namespace game;

namespace {

class Turtle : public test::BossArena {
protected:
    void SetUp() override {
        BossArena::SetUp();
        Arena(14);
    }
    // The ball floats high over the arena unless a test brings it down.
    void Place(float scaleX = 1) {
        FloatingBall({-12, 9});
        eng::GameObject* go = Spawn("bosses/turtle", {0, 0.95f, 0}, &level->transform());
        ASSERT_NE(go, nullptr);
        go->transform().setLocalScale({scaleX, 1, 1});
        boss = go->GetComponent<ObjectBossTurtle>();
        Frames(2);
    }
    std::vector<eng::Ref<ObjectEnemyBullet>> Bullets() {
        std::vector<eng::Ref<ObjectEnemyBullet>> out;
        for (auto* b : eng::Scene::FindObjectsOfType<ObjectEnemyBullet>()) out.emplace_back(b);
        return out;
    }
    // Steps through the shots and the charge until the boss stands stunned.
    bool UntilStunned(float seconds = 20) {
        return StepUntil(seconds, [&] { return boss.get() && boss->stunned(); });
    }
    eng::Ref<ObjectBossTurtle> boss;
};

TEST_F(Turtle, FanDirectionsStayOnTheirSideOfTheHorizontal) {
    struct Case {
        float angle;
        int direction;
        eng::Vec2 expected;
    } cases[] = {
        {30, 1, {0.866f, 0.5f}},     {-10, 1, {0.985f, 0.174f}}, {0, 1, {1, 0}},
        {30, -1, {-0.866f, 0.5f}},   {-10, -1, {-0.985f, -0.174f}}, {40, 0, {-0.766f, 0.643f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " facing " << c.direction);
        const eng::Vec2 d = ObjectBossTurtle::FanDirection(c.angle, c.direction);
        EXPECT_NEAR(d.x, c.expected.x, 1e-3f);
        EXPECT_NEAR(d.y, c.expected.y, 1e-3f);
    }
}

// Two single shots ahead, the charge off the far wall and back into the near one, the stun.
TEST_F(Turtle, ShootsTwiceThenChargesWallToWallAndIsStunned) {
    Place();
    ASSERT_TRUE(Fight(boss));
    EXPECT_EQ(boss->direction(), 1);
    ASSERT_TRUE(StepUntil(4, [&] { return Bullets().size() == 1; }));
    auto first = Bullets()[0];
    const float x0 = first->transform().position().x;
    Frames(5);
    EXPECT_GT(first->transform().position().x, x0);
    ASSERT_TRUE(StepUntil(4, [&] { return Bullets().size() >= 1 && boss->CurrentAnim() == ObjectBossTurtle::ANIM_ATTACK_3_1; }));
    ASSERT_TRUE(StepUntil(6, [&] { return shakes == 1; })) << "the charge never met the first wall";
    EXPECT_EQ(boss->direction(), -1);
    EXPECT_EQ(boss->wallHits(), 1);
    EXPECT_GT(boss->transform().position().x, 10);
    ASSERT_TRUE(UntilStunned(8)) << "the second wall did not stop it";
    EXPECT_EQ(shakes, 2);
    EXPECT_LT(boss->transform().position().x, -10);
    EXPECT_FALSE(boss->moving());
    Seconds(4.9f);
    EXPECT_TRUE(boss->stunned());
    Seconds(0.2f);
    EXPECT_FALSE(boss->stunned());
    EXPECT_TRUE(bossHp.empty());
}

// The head in the stun costs the boss a hit point and ends the stun; the body then is harmless to
// the ball; outside the stun the body costs the ball a health and the head does nothing.
TEST_F(Turtle, OnlyTheStunnedHeadCanBeHurt) {
    Place();
    ASSERT_TRUE(Fight(boss));
    Seconds(1);  // past the ball's immortal start
    eng::Collider2D* c = ball->GetComponent<eng::Collider2D>();
    boss->HeadOnHit(c);
    EXPECT_TRUE(bossHp.empty());
    boss->BodyOnHit(c);
    EXPECT_EQ(hub.health, (std::vector<int>{2}));
    ASSERT_TRUE(UntilStunned());
    boss->BodyOnHit(c);
    EXPECT_EQ(hub.health, (std::vector<int>{2}));
    boss->HeadOnHit(c);
    const int left = boss->health - 1;
    EXPECT_EQ(bossHp, (std::vector<int>{left}));
    EXPECT_FALSE(boss->stunned());
    EXPECT_EQ(boss->CurrentAnim(), ObjectBossTurtle::ANIM_ATTACK_3_5_STUN_END);
    boss->HeadOnHit(c);  // no second hit from the same stun
    EXPECT_EQ(bossHp, (std::vector<int>{left}));
    // Recovered, it shoots again.
    ASSERT_TRUE(StepUntil(4, [&] { return boss->CurrentAnim() == ObjectBossTurtle::ANIM_ATTACK_1; }));
}

// The choice at a stun end: fans at half or less (integer half), else single shots.
TEST_F(Turtle, FansBeginAtHalfTheHitPoints) {
    struct Case {
        int health, hp;
        bool fan;
    } cases[] = {{5, 3, false}, {5, 2, true}, {6, 4, false}, {6, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hp << " of " << c.health);
        Place();
        boss->health = c.health;
        boss->m_currentHp = c.hp;
        ASSERT_TRUE(Fight(boss));
        ASSERT_TRUE(UntilStunned());
        const size_t before = Bullets().size();
        ASSERT_TRUE(StepUntil(7, [&] { return !boss->stunned(); }));
        ASSERT_TRUE(StepUntil(1, [&] { return boss->CurrentAnim() != ObjectBossTurtle::ANIM_ATTACK_3_5_STUN_END; }));
        if (c.fan) {
            EXPECT_EQ(boss->CurrentAnim(), ObjectBossTurtle::ANIM_ATTACK_2);
            ASSERT_EQ(boss->shotDirections().size(), 3u);
            for (eng::Vec2 d : boss->shotDirections()) {
                // Facing +x after the second wall turned it round.
                EXPECT_GT(d.x * boss->direction(), 0);
                if (boss->direction() > 0) {
                    EXPECT_GE(d.y, 0);
                }
            }
            ASSERT_TRUE(StepUntil(2, [&] { return Bullets().size() >= before + 3; })) << "a fan is three bullets";
        } else {
            EXPECT_TRUE(boss->shotDirections().empty());
            EXPECT_EQ(boss->CurrentAnim(), ObjectBossTurtle::ANIM_IDLE);
        }
        eng::Destroy(&boss->gameObject());
        eng::Destroy(&ball->gameObject());
        for (auto& b : Bullets()) eng::Destroy(&b->gameObject());
        Frames(2);
    }
}

TEST_F(Turtle, TheLastHitPlaysTheDeathAndPaysTheReward) {
    Place();
    boss->m_currentHp = 1;
    ASSERT_TRUE(Fight(boss));
    Seconds(1);
    ASSERT_TRUE(UntilStunned());
    boss->HeadOnHit(ball->GetComponent<eng::Collider2D>());
    ASSERT_TRUE(boss.get());
    EXPECT_EQ(boss->CurrentAnim(), ObjectBossTurtle::ANIM_DEAD);
    EXPECT_TRUE(hub.health.empty()) << "the last hit cost the ball a health";
    ASSERT_TRUE(StepUntil(3, [&] { return !boss.get(); }));
    Seconds(1);
    EXPECT_EQ(keys, (std::vector<std::string>{"boss-beaten"}));
}

TEST_F(Turtle, ANegativeScaleStartsItFacingLeft) {
    Place(-1);
    ASSERT_TRUE(Fight(boss));
    EXPECT_EQ(boss->direction(), -1);
    ASSERT_TRUE(StepUntil(4, [&] { return Bullets().size() == 1; }));
    auto b = Bullets()[0];
    const float x0 = b->transform().position().x;
    Frames(5);
    EXPECT_LT(b->transform().position().x, x0);
}

} // namespace
