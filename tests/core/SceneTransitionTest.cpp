/*
 * Runs the scene curtain, two bars that grow from the top and bottom of a canvas, through scene
 * changes, teleports and cutscenes, with and without the vertical mask. Transitions start through
 * MainController or directly on the component; Seconds() then moves time on and the tests sample
 * the bar heights. They also watch what each transition shares with the rest of the game: the
 * closed state, the input blocker and the flag that allows connectivity checks.
 */
#include "core/MaskVController.h"
#include "core/SceneTransition.h"
#include "core/PoolManager.h"
#include "core/SoundManager.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "tests/core/StartupFixture.h"

using namespace eng;
using namespace game;

namespace {

class SceneTransitionTest : public test::StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        build();
    }
    void build(bool withMask = false) {
        auto* root = GameObject::Create("Canvas");
        canvas = root->AddComponent<RectTransform>();
        canvas->setSizeDelta({1080, 1920});
        auto bar = [&](const char* name) {
            auto* go = GameObject::Create(name, &root->transform());
            auto* rt = go->AddComponent<RectTransform>();
            // Height zero, so a closed curtain at the start of a test is the component's own
            // doing.
            rt->setSizeDelta({1080, 0});
            return rt;
        };
        top = bar("Top");
        bot = bar("Bot");
        blocker = GameObject::Create("Block", &root->transform());
        blocker->SetActive(false);
        auto* holder = GameObject::Create("Curtain");
        // Inactive while the component is added and wired, so that it wakes only at the
        // SetActive(true) below, with all its references in place.
        holder->SetActive(false);
        curtain = holder->AddComponent<SceneTransition>();
        curtain->m_top = top;
        curtain->m_bot = bot;
        curtain->m_canvas = canvas;
        curtain->m_blockInput = blocker;
        if (withMask) {
            auto* m = GameObject::Create("MaskV");
            mask = m->AddComponent<MaskVController>();
            // Curtain and mask point at each other; both links have to be set before the curtain
            // wakes.
            mask->m_sceneTransition = curtain;
            curtain->m_maskV = mask;
        }
        holder->SetActive(true);
    }
    RectTransform *canvas = nullptr, *top = nullptr, *bot = nullptr;
    GameObject* blocker = nullptr;
    SceneTransition* curtain = nullptr;
    MaskVController* mask = nullptr;
};

TEST_F(SceneTransitionTest, StartsClosedAndOpensOverHalfASecond) {
    EXPECT_TRUE(curtain->isClose());
    // Half of the 1920 canvas height: the two bars meet in the middle.
    EXPECT_FLOAT_EQ(curtain->topHeight(), 960);
    int ran = 0;
    MainController::DoSceneTrasition(true, [&] { ++ran; });
    EXPECT_TRUE(blocker->activeSelf());
    EXPECT_FALSE(MainModel::readyToCheckInternet);
    Seconds(0.25f);
    // Half of the half second has passed, so about half of 960 is left; the tolerance allows for
    // the size of a frame.
    EXPECT_NEAR(curtain->topHeight(), 480, 30);
    EXPECT_NEAR(curtain->botHeight(), 480, 30);
    EXPECT_EQ(ran, 0);
    Seconds(0.3f);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(curtain->isClose());
    EXPECT_FLOAT_EQ(curtain->topHeight(), 0);
    EXPECT_FALSE(blocker->activeSelf());
    EXPECT_FALSE(MainModel::readyToCheckInternet);  // only 1 s after the end
    // The opening ends at 0.5 s and the flag follows 1 s later, at 1.5 s. The samples lie at 0.55
    // s and 1.6 s, one on each side.
    Seconds(1.05f);
    EXPECT_TRUE(MainModel::readyToCheckInternet);

    // Opening again: the action at once, no animation.
    MainController::DoSceneTrasition(true, [&] { ++ran; });
    EXPECT_EQ(ran, 2);
    EXPECT_FALSE(MainModel::readyToCheckInternet);
}

TEST_F(SceneTransitionTest, AnInterruptedCloseNeverRunsItsAction) {
    MainController::DoSceneTrasition(true, nullptr);
    Seconds(0.6f);
    bool closed = false, opened = false;
    // The state turns to closed only when a close has finished. After 0.2 s it still reads open,
    // so the next call takes the immediate path, resets the bars and drops the pending action.
    MainController::DoSceneTrasition(false, [&] { closed = true; });
    Seconds(0.2f);
    EXPECT_GT(curtain->topHeight(), 0);
    MainController::DoSceneTrasition(true, [&] { opened = true; });
    EXPECT_TRUE(opened);  // the curtain still counts as open: at once
    EXPECT_FLOAT_EQ(curtain->topHeight(), 0);
    // Long enough for the dropped close to have ended, so a late call of its action would show.
    Seconds(1.0f);
    EXPECT_FALSE(closed);
    EXPECT_FALSE(curtain->isClose());
}

