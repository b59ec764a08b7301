#include "core/EncryptedBundleUtils.h"

#include <openssl/evp.h>

namespace game {

std::function<std::string()> EncryptedBundleUtils::applicationIdentifier = [] {
    return std::string("com.rollingball.game");
};

namespace {
std::string Md5Hex(const std::string& text) {
    unsigned char d[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(text.data(), text.size(), d, &n, EVP_md5(), nullptr);
    static const char* digits = "0123456789ABCDEF";
    std::string hex;
    for (unsigned int i = 0; i < n; ++i) {
        unsigned char b = d[i];
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}
} // namespace

EncryptedBundleUtils::Key EncryptedBundleUtils::MakeKey(const std::string& appId) {
    std::string hex = Md5Hex(appId);
    Key key{};
    for (std::size_t i = 0; i < key.size() && i < hex.size(); ++i) key[i] = static_cast<std::uint8_t>(hex[i]);
    return key;
}

EncryptedBundleUtils::Bytes& EncryptedBundleUtils::DecryptXOR(Bytes& data, const std::string& appId) {
    if (data.empty()) return data;
    const Key key = MakeKey(appId);
    for (std::size_t i = 0; i < data.size(); ++i) data[i] ^= key[i % key.size()];
    return data;
}

EncryptedBundleUtils::Bytes& EncryptedBundleUtils::DecryptXOR(Bytes& data) {
    return DecryptXOR(data, applicationIdentifier ? applicationIdentifier() : std::string());
}

} // namespace game
