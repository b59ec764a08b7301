/*
 * Checks text against the UTF-8 rules one sequence at a time, either rejecting it whole or copying
 * only the well-formed sequences.
 */
#include "engine/base/Utf8.h"

namespace eng {
namespace {
// Length of the well-formed sequence starting at s[i], or 0 when it is ill-formed.
std::size_t Utf8SequenceAt(std::string_view s, std::size_t i) {
    // The cast matters where char is signed: bytes from 0x80 up would compare as negative.
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return 1;
    std::size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
    // 0xC0 and 0xC1 could only start overlong forms, so they are refused.
    if (c >= 0xC2 && c <= 0xDF) len = 2;
    else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0) lo = 0xA0;
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0) lo = 0x90;
        // Keeps the code point at or below U+10FFFF.
        if (c == 0xF4) hi = 0x8F;
    } else return 0;
    if (i + len > s.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < len; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return len;
}
} // namespace

bool IsUtf8(std::string_view s) {
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = Utf8SequenceAt(s, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string DropBadUtf8(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        std::size_t n = Utf8SequenceAt(s, i);
        if (n == 0) {
            // Skips one byte only, so valid text after a broken sequence survives: E2 82 41 yields
            // "A".
            ++i;
            continue;
        }
        out.append(s.substr(i, n));
        i += n;
    }
    return out;
}

} // namespace eng
