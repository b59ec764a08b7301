/*
 * Runs the start-up objects through simulated frames and seconds and checks when their events
 * fire, which scene objects exist afterwards and who holds the clock. The fixture writes a
 * one-object scene file and registers it in the catalogue, so an asset manager built by its helper
 * has a known main scene to load. Tests subscribe to the static events first, then advance time,
 * then compare counters or frame numbers. Several tests change process-wide state such as
 * reachability, the time scale or the catalogue cache, so the order of set-up and undoing matters.
 */
#include "core/BrokenContent.h"
#include "core/LoadingScene.h"
#include "engine/platform/Device.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/time/Time.h"
#include "tests/core/StartupFixture.h"
#include "tests/support/Screenshot.h"
#include "engine/render/camera/ScreenMetrics.h"

using namespace eng;
using namespace game;

namespace {

class LoadingSceneTest : public test::StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        MakeConfig();
        // The temporary stream closes at the end of this statement, so the file is complete on
        // disk before the catalogue learns its path.
        std::ofstream(dir / "scene.json") << R"({"objects": [{"name": "MainRoot"}]})";
        Catalogue::Add({"scene-test", "file", (dir / "scene.json").string()});
    }
    GameAssetManager* MakeAssets() {
        auto* go = GameObject::Create("Assets");
        // Kept inactive while the component is added, so m_mainScene is already set when
        // activation lets the manager start.
        go->SetActive(false);
        auto* am = go->AddComponent<GameAssetManager>();
        am->m_mainScene = {"scene-test"};
        go->SetActive(true);
        return am;
    }
};

TEST_F(LoadingSceneTest, WithoutAppOpenTheStepsKeepTheirFrames) {
    RemoteConfig::showAppOpen = false;
    std::vector<long long> frames;
    int appOpen = 0;
    SystemController::initAppOpenEvent.Add([&] { ++appOpen; });
    // Both handlers push into one list, so the checks below are on the frames in firing order, not
    // on which event came first.
    SystemController::initBundleEvent.Add([&] { frames.push_back(Time::frameCount()); });
    SystemController::initFacebookEvent.Add([&] { frames.push_back(Time::frameCount()); });
    // With a frame count of 7 here, created is 8 and the two events are due in frames 9 and 13.
    // The ten frames run below reach 17, past both.
    const long long created = Time::frameCount() + 1;  // the frame that runs next
    GameObject::Create("Loading")->AddComponent<LoadingScene>();
    Frames(10);
    EXPECT_EQ(appOpen, 0);
    // Has to stop the test on a mismatch, because the next lines index the list.
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0], created + 1);  // step 2 at the end of the second frame
    EXPECT_EQ(frames[1], created + 5);
}

TEST_F(LoadingSceneTest, FailedLoadsDoNotBlockStartUp) {
    ConfigLoader::instance->configAsset = {"config-missing"};
    GameAssetManager* am = MakeAssets();
    am->m_preloadAssets = {{"also-missing"}};
    int complete = 0;
    GameAssetManager::completeEvent.Add([&] { ++complete; });
    Seconds(2);
    // True although both the configuration and the preload asset are missing: a failed load counts
    // as finished, or the start-up would wait for it.
    EXPECT_TRUE(am->allAssetsLoaded());
    EXPECT_EQ(complete, 1);
    EXPECT_EQ(am->stage(), GameAssetManager::Stage::Loaded);
    EXPECT_FALSE(ConfigLoader::instance->config.worlds.empty());  // the authored file stands in
    // The manager rests at Loaded until this call; loading alone does not bring in the main scene.
    am->ActiveScene();
    Frames(4);
    EXPECT_EQ(am->stage(), GameAssetManager::Stage::Activated);
    EXPECT_NE(Scene::Find("MainRoot"), nullptr);
    EXPECT_NE(Scene::Find("Assets"), nullptr);  // kept across the scene load
}

