// The two-ball monsters and pickups on a small stage: how a ball's contact hurts, turns or pushes
// each monster, what each death drops and pays, where the Big pickup flies, where the coins that
// collect themselves go, and the springs' shared latch.
#include "core/MainModel.h"
#include "engine/anim/Skeleton.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Message.h"
#include "engine/scene/Scene.h"
#include "monsters/base/TriggerController.h"
#include "play/hub/GameController.h"
#include "tests/monsters/MonsterFixture.h"
#include "tests/twoball/TwoBallFixture.h"
#include "twoball/MonsterBombRedBlue.h"
#include "twoball/ObjectCoinPhysicsRedBlue.h"
#include "twoball/ObjectDezEzurRedBlue.h"
#include "twoball/ObjectMonsterFly2RedBlue.h"
#include "twoball/ObjectMonsterGroundBoomRedBlue.h"
#include "twoball/ObjectMonsterGroundJumpRedBlue.h"
#include "twoball/ObjectMonsterSquareRedBlue.h"
#include "twoball/ObjectSpringsRedBlue.h"

#include <map>
#include <functional>
#include <string>
#include <vector>

using namespace game;
using eng::Vec2;

namespace {

// What a monster's death hands out: items dropped, a captive freed, coins paid.
class DeathLog : public MonsterCoins {
public:
    ENGINE_COMPONENT_BASE(DeathLog, MonsterCoins)
    // Counted class-wide: the log goes with its monster.
    static inline int drops = 0, rescues = 0, paid = 0;
    // Counts calls and not coins: a monster pays by an Init call, and both arguments are left
    // aside.
    void Init(int, eng::Transform*) override { ++paid; }
    void Drop(eng::Vec3) { ++drops; }
    void Rescue() { ++rescues; }
    // SendMessage finds methods by name through this table, so a monster that sends "Drop" or
    // "Rescue" reaches the counters. Payment comes through the Init override and needs no entry.
    // The table is built on the first call and shared by all logs.
    const eng::MessageTable* Messages() const override {
        static const eng::MessageTable t =
            eng::MessageTable::Of<DeathLog>({{"Drop", &DeathLog::Drop}, {"Rescue", &DeathLog::Rescue}});
        return &t;
    }
};

// The skeleton the monster tests build their looks with.
struct Looks : test::MonsterTest {
    using MonsterTest::Skeleton;
};

// Sets the stage for the monster, pickup and spring tests: a pair of balls out of the grace
// window, a list of the keys sent and a factory for monsters. A test takes a monster from Monster,
// fills in its remaining fields and calls Wake. The contact tests then call the touch handlers
// themselves, so that one touch at a known moment can be measured.
class TwoBallMonsters : public test::TwoBall {
protected:
    void SetUp() override {
        TwoBall::SetUp();
        subs.Add(GameController::triggerEvent, [this](std::string key, bool, eng::GameObject*) { keys.push_back(key); });
        TwoBalls();
        Seconds(1.1f);  // past the grace window of the level's start
    }
    void TearDown() override {
        subs.Clear();
        TwoBall::TearDown();
    }

public:
    // An inactive monster T with a look, a body, the dead key "dead" and a death log on it.
    template <typename T> T* Monster(Vec2 at, bool gold = false, int hp = 2) {
        auto* go = eng::GameObject::Create("monster");
        // Kept inactive so that none of the components added below wakes with its fields unset;
        // the caller wakes the monster when its own settings are in.
        go->SetActive(false);
        go->setTag("monster");
        go->transform().setPosition(at);
        auto* rb = go->AddComponent<eng::Rigidbody2D>();
        rb->setFreezeRotation(true);
        auto* box = go->AddComponent<eng::BoxCollider2D>();
        box->size = Vec2{1, 1};
        auto* sk = eng::GameObject::Create("look", &go->transform())->AddComponent<eng::SkeletonAnimation>();
        sk->Initialize(true, Looks::Skeleton(0.2f));
        go->AddComponent<TriggerController>()->deadKeys = {"dead"};
        // The pointer belongs to the newest monster alone and dies with it, while the counters in
        // DeathLog are static and stay readable after the death.
        log = go->AddComponent<DeathLog>();
        T* m = go->AddComponent<T>();
        m->skeleton = sk;
        m->coinEffect = log;
        m->health = hp;
        m->m_isGold = gold;
        // Compiled only for a T that has the field, so the template also takes kinds without it.
        if constexpr (requires { m->m_collider; }) m->m_collider = box;
        if constexpr (requires { m->m_coinEffect; }) m->m_coinEffect = log;  // the flier pays through its own
        return m;
    }

protected:
    static void Wake(ObjectBase* m) { m->gameObject().SetActive(true); }
    static int Health() { return MainModel::gameInfo->health; }
    static Vec2 Velocity(const TwoBallBall& b) { return b.view->GetComponent<eng::Rigidbody2D>()->velocity(); }
    // Each case on balls of its own, past the grace window of the last case's hurt.
    void FreshBalls() {
        // Marks set on the balls themselves, such as hitDezEzurAds, go with the old pair, which
        // moving the balls back would not achieve. A pair must exist already, as the handles are
        // dereferenced here; SetUp has made the first one.
        eng::DestroyImmediate(&red.go());
        eng::DestroyImmediate(&blue.go());
        red = Make(PlayerType::Red, {0, 0.5f});
        blue = Make(PlayerType::Blue, {-20, 0.5f});
        MainModel::gameInfo->health = 3;
        Seconds(1.1f);
    }
    static void Put(const TwoBallBall& b, Vec2 at, Vec2 velocity = {}) {
        auto* rb = b.view->GetComponent<eng::Rigidbody2D>();
        b.view->transform().setPosition(at);
        rb->setPosition(at);
        rb->setVelocity(velocity);
    }

