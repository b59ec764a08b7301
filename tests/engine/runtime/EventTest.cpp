/*
 * Checks the three ways code is called indirectly: subscriptions to an Event, messages sent to a
 * GameObject by method name, and work posted to the main thread. The Event tests need no engine
 * and record calls in local vectors, so order and number are compared together. The message and
 * post tests run on the engine fixture, which supplies the captured log and the frames that run
 * posted work.
 */
#include "engine/event/Event.h"
#include "engine/event/MainThread.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

using namespace eng;

namespace {
// Subscribed as an object and member pair, which is also what Remove looks for, so no token has to
// be kept.
struct EventListener {
    std::vector<std::string>* out;
    std::string id;
    void On(int v) { out->push_back(id + ":" + std::to_string(v)); }
};

class Receiver : public Behaviour {
public:
    std::vector<std::string> got;
    void OnHit(int dmg) { got.push_back("hit " + std::to_string(dmg)); }
    void ResetState() { got.push_back("reset"); }
    // SendMessage can reach only the methods named in this table, which is built on the first call
    // and shared by all receivers.
    const MessageTable* Messages() const override {
        static const MessageTable t = MessageTable::Of<Receiver>({{"OnHit", &Receiver::OnHit}, {"ResetState", &Receiver::ResetState}});
        return &t;
    }
};
} // namespace

// Adding the same pair twice makes two subscriptions, and one Remove takes off just one of them.
TEST(EventTest, RaiseWithNoSubscriberDoesNothingAndTwiceAddedRunsTwice) {
    Event<int> e;
    e.Raise(1);
    std::vector<std::string> out;
    EventListener a{&out, "a"};
    e.Add(&a, &EventListener::On);
    e.Add(&a, &EventListener::On);
    e.Raise(5);
    EXPECT_EQ(out, (std::vector<std::string>{"a:5", "a:5"}));
    EXPECT_TRUE(e.Remove(&a, &EventListener::On));
    out.clear();
    e.Raise(6);
    EXPECT_EQ(out, (std::vector<std::string>{"a:6"}));
}

TEST(EventTest, ChangesDuringRaiseApplyFromTheNextRaise) {
    Event<int> e;
    std::vector<std::string> out;
    // Declared ahead of the first handler and captured by reference, since the token it must
    // remove is known only after the second Add.
    EventToken second = 0;
    e.Add([&](int v) {
        out.push_back("first" + std::to_string(v));
        e.Remove(second);  // still runs in this raise
        e.Add([&](int w) { out.push_back("late" + std::to_string(w)); });
    });
    second = e.Add([&](int v) { out.push_back("second" + std::to_string(v)); });
    e.Raise(1);
    EXPECT_EQ(out, (std::vector<std::string>{"first1", "second1"}));
    out.clear();
    // The first handler adds another late handler on this raise too, but that one has to wait, so
    // late2 appears once.
    e.Raise(2);
    EXPECT_EQ(out, (std::vector<std::string>{"first2", "late2"}));
}

