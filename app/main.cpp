// The game's executable: a window (or headless), the frame loop, and the command line.
#include "app/AppOptions.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/camera/ScreenMetrics.h"
#include "engine/ui/EventSystem.h"
#include "services/standin/Script.h"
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

// A phone held upright, at half the size of the device profile's default screen.
constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Window {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    int refreshRate = 60;

    bool Open() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            eng::Log::Warning("no video: {}; running headless", SDL_GetError());
            return false;
        }
        window = SDL_CreateWindow("Rolling Ball", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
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

    eng::PlatformOptions po;
    po.dataDir = opt.dataDir;
    po.scriptPath = opt.script;
    bool platformOk = eng::Platform::Start(po);
    if (!opt.services.empty() && !svc::Script::LoadFile(opt.services)) platformOk = false;
    if (!platformOk) eng::Log::Warning("running on defaults for what could not be read");
    eng::DeviceProfile profile = eng::Device::profile();
    if (windowed) {
        profile.screenWidth = kWidth;
        profile.screenHeight = kHeight;
        profile.safeArea = {0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)};
        profile.refreshRate = win.refreshRate;
        eng::Device::Set(profile);
    }
    eng::ScreenMetrics::SetSize(profile.screenWidth, profile.screenHeight);
    eng::Audio::Install(windowed);
    // Pointers (mouse as a touch) reach the UI; the UI counts pixels from the top.
    eng::Input::pointerEvent().Add([](const eng::PointerEvent& e) {
        eng::Vec2 p{e.position.x, static_cast<float>(eng::Device::screenHeight()) - e.position.y};
        switch (e.phase) {
        case eng::PointerPhase::Down: eng::EventSystem::PointerDown(e.id, p); break;
        case eng::PointerPhase::Move: eng::EventSystem::PointerMove(e.id, p); break;
        default: eng::EventSystem::PointerUp(e.id, p); break;
        }
    });

    // The frame rate follows the display, at most 60, without vsync.
    const int fps = windowed ? std::min(60, win.refreshRate) : 60;
    const double frameTime = 1.0 / fps;
    auto last = std::chrono::steady_clock::now();
    long long nextReport = 1;
    for (;;) {
        if (opt.frames && eng::Time::frameCount() >= *opt.frames) break;
        if (opt.seconds && eng::Time::unscaledTime() >= *opt.seconds - 1e-9) break;
        float dt = static_cast<float>(frameTime);
        if (eng::Input::quitRequested()) break;
        if (windowed) {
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
    eng::Audio::Shutdown();
    eng::Platform::Stop();
    if (windowed) win.Close();
    SDL_Quit();
    return 0;
}