    eng::Subscriptions subs;
    std::vector<std::string> keys;
    DeathLog* log = nullptr;
};

// ---- ground monsters: the contact table

struct GroundKind {
    // Wraps one kind of monster for the contact table. OnTouch and direction are called on the
    // concrete classes, so each kind brings functions that cast down from ObjectBase; such a cast
    // is right only for a monster made by the same entry's make.
    const char* name;
    std::function<ObjectBase*(TwoBallMonsters&, Vec2, bool)> make;
    std::function<void(ObjectBase*, eng::Collider2D*)> touch;
    std::function<int(ObjectBase*)> direction;
};

TEST_F(TwoBallMonsters, AGroundMonstersContactHurtsTurnsCostsAndPushesByHowTheBallMeetsIt) {
    const std::vector<GroundKind> kinds = {
        {"jumper", [](TwoBallMonsters& t, Vec2 at, bool gold) {
             auto* m = t.Monster<ObjectMonsterGroundJumpRedBlue>(at, gold);
             m->m_jumpTime = 0;
             // A speed of 0 keeps the monster at x 3, so the ball's side and distance are known at
             // the touch.
             m->m_moveSpeed = 0;
             return m; },
         [](ObjectBase* m, eng::Collider2D* c) { static_cast<ObjectMonsterGroundJumpRedBlue*>(m)->OnTouch(c); },
         [](ObjectBase* m) { return static_cast<ObjectMonsterGroundJumpRedBlue*>(m)->direction(); }},
        {"square", [](TwoBallMonsters& t, Vec2 at, bool gold) {
             auto* m = t.Monster<ObjectMonsterSquareRedBlue>(at, gold);
             m->m_moveSpeed = 0;
             return m; },
         [](ObjectBase* m, eng::Collider2D* c) { static_cast<ObjectMonsterSquareRedBlue*>(m)->OnTouch(c); },
         [](ObjectBase* m) { return static_cast<ObjectMonsterSquareRedBlue*>(m)->direction(); }},
        {"walking bomb", [](TwoBallMonsters& t, Vec2 at, bool gold) {
             auto* m = t.Monster<ObjectMonsterGroundBoomRedBlue>(at, gold);
             m->m_moveSpeed = 0;
             return m; },
         [](ObjectBase* m, eng::Collider2D* c) { static_cast<ObjectMonsterGroundBoomRedBlue*>(m)->OnTouch(c); },
         [](ObjectBase* m) { return static_cast<ObjectMonsterGroundBoomRedBlue*>(m)->direction(); }},
    };
    struct Case {
        const char* name;
        bool fromAbove, gold, big;
        int hpLost;        // -1: killed
        bool turns, costsHealth, pushed;
    };
    // A hit from above, or a ground touch on a gold monster, costs the monster a hit point and
    // spares the ball. On an ordinary monster the ground touch turns it and costs 1 health. A Big
    // ball kills outright and is not pushed.
    const std::vector<Case> cases = {
        {"landing from above", true, false, false, 1, false, false, true},
        {"touching on the ground", false, false, false, 0, true, true, true},
        {"a gold one touched on the ground", false, true, false, 1, false, false, true},
        {"a Big ball", false, false, true, -1, false, false, false},
    };
    for (const GroundKind& kind : kinds) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ": " + c.name);
            FreshBalls();
            ObjectBase* m = kind.make(*this, {3, 0.5f}, c.gold);
            Wake(m);
            Frames(2);
            if (c.big) GameController::EatDezEzurObjectRedBlue(5, "", "", false, &red.go());
            if (c.fromAbove) {
                // From y 3 at speed -4 the ball moves well under 1 unit in four frames and stays
                // clear of the monster's top at y 1, so no real contact comes before the one
                // passed in below.
                Put(red, {3, 3}, {0, -4});
                Frames(4);
            } else {
                // The ball's right edge is at 2.0 and the monster's left one at 2.5, so the two do
                // not meet on their own.
                Put(red, {1.5f, 0.5f});
                Frames(4);
            }
            const int hp = m->m_currentHp, health = Health(), dir = kind.direction(m);
            const float vx = Velocity(red).x, vy = Velocity(red).y;
            kind.touch(m, red.view->GetComponent<eng::CircleCollider2D>());
            Frames(2);  // a physics step for the push
            if (c.hpLost < 0) EXPECT_TRUE(m->isDead());
            else EXPECT_EQ(hp - m->m_currentHp, c.hpLost);
            EXPECT_EQ(kind.direction(m) != dir, c.turns);
            EXPECT_EQ(health - Health(), c.costsHealth ? 1 : 0);
            // 3000 on a ball of mass 1 for one step is a shove of 50 away from the monster.
            const float away = c.fromAbove ? Velocity(red).y - vy : -(Velocity(red).x - vx);
            if (c.pushed) EXPECT_GT(away, 15.0f);
            else EXPECT_LT(std::abs(Velocity(red).x - vx), 5.0f);
            eng::DestroyImmediate(&m->gameObject());
        }
    }
}

