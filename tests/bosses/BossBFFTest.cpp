// The BFF: the roll from wall to wall with a bump and a heart after each wall, the charge at the
// ball, the shout's blast, the stun in which alone the ball can hurt it, and its death.
#include "bosses/ObjectBossBFF.h"
#include "monsters/base/ObjectBulletHypnosis.h"
#include "tests/bosses/BossArena.h"

using namespace game;
using State = ObjectBossBFF::State;

namespace {

class BFF : public test::BossArena {
protected:
    // The ball floats high above the arena, out of the boss's way, unless a test brings it down.
    void SetUp() override {
        BossArena::SetUp();
        Arena(12);
        FloatingBall({-9, 9});
        boss = PlaceBoss<ObjectBossBFF>("bosses/bff", {0, 1.3f, 0});
        ASSERT_TRUE(boss.get());
        Frames(2);
    }
    std::vector<eng::Ref<ObjectBulletHypnosis>> Hearts() {
        std::vector<eng::Ref<ObjectBulletHypnosis>> out;
        for (auto* h : eng::Scene::FindObjectsOfType<ObjectBulletHypnosis>()) out.emplace_back(h);
        return out;
    }
    // Steps until the boss is in `s`, or the bound runs out.
    bool Until(State s, float seconds) {
        return StepUntil(seconds, [&] { return boss.get() && boss->state() == s; });
    }
    eng::Ref<ObjectBossBFF> boss;
};

// Roll right, bump, heart to the left; roll left, bump, heart to the right; charge at the ball.
TEST_F(BFF, RollsBumpsAndKissesTwiceThenChargesAtTheBall) {
    ASSERT_TRUE(Fight(boss));
    EXPECT_EQ(boss->state(), State::Move);
    EXPECT_EQ(boss->direction(), 1);
    ASSERT_TRUE(StepUntil(6, [&] { return shakes == 1; })) << "the boss never bumped the right wall";
    EXPECT_EQ(boss->direction(), -1);
    EXPECT_GT(boss->transform().position().x, 9);
    ASSERT_TRUE(Until(State::Attack, 6));
    EXPECT_EQ(boss->attackCounter(), 1);
    ASSERT_TRUE(StepUntil(2, [&] { return !Hearts().empty(); })) << "no heart";
    auto hearts = Hearts();
    const float x0 = hearts[0]->transform().position().x;
    Frames(10);
    ASSERT_TRUE(hearts[0].get());
    EXPECT_LT(hearts[0]->transform().position().x, x0) << "a heart blown while rolling left flies left";
    ASSERT_TRUE(Until(State::Move, 2));
    ASSERT_TRUE(StepUntil(8, [&] { return shakes == 2; })) << "the boss never bumped the left wall";
    EXPECT_EQ(boss->direction(), 1);
    ASSERT_TRUE(StepUntil(8, [&] { return boss->attackCounter() == 2 && boss->state() == State::Move; }));
    // The charge goes toward the ball, with the detection area out.
    EXPECT_TRUE(boss->transform().Find("detect")->gameObject().activeSelf());
    EXPECT_EQ(boss->direction(), boss->transform().position().x > -9 ? -1 : 1);
    EXPECT_TRUE(bossHp.empty()) << "the boss lost hit points outside its stun";
}

// The ball in the detection area: the shout charges, blasts a circle from 0 to 9 in 0.6 s, and
// the boss stands stunned for 3 s before it rolls again.
TEST_F(BFF, TheBallNearTheChargeSetsOffTheShoutThenTheStun) {
    ASSERT_TRUE(Fight(boss));
    ASSERT_TRUE(StepUntil(30, [&] { return boss->attackCounter() == 2 && boss->state() == State::Move; }));
    // Bring the ball just ahead of the charging boss, out of its body's reach.
    const float bx = boss->transform().position().x;
    MoveBall({bx + boss->direction() * 3.0f, 4.5f});
    ASSERT_TRUE(StepUntil(1, [&] { return boss->CurrentAnim() == ObjectBossBFF::ANIM_SKILL_2; })) << "no shout";
    EXPECT_EQ(boss->state(), State::Attack);
    EXPECT_EQ(boss->attackCounter(), 0);
    EXPECT_FALSE(boss->transform().Find("detect")->gameObject().activeSelf());
    MoveBall({-9, 9});
    ASSERT_TRUE(StepUntil(3, [&] { return boss->blastRadius() > 0; })) << "no blast";
    EXPECT_EQ(zooms, (std::vector<float>{1.3f, 1.0f}));
    const double t0 = eng::Time::time();
    float largest = 0;
    StepUntil(1, [&] {
        largest = std::max(largest, boss->blastRadius());
        return boss->blastRadius() == 0;
    });
    EXPECT_NEAR(eng::Time::time() - t0, 0.6, 0.05);
    EXPECT_GT(largest, 8.5f);
    EXPECT_LE(largest, 9.0f);
    ASSERT_EQ(boss->state(), State::Stun);
    EXPECT_FALSE(boss->transform().Find("spikes")->gameObject().activeSelf()) << "the stunned boss still shows its spikes";
    Seconds(2.9f);
    EXPECT_EQ(boss->state(), State::Stun);
    Seconds(0.2f);
    EXPECT_EQ(boss->state(), State::Move);
}

// The ball touching the boss: outside the stun it loses a health and is pushed away; in the stun
// the boss loses a hit point and rolls on; the last hit point goes straight to the reward.
TEST_F(BFF, OnlyTheStunnedBossCanBeHurt) {
    ASSERT_TRUE(Fight(boss));
    Seconds(1);  // past the ball's immortal start
    eng::Collider2D* ballCollider = ball->GetComponent<eng::Collider2D>();
    ASSERT_NE(ballCollider, nullptr);
    EXPECT_FALSE(boss->TouchBall(ball->gameObject(), boss->state() == State::Stun));
    EXPECT_EQ(hub.health, (std::vector<int>{2}));
    EXPECT_TRUE(bossHp.empty());

    // A real bump while stunned, with the boss down to its last hit point, ends the fight.
    ASSERT_TRUE(StepUntil(30, [&] { return boss->attackCounter() == 2 && boss->state() == State::Move; }));
    MoveBall({boss->transform().position().x + boss->direction() * 3.0f, 4.5f});
    ASSERT_TRUE(StepUntil(2, [&] { return boss->state() == State::Attack; }));
    MoveBall({-9, 9});
    ASSERT_TRUE(Until(State::Stun, 4));
    // Two hits in one stun: the first rolls it on at once, so the second lands outside the stun.
    body->setGravityScale(3);
    const eng::Vec3 at = boss->transform().position();
    const std::vector<int> healthBefore = hub.health;  // the shouts' blasts may have cost some
    MoveBall({at.x, at.y + 2.2f});
    ASSERT_TRUE(StepUntil(1, [&] { return !bossHp.empty(); })) << "the drop on the stunned boss did not hurt it";
    EXPECT_EQ(bossHp, (std::vector<int>{2}));
    EXPECT_EQ(boss->state(), State::Move);
    EXPECT_EQ(hub.health, healthBefore) << "the drop on the stunned boss cost the ball a health";

    // Dying in the stun: no roll, no shout, the reward and the key.
    boss->m_currentHp = 1;
    body->setGravityScale(0);
    MoveBall({-9, 9});
    ASSERT_TRUE(StepUntil(40, [&] { return boss->attackCounter() == 2 && boss->state() == State::Move; }));
    MoveBall({boss->transform().position().x + boss->direction() * 3.0f, 4.5f});
    ASSERT_TRUE(StepUntil(2, [&] { return boss->state() == State::Attack; }));
    MoveBall({-9, 9});
    ASSERT_TRUE(Until(State::Stun, 4));
    EXPECT_TRUE(boss->TouchBall(ball->gameObject(), true));
    Frames(1);
    EXPECT_FALSE(boss.get()) << "the boss outlived its last hit point";
    Seconds(1);
    EXPECT_EQ(keys, (std::vector<std::string>{"boss-beaten"}));
}

// A heart leaves from inside the boss: it flies through the boss and its sensors, and bursts on
// the ball.
TEST_F(BFF, AHeartPassesItsBossAndHitsTheBall) {
    ASSERT_TRUE(Fight(boss));
    Seconds(1);
    ASSERT_TRUE(Until(State::Attack, 8));
    ASSERT_TRUE(StepUntil(2, [&] { return !Hearts().empty(); }));
    auto heart = Hearts()[0];
    const float y = heart->transform().position().y;
    MoveBall({boss->transform().position().x - 6, y});
    ASSERT_TRUE(StepUntil(4, [&] { return !heart.get(); }));
    EXPECT_EQ(hub.health, (std::vector<int>{2}));
}

} // namespace
