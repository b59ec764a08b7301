// The bosses' projectiles: the heart bullet that speeds up and hypnotises, the spore that jumps
// out to a range set by its shot point, the spinning bomb that passes monsters, and the energy
// bullet that waits for the ball and arcs to its target.
#include "engine/time/Time.h"
#include "monsters/base/ObjectBulletBomb.h"
#include "monsters/base/ObjectBulletCircular.h"
#include "monsters/base/ObjectBulletHypnosis.h"
#include "monsters/base/ObjectBulletMushroom.h"
#include "tests/monsters/base/ShotFixture.h"

using namespace game;

namespace {

// Fires each kind of boss projectile on the shot fixture's stage and checks its flight, what it
// hits and when it goes. A test builds the projectile with Shot, sets its fields, calls Init to
// launch it and then steps frames. Projectiles are held through references that turn empty on
// destruction, which is how the tests see a burst or an exit. Damage is read from hub.health, and
// loss and return of control from the input list.
class Projectiles : public test::ShotTest {
protected:
    void SetUp() override {
        ShotTest::SetUp();
        GameController::activeInputEvent.Add([this](bool on) { input.push_back(on); });
    }
    // Input switches in the order they were raised: {false, true} means control was taken from the
    // ball and later given back.
    std::vector<bool> input;
};

TEST_F(Projectiles, HeartBulletSpeedsUpATenthWithEveryFrame) {
    eng::Ref<ObjectBulletHypnosis> b = Shot<ObjectBulletHypnosis>({0, 3});
    // The direction has length 2 but adds no speed: the expected path counts only the 3 passed
    // beside it.
    b->Init({2, 0}, 3, nullptr);
    Frames(60);
    // Sum over 60 frames of dt * (3 + k / 10), k = 1..60.
    const float expected = (1.0f / 60.0f) * (3 * 60 + (60.0f * 61.0f / 2.0f) / 10.0f);
    EXPECT_NEAR(b->transform().position().x, expected, 0.02f);
}

// A hit costs the ball a health; the hypnosis follows only with a time and a shooter.
TEST_F(Projectiles, HeartBulletHypnotisesTheBallItHitsForItsImpactTime) {
    struct Case {
        const char* name;
        float impact;
        bool withShooter;
        bool hypnosis;
    } cases[] = {{"impact 2", 2, true, true}, {"impact 0", 0, true, false}, {"shooter gone", 2, false, false}};
    Seconds(1);  // past the ball's immortal start
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both recordings start empty in each round, so the exact lists below hold only what this
        // bullet caused.
        hub.health.clear();
        input.clear();
        auto* pm = FloatingBall({4, 3});
        auto* shooter = eng::GameObject::Create("shooter", &level->transform());
        shooter->transform().setPosition({-5, 3, 0});
        eng::Ref<ObjectBulletHypnosis> b = Shot<ObjectBulletHypnosis>({0, 3});
        b->m_impactTime = c.impact;
        b->Init({1, 0}, 6, &shooter->transform());
        // Destroyed after Init and without waiting for a frame, so the bullet was launched with a
        // shooter that no longer exists when it hits.
        if (!c.withShooter) eng::DestroyImmediate(shooter);
        ASSERT_TRUE(StepUntil(2, [&] { return !b.get(); }));
        EXPECT_EQ(hub.health, (std::vector<int>{2}));
        // At the moment of the hit control has only been taken away; the return comes later.
        EXPECT_EQ(input, c.hypnosis ? std::vector<bool>{false} : std::vector<bool>{});
        // Longer than the impact time of 2, so control must be back by now. In the other two cases
        // the list has to stay empty throughout.
        Seconds(2.2f);
        EXPECT_EQ(input, c.hypnosis ? (std::vector<bool>{false, true}) : std::vector<bool>{});
        eng::Destroy(&pm->gameObject());
        if (c.withShooter) eng::Destroy(shooter);
        // Each round expects a single report of 2, so the health lost in this one has to be
        // restored before the next.
        GameController::UpdateHealth(3);
        Seconds(1);
    }
}

