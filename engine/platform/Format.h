#pragma once
// Number, date and duration text the way the game shows and saves it. Cultures: "en-US" and the
// invariant culture ("") group with "," and use "." for decimals; "vi" (and "vi-VN") group with "."
// and use "," for decimals.
#include "engine/time/WallClock.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct Culture {
    char group = ',';
    char decimal = '.';
    static Culture Named(std::string_view name);  // unknown names read as invariant
    static Culture Invariant() { return {}; }
};

class Format {
public:
    // Standard numeric formats: "N" / "Nk" (group separators, k decimals, default 2), "D" / "Dk"
    // (at least k digits, zero-padded), "F" / "Fk" (fixed, k decimals, no groups), "G" or "" (plain).
    // An unknown format logs once and reads as plain.
    static std::string Number(long long value, std::string_view format, std::string_view culture = "");
    static std::string Number(double value, std::string_view format, std::string_view culture = "");

    // Composite formatting: "{0:D2}:{1:D2}" with integer arguments; "{{" and "}}" are braces.
    // A placeholder past the arguments is written as it stands (and logged).
    static std::string Composite(std::string_view pattern, std::initializer_list<long long> args,
                                 std::string_view culture = "");

    // Calendar text with the tokens yyyy, MM, dd, HH (24 h), hh (12 h), mm, ss; other text is copied.
    static std::string Date(const LocalDate& d, std::string_view pattern);
    // Parses exactly the pattern (same tokens, each of fixed width); a date that does not exist fails.
    static std::optional<LocalDate> ParseDate(std::string_view text, std::string_view pattern);

    // A duration in seconds as clock text: tokens hh (hours of the day, 00..23), mm, ss (each the
    // component, two digits), d (whole days). Negative durations are written with a leading "-".
    static std::string Duration(long long seconds, std::string_view pattern);
};

} // namespace eng
