#pragma once
// SDL2 and SDL2_ttf, opened when a path first needs them (a window, a software target for a
// screenshot, sound, drawn text) rather than at start-up: Debian's SDL2 brings some fifty libraries
// (X11, Wayland, the sound servers, dbus), all bound at load, which a headless run never uses.
// The functions are called through the table, `Sdl().PollEvent(&e)`, in place of `SDL_PollEvent`.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

namespace eng {

#define ENGINE_SDL_FUNCTIONS(X)                                                                   \
    X(SDL_, GetError) X(SDL_, WasInit) X(SDL_, InitSubSystem) X(SDL_, QuitSubSystem) X(SDL_, Quit)  \
    X(SDL_, PollEvent) X(SDL_, GetMouseFocus) X(SDL_, GetWindowSize) X(SDL_, SetWindowSize)         \
    X(SDL_, CreateWindow) X(SDL_, DestroyWindow) X(SDL_, GetWindowDisplayMode)                      \
    X(SDL_, GetCurrentVideoDriver) X(SDL_, CreateRenderer) X(SDL_, CreateSoftwareRenderer)          \
    X(SDL_, DestroyRenderer) X(SDL_, GetRenderer) X(SDL_, GetRendererOutputSize)                    \
    X(SDL_, SetRenderDrawBlendMode) X(SDL_, SetRenderDrawColor) X(SDL_, RenderSetClipRect)          \
    X(SDL_, RenderSetScale) X(SDL_, RenderClear) X(SDL_, RenderPresent) X(SDL_, RenderReadPixels)   \
    X(SDL_, RenderGeometry) X(SDL_, RenderCopyF) X(SDL_, RenderCopyExF)                             \
    X(SDL_, CreateTextureFromSurface) X(SDL_, DestroyTexture) X(SDL_, SetTextureColorMod)          \
    X(SDL_, SetTextureAlphaMod) X(SDL_, SetTextureBlendMode) X(SDL_, CreateRGBSurfaceWithFormat)   \
    X(SDL_, FreeSurface) X(SDL_, UpperBlitScaled) X(SDL_, SoftStretchLinear) X(SDL_, GetRGBA)      \
    X(SDL_, RWFromConstMem)

#define ENGINE_TTF_FUNCTIONS(X)                                                                   \
    X(TTF_, Init) X(TTF_, WasInit) X(TTF_, OpenFont) X(TTF_, CloseFont)                             \
    X(TTF_, RenderUTF8_Blended_Wrapped)

struct SdlApi {
#define ENGINE_SDL_POINTER(prefix, name) decltype(&::prefix##name) name = nullptr;
    ENGINE_SDL_FUNCTIONS(ENGINE_SDL_POINTER)
    // True once every function above was found (the failure was logged).
    bool ok = false;
};
struct TtfApi {
    ENGINE_TTF_FUNCTIONS(ENGINE_SDL_POINTER)
#undef ENGINE_SDL_POINTER
    bool ok = false;
};

// The tables, opening the libraries at the first call. A table that failed to open holds only
// null pointers: callers ask `ok` before any path that is optional (a window, text on screen).
const SdlApi& Sdl();
const TtfApi& Ttf();
// Whether SDL2 was opened (and found whole) by this process: nothing of it to poll or shut down
// otherwise. Asks nothing of the library itself.
bool SdlOpened();

} // namespace eng
