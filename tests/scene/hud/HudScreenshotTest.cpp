// Paints the shipped HUD and panels on the software target and writes them as pictures (into
// HUD_SHOT_DIR when set, else the temp folder), so their look can be checked by eye; on a phone
// screen, the desktop window and a wide window, every drawn piece must lie inside the screen.
#include "tests/play/hub/PlayFixture.h"

#include "engine/assets/Catalogue.h"
#include "engine/assets/Template.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/camera/ScreenMetrics.h"
#include "tests/support/Screenshot.h"
#include "engine/scene/Transform.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "core/SystemController.h"
#include "scene/GamePlayScene.h"
#include "scene/hud/HudEffects.h"
#include "scene/hud/IdleChestManager.h"

#include <fmt/format.h>

namespace {

struct Screen {
    int width, height;
};

class HudScreens : public test::PlayTest, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        eng::ScreenMetrics::SetSize(GetParam().width, GetParam().height);
        eng::RenderSystem::Init(eng::BackendKind::Null, GetParam().width, GetParam().height);
        eng::Catalogue::AddFolder(std::string(GAME_ASSETS_DIR) + "/objects", "");
    }
    void TearDown() override {
        PlayTest::TearDown();
        eng::RenderSystem::Shutdown();
        eng::ScreenMetrics::Reset();
    }

    std::string Name(const char* what) const { return fmt::format("{}-{}x{}", what, GetParam().width, GetParam().height); }

    void Shoot(const std::string& name) { test::Screenshot(name, "HUD_SHOT_DIR"); }

    eng::GameObject* Place(const char* key, eng::GameObject* parent) {
        auto* go = eng::Templates::Instantiate(key, {.parent = &parent->transform()});
        EXPECT_NE(go, nullptr) << key;
        return go;
    }

    // Every shown graphic under `root` lies on the screen (a pixel of slack for rounding).
    void ExpectOnScreen(eng::GameObject& root, const std::string& what) {
        eng::Canvas::ForceUpdateCanvases();
        const float w = static_cast<float>(GetParam().width), h = static_cast<float>(GetParam().height);
        for (eng::Graphic* g : root.GetComponentsInChildren<eng::Graphic>()) {
            if (!g->gameObject().activeInHierarchy() || g->color().a <= 0.01f) continue;
            auto* rt = g->gameObject().GetComponent<eng::RectTransform>();
            eng::Canvas* canvas = g->canvas();
            if (!rt || !canvas) continue;
            if (rt->anchorMin() != rt->anchorMax() && rt->sizeDelta() == eng::Vec2{0, 0}) continue;  // backdrops
            for (eng::Vec3 corner : rt->GetWorldCorners()) {
                eng::Vec3 s = canvas->rootCanvas()->WorldToScreen(corner);
                EXPECT_TRUE(s.x >= -1 && s.x <= w + 1 && s.y >= -1 && s.y <= h + 1)
                    << what << ": " << g->gameObject().name() << " reaches " << s.x << "," << s.y;
            }
        }
    }
};

