/*
 * Gives each home test a known global state, helpers to shape it and a running home to look at.
 * SetUp empties the hubs and resets the model, and TearDown undoes this so nothing reaches the
 * next test. Worlds comes first in a test, because Progress, LastRun and ShippedModeLists work
 * through the loader it creates; Home comes after the state it should start from. Popup requests
 * raised on the way collect in a list that tests compare by order.
 */
#pragma once
// The home on a memory preference store, with a configuration of worlds of chosen sizes and clean
// hubs; the clock of the countdowns stands where a test puts it.
#include "core/ConfigLoader.h"
#include "core/ConfigRecords.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/RemoteConfig.h"
#include "core/StartupServices.h"
#include "engine/anim/Tween.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/GameObject.h"
#include "engine/time/WallClock.h"
#include "home/MainScene.h"
#include "home/WorldLevelView.h"
#include "tests/support/EngineFixture.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace test {

class HomeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        game::MainController::ClearAll();
        game::StartupServices::Clear();
        game::WorldLevelView::changeLevelViewPageEvent.Clear();
        eng::PrefStore::Open(std::make_unique<eng::MemoryPrefBackend>());
        game::MainModel::Reset();
        game::RemoteConfig::ResetToDefaults();
        game::MainScene::m_showDaily = false;
        game::MainScene::hasDailyReward = nullptr;
        // Running frames does not move this clock; only a test does. After Advance(3661), a
        // countdown of 43200 s reads 10:58:59 however many frames follow.
        eng::WallClock::SetFixed(1'700'000'000);
        // Added after ClearAll, which would remove it. It records requests, whether or not a popup
        // manager exists to open them.
        game::MainController::openPopupEvent.Add([this](game::PopupType t, bool) { popups.push_back(t); });
    }
    void TearDown() override {
        eng::Tweens::KillAll();
        // Handlers may refer to locals of a finished test, and a home being destroyed can still
        // raise events, so the hubs are emptied before the base class tears down.
        game::MainController::ClearAll();
        game::StartupServices::Clear();
        game::WorldLevelView::changeLevelViewPageEvent.Clear();
        game::MainModel::Reset();
        game::RemoteConfig::ResetToDefaults();
        eng::WallClock::UseSystem();
        eng::PrefStore::Close();
        EngineTest::TearDown();
    }

    // Worlds with these level and premium counts; boss levels are named by `boss` (level index, -1 none).
    void Worlds(const std::vector<int>& levels, const std::vector<int>& premium = {}, int boss = -1) {
        auto* go = eng::GameObject::Create("config");
        config = go->AddComponent<game::ConfigLoader>();
        for (std::size_t w = 0; w < levels.size(); ++w) {
            game::WorldLevelConfig world;
            world.worldName = "World" + std::to_string(w + 1);
            // Indices count from 0 but paths from 1: with boss 2, the third level of each world is
            // "World1/Level3_boss" and so on.
            for (int l = 0; l < levels[w]; ++l)
                world.levels.push_back({"L" + std::to_string(l), world.worldName + "/Level" + std::to_string(l + 1) + (l == boss ? "_boss" : "")});
            // Worlds beyond the end of the premium list get no premium levels.
            for (int p = 0; w < premium.size() && p < premium[w]; ++p)
                world.premiumLevels.push_back({"P" + std::to_string(p), world.worldName + "/Premium" + std::to_string(p + 1)});
            config->config.worlds.push_back(world);
        }
    }
    // The Ramadan, Ramadan-event and two-ball level lists as the game ships them.
    void ShippedModeLists() {
        std::ifstream in(std::string(GAME_ASSETS_DIR) + "/config/game.json");
        std::stringstream text;
        text << in.rdbuf();
        game::GameConfigObject shipped;
        ASSERT_TRUE(game::records::Read(shipped, eng::Json::parse(text.str()), "game.json"));
        config->config.ramadanLevels = shipped.ramadanLevels;
        config->config.ramadanEventLevels = shipped.ramadanEventLevels;
        config->config.redBlueLevels = shipped.redBlueLevels;
    }
    void Progress(int world, int level) {
        config->setWorldLevel(world);
        config->setMapLevel(level);
    }
    // A finished level as the level play leaves it for the home.
    void LastRun(int world, int level, bool won, game::PlayMode mode = game::PlayMode::Normal) {
        // InitGameInfo takes the level before the world, the reverse of this helper.
        game::MainModel::InitGameInfo(level, world, mode);
        auto& r = *game::MainModel::levelResult;
        r.isComplete = won;
        r.fakeLevelIndex = config->GetFakeLevelIndex(level, world);
    }
    game::MainScene* Home() {
        auto* go = eng::GameObject::Create("HomeContent");
        auto* home = go->AddComponent<game::MainScene>();
        // The first frame lets the home start, so state set after this call comes too late for
        // that.
        Frames(1);
        return home;
    }

    // Null until Worlds is called; a second call points it at the newer loader.
    game::ConfigLoader* config = nullptr;
    std::vector<game::PopupType> popups;
};

} // namespace test
