#include "engine/platform/Md5.h"

// The one-shot digest: EVP would set up OpenSSL's providers and read its configuration at start,
// several times the work of digesting the short texts digested here.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/md5.h>

namespace eng {

std::string Md5Hex(std::string_view bytes) { return Md5Hex(bytes.data(), bytes.size()); }

std::string Md5Hex(const void* data, std::size_t size) {
    unsigned char digest[MD5_DIGEST_LENGTH];
    MD5(static_cast<const unsigned char*>(data), size, digest);
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(MD5_DIGEST_LENGTH * 2);
    for (unsigned char d : digest) {
        out.push_back(hex[d >> 4]);
        out.push_back(hex[d & 15]);
    }
    return out;
}

} // namespace eng
