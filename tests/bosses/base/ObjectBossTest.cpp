// The boss framework: the life cycle through the hub's events, the hit points on the boss bar,
// the boost damage item, the reward after death (the last boss standing pays the points), and
// the two sensors that sit beside a boss.
#include "bosses/base/BossDetectPlayer.h"
#include "bosses/base/BossVisibleRange.h"
#include "bosses/base/ObjectBoss.h"
#include "engine/assets/Fields.h"
#include "engine/time/Time.h"
#include "objects/base/ScatteredCoins.h"
#include "tests/monsters/MonsterFixture.h"

using namespace game;

namespace {

// Stands in for the level's coin burst.
class Burst : public ScatteredCoins {
public:
    ENGINE_COMPONENT_BASE(Burst, ScatteredCoins)
    int count = -1;
    int enables = 0;
    void UpdateCoin(int c) override { count = c; }
    void OnEnable() override { ++enables; }
};

// The smallest boss: it counts its hooks and dies at once, as a boss without a death animation.
class TestBoss : public ObjectBoss {
public:
    ENGINE_COMPONENT_BASE(TestBoss, ObjectBoss)
    int appears = 0, starts = 0, inits = 0;
    std::vector<bool> finishes;
    void OnAppear() override { ++appears; }
    void Init() override { ++inits; }
    void StartBoss() override { ++starts; }
    void OnFinish(bool f) override { finishes.push_back(f); }
    void Dead() override {
        OnDeadFinish(true);
        DestroySelf();
    }
};

struct Point {
    double at;
    OptVec3 where;
};
struct Key {
    double at;
    std::string key;
};

class Boss : public test::MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        level = eng::GameObject::Create("level");
        GameController::updatePointEvent.Add([this](int, OptVec3 where, int) { points.push_back({eng::Time::time(), where}); });
        GameController::triggerEvent.Add([this](std::string k, bool, eng::GameObject*) { keys.push_back({eng::Time::time(), k}); });
        GameController::updateBossHpEvent.Add([this](int max, int hp) { bar.push_back({max, hp}); });
        GameController::activeBoostItemEvent.Add([this](const BossBoostItem& item) { offers.push_back(item); });
    }

    // A boss of `hp` hit points under the level, with the hit-point bar a boss template carries
    // and a coin burst waiting inactive beside it.
    TestBoss* MakeBoss(eng::Vec2 at, int hp, const std::string& key) {
        auto* b = Monster<TestBoss>(at);
        b->transform().SetParent(&level->transform(), true);
        b->health = hp;
        b->coin = 300;
        b->keyExecute = key;
        auto* hpBar = eng::GameObject::Create("bar", &b->transform());
        auto* red = eng::GameObject::Create("hp-progress", &hpBar->transform())->AddComponent<eng::SpriteRenderer>();
        red->setSize({ObjectBase::MAX_WIDTH_PROGRESS, 0.1f});
        b->healthProgress = red;
        auto* burst = eng::GameObject::Create("coin-burst", &b->transform());
        burst->SetActive(false);
        burst->AddComponent<Burst>();
        b->m_coinPhysic = burst;
        Wake(b);
        return b;
    }
    static void Kill(ObjectBoss* b) {
        while (!b->isDead()) b->OnHurt();
    }
    std::vector<std::string> KeysSeen() const {
        std::vector<std::string> out;
        for (const auto& k : keys) out.push_back(k.key);
        return out;
    }

    // The sighting circle a boss template carries, `radius` across once the boss wakes.
    static eng::CircleCollider2D* AddRange(TestBoss* b, float radius) {
        auto* range = eng::GameObject::Create("range", &b->transform());
        range->transform().setLocalPosition({0, 0, 0});
        range->AddComponent<eng::Rigidbody2D>()->setBodyType(eng::RigidbodyType2D::Kinematic);
        auto* circle = range->AddComponent<eng::CircleCollider2D>();
        circle->isTrigger = true;
        circle->radius = 1;
        range->AddComponent<BossVisibleRange>();
        b->visibleRange = radius;
        b->visibleCollider = circle;
        b->GetComponent<eng::Rigidbody2D>()->setGravityScale(0);
        return circle;
    }

    eng::GameObject* level = nullptr;
    std::vector<Point> points;
    std::vector<Key> keys;
    std::vector<std::pair<int, int>> bar;
    std::vector<BossBoostItem> offers;
};

