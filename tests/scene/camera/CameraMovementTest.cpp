/*
 * Drives a hand-built camera rig through the static GameController calls, steps frames and reads
 * back the follow target, the lens, the offset and the background layers. The virtual camera
 * follows a separate target transform, which the camera movement under test steers towards the
 * ball, so the tests measure that target and not the lens position. The ball is created by the
 * tests that need one, which lets the wait without a ball be tested too. A second, plainer fixture
 * calls the parallax layers directly, with camera positions passed in by hand.
 */
#include "tests/support/Scratch.h"
#include "scene/camera/BackgroundParallax.h"
#include "scene/camera/CameraMovement.h"
#include "tests/support/game/BallFixture.h"

#include "core/ConfigLoader.h"
#include "core/SceneTransition.h"
#include "engine/ui/RectTransform.h"
#include "play/hub/CutSceneController.h"
#include "engine/assets/Catalogue.h"
#include "engine/scene/Scene.h"
#include "level/base/ObjectChangeCameraOffset.h"

#include <filesystem>
#include <fstream>

using game::CameraMovement;
using game::GameController;

namespace {

// Builds one background layer. The object stays inactive until its fields and its renderer are
// set, so activation finds them complete. The default sprite width of 2 gives the strip length of
// 6 that the wrap tests count in.
eng::GameObject* Layer(eng::Transform* parent, float effect, game::SpritePivot pivot, bool fit, float spriteWidth = 2) {
    auto* go = eng::GameObject::Create("layer", parent);
    go->SetActive(false);
    auto* l = go->AddComponent<game::BackgroundParallax>();
    l->m_parallaxEffect = effect;
    l->m_pivot = pivot;
    l->fitHeight = fit;
    auto* s = go->AddComponent<eng::SpriteRenderer>();
    s->m_drawMode = "sliced";
    s->m_size = {spriteWidth, 1};
    go->SetActive(true);
    return go;
}

class CameraMovementTest : public test::BallTest {
protected:
    void SetUp() override {
        BallTest::SetUp();
        auto* vcamGo = eng::GameObject::Create("player-vcam");
        vcam = vcamGo->AddComponent<eng::VirtualCamera>();
        vcam->m_Lens.OrthographicSize = 5;
        target = &eng::GameObject::Create("follow-target")->transform();
        vcam->setFollow(target);

        background = eng::GameObject::Create("background");
        layer = Layer(&background->transform(), 0.5f, game::SpritePivot::Bot, true)->GetComponent<game::BackgroundParallax>();

        rig = eng::GameObject::Create("camera");
        // Held inactive while the references are filled in, so the camera movement does not become
        // active with an empty target, lens, background or shaker.
        rig->SetActive(false);
        rig->setTag("MainCamera");
        rig->AddComponent<eng::Camera>();
        rig->AddComponent<eng::CameraBrain>();
        cm = rig->AddComponent<CameraMovement>();
        cm->m_cameraFollowTarget = target;
        cm->m_camera = vcam;
        cm->m_background = background;
        cm->m_shaker = rig->AddComponent<eng::ImpulseSource>();
        rig->SetActive(true);
    }
    // Moves the transform and the physics body together; with just one of them moved, the two
    // would disagree about where the ball is at the next step.
    void PlaceBall(float x, float y) {
        ball->transform().setPosition({x, y, 0});
        body->setPosition({x, y});
    }

    eng::VirtualCamera* vcam = nullptr;
    eng::Transform* target = nullptr;
    eng::GameObject* background = nullptr;
    eng::GameObject* rig = nullptr;
    game::BackgroundParallax* layer = nullptr;
    CameraMovement* cm = nullptr;
};

} // namespace

