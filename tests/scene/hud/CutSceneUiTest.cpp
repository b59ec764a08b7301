// The letterbox and its hold-to-skip button, the message box, the spinner, and the answer board
// with its trigger.
#include "tests/play/hub/PlayFixture.h"

#include "core/SystemController.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "scene/hud/CutSceneOverlays.h"
#include "scene/hud/CutSceneUI.h"
#include "engine/time/Time.h"

using game::CutSceneController;
using game::GameController;

namespace {

// Counts the cutscene events for each test. The letterbox's skip and the game's skip have separate
// counters because the two hold buttons raise different events, and a test checks that one does
// not set off the other.
class CutSceneUi : public test::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        CutSceneController::nextActionEvent.Add([this] { ++nexts; });
        CutSceneController::skipCutsceneEvent.Add([this] { ++skips; });
        GameController::skipCutsceneEvent.Add([this] { ++gameSkips; });
    }
    void TearDown() override {
        // The notice and spinner tests go through SystemController's static functions, so what
        // they leave there is cleared before the base fixture goes down.
        game::SystemController::ClearAll();
        PlayTest::TearDown();
    }

    eng::RectTransform* Rect(const char* name, eng::Transform* parent, eng::Vec2 size) {
        auto* go = eng::GameObject::Create(name, parent);
        auto* rt = go->AddComponent<eng::RectTransform>();
        rt->setSizeDelta(size);
        return rt;
    }

    // The object stays inactive until every field is assigned, so activation is the first moment
    // the component runs with its parts in place. The canvas is 1920 high and both bars start at
    // height 0, that is, fully open.
    game::CutSceneTransitionUI* Letterbox() {
        auto* go = eng::GameObject::Create("letterbox");
        go->SetActive(false);
        auto* ui = go->AddComponent<game::CutSceneTransitionUI>();
        ui->m_canvas = Rect("canvas", &go->transform(), {1080, 1920});
        ui->m_top = Rect("top", &go->transform(), {1080, 0});
        ui->m_bot = Rect("bot", &go->transform(), {1080, 0});
        ui->m_fastForward = eng::GameObject::Create("ff", &go->transform());
        ui->m_process = eng::GameObject::Create("ring", &go->transform());
        ui->m_process->AddComponent<eng::Image>();
        go->SetActive(true);
        Frames(1);
        return ui;
    }

    int nexts = 0, skips = 0, gameSkips = 0;
};

// Closing takes half a second: there is no signal at 0.45 s and one at 0.55 s, when the top bar is
// 960 high, half of the 1920 canvas. After a short black pause and another half second both bars
// rest at 120. The count is still 1, so opening to the letterbox raises nothing.
TEST_F(CutSceneUi, FullStartGoesBlackSignalsThenOpensToTheLetterbox) {
    auto* ui = Letterbox();
    CutSceneController::DoCutSceneTransition(true, 2, false);
    Seconds(0.45f);
    EXPECT_EQ(nexts, 0);
    Seconds(0.1f);
    EXPECT_EQ(nexts, 1);
    EXPECT_NEAR(ui->topHeight(), 960, 1);
    Seconds(0.1f + 0.5f + 0.05f);
    EXPECT_NEAR(ui->topHeight(), 120, 1);
    EXPECT_NEAR(ui->botHeight(), 120, 1);
    EXPECT_EQ(nexts, 1);
}

// With true as the third argument the letterbox stays shut and m_isClose is set. A second request
// in that state has nothing to close, so its signal comes within 0.12 s instead of after the
// half-second slide. Finish signals once more, takes the top bar to 0 and clears the flag.
TEST_F(CutSceneUi, FinishClosesThenOpensAndASecondCloseOnlyWaits) {
    auto* ui = Letterbox();
    CutSceneController::DoCutSceneTransition(true, 2, true);
    Seconds(0.65f);
    EXPECT_EQ(nexts, 1);
    EXPECT_TRUE(ui->m_isClose);
    CutSceneController::DoCutSceneTransition(true, 2, true);
    Seconds(0.12f);
    EXPECT_EQ(nexts, 2);
    CutSceneController::Finish();
    Seconds(0.65f);
    EXPECT_EQ(nexts, 3);
    EXPECT_NEAR(ui->topHeight(), 0, 1);
    EXPECT_FALSE(ui->m_isClose);
}

