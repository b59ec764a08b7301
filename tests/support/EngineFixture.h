#pragma once
// A clean engine for each test: no objects, no routines, clock at zero, logs captured.
#include "engine/base/Log.h"
#include "engine/scene/Runtime.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace test {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return lines_; }
    bool Contains(const std::string& fragment) const;
    std::size_t Count(const std::string& fragment) const;
    void Clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    eng::Log::Sink previous_;
};

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Steps frames of 1/60 s.
    void Frames(int n, float dt = 1.0f / 60.0f) { eng::Runtime::StepFrames(n, dt); }
    void Seconds(float s, float dt = 1.0f / 60.0f) { eng::Runtime::StepSeconds(s, dt); }
    LogCapture log;
};

} // namespace test
