// The trigger-key channel and its plain ends: trigger zones, coin groups and on/off markers.
#include "level/ObjectTrigger.h"
#include "tests/support/game/ContentFixture.h"

using namespace game;

namespace {

// Checks who hears a trigger key, when and how often, first on the bare event and then through the
// objects that send or receive it. GameController::DoTrigger raises triggerEvent, and the
// fixture's recorder logs each key, state and source in hub.triggers. Zones send when the ball
// touches them, coin groups when their last coin is gone, and an on/off marker needs its key
// before the ball can switch it on. Delivery happens inside the call, so those results are checked
// at once, while contacts and destroyed objects need frames first.
class TriggerChannel : public test::ContentTest {};

TEST_F(TriggerChannel, DeliversInJoinOrderToTheListenersPresentWhenSent) {
    std::vector<std::string> heard;
    // The token is also the guard: it is empty until the late listener joins, so a second key does
    // not add another one.
    eng::EventToken late{};
    int owner = 0;
    GameController::triggerEvent.Add(&owner, [&](std::string k, bool, eng::GameObject*) {
        heard.push_back("first:" + k);
        // Joins during a delivery: hears only later keys. The second leaves but still hears this one.
        if (!late) late = GameController::triggerEvent.Add([&](std::string k2, bool, eng::GameObject*) { heard.push_back("late:" + k2); });
        // Removes the second listener, which is registered under the address of heard; the first
        // has &owner and stays.
        GameController::triggerEvent.RemoveOwner(&heard);
    });
    GameController::triggerEvent.Add(&heard, [&](std::string k, bool, eng::GameObject*) { heard.push_back("second:" + k); });

    GameController::DoTrigger("a", true, nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"first:a", "second:a"}));
    heard.clear();
    // By now the second listener has left and the late one has joined, so "b" reaches a different
    // pair than "a" did.
    GameController::DoTrigger("b", false, nullptr);
    EXPECT_EQ(heard, (std::vector<std::string>{"first:b", "late:b"}));
    ASSERT_EQ(hub.triggers.size(), 2u);  // the fixture's recorder joined first and hears both
    EXPECT_EQ(hub.triggers[1].key, "b");
    EXPECT_FALSE(hub.triggers[1].state);
}

TEST_F(TriggerChannel, ZoneSendsItsKeyOnceThenIsGoneAndReceiversHearItFirst) {
    FloatingBall({-5, 0.5f});
    auto* zone = Spawn("level/trigger", {0, 0.5f, 0});
    auto* trigger = zone->GetComponent<ObjectTrigger>();
    ASSERT_NE(trigger, nullptr);
    // The zone is gone by the time the frames return, so its state has to be noted during the
    // delivery. Starting at false also makes the test fail if the listener is never called.
    bool zoneAliveWhenHeard = false;
    GameController::triggerEvent.Add([&](std::string, bool, eng::GameObject*) {
        zoneAliveWhenHeard = zone->activeSelf() && !zone->destroyMarked();
    });
    Frames(2);
    EXPECT_TRUE(hub.triggers.empty());
    MoveBall({0, 0.5f});
    Frames(2);
    ASSERT_EQ(hub.triggers.size(), 1u);
    EXPECT_EQ(hub.triggers[0].key, "");  // an empty key is sent like any other
    EXPECT_TRUE(hub.triggers[0].state);
    EXPECT_EQ(hub.triggers[0].source, nullptr);
    EXPECT_TRUE(zoneAliveWhenHeard);
    // Searches the scene by type, because the zone and trigger pointers must not be used after the
    // destruction.
    EXPECT_EQ(eng::Scene::FindObjectOfType<ObjectTrigger>(), nullptr);
}

