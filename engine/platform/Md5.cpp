#include "engine/platform/Md5.h"

#include "engine/base/Log.h"

#include <openssl/evp.h>

namespace eng {

std::string Md5Hex(std::string_view bytes) { return Md5Hex(bytes.data(), bytes.size()); }

std::string Md5Hex(const void* data, std::size_t size) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int len = 0;
    if (!EVP_Digest(data, size, digest, &len, EVP_md5(), nullptr)) {
        Log::Error("MD5 digest failed");
        return {};
    }
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(len * 2);
    for (unsigned int i = 0; i < len; ++i) {
        out.push_back(hex[digest[i] >> 4]);
        out.push_back(hex[digest[i] & 15]);
    }
    return out;
}

} // namespace eng