TEST_F(CutSceneUi, HoldToSkipSkipsOnlyAfterItsHoldTime) {
    auto* ui = Letterbox();
    CutSceneController::ActivateFastForward(true);
    EXPECT_TRUE(ui->m_fastForward->activeSelf());
    ui->OnHoldDown();
    // Just short of the ten-second hold. The release must empty the ring, or the next press would
    // start from this progress and skip almost at once.
    Seconds(9.9f);
    ui->OnHoldUp();
    EXPECT_EQ(skips, 0);
    EXPECT_EQ(ui->hold.fill, 0);
    EXPECT_FALSE(ui->hold.ringShown());
    ui->OnHoldDown();
    Seconds(9.9f);
    EXPECT_EQ(skips, 0);
    // 9.9 + 0.15 = 10.05 s in one unbroken press, just over the hold time.
    Seconds(0.15f);
    EXPECT_EQ(skips, 1);
    EXPECT_TRUE(ui->hold.skiped);
    ui->OnHoldDown();  // ignored until shown anew
    // Longer than a whole hold, so an unchanged count means the press was ignored and not merely
    // too short.
    Seconds(11);
    EXPECT_EQ(skips, 1);
    // Hiding and showing the button again is what re-arms it after a skip.
    CutSceneController::ActivateFastForward(false);
    CutSceneController::ActivateFastForward(true);
    ui->OnHoldDown();
    Seconds(10.1f);
    EXPECT_EQ(skips, 2);
}

TEST_F(CutSceneUi, CutsceneSkipButtonRaisesTheGameSkip) {
    auto* go = eng::GameObject::Create("ff");
    auto* ff = go->AddComponent<game::CutsceneFastForward>();
    Frames(1);
    ff->OnHoldDown();
    // Half a hold, so a ring that kept its progress would show a fill well above 0 after the
    // object is switched off and on.
    Seconds(5);
    go->SetActive(false);  // hidden: the hold is dropped
    go->SetActive(true);
    EXPECT_EQ(ff->hold.fill, 0);
    ff->OnHoldDown();
    Seconds(10.1f);
    EXPECT_EQ(gameSkips, 1);
    // This button raises GameController's event only; the CutSceneController one belongs to the
    // letterbox.
    EXPECT_EQ(skips, 0);
}

// The same notice is shown outside and inside a cutscene: the box comes to rest at y = -300 in the
// first case and at -500 in the second. It is in place by 0.6 s and hidden again by 3.2 s.
TEST_F(CutSceneUi, NoticeSlidesFurtherDuringACutsceneAndRunsWhilePaused) {
    auto* go = eng::GameObject::Create("message");
    go->SetActive(false);
    auto* msg = go->AddComponent<game::MessageUI>();
    msg->m_content = eng::GameObject::Create("box", &go->transform());
    eng::GameObject::Create("text", &msg->m_content->transform())->AddComponent<eng::Text>();
    go->SetActive(true);
    Frames(1);
    for (bool cutscene : {false, true}) {
        game::MainModel::inCutscene = cutscene;
        // With the time scale at 0, scaled time stands still, so the box can slide and hide only
        // if it runs on unscaled time.
        eng::Time::setTimeScale(0);
        game::SystemController::ShowNotice("No Video ads are available at the moment");
        Seconds(0.6f);
        EXPECT_NEAR(msg->m_content->transform().localPosition().y, cutscene ? -500 : -300, 1);
        Seconds(2.6f);
        EXPECT_FALSE(msg->m_content->activeSelf());
        eng::Time::setTimeScale(1);
    }
    EXPECT_EQ(msg->m_content->transform().Find("text")->gameObject().GetComponent<eng::Text>()->text(), "No Video ads are available at the moment");
}