// ---- the death and drop table

TEST_F(TwoBallMonsters, EachDeathPathDropsRescuesAndPaysAsItsKindDoes) {
    struct Case {
        const char* name;
        std::function<ObjectBase*(TwoBallMonsters&)> make;
        bool killed;  // by a weak point ("OnKilled"), else stomped to death
        int drops, rescues;
    };
    auto jumper = [](TwoBallMonsters& t) {
        auto* m = t.Monster<ObjectMonsterGroundJumpRedBlue>({3, 0.5f}, false, 1);
        m->m_jumpTime = 0;
        m->m_moveSpeed = 0;
        return m;
    };
    auto square = [](TwoBallMonsters& t) {
        auto* m = t.Monster<ObjectMonsterSquareRedBlue>({3, 0.5f}, false, 1);
        m->m_moveSpeed = 0;
        m->m_ballToSave = &m->gameObject();  // its own log counts the rescue
        return m;
    };
    auto bomb = [](TwoBallMonsters& t) {
        auto* m = t.Monster<ObjectMonsterGroundBoomRedBlue>({3, 0.5f}, false, 1);
        m->m_moveSpeed = 0;
        return m;
    };
    // The flier is made with 3 hit points and still dies from one OnHit, while the ground kinds
    // are given 1 so that a single stomp is enough.
    auto flier = [](TwoBallMonsters& t) { return t.Monster<ObjectMonsterFly2RedBlue>({3, 3}, false, 3); };
    const std::vector<Case> cases = {
        {"jumper killed", jumper, true, 1, 0},      {"jumper stomped", jumper, false, 0, 0},
        {"square killed", square, true, 1, 1},      {"square stomped", square, false, 1, 1},
        {"walking bomb killed", bomb, true, 0, 0},  {"walking bomb stomped", bomb, false, 0, 0},
        {"flier killed", flier, true, 1, 0},        {"flier hit", flier, false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        keys.clear();
        ObjectBase* m = c.make(*this);
        Wake(m);
        Frames(2);
        // The counters are static and carry over from the last case, so they start again here.
        DeathLog::drops = DeathLog::rescues = DeathLog::paid = 0;
        // The monster is removed while frames run; this reference then reads null, whereas m would
        // point to an object that is gone.
        eng::Ref<eng::GameObject> alive = &m->gameObject();
        if (c.killed) {
            m->gameObject().SendMessage("OnKilled");
        } else if (auto* fly = dynamic_cast<ObjectMonsterFly2RedBlue*>(m)) {
            fly->OnHit();
        } else {
            Put(red, {3, 3}, {0, -4});
            Frames(4);
            m->gameObject().SendMessage("OnTouch", ObjectBase::HitArg(red.view->GetComponent<eng::CircleCollider2D>()));
        }
        EXPECT_TRUE(m->isDead()) << "one hit is enough at its last hit point";
        for (int i = 0; i < 120 && alive.get(); ++i) Frames(1);
        EXPECT_FALSE(alive.get()) << "the death ends with the monster gone";
        EXPECT_EQ(DeathLog::drops, c.drops);
        EXPECT_EQ(DeathLog::rescues, c.rescues);
        EXPECT_EQ(DeathLog::paid, 1) << "coins";
        EXPECT_EQ(keys, std::vector<std::string>{"dead"}) << "dead keys, and no key kills it";
        // The same balls serve all cases here, so the after-effects are cleared by hand: the ball
        // goes back, the grace window runs out and the health returns to 3.
        Put(red, {0, 0.5f});
        Seconds(1.1f);
        MainModel::gameInfo->health = 3;
    }
}

TEST_F(TwoBallMonsters, AFliersTopKillsAtAnyTouchAndItsBodyCostsHealthOnlyWhenItShould) {
    struct Case {
        const char* name;
        bool top;
        // The amount acts as on or off in these rows: 20 costs 1 health and 0 costs none.
        int healthReduce;
        bool dies, costs;
    };
    const std::vector<Case> cases = {
        {"top", true, 20, true, false},
        {"body", false, 20, false, true},
        {"body of a harmless flier", false, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* m = Monster<ObjectMonsterFly2RedBlue>({3, 3}, false, 3);
        m->m_healthReduce = c.healthReduce;
        Wake(m);
        Frames(2);
        // The ball is left of the flier at x 3, so being pushed off shows as a negative change in
        // x.
        Put(red, {1.5f, 3});
        const int health = Health();
        const float vx = Velocity(red).x;
        auto* ball = red.view->GetComponent<eng::CircleCollider2D>();
        if (c.top) m->OnTopTriggerEnter2D(ball);
        else m->OnBodyTriggerEnter2D(ball);
        Frames(2);
        EXPECT_EQ(m->isDead(), c.dies);
        EXPECT_EQ(health - Health(), c.costs ? 1 : 0);
        EXPECT_LT(Velocity(red).x - vx, -30.0f) << "the ball is pushed off with 3000";
        eng::DestroyImmediate(&m->gameObject());
        Seconds(1.1f);
        MainModel::gameInfo->health = 3;
    }
}

TEST_F(TwoBallMonsters, TheBombsBlastKillsEitherBallUnlessItIsBig) {
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "Big" : "normal");
        FreshBalls();
        // Blue sits at the centre of the blast, while red at x 0 has its near edge 3.5 away,
        // outside the radius of 1.4, so a loss of health is down to blue.
        Put(blue, {-4, 0.5f});
        if (big) GameController::EatDezEzurObjectRedBlue(5, "", "", false, &blue.go());
        auto* go = eng::GameObject::Create("bomb");
        go->transform().setPosition({-4, 0.5f});
        auto* area = go->AddComponent<eng::CircleCollider2D>();
        area->isTrigger = true;
        area->radius = 1.4f;
        go->AddComponent<eng::Rigidbody2D>()->setBodyType(eng::RigidbodyType2D::Kinematic);
        go->AddComponent<MonsterBombRedBlue>();
        Frames(2);
        // FreshBalls set the health to 3, so a value below 1 means a kill and not a single hurt.
        EXPECT_EQ(Health() < 1, !big) << "the blue ball in the blast";
        eng::DestroyImmediate(go);
    }
}

