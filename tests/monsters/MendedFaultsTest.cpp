// The faults the monsters guard against: one death per monster, one damage chain per ghost, a
// cactus that always gives the ball back, a bullet that goes when it leaves the level, and a tail
// whose pull does not depend on the frame rate.
#include "engine/assets/Fields.h"
#include "engine/scene/Scene.h"
#include "monsters/ObjectMonsterFireBullet.h"
#include "monsters/ObjectMonsterFireSnake.h"
#include "monsters/ObjectMonsterFish.h"
#include "monsters/ObjectMonsterGhost.h"
#include "monsters/ObjectMonsterGroundCatus.h"
#include "monsters/ObjectMonsterMoveFlat.h"
#include "tests/monsters/MonsterFixture.h"

#include <cmath>

using namespace game;

namespace {

class PaidCount : public MonsterCoins {
public:
    ENGINE_COMPONENT_BASE(PaidCount, MonsterCoins)
    int calls = 0;
    void Init(int, eng::Transform*) override { ++calls; }
};

class Mended : public test::MonsterTest {
protected:
    template <typename T> PaidCount* Coins(T* m) {
        // At the root, not under the monster: the test reads it after the monster is gone.
        auto* p = eng::GameObject::Create("coins")->template AddComponent<PaidCount>();
        m->coinEffect = p;
        return p;
    }
    int health() const { return game::MainModel::gameInfo->health; }
};

TEST_F(Mended, FlatMoverWithABarPaysOnceWhenKilled) {
    auto* m = Monster<ObjectMonsterMoveFlat>({0, 3});
    auto* bar = eng::GameObject::Create("bar", &m->transform());
    m->healthProgress = eng::GameObject::Create("red", &bar->transform())->AddComponent<eng::SpriteRenderer>();
    PaidCount* paid = Coins(m);
    Wake(m);
    eng::Ref<eng::GameObject> ref = &m->gameObject();
    Frames(1);
    m->OnKilled();  // the bar's update runs Dead inside the kill's Hurt
    m->OnKilled();
    Seconds(1);
    EXPECT_EQ(paid->calls, 1);
    EXPECT_EQ(dead.size(), 1u);
    EXPECT_FALSE(ref.get());
}

TEST_F(Mended, FishZonesReportingTogetherKillItOnce) {
    Seconds(1);
    auto* m = Monster<ObjectMonsterFish>({0, 3});
    m->health = 1;
    PaidCount* paid = Coins(m);
    m->m_deadKey = "fish-door";
    Wake(m);
    GameController::EatDezEzurObject(30, "", "", false);
    FloatingBall({0, 3});
    Frames(1);
    auto* ballCollider = ball->gameObject().GetComponent<eng::CircleCollider2D>();
    m->OnTopTrigger(ballCollider);
    m->OnBodyTrigger(ballCollider);
    m->OnTopTrigger(ballCollider);
    Seconds(1);
    EXPECT_EQ(paid->calls, 1);
    EXPECT_EQ(dead.size(), 1u);
    EXPECT_EQ(std::count_if(hub.triggers.begin(), hub.triggers.end(), [](auto& t) { return t.key == "fish-door"; }), 1);
}

// Each touch of a chasing ghost starts a damage chain of its own at once: leaving and touching
// again costs a health at once (past the ball's immortal window), not when the first chain next
// wakes; while touched the ball loses one health a second.
TEST_F(Mended, GhostStartsADamageChainAtEachTouch) {
    Seconds(1);
    auto* g = Monster<ObjectMonsterGhost>({0, 3});
    auto* rb = g->gameObject().GetComponent<eng::Rigidbody2D>();
    rb->setGravityScale(2);
    g->gameObject().GetComponent<eng::BoxCollider2D>()->isTrigger = true;
    Wake(g);
    Frames(1);
    EXPECT_FLOAT_EQ(rb->gravityScale(), 0);  // never paused: woken without gravity, it floats
    FloatingBall({10, 3});
    g->FollowPlayer(ball->gameObject().GetComponent<eng::CircleCollider2D>());
    ASSERT_EQ(g->state(), ObjectMonsterGhost::BodyState::Following);
    auto* c = ball->gameObject().GetComponent<eng::CircleCollider2D>();
    const int before = health();
    g->OnTriggerEnter2D(*c);
    EXPECT_EQ(health(), before - 1);
    g->OnTriggerExit2D(*c);
    Seconds(0.6f);
    g->OnTriggerEnter2D(*c);
    EXPECT_EQ(health(), before - 2) << "the new touch hurts at once";
    Seconds(1.05f);
    EXPECT_EQ(health(), before - 3);  // one a second while touched
    g->OnTriggerExit2D(*c);
    Seconds(2.1f);
    EXPECT_EQ(health(), before - 3);
    EXPECT_FALSE(g->chainRunning());
}

TEST_F(Mended, CactusDestroyedMidHugGivesTheBallBackAndIgnoresEscapeWhileHugging) {
    BallOnGround(0);
    view->SetSkeletonLayer(4);
    auto* m = Monster<ObjectMonsterGroundCatus>({2, 0.5f});
    Wake(m);
    Frames(2);
    std::vector<bool> input;
    GameController::activeInputEvent.Add([&input](bool on) { input.push_back(on); });
    auto* c = ball->gameObject().GetComponent<eng::CircleCollider2D>();
    m->OnHug(c);
    Seconds(1.2f);  // held now
    ASSERT_TRUE(m->holdingBall());
    EXPECT_EQ(view->GetSkeletonLayer(), ObjectMonsterGroundCatus::kHugDrawOrder);
    EXPECT_EQ(body->bodyType(), eng::RigidbodyType2D::Kinematic);
    m->OnPlayerEscape(c);
    m->OnPlayerEntry(c);
    EXPECT_EQ(m->state(), ObjectMonsterGroundCatus::State::Hug);
    eng::Destroy(&m->gameObject());
    Frames(2);
    ASSERT_FALSE(input.empty());
    EXPECT_FALSE(input.front());
    EXPECT_TRUE(input.back());
    EXPECT_EQ(view->GetSkeletonLayer(), 4);
    EXPECT_EQ(body->bodyType(), eng::RigidbodyType2D::Dynamic);
}

TEST_F(Mended, BulletThatLeavesTheLevelIsDestroyed) {
    auto* level = eng::GameObject::Create("level");
    auto* floor = Box({0, -0.5f}, {20, 1});
    floor->transform().SetParent(&level->transform(), true);
    auto* go = eng::GameObject::Create("bullet", &level->transform());
    auto* bullet = go->AddComponent<ObjectMonsterFireBullet>();
    auto* muzzle = eng::GameObject::Create("muzzle", &level->transform());
    muzzle->transform().setPosition({0, 3, 0});
    bullet->m_shootPoint = &muzzle->transform();
    eng::Ref<eng::GameObject> ref = go;
    bullet->Init(20, 10, 0, "", false);
    Seconds(1);
    ASSERT_TRUE(ref.get());  // x = -10: still over the level
    EXPECT_NEAR(go->transform().position().x, -10, 0.3f);
    Seconds(1.5f);  // past the ground's end plus the margin
    EXPECT_FALSE(ref.get());
}

TEST_F(Mended, TailPullFollowsTheFrameTime) {
    struct Case {
        float slerp;
    };
    for (Case c : {Case{0.2f}, Case{0.5f}}) {
        SCOPED_TRACE(c.slerp);
        // One frame at 60 fps closes the authored share; two at 120 fps close the same.
        const float at60 = ObjectMonsterFireSnake::TailStep(c.slerp, 1.0f / 60);
        EXPECT_NEAR(at60, c.slerp, 1e-5f);
        const float half = ObjectMonsterFireSnake::TailStep(c.slerp, 1.0f / 120);
        EXPECT_NEAR(1 - (1 - half) * (1 - half), at60, 1e-5f);
    }
    EXPECT_FLOAT_EQ(ObjectMonsterFireSnake::TailStep(3, 1.0f / 30), 1);
    EXPECT_FLOAT_EQ(ObjectMonsterFireSnake::TailStep(-1, 1.0f / 30), 0);
}

} // namespace
