// The revive panels: the 10 s countdown, the buttons, and the Run/Fly progress bar.
#include "tests/play/hub/PlayFixture.h"

#include "engine/scene/Transform.h"
#include "scene/hud/PanelRivive.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

using game::GameController;
using game::PlayMode;
using game::PopupType;
using game::QuitGameReason;

namespace {

// Opens the revive panels in a running level, drives them by time or by their click methods, and
// checks how the run ends. StartRun sets the play mode and Videos() swaps the rewarded-video hook,
// both before a click. The outcomes are read from the lists that the fixture keeps, quits and
// closed, so a test that plays several rounds clears them in between. A second fixture further
// down repeats the main paths on the authored panel templates, through their real buttons.
class RevivePanels : public test::PlayTest {
protected:
    // Adds the component to an active object with none of its object fields set, so the panels
    // must cope with unwired fields. A test that needs fields in place before the first frame
    // builds its own inactive object instead.
    template <typename P> P* OpenPanel() {
        auto* go = eng::GameObject::Create("panel");
        auto* panel = go->AddComponent<P>();
        Frames(1);  // Start
        return panel;
    }

    // The rewarded video: records the placement and pays when `pays` is set.
    void Videos(bool pays) {
        // With `pays` false the reward callback is dropped, which stands for a video that gave
        // nothing; the request is still recorded.
        game::LevelAds::showVideoReward = [this, pays](const std::string& p, std::function<void()> reward) {
            videos.push_back(p);
            if (pays) reward();
        };
    }