// ---- pickups

TEST_F(TwoBallMonsters, TheBigPickupFliesToTheRedBallOnlyAfterItsAdAndGrowsTheBallThatEatsIt) {
    struct Case {
        const char* name;
        bool redSawAd;
        bool toRed;
    };
    for (const Case& c : {Case{"no ad", false, false}, Case{"the red ball took the ad", true, true}}) {
        SCOPED_TRACE(c.name);
        FreshBalls();
        // Both balls are 6 units from the pickup at x 0, so distance cannot settle the choice and
        // only the ad flag differs between the cases.
        Put(red, {-6, 0.5f});
        Put(blue, {6, 0.5f});
        red.view->hitDezEzurAds = c.redSawAd;
        auto* go = eng::GameObject::Create("big");
        go->setTag("item");
        go->transform().setPosition({0, 1});
        go->AddComponent<eng::Rigidbody2D>();
        go->AddComponent<eng::BoxCollider2D>()->size = Vec2{0.8f, 0.7f};
        auto* pickup = go->AddComponent<ObjectDezEzurRedBlue>();
        eng::Ref<eng::GameObject> alive = go;
        Seconds(2.5f);
        ASSERT_TRUE(pickup->m_onGround);
        ASSERT_TRUE(pickup->m_target.get());
        EXPECT_EQ(pickup->m_target.get(), c.toRed ? &red.go() : &blue.go());
        for (int i = 0; i < 120 && alive.get(); ++i) Frames(1);
        EXPECT_FALSE(alive.get()) << "eaten";
        EXPECT_EQ(red.view->DezEzur(), c.toRed);
        EXPECT_EQ(blue.view->DezEzur(), !c.toRed);
    }
}

