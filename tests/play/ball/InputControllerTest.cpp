/*
 * Feeds an InputController with keys, pointer calls and GameController events, and checks which
 * static actions it raises in return. The fixture hooks six actions so that each appends one
 * character to a string, and Step clears the string, runs one frame and returns it. An expected
 * value such as LJ therefore checks both what was raised and in which order. The panel reports
 * nothing until GameController::ReadyPlay, and falls silent again while the player is stopped or
 * the input is switched off. Two tests go further and put a ball on the ground, to follow a key
 * through to the body's velocity.
 */
#include "core/MainModel.h"
#include "engine/platform/Device.h"
#include "play/hub/LevelContent.h"
#include "tests/support/game/BallFixture.h"

#include <string>

using game::GameController;
using game::InputController;

namespace {
// A choice the level would offer; the ball side only knows the offer.
class Gift : public game::ChoiceOffer {
public:
    ENGINE_COMPONENT(Gift, game::ChoiceOffer)
    const std::string& choiceIcon() const override { return icon; }
    // choiceIcon returns a reference, so the text has to live as long as the component.
    std::string icon;
};
ENGINE_REGISTER(Gift)

class InputControllerTest : public test::BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        game::MainModel::Reset();
        eng::Device::Reset();
        // No button is assigned here, so most tests run the panel with empty references. Those
        // about the choice set the buttons they need.
        auto* go = eng::GameObject::Create("input-panel");
        panel = go->AddComponent<InputController>();
        // L, R and J are the actions, F the fight, - means no direction is held, and ^ means the
        // jump button was let go.
        InputController::leftAction.Add([this] { frame += "L"; });
        InputController::rightAction.Add([this] { frame += "R"; });
        InputController::jumpAction.Add([this] { frame += "J"; });
        InputController::releaseMove.Add([this] { frame += "-"; });
        InputController::releaseJump.Add([this] { frame += "^"; });
        InputController::fightAction.Add([this] { frame += "F"; });
    }
    void TearDown() override {
        eng::Device::Reset();
        game::MainModel::Reset();
        BallTest::TearDown();
    }
    // What the panel raised in the next frame.
    std::string Step() {
        // Clearing at the start leaves the characters readable after Step returns. An event raised
        // between frames is then added to them, as when LJ becomes LJ^ in the button test.
        frame.clear();
        Frames(1);
        return frame;
    }
    InputController* panel = nullptr;
    std::string frame;
};
} // namespace

TEST_F(InputControllerTest, StaysSilentAndHiddenUntilTheLevelIsReady) {
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_EQ(Step(), "");
    GameController::ReadyPlay();
    EXPECT_TRUE(panel->gameObject().activeSelf());
    // The move release is raised in each frame without a direction, not just once on letting go.
    // An idle panel gives -, while an empty string means the panel isn't reading at all.
    EXPECT_EQ(Step(), "-") << "no direction held";
}

TEST_F(InputControllerTest, KeysBecomePerFrameActions) {
    GameController::ReadyPlay();
    eng::Input::PushKey("RightArrow", true);
    EXPECT_EQ(Step(), "R");
    eng::Input::PushKey("LeftArrow", true);
    // RightArrow is still down here, so both directions are held.
    EXPECT_EQ(Step(), "L") << "left wins over right";
    eng::Input::PushKey("Space", true);
    EXPECT_EQ(Step(), "LJ") << "direction first, then the jump";
    eng::Input::PushKey("LeftArrow", false);
    eng::Input::PushKey("RightArrow", false);
    // The move release comes after the jump, though a held direction comes before it: J- here, LJ
    // above.
    EXPECT_EQ(Step(), "J-");
    eng::Input::PushKey("Space", false);
    eng::Input::PushKey("S", true);
    // Letting go of Space adds no ^. In this fixture that mark comes from leaving the jump button.
    EXPECT_EQ(Step(), "-F");
}

TEST_F(InputControllerTest, ButtonFlagsAndTheirClearing) {
    GameController::ReadyPlay();
    panel->OnLeftPointerEnter();
    panel->OnJumpPointerEnter();
    EXPECT_EQ(Step(), "LJ");
    panel->OnJumpPointerExit();
    EXPECT_EQ(frame, "LJ^") << "leaving the jump button raises the jump release at once";
    EXPECT_EQ(Step(), "L");

    // A flag left set is cleared by a stop; while stopped nothing is raised at all.
    GameController::StopPlayer(false);
    EXPECT_EQ(Step(), "");
    GameController::ResumePlayer();
    // OnLeftPointerExit was not called, so the - instead of L shows that the stop dropped the
    // flag.
    EXPECT_EQ(Step(), "-");

    GameController::ActiveInput(false);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_EQ(Step(), "");
    GameController::ActiveInput(true);
    EXPECT_EQ(Step(), "-");
}

TEST_F(InputControllerTest, OnAPhoneWithoutAFingerOnlyKeysCount) {
    eng::Device::SetPlatform("Android");
    GameController::ReadyPlay();
    panel->OnRightPointerEnter();
    panel->OnJumpPointerEnter();
    EXPECT_EQ(Step(), "") << "the right flag suppresses the release, the jump flag is not read";
    // The right flag is still set, so the jump comes without a - behind it.
    eng::Input::PushKey("UpArrow", true);
    EXPECT_EQ(Step(), "J");
}

