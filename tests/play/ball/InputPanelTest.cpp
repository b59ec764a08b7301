// The control panel's set-up by play mode, the skin bought in a level, and the red/blue switch.
#include "core/MainModel.h"
#include "engine/anim/Skeleton.h"
#include "engine/platform/Input.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/camera/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "level/base/ObjectChooseable.h"
#include "twoball/base/PlayerViewRedBlue.h"
#include "tests/support/game/BallFixture.h"

#include <string>
#include <vector>

using game::GameController;
using game::InputController;
using game::MainModel;
using game::PlayMode;
using game::PlayerType;

namespace {

// The names of the attachments a skeleton wears: each test skin draws one piece named after it.
std::string Worn(eng::SkeletonRendererBase* sk) {
    // The names are joined without a separator, so a character in one skin gives bought, and one
    // wearing two at once would give a run-together name that matches no expectation.
    std::string names;
    for (auto& a : sk->skeleton().skin().attachments()) names += a.name;
    return names;
}

// The panel is built from bare buttons and stays unready after SetUp. Its set-up happens once,
// when it first shows, so a test must choose the mode, level and skins before it calls ReadyPlay.
class InputPanelTest : public test::BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        MainModel::Reset();
        auto data = std::make_shared<eng::SkeletonData>();
        data->AddBone("root");
        // 161 is the skin the ball wears after a reset. It has to exist in this skeleton because
        // the button is dressed in it after a swap.
        for (const char* skin : {"161", "bought", "other"}) {
            eng::Attachment a;
            a.name = skin;
            data->AddSkin(skin).AddAttachment(a);
        }
        data->AddAnimation("idle", 1);
        eng::SkeletonData::Register("panel-character", data);

        auto* cam = eng::GameObject::Create("main-camera");
        // The flight test uses this camera to turn the item's place in the world into a point on
        // the screen.
        cam->setTag("MainCamera");
        camera = cam->AddComponent<eng::Camera>();

        auto* ui = eng::GameObject::Create("hud");
        ui->AddComponent<eng::RectTransform>();
        canvas = ui->AddComponent<eng::Canvas>();
        auto* go = eng::GameObject::Create("input-panel", &ui->transform());
        go->AddComponent<eng::RectTransform>();
        panel = go->AddComponent<InputController>();
        // The flags give the state before set-up, which reads 1110010 in the order Shown uses. The
        // set-up must change it to fit the mode, so a button already in the right state proves
        // little.
        panel->m_buttonLeft = Button("left", true);
        panel->m_buttonRight = Button("right", true);
        panel->m_buttonJump = Button("jump", true);
        panel->m_buttonSwapSkin = Button("swap", false);
        panel->m_buttonMakeChoice = Button("choice", false);
        panel->m_buttonSwitch = Button("switch", true);
        panel->m_buttonTap = Button("tap", false);
        // This is the swap button's one child at the start. The tests below count on that: one
        // child means no flying copy, two mean that a copy exists.
        auto* character = eng::GameObject::Create("character", &panel->m_buttonSwapSkin->transform());
        character->AddComponent<eng::RectTransform>();
        graphic = character->AddComponent<eng::SkeletonGraphic>();
        graphic->m_skeletonData = "panel-character";
        graphic->Initialize(true);
        // ChildShown looks these up by name and expects to find them.
        for (const char* colour : {"red", "blue"}) eng::GameObject::Create(colour, &panel->m_buttonSwitch->transform());
    }
    void TearDown() override {
        MainModel::Reset();
        BallTest::TearDown();
    }
    eng::GameObject* Button(const std::string& name, bool shown) {
        auto* b = eng::GameObject::Create(name, &panel->transform());
        b->AddComponent<eng::RectTransform>();
        b->SetActive(shown);
        return b;
    }
    // InitGameInfo has to run first, since the fake level is written into the result that belongs
    // to the new game. That level is compared with the one where the skin was bought.
    void Level(PlayMode mode, int fakeLevel) {
        MainModel::InitGameInfo(1, 1, mode);
        MainModel::levelResult->fakeLevelIndex = fakeLevel;
    }
    // Which buttons show, in the order left right jump swap choice switch tap.
    std::string Shown() const {
        std::string s;
        for (auto* b : {&panel->m_buttonLeft, &panel->m_buttonRight, &panel->m_buttonJump, &panel->m_buttonSwapSkin,
                        &panel->m_buttonMakeChoice, &panel->m_buttonSwitch, &panel->m_buttonTap})
            s += (*b)->activeSelf() ? '1' : '0';
        return s;
    }
    eng::Camera* camera = nullptr;
    eng::Canvas* canvas = nullptr;
    InputController* panel = nullptr;
    eng::SkeletonGraphic* graphic = nullptr;
};

