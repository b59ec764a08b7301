// The shipped UFO boss and its bomb saucers: the follow-and-shoot state, the five-bullet fan,
// the summon at the middle with its sinking row of bombs, the one opening the ball has (its dome
// during a summon), its underside that always hurts, the rise and the next cycle, its death and
// the bombs' landing latch.
#include "bosses/ObjectBossUFO.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "monsters/base/ObjectEnemyBullet.h"
#include "objects/base/ObjectUFOBomb.h"
#include "play/ball/PlayerMovement.h"
#include "play/hub/GameController.h"
#include "tests/support/game/ContentFixture.h"

#include <algorithm>
#include <cmath>
#include <set>

using namespace game;
using UfoState = ObjectBossUFO::State;

namespace {

constexpr eng::Vec2 kCenter{0, 2};
constexpr float kPatrol = 7.5f;

class UFOBoss : public test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        GameController::updateBossHpEvent.Add([this](int max, int hp) { bar.push_back({max, hp}); });
    }

    // The saucer over a floor, a row of `bombs` summon places 3.5 up, the ball floating high
    // on the left, out of its shots' way.
    eng::Ref<ObjectBossUFO> Saucer(int bombs = 4, eng::Vec2 ballAt = {-12, 12}) {
        Ground();
        FloatingBall(ballAt);
        eng::GameObject* go = Spawn("bosses/boss-ufo", {kCenter.x, kPatrol, 0});
        eng::Ref<ObjectBossUFO> b = go ? go->GetComponent<ObjectBossUFO>() : nullptr;
        if (!b.get()) return b;
        b->centerMap = kCenter;
        b->spawnPositions.clear();
        for (int i = 0; i < bombs; ++i) b->spawnPositions.push_back({-9.0f + 4.5f * static_cast<float>(i), 3.5f});
        Frames(2);
        return b;
    }
    eng::Ref<ObjectBossUFO> Fighting(int bombs = 4) {
        eng::Ref<ObjectBossUFO> b = Saucer(bombs);
        if (!b.get()) return b;
        GameController::BossAppear();
        StepUntil(8, [&] { return b->started(); });
        return b;
    }
    // Runs until the saucer hovers at the middle with its bombs out.
    bool UntilSummon(ObjectBossUFO& b, float seconds = 20) { return StepUntil(seconds, [&] { return b.summoning(); }); }
    static std::vector<eng::Ref<ObjectEnemyBullet>> Bullets() {
        std::vector<eng::Ref<ObjectEnemyBullet>> out;
        for (auto* bullet : eng::Scene::FindObjectsOfType<ObjectEnemyBullet>()) out.emplace_back(bullet);
        return out;
    }
    // Puts the ball against the dome from above (or the underside from below) for one frame.
    void Touch(ObjectBossUFO& b, bool dome) {
        const eng::Vec3 p = b.transform().position();
        MoveBall({p.x, dome ? p.y + 1.4f : p.y - 0.9f});
        Frames(2);
        MoveBall({-12, 12});
        Frames(1);
    }

    std::vector<std::pair<int, int>> bar;
};

TEST_F(UFOBoss, FollowsTheBallDroppingTwoShotsThreeSecondsApartThenFiresTheFan) {
    eng::Ref<ObjectBossUFO> b = Fighting();
    ASSERT_TRUE(b.get() && b->started());
    EXPECT_EQ(b->state(), UfoState::State_1);
    const double t0 = eng::Time::time();
    // It glides over the ball at its own height.
    Seconds(2);
    EXPECT_NEAR(b->transform().position().x, -12, 0.3f);
    EXPECT_NEAR(b->transform().position().y, kPatrol, 1e-3);
    // Single shots straight down, the first after 3 s of idling.
    std::vector<double> shots;
    std::set<const void*> before;  // last frame's bullets, as identities only
    ASSERT_TRUE(StepUntil(12, [&] {
        std::set<const void*> now;
        for (auto& bullet : Bullets()) {
            now.insert(bullet.get());
            if (bullet->direction().y < -0.999f && !before.count(bullet.get())) shots.push_back(eng::Time::time());
        }
        before = now;
        return b->state() == UfoState::State_2;
    }));
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_GT(shots[0] - t0, 3.0);
    EXPECT_LT(shots[0] - t0, 4.0);
    EXPECT_GT(shots[1] - shots[0], 3.0) << "a new wait of 3 s before the second shot";
    EXPECT_LT(shots[1] - shots[0], 4.0);

    // The fan: five bullets at -36, -18, 0, 18 and 36 degrees around straight down.
    const float heldX = b->transform().position().x;
    std::vector<eng::Ref<ObjectEnemyBullet>> fan;
    ASSERT_TRUE(StepUntil(3, [&] {
        fan.clear();
        for (auto& bullet : Bullets())
            if (bullet->flying() && bullet->transform().position().y > kPatrol - 2) fan.push_back(bullet);
        return fan.size() == 5;
    }));
    EXPECT_NEAR(b->transform().position().x, heldX, 1e-3) << "it holds still for the fan";
    std::vector<float> angles;
    for (auto& bullet : fan) angles.push_back(std::atan2(bullet->direction().x, -bullet->direction().y) * 57.29578f);
    std::sort(angles.begin(), angles.end());
    const float want[] = {-36, -18, 0, 18, 36};
    for (int i = 0; i < 5; ++i) EXPECT_NEAR(angles[i], want[i], 0.01f) << i;
    EXPECT_NEAR(fan[0]->speed(), 6, 1e-4);
}