TEST_F(TriggerChannel, PersistentZoneFiresAgainEachTimeItIsReactivated) {
    // The ball starts inside the zone, so the first firing needs no move.
    FloatingBall({0, 0.5f});
    auto* zone = Zone({0, 0.5f}, {2, 2});
    auto* trigger = zone->AddComponent<ObjectTrigger>();
    trigger->m_key = "gate";
    trigger->m_value = false;
    trigger->m_persistent = true;
    Frames(2);
    ASSERT_EQ(hub.triggers.size(), 1u);
    EXPECT_FALSE(hub.triggers[0].state);
    // A persistent zone switches itself off instead of being destroyed, and m_stop stays false so
    // that it can fire again.
    EXPECT_FALSE(zone->activeSelf());
    EXPECT_FALSE(trigger->m_stop);
    Frames(5);
    EXPECT_EQ(hub.triggers.size(), 1u);  // inactive: nothing more
    // The ball has not moved since the first firing; reactivating the zone around it is enough for
    // a second one.
    zone->SetActive(true);
    Frames(2);
    EXPECT_EQ(hub.triggers.size(), 2u);
    EXPECT_FALSE(zone->destroyMarked());
}

TEST_F(TriggerChannel, ZoneIgnoresAnythingButTheBall) {
    // Overlaps the zone from the start, as the ball does in the test above, so the silence comes
    // from what the shape is and not from where it is.
    PlayerShape({0, 0.5f}, "monster");
    auto* trigger = Zone({0, 0.5f}, {2, 2})->AddComponent<ObjectTrigger>();
    trigger->m_key = "k";
    Frames(3);
    EXPECT_TRUE(hub.triggers.empty());
}

class TriggerByChild : public test::ContentTest {
protected:
    // Coins are added to coinObjects across calls, so with several groups in one test the indexes
    // run on from one group to the next.
    ObjectTriggerByChild* Group(const std::string& key, int coins) {
        auto* go = eng::GameObject::Create("group");
        auto* g = go->AddComponent<ObjectTriggerByChild>();
        g->m_key = key;
        for (int i = 0; i < coins; ++i) {
            coinObjects.push_back(eng::GameObject::Create("coin" + std::to_string(i)));
            g->m_childs.emplace_back(coinObjects.back());
        }
        return g;
    }
    std::vector<eng::GameObject*> coinObjects;
};

TEST_F(TriggerByChild, FiresOnceWhenItsLastCoinIsReported) {
    auto* group = Group("bridge", 2);
    auto* stranger = eng::GameObject::Create("stranger");
    // An object the group does not list must not count towards it. Only the report is made here;
    // the objects themselves stay alive.
    GameController::ObjectDestroyed(stranger);
    GameController::ObjectDestroyed(coinObjects[0]);
    EXPECT_TRUE(hub.triggers.empty());
    EXPECT_EQ(group->m_childs.size(), 1u);
    GameController::ObjectDestroyed(coinObjects[1]);
    ASSERT_EQ(hub.triggers.size(), 1u);
    EXPECT_EQ(hub.triggers[0].key, "bridge");
    EXPECT_TRUE(hub.triggers[0].state);
    // Reporting the last coin again finds an empty list, and that must not count as completing the
    // group a second time.
    GameController::ObjectDestroyed(coinObjects[1]);
    EXPECT_EQ(hub.triggers.size(), 1u);
}

TEST_F(TriggerByChild, EmptyKeyOrEmptyListNeverSends) {
    // The coin at index 0 belongs to this group, so its list does run empty and only the empty key
    // holds the sending back. A zone, by contrast, does send an empty key.
    Group("", 1);
    Group("never", 0);
    GameController::ObjectDestroyed(coinObjects[0]);
    GameController::ObjectDestroyed(eng::GameObject::Create("x"));
    EXPECT_TRUE(hub.triggers.empty());
}

TEST_F(TriggerByChild, ACoinThatVanishesUnreportedIsDroppedSoTheGroupStillCompletes) {
    auto* group = Group("door", 3);
    // Destroyed without a report. Two coins are left, so nothing may be sent yet.
    eng::Destroy(coinObjects[0]);
    Frames(1);
    EXPECT_TRUE(hub.triggers.empty());
    GameController::ObjectDestroyed(coinObjects[1]);
    EXPECT_TRUE(hub.triggers.empty());
    // Of three coins one vanished and one was reported, so one remains. Had the vanished coin
    // stayed in the list, the last report could not complete the group.
    EXPECT_EQ(group->m_childs.size(), 1u);
    GameController::ObjectDestroyed(coinObjects[2]);
    ASSERT_EQ(hub.triggers.size(), 1u);
    EXPECT_EQ(hub.triggers[0].key, "door");
}