TEST_F(Boss, ALoneBossPaysAPointAtZeroAQuarterAndAHalfSecondThenFiresItsKey) {
    BallOnGround(-20);
    TestBoss* b = MakeBoss({0, 2}, 1, "boss-beaten");
    auto* burst = b->m_coinPhysic->GetComponent<Burst>();
    EXPECT_EQ(burst->count, 300);  // the burst knows the boss's coins from the start
    Frames(1);
    const eng::Vec3 where = b->transform().position();
    const double t0 = eng::Time::time();
    b->OnHurt();
    Seconds(1);
    ASSERT_EQ(points.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(points[i].at - t0, 0.25 * i, 0.02) << "point " << i;
        ASSERT_TRUE(points[i].where.has_value());
        EXPECT_NEAR(points[i].where->x, where.x, 1e-4);  // read from the boss before it went
    }
    ASSERT_EQ(KeysSeen(), (std::vector<std::string>{"boss-beaten"}));
    EXPECT_NEAR(keys[0].at, points[2].at, 1e-6);
    // The burst is let loose in the level, not destroyed with the boss.
    EXPECT_EQ(burst->enables, 1);
    EXPECT_EQ(burst->transform().parent(), &level->transform());
    EXPECT_EQ(dead.size(), 1u);
}

// Of two bosses, whichever falls first fires only its own key; the last to fall pays. The others
// are the bosses alive at that moment, so a boss made after the first counts too.
TEST_F(Boss, OfTwoBossesOnlyTheLastToFallPaysThePoints) {
    for (bool firstMadeFallsFirst : {true, false}) {
        SCOPED_TRACE(firstMadeFallsFirst ? "first made falls first" : "last made falls first");
        points.clear();
        keys.clear();
        BallOnGround(-20);
        TestBoss* a = MakeBoss({0, 2}, 2, "a-beaten");
        Frames(1);
        TestBoss* b = MakeBoss({5, 2}, 2, "b-beaten");
        Frames(1);
        eng::Ref<TestBoss> first = firstMadeFallsFirst ? a : b;
        eng::Ref<TestBoss> second = firstMadeFallsFirst ? b : a;
        const std::string firstKey = first->keyExecute, secondKey = second->keyExecute;
        Kill(first.get());
        Seconds(1);
        EXPECT_TRUE(points.empty());
        EXPECT_EQ(KeysSeen(), (std::vector<std::string>{firstKey}));
        EXPECT_FALSE(first.get() != nullptr && first->lastStanding());
        Kill(second.get());
        Seconds(1);
        EXPECT_EQ(points.size(), 3u);
        EXPECT_EQ(KeysSeen(), (std::vector<std::string>{firstKey, secondKey}));
        eng::Destroy(level);
        Frames(1);
        level = eng::GameObject::Create("level");
    }
}

TEST_F(Boss, TwoBossesFallingInOneFramePayOnce) {
    BallOnGround(-20);
    TestBoss* a = MakeBoss({0, 2}, 1, "a-beaten");
    TestBoss* b = MakeBoss({5, 2}, 1, "b-beaten");
    Frames(1);
    a->OnHurt();
    b->OnHurt();
    Seconds(1);
    EXPECT_EQ(points.size(), 3u);
    EXPECT_EQ(KeysSeen(), (std::vector<std::string>{"a-beaten", "b-beaten"}));
}

TEST_F(Boss, PointsStopWhenTheLevelContentIsGone) {
    BallOnGround(-20);
    TestBoss* b = MakeBoss({0, 2}, 1, "boss-beaten");
    Frames(1);
    b->OnHurt();
    Seconds(0.1f);
    eng::Destroy(level);
    Seconds(1);
    EXPECT_EQ(points.size(), 1u);
    EXPECT_TRUE(keys.empty()) << "the key of a level that is gone reached the next one";
}

