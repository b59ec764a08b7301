// The shipped underground boss in a walled pit built here: its cycle of aimed shots, the dive,
// the carried bullets and the run from wall to wall and home; a hit on its head breaking that
// off; its body hurting the ball; a start with no ground below; and a ball that stands still.
#include "bosses/ObjectBossUnderground.h"
#include "monsters/base/ObjectEnemyBullet.h"
#include "play/ball/PlayerMovement.h"
#include "play/hub/GameController.h"
#include "tests/support/game/ContentFixture.h"

#include <cmath>

using namespace game;
using Move = ObjectBossUnderground::MoveState;

namespace {

class UndergroundBoss : public test::ContentTest {
protected:
    // A floor at y = 0 between walls whose faces stand at x = -12 and x = 12.
    void Pit() {
        Ground();
        Box({-12.5f, 5}, {1, 10});
        Box({12.5f, 5}, {1, 10});
    }
    eng::Ref<ObjectBossUnderground> Boss(eng::Vec2 at) {
        eng::GameObject* go = Spawn("bosses/boss-underground", {at.x, at.y, 0});
        auto* b = go ? go->GetComponent<ObjectBossUnderground>() : nullptr;
        // Hits to spare, whatever the shipped balance.
        if (b) b->health = b->m_currentHp = 3;
        return b;
    }
    void Fight(const eng::Ref<ObjectBossUnderground>& b) {
        Frames(2);
        GameController::BossAppear();
        ASSERT_TRUE(StepUntil(8, [&] { return b->started(); })) << "the fight never began";
    }
    std::vector<ObjectEnemyBullet*> Shots() const {
        std::vector<ObjectEnemyBullet*> out;
        for (ObjectEnemyBullet* s : eng::Scene::FindObjectsOfType<ObjectEnemyBullet>())
            if (s->flying() && s->speed() > 0) out.push_back(s);
        return out;
    }
    eng::Collider2D* BallCollider() { return ball->GetComponent<eng::Collider2D>(); }
};

TEST_F(UndergroundBoss, ShootsTwiceDivesGathersThreeBulletsSweepsBothWallsAndGoesHome) {
    Pit();
    FloatingBall({-6, 6});
    auto b = Boss({0, 4});
    Fight(b);
    EXPECT_EQ(b->groundPos(), (eng::Vec2{0, 0}));
    // Two aimed shots, 2 s of idling before each.
    ASSERT_TRUE(StepUntil(3, [&] { return !Shots().empty(); }));
    ObjectEnemyBullet* first = Shots().front();
    const eng::Vec2 toBall = ObjectBase::AwayFrom(first->transform().position().xy(), {-6, 6});
    EXPECT_NEAR(first->direction().x, toBall.x, 0.1f);
    EXPECT_NEAR(first->direction().y, toBall.y, 0.1f);
    EXPECT_FALSE(b->moving());
    ASSERT_TRUE(StepUntil(4, [&] { return b->moving(); })) << "no dive after the second shot";
    EXPECT_EQ(b->moveState(), Move::Custom);
    EXPECT_FALSE(b->homeward());
    // At the ground point: three carried bullets round the holder, at the radius.
    ASSERT_TRUE(StepUntil(3, [&] { return b->carried() == 3; }));
    EXPECT_NEAR(b->transform().position().y, 0, 0.35f);
    Seconds(1.6f);
    for (ObjectEnemyBullet* s : eng::Scene::FindObjectsOfType<ObjectEnemyBullet>()) {
        if (s->speed() > 0) continue;
        EXPECT_NEAR(s->transform().localPosition().xy().Length(), b->m_circularBulletRadius, 0.05f);
    }
    // Then the sweep: a turn at the first wall, home after the second, the bullets burst.
    ASSERT_TRUE(StepUntil(3, [&] { return b->moving() && b->moveState() == Move::Horizontal; }));
    const int heading = b->direction();
    ASSERT_TRUE(StepUntil(8, [&] { return b->direction() != heading; })) << "no turn at the first wall";
    EXPECT_EQ(b->carried(), 3);
    ASSERT_TRUE(StepUntil(8, [&] { return b->homeward(); })) << "no run home after the second wall";
    Frames(2);
    EXPECT_EQ(b->carried(), 0);
    const eng::Vec2 v = b->GetComponent<eng::Rigidbody2D>()->velocity();
    EXPECT_NEAR(v.Length(), 2 * b->m_moveSpeed, 0.05f) << "home goes at double speed";
    ASSERT_TRUE(StepUntil(6, [&] { return !b->moving(); }));
    EXPECT_LT(eng::Vec2::Distance(b->transform().position().xy(), {0, 4}), ObjectBossUnderground::kArrival);
    EXPECT_TRUE(b->m_head->activeSelf());
    EXPECT_EQ(b->CurrentAnim(), "idle");
}

TEST_F(UndergroundBoss, AHeadHitBreaksTheCycleAndTheCountOfShotsCarriesOver) {
    Pit();
    FloatingBall({-6, 6});
    auto b = Boss({0, 4});
    Fight(b);
    // Hit between its two aimed attacks.
    ASSERT_TRUE(StepUntil(3, [&] { return b->firstSkillCounter() == 1; }));
    const int hp = b->currentHp();
    b->HeadOnHit(BallCollider());
    EXPECT_EQ(b->currentHp(), hp - 1);
    EXPECT_TRUE(b->hitting());
    EXPECT_FALSE(b->m_head->activeSelf());
    EXPECT_FALSE(b->m_body->activeSelf());
    EXPECT_EQ(b->CurrentAnim(), "idle2");
    // While the hit is handled, neither its head nor its body counts.
    b->HeadOnHit(BallCollider());
    b->BodyOnHit(BallCollider());
    EXPECT_EQ(b->currentHp(), hp - 1);
    EXPECT_TRUE(hub.health.empty());
    // Home, then the cycle again: the first attack after the return already leads to the dive.
    ASSERT_TRUE(StepUntil(3, [&] { return !b->hitting(); }));
    ASSERT_TRUE(StepUntil(3, [&] { return !b->moving(); }));
    EXPECT_TRUE(b->m_head->activeSelf());
    EXPECT_EQ(b->firstSkillCounter(), 1);
    ASSERT_TRUE(StepUntil(4, [&] { return b->moving(); }));
    EXPECT_FALSE(b->homeward());
    EXPECT_EQ(b->moveState(), Move::Custom) << "the dive";
}

TEST_F(UndergroundBoss, DroppingOnItsHeadHurtsItTouchingItsBodyHurtsTheBall) {
    Pit();
    auto* pm = BallOnGround(-8);
    (void)pm;
    auto b = Boss({0, 4});
    Fight(b);
    const int hp = b->currentHp();
    // Onto the head from above, through the template's relay.
    MoveBall({0, 8});
    ASSERT_TRUE(StepUntil(2, [&] { return b->currentHp() < hp; })) << "the head's relay never reached the boss";
    EXPECT_TRUE(hub.health.empty()) << "a drop onto the head cost the ball a health";
    // Back home and whole again: the body from the side.
    ASSERT_TRUE(StepUntil(4, [&] { return !b->hitting() && !b->moving(); }));
    MoveBall({-3, 5});
    Frames(1);
    MoveBall({-0.6f, 5});
    ASSERT_TRUE(StepUntil(1, [&] { return !hub.health.empty(); }));
    EXPECT_EQ(hub.health.front(), 2);
    EXPECT_EQ(b->currentHp(), hp - 1);
}

TEST_F(UndergroundBoss, WithNoGroundBelowItsStartItDivesNowhere) {
    // Ground only far away: the ray from the start finds nothing.
    Box({60, -0.5f}, {10, 1});
    Box({50, 5}, {1, 10});
    Box({70, 5}, {1, 10});
    FloatingBall({20, 6});
    auto b = Boss({30, 4});
    Fight(b);
    EXPECT_TRUE(log.Contains("finds no ground below its start"));
    EXPECT_EQ(b->groundPos(), (eng::Vec2{30, 4}));
    ASSERT_TRUE(StepUntil(8, [&] { return b->carried() == 3; })) << "the second skill never came";
    EXPECT_LT(eng::Vec2::Distance(b->transform().position().xy(), {30, 4}), 0.5f) << "it ran off toward the origin";
}

TEST_F(UndergroundBoss, ABallThatStandsStillLosesItsHearts) {
    Pit();
    BallOnGround(-7);
    auto b = Boss({0, 4});
    Fight(b);
    EXPECT_TRUE(StepUntil(90, [&] { return !hub.hurts.empty() && hub.hurts.back(); })) << "hurts: " << hub.hurts.size();
    ASSERT_TRUE(b.get());
    EXPECT_FALSE(b->isDead());
}

} // namespace
