// The shipped control panel (the game HUD's subtree) under a finger and a mouse.
#include "core/MainModel.h"
#include "engine/assets/Template.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/camera/ScreenMetrics.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/game/BallFixture.h"

#include <cstdlib>
#include <fstream>
#include <string>

using game::GameController;
using game::InputController;
using game::MainModel;

namespace {

// The panel is driven through the event system at the buttons' places on the screen, so its
// layout, its references and its pointer wiring are tested together with InputController.
class InputPanelContentTest : public test::BallTest {
protected:
    static constexpr int kW = 1920, kH = 1080;

    void SetUp() override {
        BallTest::SetUp();
        MainModel::Reset();
        eng::ScreenMetrics::Reset();
        eng::ScreenMetrics::SetSize(kW, kH);
        eng::EventSystem::Reset();
        // The panel as the game content ships it, on a plain screen-sized canvas, so the paths of
        // its references stay those of the content.
        std::ifstream in(std::string(GAME_ASSETS_DIR) + "/objects/content-game.json");
        eng::Json content = eng::Json::parse(in);
        // Stays null if the HUD or its InputPanel is renamed or moved to another depth, since the
        // search looks at just these two levels. The assertion below stops the set-up in that
        // case.
        eng::Json panelTpl;
        for (auto& child : content["children"])
            if (child.value("name", "") == "HUD")
                for (auto& c : child["children"])
                    if (c.value("name", "") == "InputPanel") panelTpl = c;
        ASSERT_FALSE(panelTpl.is_null()) << "the HUD carries the control panel";
        eng::Json root = {{"name", "GameContent"},
                          {"children", {{{"name", "HUD"},
                                         {"components", {{{"type", "RectTransform"}}, {{"type", "Canvas"}}}},
                                         {"children", {panelTpl}}}}}};
        content_ = eng::Templates::Instantiate(root, "test-panel");
        ASSERT_NE(content_, nullptr);
        // The panel hides itself until the level is ready, so the search has to include inactive
        // objects.
        panel = content_->GetComponentInChildren<InputController>(true);
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(log.Contains("dangling")) << "every button reference resolves";
        // The five actions share one type, which lets a single handler tell them apart by address.
        // The pointer is captured by value because the loop variable is gone when the events are
        // raised.
        for (auto* e : {&InputController::leftAction, &InputController::rightAction, &InputController::jumpAction,
                        &InputController::releaseMove, &InputController::releaseJump})
            e->Add([this, e] {
                frame += e == &InputController::leftAction    ? "L"
                         : e == &InputController::rightAction ? "R"
                         : e == &InputController::jumpAction  ? "J"
                         : e == &InputController::releaseMove ? "-"
                                                               : "^";
            });
        // This shows the panel, and the canvas update after it lays the panel out. At reads
        // positions, so it can be used only once both are done.
        GameController::ReadyPlay();
        eng::Canvas::ForceUpdateCanvases();
    }
    void TearDown() override {
        eng::EventSystem::Reset();
        eng::ScreenMetrics::Reset();
        MainModel::Reset();
        BallTest::TearDown();
    }
    // The window pixel (y down) at the centre of a button.
    eng::Vec2 At(const eng::Ref<eng::GameObject>& button) const {
        // Canvas positions count y upwards and pointer positions count it downwards. With a height
        // of 1080, a button at y 200 lies at pixel row 880. The result is right as long as one
        // canvas unit is one pixel.
        eng::Vec3 p = button->transform().position();
        return {p.x, kH - p.y};
    }
    std::string Step() {
        frame.clear();
        Frames(1);
        return frame;
    }
    eng::GameObject* content_ = nullptr;
    InputController* panel = nullptr;
    std::string frame;
};

TEST_F(InputPanelContentTest, AFingerHoldsTheButtonItIsOn) {
    EXPECT_TRUE(panel->gameObject().activeInHierarchy());
    eng::EventSystem::PointerDown(1, At(panel->m_buttonRight));
    EXPECT_EQ(Step(), "R");
    EXPECT_EQ(Step(), "R") << "held, not tapped";
    // One move both leaves the right button and enters the left one, so the next frame sees L and
    // no trace of R.
    eng::EventSystem::PointerMove(1, At(panel->m_buttonLeft));
    EXPECT_EQ(Step(), "L") << "sliding across moves the hold";
    eng::EventSystem::PointerMove(1, {kW / 2.0f, kH / 2.0f});
    EXPECT_EQ(Step(), "-") << "off every button: nothing held";
    eng::EventSystem::PointerMove(1, At(panel->m_buttonRight));
    EXPECT_EQ(Step(), "R") << "back on while still down";
    eng::EventSystem::PointerUp(1, At(panel->m_buttonRight));
    EXPECT_EQ(Step(), "-");

    // A second finger jumps while the first rolls.
    eng::EventSystem::PointerDown(1, At(panel->m_buttonRight));
    eng::EventSystem::PointerDown(2, At(panel->m_buttonJump));
    EXPECT_EQ(Step(), "RJ");
    eng::EventSystem::PointerUp(2, At(panel->m_buttonJump));
    // The ^ survives Step's clearing, so the event system delivers the lift during the frame and
    // not inside PointerUp. It comes before the panel raises its actions, hence ^R and not R^.
    EXPECT_EQ(Step(), "^R") << "lifting off the jump button releases the jump";
}

TEST_F(InputPanelContentTest, AHoveringMouseHoldsNothing) {
    // The pointer is over the button but not down. Entering a button counts as a hold only for a
    // pressed pointer, or a passing mouse would roll the ball.
    eng::EventSystem::PointerMove(0, At(panel->m_buttonLeft));
    EXPECT_EQ(Step(), "-");
    eng::EventSystem::PointerDown(0, At(panel->m_buttonLeft));
    EXPECT_EQ(Step(), "L");
    eng::EventSystem::PointerUp(0, At(panel->m_buttonLeft));
    EXPECT_EQ(Step(), "-");
}

TEST_F(InputPanelContentTest, TheSwapButtonIsClickable) {
    EXPECT_FALSE(panel->m_buttonSwapSkin->activeSelf()) << "nothing to swap yet";
    std::vector<std::string> worn;
    GameController::swapSkinEvent.Add([&](std::string s) { worn.push_back(s); });
    // The skin has to be stored before the event is raised, because an empty one leaves the button
    // hidden.
    MainModel::m_swapableSkin = "12";
    GameController::buySkinIngameEvent.Raise(std::string("12"), eng::Vec3{});
    ASSERT_TRUE(panel->m_buttonSwapSkin->activeSelf());
    ASSERT_NE(panel->m_swapGraphic.get(), nullptr) << "the button shows the character";
    // The character's flight to the button takes about a second, so this moment falls into the pop
    // that follows, which is what the optional picture shows.
    Seconds(1.4f);
    if (const char* out = std::getenv("PANEL_SCREENSHOT")) {
        eng::RenderSystem::Init(eng::BackendKind::Software, kW, kH);
        eng::RenderSystem::RequestScreenshot(out);
        Frames(1);
        eng::RenderSystem::Shutdown();
    }
    Seconds(1.2f);  // the flight and the pop are over
    // The button was hidden when the canvas was last forced to update, so its place is brought up
    // to date before At reads it.
    eng::Canvas::ForceUpdateCanvases();
    eng::EventSystem::PointerDown(1, At(panel->m_buttonSwapSkin));
    eng::EventSystem::PointerUp(1, At(panel->m_buttonSwapSkin));
    // The click is delivered with the frame. A press and a lift on the same button make one click,
    // and thus one swap.
    Frames(1);
    EXPECT_EQ(worn, (std::vector<std::string>{"12"}));
}

} // namespace