// Removals in every order a scene makes them (oldest first as objects go in creation order, every
// other one, by owner, by member) keep the rest in subscription order, count only live handlers,
// refuse a second removal and let go of a removed handler's captures at once.
TEST(EventTest, ManyRemovalsKeepTheRestInOrderAndReleaseTheirHandlers) {
    Event<int> e;
    std::vector<int> ran;
    auto held = std::make_shared<int>(0);
    std::vector<EventToken> tokens;
    // Each handler holds its own copy of held, so the use count tells how many handlers are still
    // alive: 40 plus the local one.
    for (int i = 0; i < 40; ++i) tokens.push_back(e.Add([&ran, i, held](int) { ran.push_back(i); }));
    std::vector<std::string> out;
    EventListener a{&out, "a"};
    e.Add(&a, &EventListener::On);
    e.Add(static_cast<const void*>(&out), [&](int) { out.push_back("owned"); });
    EXPECT_EQ(held.use_count(), 41);

    for (int i = 0; i < 10; ++i) EXPECT_TRUE(e.Remove(tokens[static_cast<std::size_t>(i)]));
    // With 0 to 9 gone, this takes the 15 odd numbers from 11 to 39 and leaves the 15 even ones
    // from 10 to 38.
    for (int i = 11; i < 40; i += 2) EXPECT_TRUE(e.Remove(tokens[static_cast<std::size_t>(i)]));
    EXPECT_FALSE(e.Remove(tokens[0]));
    // Zero stands for no subscription, so a token still at its initial value removes nothing.
    EXPECT_FALSE(e.Remove(EventToken{0}));
    // No raise has happened since the removals, so the captures were let go by Remove itself.
    EXPECT_EQ(held.use_count(), 1 + 15);
    EXPECT_EQ(e.Count(), 15u + 2u);
    e.Raise(1);
    std::vector<int> expected;
    for (int i = 10; i < 40; i += 2) expected.push_back(i);
    EXPECT_EQ(ran, expected);
    EXPECT_EQ(out, (std::vector<std::string>{"a:1", "owned"}));

    EXPECT_TRUE(e.Remove(&a, &EventListener::On));
    EXPECT_FALSE(e.Remove(&a, &EventListener::On));
    // Takes off the handler that was added with the address of out as its owner.
    e.RemoveOwner(&out);
    for (int i = 10; i < 40; i += 2) EXPECT_TRUE(e.Remove(tokens[static_cast<std::size_t>(i)]));
    EXPECT_TRUE(e.Empty());
    EXPECT_EQ(held.use_count(), 1);
    ran.clear();
    out.clear();
    e.Raise(2);
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(out.empty());
    // An event emptied by removals must still accept and run new handlers.
    const EventToken late = e.Add([&ran](int v) { ran.push_back(v); });
    e.Raise(3);
    EXPECT_EQ(ran, (std::vector<int>{3}));
    EXPECT_TRUE(e.Remove(late));
}

// Raise calls its handlers directly, so the inner event is finished before the outer one goes on.
TEST(EventTest, NestedRaiseRunsInnerHandlersBeforeOuterRemainder) {
    Event<> outer, inner;
    std::vector<std::string> out;
    outer.Add([&] {
        out.push_back("outer1");
        inner.Raise();
    });
    outer.Add([&] { out.push_back("outer2"); });
    inner.Add([&] { out.push_back("inner"); });
    outer.Raise();
    EXPECT_EQ(out, (std::vector<std::string>{"outer1", "inner", "outer2"}));
}

class MessageTest : public test::EngineTest {};

TEST_F(MessageTest, DeliveredByNameNeverToInactiveAndMissingReceiverLoggedWhenRequired) {
    auto* go = GameObject::Create("target");
    auto* r = go->AddComponent<Receiver>();
    EXPECT_TRUE(go->SendMessage("OnHit", 3));
    EXPECT_TRUE(go->SendMessage("ResetState"));
    EXPECT_EQ(r->got, (std::vector<std::string>{"hit 3", "reset"}));
    EXPECT_FALSE(go->SendMessage("OnKilled", {}, SendMessageOptions::DontRequireReceiver));
    EXPECT_FALSE(log.Contains("OnKilled"));
    go->SendMessage("OnKilled");
    EXPECT_TRUE(log.Contains("SendMessage 'OnKilled' has no receiver on 'target'"));
    // OnHit takes an int, so a text argument is logged and the method is not called.
    go->SendMessage("OnHit", std::string("wrong"));
    EXPECT_TRUE(log.Contains("wrong kind"));
    go->SetActive(false);
    EXPECT_FALSE(go->SendMessage("OnHit", 1));
    // Still only the first two deliveries: neither the mismatched argument nor the inactive object
    // added an entry.
    EXPECT_EQ(r->got.size(), 2u);
}

TEST_F(MessageTest, MainThreadPostsRunOnALaterFrameInOrder) {
    std::vector<int> out;
    MainThread::Post([&] {
        out.push_back(1);
        // Posted while the queue is being run, so it waits for the following frame instead of
        // extending this one.
        MainThread::Post([&] { out.push_back(3); });
    });
    MainThread::Post([&] { out.push_back(2); });
    EXPECT_TRUE(out.empty());
    Frames(1);
    EXPECT_EQ(out, (std::vector<int>{1, 2}));
    Frames(1);
    EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));
}
