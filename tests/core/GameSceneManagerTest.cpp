#include "core/GameSceneManager.h"
#include "core/LoadingScene.h"
#include "core/PlayGame.h"
#include "core/StartupServices.h"
#include "engine/platform/Device.h"
#include "engine/render/camera/Camera.h"
#include "engine/scene/Scene.h"
#include "tests/core/StartupFixture.h"

using namespace eng;
using namespace game;

namespace {

class GameSceneManagerTest : public test::StartupTest {
protected:
    void SetUp() override {
        StartupTest::SetUp();
        // The services are static functions, so those set by another test are dropped before this
        // fixture installs its own.
        StartupServices::Clear();
        // Has to run before a manager is made, because the tests read the world and level through
        // ConfigLoader::instance.
        MakeConfig();
        AddContent("content-home", R"({"name": "Home"})");
        AddContent("content-game", R"({"name": "Game", "children": [{"name": "Main Camera", "tag": "MainCamera",
                                        "components": [{"type": "Camera"}]}]})");
        // The curtain answers at once.
        MainController::sceneTransitionEvent.Add([this](bool open, std::function<void()> a) {
            transitions.push_back(open);
            // The action carries the rest of the switch, so a listener that did not run it would
            // leave the start hanging. It may be empty, and calling an empty std::function throws.
            if (a) a();
        });
        MainController::readySceneEvent.Add([this](SceneType t) { ready.push_back(t); });
        StartupServices::showBanner = [this] { ++banners; };
        StartupServices::ingameAction = [this](const std::string& a) { actions.push_back(a); };
    }
    void TearDown() override {
        StartupServices::Clear();
        StartupTest::TearDown();
    }
    // Writes the text to a file and registers it under the key, so the manager loads it through
    // the catalogue as it would any content. The temporary stream has closed the file before the
    // key is added.
    void AddContent(const std::string& key, const std::string& text) {
        std::string file = (dir / (key + ".json")).string();
        std::ofstream(file) << text;
        Catalogue::Add({key, "file", file});
    }
    GameSceneManager* Make() {
        auto* go = GameObject::Create("Main");
        // The object stays inactive until both contents are named. Activating it first would let
        // the manager start with empty references.
        go->SetActive(false);
        auto* m = go->AddComponent<GameSceneManager>();
        m->m_home = {"content-home"};
        m->m_game = {"content-game"};
        go->SetActive(true);
        return m;
    }
    std::vector<bool> transitions;
    std::vector<SceneType> ready;
    std::vector<std::string> actions;
    int banners = 0;
};

TEST_F(GameSceneManagerTest, OpensTheGameFirstWhenPlayingAtOnceAndSendsTheLevelAction) {
    RemoteConfig::forcePlayBegin = true;
    // The level comes first and the world second. With four levels a world the action's number is
    // 1 * 4 + 2 = 6.
    MainModel::InitGameInfo(2, 1, PlayMode::Normal);
    GameSceneManager* m = Make();
    Frames(6);
    ASSERT_NE(m->currentScene(), nullptr);
    EXPECT_EQ(m->currentScene()->name(), "Game");
    EXPECT_EQ(m->currentScene()->transform().parent(), &m->transform());
    EXPECT_EQ(MainModel::currentSceneType, SceneType::Game);
    // Opening the first scene raises only the opening of the curtain, since nothing was on screen
    // to be closed off.
    EXPECT_EQ(transitions, std::vector<bool>{true});
    EXPECT_EQ(ready, std::vector<SceneType>{SceneType::Game});
    EXPECT_EQ(banners, 1);
    EXPECT_EQ(actions, std::vector<std::string>{"6_0"});  // world 1 level 2 with four levels a world
}

