// The shipped rock boss in a walled pit: its intro and jump cycle, the turn at each wall, the
// freeze after a hit, the stand-still while the ball is dead and the restart after a revival,
// and its fall to the ground before it dies and opens the way.
#include "bosses/ObjectBossRock.h"
#include "engine/physics/Rigidbody2D.h"
#include "play/ball/PlayerMovement.h"
#include "play/hub/GameController.h"
#include "tests/support/game/ContentFixture.h"

#include <algorithm>

using namespace game;

namespace {

class RockBoss : public test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        GameController::updateBossHpEvent.Add([this](int max, int hp) { bar.push_back({max, hp}); });
        GameController::shakeCameraEvent.Add([this] { ++shakes; });
        GameController::shakeCameraWeakEvent.Add([this] { ++weakShakes; });
    }

    // A pit 16 wide (walls at x = -8 and 8), the boss in the middle, the ball far above it.
    eng::Ref<ObjectBossRock> Pit() {
        Ground();
        Box({-8.5f, 5}, {1, 10});
        Box({8.5f, 5}, {1, 10});
        FloatingBall({0, 40});
        eng::GameObject* go = Spawn("bosses/boss-rock", {0, 0, 0});
        eng::Ref<ObjectBossRock> b = go ? go->GetComponent<ObjectBossRock>() : nullptr;
        Frames(2);
        return b;
    }
    // Through its intro to the fight, as the visible range starts it.
    eng::Ref<ObjectBossRock> Fighting() {
        eng::Ref<ObjectBossRock> b = Pit();
        if (!b.get()) return b;
        GameController::BossAppear();
        StepUntil(8, [&] { return !b.get() || b->started(); });
        return b;
    }
    static eng::Rigidbody2D* Rb(const ObjectBossRock& b) { return b.gameObject().GetComponent<eng::Rigidbody2D>(); }
    static bool InAir(const ObjectBossRock& b) { return !b.grounded() && Rb(b)->velocity().y > 1; }

    std::vector<std::pair<int, int>> bar;
    int shakes = 0, weakShakes = 0;
};

TEST_F(RockBoss, StaysHiddenUntilItsIntroThenJumpsToAndFroTurningAtEachWall) {
    eng::Ref<ObjectBossRock> b = Pit();
    ASSERT_TRUE(b.get());
    EXPECT_EQ(b->skeleton->transform().localScale().x, 0) << "unseen before its appearance";
    EXPECT_FALSE(Rb(*b)->simulated());
    Seconds(3);
    EXPECT_FALSE(b->started()) << "nothing starts the fight but its appearance";
    GameController::BossAppear();
    ASSERT_TRUE(StepUntil(8, [&] { return !b.get() || b->started(); }));
    ASSERT_TRUE(b.get()) << "the boss went in its intro";
    EXPECT_TRUE(Rb(*b)->simulated());
    EXPECT_NE(b->skeleton->transform().localScale().x, 0);

    // Twenty seconds of jumping: it turns at both walls and never passes one.
    std::vector<float> turnsAt;
    float dir = b->direction(), lo = 0, hi = 0;
    for (int i = 0; i < 20 * 60; ++i) {
        Frames(1);
        const float x = b->transform().position().x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
        if (b->direction() != dir) {
            turnsAt.push_back(x);
            dir = b->direction();
            // It faces the way it goes.
            EXPECT_EQ(b->transform().localScale().x > 0, dir > 0);
        }
    }
    ASSERT_GE(turnsAt.size(), 2u);
    EXPECT_TRUE(std::any_of(turnsAt.begin(), turnsAt.end(), [](float x) { return x < -4; }));
    EXPECT_TRUE(std::any_of(turnsAt.begin(), turnsAt.end(), [](float x) { return x > 4; }));
    EXPECT_GT(lo, -8);
    EXPECT_LT(hi, 8);
    // Each take-off shakes the camera a little, each landing fully.
    EXPECT_GE(weakShakes, 5);
    EXPECT_NEAR(shakes, weakShakes, 1);
}

TEST_F(RockBoss, AHitHoldsItInTheAirAndItJumpsAgainOnlyOnceItStandsOnTheGround) {
    eng::Ref<ObjectBossRock> b = Fighting();
    ASSERT_TRUE(b.get() && b->started());
    ASSERT_TRUE(StepUntil(4, [&] { return InAir(*b); }));
    b->gameObject().SendMessage("OnHurt");
    ASSERT_FALSE(bar.empty());
    EXPECT_EQ(bar.back(), (std::pair<int, int>{b->health, b->health - 1}));
    const eng::Vec3 held = b->transform().position();
    Seconds(0.2f);
    EXPECT_NEAR(b->transform().position().y, held.y, 1e-3) << "held still in the air";
    EXPECT_NEAR(b->transform().position().x, held.x, 1e-3);
    // Then it drops straight down and takes off again only from the ground.
    ASSERT_TRUE(StepUntil(3, [&] { return b->grounded(); }));
    EXPECT_NEAR(b->transform().position().x, held.x, 0.05f) << "it dropped with no speed of its own";
    ASSERT_TRUE(StepUntil(3, [&] { return InAir(*b); })) << "no new jump after the hit";
    EXPECT_FALSE(b->isDead());
}