TEST_F(CameraMovementTest, WaitsForTheBallThenJumpsToItAndFollowsSmoothly) {
    Frames(3);
    EXPECT_EQ(cm->player(), nullptr);
    Ball({5, 2});
    // Without gravity the ball stays at height 2, so the height checked below is the one it was
    // placed at.
    body->setGravityScale(0);
    Frames(2);
    ASSERT_EQ(cm->player(), &ball->transform());
    EXPECT_NEAR(target->position().x, 5, 0.01f);
    EXPECT_FLOAT_EQ(cm->targetY(), 2);

    PlaceBall(15, 2);
    Frames(1);
    // The first sight of the ball is a jump, but a later move is eased: of the 10 units from 5 to
    // 15, one frame covers less than half.
    float step = target->position().x;
    EXPECT_GT(step, 5);
    EXPECT_LT(step, 10) << "the follow is smoothed";
    Seconds(2);
    EXPECT_NEAR(target->position().x, 15, 0.05f);
}

TEST_F(CameraMovementTest, FollowHeightRisesOnlyForClimbsOfFourUnits) {
    Ball({0, 0});
    body->setGravityScale(0);
    Frames(2);
    struct Case {
        float ballY, expected;
    };
    // The order matters, as each case starts from the height the one before left. From 0, a ball
    // at 3.9 is ignored and one at 4.0 lifts the height to 4; 5.0 is then just 1 above and
    // ignored; 2.0 and -3 are lower and taken at once.
    const Case cases[] = {{3.9f, 0}, {4.0f, 4}, {5.0f, 4}, {2.0f, 2}, {-3, -3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ballY);
        PlaceBall(0, c.ballY);
        Frames(1);
        EXPECT_FLOAT_EQ(cm->targetY(), c.expected);
    }
    // Landing higher up: the ground report lifts it at once.
    GameController::UpdateTargetYCamera(-1);
    // From -3 to -1 is a rise of 2, which the per-frame rule would ignore. No frame runs in
    // between, so the report alone sets the height.
    EXPECT_FLOAT_EQ(cm->targetY(), -1);
}

TEST_F(CameraMovementTest, ZoomSetsTheLensAtOnceOrTweensItLinearly) {
    Frames(1);
    EXPECT_FLOAT_EQ(vcam->m_Lens.OrthographicSize, 5);
    // The factor multiplies the starting lens size, 5 * 2 = 10, and a duration of 0 applies it
    // within the call, before any frame.
    GameController::ZoomCamera(2, 0);
    EXPECT_FLOAT_EQ(vcam->m_Lens.OrthographicSize, 10);
    EXPECT_TRUE(cm->zoomed());
    EXPECT_FLOAT_EQ(layer->transform().localScale().y, 2) << "fitted layers stretch with the lens";
    EXPECT_FLOAT_EQ(layer->transform().localScale().x, 1);

    GameController::ZoomCamera(1, 0.5f);
    // The flag follows the requested factor and not the lens, which is still near 10 when the
    // tween starts. Halfway through, the lens is at (10 + 5) / 2 = 7.5.
    EXPECT_FALSE(cm->zoomed());
    Seconds(0.25f);
    EXPECT_NEAR(vcam->m_Lens.OrthographicSize, 7.5f, 0.2f);
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(vcam->m_Lens.OrthographicSize, 5);
}

// A cutscene's letterbox (two bars of 120 on a curtain 1080 high) widens the lens by the bars'
// share, over the zone's own zoom, so what the screen showed stays between the bars; the end of
// the cutscene narrows it back to the zone's zoom.
TEST_F(CameraMovementTest, ACutscenesLetterboxWidensTheLensSoTheBarsCoverNothingShown) {
    auto* curtainGo = eng::GameObject::Create("curtain");
    curtainGo->SetActive(false);
    auto* canvas = curtainGo->AddComponent<eng::RectTransform>();
    canvas->setSizeDelta({1920, 1080});
    curtainGo->AddComponent<game::SceneTransition>()->m_canvas = canvas;
    curtainGo->SetActive(true);
    Frames(1);
    EXPECT_NEAR(game::SceneTransition::LetterboxShare(), 240.0f / 1080.0f, 1e-5f);
    GameController::ZoomCamera(2, 0);
    ASSERT_FLOAT_EQ(vcam->m_Lens.OrthographicSize, 10);

    game::CutSceneController::DoCutSceneTransition(false, 1, false);
    Seconds(0.3f);
    // Two bars of 120 leave 840 of the 1080 visible, so the lens grows from 10 to about 12.86, and
    // 12.86 * 840 / 1080 gives the 10 back.
    const float widened = 10 * 1080.0f / 840.0f;
    EXPECT_NEAR(vcam->m_Lens.OrthographicSize, widened, 1e-3f);
    EXPECT_NEAR(vcam->m_Lens.OrthographicSize * (1 - 240.0f / 1080.0f), 10, 1e-3f) << "the height between the bars is the zone's view";
    // The cutscene beginning to end keeps the letterbox until its end.
    game::CutSceneController::DoCutSceneTransition(false, 1, true);
    Seconds(0.3f);
    EXPECT_NEAR(vcam->m_Lens.OrthographicSize, widened, 1e-3f);
    game::CutSceneController::Finish();
    Seconds(0.6f);
    // The lens returns to 10, the zone's zoom, and not to the unzoomed 5: the letterbox is a
    // factor on top of the zoom and does not replace it.
    EXPECT_FLOAT_EQ(vcam->m_Lens.OrthographicSize, 10);
    EXPECT_TRUE(cm->zoomed());
}

