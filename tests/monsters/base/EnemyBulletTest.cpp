// The straight enemy bullet: what its first contact does to the ball, a monster's weak point and a
// boss; the bullets of a boss that is dead or gone; and the bullets that leave the level.
#include "bosses/base/ObjectBoss.h"
#include "engine/time/Time.h"
#include "monsters/base/MonsterWeakPoint.h"
#include "monsters/base/ObjectEnemyBullet.h"
#include "tests/monsters/MonsterFixture.h"

using namespace game;

namespace {

// Fires enemy bullets through a small level and checks what ends each flight and what harm it
// does. A test places a bullet, calls Init with a direction and a speed, steps the clock, then
// reads the hub's health log, a boss's hit points or a message log. Bullets are held in eng::Ref,
// so a null ref is the sign that the bullet has gone. The looping tests share one scene, so each
// pass has to remove its ball, bullet and targets before the next begins.
class HitBoss : public ObjectBoss {};

class Bullet : public test::MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        level = eng::GameObject::Create("level");
        auto* g = Box({0, -0.5f}, {60, 1});
        g->transform().SetParent(&level->transform(), true);
    }
    // A bullet under the level at `at`, not yet fired.
    ObjectEnemyBullet* MakeBullet(eng::Vec2 at) {
        auto* go = eng::GameObject::Create("bullet", &level->transform());
        go->transform().setPosition(at);
        go->setTag("bullet");
        // Kinematic, so gravity does not bend the flight; the trigger circle reports contacts
        // without pushing what it meets.
        go->AddComponent<eng::Rigidbody2D>()->setBodyType(eng::RigidbodyType2D::Kinematic);
        auto* c = go->AddComponent<eng::CircleCollider2D>();
        c->isTrigger = true;
        c->radius = 0.2f;
        return go->AddComponent<ObjectEnemyBullet>();
    }
    // A floating monster with a weak point child, logging the messages it gets.
    test::MessageLog* WeakMonster(eng::Vec2 at, eng::GameObject** weakOut = nullptr) {
        auto* m = Monster<ObjectBase>(at, 0.5f, false);
        auto* logger = m->gameObject().AddComponent<test::MessageLog>();
        auto* weak = eng::GameObject::Create("weak", &m->transform());
        weak->transform().setLocalPosition({0, 0, 0});
        weak->AddComponent<eng::BoxCollider2D>()->size = {1, 1};
        weak->AddComponent<MonsterWeakPoint>();
        Wake(m);
        if (weakOut) *weakOut = weak;
        return logger;
    }
    // A boss that hangs in the air: gravity is off, so it stays at the height where a level shot
    // will meet it. Its hit points are set before Wake, so they are in place when it starts.
    HitBoss* MakeBoss(eng::Vec2 at, int hp) {
        auto* b = Monster<HitBoss>(at);
        b->transform().SetParent(&level->transform(), true);
        b->GetComponent<eng::Rigidbody2D>()->setGravityScale(0);
        b->health = hp;
        Wake(b);
        return b;
    }
    eng::GameObject* level = nullptr;
};

TEST_F(Bullet, OnTheBallItCostsOneHealthAndBursts) {
    FloatingBall({4, 2});
    eng::Ref<ObjectEnemyBullet> b = MakeBullet({0, 2});
    // The direction need not have length 1: {3, 0} is read back as 1 along x. The ball is 4 units
    // away, so at speed 6 the hit falls well inside the 2 seconds allowed.
    b->Init({3, 0}, 6);
    EXPECT_FLOAT_EQ(b->direction().x, 1);
    ASSERT_TRUE(StepUntil(2, [&] { return !b.get(); }));
    EXPECT_EQ(hub.health, (std::vector<int>{2}));
}

TEST_F(Bullet, ThePositionFollowsTheClockFromWhereItWasFired) {
    eng::Ref<ObjectEnemyBullet> b = MakeBullet({0, 2});
    // From y 2 at speed 2, one second ends at y 4. If the length of {0, 2} counted as well, the
    // bullet would reach y 6.
    b->Init({0, 2}, 2);
    Seconds(1);
    EXPECT_NEAR(b->transform().position().x, 0, 1e-4);
    EXPECT_NEAR(b->transform().position().y, 4, 0.05);
}

TEST_F(Bullet, StandingStillItStillHurtsTheBall) {
    for (float speed : {0.0f, 5.0f}) {
        SCOPED_TRACE(speed);
        hub.health.clear();
        eng::Ref<ObjectEnemyBullet> b = MakeBullet({10, 3});
        b->Init(speed == 0 ? eng::Vec2{1, 0} : eng::Vec2{0, 0}, speed);  // no speed, or no direction
        Seconds(0.5f);
        ASSERT_TRUE(b.get());
        EXPECT_NEAR(b->transform().position().x, 10, 1e-4);
        // The ball appears on top of a bullet that has been still for half a second, so the
        // contact cannot depend on the bullet moving.
        auto* pm = FloatingBall({10, 3});
        Frames(3);
        EXPECT_FALSE(b.get());
        EXPECT_EQ(hub.health.size(), 1u);
        eng::Destroy(&pm->gameObject());
        Frames(1);
        // The first pass cost a health point and opened the immortal window. Without this reset
        // and the wait, the second pass would start one point down, and its contact might cost
        // nothing.
        GameController::UpdateHealth(3);
        Seconds(1);  // out of the immortal window
    }
}

