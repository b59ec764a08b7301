// Advancing many running tweens for one frame.
#include "engine/anim/Tween.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

void BM_TweensOneFrame(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    eng::Runtime::Reset();
    eng::Tweens::KillAll();
    // Sized once and not grown afterwards, because the float tweens keep raw pointers to its
    // elements.
    std::vector<float> values(n, 0.0f);
    std::vector<eng::GameObject*> objects;
    for (int i = 0; i < n; ++i) {
        if (i % 2 == 0) {
            auto* go = eng::GameObject::Create("t");
            objects.push_back(go);
            // At 1/60 s a frame, a 1e6 s tween needs 60 million frames to run through, so the load
            // stays steady while timed.
            eng::DOMove(go->transform(), {10, 5, 0}, 1e6f).SetLoops(-1, eng::LoopType::Yoyo);
        } else {
            float* v = &values[i];
            eng::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1e6f).SetEase(eng::Ease::InOutSine);
        }
    }
    for (auto _ : state) eng::Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f);
    // One item is one tween advanced by one frame, so a frame counts 10000.
    state.SetItemsProcessed(state.iterations() * n);
    // The float tweens point into values, so they go before it leaves scope.
    eng::Tweens::KillAll();
    eng::Runtime::Reset();
}
BENCHMARK(BM_TweensOneFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