TEST_F(UFOBoss, SummonsAtTheMiddleARowOfBombsThatSinkInThreeToOneSeconds) {
    eng::Ref<ObjectBossUFO> b = Fighting(5);
    ASSERT_TRUE(b.get());
    ASSERT_TRUE(UntilSummon(*b));
    EXPECT_EQ(b->state(), UfoState::State_3);
    EXPECT_LT((b->transform().position().xy() - kCenter).Length(), 0.3f);
    ASSERT_EQ(b->bombs().size(), 5u);
    const double t0 = eng::Time::time();
    std::vector<double> arrived(5, -1);
    for (int i = 0; i < 5; ++i) {
        ObjectUFOBomb* bomb = b->bombs()[i].get();
        ASSERT_NE(bomb, nullptr);
        EXPECT_NEAR(bomb->transform().position().y, 3.5f + 10, 0.6f) << "all start 10 above the row (a frame of their sinking aside)";
        EXPECT_NEAR(bomb->transform().position().x, -9.0f + 4.5f * i, 1e-3f);
    }
    StepUntil(4, [&] {
        for (int i = 0; i < 5; ++i)
            if (arrived[i] < 0 && b->bombs()[i]->armed()) arrived[i] = eng::Time::time() - t0;
        return std::all_of(arrived.begin(), arrived.end(), [](double a) { return a >= 0; });
    });
    const double want[] = {3, 2.5, 2, 1.5, 1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(arrived[i], want[i], 0.05) << "bomb " << i;
        EXPECT_NEAR(b->bombs()[i]->transform().position().y, 3.5f, 1e-3f);
    }
    // Armed bombs shoot straight down.
    ASSERT_TRUE(StepUntil(4, [&] {
        for (auto& bullet : Bullets())
            if (bullet->flying() && bullet->transform().position().y < 3.5f && bullet->direction().y < -0.999f) return true;
        return false;
    }));
}

TEST_F(UFOBoss, ALongRowNeverGetsADescentOfNoLength) {
    eng::Ref<ObjectBossUFO> b = Saucer(8);
    ASSERT_TRUE(b.get());
    float last = 10;
    for (int i = 0; i < 8; ++i) {
        const float t = b->BombMoveTime(i);
        EXPECT_GT(t, 0) << i;
        EXPECT_LE(t, last) << "later bombs never sink slower";
        last = t;
    }
}

TEST_F(UFOBoss, TheDomeAtTheMiddleTakesAHitEndsTheSummonAndTheSaucerRisesWithItsCollidersOff) {
    WithSound();
    eng::Ref<ObjectBossUFO> b = Fighting();
    ASSERT_TRUE(b.get());
    ASSERT_TRUE(UntilSummon(*b));
    Frames(2);
    EXPECT_TRUE(b->summonSoundPlaying());
    std::vector<eng::Ref<ObjectUFOBomb>> bombs = b->bombs();
    // Its underside hurts the ball even now, and is no hit.
    Touch(*b, false);
    EXPECT_EQ(hub.health, (std::vector<int>{2}));
    EXPECT_TRUE(bar.empty());
    // The dome: a hit, and the ball loses nothing.
    Touch(*b, true);
    EXPECT_EQ(hub.health, (std::vector<int>{2}));
    ASSERT_EQ(bar.size(), 1u);
    EXPECT_EQ(bar[0], (std::pair<int, int>{3, 2}));
    EXPECT_EQ(b->state(), UfoState::State_4);
    EXPECT_FALSE(b->summoning());
    EXPECT_FALSE(b->summonSoundPlaying()) << "the hit ends the summon sound";
    for (auto& bomb : bombs) EXPECT_TRUE(!bomb.get() || bomb->Hitted()) << "every bomb explodes";
    EXPECT_FALSE(b->m_collider->enabled());
    EXPECT_FALSE(b->m_bottomCollider->enabled());
    // Rising, it cannot be touched; at its patrol height it is whole again and follows the ball.
    ASSERT_TRUE(StepUntil(6, [&] { return b->state() == UfoState::State_1; }));
    EXPECT_NEAR(b->transform().position().y, kPatrol, 0.3f);
    EXPECT_TRUE(b->m_collider->enabled());
    EXPECT_TRUE(b->m_bottomCollider->enabled());
    for (auto& bomb : bombs) EXPECT_FALSE(bomb.get()) << "the exploded bombs are gone";
}