// One row of the table: the mode, the skin on offer, the level it was bought in, the level being
// played, and the buttons expected after the first showing.
struct SetUpCase {
    const char* name;
    PlayMode mode;
    const char* swapableSkin;
    int startLevel;
    int fakeLevel;
    const char* shown;  // left right jump swap choice switch tap
};

class InputPanelSetUp : public InputPanelTest, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(InputPanelSetUp, ShowsTheButtonsOfThePlayMode) {
    const SetUpCase& c = GetParam();
    Level(c.mode, c.fakeLevel);
    MainModel::m_swapableSkin = c.swapableSkin;
    MainModel::m_startSwapSkinLevel = c.startLevel;
    EXPECT_EQ(Shown(), "1110010") << "authored state before the panel first shows";
    GameController::ReadyPlay();
    EXPECT_EQ(Shown(), c.shown);
    // The skin is remembered even where the button stays hidden, as in the Run row, which expects
    // bought here but no swap button.
    EXPECT_EQ(panel->m_skinInButton, c.swapableSkin);
    EXPECT_EQ(panel->m_ballSkin, MainModel::currentSkin());
    EXPECT_EQ(panel->m_swapGraphic.get(), graphic);
    // Position 3 is the swap button. Where it stays hidden, nothing is asked of the character's
    // clothes.
    if (c.shown[3] == '1') {
        EXPECT_EQ(Worn(graphic), c.swapableSkin);
    }

    // Only the first showing sets the panel up.
    GameController::ActiveInput(false);
    // Run and Fly would show this button again if the set-up were repeated, so those two rows give
    // the check its force. In the other rows the button is hidden either way.
    panel->m_buttonTap->SetActive(false);
    GameController::ActiveInput(true);
    EXPECT_FALSE(panel->m_buttonTap->activeSelf());
}

// A bought skin is offered in the level of the purchase and the one after it: bought in 4, it
// shows in 4 and 5 but not in 3 or 6. A start level of 0 means no purchase, so it must not match
// level 0 although the numbers are equal. The offer is limited to Normal, RedBlue alone keeps the
// switch, and Run and Fly show just the tap button. The row names become part of the test names,
// so they hold letters and digits only.
INSTANTIATE_TEST_SUITE_P(
    Modes, InputPanelSetUp,
    ::testing::Values(SetUpCase{"Normal", PlayMode::Normal, "", 0, 4, "1110000"},
                      SetUpCase{"NormalBoughtHere", PlayMode::Normal, "bought", 4, 4, "1111000"},
                      SetUpCase{"NormalNextLevel", PlayMode::Normal, "bought", 4, 5, "1111000"},
                      SetUpCase{"NormalTwoLevelsOn", PlayMode::Normal, "bought", 4, 6, "1110000"},
                      SetUpCase{"NormalBeforeTheBuy", PlayMode::Normal, "bought", 4, 3, "1110000"},
                      SetUpCase{"NormalNoStartLevel", PlayMode::Normal, "bought", 0, 0, "1110000"},
                      SetUpCase{"SurvivalNeverOffers", PlayMode::Survival, "bought", 4, 4, "1110000"},
                      SetUpCase{"RedBlue", PlayMode::RedBlue, "", 0, 4, "1110010"},
                      SetUpCase{"Run", PlayMode::Run, "bought", 4, 4, "0000001"},
                      SetUpCase{"Fly", PlayMode::Fly, "", 0, 4, "0000001"}),
    [](const auto& info) { return std::string(info.param.name); });

