// The wizard boss: its arrivals never repeat a point (and a wizard with fewer than two points
// still moves on), its fan of three bullets at the ball, the ball's hit while it is present and
// nothing while it is away, fleeing from a near ball, and its death paying out its key.
#include "bosses/ObjectBossWizard.h"
#include "engine/scene/Scene.h"
#include "monsters/base/ObjectEnemyBullet.h"
#include "play/ball/PlayerMovement.h"
#include "tests/monsters/MonsterFixture.h"

#include <cmath>

using namespace game;

namespace {

float AngleOf(eng::Vec2 v) { return std::atan2(v.y, v.x) * 180.0f / 3.14159265f; }

class Wizard : public test::MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        GameController::updateBossHpEvent.Add([this](int max, int hp) { bar.push_back({max, hp}); });
    }

    // The shipped wizard at `at` with its arrival points; the ball rests on the ground at `ballX`.
    ObjectBossWizard* MakeWizard(eng::Vec2 at, std::vector<eng::Vec2> points, float ballX = 0) {
        BallOnGround(ballX);
        eng::GameObject* go = Spawn("bosses/boss-wizard", {at.x, at.y, 0});
        if (!go) return nullptr;
        auto* w = go->GetComponent<ObjectBossWizard>();
        w->teleportPositions = std::move(points);
        wizard = w;
        return w;
    }

    // The intro and the boost step run out; true once the fight is on.
    bool Begin() {
        Frames(2);
        GameController::BossAppear();
        return StepUntil(12, [&] { return wizard.get() && wizard->started(); });
    }

    // Steps until the wizard stands at a new arrival point and can be hit; its position then.
    std::optional<eng::Vec2> NextArrival(float within = 12) {
        const bool wasPresent = wizard.get() && wizard->present();
        bool left = !wasPresent;
        bool ok = StepUntil(within, [&] {
            if (!wizard.get()) return false;
            if (!wizard->present()) left = true;
            return left && wizard->present();
        });
        if (!ok) return std::nullopt;
        return wizard->transform().position().xy();
    }

    static std::vector<ObjectEnemyBullet*> Bullets() { return eng::Scene::FindObjectsOfType<ObjectEnemyBullet>(); }

    eng::Ref<ObjectBossWizard> wizard;
    std::vector<std::pair<int, int>> bar;
};

TEST_F(Wizard, TheFanAimsAtTheBallAndTurnsAThirdOfItsAngleEachWay) {
    struct Case {
        eng::Vec2 aim;
        float angle;
    } cases[] = {{{1, 0}, 90}, {{-3, 4}, 90}, {{0, -2}, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "aim " << c.aim.x << "," << c.aim.y << " angle " << c.angle);
        auto fan = ObjectBossWizard::FanDirections(c.aim, c.angle);
        ASSERT_EQ(fan.size(), 3u);
        const float aim = AngleOf(c.aim);
        const float want[] = {aim - c.angle / 3, aim, aim + c.angle / 3};  // clockwise first
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(std::hypot(fan[i].x, fan[i].y), 1, 1e-4);
            EXPECT_NEAR(std::remainder(AngleOf(fan[i]) - want[i], 360.0f), 0, 1e-3) << "bullet " << i;
        }
        // The bullet's up axis is its direction turned a right angle clockwise: it flies left side first.
        for (eng::Vec2 d : fan) {
            const float rot = ObjectBossWizard::BulletRotation(d);
            EXPECT_NEAR(std::remainder(rot + 90 - (AngleOf(d) - 90), 360.0f), 0, 1e-3);
        }
    }
    auto still = ObjectBossWizard::FanDirections({0, 0}, 90);
    for (eng::Vec2 d : still) EXPECT_EQ(d, (eng::Vec2{0, 0}));
}

TEST_F(Wizard, ArrivalPointsNeverRepeatAndFewerThanTwoStillEnd) {
    struct Case {
        int points;
        bool warned;
    } cases[] = {{0, true}, {1, true}, {2, false}, {4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.points << " point(s)");
        log.Clear();
        std::vector<eng::Vec2> pts;
        for (int i = 0; i < c.points; ++i) pts.push_back({10.0f + 3 * i, 1});
        ObjectBossWizard* w = MakeWizard({5, 1}, pts, -20);
        ASSERT_NE(w, nullptr);
        Frames(2);
        EXPECT_EQ(log.Contains("arrival point"), c.warned);
        ASSERT_TRUE(Begin());
        auto first = NextArrival();
        ASSERT_TRUE(first.has_value()) << "no arrival";
        if (c.points == 0) {
            EXPECT_EQ(w->NextAppearIndex(), -1);
            EXPECT_EQ(*first, (eng::Vec2{5, 1})) << "with no point it stays where it stands";
        }
        // Every draw after an arrival avoids the point it arrived at (with one point: that one).
        const int at = w->previousAppearIndex();
        for (int draw = 0; c.points > 0 && draw < 200; ++draw) {
            const int i = w->NextAppearIndex();
            ASSERT_GE(i, 0);
            ASSERT_LT(i, c.points);
            if (c.points == 1) ASSERT_EQ(i, 0);
            else ASSERT_NE(i, at) << "draw " << draw;
        }
        // And it keeps arriving: a lone point or none never hangs the cycle.
        ASSERT_TRUE(NextArrival().has_value()) << "the second arrival never came";
        eng::Destroy(&w->gameObject());
        Frames(2);
    }
}

