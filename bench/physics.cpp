// The physics layer against the same worlds built straight on Box2D, in one process.
// Each case steps a fixed number of 0.02 s steps from the same start, so both sides do the same
// simulation work; the figure is the ratio of their times (printed at the end).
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
constexpr int kSteps = 300;
constexpr float kDt = 0.02f;
constexpr int kColumns = 50;

// Where body i starts: a grid over the ground, circles and boxes in turn.
b2Vec2 Place(int i) { return {(i % kColumns) * 0.7f - kColumns * 0.35f, 1.0f + (i / kColumns) * 0.7f}; }
bool IsCircle(int i) { return i % 2 == 0; }
// Trigger zone j of the trigger scene.
b2Vec2 ZonePlace(int j) { return {(j % kColumns) * 0.7f - kColumns * 0.35f, 2.0f + (j / kColumns) * 1.4f}; }

// --- raw Box2D ---

// Built in the order the engine makes its calls (bodies when their component wakes, shapes at the
// first sync), so both sides run the very same simulation.
struct Raw {
    b2World world{b2Vec2(0, -9.81f)};
    Raw(int bodies, int zones) {
        std::vector<b2Body*> dyn;
        for (int i = 0; i < bodies; ++i) {
            b2BodyDef bd;
            bd.type = b2_dynamicBody;
            bd.position = Place(i);
            bd.angularDamping = 0.05f;
            b2Body* b = world.CreateBody(&bd);
            b2MassData md{1, {0, 0}, 0};
            b->SetMassData(&md);
            dyn.push_back(b);
        }
        b2BodyDef gd;
        gd.position.Set(0, -0.5f);
        b2Body* g = world.CreateBody(&gd);
        b2PolygonShape ground;
        ground.SetAsBox(100, 0.5f);
        b2FixtureDef gf;
        gf.shape = &ground;
        gf.friction = 0.4f;
        g->CreateFixture(&gf);
        for (int j = 0; j < zones; ++j) {
            b2BodyDef zd;
            zd.position = ZonePlace(j);
            b2Body* z = world.CreateBody(&zd);
            b2PolygonShape box;
            box.SetAsBox(0.3f, 0.3f);
            b2FixtureDef zf;
            zf.shape = &box;
            zf.isSensor = true;
            zf.friction = 0.4f;
            z->CreateFixture(&zf);
        }
        for (int i = 0; i < bodies; ++i) {
            b2Body* b = dyn[static_cast<std::size_t>(i)];
            b2CircleShape c;
            c.m_radius = 0.25f;
            b2PolygonShape p;
            p.SetAsBox(0.25f, 0.25f);
            b2FixtureDef f;
            f.shape = IsCircle(i) ? static_cast<b2Shape*>(&c) : static_cast<b2Shape*>(&p);
            f.density = 1;
            f.friction = 0.4f;
            b->CreateFixture(&f);
            b->ResetMassData();
            b2MassData md;
            b->GetMassData(&md);
            md.I *= 1.0f / md.mass;
            md.mass = 1;
            b->SetMassData(&md);
        }
    }
};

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

// --- through the engine ---

void BuildEngine(int bodies, int zones) {
    using namespace eng;
    Runtime::Reset();
    auto* g = GameObject::Create("ground");
    g->transform().setPosition({0, -0.5f});
    g->AddComponent<BoxCollider2D>()->size = {200, 1};
    for (int j = 0; j < zones; ++j) {
        auto* z = GameObject::Create("zone");
        b2Vec2 p = ZonePlace(j);
        z->transform().setPosition({p.x, p.y});
        auto* c = z->AddComponent<BoxCollider2D>();
        c->size = {0.6f, 0.6f};
        c->isTrigger = true;
    }
    for (int i = 0; i < bodies; ++i) {
        auto* go = GameObject::Create(IsCircle(i) ? "ball" : "box");
        b2Vec2 p = Place(i);
        go->transform().setPosition({p.x, p.y});
        go->AddComponent<Rigidbody2D>();
        if (IsCircle(i)) go->AddComponent<CircleCollider2D>()->radius = 0.25f;
        else go->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
    }
    Physics2D::SyncTransforms();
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
