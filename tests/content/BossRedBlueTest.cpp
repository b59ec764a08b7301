// The two-ball boss in a walled hall: where it shows up by the red ball's half (the middle goes
// right), two crossings and then a volley at the red ball, the lasers around stuns, energy bullets
// and hits (a hit ends a stun's countdown once and for all), the energy bullets' holders in turn,
// the lamp with fewer than two holders, the blue ball that nothing of the boss meets, and its fall.
#include "bosses/ObjectBossRedBlue.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "monsters/base/ObjectBulletCircular.h"
#include "monsters/base/ObjectEnemyBullet.h"
#include "objects/ObjectFollowers.h"
#include "objects/ObjectLaser.h"
#include "tests/monsters/MonsterFixture.h"
#include "twoball/base/PlayerViewRedBlue.h"

#include <algorithm>
#include <cmath>

using namespace game;
using eng::Vec2;

namespace {

class RedBlueBoss : public test::MonsterTest {
protected:
    static constexpr float kRight = 26, kCeiling = 12;
    void SetUp() override {
        MonsterTest::SetUp();
        MainModel::InitGameInfo(0, 0, PlayMode::RedBlue);
        level = eng::GameObject::Create("level");
        // The hall, inside x 0 to 26, y 0 to 12.
        Wall({13, -1}, {40, 2});
        Wall({13, kCeiling + 1}, {40, 2});
        Wall({-1, 6}, {2, 30});
        Wall({kRight + 1, 6}, {2, 30});
    }

    void Wall(Vec2 at, Vec2 size) {
        auto* go = eng::GameObject::Create("wall", &level->transform());
        go->setLayer(kGround);
        go->transform().setPosition(at);
        go->AddComponent<eng::BoxCollider2D>()->size = size;
    }

    PlayerViewRedBlue* TwoBall(const char* key, Vec2 at) {
        eng::GameObject* go = Spawn(key, {at.x, at.y, 0}, &level->transform());
        if (!go) return nullptr;
        go->setLayer(kPlayer);
        if (auto* rb = go->GetComponent<eng::Rigidbody2D>()) rb->setGravityScale(0);
        return go->GetComponent<PlayerViewRedBlue>();
    }
    static void Place(PlayerViewRedBlue* b, Vec2 at) {
        b->transform().setPosition(at);
        if (auto* rb = b->GetComponent<eng::Rigidbody2D>()) {
            rb->setPosition(at);
            rb->setVelocity({0, 0});
            rb->WakeUp();  // a ball at rest meets nothing still until it moves
        }
    }

    // The boss at (13, 4) with its holders and lasers; the balls far off in the hall's corners.
    ObjectBossRedBlue* MakeBoss(int health, int energyHolders = 2, int lampHolders = 2, int lasers = 2) {
        red = TwoBall("twoball/ball-red", {1.5f, 1});
        blue = TwoBall("twoball/ball-blue", {3, 1});
        eng::GameObject* go = Spawn("bosses/boss-redblue", {13, 4, 0}, &level->transform());
        if (!go || !red || !blue) return nullptr;
        auto* b = go->GetComponent<ObjectBossRedBlue>();
        b->health = b->m_currentHp = health;
        // Kept close, so no wall takes the orbiting bullets.
        b->m_circularBulletRadius = 1.2f;
        for (int i = 0; i < energyHolders; ++i) energyAt.push_back(Holder({5.0f + 3 * i, 8}));
        b->m_energyHolder = energyAt;
        for (int i = 0; i < lampHolders; ++i) lampAt.push_back(Holder({2.0f + 4 * i, 10}));
        b->m_lampHolder = lampAt;
        lamp = Spawn("bosses/ghost-lamp", {20, 1, 0}, &level->transform());
        lamp->SetActive(false);
        b->m_lamp = lamp;
        for (int i = 0; i < lasers; ++i) {
            // Shining up into the roof, out of the balls' way.
            eng::GameObject* l = Spawn("hazards/laser", {1.0f + 2 * i, 11.5f, 0}, &level->transform());
            l->transform().setRotation(90);
            l->GetComponent<ObjectLaser>()->m_lockRotate = true;
            laserList.emplace_back(l->GetComponent<ObjectLaser>());
            b->m_lasers.emplace_back(l);
        }
        boss = b;
        return b;
    }
    eng::Ref<eng::Transform> Holder(Vec2 at) {
        auto* h = eng::GameObject::Create("holder", &level->transform());
        h->transform().setPosition(at);
        return &h->transform();
    }

