// A frame of the busiest mechanism level (the one with the most moving pieces: platforms,
// elevators, islands, rotators, gears, jelly, switches), headless, played by its input script
// with every mover running, beside plain Box2D stepping a copy of the same bodies at the same
// fixed step for as many frames, in the same run. The copy's kinematic bodies are driven to the
// places the engine's movers took them frame by frame, the way a kinematic move is made, and its
// dynamic bodies (the ball above all, rolling through the level) start each frame where the
// engine's stood, moving as they moved, and its static ones stand where the game put them, so both sides carry the same moving load and Box2D meets
// the same contacts. The figure is the counter "ratio" (engine frame / Box2D frame); "still_ratio"
// is the older figure against a copy whose dynamic bodies are left to themselves (the ball lies
// where the roll began).
#include "bench/LevelRun.h"
#include "core/LevelManager.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "play/hub/GameController.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <unordered_map>
#include <vector>

using namespace benchrun;

namespace {

constexpr int kRounds = 5;
// The mechanism levels and their places in the configured worlds.
struct Candidate {
    int world, level;
    const char* path;
};
constexpr Candidate kLevels[] = {{1, 2, "World2/Level3"}, {1, 3, "World2/Level4"}, {1, 5, "World2/Level6"}};
const char* kMoverTemplates[] = {"level/moving-platform", "level/moving-platform-key", "level/moveable-ground", "level/elevator-path",
                                 "level/elevator-arrow", "level/island-infinity", "level/island", "level/island-scale",
                                 "level/platform-scale", "level/platform-scale-music", "level/jelly", "level/rotate-bridge",
                                 "level/switch", "level/seesaw", "level/seesaw-light", "level/rock", "force/gear", "force/conveyor"};

int CountMovers(const nlohmann::json& o) {
    int n = 0;
    if (auto t = o.find("template"); t != o.end() && t->is_string())
        for (const char* m : kMoverTemplates) n += *t == m;
    if (auto c = o.find("children"); c != o.end() && c->is_array())
        for (const auto& child : *c) n += CountMovers(child);
    return n;
}

Candidate g_level{};
int g_movers = 0;
std::string g_script;
int g_rounds = kRounds;

// One played frame, out of line so that a profile can count only these
// (`valgrind --tool=callgrind --toggle-collect='*PlayedMechanismFrame*' build/bench/bench_mechanisms --rounds=1`).
[[gnu::noinline]] void PlayedMechanismFrame() { Frame(); }

// The copy's frame: each mover heads for where the engine's took it this frame, then the steps
// the game took. Out of line for the same reason (`--toggle-collect='*CopiedMechanismFrame*'`).
using Movers = std::vector<std::pair<const b2Body*, b2Body*>>;
// A dynamic body's state at a frame's start: where it stood, how it moved, whether it slept.
struct Motion {
    b2Vec2 at;
    float angle;
    b2Vec2 velocity;
    float spin;
    bool awake;
    bool gone;  // the engine's body was destroyed: the copy's keeps its own course
};
// Puts the copy's dynamic bodies where the engine's stood before the frame, moving as they moved,
// and its static ones where the game put them (the energy bean's triggers follow the ball); a body
// gone from the engine keeps its own course.
[[gnu::noinline]] void PlaceDynamicBodies(const Movers& dynamics, const std::vector<Motion>& row) {
    for (std::size_t d = 0; d < dynamics.size() && d < row.size(); ++d) {
        b2Body* b = dynamics[d].second;
        const Motion& m = row[d];
        if (m.gone) continue;
        if (b->GetPosition() != m.at || b->GetAngle() != m.angle) b->SetTransform(m.at, m.angle);
        if (b->GetType() != b2_dynamicBody) continue;
        b->SetLinearVelocity(m.velocity);
        b->SetAngularVelocity(m.spin);
        if (b->IsAwake() != m.awake) b->SetAwake(m.awake);
    }
}
[[gnu::noinline]] void CopiedMechanismFrame(b2World& raw, const Movers& movers, const std::vector<std::pair<b2Vec2, float>>& row,
                                            const Movers* dynamics, const std::vector<Motion>* start, int steps, float dt,
                                            int vel, int pos) {
    if (dynamics) PlaceDynamicBodies(*dynamics, *start);
    for (std::size_t m = 0; m < movers.size(); ++m) {
        b2Body* b = movers[m].second;
        const float span = dt * static_cast<float>(steps);
        b->SetLinearVelocity((1.0f / span) * (row[m].first - b->GetPosition()));
        b->SetAngularVelocity((row[m].second - b->GetAngle()) / span);
    }
    for (; steps > 0; --steps) raw.Step(dt, vel, pos);
}

void PlayRound(benchmark::State& st) {
    for (auto _ : st) {
        bool home = false;
        if (!PlayUpToTheRoll(st, g_level.world, g_level.level, g_script, home)) break;
        b2World& engineWorld = *eng::physics_detail::World::Get().world;
        int bodies = 0, fixtures = 0;
        auto raw = CopyWorld(engineWorld, bodies, fixtures);
        // The kinematic bodies of both worlds, paired in list order (the copy keeps it).
        // A second copy for the older figure, its dynamic bodies left to themselves.
        int stillBodies = 0, stillFixtures = 0;
        auto still = CopyWorld(engineWorld, stillBodies, stillFixtures);
        // The engine's bodies beside a copy's, the kinematic ones apart from the rest (dynamic, or
        // static the game may move).
        auto pairUp = [&engineWorld](b2World& copy, Movers& kinematic, Movers& rest) {
            for (const b2Body *a = engineWorld.GetBodyList(), *b = copy.GetBodyList(); a && b; a = a->GetNext(), b = b->GetNext())
                (a->GetType() == b2_kinematicBody ? kinematic : rest).emplace_back(a, const_cast<b2Body*>(b));
        };
        Movers movers, dynamics, stillMovers, stillRest;
        pairUp(*raw, movers, dynamics);
        pairUp(*still, stillMovers, stillRest);

        // Played: only the frames are timed; where each mover stood after each frame is noted
        // between them.
        std::vector<std::vector<std::pair<b2Vec2, float>>> poses;
        std::vector<std::vector<Motion>> starts;
        const auto& scan = eng::physics_detail::World::Get().contacts;
        const long long bodiesLooked = scan.scannedBodies, nearQueries = scan.nearQueries;
        int frames = 0;
        double played = 0;
        std::set<const b2Body*> alive;
        for (const b2Body* b = engineWorld.GetBodyList(); b; b = b->GetNext()) alive.insert(b);
        while (!home && frames < static_cast<int>(kMaxPlay * 60)) {
            auto& start = starts.emplace_back();
            for (auto& [src, dst] : dynamics) {
                if (!alive.count(src)) {
                    start.push_back({{}, 0, {}, 0, false, true});
                    continue;
                }
                start.push_back({src->GetPosition(), src->GetAngle(), src->GetLinearVelocity(), src->GetAngularVelocity(),
                                 src->IsAwake(), false});
            }
            const double t0 = Now();
            PlayedMechanismFrame();
            played += Now() - t0;
            ++frames;
            alive.clear();
            for (const b2Body* b = engineWorld.GetBodyList(); b; b = b->GetNext()) alive.insert(b);
            auto& row = poses.emplace_back();
            row.reserve(movers.size());
            for (auto& [src, dst] : movers) {
                if (alive.count(src)) row.emplace_back(src->GetPosition(), src->GetAngle());
                else row.emplace_back(dst->GetPosition(), dst->GetAngle());  // gone: it stands
            }
        }
        const double frameTime = played / frames;
        const std::size_t objects = eng::Scene::ObjectCount();

        const float dt = eng::Time::fixedDeltaTime();
        const int vel = eng::Physics2D::velocityIterations(), pos = eng::Physics2D::positionIterations();
        // Both copies are stepped frame by frame as the game was: the honest one, then the still one.
        auto stepCopy = [&](b2World& world, const Movers& drive, const Movers* placed) {
            double acc = 0;
            const double t0 = Now();
            for (int i = 0; i < frames; ++i) {
                acc += kFrame;
                int steps = 0;
                for (double a = acc; a >= dt - 1e-6; a -= dt) ++steps;
                if (steps == 0) continue;
                const auto f = static_cast<std::size_t>(i);
                CopiedMechanismFrame(world, drive, poses[f], placed, placed ? &starts[f] : nullptr, steps, dt, vel, pos);
                for (int s = 0; s < steps; ++s) acc -= dt;
            }
            return (Now() - t0) / frames;
        };
        const double rawTime = stepCopy(*raw, movers, &dynamics);
        const double stillTime = stepCopy(*still, stillMovers, nullptr);
        st.SetIterationTime(frameTime);
        st.counters["frame_us"] = frameTime * 1e6;
        st.counters["box2d_us"] = rawTime * 1e6;
        st.counters["ratio"] = frameTime / rawTime;
        st.counters["still_box2d_us"] = stillTime * 1e6;
        st.counters["still_ratio"] = frameTime / stillTime;
        st.counters["placed"] = static_cast<double>(dynamics.size());
        st.counters["frames"] = frames;
        st.counters["home"] = home ? 1 : 0;
        st.counters["objects"] = static_cast<double>(objects);
        st.counters["bodies"] = bodies;
        st.counters["kinematic"] = static_cast<double>(movers.size());
        st.counters["fixtures"] = fixtures;
        // What the kinematic-trigger scan did over the played frames: bodies it looked at, and
        // the broad-phase queries it needed for the still fixtures near them.
        st.counters["scanned"] = static_cast<double>(scan.scannedBodies - bodiesLooked);
        st.counters["scan_queries"] = static_cast<double>(scan.nearQueries - nearQueries);
        raw.reset();
        still.reset();
        TearDown();
    }
}

} // namespace

