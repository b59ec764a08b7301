/*
 * Runs platform start-up and shut-down, settling who holds the data folder before the preference
 * store opens there.
 */
#include "engine/platform/Platform.h"

#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/Http.h"
#include "engine/platform/Input.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/ScriptedInput.h"

#include <filesystem>

namespace eng {
namespace {
// Set afresh by each Start; Stop leaves it as it was.
bool g_inUse = false;
} // namespace

bool Platform::Start(const PlatformOptions& o) {
    bool ok = true;
    std::string dir = o.dataDir.empty() ? PrefStore::DefaultDirectory() : o.dataDir;
    g_inUse = false;
    if (!o.memoryStore) {
        std::error_code made;
        std::filesystem::create_directories(dir, made);
        // Two games on one folder would each write their own purse over the other's.
        g_inUse = FolderLock::Acquire(dir) == FolderLock::Result::InUse;
    }
    // An empty name makes OpenDirectory keep preferences in memory, so a folder held by another
    // game is not written.
    PrefStore::OpenDirectory(o.memoryStore || g_inUse ? std::string() : dir);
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
    // Closing commits the last values, so it comes while the folder lock is still held; releasing
    // first would let another game open the folder in between.
    PrefStore::Close();
    Http::Shutdown();
    FolderLock::Release();
}

bool Platform::FolderInUse() { return g_inUse; }

} // namespace eng
