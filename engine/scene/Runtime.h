#pragma once
// The frame. One call of Step runs, in order:
//  1. Start of behaviours not started yet
//  2. physics steps owed by the scaled time (FixedUpdate, then each system's FixedStep, then
//     routines waiting for the physics step)
//  3. input sampling          4. Update
//  5. main-thread posts, routines, then each system's Animate (tweens, animations), LateUpdate
//  6. rendering               7. end-of-frame routines, destruction, each system's EndOfFrame
#include "engine/event/Event.h"

#include <vector>

namespace eng {

class Component;
class GameObject;

// Engine services plug into the frame through this (physics, input, tweens, rendering, storage).
class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void FixedStep(float /*dt*/) {}
    virtual void SampleInput() {}
    virtual void Animate(float /*dt*/, float /*unscaledDt*/) {}
    virtual void Render() {}
    virtual void EndOfFrame() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // After Runtime::Reset destroyed every object: drop state kept between objects (settings, caches).
    virtual void OnReset() {}
    // Lower runs first within a phase.
    virtual int Order() const { return 0; }
};

class Runtime {
public:
    static void AddSystem(FrameSystem* s);
    static void RemoveSystem(FrameSystem* s);

    // One frame of `realDelta` seconds of wall time.
    static void Step(float realDelta);
    // Runs `frames` frames of `dt` each (tests).
    static void StepFrames(int frames, float dt = 1.0f / 60.0f);
    // Runs frames of `dt` until `seconds` of unscaled time have passed.
    static void StepSeconds(float seconds, float dt = 1.0f / 60.0f);

    static void ApplicationPause(bool paused);
    static void ApplicationQuit();
    static bool quitting();

    // Destroys every object, stops every routine and clears the clock; systems stay registered.
    static void Reset();

    // Raised after each physics step's systems ran (before physics-step routines).
    static Event<>& afterPhysicsStep();
    // The frame phase running now (for diagnostics and asserts in tests).
    enum class Phase { Idle, Start, Fixed, Input, Update, Late, Render, EndOfFrame };
    static Phase phase();

private:
    friend class GameObject;
    friend class Component;
    friend class Behaviour;
    friend class Transform;
    friend struct DestroyAccess;
    friend void Destroy(class Object*, float);
    friend void DestroyImmediate(class Object*);

    static void RegisterLive(Component* c);
    static void UnregisterLive(Component* c);
    static void UpdatingChanged(Component* c);
    static void QueueStart(Component* c);
    static void RunStarts();
    static void MarkDestroy(Object* o, float delay);
    static void ProcessDestroys(bool all);
};

} // namespace eng
