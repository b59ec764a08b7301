/*
 * Drives the frame: Step advances time, then runs starts, fixed steps, input sampling, Update,
 * late work, rendering and end-of-frame cleanup in that order. Registered components sit in one
 * list whose places hold until it is compacted; removal leaves a hole, and a list of places per
 * hook picks out the components to call. Destruction is queued as slot and generation pairs and
 * carried out near the end of the frame, or at once for a negative delay. All of this shares one
 * static state without locks, so it belongs on a single thread.
 */
#include "engine/scene/Runtime.h"

#include "engine/base/Log.h"
#include "engine/event/MainThread.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/OverriddenHooks.h"
#include "engine/scene/Scene.h"
#include "engine/scene/UiChanges.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace eng {
namespace {
// Holds the handle pair instead of a pointer, so an object that dies by another route before its
// turn is simply not found.
struct PendingDestroy {
    std::uint32_t slot, gen;
    double due;  // scaled time; <0: at the end of this frame
};

struct State {
    std::vector<FrameSystem*> systems;
    std::vector<Component*> live;
    std::size_t holes = 0;
    // For FixedUpdate, Update and LateUpdate: the places in `live` of the components whose class
    // overrides the hook, in the same order. A component that comes is appended (its place is the
    // last); the lists are made again only when live closes its holes. Behaviours switched in or
    // out of Update are merged into its list before its next pass.
    std::vector<std::uint32_t> hooks[3];
    bool hooksStale = true;
    std::vector<std::pair<std::uint32_t, Component*>> updateWakes;  // live place, component
    bool updateParked = false;  // some listed behaviour stopped updating
    // Handles, because a component may be destroyed between being queued and being started.
    std::vector<Ref<Component>> pendingStart;
    std::vector<PendingDestroy> destroys;
    double accumulator = 0;
    bool quitting = false;
    Runtime::Phase phase = Runtime::Phase::Idle;
    Event<> afterPhysics;
};
State& S() {
    static State s;
    return s;
}

// Indexes afresh on every turn because `f` may register components and make the vector reallocate;
// those newcomers are visited too.
template <typename F> void ForLive(F f) {
    auto& live = S().live;
    for (std::size_t i = 0; i < live.size(); ++i) {
        Component* c = live[i];
        if (c) f(c);
    }
}

void DestroyComponentNow(Component* c);
void DestroyObjectNow(GameObject* go);

} // namespace

// Access to private component state for the frame loops.
struct RuntimeAccess {
    // The gate for the frame hooks: Start has been called, the component is enabled and its
    // destruction has not begun.
    static bool Callable(const Component* c) {
        return c->started_ && c->enabledCalled_ && !c->destroyMarked_;
    }
    static void SetLiveIndex(Component* c, int i) { c->liveIndex_ = i; }
    static std::uint8_t HookMask(const Component* c) { return c->hookMask_; }
    static bool UpdateOff(const Component* c) { return c->updateOff_; }
};