    bool Begin() {
        Frames(2);
        GameController::BossAppear();
        return StepUntil(12, [&] { return boss.get() && boss->started(); });
    }

    // A light area over the boss, as a lit lamp's.
    eng::GameObject* Light(Vec2 at, float radius = 1) {
        auto* go = eng::GameObject::Create("light", &level->transform());
        go->transform().setPosition(at);
        auto* c = go->AddComponent<eng::CircleCollider2D>();
        c->isTrigger = true;
        c->radius = radius;
        go->AddComponent<ObjectEnergyBeanArea>();
        return go;
    }

    // The energy bullets waiting in the hall.
    std::vector<ObjectBulletCircular*> Energy() const {
        std::vector<ObjectBulletCircular*> out;
        for (auto* e : eng::Scene::FindObjectsOfType<ObjectBulletCircular>())
            if (!e->gameObject().destroyMarked()) out.push_back(e);
        return out;
    }

    // Every switch of a laser, in order: (laser, on, time).
    struct Switch {
        int laser;
        bool on;
        double at;
    };
    void Watch() {
        for (std::size_t i = 0; i < laserList.size(); ++i) {
            const bool on = laserList[i]->m_actived;
            if (i >= laserState.size()) laserState.push_back(on);
            else if (laserState[i] != on) {
                laserState[i] = on;
                switches.push_back({static_cast<int>(i), on, eng::Time::time()});
            }
        }
    }
    void Run(float seconds) {
        StepUntil(seconds, [&] {
            Watch();
            return false;
        });
    }
    template <typename F> bool RunUntil(float seconds, F done) {
        return StepUntil(seconds, [&] {
            Watch();
            return done();
        });
    }

