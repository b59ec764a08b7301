#pragma once
// The device log. Every line goes to stderr (or a sink a test installs) with its level.
#include <fmt/format.h>
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Write(LogLevel level, std::string_view text);
    // Replaces the output; returns the previous sink so a test can restore it.
    static Sink SetSink(Sink sink);
    static void SetMinLevel(LogLevel level);
    static LogLevel MinLevel();

    template <typename... A> static void Debug(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Debug, fmt::format(f, std::forward<A>(a)...));
    }
    template <typename... A> static void Info(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <typename... A> static void Warning(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <typename... A> static void Error(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }
};

} // namespace eng
