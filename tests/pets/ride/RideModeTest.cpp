// The ride modes: the autopilot's finish and share of the way, the wolf's speeds, catch and pause,
// the tap mask's start prompt, slow motion and countdown.
#include "core/MainController.h"
#include "core/MainModel.h"
#include "engine/scene/Scene.h"
#include "pets/base/ObjectAutoMove.h"
#include "pets/base/ObjectFlowerPet.h"
#include "pets/ride/ObjectMaskInput.h"
#include "pets/ride/ObjectSlowMotion.h"
#include "pets/ride/ObjectWolf.h"
#include "tests/support/game/BallFixture.h"

using game::GameController;
using game::MainController;
using game::MainModel;
using game::ObjectAutoMove;
using game::ObjectWolf;
using game::PlayMode;

namespace {

// Checks the ride modes in small scenes: a mount on autopilot, a wolf that chases the ball and the
// mask that takes the taps. RideTest gives a Run level with a ground; the tests add what they
// need, let it start for a few frames and then call GameController to begin, finish, ready or slow
// the mode. The outcome comes back through GameController's events, which the tests count or list,
// and through the stopped flags and gameInfo. The play mode has to be set before a mask starts,
// since the mask behaves by it.
TEST(AutoMoveProgress, TheShareOfTheWayIsClampedAndZeroWithNoWay) {
    struct Case {
        float start, home, x, share;
    };
    // The share is (x - start) / (home - start), held between 0 and 1. For a home to the left,
    // (-20 - 10) / (-90 - 10) = -30 / -100 = 0.3, so the signs cancel. With start and home both 5
    // the answer is 0 in place of a division by zero.
    const Case cases[] = {{0, 100, 30, 0.3f}, {0, 100, -5, 0}, {0, 100, 120, 1}, {10, -90, -20, 0.3f}, {5, 5, 7, 0}};
    for (const Case& c : cases) EXPECT_NEAR(ObjectAutoMove::Progress(c.start, c.home, c.x), c.share, 1e-5f) << c.start << " " << c.x;
}

class RideTest : public test::BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        MainModel::Reset();
        MainModel::InitGameInfo(0, 0, PlayMode::Run);
        Ground();
    }
    void TearDown() override {
        MainModel::Reset();
        BallTest::TearDown();
    }
    eng::GameObject* Home(float x) {
        auto* home = eng::GameObject::Create("Home");
        home->transform().setPosition({x, 0});
        home->AddComponent<ObjectHomeStandIn>();
        return home;
    }
    // A stand-in for the level's goal, known to the autopilot by its class name.
    class ObjectHomeStandIn : public eng::Behaviour {
    public:
        const char* TypeName() const override { return "ObjectHome"; }
    };
    // Compares the horizontal gap alone, and before stepping, so a wolf already near costs no
    // frame. After 600 frames it gives up with false, which turns a wolf that does not arrive into
    // a failed test in place of an endless loop.
    bool StepUntilNear(ObjectWolf* w, float d) {
        for (int i = 0; i < 600; ++i) {
            if (std::abs(w->transform().position().x - ball->transform().position().x) < d) return true;
            Frames(1);
        }
        return false;
    }
    ObjectWolf* Wolf(float x) {
        auto* go = eng::GameObject::Create("Wolf");
        go->transform().setPosition({x, 0.8f});
        auto* rb = go->AddComponent<eng::Rigidbody2D>();
        rb->setGravityScale(3);
        // Without this the box could tip over as it runs into the edge of a step.
        rb->setFreezeRotation(true);
        auto* box = go->AddComponent<eng::BoxCollider2D>();
        box->size = {2, 1.5f};
        auto* w = go->AddComponent<ObjectWolf>();
        w->m_midCollider = box;
        w->m_botCollider = box;
        w->m_groundLayer = (1u << kGround) | (1u << kPlayer);
        return w;
    }
};

