// A level frame with 50 patrolling, hopping ground monsters (the shipped template: body, parts,
// skeleton, coin burst) beside raw Box2D stepping a copy of the same world (every body and
// fixture) with the monsters' bodies on the same walking rule, in one process. The figures: the ratio of the two frame times and the cost of one monster.
#include "bench/CopyWorld.h"
#include "core/GameBoot.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "monsters/base/ObjectMonsterGroundJump.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {
constexpr int kMonsters = 50;
constexpr float kDt = 0.02f;  // one physics step per frame
constexpr float kSpeed = 2.5f;
constexpr float kSpan = 6;

float StartX(int i) { return i * 3.0f - kMonsters * 1.5f; }

// The level as the engine holds it: the ground and the 50 monsters, a few frames in.
void BuildLevel() {
    eng::Runtime::Reset();
    eng::Log::SetMinLevel(eng::LogLevel::Warning);
    eng::Layers::SetName(8, "ground");
    eng::Catalogue::Clear();
    game::GameBoot::RegisterContent(GAME_ASSETS_DIR);
    auto* ground = eng::GameObject::Create("ground");
    ground->setLayer(8);
    ground->setTag("ground");
    ground->transform().setPosition({0, -0.5f, 0});
    ground->AddComponent<eng::BoxCollider2D>()->size = {400, 1};
    for (int i = 0; i < kMonsters; ++i) {
        eng::InstantiateOptions opt;
        opt.position = eng::Vec3{StartX(i), 0.05f, 0};
        eng::Templates::Instantiate("monsters/ground-jump", opt);
    }
    eng::Runtime::StepFrames(5, kDt);
}

void LevelFrame(benchmark::State& state) {
    BuildLevel();
    for (auto _ : state) eng::Runtime::StepFrames(1, kDt);
    eng::Runtime::Reset();
}

// The same world on Box2D alone: a copy of every body and fixture the level holds (the monsters'
// bodies, parts and triggers, the ground) made once the level has run its first frames, the
// monsters' bodies walking their span and hopping every 2.5 s.
void RawBox2D(benchmark::State& state) {
    BuildLevel();
    std::set<const b2Body*> walkers;
    for (auto* m : eng::Scene::FindObjectsOfType<game::ObjectMonsterGroundJump>())
        if (auto* rb = m->GetComponent<eng::Rigidbody2D>(); rb && rb->body()) walkers.insert(rb->body());
    const b2World& engineWorld = *eng::physics_detail::World::Get().world;
    int bodyCount = 0, fixtureCount = 0;
    auto world = benchrun::CopyWorld(engineWorld, bodyCount, fixtureCount);
    // The copy's list runs in the engine's order: the walkers are found by their place in it.
    std::vector<b2Body*> bodies;
    for (const b2Body *a = engineWorld.GetBodyList(), *b = world->GetBodyList(); a && b; a = a->GetNext(), b = b->GetNext())
        if (walkers.count(a)) bodies.push_back(const_cast<b2Body*>(b));
    eng::Runtime::Reset();
    std::vector<float> dir(bodies.size(), 1), home(bodies.size());
    for (std::size_t i = 0; i < bodies.size(); ++i) home[i] = bodies[i]->GetPosition().x;
    int step = 0;
    for (auto _ : state) {
        ++step;
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            b2Body* b = bodies[i];
            const float x = b->GetPosition().x;
            if (dir[i] > 0 && x >= home[i] + kSpan / 2) dir[i] = -1;
            else if (dir[i] < 0 && x <= home[i] - kSpan / 2) dir[i] = 1;
            b2Vec2 v = b->GetLinearVelocity();
            b->SetLinearVelocity({kSpeed * dir[i], step % 125 == 0 ? 7.0f : v.y});
        }
        world->Step(kDt, eng::Physics2D::velocityIterations(), eng::Physics2D::positionIterations());
    }
    state.counters["bodies"] = bodyCount;
    state.counters["fixtures"] = fixtureCount;
    state.counters["walkers"] = static_cast<double>(bodies.size());
}

std::map<std::string, double> g_cpu;

class Keep : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            const std::string name = r.benchmark_name().substr(0, r.benchmark_name().find('/'));
            const double us = r.GetAdjustedCPUTime();
            if (!g_cpu.count(name) || us < g_cpu[name]) g_cpu[name] = us;
        }
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    BENCHMARK(LevelFrame)->Iterations(600)->Repetitions(3)->Unit(benchmark::kMicrosecond);
    BENCHMARK(RawBox2D)->Iterations(600)->Repetitions(3)->Unit(benchmark::kMicrosecond);
    Keep reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double level = g_cpu["LevelFrame"], raw = g_cpu["RawBox2D"];
    std::printf("\n%d monsters: level frame %.1f us, raw Box2D step %.1f us, ratio %.2f, %.2f us per monster "
                "(%.2f us of it over raw Box2D)\n",
                kMonsters, level, raw, raw > 0 ? level / raw : 0, level / kMonsters, (level - raw) / kMonsters);
    return 0;
}
