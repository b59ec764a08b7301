/*
 * Builds the grouped text by hand from the digits of the magnitude, then puts the sign back.
 */
#include "core/NumberFormat.h"

namespace game::detail {

std::string FormatN0(long long value, const std::string& culture) {
    char sep = culture == "vi" ? '.' : ',';
    // Negated as unsigned, because the lowest long long has no positive counterpart.
    unsigned long long mag = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    std::string digits = std::to_string(mag);
    std::string out;
    // Size of the short first group: 1234567 has lead 1, so separators go before indexes 1 and 4,
    // giving 1,234,567.
    int lead = static_cast<int>(digits.size() % 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (static_cast<int>(i) - lead) % 3 == 0) out += sep;
        out += digits[i];
    }
    return value < 0 ? "-" + out : out;
}

} // namespace game::detail
