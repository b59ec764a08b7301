// The runtime's own costs: instantiating a large template (beside parsing the same JSON, which is
// the floor any loader pays), and one frame of many behaviours with waiting routines.
#include "engine/assets/Template.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <benchmark/benchmark.h>

using namespace eng;

namespace {
class Spinner : public Behaviour {
public:
    ENGINE_COMPONENT(Spinner, Behaviour)
    float m_speed = 90;
    int m_ticks = 0;
    // Declares m_speed under the name the template's JSON uses for it, where the values 10 to 14
    // replace the default of 90.
    static void DeclareFields(FieldSet<Spinner>& f) { ENGINE_FIELDS(f, m_speed); }
    // Uses a constant 0.016 instead of the frame's time, so every update does the same work: at
    // the default speed, a turn of 1.44.
    void Update() override { transform().Rotate(m_speed * 0.016f); }
};
ENGINE_REGISTER(Spinner)

std::string ThousandObjectTemplate() {
    // One root with 1000 direct children, each with a tag, a position and one Spinner. Item 8, for
    // example, sits at (4, 1, 0) with speed 13.
    Json root = {{"name", "Root"}, {"children", Json::array()}};
    for (int i = 0; i < 1000; ++i)
        root["children"].push_back({{"name", "Item" + std::to_string(i)},
                                    {"tag", "Coin"},
                                    {"transform", {{"position", {i * 0.5, (i % 7) * 1.0, 0}}}},
                                    {"components", {{{"type", "Spinner"}, {"m_speed", 10 + i % 5}}}}});
    return root.dump();
}

// The routine keeps the raw pointer across its waits, so the counter must outlive every routine
// started with it.
Routine IWaitForever(int* ticks) {
    for (;;) {
        co_await Wait::Seconds(0.5f);
        ++*ticks;
    }
}
} // namespace

static void BM_ParseTemplateJson(benchmark::State& st) {
    std::string text = ThousandObjectTemplate();
    for (auto _ : st) {
        Json j = Json::parse(text);
        benchmark::DoNotOptimize(j);
    }
}
BENCHMARK(BM_ParseTemplateJson)->Unit(benchmark::kMillisecond);

// Parse plus instantiate, so the ratio to the parse alone is the loader's own cost.
static void BM_InstantiateTemplate(benchmark::State& st) {
    Runtime::Reset();
    std::string text = ThousandObjectTemplate();
    for (auto _ : st) {
        Json j = Json::parse(text);
        GameObject* go = Templates::Instantiate(j, "bench");
        benchmark::DoNotOptimize(go);
        // The destruction is not timed, but it must happen on each pass, or every iteration would
        // leave another 1001 objects in the scene.
        st.PauseTiming();
        DestroyImmediate(go);
        st.ResumeTiming();
    }
    Runtime::Reset();
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMillisecond);

static void BM_FrameOfThousandBehaviours(benchmark::State& st) {
    Runtime::Reset();
    int ticks = 0;
    for (int i = 0; i < 1000; ++i) {
        auto* s = GameObject::Create("s" + std::to_string(i))->AddComponent<Spinner>();
        // All the routines share one counter. With half-second waits and steps of 1/60 s, a
        // routine resumes about once in 30 frames, so in most frames it is only waiting.
        s->StartRoutine(IWaitForever(&ticks));
    }
    // One frame is taken untimed so that work belonging to the objects' first frame does not
    // count.
    Runtime::Step(1.0f / 60);
    for (auto _ : st) Runtime::Step(1.0f / 60);
    benchmark::DoNotOptimize(ticks);
    // Clears the scene while ticks is still in scope, since the routines point to it.
    Runtime::Reset();
}
BENCHMARK(BM_FrameOfThousandBehaviours)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
