/*
 * Routes log text to an installed sink or to stderr; one mutex guards the sink and the minimum
 * level.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>

namespace eng {
namespace {
std::mutex g_mutex;
Log::Sink g_sink;
LogLevel g_min = LogLevel::Info;

const char* LevelName(LogLevel l) {
    switch (l) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    }
    return "?";
}
} // namespace

void Log::Write(LogLevel level, std::string_view text) {
    Sink sink;
    {
        std::lock_guard lock(g_mutex);
        // Copying the sink lets it run after the lock is released, so a sink that logs itself does
        // not deadlock on g_mutex.
        sink = g_sink;
        // The minimum level filters stderr output only; a sink receives every level.
        if (!sink && level < g_min) return;
    }
    if (sink) {
        sink(level, text);
        return;
    }
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
}

Log::Sink Log::SetSink(Sink sink) {
    std::lock_guard lock(g_mutex);
    std::swap(g_sink, sink);
    return sink;
}

void Log::SetMinLevel(LogLevel level) {
    std::lock_guard lock(g_mutex);
    g_min = level;
}

LogLevel Log::MinLevel() {
    std::lock_guard lock(g_mutex);
    return g_min;
}

} // namespace eng