namespace {
// These values index kHookFns and State::hooks and are also the bit numbers in hookMask_, so the
// three must keep the same order.
enum Hook { kFixed, kUpdate, kLate };
using HookFn = void (Component::*)();
constexpr HookFn kHookFns[3] = {&Component::FixedUpdate, &Component::Update, &Component::LateUpdate};

bool Listed(const Component* c, int k) {
    return (RuntimeAccess::HookMask(c) & (1u << k)) && !(k == kUpdate && RuntimeAccess::UpdateOff(c));
}

void MakeHookLists() {
    auto& s = S();
    for (auto& h : s.hooks) h.clear();
    for (std::size_t i = 0; i < s.live.size(); ++i) {
        Component* c = s.live[i];
        if (!c) continue;
        for (int k = 0; k < 3; ++k)
            if (Listed(c, k)) s.hooks[k].push_back(static_cast<std::uint32_t>(i));
    }
    s.hooksStale = false;
    // The fresh lists already reflect each component's updateOff_, so changes noted earlier have
    // nothing left to add.
    s.updateWakes.clear();
    s.updateParked = false;
}

// Drops the behaviours that stopped updating from the Update list and merges in those that
// started again, keeping the order they came in.
void MergeUpdateChanges() {
    auto& s = S();
    auto& list = s.hooks[kUpdate];
    if (s.updateParked) {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](std::uint32_t i) {
                                      Component* c = i < s.live.size() ? s.live[i] : nullptr;
                                      // Holes stay in the list here; the hook pass skips them.
                                      return c && RuntimeAccess::UpdateOff(c);
                                  }),
                   list.end());
        s.updateParked = false;
    }
    if (s.updateWakes.empty()) return;
    std::vector<std::uint32_t> woken;
    for (auto [i, c] : s.updateWakes)  // a place is not reused before the lists are made again
        if (i < s.live.size() && s.live[i] == c && Listed(c, kUpdate)) woken.push_back(i);
    s.updateWakes.clear();
    std::sort(woken.begin(), woken.end());
    std::vector<std::uint32_t> merged;
    merged.reserve(list.size() + woken.size());
    // With places 2, 5, 9 listed, 5 parked and 7 woken, the result is 2, 7, 9. A behaviour parked
    // and woken again between passes is in both inputs, and the unique step keeps it from being
    // updated twice.
    std::merge(list.begin(), list.end(), woken.begin(), woken.end(), std::back_inserter(merged));
    merged.erase(std::unique(merged.begin(), merged.end()), merged.end());
    list.swap(merged);
}

// Calls hook `k` on the live components that override it, in the order they came. Components
// that come during the pass have not started and are not called by it.
void ForHook(Hook k) {
    auto& s = S();
    if (s.hooksStale) MakeHookLists();
    if (k == kUpdate && (s.updateParked || !s.updateWakes.empty())) MergeUpdateChanges();
    const HookFn fn = kHookFns[k];
    const auto& list = s.hooks[k];
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] >= s.live.size()) break;  // the runtime was reset by a hook
        Component* c = s.live[list[i]];       // live only grows or gains holes during the pass
        // UpdateOff is asked again here because an earlier component in this same pass may have
        // parked this one.
        if (c && RuntimeAccess::Callable(c) && !(k == kUpdate && RuntimeAccess::UpdateOff(c))) (c->*fn)();
    }
}

// Closes the holes destroyed components left; only then do the survivors' slots move.
// Between resets only once holes make up a good share of the list: the hook passes skip them, and
// closing them walks every live component.
void CompactLive(bool force) {
    auto& s = S();
    if (s.holes == 0) return;
    // 100 holes among 500 places are left alone (400 < 500), while 100 among 400 are closed.
    if (!force && (s.holes < 64 || s.holes * 4 < s.live.size())) return;
    std::size_t w = 0;
    for (std::size_t r = 0; r < s.live.size(); ++r) {
        if (!s.live[r]) continue;
        RuntimeAccess::SetLiveIndex(s.live[r], static_cast<int>(w));
        s.live[w++] = s.live[r];
    }
    s.live.resize(w);
    s.holes = 0;
    // The hook lists store places, and those have just moved.
    s.hooksStale = true;
}
} // namespace

// Systems are kept as plain pointers and not owned, so one must be removed before it is freed.
// Adding it twice has no effect, and systems of equal Order run in the order they were added.
void Runtime::AddSystem(FrameSystem* sys) {
    auto& v = S().systems;
    if (std::find(v.begin(), v.end(), sys) != v.end()) return;
    v.push_back(sys);
    std::stable_sort(v.begin(), v.end(), [](FrameSystem* a, FrameSystem* b) { return a->Order() < b->Order(); });
}

void Runtime::RemoveSystem(FrameSystem* sys) {
    auto& v = S().systems;
    v.erase(std::remove(v.begin(), v.end(), sys), v.end());
}

