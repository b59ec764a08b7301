// Monster waves: the portals and the grow-in after the key, the wake-up, the count of deaths to
// the next wave's key, gold forms in the count, and waves with nothing to wait for.
#include "engine/assets/Fields.h"
#include "engine/time/Time.h"
#include "monsters/base/ObjectTriggerMonster.h"
#include "tests/monsters/MonsterFixture.h"

using namespace game;

namespace {

// Starts waves of monsters by key and follows them, against the game clock, from hidden to awake
// to dead. Member notes the time of its own wake-ups and pauses, and the hub logs the triggers
// raised, so a test can check both when something happened and how often. Each wave is built
// around monsters that already exist, hides them, and is then driven through
// GameController::DoTrigger. The next wave's key in the hub's log is the sign that the count of
// deaths is complete.
class Member : public ObjectBase {
public:
    ENGINE_COMPONENT_BASE(Member, ObjectBase)
    std::vector<double> starts, pauses;
    // The base runs first, so the time is noted after its part of the wake-up is done.
    void StartBehaviour() override {
        ObjectBase::StartBehaviour();
        starts.push_back(eng::Time::time());
    }
    void PauseBehaviour() override {
        ObjectBase::PauseBehaviour();
        pauses.push_back(eng::Time::time());
    }
};

class Wave : public test::MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        level = eng::GameObject::Create("level");
        Ground()->transform().SetParent(&level->transform(), true);
    }
    Member* MakeMember(float x) {
        auto* m = Monster<Member>({x, 0.5f});
        m->transform().SetParent(&level->transform(), true);
        Wake(m);
        return m;
    }
    // A wave of `members` with the shipped portal.
    ObjectTriggerMonster* MakeWave(std::vector<eng::GameObject*> members, const std::string& key = "wave-1",
                                   const std::string& next = "wave-2") {
        auto* go = eng::GameObject::Create("wave", &level->transform());
        // The object stays inactive while its fields are filled in, so the component wakes with
        // its keys, portal and member list complete.
        go->SetActive(false);
        auto* w = go->AddComponent<ObjectTriggerMonster>();
        w->m_key = key;
        w->m_nextWaveKey = next;
        w->m_portalTemplate = {"monsters/wave-portal"};
        for (auto* m : members) w->m_monsters.emplace_back(m);
        go->SetActive(true);
        return w;
    }
    // The log is never trimmed here, so this counts since the start of the test or the last clear.
    // Counting, and not just finding, is what lets a test say "once".
    int Raised(const std::string& key) const {
        int n = 0;
        for (const auto& t : hub.triggers)
            if (t.key == key && t.state) ++n;
        return n;
    }
    eng::GameObject* level = nullptr;
};

TEST_F(Wave, KeyOpensPortalsInOneSecondGrowsTheMonstersWakesThemAtTwoAndClosesThePortalsAtTwoPointTwo) {
    FloatingBall({-30, 3});
    eng::Ref<Member> a = MakeMember(0), b = MakeMember(4);
    ObjectTriggerMonster* wave = MakeWave({&a->gameObject(), &b->gameObject()});
    Frames(1);
    EXPECT_FALSE(a->gameObject().activeSelf());
    const double t0 = eng::Time::time();
    GameController::DoTrigger("wave-1", true, nullptr);
    // No frame has passed since the key, so the portals are made inside the DoTrigger call itself,
    // one for each of the two members.
    ASSERT_EQ(wave->portals().size(), 2u);
    // A Ref, because the portal is destroyed during the test and a plain pointer could not be
    // asked about it afterwards.
    eng::Ref<eng::GameObject> portal = wave->portals()[0];
    StepUntilTime(t0 + 0.5);
    EXPECT_GT(portal->transform().localScale().x, 0.2f);  // opening
    EXPECT_LT(portal->transform().localScale().x, 0.95f);
    EXPECT_FALSE(a->gameObject().activeSelf());
    // Just past the first second the portal is at full size, while the monster is shown but only
    // 0.02 seconds into its growth, hence a scale below 0.1.
    StepUntilTime(t0 + 1.02);
    EXPECT_NEAR(portal->transform().localScale().x, 1, 1e-4);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_LT(a->transform().localScale().x, 0.1f);  // growing in
    EXPECT_FALSE(a->startBehaviour());
    StepUntilTime(t0 + 1.5);
    EXPECT_GT(a->transform().localScale().x, 0.2f);
    EXPECT_LT(a->transform().localScale().x, 0.95f);
    EXPECT_TRUE(a->starts.empty());
    StepUntilTime(t0 + 2.05);
    ASSERT_EQ(a->starts.size(), 1u);
    EXPECT_NEAR(a->starts[0] - t0, 2, 0.03);
    EXPECT_TRUE(a->startBehaviour());
    EXPECT_FLOAT_EQ(a->GetComponent<eng::Rigidbody2D>()->gravityScale(), 1);  // its own gravity back
    // The checks at 2.15 and 2.3 seconds enclose the closing at 2.2.
    StepUntilTime(t0 + 2.15);
    EXPECT_TRUE(portal.get());
    StepUntilTime(t0 + 2.3);
    EXPECT_FALSE(portal.get());

    // The last death raises the next key, once; other deaths and a second key change nothing.
    Member* stranger = MakeMember(10);
    // The stranger is not in the wave's list. If its death counted, it and a would make two, and
    // the key would come while b still stands.
    stranger->Hurt(1, "hit");
    a->Hurt(1, "hit");
    EXPECT_EQ(Raised("wave-2"), 0);
    b->Hurt(1, "hit");
    EXPECT_EQ(Raised("wave-2"), 1);
    GameController::DoTrigger("wave-1", true, nullptr);
    // Longer than the whole 2.2 second opening, so a wave that started again would show up as a
    // second wake-up of b.
    Seconds(3);
    EXPECT_EQ(Raised("wave-2"), 1);
    EXPECT_EQ(b->starts.size(), 1u);
}