int main(int argc, char** argv) {
    eng::Log::SetMinLevel(eng::LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::string a = argv[i]; a.rfind("--rounds=", 0) == 0) g_rounds = std::max(1, std::atoi(a.c_str() + 9));
    for (const Candidate& c : kLevels) {
        std::ifstream f(std::string(GAME_ASSETS_DIR) + "/levels/" + c.path + ".json");
        nlohmann::json j = nlohmann::json::parse(f, nullptr, false);
        if (j.is_discarded()) continue;
        const int n = CountMovers(j);
        if (n > g_movers) g_movers = n, g_level = c;
    }
    if (!g_level.path) {
        std::fprintf(stderr, "no mechanism level found under %s\n", GAME_ASSETS_DIR);
        return 1;
    }
    std::string name = g_level.path;
    std::replace(name.begin(), name.end(), '/', '-');
    g_script = ReadText(std::string(GAME_ASSETS_DIR) + "/../tests/scripts/" + name + ".script");
    std::printf("level %s (%d moving pieces), %s\n", g_level.path, g_movers,
                g_script.empty() ? "no script: the ball stays where it starts" : "played by its script");
    eng::RenderSystem::Init(eng::BackendKind::Null, 960, 540, "bench");
    eng::Audio::Install(false);
    benchmark::RegisterBenchmark("Mechanisms/PlayedFrame", PlayRound)
        ->Iterations(1)
        ->Repetitions(g_rounds)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    eng::Audio::Shutdown();
    eng::Http::Shutdown();
    eng::RenderSystem::Shutdown();
    return 0;
}
