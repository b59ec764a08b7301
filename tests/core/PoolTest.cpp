/*
 * Drives PoolManager through spawning and releasing effect objects and coin texts. A spawn takes a
 * parked object from the pool of the given name, or copies a template when nothing is parked; a
 * release switches the object off and parks it under the manager. The tests prove reuse by
 * comparing pointers, and growth by comparing the scene's object count. The last test feeds the
 * manager a coin template from a temporary JSON file through the catalogue.
 */
#include "core/PoolManager.h"
#include "engine/assets/Catalogue.h"
#include "engine/scene/Scene.h"

#include <cstdio>
#include <fstream>
#include <unistd.h>
#include "tests/support/EngineFixture.h"

using namespace eng;
using namespace game;

namespace {

class PoolTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        manager = GameObject::Create("PoolManager")->AddComponent<PoolManager>();
        spark = GameObject::Create("Spark");
        // Away from the origin, so that a copied placement can be told from a default one.
        spark->transform().setPosition({3, 4, 0});
        smoke = GameObject::Create("Smoke");
    }
    PoolManager* manager = nullptr;
    GameObject* spark = nullptr;
    GameObject* smoke = nullptr;
};

TEST_F(PoolTest, GrowsWhenNothingIsFreeAndReusesLastReturnedFirst) {
    std::vector<GameObject*> out;
    for (int i = 0; i < 3; ++i) out.push_back(manager->SpawnEffectObject(spark, "spark"));
    EXPECT_NE(out[0], out[1]);
    EXPECT_NE(out[1], out[2]);
    EXPECT_EQ(out[0]->transform().position().x, 3);  // a copy sits at the template's placement
    const std::size_t objects = Scene::ObjectCount();

    // out[1] stays out. Returning out[0] and then out[2] makes out[2] the newest entry, so the
    // next two spawns must give out[2], then out[0].
    manager->ReleaseEffectObject(out[0], "spark");
    manager->ReleaseEffectObject(out[2], "spark");
    EXPECT_FALSE(out[0]->activeSelf());
    EXPECT_EQ(out[0]->transform().parent(), &manager->transform());

    GameObject* a = manager->SpawnEffectObject(spark, "spark");
    GameObject* b = manager->SpawnEffectObject(spark, "spark");
    EXPECT_EQ(a, out[2]);
    EXPECT_EQ(b, out[0]);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->transform().parent(), &manager->transform());  // stays until the caller moves it
    EXPECT_EQ(Scene::ObjectCount(), objects);                   // no new copies
    // Both parked objects are in use again here, so this spawn has to copy; the copy carries the
    // same name as the earlier ones.
    EXPECT_EQ(manager->SpawnEffectObject(spark, "spark")->name(), out[0]->name());
    EXPECT_GT(Scene::ObjectCount(), objects);  // and it grows again when empty
}

TEST_F(PoolTest, FirstTemplateOfANameWinsAndUnknownNamesAreIgnored) {
    GameObject* first = manager->SpawnEffectObject(spark, "fx");
    // The pool is keyed by name alone: "fx" already belongs to spark, so the smoke template passed
    // here has no effect.
    GameObject* second = manager->SpawnEffectObject(smoke, "fx");
    EXPECT_EQ(second->name(), first->name());
    EXPECT_EQ(second->name(), "Spark");

    // A release under a name without a pool must neither switch the object off nor create the
    // pool.
    manager->ReleaseEffectObject(second, "nobody");
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(manager->EffectPool("nobody"), nullptr);
}

TEST_F(PoolTest, ObjectsDestroyedWhileParkedAreSkipped) {
    GameObject* a = manager->SpawnEffectObject(spark, "spark");
    GameObject* b = manager->SpawnEffectObject(spark, "spark");
    manager->ReleaseEffectObject(a, "spark");
    manager->ReleaseEffectObject(b, "spark");
    // b was returned last and would be handed out first; once it is destroyed, the spawn has to
    // pass over it and reach a.
    Destroy(b);
    Frames(1);
    EXPECT_EQ(manager->SpawnEffectObject(spark, "spark"), a);
    manager->ReleaseEffectObject(a, "spark");
    // Now the only parked entry is dead, so the pool must fall back to a new copy instead of
    // returning null.
    Destroy(a);
    Frames(1);
    GameObject* c = manager->SpawnEffectObject(spark, "spark");
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->activeSelf());
}

TEST_F(PoolTest, ParticleStopHandsTheEffectBack) {
    // Added before the first spawn so that the copy carries it. The spawn writes the pool name
    // into m_particleName, which tells the component where to return the object.
    spark->AddComponent<ReleaseParticleToPool>();
    GameObject* fx = manager->SpawnEffectObject(spark, "Blood");
    auto* rel = fx->GetComponent<ReleaseParticleToPool>();
    ASSERT_NE(rel, nullptr);
    EXPECT_EQ(rel->m_particleName, "Blood");
    fx->SendMessage("OnParticleSystemStopped");
    EXPECT_FALSE(fx->activeSelf());
    EXPECT_EQ(manager->EffectPool("Blood")->CountInactive(), 1u);
    EXPECT_EQ(manager->SpawnEffectObject(spark, "Blood"), fx);
}

TEST_F(PoolTest, FirstManagerStaysRegisteredUntilItIsGone) {
    auto* second = GameObject::Create("Second")->AddComponent<PoolManager>();
    EXPECT_EQ(PoolManager::instance(), manager);
    Destroy(&manager->gameObject());
    Frames(1);
    // second is still alive, yet the registration goes to the next manager created after the first
    // has gone.
    auto* third = GameObject::Create("Third")->AddComponent<PoolManager>();
    EXPECT_EQ(PoolManager::instance(), third);
    (void)second;
}

} // namespace

namespace {

class FakeCoinText : public game::EffectCollectCoinBase {
public:
    ENGINE_COMPONENT(FakeCoinText, game::EffectCollectCoinBase)
    int value = -1;
    // Records the value; the initial -1 would show that the manager never made this call.
    void InitValue(int v) override { value = v; }
};
ENGINE_REGISTER(FakeCoinText)

TEST_F(PoolTest, CoinTextsAreInitialisedWithTheirValueAndReused) {
    // The process id keeps test processes running side by side from sharing one file.
    const std::string file = ::testing::TempDir() + "coin-text-" + std::to_string(::getpid()) + ".json";
    std::ofstream(file) << R"({"name": "CoinText", "components": [{"type": "FakeCoinText"}]})";
    Catalogue::Add({"fx-coin-text", "file", file});
    manager->m_effectCoin = {"fx-coin-text"};  // no configuration loaded: the manager's own template

    auto* e = manager->SpawnCoinEffect(5);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(static_cast<FakeCoinText*>(e)->value, 5);
    manager->ReleaseCoinEffect(e);
    EXPECT_FALSE(e->gameObject().activeSelf());
    // A reused text must be initialised again: the same object has to show 7, not the 5 of its
    // first use.
    auto* again = manager->SpawnCoinEffect(7);
    EXPECT_EQ(again, e);
    EXPECT_EQ(static_cast<FakeCoinText*>(again)->value, 7);
    EXPECT_TRUE(again->gameObject().activeSelf());
    Catalogue::Remove("fx-coin-text");
    std::remove(file.c_str());
}

} // namespace
