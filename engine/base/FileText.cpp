#include "engine/base/FileText.h"

#include "engine/base/Log.h"

#include <filesystem>
#include <fstream>

namespace eng {
namespace fs = std::filesystem;

std::optional<std::string> ReadWholeFile(const std::string& path, std::string& err, std::size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err = "cannot open '" + path + "'";
        return std::nullopt;
    }
    std::string out;
    char chunk[1 << 16];
    while (in) {
        in.read(chunk, sizeof chunk);
        out.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (out.size() > maxBytes) {
            err = "'" + path + "' is larger than " + std::to_string(maxBytes) + " bytes";
            return std::nullopt;
        }
    }
    return out;
}

std::optional<std::string> PathInside(const std::string& root, const std::string& name, std::string_view what) {
    const fs::path rel(name);
    bool climbs = false;
    for (const auto& part : rel) climbs |= part == "..";
    if (name.empty() || rel.is_absolute() || rel.has_root_name() || climbs) {
        Log::Error("{} '{}' is not a path inside the content; refused", what, name);
        return std::nullopt;
    }
    const fs::path full = fs::path(root) / rel;
    // Named without "..", the path stays under the root unless a link below the root leads
    // elsewhere: look at each part that exists (one lstat each) and resolve the whole path only
    // when one is a link. Most content paths have none, and resolving costs a readlink per part of
    // the root and the path alike.
    fs::path walked(root);
    bool linked = false;
    for (const auto& part : rel) {
        if (part.empty() || part == ".") continue;
        walked /= part;
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(walked, ec);
        if (ec || !fs::exists(st)) break;  // nothing further exists to lead anywhere
        if (fs::is_symlink(st)) {
            linked = true;
            break;
        }
    }
    if (!linked) return full.string();
    // A link may lead anywhere: the resolved path must still lie under the resolved root.
    std::error_code ec1, ec2;
    const fs::path realRoot = fs::weakly_canonical(root.empty() ? fs::path(".") : fs::path(root), ec1);
    const fs::path realFull = fs::weakly_canonical(full, ec2);
    if (ec1 || ec2) return full.string();  // nothing to resolve yet: the read reports a missing file
    auto r = realRoot.begin(), f = realFull.begin();
    for (; r != realRoot.end(); ++r, ++f) {
        if (r->empty() && std::next(r) == realRoot.end()) break;  // a trailing separator
        if (f == realFull.end() || *r != *f) {
            Log::Error("{} '{}' leads out of the content folder (to '{}'); refused", what, name, realFull.string());
            return std::nullopt;
        }
    }
    return full.string();
}

} // namespace eng
