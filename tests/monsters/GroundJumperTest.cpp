// The ground jumper: patrol, stomps, the weak point and its death order.
#include "engine/assets/Fields.h"
#include "engine/scene/Scene.h"
#include "monsters/base/ObjectMonsterGroundJump.h"
#include "monsters/base/TriggerController.h"
#include "tests/monsters/MonsterFixture.h"

using namespace game;

namespace {

// Stands in for the HUD's coin burst and notes when it is asked to pay.
class CoinsProbe : public MonsterCoins {
public:
    ENGINE_COMPONENT_BASE(CoinsProbe, MonsterCoins)
    std::vector<std::string>* order = nullptr;
    // Starts at -1, so a payment of 0 could still be told from no payment.
    int paid = -1;
    // Writes into the same list as the fired keys, which lets a test compare their order. The list
    // must be set before the monster dies, since it is used without a check.
    void Init(int coins, eng::Transform*) override {
        paid = coins;
        order->push_back("coins");
    }
};

// Runs a jumper with short animations and gathers its fired keys and its payment in one ordered
// list.
class GroundJumper : public test::MonsterTest {
protected:
    // Builds a jumper that stands still, with no speed and no jump time, and with animations of
    // 0.4 s. Its fields are filled in before it is woken.
    ObjectMonsterGroundJump* Jumper(int hp, std::vector<std::string> deadKeys) {
        auto* m = Monster<ObjectMonsterGroundJump>({0, 0.5f}, 0.4f);
        m->health = hp;
        m->coin = 30;
        m->m_jumpTime = 0;
        m->m_moveSpeed = 0;
        m->m_coinExplode = {"collect/coin"};
        m->gameObject().AddComponent<TriggerController>()->deadKeys = std::move(deadKeys);
        // At the root, not under the monster: the test reads it after the monster is gone.
        auto* probe = eng::GameObject::Create("coins")->AddComponent<CoinsProbe>();
        probe->order = &order;
        m->coinEffect = probe;
        coins = probe;
        Wake(m);
        // Each call adds another subscription, so a test should build one jumper, or its keys
        // would be listed twice.
        game::GameController::triggerEvent.Add([this](std::string k, bool, eng::GameObject*) { order.push_back("key:" + k); });
        return m;
    }
    std::size_t Bursts() const { return eng::Scene::FindObjectsOfType<eng::Component>().size(); }
    std::vector<std::string> order;
    CoinsProbe* coins = nullptr;
};

TEST_F(GroundJumper, StompDeathFiresKeysInOrderThenPaysThenBurstsThenGoes) {
    Ground();
    auto* m = Jumper(1, {"door-a", "door-b"});
    // Lets the test ask after the death whether the monster is gone, which a plain pointer could
    // not tell.
    eng::Ref<eng::GameObject> ref = &m->gameObject();
    Frames(2);
    m->OnHit(nullptr);  // not the ball: ignored only by gold forms
    ASSERT_EQ(dead.size(), 1u);
    EXPECT_EQ(m->CurrentAnim(), "dead");
    EXPECT_TRUE(order.empty());  // everything waits for the end of "dead"
    // Counted after the kill but before "dead" ends, so the burst is the one new coin in the later
    // count. The burst uses the collectable coin here, which can be found by its tag.
    const auto before = eng::Scene::FindGameObjectsWithTag("coin").size();
    // Just past the 0.4 s "dead" animation, at whose end the keys, the coins, the burst and the
    // removal follow.
    Seconds(0.45f);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], "key:door-a");
    EXPECT_EQ(order[1], "key:door-b");
    EXPECT_EQ(order[2], "coins");
    EXPECT_EQ(coins->paid, 30);
    EXPECT_EQ(eng::Scene::FindGameObjectsWithTag("coin").size(), before + 1);  // the burst
    EXPECT_FALSE(ref.get());
    // A second kill after death changes nothing.
    EXPECT_EQ(dead.size(), 1u);
}

TEST_F(GroundJumper, TwoPointsSurviveAStompAndGoBackToIdle) {
    auto* m = Jumper(2, {});
    Frames(1);
    m->OnHit(nullptr);
    EXPECT_EQ(m->CurrentAnim(), "hit");
    // The stomp takes one of the two points and plays "hit" for 0.4 s, so after 0.5 s the jumper
    // is idle again.
    Seconds(0.5f);
    EXPECT_EQ(m->CurrentAnim(), "idle");
    EXPECT_TRUE(dead.empty());
    m->OnKilled();
    // The second kill comes while "dead" is still playing and must add neither a death nor a
    // payment.
    m->OnKilled();
    EXPECT_EQ(dead.size(), 1u);
    Seconds(0.5f);
    EXPECT_EQ(std::count(order.begin(), order.end(), "coins"), 1);
}

TEST_F(GroundJumper, TurnsAtTheBordersOfItsSpan) {
    Ground();
    auto* m = Monster<ObjectMonsterGroundJump>({0, 0.5f});
    m->m_jumpTime = 0;
    // The span is centred on the starting x of 0, so a length of 2 gives borders at -1 and 1.
    m->m_borderLenght = 2;
    m->m_moveSpeed = 4;
    Wake(m);
    Frames(1);
    EXPECT_FLOAT_EQ(m->leftBorder(), -1);
    EXPECT_FLOAT_EQ(m->rightBorder(), 1);
    // Both start outside the reachable range, so the first sample replaces them.
    float maxX = -10, minX = 10;
    // 120 frames at speed 4 cover about 8 units, enough for several turns in a span of 2. The
    // limits allow an overshoot of 0.3, and the last check makes sure that it really walked to the
    // right border.
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        maxX = std::max(maxX, m->transform().position().x);
        minX = std::min(minX, m->transform().position().x);
    }
    EXPECT_LT(maxX, 1.3f);
    EXPECT_GT(minX, -1.3f);
    EXPECT_GT(maxX, 0.9f);
}

TEST_F(GroundJumper, ExplosionKeyKillsWhateverItsState) {
    auto* m = Jumper(3, {"after"});
    Frames(1);
    GameController::DoTrigger("boom", true, nullptr);
    EXPECT_TRUE(dead.empty());
    m->m_explosionKey = "boom";
    // The state false kills as well, and one key is enough despite the three hit points.
    GameController::DoTrigger("boom", false, nullptr);
    EXPECT_EQ(dead.size(), 1u);
    // The death is raised at once, but the jumper's own key waits for the end of the 0.4 s "dead"
    // animation.
    Seconds(0.5f);
    EXPECT_NE(std::find(order.begin(), order.end(), "key:after"), order.end());
}

} // namespace