TEST_F(Projectiles, HeartBulletOnAWallBurstsWithoutTouchingTheBall) {
    FloatingBall({8, 3});
    Box({4, 3}, {1, 4}, "wall")->transform().SetParent(&level->transform(), true);
    eng::Ref<ObjectBulletHypnosis> b = Shot<ObjectBulletHypnosis>({0, 3});
    b->Init({1, 0}, 6, nullptr);
    ASSERT_TRUE(StepUntil(2, [&] { return !b.get(); }));
    // No frame runs before the shot, so the clock gives the flight time. Starting at 6 and gaining
    // 0.1 a frame, the bullet covers the 3.5 to the wall's near face in about 0.47 s; reaching x =
    // 8 would take about 0.9 s, outside the tolerance.
    EXPECT_NEAR(eng::Time::time(), 0.5, 0.2);  // at the wall, not at the ball
    // A further second shows that no damage arrives after the burst either.
    Seconds(1);
    EXPECT_TRUE(hub.health.empty());
}

TEST_F(Projectiles, ProjectilesThatLeaveTheArenaAreDestroyed) {
    eng::Ref<ObjectBulletHypnosis> heart = Shot<ObjectBulletHypnosis>({0, 3});
    heart->Init({0, 1}, 10, nullptr);
    eng::Ref<ObjectBulletBomb> bomb = Shot<ObjectBulletBomb>({3, 3});
    bomb->gameObject().GetComponent<eng::Rigidbody2D>()->setBodyType(eng::RigidbodyType2D::Dynamic);
    // Without gravity the bomb does not fall back: 30 a second for three seconds would carry it 90
    // up. The heart, gaining speed from 10, would climb about 57.
    bomb->gameObject().GetComponent<eng::Rigidbody2D>()->setGravityScale(0);
    bomb->gameObject().GetComponent<eng::Rigidbody2D>()->setVelocity({0, 30});
    bomb->Init(1);
    Seconds(3);
    EXPECT_FALSE(heart.get());
    EXPECT_FALSE(bomb.get());
}

// The range comes from the shot point's height on its holder; the spore jumps away from the boss.
TEST_F(Projectiles, SporeTravelsTheRangeOfItsShotPointAwayFromTheBoss) {
    struct Case {
        float localY, bossX;
        float landingX;
    } cases[] = {{1.0f, -5, 16}, {1.5f, -5, 20}, {1.5f, 15, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.localY);
        auto* boss = eng::GameObject::Create("boss", &level->transform());
        boss->transform().setPosition({c.bossX, 1, 0});
        auto* holder = eng::GameObject::Create("holder", &level->transform());
        holder->transform().setPosition({10, 4, 0});
        auto* point = eng::GameObject::Create("point", &holder->transform());
        point->transform().setLocalPosition({0, c.localY, 0});
        eng::Ref<ObjectBulletMushroom> s = Shot<ObjectBulletMushroom>({0, 0});
        s->Init(&point->transform(), &boss->transform());
        // Init itself moves the spore from where it was built to the shot point and fixes the
        // landing spot, so both are read before any frame runs.
        EXPECT_NEAR(s->transform().position().y, 4 + c.localY, 1e-4);
        EXPECT_NEAR(s->landing().x, c.landingX, 1e-4);
        EXPECT_NEAR(s->landing().y, 2, 1e-4);
        eng::Destroy(&s->gameObject());
        eng::Destroy(boss);
        eng::Destroy(holder);
        Frames(1);
    }
}

TEST_F(Projectiles, SporeHurtsTheBallShowsItsBurstAndGoesTwoSecondsLater) {
    // The shot point's local height of 1 gives a range of 6 from x = 10, away from the boss at 0,
    // so the spore comes down at x = 16, where the ball floats.
    FloatingBall({16, 3});
    auto* boss = eng::GameObject::Create("boss", &level->transform());
    boss->transform().setPosition({0, 1, 0});
    auto* holder = eng::GameObject::Create("holder", &level->transform());
    holder->transform().setPosition({10, 4, 0});
    auto* point = eng::GameObject::Create("point", &holder->transform());
    point->transform().setLocalPosition({0, 1, 0});
    eng::Ref<ObjectBulletMushroom> s = Shot<ObjectBulletMushroom>({0, 0});
    auto* icon = eng::GameObject::Create("icon", &s->transform());
    auto* fx = eng::GameObject::Create("fx", &s->transform());
    // Hidden before launch, so finding it active later proves that the burst switched it on.
    fx->SetActive(false);
    s->m_bulletIcon = icon;
    s->m_fxExplode = fx;
    s->Init(&point->transform(), &boss->transform());
    ASSERT_TRUE(StepUntil(2, [&] { return !s->flying(); }));
    EXPECT_EQ(hub.health, (std::vector<int>{2}));
    EXPECT_FALSE(icon->activeSelf());
    EXPECT_TRUE(fx->activeSelf());
    // The spore outlives its burst so that the effect, its child, can be seen: still there after
    // 1.9 s, gone by 2.1 s.
    Seconds(1.9f);
    EXPECT_TRUE(s.get());
    Seconds(0.2f);
    EXPECT_FALSE(s.get());
}