TEST_F(TriggerByChild, TheLastCoinVanishingUnreportedCompletesTheGroup) {
    Group("door", 2);
    Frames(1);
    GameController::ObjectDestroyed(coinObjects[0]);
    // The last coin goes without an ObjectDestroyed call, so no report can complete the group; it
    // has to notice the loss by itself within the next frames.
    eng::Destroy(coinObjects[1]);
    Frames(2);
    ASSERT_EQ(hub.triggers.size(), 1u);
    EXPECT_EQ(hub.triggers[0].key, "door");
}

class OnOff : public test::ContentTest {
protected:
    // The key is set as a level's override would be: before the marker is created.
    ObjectOnOff* Marker(const std::string& key) {
        eng::InstantiateOptions opt;
        opt.inactive = true;
        opt.position = eng::Vec3{0, 0, 0};
        auto* go = eng::Templates::Instantiate("level/on-off", opt);
        auto* m = go->GetComponent<ObjectOnOff>();
        m->m_keyTrigger = key;
        go->SetActive(true);
        return m;
    }
    // An empty or destroyed reference counts as not shown, so a false result alone does not prove
    // that the object still exists.
    static bool Shows(const eng::Ref<eng::GameObject>& r) { return r.get() && r.get()->activeSelf(); }
};

// A key heard between the marker's creation and its first frame is lost: the first frame sets the
// marker up unarmed, and only a key heard after it arms it.
TEST_F(OnOff, KeyHeardBeforeTheFirstFrameDoesNotArmIt) {
    auto* marker = Marker("arm");
    GameController::DoTrigger("arm", true, nullptr);
    FloatingBall({0, 0.8f});
    Frames(3);
    EXPECT_FALSE(marker->m_activeKey);
    EXPECT_FALSE(marker->m_saved);
    EXPECT_TRUE(Shows(marker->m_off));
    EXPECT_FALSE(Shows(marker->m_on));
    // The ball has been resting inside all along, so this second key is the only thing that
    // changes.
    GameController::DoTrigger("arm", true, nullptr);
    Frames(2);
    EXPECT_TRUE(marker->m_activeKey);
    EXPECT_TRUE(marker->m_saved);
    EXPECT_FALSE(Shows(marker->m_off));
    EXPECT_TRUE(Shows(marker->m_on));
}

TEST_F(OnOff, BallRestingInsideSwitchesOnAtTheNextStepAfterTheKey) {
    auto* marker = Marker("arm");
    FloatingBall({0, 0.8f});
    Frames(3);
    EXPECT_FALSE(marker->m_saved);
    // Neither a foreign key nor an empty one matches "arm", so the marker stays off although the
    // ball is inside.
    GameController::DoTrigger("other", true, nullptr);
    GameController::DoTrigger("", true, nullptr);
    Frames(2);
    EXPECT_FALSE(marker->m_saved);
    GameController::DoTrigger("arm", false, nullptr);  // the state is not read
    // Arming happens inside the call; switching on waits for the next physics step, hence the
    // frames before m_saved is checked.
    EXPECT_TRUE(marker->m_activeKey);
    Frames(2);
    EXPECT_TRUE(marker->m_saved);
    EXPECT_FALSE(Shows(marker->m_off));
    EXPECT_TRUE(Shows(marker->m_on));
}

TEST_F(OnOff, WithoutKeyIsArmedAndSwitchesOnOnceWithOneSound) {
    WithSound();
    eng::AudioClips::AddSilent("switch", 2);
    auto* marker = Marker("");
    // The clip is assigned before the marker's first frames and before the ball exists, so it is
    // in place when the marker switches on.
    marker->m_audio.clip = eng::AudioClips::Find("switch");
    Frames(2);
    EXPECT_TRUE(marker->m_activeKey);
    FloatingBall({0, 0.8f});
    Frames(2);
    EXPECT_TRUE(marker->m_saved);
    EXPECT_EQ(Playing(), std::vector<std::string>{"switch"});
    MoveBall({10, 0.8f});
    Frames(2);
    MoveBall({0, 0.8f});
    Frames(2);
    // The first sound is still listed, so a second one would make the size 2.
    EXPECT_EQ(Playing().size(), 1u);  // a second visit changes nothing
    EXPECT_TRUE(Shows(marker->m_on));
}

} // namespace
