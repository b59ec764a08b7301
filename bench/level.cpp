// A frame of the largest demo level, headless, as the game runs it (physics, behaviours, routines,
// tweens, animation, the HUD, the draw lists for the null renderer), beside plain Box2D stepping
// a copy of the same bodies (same shapes, places, body types and materials) at the same fixed
// step. Both are timed per 1/60 s frame in the same process, rounds alternating; the figure is
// the ratio (counter "ratio" of each Level/Frame run, and the best of the rounds at the end).
#include "core/GameBoot.h"
#include "core/LevelManager.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/World.h"
#include "engine/platform/Device.h"
#include "engine/platform/Http.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PrefStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/camera/ScreenMetrics.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPerRound = 600;  // ten seconds of play
constexpr int kRounds = 5;

// Objects of a template, nested instances counted as one each (they are small).
int CountObjects(const nlohmann::json& o) {
    int n = 1;
    if (auto c = o.find("children"); c != o.end() && c->is_array())
        for (const auto& child : *c) n += CountObjects(child);
    return n;
}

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

// The game as the app boots it, headless, with a throw-away saved game pointing at `pick`.
bool BootInto(const Pick& pick) {
    eng::RenderSystem::Init(eng::BackendKind::Null, 960, 540, "bench");
    eng::PlatformOptions po;
    po.memoryStore = true;
    eng::Platform::Start(po);
    eng::PrefStore::SetInt("world-level", pick.world);
    eng::PrefStore::SetInt("map-level", pick.level);
    eng::DeviceProfile profile = eng::Device::profile();
    profile.screenWidth = 960;
    profile.screenHeight = 540;
    profile.safeArea = {0, 0, 960, 540};
    eng::Device::Set(profile);
    eng::ScreenMetrics::SetSize(960, 540);
    eng::Audio::Install(false);
    game::GameBootOptions boot;
    boot.audio = false;
    if (!game::GameBoot::Start(boot)) return false;
    bool loaded = false;
    game::LevelManager::levelLoadedEvent.Add([&loaded](game::LevelManager*) { loaded = true; });
    // Through the loading screen; then two seconds for the level to settle.
    for (int i = 0; i < 60 * 30 && !loaded; ++i) {
        // Bundles are read on the transfer worker: let each land before the next frame.
        while (eng::Http::queued() + eng::Http::active() > 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        eng::Runtime::Step(kFrame);
    }
    game::LevelManager::levelLoadedEvent.Clear();
    for (int i = 0; i < 120; ++i) eng::Runtime::Step(kFrame);
    return loaded;
}

// A copy of the engine's simulation on a world of its own: no listeners, no filter, nothing but
// the bodies and their fixtures.
std::unique_ptr<b2World> CopyWorld(const b2World& from, int& bodies, int& fixtures) {
    auto to = std::make_unique<b2World>(from.GetGravity());
    to->SetAllowSleeping(from.GetAllowSleeping());
    to->SetContinuousPhysics(from.GetContinuousPhysics());
    bodies = fixtures = 0;
    for (const b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef d;
        d.type = b->GetType();
        d.position = b->GetPosition();
        d.angle = b->GetAngle();
        d.linearVelocity = b->GetLinearVelocity();
        d.angularVelocity = b->GetAngularVelocity();
        d.linearDamping = b->GetLinearDamping();
        d.angularDamping = b->GetAngularDamping();
        d.gravityScale = b->GetGravityScale();
        d.fixedRotation = b->IsFixedRotation();
        d.bullet = b->IsBullet();
        d.awake = b->IsAwake();
        d.allowSleep = b->IsSleepingAllowed();
        d.enabled = b->IsEnabled();
        b2Body* c = to->CreateBody(&d);
        for (const b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();  // copied by CreateFixture
            fd.density = f->GetDensity();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.restitutionThreshold = f->GetRestitutionThreshold();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            c->CreateFixture(&fd);
            ++fixtures;
        }
        if (d.type == b2_dynamicBody) {
            b2MassData md;
            b->GetMassData(&md);
            c->SetMassData(&md);
        }
        ++bodies;
    }
    return to;
}

struct Bench {
    Pick pick;
    std::unique_ptr<b2World> raw;
    int bodies = 0, fixtures = 0;
    double rawAccumulator = 0;
    double rawPerFrame = 0;  // seconds, from the latest raw round
    double bestRaw = 0, bestFrame = 0;
} g;

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

void RawFrames(benchmark::State& st) {
    const float dt = eng::Time::fixedDeltaTime();
    const int vel = eng::Physics2D::velocityIterations(), pos = eng::Physics2D::positionIterations();
    double t0 = Now();
    for (auto _ : st) {
        // The engine's fixed-step clock: as many 0.02 s steps as the frame's time has room for.
        g.rawAccumulator += kFrame;
        while (g.rawAccumulator >= dt - 1e-6) {
            g.raw->Step(dt, vel, pos);
            g.rawAccumulator -= dt;
        }
    }
    g.rawPerFrame = (Now() - t0) / static_cast<double>(st.iterations());
    if (g.bestRaw == 0 || g.rawPerFrame < g.bestRaw) g.bestRaw = g.rawPerFrame;
    st.counters["bodies"] = g.bodies;
    st.counters["fixtures"] = g.fixtures;
}

void EngineFrames(benchmark::State& st) {
    double t0 = Now();
    for (auto _ : st) eng::Runtime::Step(kFrame);
    double perFrame = (Now() - t0) / static_cast<double>(st.iterations());
    if (g.bestFrame == 0 || perFrame < g.bestFrame) g.bestFrame = perFrame;
    st.counters["objects"] = static_cast<double>(eng::Scene::ObjectCount());
    st.counters["ratio"] = g.rawPerFrame > 0 ? perFrame / g.rawPerFrame : 0;
}

} // namespace

int main(int argc, char** argv) {
    eng::Log::SetMinLevel(eng::LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    g.pick = LargestLevel(GAME_ASSETS_DIR);
    if (g.pick.path.empty()) {
        std::fprintf(stderr, "no demo level found under %s\n", GAME_ASSETS_DIR);
        return 1;
    }
    if (!BootInto(g.pick)) {
        std::fprintf(stderr, "level %s did not start\n", g.pick.path.c_str());
        return 1;
    }
    g.raw = CopyWorld(*eng::physics_detail::World::Get().world, g.bodies, g.fixtures);
    std::printf("level %s: %d objects in its template, %zu in the scene, %d bodies, %d fixtures\n", g.pick.path.c_str(),
                g.pick.objects, eng::Scene::ObjectCount(), g.bodies, g.fixtures);
    for (int r = 0; r < kRounds; ++r) {
        benchmark::RegisterBenchmark("Level/RawBox2D", RawFrames)->Iterations(kFramesPerRound)->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark("Level/Frame", EngineFrames)->Iterations(kFramesPerRound)->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    if (g.bestRaw > 0)
        std::printf("\nframe of %s / raw Box2D (fastest of %d rounds): %.1f us vs %.1f us, ratio %.2f\n", g.pick.path.c_str(),
                    kRounds, g.bestFrame * 1e6, g.bestRaw * 1e6, g.bestFrame / g.bestRaw);
    benchmark::Shutdown();
    eng::Runtime::ApplicationQuit();
    eng::Runtime::Reset();
    eng::Audio::Shutdown();
    eng::Platform::Stop();
    eng::RenderSystem::Shutdown();
    return 0;
}