TEST_F(RideTest, TheAutopilotFacesTheHomeSendsTheMountOnAndFinishesWithinTwoUnits) {
    Ball({0, 0.5f});
    Home(-10);
    auto* mount = eng::GameObject::Create("mount");
    mount->transform().setPosition({0, 0.5f});
    auto* pilot = mount->AddComponent<ObjectAutoMove>();
    Frames(2);
    EXPECT_EQ(pilot->direction(), -1);
    EXPECT_LT(mount->transform().localScale().x, 0);
    EXPECT_NEAR(pilot->totalDistance(), 10, 1e-4f);
    int finished = 0, escaped = 0;
    // A win adds 1 and a loss 100, so a total of 1 stands for a single win and no loss.
    GameController::onFinishModeEvent.Add([&](bool won) { finished += won ? 1 : 100; });
    GameController::onFailMissionEvent.Add([&] { ++escaped; });
    GameController::BeginMegaSpinMode(false);
    Frames(1);
    EXPECT_EQ(finished, 0);
    // The home is at -10, so the gap is 1.9, just inside the two units.
    mount->transform().setPosition({-8.1f, 0});
    Frames(2);
    EXPECT_EQ(finished, 1) << "once: the finish stops the chase";
    EXPECT_EQ(escaped, 1);
    EXPECT_TRUE(pilot->stopped());
}

// A mount that falls out of the course (far below its start and the home, where no camera follows)
// loses the ride as a death on the mount does: the ball's health goes and the mode ends lost, once;
// a drop into a ditch of the course is not a fall out of it.
TEST_F(RideTest, AMountFallenOutOfTheCourseLosesTheRide) {
    Ball({0, 0.5f});
    Home(40);
    auto* mount = eng::GameObject::Create("mount");
    mount->transform().setPosition({0, 0.5f});
    mount->AddComponent<ObjectAutoMove>();
    Frames(2);
    std::vector<bool> ends;
    int deaths = 0;
    GameController::onFinishModeEvent.Add([&](bool won) { ends.push_back(won); });
    GameController::ballHurtEvent.Add([&](bool dead) { deaths += dead ? 1 : 0; });
    GameController::BeginMegaSpinMode(false);
    mount->transform().setPosition({12, -3});
    Frames(3);
    EXPECT_TRUE(ends.empty()) << "a ditch is part of the course";
    EXPECT_EQ(deaths, 0);
    // Start and home are at heights 0.5 and 0, so this is at least half a unit past the fall depth
    // below either.
    mount->transform().setPosition({14, -ObjectAutoMove::kFallDepth - 0.5f});
    Frames(3);
    EXPECT_EQ(deaths, 1);
    EXPECT_LT(MainModel::gameInfo->health, 1);
    // Lower still: a fall check repeated each frame with no memory of the loss would hurt the ball
    // again.
    mount->transform().setPosition({14, -30});
    Frames(3);
    EXPECT_EQ(deaths, 1) << "once";
}

TEST_F(RideTest, ACaughtMountRecordsTheShareOfTheWay) {
    Ball({0, 0.5f});
    Home(100);
    auto* mount = eng::GameObject::Create("mount");
    auto* pilot = mount->AddComponent<ObjectAutoMove>();
    Frames(2);
    int caught = 0;
    GameController::onCompleteMissionEvent.Add([&] { ++caught; });
    // The mount started at x 0, so 30 of 100 units are behind it. No frame runs before the check:
    // the share has to be written inside FinishMode.
    mount->transform().setPosition({30, 0});
    GameController::FinishMode(false);
    EXPECT_NEAR(MainModel::gameInfo->progressMode, 0.3f, 1e-4f);
    // A lost ride raises the complete-mission event, where the won one above raised the
    // fail-mission event.
    EXPECT_EQ(caught, 1);
    EXPECT_TRUE(pilot->stopped());
}

TEST_F(RideTest, TheWolfRunsSlowerNearTheBallAndCatchesItOnContact) {
    Ball({20, 0.5f});
    ObjectWolf* w = Wolf(0);
    Frames(3);
    GameController::BeginMegaSpinMode(false);
    Frames(5);
    EXPECT_FLOAT_EQ(w->velocity(), 20);
    body->setBodyType(eng::RigidbodyType2D::Kinematic);  // the ball waits
    int lost = 0;
    GameController::onFinishModeEvent.Add([&](bool won) { lost += won ? 0 : 1; });
    // The wolf starts 20 units away at speed 20; under 7.5 it must be down to 16, with two frames
    // allowed for the change.
    const bool near = StepUntilNear(w, 7.5f);
    ASSERT_TRUE(near);
    Frames(2);
    EXPECT_FLOAT_EQ(w->velocity(), 16);
    for (int i = 0; i < 120 && !w->stopped(); ++i) Frames(1);
    EXPECT_TRUE(w->stopped());
    EXPECT_EQ(lost, 1);
    EXPECT_LT(MainModel::gameInfo->health, 1);
}

