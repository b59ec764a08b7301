// Spawners: the timed and keyed copies and their count, the destroyer zone, the hidden groups that
// come out one by one when the ball is near, and the queue that runs groups in a row.
#include "engine/render/Particles.h"
#include "engine/time/Time.h"
#include "monsters/base/ObjectSpawnMonster.h"
#include "monsters/base/ObjectSpawner.h"
#include "tests/monsters/MonsterFixture.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace game;

namespace {

// Runs the objects that bring monsters into a level and checks how many come, when, and what is
// raised once they are gone. The spawner tests copy small templates written to disk during set-up
// and follow the spawner's list of living copies, driven by its timer or by a key. The group tests
// hide monsters that already exist, then let the ball, a direct Active call or a queue bring them
// out. Times are stepped to just before and just after each expected moment, so the order of the
// steps in a test matters.
class Spawners : public test::MonsterTest {
protected:
    void SetUp() override {
        MonsterTest::SetUp();
        level = eng::GameObject::Create("level");
        Ground()->transform().SetParent(&level->transform(), true);
        // What the spawners copy: a rolling crate and a monster.
        TempTemplate("test-crate", R"({"name": "Crate", "components": [{"type": "Rigidbody2D"},
            {"type": "CircleCollider2D", "radius": 0.4}]})");
        // Unlike the crate, this one has the "monster" tag and an ObjectBase; the destroyer test
        // rests on that difference.
        TempTemplate("test-monster", R"({"name": "Monster", "tag": "monster", "components": [{"type": "Rigidbody2D"},
            {"type": "CircleCollider2D", "radius": 0.4}, {"type": "ObjectBase"}]})");
    }
    // Writes the template to a file and adds it to the catalogue under its key, the name by which
    // a spawner asks for it. Set-up runs before each test and simply overwrites the file.
    void TempTemplate(const std::string& key, const std::string& text) {
        // One folder per test process: ctest runs these tests side by side.
        const auto dir = std::filesystem::temp_directory_path() / ("spawners-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::string path = (dir / (key + ".json")).string();
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the catalogue hears of it.
        std::ofstream(path) << text;
        eng::Catalogue::Add({key, "file", path});
    }
    ObjectSpawner* MakeSpawner(const std::string& templ, const std::string& key, int max, float every) {
        auto* holder = eng::GameObject::Create("spawners", &level->transform());
        // The spawner gets a holder as parent because copies are placed beside it, not under it.
        auto* go = eng::GameObject::Create("spawner", &holder->transform());
        go->transform().setPosition({0, 3, 0});
        go->SetActive(false);
        auto* s = go->AddComponent<ObjectSpawner>();
        s->m_objectToSpawn = {templ};
        s->m_key = key;
        s->m_maxAmount = max;
        s->m_spawnDuration = every;
        go->SetActive(true);
        return s;
    }
    std::size_t Counted(ObjectSpawner* s) { return s->SpawnedObjectList().size(); }
    eng::GameObject* level = nullptr;
};

TEST_F(Spawners, AFullTimedSpawnerSpawnsAtTheNextBoundaryAfterAPlaceIsFreed) {
    ObjectSpawner* s = MakeSpawner("test-monster", "", 2, 1);
    // The timer runs in steps of one second: one copy at 1, a second at 2, and at 3 the spawner is
    // full and adds none.
    Seconds(1.02f);
    EXPECT_EQ(Counted(s), 1u);
    Seconds(1);
    EXPECT_EQ(Counted(s), 2u);
    Seconds(1);
    ASSERT_EQ(Counted(s), 2u);  // full: the timer only restarts
    eng::Ref<eng::GameObject> first = s->SpawnedObjectList()[0];
    EXPECT_EQ(first->transform().parent(), s->transform().parent());
    Seconds(0.5f);
    // Only the death is announced; the object is not destroyed here. That alone has to free the
    // place at once.
    GameController::MonsterDead(first.get());
    EXPECT_EQ(Counted(s), 1u);
    // The death came at about 3.5 seconds. At 3.9 there is still one copy and just past 4 there
    // are two, so the refill waits for the timer's next boundary, neither coming at once nor a
    // full second after the death.
    Seconds(0.4f);
    EXPECT_EQ(Counted(s), 1u);
    Seconds(0.15f);
    EXPECT_EQ(Counted(s), 2u);
}