TEST_F(CameraMovementTest, OffsetZonesApplyTheEarliestOccupiedOneAndReturnToTheBase) {
    auto* a = eng::GameObject::Create("zone-a")->AddComponent<game::ObjectChangeCameraOffset>();
    auto* b = eng::GameObject::Create("zone-b")->AddComponent<game::ObjectChangeCameraOffset>();
    a->offset = {2, 3};
    b->offset = {-4, 1};
    Frames(1);
    auto offset = [&] { return vcam->m_Body.m_FollowOffset; };

    // Both zones are occupied, and a was entered first, so its offset wins over b's. Leaving a
    // hands over to b, and leaving b goes back to zero. Each wait of 2.1 seconds lets the move to
    // the new offset finish.
    GameController::ChangeCameraOffset(a, true);
    GameController::ChangeCameraOffset(b, true);
    Seconds(2.1f);
    EXPECT_NEAR(offset().x, 2, 1e-3f);
    EXPECT_NEAR(offset().y, 3, 1e-3f);
    EXPECT_FLOAT_EQ(offset().z, -10);

    GameController::ChangeCameraOffset(a, false);
    Seconds(2.1f);
    EXPECT_NEAR(offset().x, -4, 1e-3f);

    GameController::ChangeCameraOffset(b, false);
    Seconds(2.1f);
    EXPECT_NEAR(offset().x, 0, 1e-3f);
    EXPECT_NEAR(offset().y, 0, 1e-3f);

    // A zone destroyed while occupied holds the offset no longer once the other is left.
    GameController::ChangeCameraOffset(a, true);
    GameController::ChangeCameraOffset(b, true);
    Seconds(2.1f);
    EXPECT_NEAR(offset().x, 2, 1e-3f);
    // No leave call is made for a, so its entry has to drop out by itself; otherwise leaving b
    // would bring back a's x of 2.
    eng::DestroyImmediate(&a->gameObject());
    GameController::ChangeCameraOffset(b, false);
    Seconds(2.1f);
    EXPECT_NEAR(offset().x, 0, 1e-3f);
}

TEST_F(CameraMovementTest, ShakesRewriteTheOneImpulseDefinition) {
    Frames(1);
    auto* shaker = cm->m_shaker.get();
    GameController::VibrateCamera(0.2f);
    EXPECT_FLOAT_EQ(shaker->m_ImpulseDefinition.m_ImpulseDuration, 0.1f);
    EXPECT_EQ(shaker->m_ImpulseDefinition.m_ImpulseShape, eng::ImpulseShape::Rumble);
    GameController::ShakeCameraLoop(3);
    // The calls share one definition, so what an earlier call set and a later one does not touch
    // remains: the Loop mode seen below comes from the looping shake before this.
    GameController::VibrateCustom({1, 1, 0}, 0.7f);
    EXPECT_EQ(shaker->m_ImpulseDefinition.m_ImpulseShape, eng::ImpulseShape::Custom) << "custom keeps the loop's shape";
    EXPECT_EQ(shaker->m_ImpulseDefinition.m_RepeatMode, eng::ImpulseRepeatMode::Loop);
    EXPECT_GT(eng::ImpulseManager::ActiveEventCount(), 0);
    // No frame is stepped after this, so the count falls to 0 because of the event and not because
    // a shake ran out.
    GameController::loadSavePointEvent.Raise(std::nullopt);
    EXPECT_EQ(eng::ImpulseManager::ActiveEventCount(), 0);
}