TEST_F(Wizard, FightsFromPointToPointFiringFansAtTheBall) {
    ObjectBossWizard* w = MakeWizard({12, 1}, {{12, 1}, {16, 1}, {20, 1}, {16, 4}}, 0);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Begin());
    std::vector<eng::Vec2> arrivals;
    int fans = 0;
    for (int i = 0; i < 5; ++i) {
        auto at = NextArrival();
        ASSERT_TRUE(at.has_value()) << "arrival " << i;
        arrivals.push_back(*at);
        // It faces the ball on its left.
        EXPECT_GT(w->transform().localScale().x, 0);
        // Not near: a fan of three one second after the nearness test, aimed at the ball.
        const eng::Vec2 ballAt = ball->transform().position().xy();
        const auto before = Bullets();
        auto fresh = [&] {
            std::vector<ObjectEnemyBullet*> out;
            for (ObjectEnemyBullet* b : Bullets())
                if (std::find(before.begin(), before.end(), b) == before.end()) out.push_back(b);
            return out;
        };
        ASSERT_TRUE(StepUntil(4, [&] { return !fresh().empty(); })) << "no fan from arrival " << i;
        auto shots = fresh();
        ASSERT_EQ(shots.size(), 3u);
        ++fans;
        const eng::Vec2 middle = shots[1]->direction();
        const eng::Vec2 start = shots[1]->transform().position().xy();
        const eng::Vec2 aim = ballAt - start;
        EXPECT_NEAR(std::remainder(AngleOf(middle) - AngleOf(aim), 360.0f), 0, 8) << "the middle bullet misses the ball";
        EXPECT_NEAR(std::remainder(AngleOf(shots[0]->direction()) - AngleOf(middle), 360.0f), -30, 1e-2);
        // The three fly on: they do not burst on one another where they start.
        std::vector<eng::Ref<ObjectEnemyBullet>> fan(shots.begin(), shots.end());
        Frames(20);
        for (auto& b : fan) EXPECT_TRUE(b.get() && b->flying()) << "a bullet of the fan burst at once";
    }
    for (size_t i = 1; i < arrivals.size(); ++i)
        EXPECT_FALSE(arrivals[i] == arrivals[i - 1]) << "arrival " << i << " repeats the point before it";
    EXPECT_EQ(fans, 5);
}

TEST_F(Wizard, AHitWhilePresentCostsAPointAndSendsItAwayAndAwayItCannotBeHit) {
    ObjectBossWizard* w = MakeWizard({12, 1}, {{12, 1}, {18, 1}}, -20);
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(Begin());
    const int hp = w->health;
    auto at = NextArrival();
    ASSERT_TRUE(at.has_value());
    // The ball is dropped on it from the left.
    MoveBall({at->x - 1.4f, at->y + 1.0f});
    body->setVelocity({6, 0});
    ASSERT_TRUE(StepUntil(1, [&] { return w->currentHp() < hp; })) << "the ball's blow did not count";
    Frames(2);
    EXPECT_EQ(w->currentHp(), hp - 1);
    EXPECT_FALSE(w->present());
    EXPECT_LT(body->velocity().x, 0) << "the ball was not pushed away";
    EXPECT_EQ(bar.back(), (std::pair<int, int>{hp, hp - 1}));
    // Hit and gone: it comes back somewhere else.
    auto next = NextArrival(6);
    ASSERT_TRUE(next.has_value());
    EXPECT_FALSE(*next == *at);
    // On its way out it cannot be hit: from the departure's event on.
    ASSERT_TRUE(StepUntil(10, [&] { return !w->present(); }));
    MoveBall(w->transform().position().xy() + eng::Vec2{0, 1});
    Frames(10);
    EXPECT_EQ(w->currentHp(), hp - 1);
}

TEST_F(Wizard, FleesANearBallWithoutFiring) {
    // One point only: it arrives there again and again, the ball always near.
    ObjectBossWizard* w = MakeWizard({3, 1}, {{3, 1}}, 0);
    ASSERT_NE(w, nullptr);
    body->setGravityScale(0);
    MoveBall({0.2f, 0.6f});
    ASSERT_TRUE(Begin());
    int arrivals = 0;
    for (int i = 0; i < 3; ++i)
        if (NextArrival(5)) ++arrivals;
    EXPECT_EQ(arrivals, 3) << "a wizard with one point stopped moving";
    EXPECT_TRUE(Bullets().empty()) << "it fired at a ball it should flee";
    EXPECT_EQ(w->transform().position().xy(), (eng::Vec2{3, 1}));
}

TEST_F(Wizard, BeatenItPlaysItsDeathPaysAndFiresItsKey) {
    ObjectBossWizard* w = MakeWizard({12, 1}, {{12, 1}, {18, 1}, {15, 3}}, -20);
    ASSERT_NE(w, nullptr);
    w->keyExecute = "wizard-down";
    ASSERT_TRUE(Begin());
    eng::Ref<ObjectBossWizard> ref = w;
    for (int blow = 0; blow < w->health; ++blow) {
        auto at = NextArrival(12);
        ASSERT_TRUE(at.has_value()) << "blow " << blow;
        const int before = ref->currentHp();
        MoveBall({at->x - 1.4f, at->y + 1.0f});
        body->setVelocity({6, 0});
        ASSERT_TRUE(StepUntil(1, [&] { return !ref.get() || ref->currentHp() < before; })) << "blow " << blow;
        MoveBall({-20, 0.6f});
    }
    ASSERT_TRUE(ref.get());
    EXPECT_TRUE(ref->isDead());
    EXPECT_EQ(bar.back().second, 0);
    ASSERT_TRUE(StepUntil(4, [&] { return !ref.get(); })) << "the wizard never went";
    ASSERT_TRUE(StepUntil(2, [&] {
        return std::any_of(hub.triggers.begin(), hub.triggers.end(), [](const auto& t) { return t.key == "wizard-down"; });
    }));
    EXPECT_EQ(dead.size(), 1u);
}

} // namespace