// The event names a skin, but MainModel's swappable skin is still empty, and that is what the
// panel goes by.
TEST_F(InputPanelTest, ASkinBoughtWithNothingSwapableChangesNothing) {
    Level(PlayMode::Normal, 4);
    GameController::ReadyPlay();
    graphic->transform().setLocalPosition({0, 0, 0});
    GameController::buySkinIngameEvent.Raise(std::string("bought"), eng::Vec3{3, 2, 0});
    EXPECT_FALSE(panel->m_buttonSwapSkin->activeSelf());
    EXPECT_EQ(panel->m_skinInButton, "");
    // Longer than the flight takes, so a copy wrongly started would have been made by now.
    Seconds(1.2f);
    EXPECT_EQ(panel->m_buttonSwapSkin->transform().childCount(), 1) << "no copy made";
}

TEST_F(InputPanelTest, ABoughtSkinFliesFromTheItemToTheButtonAndPops) {
    Level(PlayMode::Normal, 4);
    GameController::ReadyPlay();
    Frames(1);
    // The button's resting place, read before the purchase moves the character away from it.
    const eng::Vec3 home = graphic->transform().position();
    MainModel::m_swapableSkin = "bought";
    MainModel::m_startSwapSkinLevel = 4;
    const eng::Vec3 item{2, 1, 0};
    GameController::buySkinIngameEvent.Raise(std::string("bought"), item);

    EXPECT_TRUE(panel->m_buttonSwapSkin->activeSelf());
    EXPECT_EQ(Worn(graphic), "bought");
    EXPECT_EQ(panel->m_skinInButton, "bought");
    // The flight starts where the item shows on the screen.
    eng::Vec3 screen = camera->WorldToScreenPoint(item);
    eng::Vec3 start = canvas->ScreenToWorld({screen.x, screen.y});
    EXPECT_NEAR(graphic->transform().position().x, start.x, 0.01f);
    EXPECT_NEAR(graphic->transform().position().y, start.y, 0.01f);
    // Makes sure the item is well away from the button. If the two places matched, the checks
    // above would pass without a flight.
    EXPECT_GT(eng::Vec2::Distance({start.x, start.y}, {home.x, home.y}), 1.0f);

    Seconds(0.5f);
    EXPECT_EQ(panel->m_buttonSwapSkin->transform().childCount(), 1) << "no copy before it arrives";
    // The time since the purchase is now 1.05 s, just past the end of the flight. The character
    // must be back at its local zero and the copy made.
    Seconds(0.55f);
    EXPECT_NEAR(graphic->transform().localPosition().x, 0, 1e-3f);
    EXPECT_NEAR(graphic->transform().localPosition().y, 0, 1e-3f);
    ASSERT_EQ(panel->m_buttonSwapSkin->transform().childCount(), 2);
    // The character is child 0, and the copy was added after it.
    auto* copy = panel->m_buttonSwapSkin->transform().GetChild(1)->gameObject().GetComponent<eng::SkeletonGraphic>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(Worn(copy), "bought");

    // At 1.8 s the copy is in the middle of its pop. The bounds are wide, so the test holds the
    // swelling and fading to a direction and not to an exact curve.
    Seconds(0.75f);
    EXPECT_GT(copy->transform().localScale().x, 20);
    EXPECT_LT(copy->color().a, 0.9f) << "fading while it swells";
    EXPECT_GT(copy->color().a, 0.05f);
    // By 2.65 s the pop must be over and the copy removed. A copy left behind would add one more
    // child with each purchase.
    Seconds(0.85f);
    EXPECT_EQ(panel->m_buttonSwapSkin->transform().childCount(), 1) << "the copy is gone once faded";
    // The fade has to touch the copy's colour alone, as a faded original would leave the button
    // blank.
    EXPECT_EQ(graphic->color().a, 1) << "the button's own character stays";
}

TEST_F(InputPanelTest, SwappingDressesTheButtonInTheOtherSkin) {
    Level(PlayMode::Normal, 4);
    GameController::ReadyPlay();
    MainModel::m_swapableSkin = "bought";
    GameController::buySkinIngameEvent.Raise(std::string("bought"), eng::Vec3{});
    // The button shows the skin that is not on the ball. It starts with bought while the ball
    // wears 161, and each press trades the two.
    panel->SwapSkinOnClick();
    EXPECT_EQ(Worn(graphic), "161") << "the button now offers the skin the ball took off";
    panel->SwapSkinOnClick();
    EXPECT_EQ(Worn(graphic), "bought");
}

