// Painting shapes to the software target.
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ShapesToSoftwareTarget(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    // Init's result is compared with the requested kind, so timings from another backend are never
    // reported under this name.
    if (eng::RenderSystem::Init(eng::BackendKind::Software, 1280, 720) != eng::BackendKind::Software) {
        state.SkipWithError("no software target");
        return;
    }
    eng::RenderView view = eng::RenderSystem::view();
    view.halfHeight = 10;
    eng::RenderSystem::SetView(view);
    auto* backend = eng::RenderSystem::backendObject();
    eng::DrawList& world = eng::DrawList::World();
    eng::DrawList& screen = eng::DrawList::Screen();
    auto fill = [&] {
        for (int i = 0; i < n; ++i) {
            eng::DrawCommand c;
            // x runs from -17 to 16.9 and y from -9.5 to 9.4, within the half height of 10 set
            // above. For i = 10, 370 % 340 = 30 gives x = -14, and 530 % 190 = 150 gives y = 5.5.
            float x = static_cast<float>((i * 37) % 340) / 10.0f - 17;
            float y = static_cast<float>((i * 53) % 190) / 10.0f - 9.5f;
            c.color = eng::Color(0.2f + (i % 5) * 0.15f, 0.5f, 1.0f - (i % 7) * 0.1f, 0.9f);
            // The four kinds alternate, so 2000 shapes are 500 of each, interleaved rather than
            // grouped by kind.
            switch (i % 4) {
                case 0: c.kind = eng::DrawKind::Circle; c.center = {x, y}; c.radius = 0.3f; break;
                case 1: c.kind = eng::DrawKind::Rect; c.rect = {x, y, 0.6f, 0.4f}; c.rotation = static_cast<float>(i % 90); break;
                case 2: c.kind = eng::DrawKind::RoundedRect; c.rect = {x, y, 0.8f, 0.5f}; c.cornerRadius = 0.15f; break;
                default: c.kind = eng::DrawKind::Polygon; c.points = {{x, y}, {x + 0.6f, y}, {x + 0.3f, y + 0.5f}}; break;
            }
            world.Add(std::move(c));
        }
    };
    for (auto _ : state) {
        // Building the commands, including each polygon's point list, stays out of the
        // measurement. The list must be refilled every time because it is cleared after painting;
        // those clears are timed.
        state.PauseTiming();
        fill();
        state.ResumeTiming();
        backend->Paint(eng::RenderSystem::view(), world, screen);
        world.Clear();
        screen.Clear();
    }
    // Counts shapes rather than paints, so the report also gives shapes per second.
    state.SetItemsProcessed(state.iterations() * n);
    eng::RenderSystem::Shutdown();
}
BENCHMARK(BM_ShapesToSoftwareTarget)->Arg(2000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
