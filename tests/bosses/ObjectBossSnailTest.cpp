// The snail boss: the waves it summons and what their deaths cost it (the HUD hears every point,
// the last wave ends it, a wave member gone early is dropped, no wave left falls back to the
// charge), and the charge: a wall ahead stuns it and only a stunned snail can be hit, once a stun.
#include "bosses/ObjectBossSnail.h"
#include "tests/support/game/ContentFixture.h"

using namespace game;

namespace {

class Snail : public test::ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        GameController::updateBossHpEvent.Add([this](int, int hp) { bar.push_back(hp); });
    }

    // A stand-in for a summoned monster: waves only watch whether its object still exists.
    eng::GameObject* Member(float x) {
        auto* go = eng::GameObject::Create("member");
        go->transform().setPosition({x, 1, 0});
        go->SetActive(false);
        return go;
    }

    // The shipped snail on flat ground between two walls, with `waves` of hit-point targets and
    // member counts; summon positions for `positions` members.
    ObjectBossSnail* Make(int hp, const std::vector<std::pair<int, int>>& waves, int positions, float x = 0) {
        if (!ball) FloatingBall({-15, 8});
        Ground();
        Box({-12, 3}, {2, 8});
        Box({12, 3}, {2, 8});
        eng::GameObject* go = Spawn("bosses/snail", {x, 0.05f, 0}, nullptr);
        auto* s = go ? go->GetComponent<ObjectBossSnail>() : nullptr;
        if (!s) {
            ADD_FAILURE() << "no snail from the shipped template";
            for (const auto& l : log.lines()) std::printf("%s\n", l.c_str());
            return nullptr;
        }
        go->SetActive(false);
        s->health = hp;
        s->m_currentHp = hp;
        for (int i = 0; i < positions; ++i) s->summonPositions.push_back({-6.0f + 3 * i, 1});
        for (auto [target, n] : waves) {
            ObjectBossSnail::BossWave w;
            w.hp = target;
            for (int i = 0; i < n; ++i) {
                eng::GameObject* m = Member(-6.0f + 3 * i);
                members.push_back(m);
                w.monster.emplace_back(m);
            }
            s->m_monsters.push_back(w);
        }
        go->SetActive(true);
        return s;
    }
    void Begin(ObjectBossSnail* s) {
        ASSERT_NE(s, nullptr);
        Frames(2);
        GameController::BossAppear();
        ASSERT_TRUE(StepUntil(10, [s] { return s->m_start; })) << "the fight never began";
    }
    // Members of the wave on the field, alive.
    static std::vector<eng::GameObject*> OnField(const ObjectBossSnail* s) {
        std::vector<eng::GameObject*> out;
        for (const auto& m : s->m_currentWave.monster)
            if (m.get() && m->activeSelf()) out.push_back(m.get());
        return out;
    }
    bool WaitWave(ObjectBossSnail* s, std::size_t n) {
        return StepUntil(6, [&] { return s->m_state == ObjectBossSnail::State::Move && OnField(s).size() == n; });
    }
    void KillOne(ObjectBossSnail* s) {
        eng::Destroy(OnField(s).front());
        Seconds(1.2f);
    }

    std::vector<int> bar;
    std::vector<eng::GameObject*> members;
};

struct WaveCase {
    const char* name;
    int hp, target, monsters;
    int per;
    std::vector<int> after;  // hit points after each death
};
class SnailWave : public Snail, public ::testing::WithParamInterface<WaveCase> {};

// Each death costs the rounded-up share of the way down to the wave's hit points; the HUD hears
// each cost. A second, last wave then takes the snail to nothing.
TEST_P(SnailWave, EachDeathCostsItsShareAndTheHudHearsIt) {
    const WaveCase& k = GetParam();
    eng::Ref<ObjectBossSnail> s = Make(k.hp, {{k.target, k.monsters}, {0, 2}}, 3);
    Begin(s.get());
    ASSERT_TRUE(WaitWave(s.get(), k.monsters)) << "the first wave never came";
    std::vector<int> seen;
    for (int i = 0; i < k.monsters; ++i) {
        KillOne(s.get());
        seen.push_back(s->m_currentHp);
        EXPECT_EQ(bar.back(), s->m_currentHp) << "the boss bar missed a cost";
    }
    EXPECT_EQ(s->WaveCost(), k.per);
    EXPECT_EQ(seen, k.after);
    // The next wave's share is figured from what is left; its last death ends the snail.
    ASSERT_TRUE(WaitWave(s.get(), 2)) << "the second wave never came";
    KillOne(s.get());
    EXPECT_FALSE(s->isDead());
    KillOne(s.get());
    EXPECT_EQ(bar.back(), 0);
    ASSERT_TRUE(StepUntil(3, [&] { return s.get() == nullptr; })) << "the beaten snail stayed";
    EXPECT_TRUE(StepUntil(1, [&] {
        return std::any_of(hub.triggers.begin(), hub.triggers.end(), [](const auto& t) { return t.key == "snail-beaten"; });
    })) << "no execute key";
}

