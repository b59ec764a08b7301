// The game's executable: a window (or headless), the frame loop, and the command line.
#include "app/AppOptions.h"
#include "engine/base/SdlApi.h"
#include "app/GameWiring.h"
#include "core/BrokenContent.h"
#include "core/GameBoot.h"
#include "core/LevelManager.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "engine/platform/Http.h"
#include "play/hub/GameController.h"
#include "engine/assets/Fields.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/event/Subscriptions.h"
#include "engine/platform/Device.h"
#include "engine/platform/FolderLock.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/camera/ScreenMetrics.h"
#include "services/StandinVideoPanel.h"
#include "services/standin/Script.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

#include "engine/render/RenderSystem.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <random>
#include <thread>

namespace {

// A player's start draws anew each time; a scripted run must play the same frames, so it keeps the
// fixed seed unless the command line names one.
std::uint64_t ChooseSeed(const AppOptions& opt) {
    if (opt.seed) {
        eng::Log::Info("random seed {} (from --seed)", *opt.seed);
        return *opt.seed;
    }
    if (!opt.script.empty()) {
        eng::Log::Info("random seed {} (fixed for a scripted run)", game::GameBootOptions::kRandomSeed);
        return game::GameBootOptions::kRandomSeed;
    }
    std::random_device entropy;
    const std::uint64_t seed = (static_cast<std::uint64_t>(entropy()) << 32) ^ entropy();
    eng::Log::Info("random seed {} (from the system)", seed);
    return seed;
}

bool DisplayPresent() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

// Headless frames are fixed steps, so a run is the same every time only when a file the loader's
// worker is still reading lands on the same frame too: between frames we wait for the worker to
// hand back everything it has. A transfer that never ends (a server that does not answer) stops
// the waiting for the rest of the run rather than the run itself.
class TransferBarrier {
public:
    void Wait() {
        if (m_gaveUp) return;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (eng::Http::queued() + eng::Http::active() > 0) {
            if (std::chrono::steady_clock::now() >= until) {
                eng::Log::Warning("a transfer took over 10 s; frames no longer wait for transfers");
                m_gaveUp = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

private:
    bool m_gaveUp = false;
};

// One line for each level started and each level left, for people and for the end-to-end test.
struct LevelReport {
    int started = 0;
    int homeAfter = 0;  // levels started when the home content last opened after a level
    std::string level;
    std::shared_ptr<game::GameInfo> info;
    std::shared_ptr<game::LevelResult> result;
    eng::Subscriptions subs;

    void Install() {
        subs.Add(game::MainController::openSceneEvent, [this](game::SceneType t) {
            eng::Log::Info("opening the {} content", t == game::SceneType::Game ? "game" : "home");
            if (t == game::SceneType::Home) homeAfter = started;
        });
        subs.Add(game::LevelManager::levelLoadedEvent, [this](game::LevelManager* lm) {
            ++started;
            level = lm ? lm->levelName() : std::string();
            info = game::MainModel::gameInfo;
            result = game::MainModel::levelResult;
            eng::Log::Info("level {} holds {} coins and {} stars, in place at frame {}", level, eng::Scene::FindGameObjectsWithTag("coin").size(),
                           eng::Scene::FindGameObjectsWithTag("star").size(), eng::Time::frameCount());
        });
        subs.Add(game::GameController::finishEvent, [this](eng::Vec2, eng::Vec2) {
            eng::Log::Info("home reached in {} at frame {}", level, eng::Time::frameCount());
        });
        // The run's records are the ones held since the level started: completing a level makes
        // new ones for the next level before the quit is raised.
        subs.Add(game::GameController::quitEvent, [this](game::QuitGameReason reason, bool) {
            if (reason == game::QuitGameReason::Win || (result && result->isComplete)) {
                eng::Log::Info("level complete {}: coins {}, stars {}", level,
                               result && result->isComplete ? result->coin : info ? info->levelCoin : 0,
                               result ? result->point : 0);
            } else {
                static const char* const kReasons[] = {"back", "fail", "win", "restart", "skip"};
                const int r = static_cast<int>(reason);
                eng::Log::Info("level left {} ({})", level, r >= 0 && r < static_cast<int>(std::size(kReasons)) ? kReasons[r] : "?");
            }
        });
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
    // A component class refused at registration (logged above) is a mistake in the code, not in
    // content: a debug build stops on it, a release build plays on without that class.
    if (const auto& refused = eng::ComponentRegistry::Problems(); !refused.empty()) {
        eng::Log::Error("{} component class registration(s) refused", refused.size());
#ifndef NDEBUG
        return 3;
#endif
    }
    game::ConnectGame();

    eng::BackendKind want = !opt.headless && DisplayPresent() ? eng::BackendKind::Window : eng::BackendKind::Null;
    // A phone held sideways by default, as a side-scroller is played; headless runs use the same
    // screen so their screenshots match the window.
    bool windowed = eng::RenderSystem::Init(want, opt.width, opt.height, "Rolling Ball") == eng::BackendKind::Window;
    eng::Log::Info("running {}", windowed ? "in a window" : "headless");

    eng::PlatformOptions po;
    po.dataDir = opt.dataDir;
    po.scriptPath = opt.script;
    bool platformOk = eng::Platform::Start(po);
    if (!opt.services.empty() && !svc::Script::LoadFile(opt.services)) platformOk = false;
    if (!platformOk) eng::Log::Warning("running on defaults for what could not be read");
    // In a window the stand-in's rewarded videos play on screen before they pay; headless no one
    // watches them, and they pay at once (`ads.rewarded.seconds` in a --services file sets either).
    {
        const svc::Json length = svc::Script::Next("ads.rewarded.seconds", windowed ? 5.0 : 0.0);
        game::StandinVideoPanel::Install(length.is_number() ? length.get<float>() : 0.0f);
    }
    eng::DeviceProfile profile = eng::Device::profile();
    profile.screenWidth = opt.width;
    profile.screenHeight = opt.height;
    profile.safeArea = {0, 0, static_cast<float>(opt.width), static_cast<float>(opt.height)};
    if (windowed) profile.refreshRate = eng::RenderSystem::TargetFrameRate();
    eng::Device::Set(profile);
    eng::ScreenMetrics::SetSize(profile.screenWidth, profile.screenHeight);
    // A resized window reaches the device's screen in the frame's input phase; the cameras, the
    // canvas scaler and so the HUD and the touch pads take the new size in that same frame.
    eng::Device::changed().Add([] { eng::ScreenMetrics::SetSize(eng::Device::screenWidth(), eng::Device::screenHeight()); });
    eng::Audio::Install(windowed);
    game::GameBootOptions boot;
    boot.audio = false;  // installed above
    boot.assetsDir = opt.assetsDir;
    if (opt.playAtOnce) boot.playAtOnce = game::FirstLevel{};
    boot.homeFirst = opt.home;
    boot.randomSeed = ChooseSeed(opt);
    if (eng::Platform::FolderInUse()) {
        // Nothing of this start may reach the folder: the other game's purse and progress stand.
        const int holder = eng::FolderLock::holder();
        game::BrokenContent::Report(
            fmt::format("the saved game in '{}' is in use by another running game{}. This start leaves it alone "
                        "and quits (exit code {}); close the other game first.",
                        opt.dataDir.empty() ? eng::PrefStore::DefaultDirectory() : opt.dataDir,
                        holder > 0 ? fmt::format(" (process {})", holder) : std::string(),
                        game::BrokenContent::kFolderInUseExitCode),
            game::BrokenContent::kFolderInUseExitCode);
    } else {
        game::GameBoot::Start(boot);  // what it cannot start without ends the run below
    }

    LevelReport report;
    report.Install();
    TransferBarrier transfers;

    if (!opt.screenshot.empty()) {
        long long frame = opt.screenshotFrame ? *opt.screenshotFrame
                          : opt.frames        ? *opt.frames
                          : opt.seconds       ? static_cast<long long>(*opt.seconds * 60.0 + 0.5)
                                              : -1;
        eng::RenderSystem::RequestScreenshot(opt.screenshot, frame);
        eng::RenderSystem::screenshotTaken().Add([](const std::string& path, bool ok) {
            if (!ok) eng::Log::Error("screenshot to {} failed", path);  // the render system logs success
        });
    }

    // The frame rate follows the display, at most 60, without vsync.
    const int fps = windowed ? eng::RenderSystem::TargetFrameRate() : 60;
    const double frameTime = 1.0 / fps;
    auto last = std::chrono::steady_clock::now();
    long long nextReport = 1;
    bool brokenShown = false;
    for (;;) {
        // Headless runs end at once; a window keeps the notice up until the player closes it.
        if (game::BrokenContent::failed() && !windowed) break;
        if (game::BrokenContent::failed() && !brokenShown) {
            game::BrokenContent::ShowScreen();
            brokenShown = true;
        }
        if (opt.frames && eng::Time::frameCount() >= *opt.frames) break;
        if (opt.seconds && eng::Time::unscaledTime() >= *opt.seconds - 1e-9) break;
        // The Nth level started, or the one before it went back to the home (no next level comes
        // by itself then).
        if (opt.exitAfterLevels && (report.started >= *opt.exitAfterLevels ||
                                    (report.started > 0 && report.homeAfter == report.started &&
                                     report.started >= *opt.exitAfterLevels - 1))) {
            eng::Log::Info("the run ends after {} levels{}", report.started,
                           report.started >= *opt.exitAfterLevels ? "" : ", the last back at the home");
            break;
        }
        float dt = static_cast<float>(frameTime);
        if (eng::Input::quitRequested()) break;
        if (windowed) {
            eng::RenderSystem::PaceFrame();
            auto now = std::chrono::steady_clock::now();
            dt = static_cast<float>(std::chrono::duration<double>(now - last).count());
            last = now;
        } else {
            transfers.Wait();
        }
        eng::Runtime::Step(dt);
        if (!opt.quiet && eng::Time::unscaledTime() >= static_cast<double>(nextReport)) {
            std::printf("t=%llds frame=%lld game-time=%.2fs objects=%zu routines=%zu\n", nextReport,
                        eng::Time::frameCount(), eng::Time::time(), eng::Scene::ObjectCount(), eng::Routines::Count());
            std::fflush(stdout);
            ++nextReport;
        }
    }
    // The last frame's picture: a window's frames follow the clock, so a run of S seconds may end
    // short of the frame S x 60 that was asked for.
    if (eng::RenderSystem::pendingScreenshot() && !opt.screenshotFrame) eng::RenderSystem::RequestScreenshot(opt.screenshot, -1);
    if (eng::RenderSystem::pendingScreenshot()) eng::Runtime::Step(1.0f / fps);  // the asked-for last frame
    int code = 0;
    if (eng::RenderSystem::pendingScreenshot()) {
        eng::Log::Error("no screenshot written to {}: --screenshot-frame {} comes after the run's last frame {}",
                        opt.screenshot, *opt.screenshotFrame, eng::Time::frameCount());
        code = 1;
    }
    eng::Runtime::ApplicationQuit();
    eng::Runtime::Reset();
    eng::Audio::Shutdown();
    eng::Platform::Stop();
    eng::RenderSystem::Shutdown();
    if (eng::SdlOpened()) eng::Sdl().Quit();
    if (game::BrokenContent::failed()) code = game::BrokenContent::exitCode();
    return code;
}