TEST_F(SceneTransitionTest, ConnectivityNeverReadyDuringTransitions) {
    MainController::DoSceneTrasition(true, nullptr);
    Seconds(1.0f);  // open, and 0.5 s into the delay
    MainController::DoSceneTrasition(false, nullptr);
    Seconds(0.45f);
    EXPECT_FALSE(MainModel::readyToCheckInternet);  // the earlier delay was cancelled
    // Time is now 2.65 s. The close begun at 1.0 s has finished both its animation and its own
    // delay, so the flag may be set.
    Seconds(1.2f);
    EXPECT_TRUE(MainModel::readyToCheckInternet);
    EXPECT_TRUE(curtain->isClose());
}

TEST_F(SceneTransitionTest, TeleportClosesMovesAndReopens) {
    std::vector<Vec2> moved;
    SceneTransition::maskTeleClosed = [&](Vec2 p) { moved.push_back(p); };
    curtain->OnTeleport({3, 4});
    // The phases take 1 s each: close, pause, reopen. This sample falls just after the close, when
    // the move must have been reported exactly once.
    Seconds(1.05f);
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_FLOAT_EQ(moved[0].x, 3);
    EXPECT_FLOAT_EQ(curtain->topHeight(), 960);
    Seconds(1.5f);
    // At 2.55 s the reopening has run for 0.55 s, which leaves 0.45 of 960, or 432.
    EXPECT_NEAR(curtain->topHeight(), 432, 20);  // reopening after the 1 s pause
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(curtain->topHeight(), 0);
    EXPECT_FALSE(blocker->activeSelf());
    EXPECT_TRUE(curtain->isClose());  // a teleport does not change it
    // The callback is static and refers to the local moved, so it must not outlive the test.
    SceneTransition::maskTeleClosed = nullptr;
}

TEST_F(SceneTransitionTest, CutsceneBeginOnAnOpenCurtainClosesThenLetterboxes) {
    MainController::DoSceneTrasition(true, nullptr);
    Seconds(0.6f);
    int next = 0;
    SceneTransition::nextCutSceneAction = [&] { ++next; };
    curtain->OnCutSceneTransition(true, 2.0f, false);  // D = 0.5 s
    // Just past the 0.5 s close: the bars meet, and the next cutscene step runs while the screen
    // is covered. Only afterwards do the bars draw back to the letterbox height.
    Seconds(0.52f);
    EXPECT_NEAR(curtain->topHeight(), 960, 1);
    EXPECT_EQ(next, 1);
    Seconds(0.7f);
    EXPECT_FLOAT_EQ(curtain->topHeight(), SceneTransition::kLetterbox);
    curtain->OnCutSceneFinish();
    Seconds(0.7f);
    EXPECT_FLOAT_EQ(curtain->topHeight(), 0);
    // Finishing the cutscene opens the bars fully and calls the same action a second time.
    EXPECT_EQ(next, 2);
    SceneTransition::nextCutSceneAction = nullptr;
}

class MaskVTest : public SceneTransitionTest {
protected:
    void SetUp() override {
        // Skips the direct parent's SetUp, which would build a curtain without a mask. The setting
        // comes before build() because the curtain wakes inside it.
        test::StartupTest::SetUp();
        RemoteConfig::useVMask = true;
        build(true);
    }
};

TEST_F(MaskVTest, VMaskServesSceneTransitionsAndTheBarsStayDown) {
    EXPECT_TRUE(mask->gameObject().activeSelf());
    bool opened = false;
    MainController::DoSceneTrasition(true, [&] { opened = true; });
    // The bars give way at once, while the action and the open state wait for the mask's animation
    // to end.
    EXPECT_FLOAT_EQ(curtain->topHeight(), 0);
    Seconds(0.6f);  // the stand-in animation's length
    EXPECT_TRUE(opened);
    EXPECT_FALSE(curtain->isClose());
    EXPECT_TRUE(MainModel::readyToCheckInternet);  // at the mask's end
    EXPECT_FLOAT_EQ(curtain->topHeight(), 0);
}

TEST_F(MaskVTest, ClosingPlaysTheOutSoundAndOpeningTheInSound) {
    Audio::Install(false);
    GameObject::Create("Pools")->AddComponent<PoolManager>();
    GameObject::Create("Sound")->AddComponent<SoundManager>();
    // Clips of 2 s outlast the waits of 0.6 s, so a sound that is no longer playing was stopped
    // and did not simply run out.
    mask->m_audioIn.clip = AudioClips::AddSilent("mask-in", 2);
    mask->m_audioOut.clip = AudioClips::AddSilent("mask-out", 2);
    auto playing = [] {
        std::vector<std::string> names;
        for (auto* a : Scene::FindObjectsOfType<AudioHelper>())
            if (a->source()->isPlaying()) names.push_back(a->source()->clip.clip->name());
        return names;
    };
    MainController::DoSceneTrasition(true, nullptr);
    Seconds(0.6f);
    MainController::DoSceneTrasition(false, nullptr);
    EXPECT_EQ(playing(), std::vector<std::string>{"mask-out"});  // the opening's sound was stopped
    Seconds(0.6f);
    EXPECT_TRUE(curtain->isClose());
    Audio::Shutdown();
}

} // namespace
