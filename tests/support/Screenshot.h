#pragma once
// Paints the next frame and writes it as a picture, into the folder named by the environment
// variable `dirVariable` when set, else the temp folder, so a test's look can be checked by eye.
#include "tests/support/Scratch.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Runtime.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace test {

inline void Screenshot(const std::string& name, const char* dirVariable) {
    const char* dir = std::getenv(dirVariable);
    std::string path = ((dir ? std::filesystem::path(dir) : test::ScratchDir()) / (name + ".png")).string();
    std::remove(path.c_str());
    bool ok = false;
    auto tok = eng::RenderSystem::screenshotTaken().Add([&](const std::string& p, bool done) { ok = done && p == path; });
    eng::RenderSystem::RequestScreenshot(path);
    eng::Runtime::StepFrames(1, 1.0f / 60.0f);
    eng::RenderSystem::screenshotTaken().Remove(tok);
    EXPECT_TRUE(ok) << name;
    EXPECT_GT(std::filesystem::exists(path) ? std::filesystem::file_size(path) : 0, 1000u) << name;
}

} // namespace test
