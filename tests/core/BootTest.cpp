// The road from the loading screen to a level on screen, headless, on the shipped content.
#include "core/GameBoot.h"
#include "core/GameSceneManager.h"
#include "core/LevelManager.h"
#include "core/LoadingScene.h"
#include "core/SceneTransition.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Http.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "home/MainScene.h"
#include "play/hub/GameController.h"
#include "tests/core/StartupFixture.h"
#include "tests/support/Transfers.h"

using namespace eng;
using namespace game;

namespace {

class BootTest : public test::StartupTest {
protected:
    void TearDown() override {
        Http::Shutdown();
        StartupTest::TearDown();
        Audio::Shutdown();
    }
    // Frames of 1/60 s, with the bundle reads on the worker waited for between them.
    void Run(float seconds) { test::StepFrames(static_cast<int>(seconds * 60)); }
    std::vector<std::pair<std::string, long long>> events;
    void Record(Event<>& e, const std::string& name) {
        e.Add([this, name] { events.emplace_back(name, Time::frameCount()); });
    }
};

TEST_F(BootTest, LoadingScreenToTheGameContentBehindTheCurtain) {
    RemoteConfig::showAppOpen = true;
    Record(SystemController::initAppOpenEvent, "appOpen");
    Record(SystemController::initBundleEvent, "bundle");
    Record(SystemController::initFirebaseEvent, "firebase");
    Record(SystemController::initAppsflyerEvent, "appsflyer");
    Record(SystemController::initAdsEvent, "ads");
    Record(SystemController::initFacebookEvent, "facebook");
    double loadingCompleteAt = -1;
    SystemController::loadingCompleteEvent.Add([&] { loadingCompleteAt = Time::time(); });
    std::vector<SceneType> ready;
    MainController::readySceneEvent.Add([&](SceneType t) { ready.push_back(t); });

    GameBootOptions opt;
    opt.tryMixer = false;  // the null audio backend
    opt.playAtOnce = FirstLevel{};  // as a scripted level run asks
    ASSERT_TRUE(GameBoot::Start(opt));
    LoadingScene* loading = Scene::FindObjectOfType<LoadingScene>();
    ASSERT_NE(loading, nullptr);

    Run(0.5f);
    ASSERT_EQ(events.size(), 6u);
    const char* order[] = {"appOpen", "bundle", "firebase", "appsflyer", "ads", "facebook"};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(events[i].first, order[i]);
        if (i) {
            EXPECT_EQ(events[i].second, events[i - 1].second + 1) << order[i] << " is one frame after the step before";
        }
    }

    Run(3.0f);
    EXPECT_TRUE(loading->resourceComplete());  // the loads are done early...
    EXPECT_LT(loadingCompleteAt, 0);            // ...but the screen stays for 5 s
    Run(3.0f);
    ASSERT_GE(loadingCompleteAt, 5.0);
    EXPECT_LT(loadingCompleteAt, 5.3);

    Run(2.0f);
    GameSceneManager* gsm = GameSceneManager::Instance();
    ASSERT_NE(gsm, nullptr);
    ASSERT_NE(gsm->currentScene(), nullptr);
    EXPECT_EQ(gsm->currentScene()->name(), "GameContent");  // played at once, as asked
    EXPECT_EQ(MainModel::currentSceneType, SceneType::Game);
    EXPECT_EQ(Scene::FindObjectOfType<LoadingScene>(), nullptr);  // the loading scene is gone
    auto* curtain = Scene::FindObjectOfType<SceneTransition>();
    ASSERT_NE(curtain, nullptr);
    EXPECT_FALSE(curtain->isClose());
    EXPECT_FLOAT_EQ(curtain->topHeight(), 0);
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(ready[0], SceneType::Game);

    // The first level comes out of its scrambled bundle.
    auto* lm = Scene::FindObjectOfType<LevelManager>();
    ASSERT_NE(lm, nullptr);
    ASSERT_NE(lm->level(), nullptr);
    EXPECT_EQ(lm->level()->name(), "World1-Level1");
    EXPECT_EQ(EncryptedBundleResource::CachedUrls().size(), 1u);
}

TEST_F(BootTest, WithoutPlayAtOnceTheHomeOpensAndItsButtonStartsTheLevel) {
    RemoteConfig::forcePlayBegin = false;
    RemoteConfig::showIntersNextLevel = false;
    std::vector<SceneType> ready;
    MainController::readySceneEvent.Add([&](SceneType t) { ready.push_back(t); });
    int updateChecks = 0;
    SystemController::initInappUpdateEvent.Add([&] { ++updateChecks; });
    GameBootOptions opt;
    opt.tryMixer = false;  // the null audio backend
    ASSERT_TRUE(GameBoot::Start(opt));
    Run(8.0f);
    GameSceneManager* gsm = GameSceneManager::Instance();
    ASSERT_NE(gsm, nullptr);
    ASSERT_NE(gsm->currentScene(), nullptr);
    EXPECT_EQ(gsm->currentScene()->name(), "HomeContent");
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(ready[0], SceneType::Home);
    Run(1.2f);
    EXPECT_EQ(updateChecks, 1);  // 1 s after the first home-ready

    // The home's own Play (the home is built by its scene driver, with the whole game linked).
    auto* home = Scene::FindObjectOfType<MainScene>();
    ASSERT_NE(home, nullptr);
    home->PlayOnclick();
    auto* curtain = Scene::FindObjectOfType<SceneTransition>();
    Run(0.3f);
    EXPECT_GT(curtain->topHeight(), 0);  // closing
    Run(2.0f);
    EXPECT_EQ(gsm->currentScene()->name(), "GameContent");
    ASSERT_EQ(ready.size(), 2u);
    EXPECT_EQ(ready[1], SceneType::Game);
    ASSERT_TRUE(MainModel::gameInfo);
    EXPECT_EQ(MainModel::gameInfo->level, 0);
    auto* lm = Scene::FindObjectOfType<LevelManager>();
    ASSERT_NE(lm, nullptr);
    EXPECT_NE(lm->level(), nullptr);
    EXPECT_EQ(EncryptedBundleResource::CachedUrls().size(), 1u);

    // Home again, as the pause panel's Home leaves a level: the level is released and its bundle
    // evicted. The level screen has no button of its own for it.
    EXPECT_EQ(Scene::Find("BackButton"), nullptr);
    GameController::QuitLevel();
    Run(2.0f);
    EXPECT_EQ(gsm->currentScene()->name(), "HomeContent");
    EXPECT_TRUE(EncryptedBundleResource::CachedUrls().empty());
    EXPECT_EQ(ready.back(), SceneType::Home);
}

} // namespace
