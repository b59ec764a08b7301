// The game's executable: a window (or headless), the frame loop, and the command line.
#include "app/AppOptions.h"
#include "engine/base/Log.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

bool DisplayPresent() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    int refreshRate = 60;

    bool Open() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            eng::Log::Warning("no video: {}; running headless", SDL_GetError());
            return false;
        }
        window = SDL_CreateWindow("Rolling Ball", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                  SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window) {
            eng::Log::Warning("no window: {}; running headless", SDL_GetError());
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            return false;
        }
        SDL_DisplayMode mode;
        if (SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) == 0 && mode.refresh_rate > 0)
            refreshRate = mode.refresh_rate;
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        return renderer != nullptr;
    }
    void Close() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        renderer = nullptr;
        window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // False when the window was closed.
    bool Pump() {
        SDL_Event e;
        bool open = true;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) open = false;
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) eng::Runtime::ApplicationPause(true);
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) eng::Runtime::ApplicationPause(false);
        }
        return open;
    }
    void Present() {
        SDL_SetRenderDrawColor(renderer, 24, 28, 40, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
};

} // namespace

int main(int argc, char** argv) {
    AppOptions opt = AppOptions::Parse(argc, argv);
    if (opt.help) {
        std::fputs(AppOptions::Usage(), stdout);
        return 0;
    }
    if (!opt.errors.empty()) {
        for (auto& e : opt.errors) std::fprintf(stderr, "rollingball: %s\n", e.c_str());
        std::fputs(AppOptions::Usage(), stderr);
        return 2;
    }

    Window win;
    bool windowed = !opt.headless && DisplayPresent() && win.Open();
    eng::Log::Info("running {}", windowed ? "in a window" : "headless");

    // The frame rate follows the display, at most 60, without vsync.
    const int fps = windowed ? std::min(60, win.refreshRate) : 60;
    const double frameTime = 1.0 / fps;
    auto last = std::chrono::steady_clock::now();
    long long nextReport = 1;
    bool running = true;
    while (running) {
        if (opt.frames && eng::Time::frameCount() >= *opt.frames) break;
        if (opt.seconds && eng::Time::unscaledTime() >= *opt.seconds - 1e-9) break;
        float dt = static_cast<float>(frameTime);
        if (windowed) {
            running = win.Pump();
            auto now = std::chrono::steady_clock::now();
            double elapsed = std::chrono::duration<double>(now - last).count();
            if (elapsed < frameTime) {
                std::this_thread::sleep_for(std::chrono::duration<double>(frameTime - elapsed));
                now = std::chrono::steady_clock::now();
                elapsed = std::chrono::duration<double>(now - last).count();
            }
            last = now;
            dt = static_cast<float>(elapsed);
        }
        eng::Runtime::Step(dt);
        if (windowed) win.Present();
        if (!opt.quiet && eng::Time::unscaledTime() >= static_cast<double>(nextReport)) {
            std::printf("t=%llds frame=%lld game-time=%.2fs objects=%zu routines=%zu\n", nextReport,
                        eng::Time::frameCount(), eng::Time::time(), eng::Scene::ObjectCount(), eng::Routines::Count());
            std::fflush(stdout);
            ++nextReport;
        }
    }
    eng::Runtime::ApplicationQuit();
    eng::Runtime::Reset();
    if (windowed) win.Close();
    SDL_Quit();
    return 0;
}
