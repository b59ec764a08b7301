#pragma once
// The game clock. The runtime advances it once a frame; everything reads it through `Time`.
#include <cstdint>

namespace eng {

class Time {
public:
    // Scaled seconds of this frame (the step length inside a physics step).
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static void setFixedDeltaTime(float dt);
    static float timeScale();
    static void setTimeScale(float s);
    static double time();            // scaled game time since start
    static double unscaledTime();
    static double fixedTime();       // scaled time of the physics steps run so far
    static double realtimeSinceStartup();
    static long long frameCount();
    static float maximumDeltaTime();  // at most this much game time is simulated per frame
    static bool inFixedStep();

    // Runtime side.
    static void Reset();
    static void BeginFrame(float realDelta);  // advances frame count, unscaled and scaled time
    static void BeginFixedStep();
    static void EndFixedStep();
    static void AdvanceFixedTime();
    static void AddRealtime(double seconds);
};

} // namespace eng
