// UI and camera costs per frame: laying out and drawing a long scrolled list (the skin store's
// size and beyond), still and with one text changing each frame, hit-testing taps over it, and
// the camera director with many virtual cameras and running shakes.
#include "engine/render/DrawList.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/Impulse.h"
#include "engine/render/camera/ScreenMetrics.h"
#include "engine/render/camera/VirtualCamera.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

#include <benchmark/benchmark.h>
#include <string>

using namespace eng;

namespace {
// Builds a canvas holding a masked scroll view, whose content is a grid of buttons, each with a
// text label. Returns the canvas's rect, from which callers can reach the labels. Callers reset
// the runtime first, so only one list exists at a time.
RectTransform* BuildList(int items) {
    ScreenMetrics::SetSize(720, 1280);
    // What is timed includes the drawing, which frames that nothing paints leave out.
    Canvas::SetDrawWithoutPainting(true);
    auto* root = CreateUIObject("Canvas", nullptr);
    root->gameObject().AddComponent<Canvas>();
    auto* view = CreateUIObject("view", &root->transform());
    view->setSizeDelta({600, 1000});
    view->gameObject().AddComponent<RectMask2D>();
    auto* scroll = view->gameObject().AddComponent<ScrollRect>();
    auto* content = CreateUIObject("content", &view->transform());
    // Both anchors lie on the view's top edge and span its width, and the pivot is at the top too,
    // so the content keeps its top in place and grows downwards as its height changes.
    content->m_AnchorMin = {0, 1};
    content->m_AnchorMax = {1, 1};
    content->m_Pivot = {0.5f, 1};
    scroll->m_Content = content;
    auto* g = content->gameObject().AddComponent<GridLayoutGroup>();
    g->m_CellSize = {130, 160};
    g->m_Spacing = {10, 10};
    g->m_Constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    // Four columns take 4 * 130 + 3 * 10 = 550 of the view's 600. With 100 items there are 25
    // rows, 25 * 160 + 24 * 10 = 4240 high against a view of 1000, so most of the list lies
    // outside the mask.
    g->m_ConstraintCount = 4;
    // Takes the content's height from the grid's preferred height, so it follows the item count
    // without being computed here.
    content->gameObject().AddComponent<ContentSizeFitter>()->m_VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < items; ++i) {
        auto* item = CreateUIObject("item", &content->transform());
        auto* im = item->gameObject().AddComponent<Image>();
        im->m_Shape = ImageShape::RoundedRectangle;
        im->m_CornerRadius = 12;
        item->gameObject().AddComponent<Button>();
        auto* label = CreateUIObject("label", &item->transform());
        label->StretchToParent();
        label->gameObject().AddComponent<Text>()->setText("Skin " + std::to_string(i));
    }
    return root;
}

void BM_UiFrameLayoutAndDraw(benchmark::State& state) {
    Runtime::Reset();
    BuildList(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Runtime::Step(1.0f / 60.0f);
        // Reading the size keeps the draw output observable to the compiler. The list is then
        // emptied by hand, as no paint follows.
        benchmark::DoNotOptimize(DrawList::Screen().commands().size());
        DrawList::Screen().Clear();
    }
    Runtime::Reset();
}
BENCHMARK(BM_UiFrameLayoutAndDraw)->Arg(100)->Arg(400);

// The same list with one label's text changing every frame: the cost of a small change.
void BM_UiFrameOneTextChanges(benchmark::State& state) {
    Runtime::Reset();
    RectTransform* root = BuildList(static_cast<int>(state.range(0)));
    Text* label = root->gameObject().GetComponentInChildren<Text>();
    int n = 0;
    for (auto _ : state) {
        // Cycling through the digits 0 to 9 makes the text differ from one frame to the next while
        // its length stays the same.
        label->setText("Skin " + std::to_string(n++ % 10));
        Runtime::Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(DrawList::Screen().commands().size());
        DrawList::Screen().Clear();
    }
    Runtime::Reset();
}
BENCHMARK(BM_UiFrameOneTextChanges)->Arg(100)->Arg(400);

void BM_UiRaycast(benchmark::State& state) {
    Runtime::Reset();
    BuildList(static_cast<int>(state.range(0)));
    // The raycasts need laid-out rectangles, so one frame runs before timing; no further frame
    // runs in the loop.
    Runtime::Step(1.0f / 60.0f);
    float x = 100;
    for (auto _ : state) {
        // Sweeps the tap sideways at half the screen's height in steps of 7. After 604, the first
        // value past 600, it returns to 100, so hits do not all land on one item.
        x = x > 600 ? 100 : x + 7;
        benchmark::DoNotOptimize(EventSystem::RaycastTop({x, 640}));
    }
    Runtime::Reset();
}
BENCHMARK(BM_UiRaycast)->Arg(100)->Arg(400);

// Twenty virtual cameras follow one moving target, each with its own priority and an impulse
// listener. The run with argument 0 has no shakes and serves as the base: the difference from the
// run with 50 is what the shakes cost.
void BM_CameraDirectorWithShakes(benchmark::State& state) {
    Runtime::Reset();
    auto* camGo = GameObject::Create("cam");
    camGo->AddComponent<Camera>();
    camGo->AddComponent<CameraBrain>();
    auto* target = GameObject::Create("ball");
    for (int i = 0; i < 20; ++i) {
        auto* v = GameObject::Create("vcam")->AddComponent<VirtualCamera>();
        v->m_Follow = &target->transform();
        v->m_Priority = i;
        v->gameObject().AddComponent<ImpulseListener>();
    }
    auto* src = GameObject::Create("shaker")->AddComponent<ImpulseSource>();
    // Set before the impulses are generated, and long against a step of 1/60, so that they last
    // over many frames.
    src->m_ImpulseDefinition.m_ImpulseDuration = 1000;
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i) src->GenerateImpulse();
    float t = 0;
    for (auto _ : state) {
        t += 0.016f;
        // Moves the target every frame, so the cameras always have a new position to follow.
        target->transform().setPosition({t, std::sin(t), 0});
        Runtime::Step(1.0f / 60.0f);
    }
    // Impulses are cleared by a call of their own besides the scene's reset, so that the next run
    // starts without this one's shakes.
    ImpulseManager::Clear();
    Runtime::Reset();
}
BENCHMARK(BM_CameraDirectorWithShakes)->Arg(0)->Arg(50);
} // namespace

BENCHMARK_MAIN();
