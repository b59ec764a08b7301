// The new crab's own parts: the arc its bombs take to where the ball stood, the two-bomb throw
// after a landing, a bomb left in a claw going with the next throw, and the press button it hides
// and shows again along its strip after a hurt.
#include "bosses/ObjectBossCrabNew.h"
#include "engine/physics/Physics2D.h"
#include "monsters/base/ObjectBulletBomb.h"
#include "tests/support/game/ContentFixture.h"

#include <cmath>

using namespace game;

namespace {

struct ArcCase {
    const char* name;
    eng::Vec2 from, to;
    float speed;
    bool reaches;
};
class CrabBombArc : public ::testing::TestWithParam<ArcCase> {};

// The arc passes through the target at the lower angle; out of reach, or straight above, the
// bomb gets no velocity and drops from the claw.
TEST_P(CrabBombArc, LeadsThroughTheTargetAtTheLowerAngle) {
    const ArcCase& k = GetParam();
    const float g = 9.81f * 1.5f;
    const eng::Vec2 v = ObjectBossCrabNew::LaunchVelocity(k.from, k.to, k.speed, g);
    if (!k.reaches) {
        EXPECT_EQ(v.x, 0.0f);
        EXPECT_EQ(v.y, 0.0f);
        return;
    }
    EXPECT_NEAR(std::hypot(v.x, v.y), k.speed, 1e-3);
    const float t = (k.to.x - k.from.x) / v.x;
    ASSERT_GT(t, 0);
    EXPECT_NEAR(k.from.y + v.y * t - 0.5f * g * t * t, k.to.y, 1e-3);
    // The other angle would be steeper.
    const float dx = std::fabs(k.to.x - k.from.x);
    const float s2 = k.speed * k.speed, dy = k.to.y - k.from.y;
    const float high = std::atan((s2 + std::sqrt(s2 * s2 - g * (g * dx * dx + 2 * dy * s2))) / (g * dx));
    EXPECT_LT(std::atan2(v.y, std::fabs(v.x)), high);
}

INSTANTIATE_TEST_SUITE_P(Targets, CrabBombArc,
                         ::testing::Values(ArcCase{"LevelRight", {0, 0}, {8, 0}, 12, true},
                                           ArcCase{"UpLeft", {0, 0}, {-6, 2}, 12, true},
                                           ArcCase{"DownLeft", {3, 4}, {-5, 0}, 10, true},
                                           ArcCase{"OutOfReach", {0, 0}, {40, 0}, 8, false},
                                           ArcCase{"StraightAbove", {0, 0}, {0, 3}, 12, false}),
                         [](const auto& i) { return std::string(i.param.name); });

class CrabNew : public test::ContentTest {
protected:
    ObjectBossCrabNew* Make(eng::Vec2 ballAt) {
        FloatingBall(ballAt);
        Ground();
        Box({-25, 3}, {2, 8});
        Box({25, 3}, {2, 8});
        eng::GameObject* go = Spawn("bosses/new-crab", {2, 0.05f, 0});
        auto* c = go->GetComponent<ObjectBossCrabNew>();
        Frames(2);
        GameController::BossAppear();
        EXPECT_TRUE(StepUntil(8, [c] { return c->m_start; })) << "the fight never began";
        return c;
    }
    static std::vector<eng::GameObject*> Bombs() {
        std::vector<eng::GameObject*> out;
        for (auto* b : eng::Scene::FindObjectsOfType<ObjectBulletBomb>()) out.push_back(&b->gameObject());
        return out;
    }
};

// Both bombs leave the claws along arcs that pass where the ball stood when each throw began;
// then the crab walks on the way its last hurt chose, not toward the ball.
TEST_F(CrabNew, ThrowsTwoBombsThroughWhereTheBallStood) {
    eng::Ref<ObjectBossCrabNew> c = Make({-6, 1.2f});
    c->m_fallOffDirection = true;
    c->SecondSkill();
    EXPECT_TRUE(c->m_shooting);
    EXPECT_FALSE(c->m_isRight) << "it faces the ball on its left";
    const eng::Vec2 target = c->m_bombDestination.xy();
    std::vector<float> nearest;
    std::vector<eng::Ref<eng::GameObject>> seen;
    auto track = [&] {
        for (eng::GameObject* b : Bombs()) {
            auto it = std::find_if(seen.begin(), seen.end(), [b](const auto& r) { return r.get() == b; });
            std::size_t i = static_cast<std::size_t>(it - seen.begin());
            if (it == seen.end()) {
                seen.emplace_back(b);
                nearest.push_back(1e9f);
            }
            const bool flying = b->GetComponent<eng::Rigidbody2D>()->bodyType() == eng::RigidbodyType2D::Dynamic;
            const eng::Vec3 p = b->transform().position();
            if (flying) nearest[i] = std::min(nearest[i], std::hypot(p.x - target.x, p.y - target.y));
        }
    };
    ASSERT_TRUE(StepUntil(6, [&] {
        track();
        return !c->m_shooting;
    })) << "the throw never ended";
    EXPECT_TRUE(c->m_isRight) << "it walks on the way its last hurt chose";
    EXPECT_EQ(c->CurrentAnim(), "walk");
    StepUntil(2, [&] {
        track();
        return false;
    });
    ASSERT_EQ(nearest.size(), 2u) << "two bombs, one from each claw";
    // Each bursts on the ball that stands at the target: the ball's radius and the bomb's, and a frame.
    for (float d : nearest) EXPECT_LT(d, 0.5f + 0.35f + 0.1f) << "a bomb missed where the ball stood";
    EXPECT_TRUE(Bombs().empty()) << "a bomb never burst";
}

// A throw that begins while a bomb is still held takes the old one away: only the new bomb is
// in the claw.
TEST_F(CrabNew, ANewThrowDestroysTheBombStillHeld) {
    eng::Ref<ObjectBossCrabNew> c = Make({-6, 1.2f});
    c->SecondSkill();
    eng::Ref<eng::GameObject> first = c->m_rightBomb;
    ASSERT_NE(first.get(), nullptr);
    c->SecondSkill();
    Frames(1);
    EXPECT_EQ(first.get(), nullptr);
    EXPECT_NE(c->m_rightBomb.get(), nullptr);
    EXPECT_EQ(Bombs().size(), 1u);
}

// After a hurt the press button is gone for two seconds, then stands again on the crab's start
// height somewhere along its strip.
TEST_F(CrabNew, AfterAHurtThePressMovesAlongItsStrip) {
    eng::Ref<ObjectBossCrabNew> c = Make({-20, 6});
    eng::GameObject* press = eng::GameObject::Create("press");
    press->transform().setPosition({9, 0.4f, 0});
    c->m_press = &press->transform();
    eng::GameObject* spikes = Zone({-30, 20}, {1, 1});
    spikes->setTag("flax");
    c->OnTriggerEnter2D(*spikes->GetComponent<eng::Collider2D>());
    Seconds(0.6f);
    EXPECT_FALSE(press->activeSelf());
    Seconds(2.0f);
    EXPECT_TRUE(press->activeSelf());
    const eng::Vec3 at = press->transform().position();
    EXPECT_NEAR(at.y, c->m_startPos.y, 1e-4);
    EXPECT_GE(at.x, c->m_leftBorder.x - 1e-4);
    EXPECT_LE(at.x, c->m_righBorder.x + 1e-4);
    EXPECT_NEAR(c->m_righBorder.x - c->m_leftBorder.x, c->m_spawnPressRange, 1e-4);
}

} // namespace
