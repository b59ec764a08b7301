#pragma once
// Work handed back to the main thread. Anything posted runs on a later frame, never inside the
// call that posted it: services and workers use it so that callbacks reach game state in order.
#include <functional>

namespace eng {

class MainThread {
public:
    // Thread-safe. `delayFrames` 1 means the next frame's drain.
    static void Post(std::function<void()> fn, int delayFrames = 1);
    // Runs what is due on this frame; called once a frame by the runtime.
    static void Drain(long long frame);
    static void Clear();
    static std::size_t Pending();
};

} // namespace eng