INSTANTIATE_TEST_SUITE_P(Costs, SnailWave,
                         ::testing::Values(WaveCase{"TenToSevenByThree", 10, 7, 3, 1, {9, 8, 7}},
                                           WaveCase{"TenToFiveByThree", 10, 5, 3, 2, {8, 6, 4}}),
                         [](const auto& i) { return std::string(i.param.name); });

// Five hit points and a last wave of two: a share of three would leave two after the first
// death, and the last death still takes the snail to nothing through its hurt.
TEST_F(Snail, TheLastWaveTakesItToNothingWhateverTheRounding) {
    eng::Ref<ObjectBossSnail> s = Make(5, {{0, 2}}, 2);
    Begin(s.get());
    ASSERT_TRUE(WaitWave(s.get(), 2));
    KillOne(s.get());
    EXPECT_EQ(s->m_currentHp, 2);
    KillOne(s.get());
    EXPECT_TRUE(s.get() == nullptr || s->isDead());
    EXPECT_EQ(bar.back(), 0);
}

// A member gone before its wave is called is dropped (the share counts the rest); a wave larger
// than its positions is cut to them at load; the portals are made once per position and reused.
TEST_F(Snail, GoneMembersAreDroppedAndPortalsAreReused) {
    log.Clear();
    eng::Ref<ObjectBossSnail> s = Make(9, {{6, 3}, {3, 3}, {0, 1}}, 2);
    Frames(1);
    EXPECT_TRUE(log.Contains("summon positions")) << "the oversized waves were not reported";
    EXPECT_EQ(s->m_monsters[0].monster.size(), 2u);
    Begin(s.get());
    ASSERT_TRUE(WaitWave(s.get(), 2));
    EXPECT_EQ(s->WaveCost(), 2);  // (9 - 6) / 2, rounded up
    const std::vector<eng::GameObject*> portals = {s->m_summonPortals[0].get(), s->m_summonPortals[1].get()};
    // The second wave loses a member before it is called.
    eng::Destroy(s->m_monsters[0].monster[1].get());
    KillOne(s.get());
    KillOne(s.get());
    EXPECT_EQ(s->m_currentHp, 5);
    ASSERT_TRUE(WaitWave(s.get(), 1));
    EXPECT_EQ(s->WaveCost(), 2);  // (5 - 3) / 1
    ASSERT_EQ(s->m_summonPortals.size(), 2u);
    EXPECT_EQ(s->m_summonPortals[0].get(), portals[0]);
    EXPECT_EQ(s->m_summonPortals[1].get(), portals[1]);
}

// Waves used up with hit points left (here the only wave lost its member before it was called):
// the snail says so and charges instead, so the fight can still end.
TEST_F(Snail, WithNoWaveLeftItFallsBackToTheCharge) {
    eng::Ref<ObjectBossSnail> s = Make(6, {{4, 1}}, 1);
    EXPECT_FALSE(s->m_headCollider->activeSelf());
    eng::Destroy(members[0]);
    log.Clear();
    Begin(s.get());
    ASSERT_TRUE(StepUntil(6, [&] { return !s->m_canSummon; })) << "the snail kept waiting for a wave";
    EXPECT_TRUE(log.Contains("no wave left"));
    EXPECT_EQ(s->m_currentHp, 6);
    ASSERT_TRUE(StepUntil(12, [&] { return s->m_state == ObjectBossSnail::State::Stun; })) << "it never charged";
    EXPECT_TRUE(s->m_headCollider->activeSelf());
}

// A summoning snail is never stunned: its head stays hidden and the ball's landing counts for nothing.
TEST_F(Snail, ASummoningSnailShowsNoHead) {
    eng::Ref<ObjectBossSnail> s = Make(6, {{3, 2}}, 2);
    Begin(s.get());
    ASSERT_TRUE(WaitWave(s.get(), 2));
    Seconds(3);
    EXPECT_FALSE(s->m_headCollider->activeSelf());
    s->HeadGetHit();
    EXPECT_EQ(s->m_currentHp, 6);
}

// The charge: a wall seen ahead stuns the snail; a stunned snail takes one hit however often the
// ball lands on it, and one with three hit points needs three stuns.
TEST_F(Snail, AStunnedSnailTakesOneHitAStun) {
    eng::Ref<ObjectBossSnail> s = Make(3, {}, 0);
    Begin(s.get());
    for (int stun = 0; stun < 3; ++stun) {
        SCOPED_TRACE(stun);
        EXPECT_EQ(s->m_state == ObjectBossSnail::State::Stun, false);
        s->HeadGetHit();  // not stunned: nothing
        EXPECT_EQ(s->m_currentHp, 3 - stun);
        ASSERT_TRUE(StepUntil(12, [&] { return s->m_state == ObjectBossSnail::State::Stun; })) << "no stun";
        EXPECT_TRUE(s->m_headCollider->activeSelf());
        s->HeadGetHit();
        s->HeadGetHit();
        EXPECT_EQ(s->m_currentHp, 2 - stun);
        if (s->isDead()) break;
        ASSERT_TRUE(StepUntil(3, [&] { return s->m_state == ObjectBossSnail::State::Move; }));
    }
    EXPECT_TRUE(s.get() == nullptr || s->isDead());
}

} // namespace