TEST_F(GameSceneManagerTest, HomeFirstWhenNotPlayingAtOnce) {
    RemoteConfig::forcePlayBegin = false;
    GameSceneManager* m = Make();
    Frames(6);
    ASSERT_NE(m->currentScene(), nullptr);
    EXPECT_EQ(m->currentScene()->name(), "Home");
    EXPECT_EQ(ready, std::vector<SceneType>{SceneType::Home});
    EXPECT_EQ(banners, 1);
    // The level action belongs to the game scene, so opening the home sends none.
    EXPECT_TRUE(actions.empty());
}

// A run that asks for a level (a scripted level run) gets it first, whatever the remote switch
// says: the level reached, or the one named with its mode. A run that asks for the home (--home)
// gets the home even where the switch plays at once.
TEST_F(GameSceneManagerTest, AnAskedForLevelOpensFirstWithItsMode) {
    struct Case {
        std::optional<FirstLevel> ask;
        bool homeFirst, forcePlay;
        const char* first;
        PlayMode mode;
        int level, world;
    };
    // The first three rows ask for no level and show the switch deciding, then homeFirst
    // overruling it. The last two keep the switch off, so only the request itself can open the
    // game.
    const Case cases[] = {
        {std::nullopt, false, false, "Home", PlayMode::Normal, 0, 0},
        {std::nullopt, false, true, "Game", PlayMode::Normal, 0, 0},
        {std::nullopt, true, true, "Home", PlayMode::Normal, 0, 0},
        {FirstLevel{}, false, false, "Game", PlayMode::Normal, 3, 0},
        {FirstLevel{1, 1, PlayMode::Premium}, false, false, "Game", PlayMode::Premium, 1, 1},
    };
    for (const Case& c : cases) {
        RemoteConfig::forcePlayBegin = c.forcePlay;
        // Without this reset, the run record of one case would still be there for the next and
        // could pass its checks.
        MainModel::gameInfo.reset();
        ConfigLoader::instance->setWorldLevel(0);
        ConfigLoader::instance->setMapLevel(3);
        GameSceneManager::firstLevel = c.ask;
        GameSceneManager::homeFirst = c.homeFirst;
        GameSceneManager* m = Make();
        Frames(6);
        ASSERT_NE(m->currentScene(), nullptr);
        EXPECT_EQ(m->currentScene()->name(), c.first);
        // The level reached is the game content's own to start; a named level is the run record.
        if (c.ask && c.ask->world >= 0) {
            ASSERT_TRUE(MainModel::gameInfo) << c.first;
            EXPECT_EQ(MainModel::gameInfo->playMode, c.mode);
            EXPECT_EQ(MainModel::gameInfo->level, c.level);
            EXPECT_EQ(MainModel::gameInfo->world, c.world);
        }
        // The frame after Destroy lets the old manager go before the next case makes its own, so
        // that two never answer the same request.
        Destroy(&m->gameObject());
        Frames(1);
    }
    // Both are static and outlive the test, so a value left here would choose the first scene of
    // later tests.
    GameSceneManager::firstLevel.reset();
    GameSceneManager::homeFirst = false;
}

TEST_F(GameSceneManagerTest, TwoRequestsInOneFrameMakeOnlyTheSecond) {
    RemoteConfig::forcePlayBegin = false;
    GameSceneManager* m = Make();
    Frames(6);
    MainModel::InitGameInfo(0, 0, PlayMode::Premium);
    MainController::OpenScene(SceneType::Home);
    // The later request replaces the earlier one before anything is made. The children are counted
    // because a Home made and left behind would not show in currentScene.
    MainController::OpenScene(SceneType::Game);
    Frames(6);
    int homes = 0, games = 0;
    for (auto* c : m->transform().children()) (c->gameObject().name() == "Home" ? homes : games)++;
    EXPECT_EQ(homes, 0);
    EXPECT_EQ(games, 1);
    EXPECT_EQ(ready.back(), SceneType::Game);
    EXPECT_TRUE(actions.empty());  // not a Normal-mode level
}

