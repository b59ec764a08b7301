/*
 * Checks that one macro list of events can both declare a hub's events and clear them. The list is
 * expanded once for the static members, once inside ClearAll and once for the checks, so an entry
 * added to it reaches all three.
 */
#include "engine/event/EventList.h"

#include <gtest/gtest.h>
#include <map>
#include <string>
#include <utility>

namespace {

// The preprocessor splits std::map<int, int> at its comma, so a macro passed as X must take the
// types as variable arguments and join them again.
#define PROBE_HUB_EVENTS(X)            \
    X(readyEvent)                      \
    X(scoreEvent, int, std::string)    \
    X(tableEvent, std::map<int, int>)  \
    X(pairEvent, std::pair<int, bool>, float)

struct ProbeHub {
    PROBE_HUB_EVENTS(ENG_HUB_EVENT)
    static void ClearAll() { PROBE_HUB_EVENTS(ENG_HUB_CLEAR) }
};

} // namespace

TEST(EventListTest, EveryListedEventIsDeclaredWithItsArgumentsAndClearedByTheReset) {
    int heard = 0;
    ProbeHub::readyEvent.Add([&] { ++heard; });
    ProbeHub::scoreEvent.Add([&](int v, std::string s) { heard += v + static_cast<int>(s.size()); });
    ProbeHub::tableEvent.Add([&](std::map<int, int> m) { heard += m.at(1); });
    ProbeHub::pairEvent.Add([&](std::pair<int, bool> p, float) { heard += p.first; });
    ProbeHub::readyEvent.Raise();
    ProbeHub::scoreEvent.Raise(2, std::string("abc"));
    ProbeHub::tableEvent.Raise(std::map<int, int>{{1, 10}});
    ProbeHub::pairEvent.Raise(std::pair<int, bool>{100, true}, 0.5f);
    // scoreEvent adds 2 plus the 3 letters of "abc", which makes the 5.
    EXPECT_EQ(heard, 1 + 5 + 10 + 100);

    // The events are static and outlive this test, while their handlers refer to the local heard,
    // so they must be dropped before it returns.
    ProbeHub::ClearAll();
#define EXPECT_CLEARED(name, ...) EXPECT_TRUE(ProbeHub::name.Empty()) << #name;
    PROBE_HUB_EVENTS(EXPECT_CLEARED)
#undef EXPECT_CLEARED
    ProbeHub::readyEvent.Raise();
    EXPECT_EQ(heard, 116);
}
