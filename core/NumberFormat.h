#pragma once
// Grouped integer text ("N0") for the two cultures the game uses. Kept private to core so the
// platform's formatter can take its place.
#include <string>

namespace game::detail {

// "en-US" groups with ',', "vi" with '.'; any other culture falls back to "en-US".
std::string FormatN0(long long value, const std::string& culture);

} // namespace game::detail