TEST_F(Boss, HurtsReachTheBossBarAndADeadBossIgnoresThem) {
    BallOnGround(-20);
    TestBoss* b = MakeBoss({0, 2}, 3, "k");
    Frames(1);
    b->gameObject().SendMessage("OnHurt");
    b->Hurt(1, "walk");  // a boss is hurt with its hit animation whatever the caller names
    EXPECT_EQ(bar, (std::vector<std::pair<int, int>>{{3, 2}, {3, 1}}));
    eng::Ref<TestBoss> ref = b;
    b->Hurt(5, "hit");
    EXPECT_EQ(bar.back(), (std::pair<int, int>{3, 0}));  // the bar's sum never goes below a dead boss
    const size_t reports = bar.size();
    if (ref.get()) ref->OnHurt();
    EXPECT_EQ(bar.size(), reports);
    EXPECT_EQ(dead.size(), 1u);
}

// The damage item divides the hit points of every boss of the level, each by its own item's ratio,
// whichever boss offered it (a level's two bosses each take their own share).
TEST_F(Boss, DamageItemDividesEveryBossHitPointsByItsOwnRatio) {
    struct Case {
        const char* name;
        int health, ratio;
        bool ownItem;
        int expected;
    } cases[] = {
        {"ratio 2 on 5", 5, 2, true, 2},
        {"ratio 10 on 5 leaves one", 5, 10, true, 1},
        {"ratio 0 counts as 1", 5, 0, true, 5},
        {"another boss's item, this boss's ratio", 5, 2, false, 2},
    };
    BallOnGround(-20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestBoss* b = MakeBoss({0, 2}, c.health, "k");
        b->itemDamage = {100, c.ratio, true};
        BoostDamageItem other{100, 5, true};
        GameController::UseBoostItem(c.ownItem ? b->OfferedDamage() : other);
        EXPECT_EQ(b->health, c.expected);
        EXPECT_EQ(b->currentHp(), c.expected);
        eng::Destroy(&b->gameObject());
        Frames(1);
    }
    EXPECT_TRUE(log.Contains("ratio 0"));

    // Two bosses, one damage item: each divides by its own ratio.
    TestBoss* first = MakeBoss({0, 2}, 6, "k1");
    TestBoss* second = MakeBoss({4, 2}, 9, "k2");
    first->itemDamage = {100, 2, true};
    second->itemDamage = {100, 3, true};
    GameController::UseBoostItem(first->OfferedDamage());
    EXPECT_EQ(first->health, 3);
    EXPECT_EQ(second->health, 3);
    EXPECT_EQ(second->currentHp(), 3);
    eng::Destroy(&first->gameObject());
    eng::Destroy(&second->gameObject());
    Frames(1);

    TestBoss* b = MakeBoss({0, 2}, 5, "k");
    b->itemDamage = {100, 2, true};
    BoostHealthItem healthItem{100, 2, true};
    GameController::UseBoostItem(healthItem);  // the ball's, not the boss's
    EXPECT_EQ(b->health, 5);
    GameController::UseBoostItem(b->OfferedDamage());
    eng::Ref<TestBoss> ref = b;
    b->OnHurt();
    ASSERT_TRUE(ref.get());
    EXPECT_FALSE(ref->isDead());
    ref->OnHurt();
    EXPECT_TRUE(ref->isDead());
}

TEST_F(Boss, ReadyOffersTheActiveItemsAndTheFightStartsOnlyWithABall) {
    BallOnGround(-20);
    TestBoss* b = MakeBoss({0, 2}, 3, "k");
    b->animIdle = "idle";
    b->itemDamage = {100, 2, true};
    b->itemHealth = {50, 2, false};
    Frames(1);
    EXPECT_EQ(b->inits, 1);
    EXPECT_EQ(b->player.get(), ball);
    GameController::Ready();
    EXPECT_TRUE(offers.empty());  // a frame later
    Frames(1);
    ASSERT_EQ(offers.size(), 1u);
    ASSERT_TRUE(std::holds_alternative<BoostDamageItem>(offers[0]));
    EXPECT_EQ(std::get<BoostDamageItem>(offers[0]).offeredBy, b);
    EXPECT_EQ(std::get<BoostDamageItem>(offers[0]).ratio, 2);
    EXPECT_EQ(b->CurrentAnim(), "idle");
    GameController::BossAppear();
    EXPECT_EQ(b->appears, 1);
    GameController::BossAppear();  // a second sighting does not play the intro again
    EXPECT_EQ(b->appears, 1);
    GameController::BossReady();
    EXPECT_EQ(b->starts, 1);
    GameController::StopPlayer(false);
    EXPECT_EQ(b->finishes, (std::vector<bool>{false}));
}