// The second call at 3 s restarts the five-second limit. At 6 s the first limit would have run
// out, yet the spinner is still there; at 8.1 s, 5.1 s after the second call, it has hidden
// itself.
TEST_F(CutSceneUi, SpinnerHidesItselfAfterFiveSeconds) {
    auto* go = eng::GameObject::Create("loading");
    go->SetActive(false);
    auto* spin = go->AddComponent<game::CircleLoading>();
    spin->m_mask = eng::GameObject::Create("mask", &go->transform());
    spin->m_icon = eng::GameObject::Create("icon", &spin->m_mask->transform());
    go->SetActive(true);
    game::SystemController::ActiveLoading(true);
    Seconds(3);
    game::SystemController::ActiveLoading(true);  // restarts the safety timer
    Seconds(3);
    EXPECT_TRUE(spin->m_mask->activeSelf());
    EXPECT_TRUE(spin->spinning());
    Seconds(2.1f);
    EXPECT_FALSE(spin->m_mask->activeSelf());
    EXPECT_FALSE(spin->spinning());
}

// Builds the answer board by hand and records what it raises, in order. The component sits on the
// parent object, which stays active, so it can answer events while the board below it is hidden.
class Board : public CutSceneUi {
protected:
    void SetUp() override {
        CutSceneUi::SetUp();
        auto* go = eng::GameObject::Create("cutscene-ui");
        ui = go->AddComponent<game::CutSceneUI>();
        ui->m_board = eng::GameObject::Create("board", &go->transform());
        // The bar gets a frame of its own because the board hides the bar's parent, not just the
        // bar, when there is no countdown.
        auto* frame = eng::GameObject::Create("frame", &ui->m_board->transform());
        ui->m_timeProgress = eng::GameObject::Create("bar", &frame->transform());
        ui->m_timeProgress->AddComponent<eng::Image>();
        ui->m_buttonCancel = eng::GameObject::Create("cancel", &ui->m_board->transform());
        ui->m_messageBox = eng::GameObject::Create("message", &ui->m_board->transform());
        ui->m_board->SetActive(false);
        CutSceneController::boardResultEvent.Add([this](bool ok) { results.push_back(ok); });
        CutSceneController::pauseEvent.Add([this](bool p) { pauses.push_back(p); });
        CutSceneController::updateSpeedEvent.Add([this](float s) { speeds.push_back(s); });
        CutSceneController::beginFinishEvent.Add([this] { ++finishes; });
        Frames(1);
    }
    game::CutSceneUI* ui = nullptr;
    std::vector<bool> results, pauses;
    std::vector<float> speeds;
    int finishes = 0;
};

// An empty message hides the message box, an empty cancel text hides the cancel button, and a
// countdown of 0 hides the time bar's frame. The board itself still opens.
TEST_F(Board, EmptyTextsHideTheirParts) {
    CutSceneController::ActiveBoard("", "OK", "", false, 0, true);
    EXPECT_TRUE(ui->boardShown());
    EXPECT_FALSE(ui->m_buttonCancel->activeSelf());
    EXPECT_FALSE(ui->m_messageBox->activeSelf());
    EXPECT_FALSE(ui->m_timeProgress->transform().parent()->gameObject().activeSelf());
}