TEST_F(GameSceneManagerTest, SameKindIsMadeAfresh) {
    GameSceneManager* m = Make();
    Frames(6);
    GameObject* first = m->currentScene();
    MainController::OpenScene(SceneType::Game);
    Frames(6);
    EXPECT_NE(m->currentScene(), nullptr);
    // The old pointer is only compared, never followed, since its object has been replaced by now.
    EXPECT_NE(m->currentScene(), first);
    // One child means that the earlier scene was removed and not just covered by the new one.
    EXPECT_EQ(m->transform().children().size(), 1u);
    EXPECT_EQ(banners, 2);  // every switch shows the banner
}

TEST_F(GameSceneManagerTest, CanvasHeightInCanvasUnits) {
    GameSceneManager* m = Make();
    Device::SetScreenSize(1080, 1920);
    EXPECT_FLOAT_EQ(m->CanvasHeightScale(), 1920);
    EXPECT_EQ(GameSceneManager::Instance(), m);
}

TEST_F(GameSceneManagerTest, LevelStartClosesTheCurtainIntoTheGame) {
    RemoteConfig::forcePlayBegin = false;
    GameSceneManager* m = Make();
    Frames(6);
    std::vector<std::string> impressions, asked;
    // These functions hold references to locals of the test, so they must not be called after it
    // ends. TearDown clears them.
    StartupServices::impression = [&](const std::string& s) { impressions.push_back(s); };
    StartupServices::showInterstitial = [&](const std::string& p, std::function<void(bool)> done) {
        asked.push_back(p);
        done(false);  // refused: the start goes on
    };
    bool callback = false;
    LevelStarts::PlayGame(1, 3, PlayMode::Normal, [&] { callback = true; }, "PLACEMENT");
    Frames(6);
    EXPECT_EQ(asked, std::vector<std::string>{"PLACEMENT"});
    // The caller's function is not run on this path, even though the level start goes on.
    EXPECT_FALSE(callback);
    EXPECT_EQ(transitions.back(), true);
    EXPECT_EQ(m->currentScene()->name(), "Game");
    EXPECT_EQ(impressions, std::vector<std::string>{"IMPRESSION_SELECT_LEVEL_REPLAY"});

    impressions.clear();
    LevelStarts::PlayGame(1, 3, PlayMode::Premium, nullptr, "PLACEMENT");
    EXPECT_TRUE(impressions.empty());  // Premium never sends the replay event

    // With the switch off, no ad is asked for and the transition starts without waiting for an
    // answer.
    RemoteConfig::showIntersNextLevel = false;
    asked.clear();
    LevelStarts::TransitionSceneGame(nullptr, "PLACEMENT");
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(transitions[transitions.size() - 2], false);  // closed at once
}

TEST_F(GameSceneManagerTest, SkipWithoutARewardChangesNothing) {
    MainModel::InitGameInfo(0, 0, PlayMode::Normal);
    // Answering false stands for a video that was not watched to its reward. The map level, read
    // just below, must then stay as it is and the curtain must not move.
    StartupServices::showVideoReward = [](const std::string&, std::function<void(bool)> done) { done(false); };
    const int before = ConfigLoader::instance->mapLevel();
    LevelStarts::SkipLevel();
    EXPECT_EQ(ConfigLoader::instance->mapLevel(), before);
    EXPECT_TRUE(transitions.empty());

    StartupServices::showVideoReward = [](const std::string&, std::function<void(bool)> done) { done(true); };
    LevelStarts::SkipLevel();
    EXPECT_EQ(ConfigLoader::instance->mapLevel(), before + 1);
    // The record started at level 0 and now follows the map level, so the next game opens the
    // level after the skipped one.
    EXPECT_EQ(MainModel::gameInfo->level, before + 1);
    // No manager is made in this test, so nothing opens the curtain again and the closing is the
    // only entry.
    ASSERT_EQ(transitions.size(), 1u);
    EXPECT_FALSE(transitions[0]);
}

} // namespace