TEST_F(Spawners, AKeyedSpawnerSpawnsOnItsKeyUpToItsLimit) {
    ObjectSpawner* s = MakeSpawner("test-monster", "more", 2, 1);
    Frames(1);
    // Long enough for a one second timer to have filled both places.
    Seconds(3);
    EXPECT_EQ(Counted(s), 0u);  // no timer in key mode
    GameController::DoTrigger("more", false, nullptr);
    GameController::DoTrigger("other", true, nullptr);
    EXPECT_EQ(Counted(s), 0u);
    for (int i = 0; i < 3; ++i) GameController::DoTrigger("more", true, nullptr);
    EXPECT_EQ(Counted(s), 2u);
}

// A copy gone some other way than its death or the destroyer frees its place as well.
TEST_F(Spawners, ACopyGoneAnyOtherWayNoLongerCounts) {
    ObjectSpawner* s = MakeSpawner("test-monster", "more", 1, 1);
    Frames(1);
    GameController::DoTrigger("more", true, nullptr);
    ASSERT_EQ(Counted(s), 1u);
    // Destroyed directly, with no death announced, so the spawner has to find out for itself that
    // the copy is gone.
    eng::Destroy(s->SpawnedObjectList()[0].get());
    Frames(1);
    GameController::DoTrigger("more", true, nullptr);
    EXPECT_EQ(Counted(s), 1u);
    // The list alone could still be holding the old entry. One live monster in the scene shows
    // that the second key really made a new copy.
    EXPECT_EQ(eng::Scene::FindObjectsOfType<ObjectBase>().size(), 1u);
}

TEST_F(Spawners, TheDestroyerTakesCopiesThatAreNotMonsters) {
    struct Case {
        const char* templ;
        bool taken;
    } cases[] = {{"test-crate", true}, {"test-monster", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.templ);
        ObjectSpawner* s = MakeSpawner(c.templ, "more", 3, 1);
        auto* zone = eng::GameObject::Create("destroyer", &s->transform());
        // 8 units from the spawner, so the copy is not touched where it appears, only once the
        // test moves it into the zone.
        zone->transform().setPosition({8, 1, 0});
        zone->AddComponent<eng::Rigidbody2D>()->setBodyType(eng::RigidbodyType2D::Kinematic);
        auto* box = zone->AddComponent<eng::BoxCollider2D>();
        box->isTrigger = true;
        box->size = {2, 4};
        zone->AddComponent<ObjectSpawnerDestroyer>();
        Frames(1);
        GameController::DoTrigger("more", true, nullptr);
        ASSERT_EQ(Counted(s), 1u);
        eng::Ref<eng::GameObject> copy = s->SpawnedObjectList()[0];
        copy->transform().setPosition({8, 1, 0});
        Frames(3);
        EXPECT_EQ(!copy.get(), c.taken);
        EXPECT_EQ(Counted(s), c.taken ? 0u : 1u);
        // The zone is a child of the spawner and goes with it. The copy is a sibling, so one that
        // survived has to be removed separately.
        eng::Destroy(&s->gameObject());
        if (copy.get()) eng::Destroy(copy.get());
        Frames(1);
    }
}

