// One level played through the shipped game content: the hub loads a small level with two stars,
// the HUD follows it, a death without hearts opens the revive panel whose countdown fails the level.
#include "tests/play/hub/PlayFixture.h"

#include "engine/assets/Catalogue.h"
#include "engine/assets/Template.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "scene/GamePlayScene.h"
#include "scene/hud/PanelRivive.h"
#include "play/hub/PlayConnections.h"
#include "popups/PopupManager.h"

#include <filesystem>
#include <fstream>

using game::GameController;
using game::QuitGameReason;

namespace {

class LevelFixture : public test::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        game::ConnectLevelPlay();
        game::LevelAds::ClearAll();
        game::LevelTracking::ClearAll();
        game::LevelAudio::ClearAll();
        eng::Catalogue::AddFolder(std::string(GAME_ASSETS_DIR) + "/objects", "");
        dir = std::filesystem::temp_directory_path() / ("play-level-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "level.json") << R"({"name": "FixtureLevel", "children": [
            {"name": "Ground", "transform": {"position": [0, -2, 0], "scale": [30, 1, 1]}},
            {"name": "Star1", "tag": "star", "transform": {"position": [3, 0, 0]}},
            {"name": "Star2", "tag": "star", "transform": {"position": [6, 0, 0]}},
            {"name": "Home", "transform": {"position": [12, -1, 0]}}]})";
        eng::Catalogue::Add({"level-World1/Level1", "file", (dir / "level.json").string()});
    }
    void TearDown() override {
        eng::Catalogue::Remove("level-World1/Level1");
        std::filesystem::remove_all(dir);
        PlayTest::TearDown();
    }
    std::filesystem::path dir;
};

TEST_F(LevelFixture, ALevelFromLoadToFail) {
    StartRun(0, 0);
    int initUI = -1;
    GameController::initUIEvent.Add([&](int m) { initUI = m; });
    // The popup manager stands in the main scene beside the contents; here, beside the level's.
    auto* manager = eng::GameObject::Create("Popups");
    manager->SetActive(false);
    auto* popups = manager->AddComponent<game::PopupManager>();
    popups->popups = {{static_cast<int>(game::PopupType::Revive), {"panel-revive"}}};
    manager->SetActive(true);
    auto* content = eng::Templates::Instantiate("content-game");
    ASSERT_NE(content, nullptr);
    Seconds(0.5f);

    EXPECT_EQ(initUI, 2);
    EXPECT_EQ(result().maxPoint, 2);
    EXPECT_NE(eng::Scene::Find("FixtureLevel"), nullptr);
    auto* scene = content->GetComponent<game::GamePlayScene>();
    ASSERT_NE(scene, nullptr);
    auto* coins = content->transform().Find("HUD/Coins/Text")->gameObject().GetComponent<eng::Text>();
    GameController::UpdateCoin(3);
    Seconds(0.6f);
    EXPECT_EQ(coins->text(), "15");

    // No stored heart: the death opens the revive panel, whose countdown fails the level.
    GameController::UpdateHealth(-10);
    GameController::RestartLevel();
    ASSERT_EQ(popups->current(), game::PopupType::Revive);
    ASSERT_NE(popups->currentPanel(), nullptr);
    EXPECT_NE(popups->currentPanel()->GetComponent<game::PanelRivive>(), nullptr);
    Seconds(10.2f);
    EXPECT_EQ(quits, (std::vector<Quit>{{QuitGameReason::Fail, true}}));
    EXPECT_FALSE(popups->showing());
    EXPECT_TRUE(scene->m_stop);
}

} // namespace