TEST_F(Wave, AKeyWithStateFalseOrAnotherKeyDoesNotStartIt) {
    eng::Ref<Member> a = MakeMember(0);
    ObjectTriggerMonster* wave = MakeWave({&a->gameObject()});
    GameController::DoTrigger("wave-1", false, nullptr);
    GameController::DoTrigger("wave-0", true, nullptr);
    Seconds(3);
    EXPECT_FALSE(wave->actived());
    EXPECT_FALSE(a->gameObject().activeSelf());
}

TEST_F(Wave, AGoldFormTakesItsMonstersPlaceInTheCount) {
    eng::Ref<Member> a = MakeMember(0);
    MakeWave({&a->gameObject()});
    GameController::DoTrigger("wave-1", true, nullptr);
    // Past the wake-up at 2 seconds, so the monster is replaced while the wave is already
    // counting.
    Seconds(2.5f);
    Member* gold = MakeMember(0);
    // The swap is announced before the old monster is destroyed. In the other order the wave would
    // see its only member vanish and could raise the key too early.
    GameController::MonsterTransform(&a->gameObject(), &gold->gameObject());
    eng::Destroy(&a->gameObject());
    Seconds(0.5f);
    EXPECT_EQ(Raised("wave-2"), 0) << "the gold form is still standing";
    gold->Hurt(1, "hit");
    EXPECT_EQ(Raised("wave-2"), 1);
}

// Members that vanish without dying never hold the wave up, and a wave with no monster to wait
// for opens the way as it starts.
TEST_F(Wave, NothingLeftToWaitForRaisesTheNextKey) {
    struct Case {
        const char* name;
        bool monsters;
        bool vanish;
    } cases[] = {{"only scenery", false, false}, {"its monster vanished", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hub.triggers.clear();
        eng::GameObject* member = nullptr;
        if (c.monsters) {
            member = &MakeMember(0)->gameObject();
        } else {
            member = eng::GameObject::Create("rock", &level->transform());
        }
        eng::Ref<eng::GameObject> kept = member;
        // Each case has its own keys because the waves of earlier cases stay in the scene, and a
        // shared key would wake them too.
        MakeWave({member}, std::string("start-") + c.name, std::string("next-") + c.name);
        GameController::DoTrigger(std::string("start-") + c.name, true, nullptr);
        if (!c.vanish) {
            // Checked without stepping a frame: the next key is raised during the call that starts
            // the wave.
            EXPECT_EQ(Raised(std::string("next-") + c.name), 1);
            EXPECT_TRUE(kept->activeSelf());  // scenery is shown at once
            continue;
        }
        // The monster stands awake at 2.5 seconds, so the wave has to hold its key until the
        // monster is gone.
        Seconds(2.5f);
        EXPECT_EQ(Raised(std::string("next-") + c.name), 0);
        eng::Destroy(member);
        // Destroy takes effect at the end of the frame, so the wave needs a moment to notice the
        // loss.
        Frames(2);
        EXPECT_EQ(Raised(std::string("next-") + c.name), 1);
    }
}

// An empty list is not the same as a list of scenery: scenery opens the way at once, while this
// wave refuses its key, raises nothing and only logs.
TEST_F(Wave, AWaveWithoutMembersStaysInertAndSaysSo) {
    ObjectTriggerMonster* wave = MakeWave({});
    GameController::DoTrigger("wave-1", true, nullptr);
    Seconds(1);
    EXPECT_FALSE(wave->actived());
    EXPECT_EQ(Raised("wave-2"), 0);
    EXPECT_TRUE(log.Contains("has no monsters"));
}

} // namespace
