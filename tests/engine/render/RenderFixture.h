#pragma once
#include "engine/anim/Tween.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/EngineFixture.h"

namespace test {

// A clean engine with the null backend and a 10 x 5.625 unit view of 640 x 360 pixels at the origin.
class RenderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::Tweens::KillAll();
        eng::RenderSystem::Init(eng::BackendKind::Null, 640, 360);
        eng::RenderView v;
        v.pixelWidth = 640;
        v.pixelHeight = 360;
        v.halfHeight = 2.8125f;
        eng::RenderSystem::SetView(v);
        eng::DrawList::World().Clear();
        eng::DrawList::Screen().Clear();
    }
    void TearDown() override {
        eng::Tweens::KillAll();
        EngineTest::TearDown();
        eng::RenderSystem::Shutdown();
    }
};

} // namespace test
