/*
 * Runs coroutines in step with the frame: a wait is noted in a shared state record, and three
 * passes (frame, physics step, end of frame) resume the records whose wait is over. co_await
 * reaches an await_transform overload, which fills in the routine's record and suspends it; a pass
 * later calls Resume, and a routine that runs to its end goes through Finish, which wakes its
 * waiters. The global list keeps records alive between passes, while the owner table points at
 * them weakly so that a behaviour's routines can be stopped together. Nothing here takes a lock,
 * so calls must come from one thread.
 */
#include "engine/routine/Routine.h"

#include "engine/base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <exception>
#include <unordered_map>
#include <vector>

namespace eng {

enum class WaitKind { None, Seconds, RealSeconds, NextFrame, Frames, EndOfFrame, PhysicsStep, Until, While, Child };

struct RoutineState {
    Routine::Handle h;
    const Behaviour* owner = nullptr;
    bool done = false, running = false, stopRequested = false;
    WaitKind kind = WaitKind::None;
    double until = 0;
    long long frame = 0;       // frame in which the routine suspended
    long long targetFrame = 0;
    long long physicsStep = 0;
    std::function<bool()> cond;
    std::shared_ptr<RoutineState> child;   // what it waits for
    bool childIsNested = false;            // the child was started by co_await and dies with it
    // Weak, because a waiting parent already holds its child strongly; two strong links would keep
    // both alive for good.
    std::vector<std::weak_ptr<RoutineState>> waiters;
    std::weak_ptr<RoutineState> self;
};

namespace {
std::vector<std::shared_ptr<RoutineState>> g_all;
std::unordered_map<const Behaviour*, std::vector<std::weak_ptr<RoutineState>>> g_byOwner;
long long g_physicsSteps = 0;
RoutineState* g_current = nullptr;

void Finish(const std::shared_ptr<RoutineState>& s);
void StopState(const std::shared_ptr<RoutineState>& s);

void DestroyFrame(RoutineState& s) {
    if (s.h) {
        s.h.destroy();
        s.h = {};
    }
}

void Resume(const std::shared_ptr<RoutineState>& s) {
    if (s->done || !s->h) return;
    // Cleared first, so that a routine which is executing matches no pass; its next co_await sets
    // the kind anew.
    s->kind = WaitKind::None;
    RoutineState* prev = g_current;
    g_current = s.get();
    s->running = true;
    s->h.resume();
    s->running = false;
    g_current = prev;
    // The frame could not be destroyed while it was executing. Now that control is back the stop
    // is carried out, and it also takes a nested child begun in the meantime.
    if (s->stopRequested) {
        StopState(s);
        return;
    }
    if (s->h.done()) Finish(s);
}

void Finish(const std::shared_ptr<RoutineState>& s) {
    if (s->done) return;
    // Set before the frame goes, since destructors of the routine's locals run there and may call
    // back into Stop.
    s->done = true;
    DestroyFrame(*s);
    auto waiters = std::move(s->waiters);
    for (auto& w : waiters) {
        auto p = w.lock();
        // A waiter may have been stopped or have moved on to another wait, so it resumes only if
        // it still waits for this very routine.
        if (p && !p->done && p->kind == WaitKind::Child && p->child == s) {
            p->child.reset();
            Resume(p);
        }
    }
}

void StopState(const std::shared_ptr<RoutineState>& s) {
    if (s->done) return;
    // Only a nested child dies with its parent; a routine awaited through a handle runs on.
    if (s->child && s->childIsNested) StopState(s->child);
    if (s->running) {  // stopped from inside itself: ends at its next wait
        s->stopRequested = true;
        return;
    }
    s->done = true;
    DestroyFrame(*s);
    s->child.reset();
    // Waiters on a stopped routine resume on the next frame pass (they poll `done`).
}

std::shared_ptr<RoutineState> Launch(const Behaviour* owner, Routine::Handle h) {
    auto s = std::make_shared<RoutineState>();
    s->h = h;
    s->owner = owner;
    h.promise().state = s.get();
    s->self = s;
    g_all.push_back(s);
    if (owner) g_byOwner[owner].push_back(s);
    return s;
}

std::shared_ptr<RoutineState> Shared(RoutineState* raw) { return raw->self.lock(); }

void Compact() {
    g_all.erase(std::remove_if(g_all.begin(), g_all.end(), [](auto& s) { return s->done; }), g_all.end());
}

// The `frame > s.frame` test keeps a wait from ending in the frame it began: Seconds{0} begun in
// frame 10 resumes in frame 11 at the earliest. Physics and end-of-frame waits fall to the default
// because their own passes handle them.
bool Ready(RoutineState& s, long long frame) {
    switch (s.kind) {
    case WaitKind::Seconds: return frame > s.frame && Time::time() >= s.until;
    case WaitKind::RealSeconds: return frame > s.frame && Time::unscaledTime() >= s.until;
    case WaitKind::NextFrame: return frame > s.frame;
    case WaitKind::Frames: return frame >= s.targetFrame;
    case WaitKind::Until: return frame > s.frame && s.cond && s.cond();
    case WaitKind::While: return frame > s.frame && (!s.cond || !s.cond());
    // Finish wakes the waiter directly; this poll catches a child that was stopped instead.
    case WaitKind::Child: return !s.child || s.child->done;
    default: return false;
    }
}

Routine::promise_type::Suspend Suspended(RoutineState* s, WaitKind k) {
    s->kind = k;
    s->frame = Time::frameCount();
    return {false};
}
} // namespace

// --- condition table ---

namespace Wait {
namespace {
std::unordered_map<std::uint64_t, std::function<bool()>>& Conditions() {
    static std::unordered_map<std::uint64_t, std::function<bool()>> t;
    return t;
}
std::uint64_t g_nextCondition = 1;
} // namespace

std::uint64_t StashCondition(std::function<bool()> cond) {
    std::uint64_t id = g_nextCondition++;
    Conditions().emplace(id, std::move(cond));
    return id;
}

// A condition can be taken once, since its entry is erased here; an unknown id gives an empty
// function.
std::function<bool()> TakeCondition(std::uint64_t id) {
    auto& t = Conditions();
    auto it = t.find(id);
    if (it == t.end()) return {};
    auto fn = std::move(it->second);
    t.erase(it);
    return fn;
}
} // namespace Wait

// --- Routine ---

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();  // never started
}

