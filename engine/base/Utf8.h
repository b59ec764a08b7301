#pragma once
// Saved and outside text is bytes: before it goes into JSON (which must be UTF-8) it is checked.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

namespace eng {

// True when every byte sequence of `s` is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view s);
// `s` with every ill-formed byte left out.
std::string DropBadUtf8(std::string_view s);
// JSON text that never throws: a string that is not UTF-8 is written with U+FFFD in place.
inline std::string JsonText(const nlohmann::json& j, int indent = -1) {
    return j.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace eng
