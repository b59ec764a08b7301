#pragma once
// Strict number and flag parsing of saved and remote texts: nullopt instead of a throw.
#include <optional>
#include <string>
#include <string_view>

namespace game::text {

// A whole decimal integer (optional sign, no blanks, in range).
std::optional<int> ParseInt(std::string_view s);
std::optional<long long> ParseLong(std::string_view s);
// A whole finite decimal number ("1.5", "-2", "1e3"); no blanks, no "inf" or "nan".
std::optional<double> ParseDouble(std::string_view s);
// "true"/"false" in any case, or "1"/"0".
std::optional<bool> ParseBool(std::string_view s);
std::string Trim(std::string_view s);
std::string ToLower(std::string_view s);
// Removes every occurrence of `what`.
std::string RemoveAll(std::string s, std::string_view what);

} // namespace game::text
