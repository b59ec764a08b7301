#include "engine/event/MainThread.h"
#include "tests/support/EngineFixture.h"

#include <thread>

namespace {

class MainThreadReset : public test::EngineTest {};

// After a reset the frame count starts again; work posted before the first new frame (from a
// worker thread too) must still run on the next frame.
TEST_F(MainThreadReset, PostsAfterAResetRunOnTheNextFrame) {
    Frames(120);
    eng::Runtime::Reset();
    int ran = 0;
    std::thread([&] { eng::MainThread::Post([&] { ++ran; }); }).join();
    eng::MainThread::Post([&] { ++ran; }, 2);
    Frames(1);
    EXPECT_EQ(ran, 1);
    Frames(1);
    EXPECT_EQ(ran, 2);
}

} // namespace
