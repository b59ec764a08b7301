#include "engine/platform/Md5.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace eng {
namespace {

// MD5 (RFC 1321) in a few lines: the game digests one short text when it opens a bundle, and
// doing that through libcrypto cost more than the rest of the bundle's loading (the library's
// configuration, providers and digest tables are set up at the first call).
struct Md5State {
    std::uint32_t a = 0x67452301, b = 0xefcdab89, c = 0x98badcfe, d = 0x10325476;

    static std::uint32_t Rotl(std::uint32_t x, int s) { return (x << s) | (x >> (32 - s)); }

    void Block(const unsigned char* p) {
        static constexpr std::uint32_t k[64] = {
            0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
            0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
            0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
            0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
            0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
            0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
            0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
            0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
        static constexpr int r[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                      5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                      4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                      6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
        std::uint32_t m[16];
        for (int i = 0; i < 16; ++i)
            m[i] = std::uint32_t{p[4 * i]} | std::uint32_t{p[4 * i + 1]} << 8 | std::uint32_t{p[4 * i + 2]} << 16 |
                   std::uint32_t{p[4 * i + 3]} << 24;
        std::uint32_t A = a, B = b, C = c, D = d;
        for (int i = 0; i < 64; ++i) {
            std::uint32_t f;
            int g;
            if (i < 16) f = (B & C) | (~B & D), g = i;
            else if (i < 32) f = (D & B) | (~D & C), g = (5 * i + 1) % 16;
            else if (i < 48) f = B ^ C ^ D, g = (3 * i + 5) % 16;
            else f = C ^ (B | ~D), g = (7 * i) % 16;
            const std::uint32_t next = B + Rotl(A + f + k[i] + m[g], r[i]);
            A = D;
            D = C;
            C = B;
            B = next;
        }
        a += A, b += B, c += C, d += D;
    }
};

} // namespace

std::string Md5Hex(std::string_view bytes) { return Md5Hex(bytes.data(), bytes.size()); }

std::string Md5Hex(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    Md5State s;
    std::size_t whole = size - size % 64;
    for (std::size_t at = 0; at < whole; at += 64) s.Block(p + at);
    // The tail, a 1 bit, zeros to 56 bytes of the last block and the length in bits.
    unsigned char tail[128] = {};
    const std::size_t rest = size - whole;
    if (rest) std::memcpy(tail, p + whole, rest);
    tail[rest] = 0x80;
    const std::size_t tailLen = rest < 56 ? 64 : 128;
    const std::uint64_t bits = static_cast<std::uint64_t>(size) * 8;
    for (int i = 0; i < 8; ++i) tail[tailLen - 8 + i] = static_cast<unsigned char>(bits >> (8 * i));
    for (std::size_t at = 0; at < tailLen; at += 64) s.Block(tail + at);

    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(32);
    for (std::uint32_t w : {s.a, s.b, s.c, s.d})
        for (int i = 0; i < 4; ++i) {
            const unsigned byte = (w >> (8 * i)) & 0xff;
            out.push_back(hex[byte >> 4]);
            out.push_back(hex[byte & 15]);
        }
    return out;
}

} // namespace eng
