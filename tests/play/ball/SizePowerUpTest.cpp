/*
 * Exercises the ball's view: growing and shrinking, hurt and death, finishing, revival, teleports,
 * boss items and the pet. Each test raises a game event or calls the controller, advances time,
 * and compares the view, the ball and the body, which share the effects of one event. Waits are
 * set slightly before or after a whole second or the end of an animation, so changing a duration
 * in the game means recomputing them. The fixture records the big-ball announcements, which show
 * both how often they were raised and with which keys.
 */
#include "tests/support/Scratch.h"
#include "core/MainModel.h"
#include "engine/assets/Catalogue.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/Scene.h"

#include <filesystem>
#include <fstream>
#include "tests/support/game/BallFixture.h"

#include <tuple>
#include <vector>

using game::GameController;

namespace {
// Starts every test with a settled ball on the ground and an empty list of announcements. The
// listener is added before the first frames, so an announcement made during settling would be
// counted too.
class SizePowerUpTest : public test::BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        // This flag is static and outlives a test. It is cleared at both ends because a test that
        // stops halfway through a cutscene would otherwise pass it on.
        game::MainModel::inCutscene = false;
        Ground();
        Ball({0, 0.5f}, true);
        GameController::activeDezEzurEvent.Add([this](bool on, std::string k, std::string k2) {
            announced.push_back({on, k, k2});
        });
        Frames(5);
    }
    void TearDown() override {
        game::MainModel::inCutscene = false;
        BallTest::TearDown();
    }
    float Scale() const { return ball->transform().localScale().x; }
    std::vector<std::tuple<bool, std::string, std::string>> announced;
};
} // namespace

// Ten seconds are followed in parts: at 1.05 s nine remain, at 9.95 s the ball is still big, and
// at 10.15 s it is not. The shrink then runs with a kinematic body, and the body is dynamic again
// 0.6 s later.
TEST_F(SizePowerUpTest, BigGrowsFourTimesDoublesTheSpeedAndLastsItsWholeSeconds) {
    GameController::EatDezEzurObject(10, "k1", "k2", false);
    EXPECT_TRUE(view->DezEzur());
    EXPECT_FLOAT_EQ(ball->moveSpeed(), 16);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], std::make_tuple(true, std::string("k1"), std::string("k2")));
    Seconds(1.05f);
    EXPECT_NEAR(Scale(), 4, 1e-3f);
    EXPECT_EQ(view->dezEzurRemainTime(), 9);

    // A second pickup while big changes nothing on the ball.
    GameController::EatDezEzurObject(30, "x", "y", false);
    EXPECT_EQ(announced.size(), 1u);

    Seconds(8.9f);
    EXPECT_TRUE(view->DezEzur());
    Seconds(0.2f);
    EXPECT_FALSE(view->DezEzur());
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_EQ(announced[1], std::make_tuple(false, std::string("k1"), std::string("k2")));
    EXPECT_TRUE(body->isKinematic()) << "the ball holds still while it shrinks back";
    Seconds(0.6f);
    EXPECT_NEAR(Scale(), 1, 1e-3f);
    EXPECT_FALSE(body->isKinematic());
    EXPECT_FLOAT_EQ(ball->moveSpeed(), 8);
}

// A duration of 10.5 counts as 11 ticks of a second, so the effect is still on at 10.9 s and over
// at 11.1 s.
TEST_F(SizePowerUpTest, AFractionalDurationRoundsUpToWholeSeconds) {
    GameController::EatDezEzurObject(10.5f, "", "", false);
    Seconds(10.9f);
    EXPECT_TRUE(view->DezEzur());
    Seconds(0.2f);
    EXPECT_FALSE(view->DezEzur());
}

// No frame runs after the call, so both the start and the end must be announced inside it.
TEST_F(SizePowerUpTest, AZeroDurationGrowsAndReturnsAtOnce) {
    GameController::EatDezEzurObject(0, "", "", false);
    EXPECT_FALSE(view->DezEzur());
    EXPECT_EQ(announced.size(), 2u);
}