// Adds groups of existing monsters to the level. Hidden makes an ordinary awake monster in spite
// of its name; it disappears only when a group that lists it is switched on.
class Groups : public Spawners {
protected:
    // A hidden monster of a group, logging when it is first enabled again.
    ObjectBase* Hidden(float x) {
        auto* m = Monster<ObjectBase>({x, 0.5f});
        m->transform().SetParent(&level->transform(), true);
        Wake(m);
        return m;
    }
    ObjectSpawnMonster* MakeGroup(std::vector<MonsterSpawned> entries, const std::string& key, eng::Vec2 at = {0, 1}) {
        auto* go = eng::GameObject::Create("group", &level->transform());
        go->transform().setPosition(at);
        go->SetActive(false);
        go->AddComponent<eng::Rigidbody2D>()->setBodyType(eng::RigidbodyType2D::Kinematic);
        auto* circle = go->AddComponent<eng::CircleCollider2D>();
        circle->isTrigger = true;
        auto* g = go->AddComponent<ObjectSpawnMonster>();
        // The radius and the collider are set before AdjustRange, which takes no arguments and so
        // has to find them in the fields. The object is still inactive, so the group starts with
        // its range and entries ready.
        g->_radius = 3;
        g->_collider = circle;
        g->AdjustRange();
        g->m_keyTrigger = key;
        g->m_effectSpawn = {"monsters/spawn-effect"};
        g->_monsters = std::move(entries);
        go->SetActive(true);
        return g;
    }
    int Raised(const std::string& key) const {
        int n = 0;
        for (const auto& t : hub.triggers)
            if (t.key == key && t.state) ++n;
        return n;
    }
    // Counts every particle system in the scene, so it stands for spawn effects only as long as
    // nothing else there has one.
    static std::size_t Effects() { return eng::Scene::FindObjectsOfType<eng::ParticleSystem>().size(); }
};

TEST_F(Groups, TheBallNearbyBringsTheMonstersOutOneByOneEachAfterItsEffect) {
    FloatingBall({-20, 1});
    eng::Ref<ObjectBase> a = Hidden(2), b = Hidden(4), c = Hidden(6);
    ObjectSpawnMonster* g = MakeGroup({{&a->gameObject(), 0, 1}, {&b->gameObject(), 0, 1.5f}, {&c->gameObject(), 1, 1}}, "group-done");
    Frames(1);
    EXPECT_FALSE(a->gameObject().activeSelf());
    // The group is at {0, 1} with a radius of 3. From 20 units away the ball is outside; at x -2
    // it is inside.
    MoveBall({-2, 1});
    Frames(2);
    ASSERT_TRUE(g->m_active);
    EXPECT_EQ(Effects(), 2u);  // the first two come in the same frame
    // For a and b the effect starts at 0, the monster shows at about 0.5 seconds and is enabled at
    // about 1. The third entry's delay of 1 moves its effect to 1 second and the monster to 1.5.
    Seconds(0.45f);
    EXPECT_FALSE(a->gameObject().activeSelf());
    Seconds(0.1f);
    EXPECT_TRUE(a->gameObject().activeSelf());
    EXPECT_TRUE(b->gameObject().activeSelf());
    EXPECT_FALSE(a->enabled()) << "it acts only once grown";
    EXPECT_FALSE(c->gameObject().activeSelf());
    Seconds(0.5f);
    EXPECT_TRUE(a->enabled());
    EXPECT_FALSE(c->gameObject().activeSelf());
    Seconds(0.5f);  // the third's effect came at 1 s, the monster follows at 1.5 s
    EXPECT_TRUE(c->gameObject().activeSelf());

    // The key comes within a second of the last monster's end, once.
    for (auto* m : {a.get(), b.get()}) eng::Destroy(&m->gameObject());
    // The third monster still lives, so two seconds must pass without the key.
    Seconds(2);
    EXPECT_EQ(Raised("group-done"), 0);
    eng::Destroy(&c->gameObject());
    const double gone = eng::Time::time();
    // The group may take up to a second to notice, so the test steps until the key shows and then
    // checks how long that took.
    ASSERT_TRUE(StepUntil(1.1f, [&] { return Raised("group-done") > 0; }));
    EXPECT_LE(eng::Time::time() - gone, 1.05);
    Seconds(3);
    EXPECT_EQ(Raised("group-done"), 1);
}