// A boss's or cannon's bullet kills through a weak point; a monster's bullet passes through
// monsters and only knocks ("OnHurt") on a weak point.
TEST_F(Bullet, OnAWeakPointACannonBulletKillsAMonsterBulletDoesNot) {
    struct Case {
        bool fromMonster;
        std::vector<std::string> messages;
    } cases[] = {{false, {"OnKilled"}}, {true, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fromMonster ? "monster's bullet" : "cannon's bullet");
        test::MessageLog* monster = WeakMonster({6, 2});
        eng::Ref<ObjectEnemyBullet> b = MakeBullet({0, 2});
        b->m_fromMonster = c.fromMonster;
        b->Init({1, 0}, 8);
        // 8 units a second for 1.2 seconds is 9.6 units, well past the weak point at x 6, so a
        // bullet still alive here has missed it.
        Seconds(1.2f);
        // Only OnKilled is kept, so the knock from a monster's bullet does not spoil the
        // comparison with an empty list.
        std::vector<std::string> killed;
        for (const auto& m : monster->seen)
            if (m == "OnKilled") killed.push_back(m);
        EXPECT_EQ(killed, c.messages);
        EXPECT_FALSE(b.get());
        eng::Destroy(&monster->gameObject());
        if (b.get()) eng::Destroy(&b->gameObject());
        Frames(1);
    }
}

TEST_F(Bullet, OnABossItSendsOnHurt) {
    HitBoss* boss = MakeBoss({6, 2}, 3);
    eng::Ref<ObjectEnemyBullet> b = MakeBullet({0, 2});
    b->Init({1, 0}, 8);
    ASSERT_TRUE(StepUntil(2, [&] { return !b.get(); }));
    EXPECT_EQ(boss->currentHp(), 2);
}

// A boss's bullet outlives its boss but not its harm; it passes through its own boss.
TEST_F(Bullet, ABossBulletIsHarmlessOnceItsBossIsDeadOrGone) {
    for (bool destroyed : {false, true}) {
        SCOPED_TRACE(destroyed ? "boss gone" : "boss dead");
        hub.health.clear();
        eng::Ref<HitBoss> boss = MakeBoss({-3, 6}, 1);
        auto* pm = FloatingBall({4, 2});
        eng::Ref<ObjectEnemyBullet> b = MakeBullet({-3, 6});  // fired from inside its boss
        b->Init({0, -1}, 8, boss.get());
        Frames(5);
        ASSERT_TRUE(b.get()) << "the bullet burst on its own boss";
        EXPECT_EQ(boss->currentHp(), 1);
        // The position follows the path set by Init, so moving the bullet has to be followed by a
        // new Init. That second call names no boss, yet the bullet must stay harmless, so the
        // owner from the first call still has to count.
        b->transform().setPosition({1, 2, 0});
        boss->Hurt(1, "hit");
        b->Init({1, 0}, 6);
        if (destroyed) eng::Destroy(&boss->gameObject());
        Frames(1);
        // In 2 seconds at speed 6 the bullet could only reach x 13, still over the ground, so it
        // is the ball at x 4 that ends it. It bursts as usual, but the health log stays empty.
        ASSERT_TRUE(StepUntil(2, [&] { return !b.get(); }));
        EXPECT_TRUE(hub.health.empty());
        eng::Destroy(&pm->gameObject());
        if (boss.get()) eng::Destroy(&boss->gameObject());
        Frames(1);
    }
}

TEST_F(Bullet, ABulletThatLeavesTheLevelIsDestroyed) {
    eng::Ref<ObjectEnemyBullet> b = MakeBullet({0, 3});
    b->Init({0, 1}, 20);  // straight up, nothing above
    // At speed 20 it is near y 7 now and must still exist; being in the open air is not enough to
    // remove it.
    Seconds(0.2f);
    ASSERT_TRUE(b.get());
    ASSERT_TRUE(StepUntil(3, [&] { return !b.get(); })) << "it flew on past the level";
}

TEST_F(Bullet, WithALifetimeItGoesAfterTenSeconds) {
    eng::Ref<ObjectEnemyBullet> b = MakeBullet({0, 3});
    b->m_autoDestroy = true;
    // With speed 0 it never leaves the level, so only the lifetime can end it. The checks at 9.9
    // and 10.1 seconds close in on the ten.
    b->Init({1, 0}, 0);
    Seconds(9.9f);
    EXPECT_TRUE(b.get());
    Seconds(0.2f);
    EXPECT_FALSE(b.get());
}

TEST_F(Bullet, BeforeItIsFiredOnlyAPlacedBulletReacts) {
    for (bool placed : {false, true}) {
        SCOPED_TRACE(placed ? "placed" : "waiting for Init");
        hub.health.clear();
        eng::Ref<ObjectEnemyBullet> b = MakeBullet({5, 3});
        // Neither bullet gets an Init. The flag alone decides whether the contact bursts it and
        // costs health, or passes unnoticed.
        b->m_noNeedInit = placed;
        auto* pm = FloatingBall({5, 3});
        Frames(3);
        EXPECT_EQ(!b.get(), placed);
        EXPECT_EQ(hub.health.size(), placed ? 1u : 0u);
        eng::Destroy(&pm->gameObject());
        if (b.get()) eng::Destroy(&b->gameObject());
        Frames(1);
        GameController::UpdateHealth(3);
        Seconds(1);
    }
}

} // namespace
