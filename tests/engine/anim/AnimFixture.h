#pragma once
#include "engine/anim/Tween.h"
#include "tests/support/EngineFixture.h"

namespace test {

// Engine reset plus no tweens left over from an earlier test.
class AnimTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::Tweens::KillAll();
        eng::Tweens::setDefaultEase(eng::Ease::OutQuad);
        eng::Tweens::setTimeScale(1);
    }
    void TearDown() override {
        eng::Tweens::KillAll();
        EngineTest::TearDown();
    }
};

} // namespace test
