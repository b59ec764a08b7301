#pragma once
// Frames for tests that load levels. A level's bundle is read by the HTTP worker thread and its
// result reaches the game on a later frame; stepping through these waits before every frame until
// the worker holds nothing queued or running, so whatever a frame asked for lands in the next
// one. The game's time then never depends on how busy the machine is. Not for tests of the
// game's own time-outs: those need frames to pass while a transfer hangs.
#include <functional>

namespace test {

constexpr float kFrameDt = 1.0f / 60.0f;

// Waits until the HTTP worker has no transfer queued or running. The bound (real time) only
// guards against a transfer that never ends: the test fails instead of hanging. True when idle.
bool WaitForTransfers(double boundSeconds = 60);

// Frames of `dt` on the manual clock, each after the wait.
void StepFrames(int frames, float dt = kFrameDt);
// Frames until `done` holds after one, for at most `seconds` of game time; true when it held.
bool StepUntil(float seconds, const std::function<bool()>& done, float dt = kFrameDt);
// Frames until the unscaled clock reads at least `time`.
void StepUntilTime(double time, float dt = kFrameDt);

} // namespace test