TEST_F(Boss, WithoutABallTheFightNeverStarts) {
    TestBoss* b = MakeBoss({0, 2}, 3, "k");
    Frames(1);
    GameController::BossReady();
    EXPECT_EQ(b->starts, 0);
}

TEST_F(Boss, TheVisibleRangeMakesTheBossesAppearOnce) {
    FloatingBall({-20, 2});
    TestBoss* b = MakeBoss({0, 2}, 3, "k");
    eng::CircleCollider2D* circle = AddRange(b, 6);
    Frames(2);
    EXPECT_FLOAT_EQ(circle->radius, 6);
    MoveBall({-7, 2});
    Frames(3);
    EXPECT_EQ(b->appears, 0);
    MoveBall({-4, 2});
    Frames(3);
    EXPECT_EQ(b->appears, 1);
    MoveBall({-20, 2});
    Frames(3);
    MoveBall({-3, 2});
    Frames(3);
    EXPECT_EQ(b->appears, 1);
}

// A pair fights from the first sighting: the companion's own circle meeting the ball later must
// not take the input away again, as no intro is left to give it back.
TEST_F(Boss, ACompanionSeeingTheBallAfterItsPairLeavesTheInputOn) {
    FloatingBall({-20, 2});
    TestBoss* pair = MakeBoss({0, 2}, 3, "k");
    TestBoss* companion = MakeBoss({30, 2}, 1, "k2");
    AddRange(pair, 6);
    AddRange(companion, 6);
    std::vector<bool> input;
    GameController::activeInputEvent.Add([&](bool on) { input.push_back(on); });
    Frames(2);
    MoveBall({-4, 2});
    Frames(3);
    EXPECT_EQ(pair->appears, 1);
    EXPECT_EQ(companion->appears, 1);
    EXPECT_EQ(input, (std::vector<bool>{false}));
    GameController::BossReady();
    MoveBall({26, 2});
    Frames(3);
    EXPECT_EQ(input, (std::vector<bool>{false, true}));
    EXPECT_EQ(companion->appears, 1);
}

// Only the ball's contacts change the nearby flag: a stone rolling through the sensor while the
// ball is in it leaves the flag set.
TEST_F(Boss, DetectorFlagFollowsTheBallOnly) {
    FloatingBall({-20, 2});
    TestBoss* b = MakeBoss({0, 2}, 3, "k");
    b->GetComponent<eng::Rigidbody2D>()->setGravityScale(0);
    auto* sensor = eng::GameObject::Create("sensor");
    sensor->transform().setPosition({0, 2, 0});
    sensor->AddComponent<eng::Rigidbody2D>()->setBodyType(eng::RigidbodyType2D::Kinematic);
    auto* box = sensor->AddComponent<eng::BoxCollider2D>();
    box->isTrigger = true;
    box->size = {6, 4};
    sensor->AddComponent<BossDetectPlayer>()->m_bossWizard = b;
    Frames(2);
    MoveBall({-2, 2});
    Frames(2);
    EXPECT_TRUE(b->m_isPlayerNearby);
    eng::GameObject* stone = PlayerShape({1.5f, 2}, "stone");
    Frames(2);
    EXPECT_TRUE(b->m_isPlayerNearby);
    eng::Destroy(stone);
    Frames(2);
    EXPECT_TRUE(b->m_isPlayerNearby);
    MoveBall({-20, 2});
    Frames(2);
    EXPECT_FALSE(b->m_isPlayerNearby);
}

TEST_F(Boss, TouchingTheBallHurtsItUnlessTheBossIsHittable) {
    BallOnGround(-2);
    TestBoss* b = MakeBoss({2, 2}, 3, "k");
    Seconds(1);  // past the ball's immortal start
    EXPECT_FALSE(b->TouchBall(ball->gameObject(), false));
    EXPECT_EQ(hub.health, (std::vector<int>{2}));
    Frames(2);
    EXPECT_LT(body->velocity().x, 0.0f);  // away from the boss, to the left
    EXPECT_EQ(b->currentHp(), 3);
    EXPECT_TRUE(b->TouchBall(ball->gameObject(), true));
    EXPECT_EQ(b->currentHp(), 2);
    EXPECT_EQ(hub.health, (std::vector<int>{2}));
}

} // namespace
