// The cotton-candy boss: asleep until its wake key, then five attacks in a fixed cycle, each
// costing it a fifth of its starting hit points (the boss bar never below 0), the half skins
// growing with each strike, its waves summoned in the idles, and nothing scheduled after death.
#include "bosses/ObjectBossCottonCandy.h"
#include "engine/scene/Scene.h"
#include "tests/monsters/MonsterFixture.h"

using namespace game;
using Candy = ObjectBossCottonCandy;

namespace {

// Spawns the boss under a fresh level and records what it gives off: the hit points left at each
// boss bar report, the appear events and the attack animations as they start. The tests then drive
// it only from outside, with trigger keys, direct hurts and stepped time, and compare those
// records with the expected sequence. MakeCandy must come before Wake, which needs the boss it
// stores. The records add up over a whole test, so a test that makes several bosses clears them in
// between.
class CottonCandy : public test::MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        GameController::updateBossHpEvent.Add([this](int, int hp) { bar.push_back(hp); });
        GameController::bossAppearEvent.Add([this] { ++appears; });
    }

    // Returns null when the spawn fails, so callers assert on it before going on. The given waves
    // replace those of the template, and the default leaves none.
    Candy* MakeCandy(int health, std::vector<Candy::BossWave> waves = {}) {
        BallOnGround(-20);
        level = eng::GameObject::Create("level");
        eng::GameObject* go = Spawn("bosses/boss-cotton-candy", {0, 0, 0}, &level->transform());
        if (!go) return nullptr;
        auto* c = go->GetComponent<Candy>();
        // Both numbers are set so that the boss begins at full strength whatever its template
        // carries.
        c->health = c->m_currentHp = health;
        c->m_bossWaves = std::move(waves);
        candy = c;
        if (eng::SkeletonAnimation* s = c->skeleton.get())
            s->animationState().Start.Add([this](eng::TrackEntry& e) {
                const std::string& n = e.animationName();
                // Searching from position 0 only makes this a starts-with test.
                if (n.rfind("attack_", 0) == 0) attacks.push_back(n);
            });
        return c;
    }

    // False means the boss was gone or had not started its fight within 10 seconds of the key.
    bool Wake() {
        Frames(5);
        GameController::DoTrigger("candy-wake", true, nullptr);
        return StepUntil(10, [&] { return candy.get() && candy->started(); });
    }

    // Keeps the order of firing and repeats, so passing a full key counts how often it fired.
    std::vector<std::string> Keys(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& t : hub.triggers)
            if (t.key.rfind(prefix, 0) == 0) out.push_back(t.key);
        return out;
    }

    eng::GameObject* level = nullptr;
    eng::Ref<Candy> candy;
    std::vector<int> bar;
    std::vector<std::string> attacks;
    int appears = 0;
};