    std::vector<std::string> videos;
};


TEST_F(RevivePanels, CountdownFromTenEndsInAFail) {
    for (int twoBall = 0; twoBall < 2; ++twoBall) {
        SCOPED_TRACE(twoBall ? "two-ball" : "normal");
        quits.clear();
        closed.clear();
        StartRun(1, 0, twoBall ? PlayMode::RedBlue : PlayMode::Normal);
        // The two panel types are siblings, so one branch is cast to the shared base to give the
        // conditional expression a common type.
        game::RevivePanelCountdown* panel = twoBall ? static_cast<game::RevivePanelCountdown*>(OpenPanel<game::PanelReviveRedBlue>())
                                                    : OpenPanel<game::PanelRivive>();
        PopupType popup = twoBall ? PopupType::ReviveRedBlue : PopupType::Revive;
        EXPECT_EQ(panel->timeText, "(10)");
        auto* text = eng::GameObject::Create("time", &panel->transform())->AddComponent<eng::Text>();
        // The label is attached after the first text was set, so it only gets its words from a
        // later tick of the countdown.
        panel->m_textTime = &text->gameObject();
        // After 4.5 s four whole seconds have gone, 10 - 4 = 6. At 9.8 s nine have gone, which
        // leaves 1, and the last 0.3 s passes ten and fails the run.
        Seconds(4.5f);
        EXPECT_EQ(text->text(), "(6)");
        EXPECT_EQ(panel->timeText, "(6)");
        Seconds(5.3f);
        EXPECT_EQ(panel->timeText, "(1)");
        EXPECT_TRUE(quits.empty());
        Seconds(0.3f);
        EXPECT_EQ(closed, std::vector<PopupType>{popup});
        EXPECT_EQ(quits, (std::vector<Quit>{{QuitGameReason::Fail, true}}));
        EXPECT_FALSE(result().isComplete);
        EXPECT_EQ(result().coin, 0);
        eng::Destroy(&panel->gameObject());
        Frames(1);
    }
}

TEST_F(RevivePanels, CloseFailsAtOnce) {
    StartRun(1, 0);
    auto* panel = OpenPanel<game::PanelRivive>();
    Seconds(3);
    panel->CloseOnclick();
    // Closing shrinks the panel to nothing but leaves its object alive, so the countdown has to be
    // stopped as well.
    EXPECT_EQ(panel->transform().localScale().x, 0);
    EXPECT_EQ(closed, std::vector<PopupType>{PopupType::Revive});
    EXPECT_EQ(quits, (std::vector<Quit>{{QuitGameReason::Fail, true}}));
    // 3 + 10 = 13 s is well past the ten-second limit, so a countdown still running would add a
    // second quit.
    Seconds(10);
    EXPECT_EQ(quits.size(), 1u);  // the countdown stopped
}

TEST_F(RevivePanels, RewardedReviveReturnsToTheSavePoint) {
    Videos(true);
    StartRun(1, 0);
    // The save point decides the outcome of a paid revive: with one the run goes on and no quit is
    // raised, without one the run restarts.
    GameController::SavePoint({6, 2});
    info().health = 0;
    // Starts at values no level has, so the check fails if the tracking hook is not called.
    std::pair<int, int> reported{-1, -1};
    game::LevelTracking::reviveLevel = [&](int l, int w) { reported = {l, w}; };
    int camera = 0;
    GameController::updateRevivalCameraEvent.Add([&](eng::Vec3) { ++camera; });
    auto* panel = OpenPanel<game::PanelRivive>();

    panel->RiviveOnclick();

    EXPECT_EQ(videos, std::vector<std::string>{"WATCH_AD_REVIVE"});
    EXPECT_EQ(camera, 1);
    EXPECT_EQ(info().health, 3);
    EXPECT_EQ(reported, std::make_pair(1, 0));
    EXPECT_EQ(closed, std::vector<PopupType>{PopupType::Revive});
    EXPECT_TRUE(quits.empty());
}

TEST_F(RevivePanels, RewardedReviveWithoutSavePointRestarts) {
    Videos(true);
    StartRun(1, 0);
    OpenPanel<game::PanelReviveRedBlue>()->RiviveOnclick();
    EXPECT_EQ(quits, (std::vector<Quit>{{QuitGameReason::Restart, false}}));
    EXPECT_EQ(closed, std::vector<PopupType>{PopupType::ReviveRedBlue});
}

// The countdown stops as soon as the video is asked for, not when it pays. Otherwise the 12 s wait
// would fail the run while the player still has the panel open.
TEST_F(RevivePanels, NoVideoLeavesThePanelOpenWithTheCountdownStopped) {
    Videos(false);
    StartRun(1, 0);
    auto* panel = OpenPanel<game::PanelRivive>();
    panel->RiviveOnclick();
    EXPECT_FALSE(panel->counting());
    Seconds(12);
    EXPECT_TRUE(quits.empty());
    EXPECT_TRUE(closed.empty());
}

TEST_F(RevivePanels, NativeAdAreaFollowsTheRemoteSwitch) {
    StartRun(1, 0);
    std::vector<bool> nativeHidden;
    GameController::onDisableNativeAdPubScale.Add([&](bool d) { nativeHidden.push_back(d); });
    auto* root = eng::GameObject::Create("panel");
    root->SetActive(false);
    auto* panel = root->AddComponent<game::PanelRivive>();
    auto* pub = eng::GameObject::Create("pub", &root->transform());
    auto* block = eng::GameObject::Create("block", &root->transform());
    // Starts away from zero so that the move to y = 0 shows: with the ad area hidden, the revive
    // block takes the centre.
    block->transform().setLocalPosition({0, 150, 0});
    panel->m_pubScale = pub;
    panel->m_revive = block;
    game::MainModel::m_currentSkin = "skin-3";
    root->SetActive(true);
    Frames(1);
    EXPECT_FALSE(pub->activeSelf());
    EXPECT_EQ(block->transform().localPosition().y, 0);
    EXPECT_EQ(panel->ballSkin, "skin-3");
    eng::Destroy(root);
    Frames(1);
    // One true while the panel lives and one false by the time it is destroyed, so native ads
    // elsewhere are given back.
    EXPECT_EQ(nativeHidden, (std::vector<bool>{true, false}));
}

TEST_F(RevivePanels, RunProgressBarFillsCountsAndRolls) {
    StartRun(1, 0, PlayMode::Run);
    info().progressMode = 0.37f;
    auto* root = eng::GameObject::Create("panel");
    root->SetActive(false);
    auto* panel = root->AddComponent<game::PanelRiviveRunFly>();
    auto* ball = eng::GameObject::Create("ball", &root->transform());
    auto* box = eng::GameObject::Create("box", &root->transform());
    panel->m_ball = ball;
    panel->m_rectBox = box;
    // The ball and the box travel this distance at full progress: 0.37 x 500 = 185.
    panel->m_maxSize = 500;
    root->SetActive(true);
    Frames(1);
    EXPECT_EQ(panel->percentText, "0%");

    Seconds(1.0f);  // 10 turns over a full run: 720 degrees a second, clockwise
    EXPECT_NEAR(ball->transform().localRotation(), -720, 15);
    EXPECT_NEAR(panel->fillAmount, 0.2f, 0.01);
    // The bar fills 0.2 a second, so 0.37 takes 1.85 s, the 1.0 s above plus this 0.85 s.
    Seconds(0.85f);
    EXPECT_NEAR(panel->fillAmount, 0.37f, 1e-3);
    EXPECT_EQ(panel->percentText, "37%");
    EXPECT_NEAR(ball->transform().localPosition().x, 185, 0.5);
    EXPECT_NEAR(box->transform().localPosition().x, 185, 0.5);
    Seconds(0.25f);
    // The ball has rolled 0.37 x 3600 = 1332 degrees, which would leave it tilted; it is brought
    // to a whole turn so that it ends upright.
    EXPECT_NEAR(ball->transform().localRotation(), -360, 0.5);
}

TEST_F(RevivePanels, NoProgressShowsZeroAtOnce) {
    StartRun(1, 0, PlayMode::Fly);
    auto* panel = OpenPanel<game::PanelRiviveRunFly>();
    Seconds(1);
    EXPECT_EQ(panel->percentText, "0%");
    EXPECT_EQ(panel->fillAmount, 0);
}

TEST_F(RevivePanels, ReplayRestartsWithTheReplayFlag) {
    Videos(true);
    for (PlayMode mode : {PlayMode::Run, PlayMode::Fly}) {
        quits.clear();
        closed.clear();
        videos.clear();
        std::string tracked;
        game::LevelTracking::watchAdReplayRun = [&](int l) { tracked = "run " + std::to_string(l); };
        game::LevelTracking::watchAdReplayFly = [&](int l) { tracked = "fly " + std::to_string(l); };
        StartRun(2, 0, mode);
        // Reset on each pass, so the second mode cannot pass on the flag left by the first.
        game::MainModel::isReplayMode = false;
        OpenPanel<game::PanelRiviveRunFly>()->ReplayOnclick();
        bool run = mode == PlayMode::Run;
        EXPECT_EQ(videos, std::vector<std::string>{run ? "WATCH_AD_REPLAY_RUN" : "WATCH_AD_REPLAY_FLY"});
        EXPECT_TRUE(game::MainModel::isReplayMode);
        // The second value is true here, while a revive without a save point restarts with false.
        EXPECT_EQ(quits, (std::vector<Quit>{{QuitGameReason::Restart, true}}));
        EXPECT_EQ(tracked, run ? "run 2" : "fly 2");
        EXPECT_EQ(closed, std::vector<PopupType>{PopupType::ReviveRunFly});
    }
    StartRun(2, 0, PlayMode::Normal);
    // The placement name follows the current play mode and needs no panel; a mode other than Run
    // or Fly, here Normal, gives an empty one.
    EXPECT_EQ(game::PanelRiviveRunFly::GetPlacementName(), "");
}

} // namespace