TEST_F(CameraMovementTest, FollowedObjectCanBeHandedOverAndBack) {
    Ball({0, 0});
    body->setGravityScale(0);
    Frames(2);
    auto* point = eng::GameObject::Create("point");
    point->transform().setPosition({20, 0, 0});
    GameController::UpdateTargetVirtualCamera(point);
    Seconds(2);
    EXPECT_NEAR(target->position().x, 20, 0.1f);
    GameController::UpdateTargetVirtualCamera(&ball->gameObject());
    Seconds(2);
    EXPECT_NEAR(target->position().x, 0, 0.1f);
    // The cast picks the Transform overload, as a bare nullptr would fit the GameObject one
    // equally well. A null target is ignored and the ball stays followed.
    GameController::UpdateTargetVirtualCamera(static_cast<eng::Transform*>(nullptr));
    EXPECT_EQ(cm->player(), &ball->transform());
}

// ---- Background layers on their own.

class BackgroundParallaxTest : public test::EngineTest {};

// An effect of 0 leaves a layer standing in the world, an effect of 1 carries it along with the
// camera. Execute returns true on a call that shifted the origin by a strip, which is how the
// wraps are counted.
TEST_F(BackgroundParallaxTest, LayersFollowTheCameraAtTheirRateAndWrapByThreeSpriteWidths) {
    auto* still = Layer(nullptr, 0, game::SpritePivot::Center, false)->GetComponent<game::BackgroundParallax>();
    auto* moving = Layer(nullptr, 1, game::SpritePivot::Top, false)->GetComponent<game::BackgroundParallax>();
    still->Init({0, 0});
    moving->Init({0, 0});
    EXPECT_FLOAT_EQ(still->length(), 6);

    const float size = 5, half = 8;
    int wraps = 0;
    // Steps of 0.5 are exact in floating point, so the loop does reach 30 and the positions can be
    // compared without drift.
    for (float x = 0; x <= 30; x += 0.5f) {
        wraps += still->Execute(size, half, {x, 1, -10});
        EXPECT_FALSE(moving->Execute(size, half, {x, 1, -10})) << "effect 1 never wraps";
        EXPECT_FLOAT_EQ(moving->transform().position().x, x);
        EXPECT_FLOAT_EQ(moving->transform().position().y, 1 + size) << "top pivot";
        EXPECT_FLOAT_EQ(moving->transform().position().z, -9);
        // The fixed layer's origin stays within half a view of the camera (once it has caught up).
        EXPECT_LE(x - still->startPosX(), half + 6.01f);
    }
    EXPECT_EQ(wraps, 4);  // origins 6, 12, 18, 24 as the camera passes 8, 14, 20, 26
    EXPECT_FLOAT_EQ(still->startPosX(), 24);

    // Back to the left, it wraps the other way.
    for (float x = 30; x >= 0; x -= 0.5f) still->Execute(size, half, {x, 1, -10});
    // On the way back the origin shifts as the camera passes 16, 10 and 4, going 24, 18, 12, 6.
    // The next shift would need the camera beyond -2, so it rests at 6 and not at the starting 0.
    EXPECT_FLOAT_EQ(still->startPosX(), 6);

    still->UpdateFit(1.5f);
    EXPECT_FLOAT_EQ(still->transform().localScale().y, 1.5f);
    EXPECT_FLOAT_EQ(still->transform().localScale().x, 1);
}

TEST_F(BackgroundParallaxTest, AJumpOfSeveralStripsCatchesUpOneStripPerCall) {
    auto* still = Layer(nullptr, 0, game::SpritePivot::Center, false)->GetComponent<game::BackgroundParallax>();
    still->Init({0, 0});
    // Counts the calls that shifted the strip; the one that returns false ends the loop uncounted.
    // The limit of 100 keeps a layer that never settles from hanging the test.
    int calls = 0;
    while (still->Execute(5, 8, {40, 0, -10}) && calls < 100) ++calls;
    EXPECT_EQ(calls, 6);  // 6, 12, ..., 36: the camera at 40 is within 8 of 36
    EXPECT_FLOAT_EQ(still->startPosX(), 36);
}