TEST_F(TwoBallMonsters, CoinsThatCollectThemselvesFlyToTheRedBallEvenWithTheBlueOneNearer) {
    Put(red, {-12, 0.5f});
    Put(blue, {2, 0.5f});
    auto* go = eng::GameObject::Create("burst");
    go->SetActive(false);
    go->transform().setPosition({0, 2});
    auto* box = go->AddComponent<eng::BoxCollider2D>();
    box->isTrigger = true;
    box->size = Vec2{2, 1};
    auto* coin = eng::GameObject::Create("coin", &go->transform());
    coin->AddComponent<eng::Rigidbody2D>()->setGravityScale(0);
    coin->AddComponent<eng::CircleCollider2D>()->radius = 0.25f;
    coin->SetActive(false);
    auto* burst = go->AddComponent<ObjectCoinPhysicsRedBlue>();
    burst->m_coinObject = coin;
    burst->m_collider = box;
    burst->m_numberCoin = 4;
    burst->m_autoCollect = true;
    // Woken only now, since the coin, the count and the auto-collect flag must be in place when
    // the burst starts.
    go->SetActive(true);
    // Where each coin was last seen: a coin that reaches its ball is taken, so it ends there.
    std::map<const eng::GameObject*, Vec2> last;
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        // The address serves only to tell the coins apart and is not followed later, so an entry
        // may outlive its coin. Each frame overwrites the position until the coin is gone.
        for (const auto& c : burst->m_coins)
            if (c.get()) last[c.get()] = c->transform().position().xy();
    }
    ASSERT_EQ(last.size(), 4u);
    for (const auto& [coin, at] : last) {
        const float toRed = (at - red.view->transform().position().xy()).Length();
        // The blue ball is 14 units from the red one, so a coin that had gone to blue would end
        // far outside this bound of 3.
        EXPECT_LT(toRed, 3.0f) << "every coin homes on the red ball";
    }
    burst->UpdateCoin(250);
    EXPECT_EQ(burst->m_numberCoin, 2);
}

// ---- springs

class TwoBallSprings : public TwoBallMonsters {
protected:
    ObjectSpringsRedBlue* Spring(Vec2 at) {
        auto* go = eng::GameObject::Create("spring");
        go->transform().setPosition(at);
        auto* area = go->AddComponent<eng::BoxCollider2D>();
        area->isTrigger = true;
        area->size = Vec2{1, 0.5f};
        return go->AddComponent<ObjectSpringsRedBlue>();
    }
};

// Checks the latch that the springs share: a touch on one spring makes collid() true on the others
// too. A latch still held after a level ends would keep the next level's springs from taking a
// touch.
TEST_F(TwoBallSprings, OneSpringInContactHoldsTheOthersAndALevelsEndLetsTheLatchGo) {
    ObjectSpringsRedBlue* first = Spring({-10, 0.5f});
    ObjectSpringsRedBlue* second = Spring({10, 0.5f});
    Frames(1);
    // Runs at most 10 frames and stops as soon as the latch is held, so the tests need not know
    // the exact frame of the first contact.
    auto untilHeld = [this](ObjectSpringsRedBlue* s) {
        for (int i = 0; i < 10 && !s->collid(); ++i) Frames(1);
        return s->collid();
    };
    Put(red, {-10, 0.6f});
    ASSERT_TRUE(untilHeld(first));
    EXPECT_TRUE(second->collid()) << "one contact holds every two-ball spring";

    // The level ends with the ball still on the spring: the springs go with it.
    eng::DestroyImmediate(&first->gameObject());
    // No frame runs between the destruction and this check, so the release has to come with the
    // destruction itself and not with a later exit from the trigger.
    EXPECT_FALSE(second->collid()) << "a spring going with its level lets the latch go";
    eng::DestroyImmediate(&second->gameObject());
    ObjectSpringsRedBlue* next = Spring({4, 0.5f});
    Frames(1);
    EXPECT_FALSE(next->collid());
    Put(blue, {4, 0.6f});
    EXPECT_TRUE(untilHeld(next)) << "the next level's spring takes the first touch";
    // The latch is taken on contact; two more frames let the launch show in the ball's speed.
    Frames(2);
    EXPECT_GT(Velocity(blue).y, 5.0f) << "and launches the ball";
}

} // namespace
