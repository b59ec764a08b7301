// The cave hazards as shipped: the flame on a fire shooter's head burns only while its shooter
// lives, the fire ball hops to its height and back and burns at a touch, and the brittle thorn
// breaks under a boulder but only pricks the ball.
#include "core/MainModel.h"
#include "engine/scene/Scene.h"
#include "monsters/ObjectMonsterFire.h"
#include "monsters/ObjectMonsterStatic.h"
#include "tests/monsters/MonsterFixture.h"

using namespace game;

namespace {

class CaveHazards : public test::MonsterTest {
protected:
    int health() const { return MainModel::gameInfo->health; }
    // Forgets the last hurt, so that the next touch counts at once.
    void EndImmortal() { MainModel::gameInfo->startImmortalTime = -1000; }
    // The ball taken away and brought to `at`: a new contact there.
    void Touch(eng::Vec2 at) {
        MoveBall({at.x - 20, at.y});
        Frames(2);
        EndImmortal();
        MoveBall(at);
        Frames(3);
    }
};

TEST_F(CaveHazards, TheFlameBurnsWhileItsShooterLivesAndNotAfter) {
    FloatingBall({-20, 8});
    eng::GameObject* go = Spawn("monsters/fire-flame", {0, 0, 0});
    ASSERT_NE(go, nullptr);
    eng::Ref<ObjectMonsterFire> shooter = go->GetComponent<ObjectMonsterFire>();
    Frames(2);
    // Over the shooter's body: only the flame is touched.
    const eng::Vec2 overFlame{0, 2.3f};
    const int before = health();
    Touch(overFlame);
    EXPECT_EQ(health(), before - 1) << "the flame did not burn";

    shooter->Dead();
    Touch(overFlame);
    EXPECT_EQ(health(), before - 1) << "the flame of a dead shooter burned";
    Seconds(3);  // and once the shooter is gone
    Touch(overFlame);
    EXPECT_EQ(health(), before - 1);
    EXPECT_FALSE(shooter.get());
}

TEST_F(CaveHazards, TheFireBallHopsToItsHeightAndBackAndBurnsAtATouch) {
    FloatingBall({-20, 8});
    eng::GameObject* go = Spawn("monsters/fire-ball", {0, 0, 0});
    ASSERT_NE(go, nullptr);
    auto* hop = go->GetComponent<ObjectMonsterFireBall>();
    hop->m_firstJumpDelay = 0.5f;
    hop->m_jumpDuration = 1;
    hop->m_jumpHeight = 3;
    hop->m_jumpTime = 1;
    eng::Ref<eng::GameObject> ball = go;
    // Delay 0.5 s, then each cycle: 1 s at rest, 1 s of hop (its top at the middle).
    struct Moment {
        float at;
        float y;
    };
    const Moment moments[] = {{1.4f, 0}, {2.0f, 3}, {2.6f, 0}, {3.4f, 0}, {4.0f, 3}};
    float now = 0;
    for (const Moment& m : moments) {
        Seconds(m.at - now);
        now = m.at;
        ASSERT_TRUE(ball.get());
        EXPECT_NEAR(ball->transform().position().y, m.y, 0.15f) << "at " << m.at << " s";
        EXPECT_NEAR(ball->transform().position().x, 0, 1e-4f);
    }
    const int before = health();
    Touch(ball->transform().position().xy());
    EXPECT_EQ(health(), before - 1);
}

TEST_F(CaveHazards, TheBrittleThornBreaksUnderABoulderAndOnlyPricksTheBall) {
    FloatingBall({-20, 8});
    eng::GameObject* go = Spawn("monsters/thorn-brittle", {0, 0, 0});
    ASSERT_NE(go, nullptr);
    eng::Ref<ObjectMonsterStatic> thorn = go->GetComponent<ObjectMonsterStatic>();
    Frames(2);
    const int before = health();
    Touch({0, 0.6f});
    EXPECT_EQ(health(), before - 1);
    Touch({0, 0.6f});
    EXPECT_EQ(health(), before - 2) << "each touch pricks";
    ASSERT_TRUE(thorn.get());
    EXPECT_FALSE(thorn->dead()) << "the ball wore the thorn out";
    MoveBall({-20, 8});

    // A rolling box of the level (not a weapon) leaves it standing; a boulder breaks it.
    auto* box = eng::GameObject::Create("box");
    box->setTag("ground");
    box->transform().setPosition({-20, 0.6f});
    box->AddComponent<eng::Rigidbody2D>()->setGravityScale(0);
    box->AddComponent<eng::BoxCollider2D>()->size = {1, 1};
    Frames(1);
    box->transform().setPosition({0, 0.6f});
    Frames(3);
    ASSERT_TRUE(thorn.get());
    EXPECT_FALSE(thorn->dead()) << "something that is not a weapon broke the thorn";
    eng::GameObject* boulder = Spawn("monsters/boulder", {-20, 0.6f, 0});
    ASSERT_NE(boulder, nullptr);
    EXPECT_TRUE(boulder->CompareTag("weapon"));
    boulder->GetComponent<eng::Rigidbody2D>()->setGravityScale(0);
    boulder->transform().setPosition({0, 0.6f});
    Frames(3);
    EXPECT_TRUE(!thorn.get() || thorn->dead()) << "the boulder did not break the thorn";
    EXPECT_EQ(health(), before - 2);
    Seconds(2);
    EXPECT_FALSE(thorn.get()) << "a broken thorn stays";
}

} // namespace