TEST_F(CameraMovementTest, RainTintsTheCurrentBackgroundAndOtherWeatherChangesNothing) {
    Frames(1);
    auto* r = layer->gameObject().GetComponent<eng::Renderer>();
    GameController::UpdateWeather(game::Weather::Sunny);
    EXPECT_FLOAT_EQ(r->color().r, 1);
    GameController::UpdateWeather(game::Weather::Rain);
    // Sent twice on purpose: the tint is set, not multiplied in, or red would fall to 0.62 * 0.62,
    // about 0.38.
    GameController::UpdateWeather(game::Weather::Rain);
    EXPECT_FLOAT_EQ(r->color().r, 0.62f);
    EXPECT_FLOAT_EQ(r->color().a, 1);
    GameController::UpdateWeather(game::Weather::None);
    EXPECT_FLOAT_EQ(r->color().g, 0.62f) << "the tint stays";
}

TEST_F(CameraMovementTest, ASeasonWithoutABackgroundLeavesTheCurrentOne) {
    Frames(1);
    // This test creates no ConfigLoader, so there is no spring background to find. The swap must
    // then not begin: nothing is fading out and the one layer is still listed.
    GameController::ChangeBackground(game::Season::Spring, 2);
    EXPECT_EQ(cm->fakeBackground(), nullptr);
    EXPECT_EQ(cm->parallaxes().size(), 1u);
}

TEST_F(CameraMovementTest, ASeasonSwapCrossFadesTheNewBackgroundOverTheOld) {
    std::string path = (test::ScratchDir() / "ball_bg_winter.json").string();
    {
        // The inner block closes the stream, which flushes the file before the template is read
        // from it.
        std::ofstream out(path);
        out << R"({"name": "winter", "components": [{"type": "SortingGroup"}], "children": [
            {"name": "snow", "components": [{"type": "BackgroundParallax", "m_parallaxEffect": 0.5},
                                            {"type": "ShapeRenderer", "shape": "box", "size": [2, 1]}]}]})";
    }
    eng::Catalogue::Add({"bg-winter", "file", path});
    auto* cfgGo = eng::GameObject::Create("config");
    auto* cfg = cfgGo->AddComponent<game::ConfigLoader>();
    cfg->config.m_backgrounds.push_back({game::Season::Winter, {"bg-winter"}});
    auto* oldGroup = background->AddComponent<eng::SortingGroup>();
    Frames(1);

    GameController::ChangeBackground(game::Season::Winter, 2);
    // The roles change within the call: the old background becomes the one fading out, while the
    // layer list already holds just the new one, starting fully transparent.
    EXPECT_EQ(cm->fakeBackground(), background);
    EXPECT_EQ(oldGroup->sortingOrder(), -2) << "the old background goes behind";
    ASSERT_EQ(cm->parallaxes().size(), 1u);
    auto* fresh = cm->parallaxes()[0];
    auto* look = fresh->gameObject().GetComponent<eng::Renderer>();
    EXPECT_FLOAT_EQ(look->color().a, 0);
    Seconds(1);
    // One second is half of the fade. The bounds are wide because the easing curve need not give
    // 0.5 there.
    EXPECT_GT(look->color().a, 0.3f);  // the library's default ease
    EXPECT_LT(look->color().a, 0.95f);
    EXPECT_NE(cm->fakeBackground(), nullptr) << "both show during the fade";
    Seconds(1.1f);
    EXPECT_FLOAT_EQ(look->color().a, 1);
    EXPECT_EQ(cm->fakeBackground(), nullptr);
    // One more frame before the lookup gives a deferred destruction time to be carried out.
    Frames(1);
    EXPECT_EQ(eng::Scene::Find("background"), nullptr) << "the old one is gone";
    std::filesystem::remove(path);
}
