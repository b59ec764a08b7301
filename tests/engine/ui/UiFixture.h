/*
 * Gives each test a fresh 800x600 screen with one root canvas, and puts the shared engine state
 * back afterwards. Tests place boxes under that canvas and drive the static event system with Tap
 * and Drag, which run frames so that the input takes effect.
 */
#pragma once
// A screen-sized overlay canvas, drawn every frame, and pointer helpers for UI tests.
#include "engine/render/DrawList.h"
#include "engine/render/camera/ScreenMetrics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/EngineFixture.h"

namespace uitest {

class UiTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::ScreenMetrics::Reset();
        // The size is set before the canvas exists, so its first forced update already works with
        // 800x600.
        eng::ScreenMetrics::SetSize(800, 600);
        eng::EventSystem::Reset();
        // Nothing paints here: the tests read the lists themselves.
        eng::Canvas::SetDrawWithoutPainting(true);
        canvasRt = eng::CreateUIObject("Canvas", nullptr);
        canvas = canvasRt->gameObject().AddComponent<eng::Canvas>();
        eng::Canvas::ForceUpdateCanvases();
    }
    void TearDown() override {
        eng::EventSystem::Reset();
        eng::DrawList::Screen().Clear();
        eng::DrawList::World().Clear();
        eng::ScreenMetrics::Reset();
        EngineTest::TearDown();
        eng::Canvas::SetDrawWithoutPainting(false);
    }
    // A box of `size` at `pos` from its parent's centre.
    eng::RectTransform* Box(const char* name, eng::Transform* parent, eng::Vec2 pos, eng::Vec2 size) {
        // Positions here run y up, unlike pointer positions: {-300, -200} on the root canvas is
        // window pixel (100, 500).
        auto* rt = eng::CreateUIObject(name, parent ? parent : &canvasRt->transform());
        rt->setSizeDelta(size);
        rt->setAnchoredPosition(pos);
        return rt;
    }
    // Window pixels, y down.
    void Tap(eng::Vec2 p) {
        eng::EventSystem::PointerDown(0, p);
        eng::EventSystem::PointerUp(0, p);
        Frames(1);
    }
    void Drag(eng::Vec2 from, eng::Vec2 to, int steps, int framesPerStep = 1) {
        eng::EventSystem::PointerDown(0, from);
        Frames(1);
        for (int i = 1; i <= steps; ++i) {
            // Starting at 1 makes the last move land exactly on the target: 4 steps from 0 to 100
            // visit 25, 50, 75 and 100. With 0 steps there is no move, only the release.
            eng::EventSystem::PointerMove(0, eng::Vec2::Lerp(from, to, static_cast<float>(i) / steps));
            Frames(framesPerStep);
        }
        eng::EventSystem::PointerUp(0, to);
        Frames(1);
    }
    eng::RectTransform* canvasRt = nullptr;
    eng::Canvas* canvas = nullptr;
};

} // namespace uitest