TEST_P(HudScreens, HudPauseAndRevivePanelsPaintInsideTheScreen) {
    test::LogCapture log;
    game::RemoteConfig::levelShowButtonPause = 0;  // the pause button and the chest show from the first level
    game::MainModel::totalHeart = 3;
    game::PlayerPrefController::SetBoosterAmount(game::BoosterType::GoldPotion, 3);
    game::PlayerPrefController::SetBoosterAmount(game::BoosterType::Magnet, 1);
    StartRun(1, 0);
    auto* content = eng::Templates::Instantiate("content-game");
    ASSERT_NE(content, nullptr);
    Frames(2);
    auto* scene = content->GetComponent<game::GamePlayScene>();
    ASSERT_NE(scene, nullptr);
    game::MainModel::levelResult->maxPoint = 3;
    scene->InitUI(3);
    Seconds(1.05f);
    game::GameController::UpdatePoint(1, std::nullopt, 1);
    game::GameController::UpdateCoin(7);
    game::GameController::UpdateCoinLeaderBoard(7);
    game::GameController::UpdateHealth(-1);
    game::GameController::flowerFlyEndEvent.Raise();  // the fly bonus is on offer
    Seconds(1.05f);
    ASSERT_NE(scene->ScoreBoard(), nullptr);
    EXPECT_EQ(scene->ScoreBoard()->timeText, "04:58");
    EXPECT_EQ(scene->ScoreBoard()->scoreText, "535");  // 7 coins and a star
    eng::Transform* chest = content->transform().Find("HUD/IdleChest");
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(chest->gameObject().activeInHierarchy());
    EXPECT_EQ(chest->gameObject().GetComponent<game::IdleChestManager>()->timerText.substr(0, 4), "04:5");
    ExpectOnScreen(*content, Name("hud"));
    Shoot(Name("hud-play"));
    game::GameController::ShowProgressLevel();
    Seconds(0.3f);
    ExpectOnScreen(*content, Name("progress"));
    Shoot(Name("hud-progress"));

    eng::Transform* popups = content->transform().Find("HUD/Popups");
    ASSERT_NE(popups, nullptr);
    auto* pause = Place("ui/panel-pause", &popups->gameObject());
    Frames(1);
    ExpectOnScreen(*pause, Name("pause"));
    Shoot(Name("hud-pause"));
    eng::DestroyImmediate(pause);
    for (const char* key : {"panel-revive", "panel-revive-red-blue", "panel-revive-run-fly"}) {
        auto* panel = Place(key, &popups->gameObject());
        Frames(1);
        ExpectOnScreen(*panel, Name(key));
        if (std::string(key) == "panel-revive") {
            // No video to revive with: the notice slides in over the panel.
            game::SystemController::ShowNotice("No Video ads are available at the moment");
            Seconds(0.6f);
            eng::Transform* box = content->transform().Find("HUD/Message/box");
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->gameObject().activeSelf());
            ExpectOnScreen(box->gameObject(), Name("notice"));
        }
        Shoot(Name(key));
        eng::DestroyImmediate(panel);
    }
    Seconds(3);
    EXPECT_FALSE(content->transform().Find("HUD/Message/box")->gameObject().activeSelf());
    game::CutSceneController::ActiveBoard("Help the little ball out of the cage?", "SAVE", "LATER", true, 5, true);
    Seconds(1);
    ExpectOnScreen(*content, Name("board"));
    Shoot(Name("hud-cutscene-board"));
    game::CutSceneController::DoBoardResult(false);
    Seconds(6);
    game::SystemController::ActiveLoading(true);
    Seconds(0.2f);
    EXPECT_TRUE(content->transform().Find("HUD/Loading/mask")->gameObject().activeSelf());
    Shoot(Name("hud-loading"));
    Seconds(5);
    EXPECT_FALSE(content->transform().Find("HUD/Loading/mask")->gameObject().activeSelf());
    Place("ui/panel-boost-items", &popups->gameObject());
    Frames(1);
}