// Called while the exception is still being handled, so a bare `throw` finds it. Returning
// normally takes the coroutine to its final suspend point, so Resume sees it as done and its
// waiters go on as after a normal end.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Error("routine ended by an exception: {}", e.what());
    } catch (...) {
        Log::Error("routine ended by an unknown exception");
    }
}

using Suspend = Routine::promise_type::Suspend;

Suspend Routine::promise_type::await_transform(Wait::Seconds w) {
    auto r = Suspended(state, WaitKind::Seconds);
    state->until = Time::time() + w.seconds;
    return r;
}
Suspend Routine::promise_type::await_transform(Wait::RealSeconds w) {
    auto r = Suspended(state, WaitKind::RealSeconds);
    state->until = Time::unscaledTime() + w.seconds;
    return r;
}
Suspend Routine::promise_type::await_transform(Wait::NextFrame) { return Suspended(state, WaitKind::NextFrame); }
Suspend Routine::promise_type::await_transform(Wait::Frames w) {
    auto r = Suspended(state, WaitKind::Frames);
    // At least one frame: in frame 10, counts 0 and 1 both give 11, and 3 gives 13.
    state->targetFrame = Time::frameCount() + std::max(1, w.count);
    return r;
}
Suspend Routine::promise_type::await_transform(Wait::EndOfFrame) { return Suspended(state, WaitKind::EndOfFrame); }
Suspend Routine::promise_type::await_transform(Wait::PhysicsStep) {
    auto r = Suspended(state, WaitKind::PhysicsStep);
    state->physicsStep = g_physicsSteps;
    return r;
}
Suspend Routine::promise_type::await_transform(Wait::Until w) {
    auto r = Suspended(state, WaitKind::Until);
    state->cond = Wait::TakeCondition(w.id);
    return r;
}
Suspend Routine::promise_type::await_transform(Wait::While w) {
    auto r = Suspended(state, WaitKind::While);
    state->cond = Wait::TakeCondition(w.id);
    return r;
}
// The child runs at once inside the parent's co_await. If it ends without waiting, the parent goes
// on without suspending; otherwise the child's Finish resumes the parent.
Suspend Routine::promise_type::await_transform(Routine&& child) {
    if (!child.Valid()) return {true};
    auto self = Shared(state);
    auto cs = Launch(state->owner, child.Release());
    Resume(cs);
    if (cs->done) return {true};
    state->kind = WaitKind::Child;
    state->frame = Time::frameCount();
    state->child = cs;
    state->childIsNested = true;
    cs->waiters.push_back(self);
    return {false};
}
Suspend Routine::promise_type::await_transform(const RoutineHandle& other) {
    auto& os = other.state();
    if (!os || os->done) return {true};
    state->kind = WaitKind::Child;
    state->frame = Time::frameCount();
    state->child = os;
    state->childIsNested = false;
    os->waiters.push_back(Shared(state));
    return {false};
}