TEST_F(CottonCandy, FiveAttacksEachCostAFifthAndTheBarNeverShowsLessThanNothing) {
    struct Case {
        int health;
        // With 13, a fifth is 2.6 and each strike takes a whole 3: 10, 7, 4, 1, and the last
        // strike shows 0, not -2.
        std::vector<int> shown;
    } cases[] = {{10, {8, 6, 4, 2, 0}}, {13, {10, 7, 4, 1, 0}}, {5, {4, 3, 2, 1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "health " << c.health);
        bar.clear();
        attacks.clear();
        // A "candy-beaten" left from the previous case would end the wait for this case's key at
        // once.
        hub.triggers.clear();
        ASSERT_NE(MakeCandy(c.health), nullptr);
        ASSERT_TRUE(Wake());
        ASSERT_TRUE(StepUntil(60, [&] { return !candy.get(); })) << "the boss never went";
        EXPECT_EQ(bar, c.shown);
        EXPECT_EQ(attacks, (std::vector<std::string>{"attack_1", "attack_2", "attack_3", "attack_1", "attack_2"}));
        ASSERT_TRUE(StepUntil(2, [&] { return !Keys("candy-beaten").empty(); }));
        eng::Destroy(level);
        Frames(2);
    }
}

// The halves start at skin 1. The first attack strikes left (2, 1), the second right (2, 2), and
// the third left, right, left (4, 3), so three attacks give five strikes.
TEST_F(CottonCandy, EachStrikeMovesItsHalfToTheNextSkinAndTheThirdAttackAlternates) {
    Candy* c = MakeCandy(10);
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(Wake());
    std::vector<std::pair<int, int>> afterAttack;
    std::vector<Candy::Hand> hands;
    eng::Ref<Candy> ref = c;
    // The hand has to be read while the strike fires, because it is Unknown again once the attack
    // completes.
    c->skeleton->animationState().EventFired.Add([&](eng::TrackEntry&, const eng::SkeletonEvent& ev) {
        if (ev.name() == "attack" && ref.get()) hands.push_back(ref->hand());
    });
    c->skeleton->animationState().Complete.Add([&](eng::TrackEntry& e) {
        if (e.animationName().rfind("attack_", 0) == 0 && ref.get()) afterAttack.push_back({ref->skinLeft(), ref->skinRight()});
    });
    ASSERT_TRUE(StepUntil(30, [&] { return afterAttack.size() >= 3; }));
    EXPECT_EQ(afterAttack, (std::vector<std::pair<int, int>>{{2, 1}, {2, 2}, {4, 3}}));
    using H = Candy::Hand;
    EXPECT_EQ(hands, (std::vector<H>{H::Left, H::Right, H::Left, H::Right, H::Left}));
    EXPECT_EQ(c->hand(), H::Unknown);
    // Both hands are put away at the end of each attack.
    EXPECT_FALSE(c->m_handLeft->activeSelf());
    EXPECT_FALSE(c->m_handRight->activeSelf());
}

TEST_F(CottonCandy, OnlyItsWakeKeyWithStateTrueWakesItOnce) {
    Candy* c = MakeCandy(10);
    ASSERT_NE(c, nullptr);
    Frames(5);
    EXPECT_EQ(c->state(), Candy::State::Sleep);
    GameController::DoTrigger("candy-wake", false, nullptr);
    GameController::DoTrigger("other-key", true, nullptr);
    Frames(2);
    EXPECT_FALSE(c->awake());
    EXPECT_EQ(appears, 0);
    GameController::DoTrigger("candy-wake", true, nullptr);
    // Sent again before a frame has passed, the key must still raise a single appear event.
    GameController::DoTrigger("candy-wake", true, nullptr);
    Frames(2);
    EXPECT_TRUE(c->awake());
    EXPECT_EQ(appears, 1);
}

TEST_F(CottonCandy, WithoutAWakeKeyItSleepsForGood) {
    BallOnGround(-20);
    eng::GameObject* go = Spawn("bosses/boss-cotton-candy", {0, 0, 0});
    ASSERT_NE(go, nullptr);
    auto* c = go->GetComponent<Candy>();
    c->m_keyWakeUp = "";
    Frames(5);
    EXPECT_TRUE(log.Contains("no wake key"));
    GameController::DoTrigger("", true, nullptr);
    Seconds(3);
    EXPECT_FALSE(c->awake());
    EXPECT_EQ(c->state(), Candy::State::Sleep);
}

// Waves come one an idle while they last; a boss that dies before its fifth attack (hurt from
// outside) summons and attacks no more.
TEST_F(CottonCandy, WavesComeOneAnIdleAndNothingIsScheduledAfterDeath) {
    Candy* c = MakeCandy(10, {{"wave-a", 0.5f}, {"", 0}, {"wave-c", 0.5f}, {"wave-d", 0.5f}});
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(Wake());
    eng::Ref<Candy> ref = c;
    // First idle: its wave; second: an empty key summons nothing.
    ASSERT_TRUE(StepUntil(20, [&] { return attacks.size() >= 3; }));
    EXPECT_EQ(Keys("wave-"), (std::vector<std::string>{"wave-a"}));
    // Two idles have used up two of the four entries, the one that summoned nothing included.
    EXPECT_EQ(c->wavesLeft(), 2u);
    // Killed from outside during the third attack.
    c->Hurt(100, "hit");
    // The hurt of 100 is far more than the at most 6 points left after two strikes, yet the bar
    // stops at 0.
    EXPECT_EQ(bar.back(), 0);
    const size_t attacksAtDeath = attacks.size();
    ASSERT_TRUE(StepUntil(20, [&] { return !ref.get(); }));
    // The wait runs on after the boss is gone, so an attack or wave still scheduled would show up
    // in the counts.
    Seconds(5);
    EXPECT_EQ(attacks.size(), attacksAtDeath);
    EXPECT_EQ(Keys("wave-"), (std::vector<std::string>{"wave-a"}));
    EXPECT_EQ(Keys("candy-beaten").size(), 1u);
}

TEST_F(CottonCandy, ACutsceneKeyTakesThePlaceOfItsDeathWithoutCoins) {
    Candy* c = MakeCandy(10);
    ASSERT_NE(c, nullptr);
    c->m_keyCutscene = "candy-cutscene";
    // Held by reference because the burst may be destroyed along with the boss; gone or still
    // inactive both mean that no coins were paid.
    eng::Ref<eng::GameObject> burst = c->m_coinPhysic;
    ASSERT_TRUE(Wake());
    eng::Ref<Candy> ref = c;
    ASSERT_TRUE(StepUntil(60, [&] { return !ref.get(); }));
    EXPECT_EQ(Keys("candy-cutscene").size(), 1u);
    EXPECT_EQ(attacks.size(), 5u);
    EXPECT_TRUE(!burst.get() || !burst->activeSelf()) << "coins were paid";
}

} // namespace