    eng::GameObject* level = nullptr;
    PlayerViewRedBlue* red = nullptr;
    PlayerViewRedBlue* blue = nullptr;
    eng::GameObject* lamp = nullptr;
    std::vector<eng::Ref<eng::Transform>> energyAt, lampAt;
    std::vector<eng::Ref<ObjectLaser>> laserList;
    std::vector<bool> laserState;
    std::vector<Switch> switches;
    eng::Ref<ObjectBossRedBlue> boss;
};

// ---- where it shows up

TEST_F(RedBlueBoss, ItShowsUpBeyondTheWallOfTheRedBallsHalfAndTheMiddleGoesRight) {
    struct Case {
        const char* name;
        float redY;
        Vec2 at;
    } cases[] = {{"upper half", 8, {kRight + 2, 9}}, {"mid height", 6, {kRight + 2, 9}}, {"lower half", 5.9f, {-2, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectBossRedBlue* b = MakeBoss(5);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(Begin());
        EXPECT_NEAR(b->ceiling().y, kCeiling, 1e-3);
        EXPECT_NEAR(b->floor().y, 0, 1e-3);
        EXPECT_NEAR(b->leftWall().x, 0, 1e-3);
        EXPECT_NEAR(b->rightWall().x, kRight, 1e-3);
        Place(red, {10, c.redY});
        const Vec2 rule = b->DetermineAppearPosition(c.redY);
        EXPECT_NEAR(rule.x, c.at.x, 1e-3);
        EXPECT_NEAR(rule.y, c.at.y, 1e-3);
        // Where the first crossing starts, as the fight draws it.
        ASSERT_TRUE(StepUntil(6, [&] {
            const float x = b->transform().position().x;
            return x > kRight || x < 0;
        }));
        EXPECT_NEAR(b->transform().position().x, c.at.x, 1e-3);
        EXPECT_NEAR(b->transform().position().y, c.at.y, 1e-3);
        EXPECT_EQ(b->direction(), c.at.x > kRight ? -1 : 1) << "it faces into the hall";
        eng::Destroy(&b->gameObject());
        for (auto* v : {red, blue}) eng::Destroy(&v->gameObject());
        Frames(2);
        energyAt.clear();
        lampAt.clear();
        laserList.clear();
        laserState.clear();
    }
}

// ---- the cycle

TEST_F(RedBlueBoss, TwoCrossingsThenAVolleyOfThreeAtTheRedBallThenAgain) {
    ObjectBossRedBlue* b = MakeBoss(5);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(Begin());
    Place(red, {4, 1});
    Place(blue, {kRight - 3, 8});
    // Each crossing: it fades in beyond a wall, crosses and fades out at the other.
    std::vector<int> crossings;
    bool moving = false;
    auto watchCrossings = [&] {
        const bool now = b->state() == ObjectBossRedBlue::BodyState::Moving;
        if (now && !moving) crossings.push_back(b->direction());
        moving = now;
        return b->bullets().size() == 3;
    };
    ASSERT_TRUE(StepUntil(60, watchCrossings)) << "no volley";
    EXPECT_EQ(crossings, (std::vector<int>{1, 1})) << "two crossings from the left, the red ball on the floor";
    const Vec2 shooting = b->ShootingPosition();
    EXPECT_NEAR(shooting.x, kRight - 2, 1e-3);
    EXPECT_NEAR(shooting.y, 9, 1e-3);
    EXPECT_NEAR(b->transform().position().x, shooting.x, 1e-3);
    EXPECT_EQ(b->direction(), -1);
    EXPECT_EQ(b->state(), ObjectBossRedBlue::BodyState::Idle);
    // The three go off at the red ball, each worth a health through the grace window.
    const std::size_t hurtsBefore = hub.hurts.size();
    ASSERT_TRUE(StepUntil(8, [&] { return hub.hurts.size() > hurtsBefore; })) << "the volley never reached the red ball";
    EXPECT_EQ(b->state(), ObjectBossRedBlue::BodyState::Invisible) << "no new cycle";
    EXPECT_EQ(b->firstSkillCounter(), 0);
    ASSERT_TRUE(StepUntil(20, [&] {
        const bool now = b->state() == ObjectBossRedBlue::BodyState::Moving;
        if (now && !moving) crossings.push_back(b->direction());
        moving = now;
        return crossings.size() == 3;
    })) << "the next cycle brought no crossing";
}

// The hub's ready signal can come again (a second boost panel): the running cycle goes on.
TEST_F(RedBlueBoss, ASecondReadySignalDoesNotRestartTheCycle) {
    ObjectBossRedBlue* b = MakeBoss(5);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(Begin());
    Place(red, {4, 1});
    Seconds(3);
    GameController::BossReady();
    // Faded out in 2 s and 2 s more: it shows up at 4 s, not 4 s after the second signal.
    EXPECT_TRUE(StepUntil(1.5f, [&] { return b->transform().position().x < 0; })) << "the second signal restarted the cycle";
}

// ---- the lasers, stuns and hits

TEST_F(RedBlueBoss, LasersGoOutInOrderForAStunAndAHitEndsTheCountdownOnce) {
    struct Case {
        const char* name;
        int health;
        bool energyInStun;  // a ball sets off the energy bullet while the boss is stunned
        bool onAtEnd;       // the lasers' state a while after the countdown would have ended
        int ons;            // switches on after the stun began
    } cases[] = {
        {"a stun alone", 5, false, true, 2},
        {"an energy bullet at 2 points or more: on at once, the countdown gone", 5, true, true, 2},
        {"the energy bullet at the last point: left off", 1, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectBossRedBlue* b = MakeBoss(c.health, 2, 2, 2);
        ASSERT_NE(b, nullptr);
        eng::Ref<ObjectBossRedBlue> ref = b;
        switches.clear();
        ASSERT_TRUE(Begin());
        Place(red, {4, 1});
        ASSERT_TRUE(RunUntil(60, [&] { return b->bullets().size() == 3; }));
        Run(0.2f);
        for (const auto& l : laserList) EXPECT_TRUE(l->m_actived) << "the lasers are on from their start";
        eng::GameObject* light = Light(b->transform().position().xy());
        ASSERT_TRUE(RunUntil(1, [&] { return b->state() == ObjectBossRedBlue::BodyState::Stun; }));
        const double stunAt = eng::Time::time();
        EXPECT_TRUE(b->bullets().empty()) << "the volley burst";
        eng::Destroy(light);
        Run(0.5f);
        ASSERT_EQ(switches.size(), 2u);
        EXPECT_FALSE(switches[0].on);
        EXPECT_EQ(switches[0].laser, 0);
        EXPECT_EQ(switches[1].laser, 1);
        EXPECT_NEAR(switches[1].at - switches[0].at, 0.2, 0.02);
        double setOffAt = -1;
        if (c.energyInStun) {
            ASSERT_EQ(Energy().size(), 1u);
            ObjectBulletCircular* e = Energy().front();
            Place(blue, e->transform().position().xy());
            RunUntil(1, [&] { return e->actived(); });
            setOffAt = eng::Time::time();
            Place(blue, {3, 1});
            ASSERT_TRUE(RunUntil(2, [&] { return !ref.get() || ref->currentHp() < c.health; })) << "the energy bullet never hit";
            if (ref.get()) {
                EXPECT_FALSE(ref->stunCounting()) << "the hit left the countdown running";
            }
        }
        Run(b->m_stunTime + 1.0f);
        int ons = 0;
        for (const Switch& s : switches)
            if (s.on) {
                ++ons;
                if (c.energyInStun) {
                    EXPECT_LT(s.at - setOffAt, 0.5) << "switched on by the countdown";
                } else {
                    EXPECT_NEAR(s.at - stunAt, b->m_stunTime + 0.2 * s.laser, 0.05);
                }
            }
        EXPECT_EQ(ons, c.ons);
        for (const auto& l : laserList) EXPECT_EQ(l->m_actived, c.onAtEnd);
        if (ref.get()) {
            eng::Destroy(&ref->gameObject());
        }
        for (auto* v : {red, blue}) eng::Destroy(&v->gameObject());
        for (auto& l : laserList) eng::Destroy(&l->gameObject());
        for (ObjectBulletCircular* e : Energy()) eng::Destroy(&e->gameObject());
        Frames(2);
        energyAt.clear();
        lampAt.clear();
        laserList.clear();
        laserState.clear();
    }
}

// ---- the energy bullets, the lamp, the blue ball, the fall

TEST_F(RedBlueBoss, EachHitBringsTheNextEnergyBulletAtTheNextHolderWrappingAfterTheLast) {
    ObjectBossRedBlue* b = MakeBoss(10, 3);
    ASSERT_NE(b, nullptr);
    Frames(2);
    // The first waits at the first holder from the start.
    ASSERT_EQ(Energy().size(), 1u);
    EXPECT_EQ(Energy().front()->transform().position().xy(), energyAt[0]->position().xy());
    std::vector<int> holders;
    for (int hit = 0; hit < 4; ++hit) {
        std::vector<ObjectBulletCircular*> before = Energy();
        b->OnHit(nullptr);
        Frames(1);
        for (ObjectBulletCircular* e : Energy())
            if (std::find(before.begin(), before.end(), e) == before.end())
                for (std::size_t i = 0; i < energyAt.size(); ++i)
                    if (e->transform().position().xy() == energyAt[i]->position().xy()) holders.push_back(static_cast<int>(i));
    }
    EXPECT_EQ(holders, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(b->currentHp(), 6);
}

// The lamp goes to a holder other than its own; with one holder it stays at it (the draw among
// the others never ends with fewer than two), with none it lights where it stands.
TEST_F(RedBlueBoss, TheLampMovesToAnotherHolderAndWithOneItStaysWhereItIs) {
    struct Case {
        const char* name;
        int holders;
    } cases[] = {{"two", 2}, {"one", 1}, {"none", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ObjectBossRedBlue* b = MakeBoss(5, 2, c.holders);
        ASSERT_NE(b, nullptr);
        const Vec2 standing = lamp->transform().position().xy();
        ASSERT_TRUE(Begin());
        Place(red, {4, 1});
        std::vector<eng::Transform*> hungAt;
        for (int volley = 0; volley < 2; ++volley) {
            ASSERT_TRUE(StepUntil(60, [&] { return lamp->activeSelf(); })) << "volley " << volley << ": no lamp";
            hungAt.push_back(lamp->transform().parent());
            EXPECT_EQ(b->NextLampHolder(), c.holders == 0 ? -1 : c.holders == 1 ? 0 : volley == 0 ? 1 : 0);
            ASSERT_TRUE(StepUntil(10, [&] { return !lamp->activeSelf(); })) << "the next cycle left the lamp on";
        }
        if (c.holders == 2) {
            EXPECT_NE(hungAt[0], hungAt[1]);
        } else if (c.holders == 1) {
            EXPECT_EQ(hungAt[0], lampAt[0].get());
            EXPECT_EQ(hungAt[1], lampAt[0].get());
        } else {
            EXPECT_EQ(lamp->transform().position().xy(), standing);
        }
        eng::Destroy(&b->gameObject());
        for (auto* v : {red, blue}) eng::Destroy(&v->gameObject());
        eng::Destroy(lamp);
        Frames(2);
        energyAt.clear();
        lampAt.clear();
        laserList.clear();
        laserState.clear();
    }
}

// The blue ball wakes nothing and is hurt by nothing of the boss; the red ball wakes it once.
TEST_F(RedBlueBoss, TheBlueBallPassesItsSightItsBodyAndItsBullets) {
    ObjectBossRedBlue* b = MakeBoss(5);
    ASSERT_NE(b, nullptr);
    int appeared = 0;
    GameController::bossAppearEvent.Add([&] { ++appeared; });
    Frames(2);
    Place(blue, {13, 4});
    Run(1);
    EXPECT_EQ(appeared, 0) << "the blue ball woke the boss";
    Place(red, {10, 2});
    ASSERT_TRUE(StepUntil(1, [&] { return appeared == 1; })) << "the red ball did not wake it";
    Place(red, {1.5f, 1});
    ASSERT_TRUE(StepUntil(12, [&] { return b->started(); }));
    const std::size_t hurts = hub.hurts.size();
    // The blue ball rides along with the boss through a crossing and a volley.
    ASSERT_TRUE(StepUntil(60, [&] {
        Place(blue, b->transform().position().xy());
        return b->bullets().size() == 3;
    }));
    auto* blueCollider = blue->GetComponent<eng::Collider2D>();
    for (const auto& bullet : b->bullets())
        EXPECT_TRUE(eng::Physics2D::GetIgnoreCollision(blueCollider, bullet->GetComponent<eng::Collider2D>()));
    EXPECT_EQ(hub.hurts.size(), hurts) << "the blue ball was hurt";
    // Sent at the blue ball, the volley passes it.
    StepUntil(4, [&] {
        for (const auto& bullet : b->bullets())
            if (bullet.get() && bullet->flying() && bullet->speed() > 0) Place(blue, bullet->transform().position().xy());
        return false;
    });
    EXPECT_EQ(hub.hurts.size(), hurts) << "a bullet hurt the blue ball";
}

// Three energy hits: the boss bar hears each, the boss falls, pays its stars and opens its door.
TEST_F(RedBlueBoss, ThreeEnergyHitsBeatItAndItsKeyOpensTheWay) {
    ObjectBossRedBlue* b = MakeBoss(3);
    ASSERT_NE(b, nullptr);
    std::vector<std::pair<int, int>> bar;
    GameController::updateBossHpEvent.Add([&](int max, int hp) { bar.push_back({max, hp}); });
    eng::Ref<ObjectBossRedBlue> ref = b;
    ASSERT_TRUE(Begin());
    Place(red, {4, 1});
    for (int hit = 0; hit < 3; ++hit) {
        ASSERT_EQ(Energy().size(), 1u);
        ObjectBulletCircular* e = Energy().front();
        Place(red, e->transform().position().xy());
        ASSERT_TRUE(StepUntil(2, [&] { return !ref.get() || ref->currentHp() == 2 - hit; }))
            << "hit " << hit << " hp " << ref->currentHp() << " active " << e->actived() << " at " << e->transform().position().x << ","
            << e->transform().position().y << " boss " << ref->transform().position().x << "," << ref->transform().position().y;
        Place(red, {4, 1});
        Frames(2);
        if (hit < 2) {
            EXPECT_FALSE(ref->isDead());
        }
    }
    EXPECT_EQ(bar, (std::vector<std::pair<int, int>>{{3, 2}, {3, 1}, {3, 0}}));
    ASSERT_TRUE(StepUntil(4, [&] { return !ref.get(); })) << "the boss never went";
    ASSERT_TRUE(StepUntil(2, [&] {
        return std::any_of(hub.triggers.begin(), hub.triggers.end(), [](const auto& t) { return t.key == "redblue-beaten"; });
    }));
}

} // namespace