TEST_F(Projectiles, ThrownBombPassesMonstersAndBlastsAtTheGround) {
    FloatingBall({-20, 3});
    // The box spans y = 1.5 to 2.5, right under the bomb thrown from y = 5, so the bomb has to
    // pass through it on the way down.
    auto* monster = Box({0, 2}, {2, 1}, "monster");
    monster->setLayer(0);
    eng::Ref<ObjectBulletBomb> b = Shot<ObjectBulletBomb>({0, 5});
    auto* holder = eng::GameObject::Create("look", &b->transform());
    auto* blast = eng::GameObject::Create("blast", &b->transform());
    blast->SetActive(false);
    blast->AddComponent<eng::CircleCollider2D>()->isTrigger = true;
    eng::Ref<MonsterBomb> bomb = blast->AddComponent<MonsterBomb>();
    b->m_bomb = bomb.get();
    b->m_skeletonHolder = &holder->transform();
    b->m_rotateSpeed = 10;
    auto* rb = b->gameObject().GetComponent<eng::Rigidbody2D>();
    rb->setBodyType(eng::RigidbodyType2D::Dynamic);
    rb->setGravityScale(1);
    b->Init(-1);
    Frames(6);
    // Init(-1) reverses the spin: 10 a frame over six frames gives about -60, with a frame and a
    // half of tolerance.
    EXPECT_NEAR(holder->transform().localRotation(), -10.0f * 6, 15.0f);  // it spins its own way
    ASSERT_TRUE(StepUntil(3, [&] { return !b.get(); }));
    // The blast began as a child of the bomb and would have been destroyed with it. It survives
    // because it was moved to the level first.
    ASSERT_TRUE(bomb.get());
    EXPECT_TRUE(bomb->gameObject().activeSelf());
    EXPECT_LT(bomb->transform().position().y, 1.0f) << "it burst on the monster, not on the ground";
    EXPECT_EQ(bomb->transform().parent(), &level->transform());
}

TEST_F(Projectiles, EnergyBulletWaitsForTheBallThenArcsToItsTarget) {
    // The listener captures this by reference, so it is declared before subs and outlives it.
    int raised = 0;
    eng::Subscriptions subs;
    subs.Add(ObjectBulletCircular::cicularActivedEvent, [&] { ++raised; });
    auto* target = eng::GameObject::Create("boss", &level->transform());
    target->transform().setPosition({10, 3, 0});
    target->AddComponent<eng::Rigidbody2D>()->setGravityScale(0);
    target->AddComponent<eng::BoxCollider2D>()->size = {1, 1};
    auto* hits = target->AddComponent<test::MessageLog>();
    eng::Ref<ObjectBulletCircular> b = Shot<ObjectBulletCircular>({0, 3}, 0.3f);
    b->Init(0.5f, true, 3, &target->transform());
    FloatingBall({-10, 3});
    Seconds(1);
    EXPECT_NEAR(b->transform().position().x, 0, 1e-4);  // still, until a ball touches it
    MoveBall({0, 3});
    Frames(2);
    MoveBall({-10, 3});
    Frames(2);
    // The ball is set on the bullet a second time, at its current position since it may have
    // moved. The event must still have been raised only once in total.
    MoveBall({b->transform().position().x, b->transform().position().y});
    Frames(2);
    EXPECT_EQ(raised, 1);
    MoveBall({-10, -30});
    Seconds(0.5f);
    ASSERT_TRUE(b.get());
    // Start and target are both at y = 3, so a straight flight would never leave that height.
    EXPECT_GT(b->transform().position().y, 3.5f) << "it arcs round an offset centre, not straight";
    ASSERT_TRUE(StepUntil(3, [&] { return !b.get(); }));
    EXPECT_EQ(hits->seen, (std::vector<std::string>{"OnHit"}));
}

} // namespace
