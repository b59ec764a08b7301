/*
 * Turns numbers, dates and durations into text by small pattern languages, and reads dates back.
 * Number formats are parsed into a kind and a precision, then written by an exact integer path or
 * by a double path that also handles unknown formats; Composite fills its placeholders through the
 * integer path. Dates and durations walk their pattern from left to right, replacing the tokens
 * they know and copying the rest.
 */
#include "engine/platform/Format.h"

#include "engine/base/Log.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace eng {
namespace {

// Takes bare digits without a sign. A separator follows a digit when the count still to come is a
// positive multiple of three: in 1234567 that is after the 1 (6 left) and the 4 (3 left), giving
// 1,234,567.
std::string Grouped(std::string digits, char group) {
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        out.push_back(digits[static_cast<std::size_t>(i)]);
        int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out.push_back(group);
    }
    return out;
}

struct NumberFormat {
    char kind = 'G';
    // -1 means the format gave no precision; N and F then use 2 decimals, while an explicit 0
    // means none.
    int precision = -1;
    bool ok = true;
};

// Case does not matter: "n2" gives kind N and precision 2. An empty format is plain G. On a
// failure the other fields may be half filled, so callers test ok before they trust the kind.
NumberFormat ParseNumberFormat(std::string_view f) {
    NumberFormat s;
    if (f.empty()) return s;
    s.kind = static_cast<char>(std::toupper(static_cast<unsigned char>(f[0])));
    if (s.kind != 'N' && s.kind != 'D' && s.kind != 'F' && s.kind != 'G') s.ok = false;
    if (f.size() > 1) {
        int p = 0;
        for (char c : f.substr(1)) {
            // The size test runs before the next digit is added, so precisions up to 999 pass and
            // p cannot overflow.
            if (c < '0' || c > '9' || p > 99) {
                s.ok = false;
                break;
            }
            p = p * 10 + (c - '0');
        }
        s.precision = p;
    }
    return s;
}

// Fixed text of |v| with `decimals` digits, split into whole and fraction digits.
void Fixed(double v, int decimals, std::string& whole, std::string& frac) {
    char buf[512];
    // The sign is dropped here so that the caller can group the whole digits first and decide on
    // the minus afterwards.
    std::snprintf(buf, sizeof buf, "%.*f", decimals, std::fabs(v));
    std::string t = buf;
    auto dot = t.find('.');
    whole = dot == std::string::npos ? t : t.substr(0, dot);
    frac = dot == std::string::npos ? "" : t.substr(dot + 1);
}

