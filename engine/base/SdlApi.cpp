#include "engine/base/SdlApi.h"

#include "engine/base/SharedLib.h"

#include <atomic>

namespace eng {
namespace {
std::atomic<bool> g_sdlOpened{false};
} // namespace

#define ENGINE_SDL_GET(prefix, name) lib.Get(a.name, #prefix #name);

const SdlApi& Sdl() {
    static const SdlApi api = [] {
        SdlApi opened = SharedLib::OpenTable<SdlApi>("libSDL2-2.0.so.0", [](SharedLib& lib, SdlApi& a) {
            ENGINE_SDL_FUNCTIONS(ENGINE_SDL_GET)
        });
        g_sdlOpened = opened.ok;
        return opened;
    }();
    return api;
}

const TtfApi& Ttf() {
    // SDL_ttf brings SDL2 itself; the engine's table of it is opened first so that both are known.
    static const TtfApi api = [] {
        Sdl();
        return SharedLib::OpenTable<TtfApi>("libSDL2_ttf-2.0.so.0", [](SharedLib& lib, TtfApi& a) {
            ENGINE_TTF_FUNCTIONS(ENGINE_SDL_GET)
        });
    }();
    return api;
}

#undef ENGINE_SDL_GET

bool SdlOpened() { return g_sdlOpened; }

} // namespace eng
