/*
 * Restores scrambled bundle bytes in place by deriving a key from the application identifier,
 * taken from a replaceable function when the caller passes none, and XOR-ing it over the data.
 */
#include "core/EncryptedBundleUtils.h"

#include "engine/platform/Device.h"
#include "engine/platform/Md5.h"

namespace game {

std::function<std::string()> EncryptedBundleUtils::applicationIdentifier = [] {
    return eng::Device::applicationIdentifier();
};

EncryptedBundleUtils::Key EncryptedBundleUtils::MakeKey(const std::string& appId) {
    const std::string hex = eng::Md5Hex(appId);  // 32 upper-case digits
    Key key{};
    for (std::size_t i = 0; i < key.size() && i < hex.size(); ++i) key[i] = static_cast<std::uint8_t>(hex[i]);
    return key;
}

EncryptedBundleUtils::Bytes& EncryptedBundleUtils::DecryptXOR(Bytes& data, const std::string& appId) {
    if (data.empty()) return data;
    const Key key = MakeKey(appId);
    // The key wraps around: byte 33 uses key[1].
    for (std::size_t i = 0; i < data.size(); ++i) data[i] ^= key[i % key.size()];
    return data;
}

EncryptedBundleUtils::Bytes& EncryptedBundleUtils::DecryptXOR(Bytes& data) {
    // Calling an empty std::function would throw, so an unset one means an empty identifier.
    return DecryptXOR(data, applicationIdentifier ? applicationIdentifier() : std::string());
}

} // namespace game