// A summon that runs out without a hit leaves the dome open: on its next flight down to the middle,
// before any bomb comes, a touch of its body hits it.
TEST_F(UFOBoss, ASummonThatRanOutLeavesTheDomeOpenOnTheNextFlightToTheMiddle) {
    WithSound();
    eng::Ref<ObjectBossUFO> b = Fighting();
    ASSERT_TRUE(b.get());
    ASSERT_TRUE(UntilSummon(*b));
    // The summon sound lasts the first bomb's descent.
    Seconds(2.5f);
    EXPECT_TRUE(b->summonSoundPlaying());
    Seconds(1);
    EXPECT_FALSE(b->summonSoundPlaying());
    // Ten seconds without a hit: the bombs explode and it rises.
    std::vector<eng::Ref<ObjectUFOBomb>> bombs = b->bombs();
    ASSERT_TRUE(StepUntil(8, [&] { return b->state() == UfoState::State_4; }));
    for (auto& bomb : bombs) EXPECT_TRUE(!bomb.get() || bomb->Hitted());
    // The next cycle: on its way down to the middle the dome is still open.
    ASSERT_TRUE(StepUntil(30, [&] { return b->state() == UfoState::State_3 && !b->summoning(); }));
    EXPECT_TRUE(b->canHit());
    Touch(*b, true);
    EXPECT_TRUE(hub.health.empty()) << "the touch hit the boss, not the ball";
    ASSERT_FALSE(bar.empty()) << "the boss took the hit";
    EXPECT_EQ(b->state(), UfoState::State_4);
    EXPECT_FALSE(b->canHit());
}

TEST_F(UFOBoss, TheLastHitExplodesTheBombsAndTheDeathRunsOnceThenTheKeyFires) {
    eng::Ref<ObjectBossUFO> b = Fighting();
    ASSERT_TRUE(b.get());
    b->health = 1;
    b->m_currentHp = 1;
    ASSERT_TRUE(UntilSummon(*b));
    std::vector<eng::Ref<ObjectUFOBomb>> bombs = b->bombs();
    Touch(*b, true);
    EXPECT_TRUE(b->isDead());
    EXPECT_EQ(b->deathsRun(), 1);
    for (auto& bomb : bombs) EXPECT_TRUE(!bomb.get() || bomb->Hitted());
    Frames(5);
    EXPECT_EQ(b->deathsRun(), 1) << "the hit-point bar's call runs no second death";
    ASSERT_TRUE(StepUntil(4, [&] { return !b.get(); }));
    Seconds(1);
    auto key = std::find_if(hub.triggers.begin(), hub.triggers.end(), [](const auto& t) { return t.key == "ufo-beaten"; });
    EXPECT_NE(key, hub.triggers.end());
    EXPECT_TRUE(hub.health.empty());
}

// ---- the bomb saucers

class UFOBombs : public test::ContentTest {
protected:
    eng::Ref<ObjectUFOBomb> Bomb(eng::Vec2 at, float moveTime) {
        eng::GameObject* go = Spawn("bosses/ufo-bomb", {at.x, at.y + 5, 0});
        eng::Ref<ObjectUFOBomb> b = go ? go->GetComponent<ObjectUFOBomb>() : nullptr;
        if (b.get()) b->Init(at, moveTime);
        return b;
    }
};

TEST_F(UFOBombs, LandingOnATopSpringsTheBallAndBreaksOneBombAtATimeEachLandingOneMore) {
    Ground();
    PlayerMovement* ball = ShippedBall({-20, 0.5f});
    ASSERT_NE(ball, nullptr);
    eng::Ref<ObjectUFOBomb> a = Bomb({0, 3}, 0.5f), c = Bomb({6, 3}, 0);
    ASSERT_TRUE(a.get() && c.get());
    EXPECT_TRUE(c->armed()) << "no descent: in place and armed at once";
    EXPECT_NEAR(c->transform().position().y, 3, 1e-4);
    ASSERT_TRUE(StepUntil(1, [&] { return a->armed(); }));
    for (eng::Ref<ObjectUFOBomb>* target : {&a, &c}) {
        eng::Ref<ObjectUFOBomb> t = *target;
        MoveBall({t->transform().position().x, 5.5f});
        ASSERT_TRUE(StepUntil(2, [&] { return t->Hitted(); })) << "a landing did not break the bomb";
        Frames(2);
        EXPECT_GT(body->velocity().y, 5) << "the ball is sprung up";
        EXPECT_TRUE(StepUntil(2, [&] { return !t.get(); }));
    }
    EXPECT_TRUE(hub.health.empty()) << "a bomb never hurts the ball itself";
}

TEST_F(UFOBombs, DeadDuringTheDescentNeverArmsOrShoots) {
    Ground();
    FloatingBall({-20, 0.5f});
    eng::Ref<ObjectUFOBomb> a = Bomb({0, 3}, 2);
    ASSERT_TRUE(a.get());
    Seconds(0.5f);
    a->Dead();
    a->Dead();
    EXPECT_TRUE(a->Hitted());
    ASSERT_TRUE(StepUntil(2, [&] { return !a.get(); }));
    Seconds(3);
    for (auto* bullet : eng::Scene::FindObjectsOfType<ObjectEnemyBullet>()) ADD_FAILURE() << "a shot from a dead bomb at " << bullet->transform().position().y;
}

} // namespace