// Adds the two balls and a list of handovers. The balls are made before ReadyPlay, so they are
// there when the panel sets itself up.
class SwitchTest : public InputPanelTest {
protected:
    game::PlayerViewRedBlue* TwoBallBall(const char* name, PlayerType type) {
        auto* go = eng::GameObject::Create(name);
        auto* v = go->AddComponent<game::PlayerViewRedBlue>();
        v->playerType = type;
        return v;
    }
    std::vector<std::pair<PlayerType, eng::GameObject*>> handed;
    // Called after ReadyPlay, so whatever the start of the level raises isn't counted as a press
    // of the switch.
    void Record() {
        GameController::changePlayerEvent.Add([this](PlayerType t, eng::GameObject* go) { handed.push_back({t, go}); });
    }
    bool ChildShown(const char* name) const { return panel->m_buttonSwitch->transform().Find(name)->gameObject().activeSelf(); }
};

TEST_F(SwitchTest, HandsControlToTheOtherBallEachPress) {
    auto* red = TwoBallBall("red-ball", PlayerType::Red);
    auto* blue = TwoBallBall("blue-ball", PlayerType::Blue);
    Level(PlayMode::RedBlue, 4);
    // Decides where the first press leads: from red to blue, and the second one back to red.
    MainModel::currentPlayer = PlayerType::Red;
    GameController::ReadyPlay();
    Record();

    panel->SwitchCharacterOnClick();
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].first, PlayerType::Blue);
    EXPECT_EQ(handed[0].second, &blue->gameObject());
    EXPECT_EQ(MainModel::currentPlayer, PlayerType::Blue);
    // The switch shows the colour of the ball now in control, so exactly one of its two pictures
    // is on after a press.
    EXPECT_TRUE(ChildShown("blue"));
    EXPECT_FALSE(ChildShown("red"));

    // Stopped play does not block the switch.
    GameController::StopPlayer(false);
    panel->SwitchCharacterOnClick();
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[1].first, PlayerType::Red);
    EXPECT_EQ(handed[1].second, &red->gameObject());
    EXPECT_EQ(MainModel::currentPlayer, PlayerType::Red);
    EXPECT_TRUE(ChildShown("red"));
    EXPECT_FALSE(ChildShown("blue"));
}

TEST_F(SwitchTest, DoesNothingWithoutBothBalls) {
    TwoBallBall("red-ball", PlayerType::Red);
    Level(PlayMode::RedBlue, 4);
    GameController::ReadyPlay();
    Record();
    panel->SwitchCharacterOnClick();
    EXPECT_TRUE(handed.empty());
    // This test doesn't set the player, so it relies on red being the one in control after a
    // reset.
    EXPECT_EQ(MainModel::currentPlayer, PlayerType::Red);
}

// Tab presses the switch; a ball that cannot take control (dead, or walking into its home) is not
// handed it, so control never ends on no ball.
TEST_F(SwitchTest, TheTabKeyPressesItAndABallThatCannotTakeControlIsPassedOver) {
    TwoBallBall("red-ball", PlayerType::Red);
    auto* blue = TwoBallBall("blue-ball", PlayerType::Blue);
    Level(PlayMode::RedBlue, 4);
    MainModel::currentPlayer = PlayerType::Red;
    GameController::ReadyPlay();
    Record();
    // The key is down for one frame and up for the next, which must count as one press and give
    // one handover.
    eng::Input::PushKey("Tab", true);
    Frames(1);
    eng::Input::PushKey("Tab", false);
    Frames(1);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0].second, &blue->gameObject());

    // Puts red back in control without the panel. Record hears this change as well, so the list is
    // cleared before the real check.
    GameController::ChangePlayer(PlayerType::Red, nullptr);
    handed.clear();
    GameController::Finish({0, 0, 0}, {0, 0, 0});  // the balls walk into their homes
    panel->SwitchCharacterOnClick();
    EXPECT_TRUE(handed.empty());
    // The model must keep red too. If it moved on to blue without a handover, the next press would
    // start from the wrong ball.
    EXPECT_EQ(MainModel::currentPlayer, PlayerType::Red);
}