// The component must be fully constructed and attached to its object, since the GCC override check
// resolves its virtual functions and reads its transform. Overriding Update and LateUpdate but not
// FixedUpdate gives mask 2 | 4 = 6; on other compilers the mask is 7.
void Runtime::RegisterLive(Component* c) {
    auto& s = S();
    c->hookMask_ = 0;
    for (int k = 0; k < 3; ++k)
        if (OverridesHook(c, kHookFns[k])) c->hookMask_ |= static_cast<std::uint8_t>(1u << k);
    const auto i = static_cast<std::uint32_t>(s.live.size());
    c->liveIndex_ = static_cast<int>(i);
    s.live.push_back(c);
    if (s.hooksStale) return;
    for (int k = 0; k < 3; ++k)
        if (Listed(c, k)) s.hooks[k].push_back(i);  // the last place: the lists stay in order
}

void Runtime::UpdatingChanged(Component* c) {
    auto& s = S();
    // Stale lists need no note, as their rebuild reads updateOff_ itself.
    if (c->liveIndex_ < 0 || s.hooksStale || !(c->hookMask_ & (1u << kUpdate))) return;
    if (c->updateOff_) s.updateParked = true;
    else s.updateWakes.emplace_back(static_cast<std::uint32_t>(c->liveIndex_), c);
}

void Runtime::UnregisterLive(Component* c) {
    auto& s = S();
    int i = c->liveIndex_;
    // Leaves a hole instead of erasing, so a running pass and the stored places stay valid. A
    // second call finds liveIndex_ at -1 and does nothing.
    if (i >= 0 && static_cast<std::size_t>(i) < s.live.size() && s.live[static_cast<std::size_t>(i)] == c) {
        s.live[static_cast<std::size_t>(i)] = nullptr;
        ++s.holes;
    }
    c->liveIndex_ = -1;
}

void Runtime::QueueStart(Component* c) { S().pendingStart.emplace_back(c); }

void Runtime::RunStarts() {
    auto& s = S();
    // A Start may queue further components, which the next round starts within the same call. The
    // limit of 16 stops an endless chain from hanging the frame; what remains waits for the next
    // call.
    for (int round = 0; round < 16 && !s.pendingStart.empty(); ++round) {
        auto list = std::move(s.pendingStart);
        s.pendingStart.clear();
        for (auto& r : list) {
            Component* c = r.get();
            if (c && !c->started_ && c->enabledCalled_ && !c->destroyMarked_) {
                // Set before the call, so a nested RunStarts cannot start it again.
                c->started_ = true;
                c->Start();
            }
        }
    }
}

void Runtime::MarkDestroy(Object* o, float delay) {
    auto& s = S();
    if (delay < 0) {  // immediate
        if (auto* go = dynamic_cast<GameObject*>(o))
            DestroyObjectNow(go);
        else if (auto* c = dynamic_cast<Component*>(o))
            DestroyComponentNow(c);
        return;
    }
    // A delay of 2 at time 10 is due at 12; a delay of 0 becomes -1, which the next
    // ProcessDestroys always takes.
    double due = delay > 0 ? Time::time() + delay : -1;
    s.destroys.push_back({o->instanceId(), o->generation(), due});
}