// A factor of 2 gives a scale of 1 / 2 = 0.5. The second pickup would give 0.25 and last ten
// seconds, yet the effect ends by 3.15 s, on the first pickup's schedule.
TEST_F(SizePowerUpTest, TinyShrinksByItsFactorAndDoesNotTouchTheSpeed) {
    GameController::EatMushroomSpecialTinyBall(3, 2);
    EXPECT_TRUE(view->TinyBall());
    Seconds(1.05f);
    EXPECT_NEAR(Scale(), 0.5f, 1e-3f);
    EXPECT_FLOAT_EQ(ball->moveSpeed(), 8);
    GameController::EatMushroomSpecialTinyBall(10, 4);  // ignored while tiny
    Seconds(2.1f);
    EXPECT_FALSE(view->TinyBall());
    Seconds(0.6f);
    EXPECT_NEAR(Scale(), 1, 1e-3f);
    EXPECT_TRUE(announced.empty()) << "Tiny raises no hub event";
}

// Of five seconds, two are used before the cutscene and three remain after ten seconds of waiting.
// Input resumes the count, which ends within 3.1 s. The ending is still raised, but with empty
// keys in place of a and b.
TEST_F(SizePowerUpTest, ACutsceneFreezesTheRemainingSecondsAndInputResumesThemUnannounced) {
    GameController::EatDezEzurObject(5, "a", "b", false);
    Seconds(2.05f);
    game::MainModel::inCutscene = true;
    GameController::ActiveInput(false);
    Seconds(10);
    EXPECT_TRUE(view->DezEzur());
    EXPECT_EQ(view->dezEzurRemainTime(), 3);
    game::MainModel::inCutscene = false;
    GameController::ActiveInput(true);
    Seconds(3.1f);
    EXPECT_FALSE(view->DezEzur());
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_EQ(announced[1], std::make_tuple(false, std::string(), std::string()));
}

// Death comes in the second of ten seconds, so the normal end of the effect cannot be what
// restores scale and speed.
TEST_F(SizePowerUpTest, DeathWhileBigResetsScaleAndSpeedAtOnce) {
    GameController::EatDezEzurObject(10, "a", "b", false);
    Seconds(1.05f);
    GameController::ballHurtEvent.Raise(true);
    EXPECT_TRUE(view->isDead());
    Seconds(1.05f);
    EXPECT_FALSE(view->DezEzur());
    EXPECT_NEAR(Scale(), 1, 1e-4f);
    EXPECT_FLOAT_EQ(ball->moveSpeed(), 8);
    EXPECT_TRUE(ball->isDead()) << "the death stops the player";
}

// Samples are taken before each wait of 0.1 s, starting at the moment of the hurt. The ball is
// hidden at 0, 0.2 and 0.4 s, which makes three blinks, and it is shown from 0.5 s on.
TEST_F(SizePowerUpTest, AHurtBlinksThreeTimesAndEndsShown) {
    GameController::ballHurtEvent.Raise(false);
    EXPECT_FALSE(view->isDead());
    std::vector<bool> shown;
    for (int i = 0; i < 7; ++i) {
        shown.push_back(renderer->enabled());
        Seconds(0.1f);
    }
    EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true, false, true, true}));
    EXPECT_FALSE(ball->isDead());
}

TEST_F(SizePowerUpTest, GhostModeMovesTheBallBetweenLayers) {
    GameController::ActiveGhostImmortal(10, true);
    EXPECT_EQ(ball->gameObject().layer(), 10);
    // The same layer number is passed when switching off, but the ball goes back to the player
    // layer.
    GameController::ActiveGhostImmortal(10, false);
    EXPECT_EQ(ball->gameObject().layer(), kPlayer);
}

// The walk to x = 3 is over by 0.55 s. Quitting for a restart at that point must stop the rest of
// the sequence, so a full second later the ball has still not shrunk.
TEST_F(SizePowerUpTest, FinishWalksShrinksAndCompletesUnlessARestartKillsIt) {
    GameController::finishEvent.Raise(eng::Vec2{0, 0}, eng::Vec2{3, 2});
    Seconds(0.55f);
    EXPECT_NEAR(ball->transform().position().x, 3, 1e-3f);
    GameController::Quit(game::QuitGameReason::Restart, false);
    Seconds(1);
    EXPECT_GT(Scale(), 0.5f) << "the shrink was killed with the restart";
}

