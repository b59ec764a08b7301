#pragma once
// Files named by content, scripts or the command line: read whole with a size cap (a device such
// as /dev/zero never ends), and content paths kept inside their content folder.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

inline constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

// The file's bytes, or nullopt with `err` set when it cannot be opened or holds more than maxBytes.
std::optional<std::string> ReadWholeFile(const std::string& path, std::string& err, std::size_t maxBytes = kMaxFileBytes);

// `name` as a path under `root`; nullopt, with a log line naming `what`, when it is absolute,
// climbs out with "..", or leads out of `root` through a link.
std::optional<std::string> PathInside(const std::string& root, const std::string& name, std::string_view what);

} // namespace eng
