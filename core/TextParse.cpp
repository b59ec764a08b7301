/*
 * Parses through std::from_chars, which neither throws nor depends on the locale, and accepts a
 * number only if the whole text was used up.
 */
#include "core/TextParse.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

namespace game::text {

std::optional<long long> ParseLong(std::string_view s) {
    // from_chars takes a minus but no plus, so one is dropped; a lone "+" is then empty and
    // refused.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    long long v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // "12a" stops at the "a", short of the end, and is refused.
    if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
    return v;
}

std::optional<double> ParseDouble(std::string_view s) {
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    if (s.empty()) return std::nullopt;
    double v = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // from_chars itself accepts "inf" and "nan".
    if (ec != std::errc() || p != s.data() + s.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Going through long long lets 3000000000 be read and then refused by range instead of wrapping.
std::optional<int> ParseInt(std::string_view s) {
    auto v = ParseLong(s);
    if (!v || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(*v);
}

// Blanks around the word are allowed here, unlike in the numbers: " TRUE " is true.
std::optional<bool> ParseBool(std::string_view s) {
    std::string l = ToLower(Trim(s));
    if (l == "true" || l == "1") return true;
    if (l == "false" || l == "0") return false;
    return std::nullopt;
}

std::string Trim(std::string_view s) {
    // isspace is undefined for negative values, hence unsigned char.
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!s.empty() && blank(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && blank(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return std::string(s);
}

std::string ToLower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string RemoveAll(std::string s, std::string_view what) {
    // An empty pattern matches everywhere without advancing, so the loop would not end.
    if (what.empty()) return s;
    // One pass over the original text: pieces that meet after a removal are not removed again.
    std::string out;
    // Removing "ab" from "aabb" keeps "a", skips to index 3 and adds "b": the result is "ab".
    std::size_t start = 0, p;
    while ((p = s.find(what, start)) != std::string::npos) {
        out.append(s, start, p - start);
        start = p + what.size();
    }
    out.append(s, start, std::string::npos);
    return out;
}

} // namespace game::text
