#include "engine/base/SharedLib.h"

#include "engine/base/Log.h"

#include <dlfcn.h>

namespace eng {

SharedLib::SharedLib(const char* file) : file_(file) {
    handle_ = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        Log::Error("{} cannot be loaded ({})", file_, why ? why : "?");
        return;
    }
    ok_ = true;
}

void* SharedLib::Symbol(const char* name) {
    if (!handle_) return nullptr;
    void* p = dlsym(handle_, name);
    if (!p) {
        Log::Error("{} has no function {}", file_, name);
        ok_ = false;
    }
    return p;
}

} // namespace eng
