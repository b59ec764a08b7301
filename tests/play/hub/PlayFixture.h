/*
 * Gives a level-play test emptied event hubs, a reset model and a configuration built in code, so
 * little static state carries over between tests. SetUp ends by subscribing lambdas that append
 * what the hubs raise to plain vectors, which a test compares with what it expects. A test calls
 * StartRun before using info() or result(), since both follow the model's pointers unchecked.
 */
#pragma once
// A small level for the level-play tests: a two-world configuration, a memory preference store,
// clean hubs, recorders for the popups, scenes and services the level calls.
#include "core/ConfigLoader.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/RemoteConfig.h"
#include "engine/anim/Tween.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/GameObject.h"
#include "play/hub/CutSceneController.h"
#include "play/hub/GameController.h"
#include "play/hub/LevelServices.h"
#include "tests/support/EngineFixture.h"

#include <string>
#include <vector>

namespace test {

class PlayTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Comes before the recorders are added below; clearing the hubs after that would drop
        // them.
        ClearHubs();
        eng::PrefStore::Open(std::make_unique<eng::MemoryPrefBackend>());
        game::MainModel::Reset();
        game::RemoteConfig::ResetToDefaults();

        auto* go = eng::GameObject::Create("config");
        config = go->AddComponent<game::ConfigLoader>();
        for (int w = 0; w < 2; ++w) {
            game::WorldLevelConfig world;
            world.worldName = "World" + std::to_string(w + 1);
            for (int l = 0; l < 3; ++l) {
                game::LevelConfig level;
                level.levelName = "Level" + std::to_string(l + 1);
                // World 0, level 0 gets "World1/Level1"; world 1, level 2 gets
                // "World2/level_BossCrab_02" while its levelName stays "Level3".
                level.levelPath = world.worldName + "/" + (w == 1 && l == 2 ? "level_BossCrab_02" : level.levelName);
                world.levels.push_back(level);
            }
            config->config.worlds.push_back(world);
        }
        // The same text occurs in one path above, so exactly one of the six levels carries a boss
        // avatar's name.
        config->config.bossAvatars = {"BossCrab"};

        game::MainController::openPopupEvent.Add([this](game::PopupType t, bool) { popups.push_back(t); });
        game::MainController::closePopupEvent.Add([this](game::PopupType t) { closed.push_back(t); });
        game::MainController::openSceneEvent.Add([this](game::SceneType t) { scenes.push_back(t); });
        game::GameController::quitEvent.Add([this](game::QuitGameReason r, bool f) { quits.push_back({r, f}); });
    }

    void TearDown() override {
        eng::Tweens::KillAll();
        // The recorders capture this fixture, so they must be gone from the hubs before it is
        // destroyed.
        ClearHubs();
        game::MainModel::Reset();
        game::RemoteConfig::ResetToDefaults();
        eng::PrefStore::Close();
        EngineTest::TearDown();
    }

    static void ClearHubs() {
        game::GameController::ClearAll();
        game::CutSceneController::ClearAll();
        game::MainController::ClearAll();
        game::LevelAds::ClearAll();
        game::LevelTracking::ClearAll();
        game::LevelAudio::ClearAll();
    }

    // A run of this level, world and mode, as the home screen starts one.
    void StartRun(int level, int world, game::PlayMode mode = game::PlayMode::Normal) {
        game::MainModel::InitGameInfo(level, world, mode);
        // Has to follow InitGameInfo, because it writes through levelResult.
        game::MainModel::levelResult->fakeLevelIndex = config->GetFakeLevelIndex(level, world);
    }

    // The curtain closes at once and runs its action.
    void InstantCurtain() {
        // Call it once per test: every call adds a listener, and each listener runs the action it
        // is given.
        game::MainController::sceneTransitionEvent.Add([](bool, game::MainController::Action a) {
            if (a) a();
        });
    }

    game::GameInfo& info() { return *game::MainModel::gameInfo; }
    game::LevelResult& result() { return *game::MainModel::levelResult; }

    struct Quit {
        game::QuitGameReason reason;
        bool force;
        bool operator==(const Quit&) const = default;
    };

    game::ConfigLoader* config = nullptr;
    std::vector<game::PopupType> popups, closed;
    std::vector<game::SceneType> scenes;
    std::vector<Quit> quits;
};

} // namespace test
