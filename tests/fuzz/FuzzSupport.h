#pragma once
// What every fuzz target shares: a quiet log (the inputs are bad on purpose, and logging each
// complaint would slow the run to a crawl) and the input as text.
#include "engine/base/Log.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

inline void Quiet() {
    static const bool once = [] {
        eng::Log::SetSink([](eng::LogLevel, std::string_view) {});
        return true;
    }();
    (void)once;
}

// The shipped content's catalogue, so that templates find the templates they name.
void RegisterShippedContent();

inline std::string Text(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

} // namespace fuzz
