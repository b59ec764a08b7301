#include "engine/platform/Platform.h"

#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Http.h"
#include "engine/platform/Input.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/ScriptedInput.h"

#include <filesystem>

namespace eng {

bool Platform::Start(const PlatformOptions& o) {
    bool ok = true;
    std::string dir = o.dataDir.empty() ? PrefStore::DefaultDirectory() : o.dataDir;
    PrefStore::OpenDirectory(o.memoryStore ? std::string() : dir);
    std::string profile = o.profilePath;
    std::error_code ec;
    if (profile.empty() && std::filesystem::exists(std::filesystem::path(dir) / "device.json", ec))
        profile = (std::filesystem::path(dir) / "device.json").string();
    if (!profile.empty()) ok &= Device::LoadProfile(profile);
    Input::Install();
    if (!o.scriptPath.empty()) ok &= ScriptedInput::LoadFile(o.scriptPath);
    return ok;
}

void Platform::Stop() {
    PrefStore::Close();
    Http::Shutdown();
}

} // namespace eng