TEST_P(HudScreens, ChestClaimPaints) {
    game::RemoteConfig::levelShowButtonPause = 0;
    eng::WallClock::SetFixed(1'700'000'000.0);
    StartRun(1, 0);
    auto* content = eng::Templates::Instantiate("content-game");
    ASSERT_NE(content, nullptr);
    Frames(2);
    auto* chest = content->transform().Find("HUD/IdleChest")->gameObject().GetComponent<game::IdleChestManager>();
    ASSERT_NE(chest, nullptr);
    eng::WallClock::Advance(301);
    Seconds(300.5f, 0.25f);
    ASSERT_EQ(chest->timerText, "Ready");
    Shoot(Name("chest-ready"));
    chest->m_button->Press();
    ASSERT_TRUE(chest->m_claiming);
    Seconds(1.3f);  // opened, the coins gathered beside it
    ExpectOnScreen(*content, Name("chest-claim"));
    Shoot(Name("chest-claim"));
}

// A screen rectangle of a HUD piece: (left, bottom, right, top) in pixels.
eng::Rect ScreenRect(eng::GameObject& go) {
    auto* rt = go.GetComponent<eng::RectTransform>();
    eng::Canvas* canvas = go.GetComponentInParent<eng::Canvas>();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    if (rt && canvas)
        for (eng::Vec3 corner : rt->GetWorldCorners()) {
            eng::Vec3 p = canvas->rootCanvas()->WorldToScreen(corner);
            x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
        }
    return {x0, y0, x1 - x0, y1 - y0};
}

// A world of ten levels with its boss last, as the shipped first world: ten nodes, more than the
// row was drawn for. They shrink to fit beside the boss's badge, inside the panel, and the strip
// rests low on the screen, over the ground under the ball (the levels' cameras keep the ball's
// ground line a quarter of the way up) and clear of the touch pads.
TEST_P(HudScreens, ProgressStripKeepsItsNodesInItsPanelAndOffThePlay) {
    auto& levels = config->config.worlds[0].levels;
    levels.resize(10, levels.front());
    for (int l = 0; l < 10; ++l) levels[l].levelPath = "World1/Level" + std::to_string(l + 1);
    levels[9].levelPath = "World1/level_BossCrab_10";
    StartRun(1, 0);
    auto* content = eng::Templates::Instantiate("content-game");
    ASSERT_NE(content, nullptr);
    Frames(2);
    game::GameController::ShowProgressLevel();
    Seconds(2);  // popped in and moved to its place
    eng::Canvas::ForceUpdateCanvases();
    eng::Transform* strip = content->transform().Find("HUD/LevelProgress/strip");
    eng::Transform* boss = content->transform().Find("HUD/LevelProgress/strip/boss");
    eng::Transform* row = content->transform().Find("HUD/LevelProgress/strip/nodes");
    ASSERT_TRUE(strip && boss && row);
    ASSERT_TRUE(strip->gameObject().activeInHierarchy());
    const eng::Rect panel = ScreenRect(strip->gameObject()), badge = ScreenRect(boss->gameObject());
    int shown = 0;
    for (eng::Transform* node : row->children()) {
        if (!node->gameObject().activeSelf()) continue;
        ++shown;
        const eng::Rect dot = ScreenRect(node->gameObject());
        EXPECT_TRUE(dot.xMin() >= panel.xMin() - 0.5f && dot.xMax() <= panel.xMax() + 0.5f && dot.yMin() >= panel.yMin() - 0.5f &&
                    dot.yMax() <= panel.yMax() + 0.5f)
            << node->gameObject().name() << " leaves the panel";
        EXPECT_TRUE(dot.xMax() <= badge.xMin() || dot.xMin() >= badge.xMax()) << node->gameObject().name() << " is under the badge";
    }
    EXPECT_EQ(shown, 10);
    const float h = static_cast<float>(GetParam().height);
    EXPECT_LE(panel.yMax(), 0.25f * h) << "the strip reaches over the ground line";
    for (const char* pad : {"HUD/InputPanel/ButtonLeft", "HUD/InputPanel/ButtonRight", "HUD/InputPanel/ButtonJump"}) {
        const eng::Rect p = ScreenRect(content->transform().Find(pad)->gameObject());
        EXPECT_FALSE(p.Overlaps(panel)) << pad;
    }
    Shoot(Name("hud-progress-strip"));
}

// The window is turned or resized while a level plays: the HUD and the touch pads take the new
// screen at the next frame, and all of them stay on it.
TEST_P(HudScreens, TheHudFollowsAResizedScreenAtOnce) {
    game::RemoteConfig::levelShowButtonPause = 0;
    StartRun(1, 0);
    auto* content = eng::Templates::Instantiate("content-game");
    ASSERT_NE(content, nullptr);
    Frames(2);
    game::GameController::ReadyPlay();
    Frames(1);
    eng::Transform* jump = content->transform().Find("HUD/InputPanel/ButtonJump");
    ASSERT_NE(jump, nullptr);
    const Screen turned{GetParam().height, GetParam().width};
    eng::ScreenMetrics::SetSize(turned.width, turned.height);
    Frames(1);
    eng::Canvas::ForceUpdateCanvases();
    const eng::Rect pad = ScreenRect(jump->gameObject());
    EXPECT_LE(pad.xMax(), static_cast<float>(turned.width) + 1) << "the jump pad keeps to the right edge";
    EXPECT_GE(pad.xMax(), static_cast<float>(turned.width) - 200);
    for (eng::Graphic* g : content->GetComponentsInChildren<eng::Graphic>()) {
        if (!g->gameObject().activeInHierarchy() || g->color().a <= 0.01f) continue;
        auto* rt = g->gameObject().GetComponent<eng::RectTransform>();
        if (!rt || (rt->anchorMin() != rt->anchorMax() && rt->sizeDelta() == eng::Vec2{0, 0})) continue;
        const eng::Rect r = ScreenRect(g->gameObject());
        EXPECT_TRUE(r.xMin() >= -1 && r.yMin() >= -1 && r.xMax() <= turned.width + 1 && r.yMax() <= turned.height + 1)
            << g->gameObject().name() << " is cut off at " << turned.width << "x" << turned.height;
    }
    Shoot(fmt::format("hud-turned-{}x{}", turned.width, turned.height));
}

// A phone held upright, the desktop window, a wide window.
INSTANTIATE_TEST_SUITE_P(Screens, HudScreens, ::testing::Values(Screen{540, 960}, Screen{960, 540}, Screen{1280, 720}),
                         [](const auto& info) { return fmt::format("{}x{}", info.param.width, info.param.height); });

} // namespace