TEST_F(InputControllerTest, SwapButtonTradesTheTwoSkinsBackAndForth) {
    std::vector<std::string> worn;
    GameController::swapSkinEvent.Add([&](std::string s) { worn.push_back(s); });
    game::MainModel::m_swapableSkin = "skin-new";  // the buying stores it before telling the panel
    GameController::buySkinIngameEvent.Raise(std::string("skin-new"), eng::Vec3{});
    panel->SwapSkinOnClick();
    panel->SwapSkinOnClick();
    ASSERT_EQ(worn.size(), 2u);
    EXPECT_EQ(worn[0], "skin-new");
    // The second press must give back the skin the ball wore at first, so the panel has to
    // remember what it took off.
    EXPECT_EQ(worn[1], game::MainModel::currentSkin());
}

TEST_F(InputControllerTest, AChoiceReplacesTheJumpButtonAndDropsAHeldJump) {
    auto* jump = eng::GameObject::Create("jump");
    auto* choice = eng::GameObject::Create("choice");
    panel->m_buttonJump = jump;
    panel->m_buttonMakeChoice = choice;
    GameController::ReadyPlay();
    panel->OnJumpPointerEnter();
    GameController::ActivateChoosing(true, nullptr);
    EXPECT_FALSE(jump->activeSelf());
    EXPECT_TRUE(choice->activeSelf());
    // The hidden jump button gets no exit from the finger on it. Were the flag kept, the jump
    // would still count as held once the choice is over.
    EXPECT_FALSE(panel->jumpEnter());
    int made = 0;
    GameController::makeChoiceEvent.Add([&](game::ChoiceOffer*) { ++made; });
    panel->MakeChoiceOnClick();
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(jump->activeSelf());
    EXPECT_FALSE(choice->activeSelf());
}

TEST_F(InputControllerTest, TheMakeChoiceButtonHandsOverTheOfferedChoiceOnlyWhileItLasts) {
    panel->m_buttonMakeChoice = eng::GameObject::Create("choice");
    GameController::ReadyPlay();
    std::vector<game::ChoiceOffer*> made;
    GameController::makeChoiceEvent.Add([&](game::ChoiceOffer* c) { made.push_back(c); });
    auto* offered = eng::GameObject::Create("gift")->AddComponent<Gift>();
    GameController::ActivateChoosing(true, offered);
    panel->MakeChoiceOnClick();
    // A press ends the offer, so it has to be made again for the second half.
    GameController::ActivateChoosing(true, offered);
    eng::DestroyImmediate(&offered->gameObject());  // gone before the press
    panel->MakeChoiceOnClick();
    // The first entry's object is destroyed by now. The comparison looks at pointer values alone
    // and must not be changed to read through them.
    EXPECT_EQ(made, (std::vector<game::ChoiceOffer*>{offered, nullptr}));
}

TEST_F(InputControllerTest, DrivesTheBallEndToEnd) {
    Ground();
    Ball();
    GameController::ReadyPlay();
    // Gives the ball time to settle on the ground before the keys start.
    Frames(10);
    eng::Input::PushKey("RightArrow", true);
    Seconds(1);
    EXPECT_GT(body->velocity().x, 5);
    eng::Input::PushKey("Space", true);
    Frames(2);
    EXPECT_GT(body->velocity().y, 5);
}

// Presses shorter than a frame (the window delivers the key's down and up in one batch) still count
// for that frame; the key lets go in the next.
TEST_F(InputControllerTest, AKeyTappedWithinOneFrameCountsForThatFrame) {
    GameController::ReadyPlay();
    auto tap = [](const char* key) {
        eng::Input::PushKey(key, true);
        eng::Input::PushKey(key, false);
    };
    tap("Space");
    EXPECT_EQ(Step(), "J-");
    EXPECT_EQ(Step(), "-");
    // Tapped once, then in two frames running: held in each, let go after the last.
    for (int taps : {1, 2}) {
        // With two taps the key goes down and up in each of two neighbouring frames. The expected
        // run is R, R, - with no release in between.
        for (int i = 0; i < taps; ++i) {
            tap("RightArrow");
            EXPECT_EQ(Step(), "R") << taps;
        }
        EXPECT_EQ(Step(), "-") << taps;
    }
}

// An arrow key pressed while the panel was hidden or stopped (the loading of a level, a revival)
// rolls the ball as soon as the panel reads again; a key let go meanwhile does not.
TEST_F(InputControllerTest, AnArrowHeldBeforeThePanelReadsCountsAsPressed) {
    eng::Input::PushKey("RightArrow", true);
    EXPECT_EQ(Step(), "");
    GameController::ReadyPlay();
    EXPECT_EQ(Step(), "R");

    // While stopped (a death) or switched off (a cutscene) the player changes keys.
    struct Break {
        void (*off)();
        void (*on)();
        const char *from, *to, *rolls;
    };
    // The rows build on each other: the first ends with LeftArrow held, which is the key the
    // second lets go. Swapping them breaks the test.
    const Break breaks[] = {
        {[] { GameController::StopPlayer(false); }, [] { GameController::ResumePlayer(); }, "RightArrow", "LeftArrow", "L"},
        {[] { GameController::ActiveInput(false); }, [] { GameController::ActiveInput(true); }, "LeftArrow", "RightArrow", "R"},
    };
    for (const Break& b : breaks) {
        b.off();
        eng::Input::PushKey(b.from, false);
        eng::Input::PushKey(b.to, true);
        EXPECT_EQ(Step(), "") << b.to;
        b.on();
        EXPECT_EQ(Step(), b.rolls) << b.to;
    }
}

// Both events arrive before a frame runs, so the key is already up when the panel looks. The jump
// has to come from the recorded press, and it must last until the ball acts on it.
TEST_F(InputControllerTest, AOneFrameSpaceTapJumpsTheBall) {
    Ground();
    Ball();
    GameController::ReadyPlay();
    Frames(10);
    eng::Input::PushKey("Space", true);
    eng::Input::PushKey("Space", false);
    Frames(2);
    EXPECT_GT(body->velocity().y, 5);
}