// Whether a revival restarts the jumping depends on the fight having begun and the boss being alive.
struct RevivalCase {
    const char* name;
    bool fightBegun;
    bool killed;
    bool jumpsAgain;
};

class RockRevival : public RockBoss, public ::testing::WithParamInterface<RevivalCase> {};

TEST_P(RockRevival, RestartsASecondAfterTheRevivalOnlyInAFightStillOn) {
    const RevivalCase& c = GetParam();
    eng::Ref<ObjectBossRock> b = c.fightBegun ? Fighting() : Pit();
    ASSERT_TRUE(b.get());
    if (c.fightBegun) {
        ASSERT_TRUE(b->started());
        // The ball dies: the boss stands still where it lands.
        GameController::StopPlayer(false);
        EXPECT_FALSE(b->started());
        Seconds(2);
        EXPECT_FALSE(b->started());
    }
    if (c.killed)
        for (int i = 0; i < b->health; ++i) b->gameObject().SendMessage("OnHurt");
    GameController::loadSavePointEvent.Raise(std::nullopt);
    Seconds(0.9f);
    if (b.get()) {
        EXPECT_FALSE(b->started() && !c.killed) << "not before a second";
    }
    Seconds(0.3f);
    if (c.killed) {
        EXPECT_TRUE(!b.get() || !b->started() || b->isDead());
        return;
    }
    EXPECT_EQ(b->started(), c.jumpsAgain);
    if (c.jumpsAgain) {
        EXPECT_TRUE(StepUntil(3, [&] { return InAir(*b); }));
    }
}

const RevivalCase kRevivals[] = {
    {"BeforeItsFight", false, false, false},
    {"InItsFight", true, false, true},
    {"AfterItFell", true, true, false},
};
INSTANTIATE_TEST_SUITE_P(Rock, RockRevival, ::testing::ValuesIn(kRevivals), [](const auto& i) { return std::string(i.param.name); });

TEST_F(RockBoss, BeatenInTheAirItFirstFallsToTheGroundThenDiesAndFiresItsKey) {
    eng::Ref<ObjectBossRock> b = Fighting();
    ASSERT_TRUE(b.get() && b->started());
    for (int i = 0; i < b->health - 1; ++i) {
        b->gameObject().SendMessage("OnHurt");
        Seconds(0.5f);
    }
    ASSERT_TRUE(StepUntil(4, [&] { return InAir(*b); }));
    const float airborne = b->transform().position().y;
    ASSERT_GT(airborne, 0.3f);
    b->gameObject().SendMessage("OnHurt");
    EXPECT_TRUE(b->isDead());
    // The ball dying now does not stop the fall or the death.
    GameController::StopPlayer(false);
    ASSERT_TRUE(StepUntil(3, [&] { return b->grounded(); }));
    EXPECT_TRUE(b.get());
    EXPECT_TRUE(hub.triggers.empty()) << "no key before the death animation ends";
    ASSERT_TRUE(StepUntil(5, [&] { return !b.get(); })) << "the boss never went";
    Seconds(1);
    auto key = std::find_if(hub.triggers.begin(), hub.triggers.end(), [](const auto& t) { return t.key == "rock-beaten"; });
    EXPECT_NE(key, hub.triggers.end());
    EXPECT_EQ(bar.back().second, 0);
}

// The template's parts: landing on its head costs it a hit point and the ball nothing; running
// into its side costs the ball one health.
TEST_F(RockBoss, ItsHeadTakesALandingAndItsBodyHurtsABallThatRunsIntoIt) {
    Ground();
    Box({-8.5f, 5}, {1, 10});
    Box({8.5f, 5}, {1, 10});
    PlayerMovement* ball = ShippedBall({-20, 0.5f});
    ASSERT_NE(ball, nullptr);
    eng::GameObject* go = Spawn("bosses/boss-rock", {0, 0, 0});
    ASSERT_NE(go, nullptr);
    eng::Ref<ObjectBossRock> b = go->GetComponent<ObjectBossRock>();
    Frames(2);
    GameController::BossAppear();
    ASSERT_TRUE(StepUntil(8, [&] { return b->started(); }));
    // Dropped from above onto its head while it stands.
    ASSERT_TRUE(StepUntil(4, [&] { return b->grounded() && std::abs(Rb(*b)->velocity().x) < 0.01f; }));
    MoveBall({b->transform().position().x, 4.5f});
    ASSERT_TRUE(StepUntil(2, [&] { return !bar.empty(); })) << "the landing on its head never counted";
    EXPECT_EQ(bar.front(), (std::pair<int, int>{b->health, b->health - 1}));
    EXPECT_TRUE(hub.health.empty()) << "a landing costs the ball nothing";
    Seconds(0.1f);
    EXPECT_GT(body->velocity().y, 0) << "the ball is thrown back up";

    // Waiting on the ground in its way: it jumps into the ball, one health each touch.
    MoveBall({b->transform().position().x + 4 * b->direction(), 0.5f});
    ASSERT_TRUE(StepUntil(6, [&] { return !hub.health.empty(); })) << "the body never hurt the ball";
    EXPECT_EQ(hub.health.front(), 2);
}

} // namespace