#include "engine/assets/Catalogue.h"
#include "engine/assets/Template.h"

namespace {

// Loads the game's own object templates, so the child paths, button bindings and bar sizes under
// test come from the authored data and not from fields set in code.
class ShippedPanels : public test::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        eng::Catalogue::AddFolder(std::string(GAME_ASSETS_DIR) + "/objects", "");
    }
    eng::GameObject* Open(const char* key) {
        auto* go = eng::Templates::Instantiate(key);
        Frames(1);
        return go;
    }
};

TEST_F(ShippedPanels, ButtonsOfTheAuthoredPanelsWork) {
    test::LogCapture log;
    StartRun(1, 0);
    auto* revive = Open("panel-revive");
    ASSERT_NE(revive, nullptr);
    EXPECT_EQ(revive->transform().Find("revive/time")->gameObject().GetComponent<eng::Text>()->text(), "(10)");
    // Pressing the button rather than calling the method also proves that the template binds it to
    // the right action.
    revive->transform().Find("revive/button-close")->gameObject().GetComponent<eng::Button>()->Press();
    EXPECT_EQ(quits, (std::vector<Quit>{{QuitGameReason::Fail, true}}));

    quits.clear();
    game::LevelAds::showVideoReward = [](const std::string&, std::function<void()> reward) { reward(); };
    StartRun(1, 0, PlayMode::RedBlue);
    auto* twoBall = Open("panel-revive-red-blue");
    ASSERT_NE(twoBall, nullptr);
    twoBall->transform().Find("revive/button-revive")->gameObject().GetComponent<eng::Button>()->Press();
    EXPECT_EQ(quits, (std::vector<Quit>{{QuitGameReason::Restart, false}}));  // no save point: a new run

    quits.clear();
    StartRun(1, 0, PlayMode::Run);
    info().progressMode = 0.5f;
    auto* run = Open("panel-revive-run-fly");
    ASSERT_NE(run, nullptr);
    // Half progress needs 0.5 / 0.2 = 2.5 s to fill, so 3 s lets the bar and the ball come to
    // rest.
    Seconds(3);
    EXPECT_EQ(run->transform().Find("panel/percent")->gameObject().GetComponent<eng::Text>()->text(), "50%");
    EXPECT_NEAR(run->transform().Find("panel/bar/fill")->gameObject().GetComponent<eng::Image>()->fillAmount(), 0.5f, 1e-3);
    EXPECT_NEAR(run->transform().Find("panel/bar/ball")->gameObject().GetComponent<eng::RectTransform>()->anchoredPosition().x, 240, 0.5);
    run->transform().Find("panel/button-replay")->gameObject().GetComponent<eng::Button>()->Press();
    EXPECT_EQ(quits, (std::vector<Quit>{{QuitGameReason::Restart, true}}));
    // The capture began before the first panel was opened, so a message containing "unknown" from
    // any of the three templates fails the test.
    for (const auto& line : log.lines()) EXPECT_EQ(line.find("unknown"), std::string::npos) << line;
}

} // namespace