struct DestroyAccess {
    // Marks the whole subtree before the first OnDestroy runs, so a destroy request made from one
    // of those handlers returns early.
    static void MarkTree(GameObject* go) {
        if (go->transform_->uiWatched()) UiChanges::Touch(*go->transform_);
        go->destroyMarked_ = true;
        for (auto& c : go->components_) c->destroyMarked_ = true;
        for (auto* k : go->transform_->children_) MarkTree(&k->gameObject());
    }
    static void CallOnDestroy(GameObject* go) {
        // Walks by index because OnDestroy may change the component list. Parents are told before
        // their children, and only components that were awakened hear of it.
        for (std::size_t i = 0; i < go->components_.size(); ++i) {
            Component* c = go->components_[i].get();
            if (c->awakened_ && !c->destroyedCalled_ && c != go->transform_) {
                c->destroyedCalled_ = true;
                c->OnDestroy();
            }
        }
        auto kids = go->transform_->children_;
        for (auto* k : kids) CallOnDestroy(&k->gameObject());
    }
    static void Free(GameObject* go) {
        auto kids = go->transform_->children_;
        for (auto* k : kids) Free(&k->gameObject());
        // Must come before the object is freed, or the live list would keep dangling pointers.
        for (auto& c : go->components_) Runtime::UnregisterLive(c.get());
        auto owned = Scene::Disown(go);  // freed here
    }
    // The order matters: deactivation comes while nothing is marked yet, then marking, then
    // OnDestroy with the tree still whole and linked, and only then unlinking and freeing.
    static void Destroy(GameObject* go) {
        if (go->destroyMarked_) return;
        if (go->activeInHierarchy()) go->DeactivateTree();
        MarkTree(go);
        CallOnDestroy(go);
        Transform* t = go->transform_;
        if (t->parent_) {
            // The parent's tree loses the object (its own touch goes with it).
            if (t->uiWatched() || t->parent_->uiWatched()) UiChanges::Touch(*t->parent_);
            auto& list = t->parent_->children_;
            list.erase(std::find(list.begin(), list.end(), t));
            t->parent_ = nullptr;
            t->worldValid_ = false;
            GameObject::HierarchyChanged();
        } else {
            Scene::RemoveRoot(go);
        }
        Free(go);
    }
    static void DestroyComponent(Component* c) {
        if (c->destroyMarked_) return;
        GameObject* go = c->go_;
        if (c == go->transform_) {
            Log::Warning("a Transform cannot be destroyed alone ('{}')", go->name());
            return;
        }
        if (auto* b = dynamic_cast<Behaviour*>(c)) b->StopAllRoutines();
        if (c->enabledCalled_) {
            // Cleared before the call, so the flag already reads disabled inside OnDisable.
            c->enabledCalled_ = false;
            c->OnDisable();
        }
        c->destroyMarked_ = true;
        if (go->transform_->uiWatched()) UiChanges::Touch(*go->transform_);
        if (c->awakened_ && !c->destroyedCalled_) {
            c->destroyedCalled_ = true;
            c->OnDestroy();
        }
        // The live list has to let go first: the erase below releases the component, and `c` must
        // not be used after it.
        Runtime::UnregisterLive(c);
        auto& v = go->components_;
        for (auto it = v.begin(); it != v.end(); ++it)
            if (it->get() == c) {
                v.erase(it);
                ++GameObject::componentChanges_;
                break;
            }
    }
};

namespace {
void DestroyComponentNow(Component* c) { DestroyAccess::DestroyComponent(c); }
void DestroyObjectNow(GameObject* go) { DestroyAccess::Destroy(go); }
} // namespace

void Runtime::ProcessDestroys(bool all) {
    auto& s = S();
    // OnDestroy handlers can queue more destroys, so rounds repeat until nothing is due, at most
    // 16 times. With `all` set, delays are ignored.
    for (int round = 0; round < 16 && !s.destroys.empty(); ++round) {
        std::vector<PendingDestroy> due, later;
        double now = Time::time();
        for (auto& d : s.destroys) (all || d.due < 0 || d.due <= now ? due : later).push_back(d);
        s.destroys = std::move(later);
        if (due.empty()) break;
        for (auto& d : due) {
            Object* o = Object::Lookup(d.slot, d.gen);
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o))
                DestroyObjectNow(go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(c);
        }
    }
}

