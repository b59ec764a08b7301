#pragma once
// Scrambled bundles: the whole file XOR-ed with a 32-byte key repeated from its first byte; no
// header, no length, no padding. The key is never stored: it is the MD5 digest of the application
// identifier written as 32 upper-case hex digits, each digit one byte of its ASCII code.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game {

class EncryptedBundleUtils {
public:
    using Bytes = std::vector<std::uint8_t>;
    using Key = std::array<std::uint8_t, 32>;

    // The key for an application identifier.
    static Key MakeKey(const std::string& applicationIdentifier);
    // Unscrambles (or scrambles: the same operation) in place and returns the same array.
    static Bytes& DecryptXOR(Bytes& data);
    static Bytes& DecryptXOR(Bytes& data, const std::string& applicationIdentifier);

    // The installed app's identifier (the device profile's, once wired).
    static std::function<std::string()> applicationIdentifier;
};

} // namespace game
