// A library loaded on first use: a missing library or function is logged once and reads as not
// ok, so the caller falls back (sound off, a failed request, no screenshot) instead of crashing.
#include "engine/base/Log.h"
#include "engine/base/SharedLib.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct LogLines {
    std::vector<std::string> errors;
    eng::Log::Sink old;
    LogLines() {
        old = eng::Log::SetSink([this](eng::LogLevel l, std::string_view t) {
            if (l == eng::LogLevel::Error) errors.emplace_back(t);
        });
    }
    ~LogLines() { eng::Log::SetSink(old); }
};

TEST(SharedLib, FindsFunctionsAndReportsWhatIsMissing) {
    struct Case {
        const char* file;
        const char* function;
        bool ok;
        const char* logged;  // a part of the one error line, or null for none
    } cases[] = {
        {"libc.so.6", "strlen", true, nullptr},
        {"libc.so.6", "no_such_function_here", false, "has no function no_such_function_here"},
        {"libno-such-library.so.7", "strlen", false, "libno-such-library.so.7 cannot be loaded"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.function);
        LogLines log;
        eng::SharedLib lib(c.file);
        decltype(&::strlen) fn = nullptr;
        lib.Get(fn, c.function);
        EXPECT_EQ(lib.ok(), c.ok);
        EXPECT_EQ(fn != nullptr, c.ok);
        if (fn) {
            EXPECT_EQ(fn("four"), 4u);
        }
        if (c.logged) {
            ASSERT_EQ(log.errors.size(), 1u);
            EXPECT_NE(log.errors[0].find(c.logged), std::string::npos) << log.errors[0];
        } else {
            EXPECT_TRUE(log.errors.empty());
        }
    }
    // What was loaded is told apart from what was only asked for.
    EXPECT_TRUE(eng::SharedLib::Opened("libc.so.6"));
    EXPECT_FALSE(eng::SharedLib::Opened("libno-such-library.so.7"));
}

} // namespace
