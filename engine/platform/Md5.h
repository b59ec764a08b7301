#pragma once
// MD5 digests (OpenSSL) as 32 upper-case hexadecimal digits.
#include <string>
#include <string_view>

namespace eng {

std::string Md5Hex(std::string_view bytes);
std::string Md5Hex(const void* data, std::size_t size);

} // namespace eng