// Hiding and answering are two steps. With a 5 s countdown the bar is half full at 2.5 s and the
// board is gone at 5.1 s with no result yet; the answer false, the same as a cancel, follows
// within the next second.
TEST_F(Board, CountdownEmptiesThenCancelsASecondLater) {
    CutSceneController::ActiveBoard("Save him?", "OK", "CANCEL", false, 5, true);
    Seconds(2.5f);
    EXPECT_NEAR(ui->progressFill, 0.5f, 0.02f);
    Seconds(2.6f);
    EXPECT_FALSE(ui->boardShown());
    EXPECT_TRUE(results.empty());
    Seconds(1.0f);
    EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(Board, TriggerActsOnceAndPlaysTheBranchFast) {
    auto* trigger = eng::GameObject::Create("trigger")->AddComponent<game::CutSceneBoardTrigger>();
    trigger->m_okAction = game::ActionType::ActiveGroup;
    trigger->m_hasToPause = false;
    trigger->okGroups = {"save"};
    std::vector<std::pair<bool, std::vector<std::string>>> groups;
    CutSceneController::activeGroupEvent.Add([&](bool a, std::vector<std::string> g) { groups.push_back({a, g}); });
    Frames(1);
    trigger->OnTrigger();
    // The pause event is raised even when the trigger does not pause; it then carries false.
    EXPECT_EQ(pauses, std::vector<bool>{false});
    ui->OnBoardOk();
    // The chosen branch plays at speed 3 until OnFastEnd sets it back to 1.
    EXPECT_EQ(speeds, std::vector<float>{3});
    CutSceneController::DoBoardResult(false);  // a late second answer is ignored
    // Had the late false been accepted, the cancel action would have ended the cutscene.
    EXPECT_EQ(finishes, 0);
    trigger->OnFastEnd();
    EXPECT_EQ(speeds, (std::vector<float>{3, 1}));
    ASSERT_FALSE(groups.empty());
    // Only the last group event is compared, so earlier ones are allowed.
    EXPECT_EQ(groups.back(), (std::pair<bool, std::vector<std::string>>{true, {"save"}}));
    // Cancel with the default action ends the cutscene.
    auto* stop = eng::GameObject::Create("stop")->AddComponent<game::CutSceneBoardTrigger>();
    Frames(1);
    stop->OnTrigger();
    ui->OnBoardCancel();
    // Exactly 1 also means that the first trigger, which is still alive and has already acted, did
    // not answer again.
    EXPECT_EQ(finishes, 1);
}

// The dummy puts a new skin on a few frames after the event, and a newer change replaces one still
// waiting. Two frames after the second change it must not wear 170, and after five it wears 171.
TEST_F(Board, DummyTakesOnlyTheLastOfQuickSkinChanges) {
    auto* dummy = eng::GameObject::Create("dummy")->AddComponent<game::PlayerDummy>();
    Frames(1);
    game::MainModel::m_currentSkin = "170";
    game::MainController::changeSkinEvent.Raise("161", "170");
    Frames(1);
    game::MainModel::m_currentSkin = "171";
    game::MainController::changeSkinEvent.Raise("170", "171");
    Frames(2);
    EXPECT_NE(dummy->appliedSkin, "170");
    Frames(3);
    EXPECT_EQ(dummy->appliedSkin, "171");
}

} // namespace

namespace {

// SendMessage finds the method by its name as text, so renaming OnTrigger or OnRescue in the code
// alone would cut the signal off without a compile error. It returns true here because a component
// on the object took the call.
TEST_F(CutSceneUi, TimelineSignalsReachTheirComponentsByName) {
    StartRun(1, 0);
    auto* go = eng::GameObject::Create("signals");
    go->AddComponent<game::CutSceneRescue>()->m_skin = 7;
    auto* trigger = go->AddComponent<game::CutSceneBoardTrigger>();
    std::vector<std::string> boards;
    CutSceneController::boardEvent.Add([&](std::string m, std::string, std::string, bool, int, bool) { boards.push_back(m); });
    trigger->mesage = "Help?";
    Frames(1);
    EXPECT_TRUE(go->SendMessage("OnTrigger"));
    EXPECT_EQ(boards, std::vector<std::string>{"Help?"});
    EXPECT_TRUE(go->SendMessage("OnRescue"));
    EXPECT_EQ(result().skin, 7);
}

} // namespace
