// The walking bomb: woken by its vision, it blows up after its countdown unless stomped first.
#include "engine/assets/Fields.h"
#include "monsters/base/ObjectMonsterGroundBoom.h"
#include "monsters/base/TriggerController.h"
#include "tests/monsters/MonsterFixture.h"

using namespace game;

namespace {

class Paid : public MonsterCoins {
public:
    ENGINE_COMPONENT_BASE(Paid, MonsterCoins)
    int calls = 0;
    void Init(int, eng::Transform*) override { ++calls; }
};

class GroundBoom : public test::MonsterTest {
protected:
    ObjectMonsterGroundBoom* Boom() {
        auto* m = Monster<ObjectMonsterGroundBoom>({0, 0.5f}, 0.3f);
        m->m_explosionTime = 1;
        m->m_moveSpeed = 0;
        m->gameObject().AddComponent<TriggerController>()->deadKeys = {"boom-door"};
        // At the root, not under the monster: the test reads it after the monster is gone.
        paid = eng::GameObject::Create("coins")->AddComponent<Paid>();
        m->coinEffect = paid;
        Wake(m);
        return m;
    }
    long Keys() const {
        return std::count_if(hub.triggers.begin(), hub.triggers.end(), [](auto& t) { return t.key == "boom-door"; });
    }
    Paid* paid = nullptr;
};

TEST_F(GroundBoom, ItsOwnBlastRaisesDeathOnceFiresTheKeysAndPaysNothing) {
    auto* m = Boom();
    eng::Ref<eng::GameObject> ref = &m->gameObject();
    Frames(1);
    m->OnVision({true, -1});
    m->OnVision({true, 1});  // leaving the zone: already awake
    EXPECT_TRUE(m->active());
    EXPECT_EQ(m->direction(), -1);
    Seconds(1.5f);
    EXPECT_TRUE(dead.empty());  // countdown 1 s, then "danger" and "dead" 0.3 s each
    Seconds(0.2f);
    EXPECT_EQ(dead.size(), 1u);
    EXPECT_EQ(Keys(), 1);
    EXPECT_EQ(paid->calls, 0);
    Frames(2);
    EXPECT_FALSE(ref.get());
}

TEST_F(GroundBoom, StompedWhileTickingItDiesWithCoinsAndNoBlast) {
    auto* m = Boom();
    Frames(1);
    m->OnVision({true, 1});
    Seconds(0.5f);
    m->OnHit(nullptr);
    Seconds(2);
    EXPECT_EQ(dead.size(), 1u);
    EXPECT_EQ(Keys(), 1);
    EXPECT_EQ(paid->calls, 1);
}

} // namespace