TEST_F(Groups, AnEntryWithoutAMonsterIsLeftOutAtLoad) {
    FloatingBall({-20, 1});
    eng::Ref<ObjectBase> a = Hidden(2);
    // The entry with no monster is dropped with a log line, and the good one after it still works.
    ObjectSpawnMonster* g = MakeGroup({{nullptr, 0, 1}, {&a->gameObject(), 0.2f, 1}}, "k");
    EXPECT_EQ(g->monster().size(), 1u);
    EXPECT_TRUE(log.Contains("without a monster"));
    g->Active();
    // Covers the delay of 0.2 seconds and the half second of effect before the monster shows.
    Seconds(1);
    EXPECT_TRUE(a->gameObject().activeSelf());
}

TEST_F(Groups, AnEmptyGroupRaisesItsKeyAtActivation) {
    ObjectSpawnMonster* g = MakeGroup({}, "empty-done");
    Frames(1);
    // With nothing to wait for, the key is raised inside the call, before any frame is stepped.
    g->Active();
    EXPECT_EQ(Raised("empty-done"), 1);
}

TEST_F(Groups, AQueueRunsItsGroupsInARowThenRaisesItsKeyAndGoes) {
    FloatingBall({-20, 1});
    eng::Ref<ObjectBase> a = Hidden(2), b = Hidden(4);
    // Both groups lie 30 units up with a radius of 3, so the ball cannot set them off by coming
    // near; only the queue can.
    ObjectSpawnMonster* first = MakeGroup({{&a->gameObject(), 0, 1}}, "first-done", {0, 30});
    ObjectSpawnMonster* second = MakeGroup({{&b->gameObject(), 0, 1}}, "second-done", {0, 30});
    auto* plain = eng::GameObject::Create("sign", &level->transform());
    auto* qo = eng::GameObject::Create("queue", &level->transform());
    qo->SetActive(false);
    qo->AddComponent<eng::Rigidbody2D>()->setBodyType(eng::RigidbodyType2D::Kinematic);
    auto* zone = qo->AddComponent<eng::BoxCollider2D>();
    zone->isTrigger = true;
    zone->size = {2, 2};
    auto* q = qo->AddComponent<ObjectSpawnQueue>();
    q->m_keyTrigger = "queue-done";
    // The sign in the middle has no spawn group. It is logged at load, then shown and passed over,
    // so it does not hold up the second group.
    q->m_queue = {&first->gameObject(), plain, &second->gameObject()};
    qo->SetActive(true);
    // A Ref, because the queue destroys itself at the end and q must not be used after that.
    eng::Ref<ObjectSpawnQueue> queue = q;
    EXPECT_TRUE(log.Contains("member 'sign' has no spawn group"));
    Frames(1);
    EXPECT_FALSE(first->gameObject().activeSelf());
    EXPECT_FALSE(a->gameObject().activeSelf());
    // The queue's zone is 2 by 2 around the origin, so at {0, 0.6} the ball is inside it.
    MoveBall({0, 0.6f});
    Frames(2);
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_FALSE(second->gameObject().activeSelf());
    Seconds(1.5f);
    EXPECT_TRUE(a->gameObject().activeSelf());
    eng::Destroy(&a->gameObject());
    // Two frames are enough for the queue to move on, much less than the second a group may take
    // to raise its own key.
    Frames(2);
    EXPECT_TRUE(plain->activeSelf());  // passed in the same frame
    EXPECT_TRUE(second->gameObject().activeSelf());
    EXPECT_EQ(Raised("queue-done"), 0);
    Seconds(1.5f);
    // The last group's monster is gone, so within two frames the queue raises its key, once, and
    // removes itself.
    eng::Destroy(&b->gameObject());
    Frames(2);
    EXPECT_EQ(Raised("queue-done"), 1);
    EXPECT_FALSE(queue.get());
}

} // namespace