std::string Two(int v) {
    char b[16];
    std::snprintf(b, sizeof b, "%02d", v);
    return b;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// The month must be 1 to 12, as it indexes the table; ParseDate tests it before calling.
int DaysIn(int y, int m) {
    static const int d[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : d[m - 1];
}

} // namespace

Culture Culture::Named(std::string_view name) {
    if (name == "vi" || name == "vi-VN") return {'.', ','};
    return {};
}

// Writes D, G and N from the integer itself. F and unknown formats fall through to the double
// overload, which also logs the unknown ones.
std::string Format::Number(long long value, std::string_view format, std::string_view culture) {
    NumberFormat s = ParseNumberFormat(format);
    if (s.kind == 'D' && s.ok) {
        // Negating in unsigned arithmetic also works for the smallest long long, whose positive
        // value does not fit the signed type.
        unsigned long long mag = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
        std::string digits = std::to_string(mag);
        // The minus sign does not count towards the width: -5 with "D3" gives -005.
        if (s.precision > 0 && static_cast<int>(digits.size()) < s.precision)
            digits.insert(0, static_cast<std::size_t>(s.precision) - digits.size(), '0');
        return value < 0 ? "-" + digits : digits;
    }
    if (s.kind == 'G' && s.ok) return std::to_string(value);
    if (s.kind == 'N' && s.ok) {
        // Whole numbers group their own digits: a double would round the large ones.
        unsigned long long mag = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
        Culture c = Culture::Named(culture);
        std::string out = (value < 0 ? "-" : "") + Grouped(std::to_string(mag), c.group);
        int decimals = s.precision < 0 ? 2 : s.precision;
        if (decimals > 0) out += c.decimal + std::string(static_cast<std::size_t>(decimals), '0');
        return out;
    }
    return Number(static_cast<double>(value), format, culture);
}

std::string Format::Number(double value, std::string_view format, std::string_view culture) {
    NumberFormat s = ParseNumberFormat(format);
    Culture c = Culture::Named(culture);
    if (!s.ok) {
        Log::Warning("unknown number format '{}'; writing the plain number", format);
        s = NumberFormat{};
    }
    if (std::isnan(value)) return "NaN";
    if (s.kind == 'D') s.kind = 'F', s.precision = 0;  // D is for integers only
    if (s.kind == 'G') {
        char buf[64];
        // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 prints as 0.3. Plain
        // numbers take the culture's decimal mark but no group separators.
        std::snprintf(buf, sizeof buf, "%.15g", value);
        std::string t = buf;
        for (auto& ch : t)
            if (ch == '.') ch = c.decimal;
        return t;
    }
    int decimals = s.precision < 0 ? 2 : s.precision;
    std::string whole, frac;
    Fixed(value, decimals, whole, frac);
    if (s.kind == 'N') whole = Grouped(whole, c.group);
    // Looks at the rounded digits, not the value, so -0.001 with "F2" gives 0.00 and not -0.00.
    bool zero = whole.find_first_not_of("0,.") == std::string::npos && frac.find_first_not_of('0') == std::string::npos;
    std::string out = (value < 0 && !zero) ? "-" + whole : whole;
    if (!frac.empty()) out += c.decimal + frac;
    return out;
}

// With the arguments 5 and 7, "{0:D2}:{1:D2}" gives 05:07. Doubled braces are tested first, so
// they never open a placeholder; a lone closing brace is copied.
std::string Format::Composite(std::string_view p, std::initializer_list<long long> args, std::string_view culture) {
    std::string out;
    const long long* a = args.begin();
    std::size_t n = args.size();
    for (std::size_t i = 0; i < p.size(); ++i) {
        char ch = p[i];
        if (ch == '{' && i + 1 < p.size() && p[i + 1] == '{') { out.push_back('{'); ++i; continue; }
        if (ch == '}' && i + 1 < p.size() && p[i + 1] == '}') { out.push_back('}'); ++i; continue; }
        if (ch != '{') { out.push_back(ch); continue; }
        auto close = p.find('}', i);
        // A placeholder that is never closed ends the scan, with the rest of the pattern copied as
        // it stands.
        if (close == std::string_view::npos) { out.append(p.substr(i)); break; }
        std::string_view inner = p.substr(i + 1, close - i - 1);
        auto colon = inner.find(':');
        std::string_view idx = inner.substr(0, colon);
        std::string_view itemFormat = colon == std::string_view::npos ? std::string_view{} : inner.substr(colon + 1);
        char* end = nullptr;
        // strtol needs a terminated string, which a view into the pattern is not.
        std::string idxText(idx);
        long k = std::strtol(idxText.c_str(), &end, 10);
        if (idxText.empty() || *end != '\0' || k < 0 || static_cast<std::size_t>(k) >= n) {
            Log::Warning("format '{}' names argument '{}' of {}", p, idx, n);
            out.append(p.substr(i, close - i + 1));
        } else {
            out += Number(a[k], itemFormat, culture);
        }
        // Lands on the closing brace; the loop's own increment steps past it.
        i = close;
    }
    return out;
}

// Tokens are case-sensitive: MM is the month, mm the minute. With hh, hours 0 and 12 both give 12,
// and 13 gives 01.
std::string Format::Date(const LocalDate& d, std::string_view p) {
    std::string out;
    for (std::size_t i = 0; i < p.size();) {
        // substr shortens itself at the end of the pattern, so a token cut off there does not
        // match and is copied as text.
        auto at = [&](std::string_view tok) { return p.substr(i, tok.size()) == tok; };
        if (at("yyyy")) { char b[16]; std::snprintf(b, sizeof b, "%04d", d.year); out += b; i += 4; }
        else if (at("MM")) { out += Two(d.month); i += 2; }
        else if (at("dd")) { out += Two(d.day); i += 2; }
        else if (at("HH")) { out += Two(d.hour); i += 2; }
        else if (at("hh")) { int h = d.hour % 12; out += Two(h == 0 ? 12 : h); i += 2; }
        else if (at("mm")) { out += Two(d.minute); i += 2; }
        else if (at("ss")) { out += Two(d.second); i += 2; }
        else out.push_back(p[i++]);
    }
    return out;
}

std::optional<LocalDate> Format::ParseDate(std::string_view t, std::string_view p) {
    LocalDate d;
    // A pattern without time tokens gives midnight.
    d.hour = d.minute = d.second = 0;
    std::size_t ti = 0;
    // Moves the text position and writes the result only when the full count of digits is there.
    auto digits = [&](int count, int& out) {
        if (ti + static_cast<std::size_t>(count) > t.size()) return false;
        int v = 0;
        for (int k = 0; k < count; ++k) {
            char c = t[ti + static_cast<std::size_t>(k)];
            if (c < '0' || c > '9') return false;
            v = v * 10 + (c - '0');
        }
        ti += static_cast<std::size_t>(count);
        out = v;
        return true;
    };
    for (std::size_t i = 0; i < p.size();) {
        auto at = [&](std::string_view tok) { return p.substr(i, tok.size()) == tok; };
        bool ok = true;
        if (at("yyyy")) { ok = digits(4, d.year); i += 4; }
        else if (at("MM")) { ok = digits(2, d.month); i += 2; }
        else if (at("dd")) { ok = digits(2, d.day); i += 2; }
        else if (at("HH") || at("hh")) { ok = digits(2, d.hour); i += 2; }
        else if (at("mm")) { ok = digits(2, d.minute); i += 2; }
        else if (at("ss")) { ok = digits(2, d.second); i += 2; }
        else { ok = ti < t.size() && t[ti] == p[i]; ++ti; ++i; }
        if (!ok) return std::nullopt;
    }
    // Text left over after the pattern is a mismatch too.
    if (ti != t.size()) return std::nullopt;
    if (d.year < 1 || d.month < 1 || d.month > 12 || d.day < 1 || d.day > DaysIn(d.year, d.month) || d.hour > 23 ||
        d.minute > 59 || d.second > 59)
        return std::nullopt;
    // Weekday and day of the year from the calendar itself (no time zone involved).
    static const int cum[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    // For 1 March 2024: 59 + 1 + 1 for the leap day = 61.
    d.dayOfYear = cum[d.month - 1] + d.day + (d.month > 2 && IsLeap(d.year) ? 1 : 0);
    int y = d.year, m = d.month;
    // Zeller's congruence counts January and February as months 13 and 14 of the year before,
    // which puts the leap day last.
    if (m < 3) { m += 12; --y; }
    int h = (d.day + (13 * (m + 1)) / 5 + y + y / 4 - y / 100 + y / 400) % 7;  // 0 = Saturday
    // Shifts the result so that 0 is Sunday: 1 March 2024 gives h = 6, then (6 + 6) % 7 = 5, a
    // Friday.
    d.dayOfWeek = (h + 6) % 7;
    return d;
}

std::string Format::Duration(long long seconds, std::string_view p) {
    bool neg = seconds < 0;
    unsigned long long s = neg ? 0ULL - static_cast<unsigned long long>(seconds) : static_cast<unsigned long long>(seconds);
    std::string out = neg ? "-" : "";
    for (std::size_t i = 0; i < p.size();) {
        auto at = [&](std::string_view tok) { return p.substr(i, tok.size()) == tok; };
        // Each token shows its own component and does not carry what the pattern leaves out: 90061
        // seconds is "1 01:01:01" with "d hh:mm:ss", but 01:01:01 without the d.
        if (at("hh")) { out += Two(static_cast<int>(s / 3600 % 24)); i += 2; }
        else if (at("mm")) { out += Two(static_cast<int>(s / 60 % 60)); i += 2; }
        else if (at("ss")) { out += Two(static_cast<int>(s % 60)); i += 2; }
        else if (at("d")) { out += std::to_string(s / 86400); i += 1; }
        else out.push_back(p[i++]);
    }
    return out;
}

} // namespace eng
