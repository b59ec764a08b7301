/*
 * Checks when a coroutine started on a behaviour runs, waits, resumes and stops. The small
 * coroutines at the top leave a trace in a log, a flag or a counter; a test starts them on the
 * host made in SetUp, moves time on with Frames or Seconds, and compares the trace. Starting on an
 * active object already runs the body up to its first wait, so expected counts include one step
 * made before a frame has passed.
 */
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

using namespace eng;

namespace {
std::vector<std::string> g_log;

class Host : public Behaviour {
public:
    void Update() override { g_log.push_back("Update"); }
    void LateUpdate() override { g_log.push_back("LateUpdate"); }
};

Routine ISteps() {
    g_log.push_back("step0");
    co_await Wait::NextFrame();
    g_log.push_back("step1");
    co_await Wait::EndOfFrame();
    g_log.push_back("eof");
}

Routine IWaitScaled(float s, bool* done) {
    co_await Wait::Seconds(s);
    *done = true;
}
Routine IWaitReal(float s, bool* done) {
    co_await Wait::RealSeconds(s);
    *done = true;
}

Routine IChild(std::vector<std::string>* out) {
    out->push_back("child-start");
    co_await Wait::Frames(2);
    out->push_back("child-end");
}
Routine IParent(std::vector<std::string>* out) {
    out->push_back("parent-start");
    co_await IChild(out);
    out->push_back("parent-after-child");
}
// Has no end of its own, so the count stops growing only when something outside stops the routine.
// The first tick comes from the start itself, later ones from one resume per frame.
Routine IForever(int* ticks) {
    for (;;) {
        ++*ticks;
        co_await Wait::NextFrame();
    }
}

class RoutineTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The log is a global shared by the tests, so what an earlier one left must go.
        g_log.clear();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    Host* host = nullptr;
};
} // namespace

TEST_F(RoutineTest, RunsAtOnceToFirstWaitAndEndOfFrameResumesAfterLateUpdate) {
    host->StartRoutine(ISteps());
    EXPECT_EQ(g_log, (std::vector<std::string>{"step0"}));
    g_log.clear();
    Frames(1);
    // NextFrame resumes between Update and LateUpdate; EndOfFrame resumes after LateUpdate of that
    // same frame, so both waits fit into one.
    EXPECT_EQ(g_log, (std::vector<std::string>{"Update", "step1", "LateUpdate", "eof"}));
}

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroWhileRealTimeWaitsFinish) {
    bool scaled = false, real = false;
    host->StartRoutine(IWaitScaled(0.5f, &scaled));
    host->StartRoutine(IWaitReal(0.5f, &real));
    // Both waits have already begun here; a scale of zero set afterwards must still hold the
    // scaled one.
    Time::setTimeScale(0);
    Seconds(1.0f);
    EXPECT_FALSE(scaled);
    EXPECT_TRUE(real);
    Time::setTimeScale(1);
    Seconds(0.6f);
    EXPECT_TRUE(scaled);
}

TEST_F(RoutineTest, NestedRoutineResumesParentWhenItEnds) {
    std::vector<std::string> out;
    host->StartRoutine(IParent(&out));
    EXPECT_EQ(out, (std::vector<std::string>{"parent-start", "child-start"}));
    // The child waits two frames: the first adds nothing, and in the second it ends and the parent
    // goes on without a further frame.
    Frames(1);
    EXPECT_EQ(out.size(), 2u);
    Frames(1);
    EXPECT_EQ(out, (std::vector<std::string>{"parent-start", "child-start", "child-end", "parent-after-child"}));
}

TEST_F(RoutineTest, StopsOnDeactivationButNotOnDisable) {
    int ticks = 0;
    host->StartRoutine(IForever(&ticks));
    Frames(2);
    EXPECT_EQ(ticks, 3);
    host->setEnabled(false);
    Frames(2);
    EXPECT_EQ(ticks, 5);  // disabling the behaviour alone keeps it running
    host->gameObject().SetActive(false);
    Frames(2);
    EXPECT_EQ(ticks, 5);
    host->gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(ticks, 5);  // not restarted
}

TEST_F(RoutineTest, StopByHandleAndStartOnInactiveObjectDoesNothing) {
    int ticks = 0;
    RoutineHandle h = host->StartRoutine(IForever(&ticks));
    EXPECT_TRUE(h.Running());
    host->StopRoutine(h);
    Frames(3);
    // The single tick was made inside StartRoutine; the three frames after the stop add none.
    EXPECT_EQ(ticks, 1);
    host->gameObject().SetActive(false);
    int other = 0;
    // A refused start still returns a handle that can be asked, leaves the body unrun and writes a
    // log line.
    RoutineHandle h2 = host->StartRoutine(IForever(&other));
    EXPECT_FALSE(h2.Running());
    EXPECT_EQ(other, 0);
    EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(RoutineTest, DestroyedOwnerStopsRoutinesAndDelayedCallsCanBeCancelled) {
    int ticks = 0;
    host->StartRoutine(IForever(&ticks));
    Destroy(&host->gameObject());
    Frames(3);
    EXPECT_EQ(ticks, 2);  // the frame of the destroy still ran it once
    int fired = 0;
    DelayedCall::After(0.1f, [&] { ++fired; });
    RoutineHandle cancelled = DelayedCall::After(0.1f, [&] { fired += 10; });
    cancelled.Stop();
    Seconds(0.3f);
    // The callbacks add different amounts, so the sum tells which ran: 1 is the first alone, 11
    // would be both.
    EXPECT_EQ(fired, 1);
}

TEST_F(RoutineTest, UntilAndWaitForHandle) {
    bool flag = false;
    std::vector<std::string> out;
    // The pointers come in as parameters because a coroutine copies those into its frame, while a
    // lambda's captures stay in the closure object, which would then have to outlive the routine.
    auto waiter = [](bool* f, std::vector<std::string>* o) -> Routine {
        co_await Wait::Until([f] { return *f; });
        o->push_back("until");
    };
    RoutineHandle first = host->StartRoutine(waiter(&flag, &out));
    auto second = [](RoutineHandle h, std::vector<std::string>* o) -> Routine {
        co_await h;
        o->push_back("after-first");
    };
    host->StartRoutine(second(first, &out));
    Frames(3);
    EXPECT_TRUE(out.empty());
    flag = true;
    Frames(1);
    EXPECT_EQ(out, (std::vector<std::string>{"until", "after-first"}));
}

// A condition whose captures own memory: the compiler's double destruction of co_await
// temporaries must not free them twice (caught by the sanitizer build).
Routine IOwningConditions(std::shared_ptr<bool> f, std::vector<std::string>* o) {
    // The lambda holds its own shared_ptr copy. As a named local the condition lives in the
    // coroutine frame until the body ends.
    Wait::Until until([f] { return *f; });
    co_await until;
    o->push_back("until");
    Wait::While still([f] { return *f; });
    co_await still;
    o->push_back("while");
}

TEST_F(RoutineTest, ConditionWithOwningCapturesSurvivesTheAwait) {
    auto flag = std::make_shared<bool>(false);
    std::vector<std::string> out;
    host->StartRoutine(IOwningConditions(flag, &out));
    Frames(2);
    EXPECT_TRUE(out.empty());
    *flag = true;
    Frames(2);
    // While waits for false, so with the flag still true the second wait holds and "while" is not
    // logged yet.
    EXPECT_EQ(out, (std::vector<std::string>{"until"}));
    *flag = false;
    Frames(2);
    EXPECT_EQ(out, (std::vector<std::string>{"until", "while"}));
    EXPECT_EQ(flag.use_count(), 1);  // the finished routine let go of its copy, once
}
