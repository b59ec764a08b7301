/*
 * Loads shared libraries through dlopen, looks up their functions, and records each successful
 * load under its file name.
 */
#include "engine/base/SharedLib.h"

#include "engine/base/Log.h"

#include <dlfcn.h>
#include <mutex>
#include <set>

namespace eng {
namespace {
struct SharedLibState {
    std::mutex mutex;
    std::set<std::string> opened;
};
SharedLibState& sharedLibState() {
    static SharedLibState s;
    return s;
}
} // namespace

SharedLib::SharedLib(const char* file) : file_(file) {
    // RTLD_NOW makes unresolved function references fail here rather than at a later call.
    handle_ = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        // Reading dlerror clears it, so the text is fetched once.
        const char* why = dlerror();
        Log::Error("{} cannot be loaded ({})", file_, why ? why : "?");
        return;
    }
    ok_ = true;
    auto& s = sharedLibState();
    std::lock_guard lock(s.mutex);
    s.opened.insert(file_);
}

bool SharedLib::Opened(const char* file) {
    auto& s = sharedLibState();
    std::lock_guard lock(s.mutex);
    return s.opened.count(file) > 0;
}

void* SharedLib::Symbol(const char* name) {
    // The constructor has already logged this failure.
    if (!handle_) return nullptr;
    void* p = dlsym(handle_, name);
    if (!p) {
        Log::Error("{} has no function {}", file_, name);
        // Later successful lookups do not reset this.
        ok_ = false;
    }
    return p;
}

} // namespace eng