TEST_F(SwitchTest, BallsAreLookedUpOnlyInTheTwoBallMode) {
    TwoBallBall("red-ball", PlayerType::Red);
    TwoBallBall("blue-ball", PlayerType::Blue);
    // Both balls are present, so the mode alone accounts for the press doing nothing.
    Level(PlayMode::Normal, 4);
    GameController::ReadyPlay();
    Record();
    panel->SwitchCharacterOnClick();
    EXPECT_TRUE(handed.empty());
}

} // namespace

namespace {

TEST_F(InputPanelTest, AnOfferedChoiceWithAnIconSizesTheButtonsIcon) {
    // Nothing assigns this object to the panel, so its name and its place under the choice button
    // are what connect the two. It is made before ReadyPlay for the same reason as the buttons.
    auto* icon = eng::CreateUIObject("chooseable-icon", &panel->m_buttonMakeChoice->transform());
    icon->setSizeDelta({10, 10});
    // The native size is set by hand and differs from the 10 by 10 above, so a resize can be told
    // from an icon left alone.
    icon->gameObject().AddComponent<eng::Image>()->m_NativeSize = {64, 48};
    auto* door = eng::GameObject::Create("door")->AddComponent<game::ObjectChooseable>();
    GameController::ReadyPlay();

    GameController::ActivateChoosing(true, door);
    EXPECT_EQ(icon->sizeDelta(), eng::Vec2(10, 10)) << "a choice without an icon leaves it";
    // The icon is set after the first offer, so the same choice has to be offered again for the
    // button to take it up.
    door->icon = "door";
    GameController::ActivateChoosing(true, door);
    EXPECT_EQ(icon->sizeDelta(), eng::Vec2(64, 48));
    EXPECT_TRUE(panel->m_buttonMakeChoice->activeSelf());
    EXPECT_FALSE(panel->m_buttonJump->activeSelf());
}

} // namespace

namespace {

TEST_F(InputPanelTest, TheTestKeysSendNothingInAPlayersBuildAndCPressesAnOfferedChoice) {
    std::vector<std::string> keys;
    GameController::triggerEvent.Add([&](std::string k, bool, eng::GameObject*) { keys.push_back(k); });
    std::vector<game::ChoiceOffer*> chosen;
    GameController::makeChoiceEvent.Add([&](game::ChoiceOffer* c) { chosen.push_back(c); });
    GameController::ReadyPlay();
    // Each key is down for one frame and up for the next, so the three presses stay separate. With
    // the debug keys built in, O and P send one trigger each and C sends none, which makes two
    // entries.
    for (const char* k : {"O", "P", "C"}) {
        eng::Input::PushKey(k, true);
        Frames(1);
        eng::Input::PushKey(k, false);
        Frames(1);
    }
#if GAME_DEBUG_KEYS
    EXPECT_EQ(keys, (std::vector<std::string>{"key-test", "key-test"}));
#else
    EXPECT_TRUE(keys.empty());
#endif
    EXPECT_TRUE(chosen.empty()) << "nothing offered: C does nothing";
    auto* door = eng::GameObject::Create("door")->AddComponent<game::ObjectChooseable>();
    GameController::ActivateChoosing(true, door);
    eng::Input::PushKey("C", true);
    Frames(1);
    // C does the same as a click on the choice button: it hands over the offered object and hides
    // the button.
    EXPECT_EQ(chosen, std::vector<game::ChoiceOffer*>{door});
    EXPECT_FALSE(panel->m_buttonMakeChoice->activeSelf());
    // The key must go up first to make the next push a new press. Otherwise an unchanged count
    // could simply mean that the key was still held.
    eng::Input::PushKey("C", false);
    Frames(1);
    eng::Input::PushKey("C", true);
    Frames(1);
    EXPECT_EQ(chosen.size(), 1u) << "the offer ends with the press";
}

} // namespace
