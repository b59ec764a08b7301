#include "engine/event/MainThread.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace eng {
namespace {
struct Item {
    long long dueFrame;  // filled on the main thread at drain time when posted from a worker
    int delay;
    std::function<void()> fn;
};
std::mutex g_mainThreadMutex;
std::vector<Item> g_items;
std::atomic<long long> g_currentFrame{0};
} // namespace

void MainThread::Post(std::function<void()> fn, int delayFrames) {
    std::lock_guard lock(g_mainThreadMutex);
    int d = std::max(1, delayFrames);
    g_items.push_back(Item{g_currentFrame.load() + d, d, std::move(fn)});
}

void MainThread::Drain(long long frame) {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(g_mainThreadMutex);
        g_currentFrame = frame;
        auto it = std::stable_partition(g_items.begin(), g_items.end(),
                                        [frame](const Item& i) { return i.dueFrame <= frame; });
        for (auto p = g_items.begin(); p != it; ++p) due.push_back(std::move(p->fn));
        g_items.erase(g_items.begin(), it);
    }
    for (auto& f : due) f();
}

void MainThread::Clear() {
    std::lock_guard lock(g_mainThreadMutex);
    g_items.clear();
    // The clock restarts with the runtime; a stale frame would push new posts far into the future.
    g_currentFrame = 0;
}

std::size_t MainThread::Pending() {
    std::lock_guard lock(g_mainThreadMutex);
    return g_items.size();
}

} // namespace eng
