/*
 * Collects log lines by standing in as the engine's log sink, and resets the runtime and clocks
 * around each test, with a fixed random seed so runs repeat.
 */
#include "tests/support/EngineFixture.h"

#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"

namespace test {

LogCapture::LogCapture() {
    // The sink holds `this`, so the destructor must put the previous one back.
    previous_ = eng::Log::SetSink([this](eng::LogLevel, std::string_view t) { lines_.emplace_back(t); });
}
LogCapture::~LogCapture() { eng::Log::SetSink(previous_); }

bool LogCapture::Contains(const std::string& f) const { return Count(f) > 0; }
std::size_t LogCapture::Count(const std::string& f) const {
    std::size_t n = 0;
    for (auto& l : lines_)
        if (l.find(f) != std::string::npos) ++n;
    return n;
}

void EngineTest::SetUp() {
    eng::Runtime::Reset();
    eng::Time::setTimeScale(1);
    eng::Random::Seed(1234);
    eng::WallClock::UseSystem();
}

void EngineTest::TearDown() {
    eng::Runtime::Reset();
    eng::WallClock::UseSystem();
}

} // namespace test
