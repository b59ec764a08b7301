// The tutorial spotlight: the opening shrinks onto the object, the hand comes after, and a
// withdrawal in between leaves no hand behind.
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "play/hub/GameController.h"
#include "scene/hud/TutorialObjectMask.h"
#include "tests/support/EngineFixture.h"

using game::GameController;
using game::TutorialObjectMask;

namespace {

// Builds the mask's objects by hand instead of loading them. The hand sits beside the overlay and
// not below it, so hiding the overlay does not hide the hand, and the tests check the two
// separately.
class Spotlight : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto* root = eng::GameObject::Create("spotlight");
        mask = root->AddComponent<TutorialObjectMask>();
        overlay = eng::GameObject::Create("overlay", &root->transform());
        auto* opening = eng::GameObject::Create("opening", &overlay->transform());
        mask->m_mask = opening->AddComponent<eng::RectTransform>();
        auto* band = eng::GameObject::Create("shade-left", &opening->transform());
        left = band->AddComponent<eng::RectTransform>();
        hand = eng::GameObject::Create("hand", &root->transform());
        mask->m_maskObject = overlay;
        mask->m_hand = hand;
        target = eng::GameObject::Create("flower");
        target->transform().setPosition({3, 2, 0});
        // The references are set before this frame, so the component has them when it first runs.
        // The overlay is expected to be hidden afterwards.
        Frames(1);
    }
    void TearDown() override {
        // The events are static and outlive the test, so listeners are dropped before the engine
        // objects go.
        GameController::ClearAll();
        EngineTest::TearDown();
    }
    TutorialObjectMask* mask = nullptr;
    eng::GameObject *overlay = nullptr, *hand = nullptr, *target = nullptr;
    eng::RectTransform* left = nullptr;
};

TEST_F(Spotlight, ShrinksFrom5000To500OverASecondThenShowsTheHand) {
    EXPECT_FALSE(overlay->activeSelf());
    GameController::TutorialObjectIngame(&target->transform(), true);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_FLOAT_EQ(mask->openingSize(), 5000);
    EXPECT_FALSE(hand->activeSelf());
    Frames(6);
    const float early = mask->openingSize();
    EXPECT_LT(early, 5000);
    EXPECT_GT(early, 500);
    // A linear shrink would have lost 4500 * 6 / 60 = 450 after six frames. Easing out has to have
    // lost more, so the size is below 4550.
    EXPECT_GT(5000 - early, (5000 - 500) * 6 / 60.0f) << "ease out: fast at first";
    EXPECT_EQ(mask->m_mask->sizeDelta().y, early) << "always square";
    // 62 frames in all, just past the 60 of the one-second shrink.
    Frames(56);
    EXPECT_FLOAT_EQ(mask->openingSize(), 500);
    EXPECT_TRUE(hand->activeSelf());
    EXPECT_FLOAT_EQ(left->sizeDelta().y, 500 + 2 * TutorialObjectMask::kShade) << "the shade closes round the opening";
    EXPECT_EQ(mask->m_mask->transform().position().xy(), (eng::Vec2{3, 2}));

    // Opening and hand keep following a moving target after the shrink has ended.
    target->transform().setPosition({-1, 4, 0});
    Frames(1);
    EXPECT_EQ(mask->m_mask->transform().position().xy(), (eng::Vec2{-1, 4}));
    EXPECT_EQ(hand->transform().position().xy(), (eng::Vec2{-1, 4}));
}

TEST_F(Spotlight, AWithdrawalWhileShrinkingHidesAllAndNoHandFollows) {
    GameController::TutorialObjectIngame(&target->transform(), true);
    Frames(20);
    GameController::TutorialObjectIngame(&target->transform(), false);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_FALSE(hand->activeSelf());
    // 80 frames since the request, well past frame 60, where the hand would have come.
    Frames(60);
    EXPECT_FALSE(hand->activeSelf());
}

} // namespace
