// The crab boss in a small arena: its walk between walls, the hang and drop where the floor is
// missing by a wall, the spikes that hurt it, its hurt keys, the cutscene at one hit point and the
// last phase, the giant ball, and its death.
#include "bosses/ObjectBossCrab.h"
#include "level/base/PressGroupSignal.h"
#include "monsters/base/MonsterDamgeable.h"
#include "play/hub/CutSceneController.h"
#include "tests/support/game/ContentFixture.h"

#include <cmath>

using namespace game;

namespace {

class Crab : public test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        m_signal = std::make_unique<eng::Subscriptions>();
        m_signal->Add(PressGroupSignal::Update(), [this] { ++pressTurns; });
    }
    void TearDown() override {
        m_signal.reset();
        ContentTest::TearDown();
    }

    // The floor from far left to `floorEnd` (top at y = 0), a wall whose face is at `wallX`, and
    // beneath the gap between them a pit floor at y = `pitY`.
    void Arena(float floorEnd, float wallX, float pitY = -4) {
        Box({(floorEnd - 40) / 2, -0.5f}, {floorEnd + 40, 1});
        Box({wallX + 1, 3}, {2, 8});
        Box({(floorEnd + wallX) / 2, pitY - 0.5f}, {wallX - floorEnd + 0.2f, 1});
        Box({-21, 3}, {2, 8});
    }

    // The shipped crab at `x` on the floor, walking right, its fight begun.
    ObjectBossCrab* Fight(float x, int hp, bool right = true) {
        if (!ball) FloatingBall({-15, 6});
        eng::GameObject* go = Spawn("bosses/crab", {x, 0.05f, 0});
        auto* c = go->GetComponent<ObjectBossCrab>();
        c->health = hp;
        c->m_currentHp = hp;
        c->m_isRight = right;
        c->m_keysExecuteHurt = {"a", "b", "c"};
        Frames(2);
        GameController::BossAppear();
        EXPECT_TRUE(StepUntil(8, [c] { return c->m_start; })) << "the fight never began";
        return c;
    }

    // A trigger tagged as the level's spikes.
    eng::Collider2D* Spikes(eng::Vec2 at, eng::Vec2 size) {
        eng::GameObject* z = Zone(at, size);
        z->setTag("flax");
        return z->GetComponent<eng::Collider2D>();
    }
    std::vector<std::string> KeysFalse() const {
        std::vector<std::string> out;
        for (const auto& t : hub.triggers)
            if (!t.state) out.push_back(t.key);
        return out;
    }
    bool Fired(const std::string& key) const {
        for (const auto& t : hub.triggers)
            if (t.key == key && t.state) return true;
        return false;
    }
    static float FrontGap(const ObjectBossCrab* c, float wallX) {
        return wallX - c->m_box->bounds().max().x;
    }

    int pressTurns = 0;

private:
    std::unique_ptr<eng::Subscriptions> m_signal;
};

// Walking right toward a wall: over a missing floor the longer fall ray finds the wall first and
// the crab hangs (before its turn ray would reach the wall); on solid floor it turns and never
// hangs.
class CrabByAWall : public Crab, public ::testing::WithParamInterface<bool> {};

