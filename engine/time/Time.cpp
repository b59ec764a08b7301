/*
 * Keeps all clock values in one file-local struct that the setters and the runtime-side calls
 * write and the getters read. BeginFrame moves frame time alone; fixed time and realtime wait for
 * AdvanceFixedTime and AddRealtime, so the caller must make those calls too.
 */
#include "engine/time/Time.h"

#include <algorithm>

namespace eng {
namespace {
struct TimeState {
    float delta = 0, unscaledDelta = 0, fixedDelta = 0.02f, scale = 1, maxDelta = 0.3333333f;
    double time = 0, unscaledTime = 0, fixedTime = 0, realtime = 0;
    long long frame = 0;
    bool inFixed = false;
};
TimeState g;
} // namespace

float Time::deltaTime() { return g.inFixed ? g.fixedDelta : g.delta; }
float Time::unscaledDeltaTime() { return g.unscaledDelta; }
float Time::fixedDeltaTime() { return g.fixedDelta; }
void Time::setFixedDeltaTime(float dt) { g.fixedDelta = std::max(0.0001f, dt); }
float Time::timeScale() { return g.scale; }
void Time::setTimeScale(float s) { g.scale = std::max(0.0f, s); }
double Time::time() { return g.inFixed ? g.fixedTime : g.time; }
double Time::unscaledTime() { return g.unscaledTime; }
double Time::fixedTime() { return g.fixedTime; }
double Time::realtimeSinceStartup() { return g.realtime; }
long long Time::frameCount() { return g.frame; }
float Time::maximumDeltaTime() { return g.maxDelta; }
bool Time::inFixedStep() { return g.inFixed; }

void Time::Reset() { g = TimeState{}; }

void Time::BeginFrame(float realDelta) {
    realDelta = std::max(0.0f, realDelta);
    g.frame += 1;
    g.unscaledDelta = realDelta;
    g.unscaledTime += realDelta;
    // The cap applies before the scale: a 1 s hitch at scale 2 gives 0.333 * 2 = 0.667 s of game
    // time, while unscaledTime still gains the full second.
    g.delta = std::min(realDelta, g.maxDelta) * g.scale;
    g.time += g.delta;
}

void Time::BeginFixedStep() { g.inFixed = true; }
void Time::EndFixedStep() { g.inFixed = false; }
void Time::AdvanceFixedTime() { g.fixedTime += g.fixedDelta; }
void Time::AddRealtime(double seconds) { g.realtime += seconds; }

} // namespace eng