// Two steps on the way, the ball far ahead: one jump for each, none again while the wolf is up,
// and while a step is still in front of the rising wolf its upward speed stays the jump's.
TEST_F(RideTest, TheWolfJumpsEachStepOnceAGroundingAndKeepsRisingWhileItIsInFront) {
    Ball({90, 0.5f});
    body->setBodyType(eng::RigidbodyType2D::Kinematic);
    // The steps stand from 0 to 2.4 in height, at x 5.5 to 6.5 and 44.5 to 45.5.
    Box({6, 1.2f}, {1, 2.4f});
    Box({45, 1.2f}, {1, 2.4f});
    ObjectWolf* w = Wolf(0);
    Frames(3);
    GameController::BeginMegaSpinMode(false);
    auto* rb = w->gameObject().GetComponent<eng::Rigidbody2D>();
    // -1 means no sample yet. One is taken between x 38 and 42, after the first step and before
    // the jump for the second, so it must read 1.
    int jumpsBeforeSecond = -1;
    bool keptRising = false;
    for (int i = 0; i < 360 && w->transform().position().x < 50; ++i) {
        Frames(1);
        const float x = w->transform().position().x;
        if (w->jumps() == 1 && x < 6 && rb->velocity().y > 19.9f) keptRising = true;
        if (x > 38 && x < 42 && jumpsBeforeSecond < 0) jumpsBeforeSecond = w->jumps();
    }
    // The wolf's box is 2 wide: with its centre past 47 its rear is past 46, clear of the second
    // step's end at 45.5.
    EXPECT_GT(w->transform().position().x, 47) << "the wolf did not get over the steps";
    EXPECT_EQ(jumpsBeforeSecond, 1);
    EXPECT_EQ(w->jumps(), 2);
    EXPECT_TRUE(keptRising);
}

// The ball just ahead, within the catch distance but not touching: the look-ahead catches it.
TEST_F(RideTest, TheWolfCatchesABallWithinItsReachBeforeTouchingIt) {
    Ball({1.6f, 0.5f});
    body->setBodyType(eng::RigidbodyType2D::Kinematic);
    ObjectWolf* w = Wolf(0);
    Frames(3);
    int lost = 0;
    GameController::onFinishModeEvent.Add([&](bool won) { lost += won ? 0 : 1; });
    GameController::BeginMegaSpinMode(false);
    Frames(1);
    EXPECT_TRUE(w->stopped());
    EXPECT_EQ(lost, 1);
    EXPECT_LT(w->transform().position().x, 0.1f) << "caught before it ran into the ball";
}

TEST_F(RideTest, APauseFreezesTheWolfAndACountdownRestartsTheChaseOtherPopupsChangeNothing) {
    Ball({30, 0.5f});
    ObjectWolf* w = Wolf(0);
    Frames(3);
    GameController::BeginMegaSpinMode(false);
    Frames(10);
    std::vector<bool> begins;
    // Subscribed after the chase began, so the list holds what the popups cause and not the first
    // start.
    GameController::onBeginModeEvent.Add([&](bool stop) { begins.push_back(stop); });
    MainController::OpenPopup(game::PopupType::Skin, true);
    EXPECT_TRUE(begins.empty());
    MainController::OpenPopup(game::PopupType::Pause, true);
    EXPECT_EQ(begins, (std::vector<bool>{true}));
    EXPECT_TRUE(w->stopped());
    const float x = w->transform().position().x;
    Frames(20);
    EXPECT_NEAR(w->transform().position().x, x, 1e-3f);
    int countdowns = 0;
    GameController::onCooldownModeEvent.Add([&] { ++countdowns; });
    // Closing the pause starts the countdown and not the chase: at 2.9 s the wolf still stands, at
    // 3.1 s it runs.
    MainController::ClosePopup(game::PopupType::Pause);
    EXPECT_EQ(countdowns, 1);
    Seconds(2.9f);
    EXPECT_TRUE(w->stopped());
    Seconds(0.2f);
    EXPECT_FALSE(w->stopped());
    EXPECT_EQ(begins.back(), false);
}

