// A frame of the largest demo level, headless, as the game runs it while the level's input script
// plays it (physics, behaviours, routines, tweens, animation, the HUD, the draw lists for the null
// renderer), beside plain Box2D stepping a copy of the same bodies (same shapes, places, body
// types and materials) at the same fixed step for as many frames, in the same run. The figure is
// the counter "ratio" (engine frame / Box2D frame); each repetition boots the level afresh.
#include "core/GameBoot.h"
#include "core/LevelManager.h"
#include "core/MainModel.h"
#include "engine/assets/Catalogue.h"
#include "engine/platform/Input.h"
#include "engine/platform/ScriptedInput.h"
#include "play/hub/GameController.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/World.h"
#include "engine/platform/Device.h"
#include "engine/platform/Http.h"
#include "engine/platform/PrefStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/camera/ScreenMetrics.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

#include "bench/LevelRun.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

using namespace benchrun;

constexpr int kRounds = 5;

struct Pick {
    int world = 0, level = 0, objects = 0;
    std::string path;
};

// The level of the configured worlds whose source has the most objects.
Pick LargestLevel(const std::string& assets) {
    Pick best;
    std::ifstream in(assets + "/config/game.json");
    nlohmann::json config = nlohmann::json::parse(in, nullptr, false);
    if (config.is_discarded() || !config.contains("worlds")) return best;
    int w = 0;
    for (const auto& world : config["worlds"]) {
        int l = 0;
        for (const auto& level : world.value("levels", nlohmann::json::array())) {
            std::string path = level.value("levelPath", "");
            for (const char* dir : {"/levels/", "/bundle-src/levels/"}) {
                std::ifstream f(assets + dir + path + ".json");
                if (!f) continue;
                nlohmann::json j = nlohmann::json::parse(f, nullptr, false);
                if (j.is_discarded()) continue;
                int n = CountObjects(j);
                if (n > best.objects) best = {w, l, n, path};
            }
            ++l;
        }
        ++w;
    }
    return best;
}

Pick g_pick;
std::string g_script;

// One round: the level booted and played by its script (or left alone when it has none) from
// the moment the ball may roll until the home is reached or kMaxPlay has passed; then a copy of
// the bodies as they were at that moment, stepped plainly for as many frames.
void PlayRound(benchmark::State& st) {
    for (auto _ : st) {
        bool home = false;
        if (!PlayUpToTheRoll(st, g_pick.world, g_pick.level, g_script, home)) break;
        int bodies = 0, fixtures = 0;
        auto raw = CopyWorld(*eng::physics_detail::World::Get().world, bodies, fixtures);

        int frames = 0;
        double t0 = Now();
        while (!home && frames < static_cast<int>(kMaxPlay * 60)) {
            Frame();
            ++frames;
        }
        const double frameTime = (Now() - t0) / frames;
        const std::size_t objects = eng::Scene::ObjectCount();

        const float dt = eng::Time::fixedDeltaTime();
        const int vel = eng::Physics2D::velocityIterations(), pos = eng::Physics2D::positionIterations();
        double acc = 0;
        t0 = Now();
        for (int i = 0; i < frames; ++i) {
            // The engine's fixed-step clock: as many steps as the frame's time has room for.
            acc += kFrame;
            while (acc >= dt - 1e-6) {
                raw->Step(dt, vel, pos);
                acc -= dt;
            }
        }
        const double rawTime = (Now() - t0) / frames;
        st.SetIterationTime(frameTime);
        st.counters["frame_us"] = frameTime * 1e6;
        st.counters["box2d_us"] = rawTime * 1e6;
        st.counters["ratio"] = frameTime / rawTime;
        st.counters["frames"] = frames;
        st.counters["home"] = home ? 1 : 0;
        st.counters["objects"] = static_cast<double>(objects);
        st.counters["bodies"] = bodies;
        st.counters["fixtures"] = fixtures;
        raw.reset();
        TearDown();
    }
}

} // namespace

int main(int argc, char** argv) {
    eng::Log::SetMinLevel(eng::LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    g_pick = LargestLevel(GAME_ASSETS_DIR);
    if (g_pick.path.empty()) {
        std::fprintf(stderr, "no demo level found under %s\n", GAME_ASSETS_DIR);
        return 1;
    }
    std::string name = g_pick.path;
    std::replace(name.begin(), name.end(), '/', '-');
    g_script = ReadText(std::string(GAME_ASSETS_DIR) + "/../tests/scripts/" + name + ".script");
    std::printf("level %s (%d objects in its template), %s\n", g_pick.path.c_str(), g_pick.objects,
                g_script.empty() ? "no script: the ball stays where it starts" : "played by its script");
    eng::RenderSystem::Init(eng::BackendKind::Null, 960, 540, "bench");
    eng::Audio::Install(false);
    benchmark::RegisterBenchmark("Level/PlayedFrame", PlayRound)
        ->Iterations(1)
        ->Repetitions(kRounds)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    eng::Audio::Shutdown();
    eng::Http::Shutdown();
    eng::RenderSystem::Shutdown();
    return 0;
}