TEST_F(SizePowerUpTest, RevivalPlacesTheBallShowsItAndResumesThePlayer) {
    int resumed = 0;
    GameController::resumePlayerEvent.Add([&] { ++resumed; });
    GameController::buffHeartEvent.Raise(eng::Vec2{4, 2});
    EXPECT_FLOAT_EQ(ball->transform().position().x, 4);
    // Tilting and hiding the ball first makes the reset visible; both values would otherwise
    // already be right.
    ball->transform().setRotation(40);
    renderer->setEnabled(false);
    GameController::loadSavePointEvent.Raise(std::nullopt);
    EXPECT_FLOAT_EQ(ball->transform().position().x, 4) << "no save point: the ball stays";
    EXPECT_FLOAT_EQ(ball->transform().rotation(), 0);
    EXPECT_TRUE(renderer->enabled());
    EXPECT_EQ(resumed, 1);
}

// Teleport only freezes the body. The move comes when the mask has closed, and it goes to the
// parent, since moving the ball alone would pull it out of its carrier.
TEST_F(SizePowerUpTest, ATeleportWhileCarriedMovesTheCarrier) {
    auto* carrier = eng::GameObject::Create("bubble");
    ball->transform().SetParent(&carrier->transform(), true);
    ball->setIsInLuma(true);
    GameController::Teleport({9, 9, 0});
    EXPECT_EQ(body->constraints(), eng::kFreezeAll);
    GameController::MaskTeleClosed({9, 9, 0});
    EXPECT_FLOAT_EQ(carrier->transform().position().x, 9);
    EXPECT_EQ(body->constraints(), eng::kConstraintsNone);
}

// The two items together take more than 2.6 s and at most 5.1 s, and the boss is reported ready
// once for both, not once per item.
TEST_F(SizePowerUpTest, BothBossItemsPlayOneAfterTheOtherBeforeTheBossIsReady) {
    int ready = 0;
    GameController::bossReadyEvent.Add([&] { ++ready; });
    GameController::useBoostItemEvent.Raise(game::BoostDamageItem{0, 2, true});
    GameController::useBoostItemEvent.Raise(game::BoostHealthItem{0, 2, true});
    GameController::BoostItem();
    Seconds(2.6f);
    EXPECT_EQ(ready, 0);
    Seconds(2.5f);
    EXPECT_EQ(ready, 1);
}

TEST_F(SizePowerUpTest, ACollectedFlowerPetRidesWithTheBall) {
    eng::PrefStore::Open(std::make_unique<eng::MemoryPrefBackend>());
    eng::PrefStore::SetInt("flower-pet-collected", 1);
    eng::PrefStore::SetInt("flower-pet-age", 3);
    std::string path = (test::ScratchDir() / "ball_flower_pet.json").string();
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // catalogue entry points to it.
    std::ofstream(path) << R"({"name": "FlowerPet"})";
    eng::Catalogue::Add({"pet-flower", "file", path});
    std::vector<int> ages;
    GameController::setupFlowerPetEvent.Add([&](int a) { ages.push_back(a); });

    // A fresh view on a fresh ball starts the pet's arrival.
    Ball({3, 0.5f}, true);
    view->m_flowerPet = {"pet-flower"};
    // The object is inactive while the view is replaced, so the new view wakes only after its pet
    // reference is set. Destroy takes effect later, hence the frame before the new component is
    // added.
    view->gameObject().SetActive(false);
    auto* go = &view->gameObject();
    eng::Destroy(view);
    Frames(1);
    view = go->AddComponent<game::PlayerView>();
    view->m_flowerPet = {"pet-flower"};
    go->SetActive(true);
    Frames(3);
    EXPECT_NE(eng::Scene::Find("FlowerPet"), nullptr);
    // The pet object exists within three frames, but its age is announced only when the arrival
    // ends, about a second later.
    EXPECT_TRUE(ages.empty());
    Seconds(1.1f);
    EXPECT_EQ(ages, (std::vector<int>{3}));
    EXPECT_EQ(game::MainModel::ageFlowerPet, 3);
    eng::PrefStore::Close();
    std::filesystem::remove(path);
}
