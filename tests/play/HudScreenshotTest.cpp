// Paints the shipped HUD and panels on the software target and writes them as pictures (into
// HUD_SHOT_DIR when set, else the temp folder), so their look can be checked by eye.
#include "tests/play/PlayFixture.h"

#include "engine/assets/Catalogue.h"
#include "engine/assets/Template.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/Screenshot.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "play/HudEffects.h"


namespace {

class HudScreens : public test::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        eng::RenderSystem::Init(eng::BackendKind::Null, 540, 960);
        eng::Catalogue::AddFolder(std::string(GAME_ASSETS_DIR) + "/objects", "");
    }
    void TearDown() override {
        PlayTest::TearDown();
        eng::RenderSystem::Shutdown();
    }

    void Shoot(const std::string& name) { test::Screenshot(name, "HUD_SHOT_DIR"); }

    eng::GameObject* Place(const char* key, eng::GameObject* parent) {
        auto* go = eng::Templates::Instantiate(key, {.parent = &parent->transform()});
        EXPECT_NE(go, nullptr) << key;
        return go;
    }
};

TEST_F(HudScreens, HudPauseAndRevivePanelsPaint) {
    test::LogCapture log;
    game::RemoteConfig::levelShowButtonPause = 0;  // the pause button shows from the first level
    StartRun(1, 0);
    auto* content = eng::Templates::Instantiate("content-game");
    ASSERT_NE(content, nullptr);
    Frames(2);
    Shoot("hud-play");
    eng::Transform* popups = content->transform().Find("HUD/Popups");
    ASSERT_NE(popups, nullptr);
    auto* pause = Place("ui/panel-pause", &popups->gameObject());
    Frames(1);
    Shoot("hud-pause");
    eng::DestroyImmediate(pause);
    Place("panel-revive", &popups->gameObject());
    Frames(1);
    Shoot("hud-revive");
    Place("ui/panel-boost-items", &popups->gameObject());
    Frames(1);
}

} // namespace