// Content the game cannot start without ends the start-up with a message instead of a loading
// screen that waits for ever or an empty game.
TEST_F(LoadingSceneTest, BrokenMainSceneOrConfigurationIsReportedAndStopsTheStartUp) {
    struct Case {
        const char* what;
        const char* sceneText;
        const char* configText;  // the authored game configuration; "" keeps the shipped one
        const char* expect;
    };
    const Case cases[] = {
        {"cut main scene", R"({"objects": [{"name": "Main)", "", "the main scene 'scene-test' cannot be read"},
        {"no object list", R"({"name": "MainRoot"})", "", "the main scene 'scene-test' cannot be read: a scene template needs"},
        {"broken configuration", R"({"objects": []})", R"({"worlds": [)",
         "the game configuration 'config-missing' cannot be read or holds no worlds"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The failure flag, the log and the cached assets outlive a case. The scene file is
        // rewritten under the same path, so without ClearCache an earlier reading of it could be
        // used again.
        BrokenContent::Clear();
        log.Clear();
        std::ofstream(dir / "scene.json", std::ios::trunc) << c.sceneText;
        Catalogue::ClearCache();
        // Tests the first character, so an empty text skips the block. The configuration directory
        // and the missing asset set here are not put back inside the loop, which is why the
        // configuration case stands last.
        if (*c.configText) {
            std::filesystem::create_directories(dir / "config");
            std::ofstream(dir / "config" / "game.json", std::ios::trunc) << c.configText;
            records::SetConfigDir((dir / "config").string());
            // The missing asset forces the fallback to the authored file, which now holds the cut
            // JSON.
            ConfigLoader::instance->configAsset = {"config-missing"};
        }
        GameAssetManager* am = MakeAssets();
        int complete = 0;
        GameAssetManager::completeEvent.Add([&] { ++complete; });
        Seconds(3);
        EXPECT_TRUE(BrokenContent::failed());
        EXPECT_NE(BrokenContent::message().find(c.expect), std::string::npos) << BrokenContent::message();
        EXPECT_TRUE(log.Contains(std::string("the game cannot start: ") + c.expect));
        EXPECT_EQ(complete, 0);  // the loading screen is not told to finish
        EXPECT_NE(am->stage(), GameAssetManager::Stage::Activated);
        // The handler captures this iteration's local counter by reference; left subscribed, it
        // would write to a dead variable in the next case.
        GameAssetManager::completeEvent.Clear();
        // Must be gone at once: a second manager does not replace a living first one, so the next
        // case's manager would not become the active one.
        DestroyImmediate(&am->gameObject());
    }
}

// In a window the message replaces everything: the loading screen would wait behind it for ever.
TEST_F(LoadingSceneTest, TheBrokenContentScreenReplacesEverythingWithTheMessage) {
    eng::ScreenMetrics::SetSize(960, 540);
    // The null backend lets the screen be built without a real window.
    eng::RenderSystem::Init(eng::BackendKind::Null, 960, 540);
    GameObject::Create("Loading")->AddComponent<LoadingScene>();
    // Marked to survive scene loads, so its absence below shows that ShowScreen clears such
    // objects too.
    DontDestroyOnLoad(GameObject::Create("Kept"));
    Frames(2);
    BrokenContent::Report("the main scene 'scene-main' cannot be read: cut short");
    BrokenContent::ShowScreen();
    Frames(2);
    EXPECT_EQ(Scene::Find("Loading"), nullptr);
    EXPECT_EQ(Scene::Find("Kept"), nullptr);
    GameObject* message = Scene::Find("BrokenContent/Message");
    ASSERT_NE(message, nullptr);
    auto* text = message->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_NE(text->text().find("the main scene 'scene-main' cannot be read: cut short"), std::string::npos);
    EXPECT_NE(text->text().find("Close the window"), std::string::npos);
    EXPECT_TRUE(log.Contains("the game cannot start: the main scene"));
    test::Screenshot("broken-content", "BROKEN_CONTENT_SHOT_DIR");  // to see by eye
    // Renderer and screen size are global, so both are put back for the tests that follow.
    eng::RenderSystem::Shutdown();
    eng::ScreenMetrics::Reset();
}

TEST_F(LoadingSceneTest, SecondAssetManagerLeavesTheFirst) {
    GameAssetManager* first = MakeAssets();
    MakeAssets();
    EXPECT_EQ(GameAssetManager::api(), first);
}

TEST_F(LoadingSceneTest, BarRunsOnAndWaitsFull) {
    auto* go = GameObject::Create("Loading");
    // Inactive until m_process is assigned, so the scene has its bar image from its first frame.
    go->SetActive(false);
    auto* ls = go->AddComponent<LoadingScene>();
    auto* bar = GameObject::Create("Bar", &go->transform());
    bar->AddComponent<RectTransform>()->setSizeDelta({800, 40});
    ls->m_process = bar->AddComponent<Image>();
    go->SetActive(true);
    // The bar covers 0.85 in about three seconds; the remaining 0.15 must be done after a further
    // 15.1.
    Seconds(3.05f);
    EXPECT_NEAR(ls->progress(), 0.85f, 0.01f);
    Seconds(15.1f);
    EXPECT_FLOAT_EQ(ls->progress(), 1);  // full, still waiting for the loads
}

TEST_F(LoadingSceneTest, UpdateCheckWaitsForTheFirstHome) {
    int checks = 0;
    SystemController::initInappUpdateEvent.Add([&] { ++checks; });
    GameObject::Create("Loader")->AddComponent<Loader>();
    // A ready Game scene must not start the wait. The first Home does, and the check then comes
    // between 0.9 and 1.1 seconds later; a second Home adds none.
    MainController::SceneReady(SceneType::Game);
    Seconds(2);
    EXPECT_EQ(checks, 0);
    MainController::SceneReady(SceneType::Home);
    Seconds(0.9f);
    EXPECT_EQ(checks, 0);
    Seconds(0.2f);
    EXPECT_EQ(checks, 1);
    MainController::SceneReady(SceneType::Home);
    Seconds(2);
    EXPECT_EQ(checks, 1);
}

TEST_F(LoadingSceneTest, NoInternetPausesBehindTheNoticeAndRespectsThePausePanel) {
    auto* go = GameObject::Create("Internet");
    go->SetActive(false);
    auto* ui = go->AddComponent<InternetUI>();
    ui->m_panel = GameObject::Create("Panel");
    ui->m_panel->SetActive(false);
    go->SetActive(true);

    Device::SetReachability(NetworkReachability::NotReachable);
    MainModel::readyToCheckInternet = false;  // before the first curtain: never
    ui->Check();
    EXPECT_FALSE(ui->m_panel->activeSelf());

    MainModel::readyToCheckInternet = true;
    MainModel::paused = true;
    Time::setTimeScale(0);  // the pause panel holds the clock
    ui->Check();
    EXPECT_TRUE(ui->m_panel->activeSelf());
    Device::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    ui->Check();
    EXPECT_FALSE(ui->m_panel->activeSelf());
    // Closing the notice must not restart a clock that the pause panel stopped.
    EXPECT_EQ(Time::timeScale(), 0);  // still paused

    // The scale is still 0 from above. With the pause flag down, one round of opening and closing
    // the notice has to bring it back to 1.
    MainModel::paused = false;
    Device::SetReachability(NetworkReachability::NotReachable);
    ui->Check();
    Device::SetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    ui->Check();
    EXPECT_EQ(Time::timeScale(), 1);
    Device::Reset();
}

} // namespace