class MaskTest : public RideTest {
protected:
    game::ObjectMaskInput* Mask() {
        auto* go = eng::GameObject::Create("mask");
        auto* prompt = eng::GameObject::Create("prompt");
        prompt->transform().SetParent(&go->transform(), false);
        auto* m = go->AddComponent<game::ObjectMaskInput>();
        m->m_objectTapToJump = prompt;
        return m;
    }
};

TEST_F(MaskTest, EarlyTapsAreIgnoredOneTapBeginsTheChaseAndTheCountdownTakesNone) {
    game::ObjectMaskInput* m = Mask();
    Frames(1);
    std::vector<bool> begins;
    GameController::onBeginModeEvent.Add([&](bool stop) { begins.push_back(stop); });
    int ready = 0;
    GameController::onReadyModeEvent.Add([&] { ++ready; });
    GameController::ReadyPlay();
    EXPECT_EQ(ready, 1);
    // 0.3 s after the prompt is too early; 0.6 s is past the half second. The second of the two
    // taps that follow finds the chase begun and adds no event.
    Seconds(0.3f);
    m->Tap();
    EXPECT_TRUE(begins.empty()) << "within half a second of the prompt";
    Seconds(0.3f);
    m->Tap();
    m->Tap();
    EXPECT_EQ(begins, (std::vector<bool>{false}));
    GameController::CooldownMode();
    m->Tap();
    EXPECT_EQ(begins.size(), 1u) << "a tap in the countdown starts no second chase";
    EXPECT_TRUE(m->m_objectTapToJump->activeSelf());
    Seconds(3.05f);
    EXPECT_FALSE(m->m_objectTapToJump->activeSelf());
}

TEST_F(MaskTest, SlowMotionLastsUntilTheTapAndANormalLevelHidesTheMask) {
    game::ObjectMaskInput* m = Mask();
    Frames(1);
    std::vector<std::pair<float, bool>> slow;
    GameController::onSlowMotionEvent.Add([&](float r, bool on) { slow.push_back({r, on}); });
    GameController::SlowMotion(0.5f, true);
    // Five seconds add no second event, so slow motion does not run out on its own; the tap then
    // sends ratio 1 and off.
    Seconds(5);
    EXPECT_EQ(slow.size(), 1u);
    m->Tap();
    ASSERT_EQ(slow.size(), 2u);
    EXPECT_EQ(slow[1], std::make_pair(1.0f, false));

    // The first mask started in the Run level, so the mode is changed before a second one is
    // built. In a normal level that mask is switched off and ReadyPlay raises no ready event.
    MainModel::InitGameInfo(0, 0, PlayMode::Normal);
    game::ObjectMaskInput* normal = Mask();
    int ready = 0;
    GameController::onReadyModeEvent.Add([&] { ++ready; });
    Frames(2);
    EXPECT_FALSE(normal->gameObject().activeSelf());
    GameController::ReadyPlay();
    EXPECT_EQ(ready, 0);
}

TEST_F(RideTest, TwoContactsWithAGhostPickupAskForGhostModeOnce) {
    Ball({0, 0.5f});
    auto* go = eng::GameObject::Create("ghost");
    go->transform().setPosition({0, 0.5f});
    go->AddComponent<eng::CircleCollider2D>()->isTrigger = true;
    auto* g = go->AddComponent<game::ObjectGhostImmortal>();
    int asked = 0;
    GameController::onGhostImmortalEvent.Add([&](float, float) { ++asked; });
    // The contacts are handed in directly with no frame between them, so the pickup has to
    // remember the first one itself and cannot lean on being removed in time.
    g->OnTriggerEnter2D(*ball->gameObject().GetComponent<eng::CircleCollider2D>());
    g->OnTriggerEnter2D(*ball->gameObject().GetComponent<eng::CircleCollider2D>());
    EXPECT_EQ(asked, 1);
}

} // namespace
