// The game's executable: a window (or headless), the frame loop, and the command line.
#include "app/AppOptions.h"
#include "core/GameBoot.h"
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

#include "engine/render/RenderSystem.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

bool DisplayPresent() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// A phone held sideways, as a side-scroller is played; headless runs use the same screen so
// their screenshots match the window.
constexpr int kWidth = 960;
constexpr int kHeight = 540;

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

    eng::BackendKind want = !opt.headless && DisplayPresent() ? eng::BackendKind::Window : eng::BackendKind::Null;
    bool windowed = eng::RenderSystem::Init(want, kWidth, kHeight, "Rolling Ball") == eng::BackendKind::Window;
    eng::Log::Info("running {}", windowed ? "in a window" : "headless");

    eng::PlatformOptions po;
    po.dataDir = opt.dataDir;
    po.scriptPath = opt.script;
    bool platformOk = eng::Platform::Start(po);
    if (!opt.services.empty() && !svc::Script::LoadFile(opt.services)) platformOk = false;
    if (!platformOk) eng::Log::Warning("running on defaults for what could not be read");
    eng::DeviceProfile profile = eng::Device::profile();
    profile.screenWidth = kWidth;
    profile.screenHeight = kHeight;
    profile.safeArea = {0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)};
    if (windowed) profile.refreshRate = eng::RenderSystem::TargetFrameRate();
    eng::Device::Set(profile);
    eng::ScreenMetrics::SetSize(profile.screenWidth, profile.screenHeight);
    eng::Audio::Install(windowed);
    game::GameBootOptions boot;
    boot.audio = false;  // installed above
    if (!game::GameBoot::Start(boot)) eng::Log::Warning("the game started with missing content");

    // Pointers (mouse as a touch) reach the UI; the UI counts pixels from the top.
    eng::Input::pointerEvent().Add([](const eng::PointerEvent& e) {
        eng::Vec2 p{e.position.x, static_cast<float>(eng::Device::screenHeight()) - e.position.y};
        switch (e.phase) {
        case eng::PointerPhase::Down: eng::EventSystem::PointerDown(e.id, p); break;
        case eng::PointerPhase::Move: eng::EventSystem::PointerMove(e.id, p); break;
        default: eng::EventSystem::PointerUp(e.id, p); break;
        }
    });

    if (!opt.screenshot.empty()) {
        long long frame = opt.screenshotFrame ? *opt.screenshotFrame
                          : opt.frames        ? *opt.frames
                          : opt.seconds       ? static_cast<long long>(*opt.seconds * 60.0 + 0.5)
                                              : -1;
        eng::RenderSystem::RequestScreenshot(opt.screenshot, frame);
        eng::RenderSystem::screenshotTaken().Add([](const std::string& path, bool ok) {
            if (ok) eng::Log::Info("screenshot written to {}", path);
            else eng::Log::Error("screenshot to {} failed", path);
        });
    }

    // The frame rate follows the display, at most 60, without vsync.
    const int fps = windowed ? eng::RenderSystem::TargetFrameRate() : 60;
    const double frameTime = 1.0 / fps;
    auto last = std::chrono::steady_clock::now();
    long long nextReport = 1;
    for (;;) {
        if (opt.frames && eng::Time::frameCount() >= *opt.frames) break;
        if (opt.seconds && eng::Time::unscaledTime() >= *opt.seconds - 1e-9) break;
        float dt = static_cast<float>(frameTime);
        if (eng::Input::quitRequested()) break;
        if (windowed) {
            eng::RenderSystem::PaceFrame();
            auto now = std::chrono::steady_clock::now();
            dt = static_cast<float>(std::chrono::duration<double>(now - last).count());
            last = now;
        }
        eng::Runtime::Step(dt);
        if (!opt.quiet && eng::Time::unscaledTime() >= static_cast<double>(nextReport)) {
            std::printf("t=%llds frame=%lld game-time=%.2fs objects=%zu routines=%zu\n", nextReport,
                        eng::Time::frameCount(), eng::Time::time(), eng::Scene::ObjectCount(), eng::Routines::Count());
            std::fflush(stdout);
            ++nextReport;
        }
    }
    if (eng::RenderSystem::pendingScreenshot()) eng::Runtime::Step(1.0f / fps);  // the asked-for last frame
    eng::Runtime::ApplicationQuit();
    eng::Runtime::Reset();
    eng::Audio::Shutdown();
    eng::Platform::Stop();
    eng::RenderSystem::Shutdown();
    SDL_Quit();
    return 0;
}
