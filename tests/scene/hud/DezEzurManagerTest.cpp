/*
 * Raises pickup events on GameController and watches the HUD board, its ad button, the trigger
 * keys and the ball. A pickup carries a duration, two keys and an ads flag: the first key fires
 * when the effect starts, the second when a pickup comes while the ball is still big, and the flag
 * decides whether the offer stays up after the countdown. The HUD is created before the ball, so
 * its listeners are the first to hear an event. The last two tests borrow the fixture for the
 * camera's impulse emitter and blend setter.
 */
#include "engine/render/camera/Impulse.h"
#include "scene/camera/CameraBlendController.h"
#include "scene/camera/ContinuousImpulse.h"
#include "play/hub/CutSceneController.h"
#include "scene/hud/DezEzurManager.h"
#include "tests/support/game/BallFixture.h"

#include <string>
#include <vector>

using game::DezEzurManager;
using game::GameController;

namespace {
class DezEzurManagerTest : public test::BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        // A static flag that outlives the scene, so it is lowered before and after each test.
        DezEzurManager::flowerPetForceStopFly = false;
        board = eng::GameObject::Create("board");
        adsButton = eng::GameObject::Create("ads", &board->transform());
        board->SetActive(false);
        auto* go = eng::GameObject::Create("dez-ezur");
        go->SetActive(false);
        hud = go->AddComponent<DezEzurManager>();
        hud->m_progress = board;
        hud->m_buttonAds = adsButton;
        go->SetActive(true);
        GameController::triggerEvent.Add([this](std::string k, bool, eng::GameObject*) { triggers.push_back(k); });
        // The ball subscribes after the HUD, as in a level.
        Ground();
        Ball({0, 0.5f}, true);
    }
    void TearDown() override {
        DezEzurManager::flowerPetForceStopFly = false;
        BallTest::TearDown();
    }
    eng::GameObject* board = nullptr;
    eng::GameObject* adsButton = nullptr;
    DezEzurManager* hud = nullptr;
    std::vector<std::string> triggers;
};
} // namespace

// The countdown lasts 3 s. Without the ads flag no offer appears at 3.1 s, and after the shrink
// the board is gone by 4.2 s.
TEST_F(DezEzurManagerTest, APickupShowsTheBoardFiresTheFirstKeyAndHidesAfterTheCountdown) {
    EXPECT_FALSE(adsButton->activeSelf());
    GameController::EatDezEzurObject(3, "first", "second", false);
    EXPECT_TRUE(hud->boardShown());
    EXPECT_EQ(triggers, (std::vector<std::string>{"first"}));
    Seconds(3.1f);
    EXPECT_FALSE(adsButton->activeSelf());
    Seconds(1.1f);
    EXPECT_FALSE(hud->boardShown()) << "hidden after the 1 s shrink";
}

TEST_F(DezEzurManagerTest, AnItemWithAdsLeavesTheOfferUpAndTheVideoRestartsWithTheSecondKey) {
    GameController::EatDezEzurObject(2, "first", "second", true);
    Seconds(2.1f);
    EXPECT_TRUE(hud->boardShown());
    EXPECT_TRUE(adsButton->activeSelf());
    // The duration and key outlive the countdown, since the board can be started again while the
    // offer is up.
    EXPECT_FLOAT_EQ(hud->duration(), 2);
    EXPECT_EQ(hud->firstKey(), "first");
    // Without an ads service the offer stays as it is.
    hud->AdsGetFreeOnClick();
    EXPECT_TRUE(log.Contains("no ads manager"));
    EXPECT_TRUE(adsButton->activeSelf());

    // A second pickup while big: the ball is untouched, the board restarts with the second key.
    GameController::EatDezEzurObject(2, "first", "second", false);
    EXPECT_EQ(triggers, (std::vector<std::string>{"first", "second"}));
}

// The pickup allows ads, but the raised flag wins: there is no offer once the second is over, and
// the board is hidden by 2.2 s.
TEST_F(DezEzurManagerTest, TheFlowerPetsForcedStopHidesTheBoardInsteadOfOffering) {
    DezEzurManager::flowerPetForceStopFly = true;
    GameController::EatDezEzurObject(1, "first", "second", true);
    Seconds(1.1f);
    EXPECT_FALSE(adsButton->activeSelf());
    Seconds(1.1f);
    EXPECT_FALSE(hud->boardShown());
}

// The ball grows, but neither key fires and no board opens.
TEST_F(DezEzurManagerTest, AMushroomsBigShowsNoBoardAndItsEndClearsTheFlag) {
    GameController::EatMushroomSpecialDezEzur(1, "m1", "m2", false);
    EXPECT_TRUE(view->DezEzur());
    EXPECT_FALSE(hud->boardShown());
    EXPECT_TRUE(triggers.empty());
    // Outlasts the 1 s effect; its end must lower the flag, or the next pickup would stay without
    // a board as well.
    Seconds(2);
    // The flag is down again: the next pickup shows the board.
    GameController::EatDezEzurObject(1, "k", "k2", false);
    EXPECT_TRUE(hud->boardShown());
}

TEST_F(DezEzurManagerTest, ABoardOpenedByAnAdAreaOffersTheVideoAtOnce) {
    GameController::ShowBoardUIDezEzur(2, "area", "area2", true);
    EXPECT_TRUE(hud->boardShown());
    EXPECT_TRUE(adsButton->activeSelf());
    EXPECT_EQ(triggers, (std::vector<std::string>{"area"}));
    EXPECT_FALSE(view->DezEzur()) << "the board alone does not grow the ball";
}

// ---- The camera's companions.

TEST_F(DezEzurManagerTest, ContinuousImpulseEmitsOneEnvelopeAfterAnotherForItsDuration) {
    auto* go = eng::GameObject::Create("quake");
    auto* ci = go->AddComponent<game::ContinuousImpulse>();
    // Attack 0.1 s and sustain 0.2 s make one envelope every 0.3 s, so 3 s holds about ten. Nine
    // also passes, because an envelope can only start on a frame.
    ci->m_impulseDefinition.m_TimeEnvelope.m_AttackTime = 0.1f;
    ci->m_impulseDefinition.m_TimeEnvelope.m_SustainTime = 0.2f;
    ci->Active(true, 3);
    Seconds(3.2f);
    EXPECT_FALSE(ci->m_active);
    EXPECT_GE(ci->emitted(), 9);
    EXPECT_LE(ci->emitted(), 10);
    int before = ci->emitted();
    ci->Active(true, 5);
    Frames(1);
    ci->Active(false, 0);
    Seconds(1);
    // Stopped after one frame, the second run has emitted once, and the following second adds
    // nothing.
    EXPECT_EQ(ci->emitted(), before + 1);
}

// The blend time is sent during activation itself, as no frame passes before the check. With
// m_hasToBeDisable set, the object switches itself off when the cutscene begins to finish.
TEST_F(DezEzurManagerTest, CameraBlendControllerSetsTheBlendAndLeavesWithTheCutscene) {
    std::vector<float> blends;
    GameController::updateBlendTimeEvent.Add([&](float t) { blends.push_back(t); });
    auto* go = eng::GameObject::Create("cutscene-cam");
    go->SetActive(false);
    auto* c = go->AddComponent<game::CameraBlendController>();
    c->m_blendTime = 2.5f;
    c->m_hasToBeDisable = true;
    go->SetActive(true);
    EXPECT_EQ(blends, (std::vector<float>{2.5f}));
    game::CutSceneController::BeginFinish();
    EXPECT_FALSE(go->activeSelf());
}
