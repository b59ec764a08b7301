// The stick fighters' patrol and chase, and the hiding mushroom's spring.
#include "monsters/ObjectMonsterMushroomHide.h"
#include "monsters/ObjectStick1.h"
#include "play/ball/PlayerMovement.h"
#include "tests/monsters/MonsterFixture.h"

using namespace game;

namespace {

class StickAndMushroom : public test::MonsterTest {};

// With a patrol of 10 round x = 0 it walks at half its speed and turns past x = -5 and x = 5.
TEST_F(StickAndMushroom, AFighterPatrolsItsStretchAtHalfSpeed) {
    Ground();
    auto* f = Monster<ObjectStick1>({0, 0.6f});
    f->m_skeleton = f->skeleton.get();
    f->m_moveSpeed = 4;
    f->m_rangeMoveAuto = 10;
    Wake(f);
    Frames(2);
    float lo = 0, hi = 0;
    for (int i = 0; i < 60 * 12; ++i) {
        Frames(1);
        const float x = f->transform().position().x;
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    }
    EXPECT_GT(hi, 4.9f);
    EXPECT_LT(hi, 5.3f);
    EXPECT_LT(lo, -4.9f);
    EXPECT_GT(lo, -5.3f);
    EXPECT_NEAR(std::abs(f->GetComponent<eng::Rigidbody2D>()->velocity().x), 2, 0.1f);  // less the ground's friction
    EXPECT_EQ(f->state(), ObjectStick1::State::Idle);
}

// Chasing from the left it faces left at full speed; in the attack range it stands and strikes
// at once, again every m_timeAttack seconds, and nothing the ball does hurts it.
TEST_F(StickAndMushroom, AFighterChasesThenStandsAndStrikes) {
    Ground();
    auto* f = Monster<ObjectStick1>({0, 0.6f});
    f->m_skeleton = f->skeleton.get();
    f->m_rangeMoveAuto = 0;
    Wake(f);
    Frames(2);
    f->Move(-1);
    EXPECT_EQ(f->state(), ObjectStick1::State::Run);
    EXPECT_EQ(f->facing(), -1);
    EXPECT_LT(f->transform().localScale().x, 0);
    EXPECT_FLOAT_EQ(f->GetComponent<eng::Rigidbody2D>()->velocity().x, -f->m_moveSpeed);
    f->Attack(-1);
    EXPECT_EQ(f->state(), ObjectStick1::State::Attack);
    f->Move(1);  // chasing waits while it attacks
    EXPECT_EQ(f->state(), ObjectStick1::State::Attack);
    Seconds(f->m_timeAttack + 0.1f);
    EXPECT_EQ(f->state(), ObjectStick1::State::Attack);  // the next strike
    f->LeaveAttack();
    EXPECT_EQ(f->state(), ObjectStick1::State::Idle);
    EXPECT_FALSE(f->gameObject().SendMessage("OnHit", ObjectBase::HitArg(nullptr), eng::SendMessageOptions::DontRequireReceiver));
    EXPECT_FALSE(f->isDead());
}

// A landing squashes the mushroom and bounces the ball up with 4500; it stays down at least its
// delay and while the ball keeps bouncing, then pops up.
TEST_F(StickAndMushroom, TheMushroomSpringsTheBallAndPopsUpLater) {
    auto* ball = FloatingBall({0, 3});
    std::vector<eng::Vec2> petForces;
    GameController::onSpringModeEvent.Add([&](eng::Vec2 f) { petForces.push_back(f); });
    auto* m = Monster<ObjectMonsterMushroomHide>({0, 0}, 0.3f);
    m->m_delayTimeDead = 2;
    Wake(m);
    Frames(2);
    eng::Collider2D* ballCollider = ball->GetComponent<eng::Collider2D>();
    m->MushroomSpring(ballCollider);
    ASSERT_EQ(petForces.size(), 1u);
    EXPECT_NEAR(petForces[0].y, 4500, 1e-3f);
    EXPECT_NEAR(petForces[0].x, 0, 1e-3f);
    EXPECT_TRUE(m->hidden());
    Seconds(1.9f);
    m->MushroomSpring(ballCollider);  // a second landing keeps it down past its delay
    Seconds(0.2f);
    EXPECT_TRUE(m->hidden());
    Seconds(0.2f);
    EXPECT_EQ(m->CurrentAnim(), "attack");
    EXPECT_FALSE(m->hidden());
    Seconds(0.4f);
    EXPECT_EQ(m->CurrentAnim(), "idle");
}

} // namespace
