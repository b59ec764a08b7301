#include "engine/base/SdlApi.h"

#include "engine/base/SharedLib.h"

#include <atomic>

namespace eng {
namespace {
std::atomic<bool> g_sdlOpened{false};
} // namespace

const SdlApi& Sdl() {
    static const SdlApi api = [] {
        SdlApi a;
        static SharedLib lib{"libSDL2-2.0.so.0"};
#define ENGINE_SDL_GET(prefix, name) lib.Get(a.name, #prefix #name);
        ENGINE_SDL_FUNCTIONS(ENGINE_SDL_GET)
        a.ok = lib.ok();
        if (!a.ok) a = SdlApi{};
        g_sdlOpened = true;
        return a;
    }();
    return api;
}

const TtfApi& Ttf() {
    static const TtfApi api = [] {
        TtfApi a;
        Sdl();  // SDL_ttf needs SDL2, which it brings itself; opened first so that both are known
        static SharedLib lib{"libSDL2_ttf-2.0.so.0"};
        ENGINE_TTF_FUNCTIONS(ENGINE_SDL_GET)
#undef ENGINE_SDL_GET
        a.ok = lib.ok();
        if (!a.ok) a = TtfApi{};
        return a;
    }();
    return api;
}

bool SdlOpened() { return g_sdlOpened; }

} // namespace eng
