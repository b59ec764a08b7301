// A level frame with 50 patrolling, hopping ground monsters (the shipped template: body, parts,
// skeleton, coin burst) beside raw Box2D stepping the same 50 bodies with the same walking rule,
// in one process. The figures: the ratio of the two frame times and the cost of one monster.
#include "core/GameBoot.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Template.h"
#include "engine/base/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Runtime.h"
#include "monsters/base/ObjectMonsterGroundJump.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {
constexpr int kMonsters = 50;
constexpr float kDt = 0.02f;  // one physics step per frame
constexpr float kSpeed = 2.5f;
constexpr float kSpan = 6;

float StartX(int i) { return i * 3.0f - kMonsters * 1.5f; }

void LevelFrame(benchmark::State& state) {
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
    for (auto _ : state) eng::Runtime::StepFrames(1, kDt);
    eng::Runtime::Reset();
}

// The same bodies on Box2D alone: boxes under gravity 3, walking their span, hopping every 2.5 s.
void RawBox2D(benchmark::State& state) {
    b2World world(b2Vec2(0, -9.81f));
    b2BodyDef gd;
    gd.position.Set(0, -0.5f);
    b2PolygonShape gs;
    gs.SetAsBox(200, 0.5f);
    world.CreateBody(&gd)->CreateFixture(&gs, 0);
    std::vector<b2Body*> bodies;
    std::vector<float> dir(kMonsters, 1);
    for (int i = 0; i < kMonsters; ++i) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.fixedRotation = true;
        bd.gravityScale = 3;
        bd.position.Set(StartX(i), 0.5f);
        b2Body* b = world.CreateBody(&bd);
        b2PolygonShape box;
        box.SetAsBox(0.45f, 0.45f);
        b2FixtureDef f;
        f.shape = &box;
        f.density = 1;
        b->CreateFixture(&f);
        b2PolygonShape trigger;
        trigger.SetAsBox(0.6f, 0.62f, b2Vec2(0, 0.1f), 0);
        b2FixtureDef t;
        t.shape = &trigger;
        t.isSensor = true;
        b->CreateFixture(&t);
        bodies.push_back(b);
    }
    int step = 0;
    for (auto _ : state) {
        ++step;
        for (int i = 0; i < kMonsters; ++i) {
            b2Body* b = bodies[static_cast<std::size_t>(i)];
            const float x = b->GetPosition().x;
            if (dir[i] > 0 && x >= StartX(i) + kSpan / 2) dir[i] = -1;
            else if (dir[i] < 0 && x <= StartX(i) - kSpan / 2) dir[i] = 1;
            b2Vec2 v = b->GetLinearVelocity();
            b->SetLinearVelocity({kSpeed * dir[i], step % 125 == 0 ? 7.0f : v.y});
        }
        world.Step(kDt, 8, 3);
    }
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