TEST_P(CrabByAWall, HangsOverAMissingFloorAndTurnsOnSolidFloor) {
    {
        const bool missing = GetParam();
        const float wall = 10;
        Arena(missing ? wall - 3.0f : wall, wall);
        eng::Ref<ObjectBossCrab> c = Fight(2, 3);
        bool turned = false;
        const bool hung = StepUntil(6, [&] {
            turned = turned || !c->m_isRight;
            return c->hanging();
        });
        if (missing) {
            ASSERT_TRUE(hung) << "the crab never hung over the gap";
            EXPECT_FALSE(turned);
            const float gap = FrontGap(c.get(), wall);
            EXPECT_GT(gap, 0.7f - 0.06f) << "the turn ray would have reached the wall first";
            EXPECT_LE(gap, 0.9f + 0.06f);
            EXPECT_FALSE(c->GetComponent<eng::Rigidbody2D>()->simulated());
            // It hangs where it is for the hang time, then drops.
            const eng::Vec3 at = c->transform().position();
            Seconds(ObjectBossCrab::kHangTime - 0.1f);
            EXPECT_TRUE(c->hanging());
            EXPECT_NEAR(c->transform().position().y, at.y, 1e-3);
            Seconds(0.6f);
            EXPECT_FALSE(c->hanging());
            EXPECT_LT(c->transform().position().y, at.y - 0.5f) << "the crab did not drop";
        } else {
            EXPECT_FALSE(hung);
            EXPECT_TRUE(turned) << "the crab never turned at the wall";
            EXPECT_FALSE(c->m_falling);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Floor, CrabByAWall, ::testing::Values(true, false),
                         [](const auto& i) { return i.param ? "MissingByTheWall" : "UpToTheWall"; });

// The ground check looks as far down as the crab is half wide: a pit floor half a unit under the
// crab's feet by a wall is floor enough, so the crab turns at the wall instead of hanging.
TEST_F(Crab, AShallowPitWithinItsHalfWidthIsFloor) {
    const float wall = 10;
    Arena(wall - 3.0f, wall, -0.5f);
    eng::Ref<ObjectBossCrab> c = Fight(2, 3);
    bool turned = false;
    const bool hung = StepUntil(6, [&] {
        turned = turned || !c->m_isRight;
        return c->hanging();
    });
    EXPECT_FALSE(hung) << "the crab hung over a floor within its half width";
    EXPECT_TRUE(turned);
}

// A drop with no spikes on the way still ends: the crab lands on the pit floor and walks on with
// its hit points.
TEST_F(Crab, ADropThatMeetsNoSpikesStillLands) {
    Arena(7, 10);
    eng::Ref<ObjectBossCrab> c = Fight(2, 3);
    ASSERT_TRUE(StepUntil(6, [&] { return c->m_falling; }));
    ASSERT_TRUE(StepUntil(ObjectBossCrab::kHangTime + ObjectBossCrab::kFallTimeout + 2, [&] { return !c->m_falling; }))
        << "the fall never ended";
    EXPECT_EQ(c->m_currentHp, 3);
    EXPECT_EQ(c->CurrentAnim(), "walk");
    EXPECT_TRUE(KeysFalse().empty());
}

// Spikes in the pit: the drop costs one hit point, the landing follows the hurt, and half a
// second after the hurt the crab fires its first hurt key, moves the plates on and faces back.
TEST_F(Crab, SpikesInThePitHurtItOnceAndItLandsAndWalksOn) {
    Arena(7, 10);
    Spikes({8.5f, -3.2f}, {2.8f, 0.6f});
    Spikes({8.5f, -3.0f}, {2.8f, 0.6f});  // two at once cost one point
    eng::Ref<ObjectBossCrab> c = Fight(2, 3);
    ASSERT_TRUE(StepUntil(8, [&] { return c->m_currentHp < 3; })) << "the spikes never hurt the crab";
    EXPECT_TRUE(c->m_falling);
    EXPECT_TRUE(c->m_immortal);
    ASSERT_TRUE(StepUntil(3, [&] { return !c->m_falling; })) << "the crab never landed";
    Seconds(0.6f);
    EXPECT_EQ(c->m_currentHp, 2);
    EXPECT_EQ(KeysFalse(), (std::vector<std::string>{"a"}));
    EXPECT_EQ(pressTurns, 1);
    EXPECT_FALSE(c->m_isRight) << "the hurt sends it back the other way";
    EXPECT_FALSE(c->waitingForCutscene()) << "no cutscene at two hit points";
    EXPECT_EQ(c->CurrentAnim(), "walk");
}

// The hurt keys fire in list order and cycle; spikes touched within the half second after a hurt
// cost nothing.
TEST_F(Crab, HurtKeysCycleInOrder) {
    Arena(40, 45);
    eng::Ref<ObjectBossCrab> c = Fight(2, 9);
    eng::Collider2D* spikes = Spikes({-30, 20}, {1, 1});
    for (int i = 0; i < 4; ++i) {
        c->OnTriggerEnter2D(*spikes);
        c->OnTriggerEnter2D(*spikes);
        Seconds(0.3f);
        c->OnTriggerEnter2D(*spikes);
        Seconds(0.3f);
    }
    EXPECT_EQ(c->m_currentHp, 5);
    EXPECT_EQ(KeysFalse(), (std::vector<std::string>{"a", "b", "c", "a"}));
    EXPECT_EQ(pressTurns, 4);
    EXPECT_EQ(c->m_keyCounter, 1);
}

// Landing with one hit point fires the cutscene key and stops the crab; only the end of that
// cutscene starts its last phase, in which it runs right and its body costs three health.
struct LandingCase {
    const char* name;
    int hp;
    const char* key;
    bool cutscene;
};
class CrabLanding : public Crab, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(CrabLanding, AtOneHitPointItsCutsceneStartsTheLastPhase) {
    {
        const LandingCase& k = GetParam();
        Arena(7, 10);
        Spikes({8.5f, -3.2f}, {2.8f, 0.6f});
        eng::Ref<ObjectBossCrab> c = Fight(2, k.hp);
        c->m_keyCutscene = k.key;
        ASSERT_TRUE(StepUntil(8, [&] { return c->m_currentHp < k.hp; }));
        ASSERT_TRUE(StepUntil(3, [&] { return !c->m_falling; }));
        Frames(2);
        EXPECT_EQ(c->waitingForCutscene(), k.cutscene);
        EXPECT_EQ(Fired("crab-cut"), k.cutscene);
        EXPECT_EQ(c->m_start, !k.cutscene);
        if (k.cutscene) {
            const int damage = c->m_body->GetComponent<MonsterDamgeable>()->Damage();
            EXPECT_EQ(damage, 1);
            // Its own cutscene's end, not another's, starts the last phase.
            CutSceneController::Finish();
            Frames(5);
            EXPECT_EQ(c->m_phase, 1);
            EXPECT_EQ(c->m_body->GetComponent<MonsterDamgeable>()->Damage(), 3);
            c->m_isRight = false;
            Seconds(0.3f);
            EXPECT_NEAR(c->GetComponent<eng::Rigidbody2D>()->velocity().x, c->m_moveSpeed, 1e-3) << "the last phase runs toward +x";
            CutSceneController::Finish();
            EXPECT_EQ(c->m_phase, 1);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(HitPoints, CrabLanding,
                         ::testing::Values(LandingCase{"TwoLeft", 3, "crab-cut", false}, LandingCase{"OneLeftNoKey", 2, "", false},
                                           LandingCase{"OneLeftWithKey", 2, "crab-cut", true}),
                         [](const auto& i) { return std::string(i.param.name); });

// Whichever cutscene ends, the crab's own or one that ends before its key, the crab enters its
// last phase: it runs toward +x and its body costs three health.
TEST_F(Crab, AnyCutsceneEndingStartsTheLastPhase) {
    Arena(40, 45);
    eng::Ref<ObjectBossCrab> c = Fight(2, 3, false);
    EXPECT_EQ(c->m_body->GetComponent<MonsterDamgeable>()->Damage(), 1);
    CutSceneController::Finish();
    Frames(3);
    EXPECT_EQ(c->m_phase, 1);
    EXPECT_EQ(c->m_body->GetComponent<MonsterDamgeable>()->Damage(), 3);
    const float x = c->transform().position().x;
    Seconds(0.5f);
    EXPECT_GT(c->transform().position().x, x + 0.5f) << "the last phase runs toward +x";
}

// The giant ball passes through the crab: its body zone gives way to the harmless one and back.
// After its death the event changes nothing.
TEST_F(Crab, TheGiantBallSwapsItsBodyZones) {
    Arena(40, 45);
    eng::Ref<ObjectBossCrab> c = Fight(2, 1);
    GameController::ActivateDezEzur(true, "", "");
    EXPECT_FALSE(c->m_body->activeSelf());
    EXPECT_TRUE(c->m_bodyTrigger->activeSelf());
    GameController::ActivateDezEzur(false, "", "");
    EXPECT_TRUE(c->m_body->activeSelf());
    EXPECT_FALSE(c->m_bodyTrigger->activeSelf());
    c->OnKill();
    GameController::ActivateDezEzur(true, "", "");
    EXPECT_TRUE(c->m_body->activeSelf());
    EXPECT_FALSE(c->m_bodyTrigger->activeSelf());
}

// The fatal hurt: its hurt key fires once the 0.5 s of immunity have passed, spikes touched on the
// way out after that play the hurt and fire the next key (the hit points stay at 0), the crab flies
// six up and six away from the ball, the reward follows 1.5 s after the vanish and the crab is gone
// 1.1 s after that.
class CrabDeath : public Crab, public ::testing::WithParamInterface<bool> {};

TEST_P(CrabDeath, FiresItsHurtKeysFliesAwayFromTheBallAndPays) {
    {
        const bool ballRight = GetParam();
        Arena(40, 45);
        FloatingBall({ballRight ? 20.0f : -15.0f, 6});
        eng::Ref<ObjectBossCrab> c = Fight(2, 1);
        eng::Collider2D* spikes = Spikes({-30, 20}, {1, 1});
        const eng::Vec3 from = c->transform().position();
        c->OnTriggerEnter2D(*spikes);
        ASSERT_TRUE(c->isDead());
        c->OnTriggerEnter2D(*spikes);  // within the fatal hurt's 0.5 s: nothing
        EXPECT_TRUE(KeysFalse().empty());
        Seconds(0.55f);
        EXPECT_EQ(KeysFalse(), (std::vector<std::string>{"a"})) << "the fatal hurt's key fires";
        c->OnTriggerEnter2D(*spikes);
        EXPECT_EQ(c->CurrentAnim(), "fall_4");
        Seconds(0.55f);
        EXPECT_EQ(KeysFalse(), (std::vector<std::string>{"a", "b"})) << "spikes on the death flight fire the next key";
        EXPECT_EQ(c->m_currentHp, 0);
        EXPECT_TRUE(c->m_box->isTrigger);
        Seconds(c->m_rotateTime - 1.0f);
        const eng::Vec3 to = c->transform().position();
        EXPECT_NEAR(to.x - from.x, ballRight ? -6.0f : 6.0f, 0.2f);
        EXPECT_NEAR(to.y - from.y, 6.0f, 0.2f);
        EXPECT_TRUE(c->m_disapearEff->activeSelf());
        EXPECT_FALSE(Fired("crab-beaten"));
        ASSERT_TRUE(StepUntil(2.5f, [&] { return Fired("crab-beaten"); }));
        EXPECT_TRUE(c.get() != nullptr);
        ASSERT_TRUE(StepUntil(1.5f, [&] { return c.get() == nullptr; })) << "the crab was never removed";
    }
}

INSTANTIATE_TEST_SUITE_P(Ball, CrabDeath, ::testing::Values(true, false),
                         [](const auto& i) { return i.param ? "ToTheRight" : "ToTheLeft"; });

} // namespace
