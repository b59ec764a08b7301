/*
 * Checks that a Subscriptions list takes its handlers off an event when the list is cleared or
 * destroyed, and copes with the event going first. The plain tests use local events with Counter;
 * the last one uses the global g_hit with components, where destroying the object destroys the
 * list inside it. Handlers run in the order they were added, which lets an earlier handler clear
 * or destroy the list of a later one during a raise.
 */
#include "engine/event/Subscriptions.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

using namespace eng;

namespace {
Event<int> g_hit;  // stands for a static hub event that outlives every component

// The handler is bound to the object's address, so a Counter must stay in place while subscribed.
struct Counter {
    Subscriptions subs;
    std::vector<int> got;
    void On(int v) { got.push_back(v); }
};

class Listener : public Behaviour {
public:
    Subscriptions subs;
    std::vector<int>* got = nullptr;
    // The lambda captures this and reads got at raise time, so got may be set after AddComponent
    // but must be set before the first raise.
    void Awake() override { subs.Add(g_hit, [this](int v) { got->push_back(v); }); }
};
} // namespace

TEST(SubscriptionsTest, DestroyingTheListRemovesOnlyItsOwnHandlersTwiceAddedRunTwiceAndOneRemoveTakesOne) {
    Event<int> e;
    std::vector<std::string> out;
    e.Add([&](int v) { out.push_back("other" + std::to_string(v)); });
    {
        Counter c;
        c.subs.Add(e, &c, &Counter::On);
        EventToken second = c.subs.Add(e, &c, &Counter::On);
        e.Raise(1);
        EXPECT_EQ(c.got, (std::vector<int>{1, 1}));
        EXPECT_TRUE(c.subs.Remove(second));
        EXPECT_FALSE(c.subs.Remove(second));
        e.Raise(2);
        EXPECT_EQ(c.got, (std::vector<int>{1, 1, 2}));
        // The outside handler plus the one of the pair that was not removed; leaving the block
        // takes that one away too.
        EXPECT_EQ(e.Count(), 2u);
    }
    EXPECT_EQ(e.Count(), 1u);
    e.Raise(3);
    EXPECT_EQ(out, (std::vector<std::string>{"other1", "other2", "other3"}));
}

TEST(SubscriptionsTest, ClearedDuringARaiseStillRunsInThatRaiseAndCanBeAddedAgain) {
    Event<int> e;
    Counter c;
    e.Add([&](int) { c.subs.Clear(); });
    c.subs.Add(e, &c, &Counter::On);
    e.Raise(1);
    EXPECT_EQ(c.got, (std::vector<int>{1}));  // the event's own rule: removal applies from the next raise
    EXPECT_TRUE(c.subs.Empty());
    c.subs.Add(e, &c, &Counter::On);
    e.Raise(2);
    EXPECT_EQ(c.got, (std::vector<int>{1, 2}));
    EXPECT_TRUE(c.subs.Empty());  // the first handler cleared it again, once the raise had its snapshot
}

TEST(SubscriptionsTest, ADestroyedListIsNeverCalledLaterInTheRaiseThatDestroyedIt) {
    Event<int> e;
    auto c = std::make_unique<Counter>();
    std::vector<int> seen;
    e.Add([&](int) { c.reset(); });
    std::vector<int>* sink = &seen;
    // Writes through sink without touching the Counter, so a wrong call would show as a 4 in seen.
    c->subs.Add(e, [sink](int v) { sink->push_back(v); });
    e.Add([&](int v) { seen.push_back(-v); });
    e.Raise(4);
    EXPECT_EQ(seen, (std::vector<int>{-4}));
    EXPECT_EQ(e.Count(), 2u);
}

TEST(SubscriptionsTest, AnEventClearedOrGoneBeforeTheListIsLeftAlone) {
    Counter c;
    auto gone = std::make_unique<Event<int>>();
    c.subs.Add(*gone, &c, &Counter::On);
    gone.reset();

    Event<int> cleared;
    c.subs.Add(cleared, &c, &Counter::On);
    cleared.Clear();
    std::vector<int> later;
    cleared.Add([&](int v) { later.push_back(v); });

    EXPECT_EQ(c.subs.Count(), 1u);  // the gone event's entry is dropped when the next one is added
    // Dropping the stale entry must not take off the handler added to the cleared event since.
    c.subs.Clear();
    EXPECT_TRUE(c.subs.Empty());
    cleared.Raise(7);
    EXPECT_EQ(later, (std::vector<int>{7}));
    EXPECT_TRUE(c.got.empty());
}

class SubscriptionsLifetimeTest : public test::EngineTest {
protected:
    void TearDown() override {
        // Handlers left in the global event would write to a vector that was local to the finished
        // test body.
        g_hit.Clear();
        EngineTest::TearDown();
    }
};

TEST_F(SubscriptionsLifetimeTest, AComponentDestroyedMidRunLeavesNoHandler) {
    std::vector<int> got;
    auto* go = GameObject::Create("listener");
    auto* l = go->AddComponent<Listener>();
    l->got = &got;
    auto* kept = GameObject::Create("kept")->AddComponent<Listener>();
    kept->got = &got;
    Frames(1);
    g_hit.Raise(1);
    EXPECT_EQ(got, (std::vector<int>{1, 1}));

    Destroy(go);
    Frames(1);
    EXPECT_EQ(g_hit.Count(), 1u);
    got.clear();
    g_hit.Raise(2);
    EXPECT_EQ(got, (std::vector<int>{2}));

    // Destroyed at once by a handler that runs before its own: that handler must not reach the
    // freed component later in the same raise.
    GameObject* doomed = nullptr;
    Subscriptions killer;
    killer.Add(g_hit, [&](int) {
        if (doomed) DestroyImmediate(doomed);
        doomed = nullptr;
    });
    doomed = GameObject::Create("doomed");
    // Subscribed last, so the order is kept, killer, doomed: kept records 3, killer destroys the
    // object, and the third handler is skipped.
    doomed->AddComponent<Listener>()->got = &got;
    Frames(1);
    EXPECT_EQ(g_hit.Count(), 3u);
    got.clear();
    g_hit.Raise(3);
    EXPECT_EQ(got, (std::vector<int>{3}));
    EXPECT_EQ(g_hit.Count(), 2u);
}
