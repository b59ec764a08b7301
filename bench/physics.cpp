// The physics layer against the same worlds built straight on Box2D, in one process.
// Each case steps a fixed number of 0.02 s steps from the same start, so both sides do the same
// simulation work; the figure is the ratio of their times (printed at the end).
#include "bench/PhysicsWorlds.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/base/Log.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {
using namespace benchphys;
constexpr int kSteps = 300;

void RawCase(benchmark::State& state, int zones) {
    int n = static_cast<int>(state.range(0));
    auto raw = std::make_unique<Raw>(n, zones);
    for (auto _ : state) raw->world.Step(kDt, 8, 3);
    state.counters["bodies"] = n;
    // Where the bodies ended: equal on both sides when they ran the same simulation.
    double sum = 0;
    for (b2Body* b = raw->world.GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) sum += b->GetPosition().y;
    state.counters["height_sum"] = sum;
}

void EngineCase(benchmark::State& state, int zones) {
    int n = static_cast<int>(state.range(0));
    BuildEngine(n, zones);
    for (auto _ : state) eng::Runtime::Step(kDt);
    state.counters["bodies"] = n;
    double sum = 0;
    for (auto* rb : eng::Scene::FindObjectsOfType<eng::Rigidbody2D>()) sum += rb->position().y;
    state.counters["height_sum"] = sum;
    eng::Runtime::Reset();
}

// Keeps the fastest step time of each case over the rounds (noise on a shared machine only adds).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> best;
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (auto& r : runs) {
            if (r.run_type != Run::RT_Iteration) continue;
            std::string name = r.run_name.function_name;
            double t = r.GetAdjustedCPUTime();
            auto it = best.find(name);
            if (it == best.end() || t < it->second) best[name] = t;
        }
    }
};
} // namespace

int main(int argc, char** argv) {
    eng::Log::SetMinLevel(eng::LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    // Rounds alternate the raw world and the engine so both see the same machine load.
    const int rounds = 7;
    struct Case {
        const char* name;
        int bodies, zones;
    };
    const Case cases[] = {{"Bodies/100", 100, 0}, {"Bodies/500", 500, 0}, {"Bodies/2000", 2000, 0}, {"Triggers/500", 500, 500}};
    for (int r = 0; r < rounds; ++r)
        for (const Case& c : cases) {
            int zones = c.zones;
            benchmark::RegisterBenchmark((std::string("Raw/") + c.name).c_str(),
                                         [zones](benchmark::State& s) { RawCase(s, zones); })
                ->Arg(c.bodies)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark((std::string("Engine/") + c.name).c_str(),
                                         [zones](benchmark::State& s) { EngineCase(s, zones); })
                ->Arg(c.bodies)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);
        }
    RatioReporter rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    std::printf("\nengine / raw Box2D (fastest of %d rounds, CPU time per step)\n", rounds);
    for (const Case& c : cases) {
        auto e = rep.best.find(std::string("Engine/") + c.name);
        auto w = rep.best.find(std::string("Raw/") + c.name);
        if (e == rep.best.end() || w == rep.best.end() || w->second <= 0) continue;
        std::printf("  %-14s %9.1f us vs %9.1f us  ratio %.3f\n", c.name, e->second, w->second, e->second / w->second);
    }
    benchmark::Shutdown();
    return 0;
}
