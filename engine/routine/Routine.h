#pragma once
// Routines: C++20 coroutines driven by the frame. A routine runs at once up to its first wait,
// then resumes when its wait is over:
//   Routine IOpen() { co_await Wait::Seconds(1); co_await Wait::EndOfFrame(); ... }
//   StartRoutine(IOpen());
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>

namespace eng {

class Behaviour;
struct RoutineState;

namespace Wait {
// The waits with a value have constructors, so Wait::Seconds(1) and Wait::Seconds{1} both build
// with compilers that lack parenthesised aggregate initialisation (clang before 16).
struct Seconds {  // scaled game time: stands still at time scale 0
    float seconds;
    constexpr Seconds(float s) : seconds(s) {}
};
struct RealSeconds {  // unscaled time
    float seconds;
    constexpr RealSeconds(float s) : seconds(s) {}
};
struct NextFrame {};
struct Frames {
    int count;
    constexpr Frames(int n) : count(n) {}
};
struct EndOfFrame {};                       // after rendering, before destruction of marked objects
struct PhysicsStep {};                      // after the next physics step
// g++ 12 destroys the temporaries of a co_await operand twice. A condition whose captures own
// something (a shared_ptr, a string) must therefore be built in a statement of its own:
//     Wait::Until ready([p] { return p->done; });
//     co_await ready;
// Captures of `this`, plain pointers and Refs are safe inline. The wait itself carries only a number
// (the callable waits in a table), so its copy into the co_await is harmless.
std::uint64_t StashCondition(std::function<bool()> cond);
std::function<bool()> TakeCondition(std::uint64_t id);
struct Until {  // resumes once cond() is true (checked each frame)
    std::uint64_t id;
    template <typename F> explicit Until(F&& cond) : id(StashCondition(std::function<bool()>(std::forward<F>(cond)))) {}
};
struct While {  // resumes once cond() is false
    std::uint64_t id;
    template <typename F> explicit While(F&& cond) : id(StashCondition(std::function<bool()>(std::forward<F>(cond)))) {}
};
} // namespace Wait

// A handle to a started routine; default-constructed handles refer to nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::shared_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool Running() const;
    bool Done() const { return !Running(); }
    explicit operator bool() const { return Running(); }
    void Stop();
    const std::shared_ptr<RoutineState>& state() const { return state_; }

private:
    std::shared_ptr<RoutineState> state_;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        RoutineState* state = nullptr;  // set when started
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct Suspend {
            bool ready = false;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        Suspend await_transform(Wait::Seconds w);
        Suspend await_transform(Wait::RealSeconds w);
        Suspend await_transform(Wait::NextFrame w);
        Suspend await_transform(Wait::Frames w);
        Suspend await_transform(Wait::EndOfFrame w);
        Suspend await_transform(Wait::PhysicsStep w);
        Suspend await_transform(Wait::Until w);
        Suspend await_transform(Wait::While w);
        // Runs a nested routine under the same owner and waits for it to end.
        Suspend await_transform(Routine&& child);
        // Waits for an already started routine to end.
        Suspend await_transform(const RoutineHandle& other);
        Suspend await_transform(RoutineHandle& other) { return await_transform(static_cast<const RoutineHandle&>(other)); }
    };

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    Handle Release() { auto h = h_; h_ = {}; return h; }
    bool Valid() const { return static_cast<bool>(h_); }

private:
    Handle h_;
};

// The scheduler. Behaviour::StartRoutine is the usual way in; these are for the runtime and tests.
class Routines {
public:
    // Starts a routine owned by a behaviour (nullptr: the persistent runner, never stopped by objects).
    static RoutineHandle Start(Behaviour* owner, Routine r);
    static RoutineHandle StartPersistent(Routine r) { return Start(nullptr, std::move(r)); }
    static void StopAllOf(const Behaviour* owner);
    static void StopAll();

    // Frame phases, called by the runtime.
    static void ResumeFrame();         // time, frame and condition waits
    static void ResumePhysicsStep();
    static void ResumeEndOfFrame();
    static std::size_t Count();
};

// A cancellable call after a delay, on the scaled clock unless `unscaled`.
class DelayedCall {
public:
    static RoutineHandle After(float seconds, std::function<void()> fn, bool unscaled = false);
    static RoutineHandle AfterFrames(int frames, std::function<void()> fn);
};

} // namespace eng