void Runtime::Step(float realDelta) {
    auto& s = S();
    Time::AddRealtime(realDelta);
    Time::BeginFrame(realDelta);

    s.phase = Phase::Start;
    RunStarts();

    s.phase = Phase::Fixed;
    s.accumulator += Time::deltaTime();
    const float fixed = Time::fixedDeltaTime();
    // With a fixed step of 0.02, a delta of 0.05 runs two steps and carries 0.01 over. The
    // tolerance keeps rounding from postponing a step that is due, and can leave a tiny negative
    // rest, which is zeroed after the loop.
    while (s.accumulator + 1e-7 >= fixed) {
        s.accumulator -= fixed;
        Time::AdvanceFixedTime();
        Time::BeginFixedStep();
        RunStarts();
        ForHook(kFixed);
        // Iterates over a copy, here and in the other phases, so a system may add or remove
        // systems while it runs. One removed midway still gets its call in that pass and must live
        // until the pass ends.
        for (auto* sys : std::vector<FrameSystem*>(s.systems)) sys->FixedStep(fixed);
        s.afterPhysics.Raise();
        Routines::ResumePhysicsStep();
        Time::EndFixedStep();
    }
    if (s.accumulator < 0) s.accumulator = 0;

    s.phase = Phase::Input;
    for (auto* sys : std::vector<FrameSystem*>(s.systems)) sys->SampleInput();

    s.phase = Phase::Update;
    // Repeated before each hook pass so that components created in the preceding phases get Start
    // before their first hook.
    RunStarts();
    ForHook(kUpdate);

    s.phase = Phase::Late;
    MainThread::Drain(Time::frameCount());
    Routines::ResumeFrame();
    for (auto* sys : std::vector<FrameSystem*>(s.systems)) sys->Animate(Time::deltaTime(), Time::unscaledDeltaTime());
    RunStarts();
    ForHook(kLate);

    s.phase = Phase::Render;
    for (auto* sys : std::vector<FrameSystem*>(s.systems)) sys->Render();

    s.phase = Phase::EndOfFrame;
    Routines::ResumeEndOfFrame();
    ProcessDestroys(false);
    for (auto* sys : std::vector<FrameSystem*>(s.systems)) sys->EndOfFrame();
    // Places move only here, after the frame's hook passes, or in Reset.
    CompactLive(false);
    s.phase = Phase::Idle;
}

void Runtime::StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void Runtime::StepSeconds(float seconds, float dt) {
    // The small tolerance prevents an extra frame when summed deltas land just short of the end.
    // The loop ends only if each Step moves unscaled time forward.
    double end = Time::unscaledTime() + seconds - 1e-6;
    while (Time::unscaledTime() < end) Step(dt);
}

void Runtime::ApplicationPause(bool paused) {
    auto& s = S();
    ForLive([paused](Component* c) {
        if (!c->destroyed()) c->OnApplicationPause(paused);
    });
    for (auto* sys : std::vector<FrameSystem*>(s.systems)) sys->OnApplicationPause(paused);
}

void Runtime::ApplicationQuit() {
    auto& s = S();
    // Set first, so the quit handlers already see quitting() as true.
    s.quitting = true;
    ForLive([](Component* c) {
        if (!c->destroyed()) c->OnApplicationQuit();
    });
    for (auto* sys : std::vector<FrameSystem*>(s.systems)) sys->OnApplicationQuit();
}

bool Runtime::quitting() { return S().quitting; }

void Runtime::Reset() {
    auto& s = S();
    // The scene goes first, so whatever its teardown queues is dropped by the clears that follow.
    // Systems stay registered and hear OnReset last, once time is back at its start.
    Scene::Clear();
    s.destroys.clear();
    Routines::StopAll();
    MainThread::Clear();
    s.pendingStart.clear();
    CompactLive(true);
    s.accumulator = 0;
    s.quitting = false;
    s.phase = Phase::Idle;
    Time::Reset();
    for (auto* sys : std::vector<FrameSystem*>(s.systems)) sys->OnReset();
}

Event<>& Runtime::afterPhysicsStep() { return S().afterPhysics; }
Runtime::Phase Runtime::phase() { return S().phase; }

} // namespace eng