// --- RoutineHandle ---

bool RoutineHandle::Running() const { return state_ && !state_->done; }
void RoutineHandle::Stop() {
    if (state_) StopState(state_);
}

// --- Routines ---

RoutineHandle Routines::Start(Behaviour* owner, Routine r) {
    if (!r.Valid()) return {};
    if (owner && !owner->gameObject().activeInHierarchy()) {
        Log::Warning("routine not started: '{}' is inactive", owner->gameObject().name());
        return {};  // the Routine destructor frees the frame
    }
    auto s = Launch(owner, r.Release());
    Resume(s);
    return RoutineHandle(s);
}

void Routines::StopAllOf(const Behaviour* owner) {
    auto it = g_byOwner.find(owner);
    if (it == g_byOwner.end()) return;
    // Taken out of the map before stopping, since destroying frames runs destructors that may
    // reach this table again.
    auto list = std::move(it->second);
    g_byOwner.erase(it);
    for (auto& w : list)
        if (auto s = w.lock()) StopState(s);
}

void Routines::StopAll() {
    auto all = g_all;
    for (auto& s : all) StopState(s);
    g_all.clear();
    g_byOwner.clear();
}

void Routines::ResumeFrame() {
    long long frame = Time::frameCount();
    // Routines started during the pass land past `n` and are left for a later one.
    std::size_t n = g_all.size();
    for (std::size_t i = 0; i < n && i < g_all.size(); ++i) {
        // A copy, because resuming may append to g_all and move its storage. It also keeps the
        // state alive if StopAll clears the list meanwhile.
        auto s = g_all[i];
        if (!s->done && !s->running && Ready(*s, frame)) {
            s->child.reset();
            Resume(s);
        }
    }
    Compact();
    // Owners whose routines all ended no longer need an entry.
    for (auto it = g_byOwner.begin(); it != g_byOwner.end();) {
        auto& v = it->second;
        v.erase(std::remove_if(v.begin(), v.end(), [](auto& w) { auto s = w.lock(); return !s || s->done; }), v.end());
        it = v.empty() ? g_byOwner.erase(it) : std::next(it);
    }
}

void Routines::ResumePhysicsStep() {
    // Counted before resuming: a routine that waits again during step 5 stores 5 and is not due
    // until step 6.
    ++g_physicsSteps;
    std::size_t n = g_all.size();
    for (std::size_t i = 0; i < n && i < g_all.size(); ++i) {
        auto s = g_all[i];
        if (!s->done && !s->running && s->kind == WaitKind::PhysicsStep && g_physicsSteps > s->physicsStep) Resume(s);
    }
}

void Routines::ResumeEndOfFrame() {
    std::size_t n = g_all.size();
    for (std::size_t i = 0; i < n && i < g_all.size(); ++i) {
        auto s = g_all[i];
        if (!s->done && !s->running && s->kind == WaitKind::EndOfFrame) Resume(s);
    }
    Compact();
}

std::size_t Routines::Count() {
    std::size_t n = 0;
    for (auto& s : g_all)
        if (!s->done) ++n;
    return n;
}

// --- DelayedCall ---

namespace {
// Parameters are taken by value so that they live in the coroutine frame; a reference could dangle
// once After has returned.
Routine IDelayed(float seconds, bool unscaled, std::function<void()> fn) {
    if (unscaled)
        co_await Wait::RealSeconds{seconds};
    else
        co_await Wait::Seconds{seconds};
    fn();
}
Routine IDelayedFrames(int frames, std::function<void()> fn) {
    co_await Wait::Frames{frames};
    fn();
}
} // namespace

// No owner is set, so deactivating an object does not cancel the call; whatever `fn` captures must
// live until it has run or the handle is stopped. A delay of zero still means the next frame.
RoutineHandle DelayedCall::After(float seconds, std::function<void()> fn, bool unscaled) {
    return Routines::StartPersistent(IDelayed(seconds, unscaled, std::move(fn)));
}

RoutineHandle DelayedCall::AfterFrames(int frames, std::function<void()> fn) {
    return Routines::StartPersistent(IDelayedFrames(frames, std::move(fn)));
}

} // namespace eng
