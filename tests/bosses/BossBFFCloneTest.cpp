// The BFF's clone: two hearts then a stun straight away (no charge), a bump in the stun answered
// by the shout at once, and the roll again once the blast is over.
#include "bosses/ObjectBossBFFClone.h"
#include "tests/bosses/BossArena.h"

using namespace game;
using State = ObjectBossBFF::State;

namespace {

// Places the clone at the centre of a walled arena, with the ball parked high on the left so that
// it does not interfere until a test moves it.
class BFFClone : public test::BossArena {
protected:
    void SetUp() override {
        BossArena::SetUp();
        Arena(12);
        FloatingBall({-9, 9});
        boss = PlaceBoss<ObjectBossBFFClone>("bosses/bff-clone", {0, 1.3f, 0});
        // A fatal failure in SetUp makes the framework skip the test body, so the tests may use
        // boss without checking it first.
        ASSERT_TRUE(boss.get());
        Frames(2);
    }
    // Waits for the stun, which follows the second heart. The null check lets a vanished boss end
    // in a timeout, not a crash.
    bool SecondKissDone(float seconds) {
        return StepUntil(seconds, [&] { return boss.get() && boss->state() == State::Stun; });
    }
    // Reads as null once the clone is destroyed, which the last test relies on.
    eng::Ref<ObjectBossBFFClone> boss;
};

TEST_F(BFFClone, StandsStunnedAfterItsSecondHeartThenRollsAgain) {
    ASSERT_TRUE(Fight(boss));
    int kissesBeforeStun = 0;
    ASSERT_TRUE(StepUntil(30, [&] {
        // The peak is sampled on the way, because the count is back at 0 once the stun begins.
        kissesBeforeStun = std::max(kissesBeforeStun, boss->attackCounter());
        return boss->state() == State::Stun;
    })) << "the clone never tired";
    EXPECT_EQ(kissesBeforeStun, 2);
    EXPECT_EQ(shakes, 2) << "two wall bumps come before the stun";
    EXPECT_EQ(boss->attackCounter(), 0) << "the stun starts the count again";
    EXPECT_EQ(boss->CurrentAnim(), ObjectBossBFF::ANIM_STUN);
    EXPECT_TRUE(zooms.empty()) << "no shout comes before the stun";
    // Together the two waits bracket the stun's length: still stunned after 2.9 seconds, rolling
    // by 3.1.
    Seconds(2.9f);
    EXPECT_EQ(boss->state(), State::Stun);
    Seconds(0.2f);
    EXPECT_EQ(boss->state(), State::Move);
    EXPECT_TRUE(bossHp.empty());
}

TEST_F(BFFClone, ABumpInTheStunHurtsItAndSetsOffTheShoutThenTheRoll) {
    ASSERT_TRUE(Fight(boss));
    Seconds(1);
    // Outside the stun the ball pays.
    EXPECT_FALSE(boss->TouchBall(ball->gameObject(), boss->state() == State::Stun));
    EXPECT_EQ(hub.health, (std::vector<int>{2}));
    ASSERT_TRUE(SecondKissDone(30));
    // Gives the parked ball weight, so that it falls onto the clone from 2.2 above.
    body->setGravityScale(3);
    const eng::Vec3 at = boss->transform().position();
    MoveBall({at.x, at.y + 2.2f});
    ASSERT_TRUE(StepUntil(1, [&] { return !bossHp.empty(); })) << "the drop on the stunned clone did not hurt it";
    EXPECT_EQ(bossHp, (std::vector<int>{1}));
    EXPECT_EQ(boss->state(), State::Attack);
    EXPECT_EQ(boss->CurrentAnim(), ObjectBossBFF::ANIM_SKILL_2) << "the bump was not answered by the shout";
    // Takes the weight off again and parks the ball, so a second bump cannot disturb the blast.
    body->setGravityScale(0);
    MoveBall({-9, 9});
    ASSERT_TRUE(StepUntil(3, [&] { return boss->blastRadius() > 0; })) << "no blast";
    ASSERT_TRUE(StepUntil(1, [&] { return boss->blastRadius() == 0; }));
    EXPECT_EQ(boss->state(), State::Move) << "the clone rolls on after its blast, no second stun";
    EXPECT_EQ(boss->attackCounter(), 0);
}

TEST_F(BFFClone, ItsLastHitPointInTheStunEndsItWithoutAShout) {
    ASSERT_TRUE(Fight(boss));
    Seconds(1);
    ASSERT_TRUE(SecondKissDone(30));
    // One hit point left makes the next touch the last.
    boss->m_currentHp = 1;
    EXPECT_TRUE(boss->TouchBall(ball->gameObject(), true));
    Frames(1);
    EXPECT_FALSE(boss.get()) << "the clone outlived its last hit point";
    EXPECT_TRUE(zooms.empty());
    Seconds(1);
    // Comparing the whole list proves that the key was raised exactly once and no other with it.
    EXPECT_EQ(keys, (std::vector<std::string>{"bff-clone-beaten"}));
}

} // namespace
