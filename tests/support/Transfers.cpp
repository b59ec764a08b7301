#include "tests/support/Transfers.h"

#include "engine/platform/Http.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Time.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace test {

bool WaitForTransfers(double boundSeconds) {
    auto busy = [] { return eng::Http::queued() + eng::Http::active() > 0; };
    if (!busy()) return true;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(boundSeconds);
    while (busy()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            ADD_FAILURE() << "a transfer was still running after " << boundSeconds << " s";
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

namespace {
// The wait comes first: what the test or the last frame asked for is handed back before the
// frame's drain, wherever the worker happened to be.
void Frame(float dt) {
    WaitForTransfers();
    eng::Runtime::Step(dt);
}
} // namespace

void StepFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Frame(dt);
}

bool StepUntil(float seconds, const std::function<bool()>& done, float dt) {
    const int frames = static_cast<int>(seconds / dt + 0.5f);
    for (int i = 0; i < frames; ++i) {
        Frame(dt);
        if (done()) return true;
    }
    return false;
}

void StepUntilTime(double time, float dt) {
    while (eng::Time::unscaledTime() < time - 1e-6) Frame(dt);
}

} // namespace test
