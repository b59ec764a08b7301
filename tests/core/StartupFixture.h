#pragma once
// A clean game state for the start-up and level tests: memory preference store, default remote
// values, empty hubs, a configuration of three worlds whose levels are templates in a temp folder.
#include "core/BrokenContent.h"
#include "core/ConfigLoader.h"
#include "core/ConfigRecords.h"
#include "core/EncryptedBundleProvider.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/RemoteConfig.h"
#include "core/SystemController.h"
#include "engine/assets/Catalogue.h"
#include "engine/platform/PrefStore.h"
#include "tests/support/EngineFixture.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace test {

class StartupTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::PrefStore::Open(std::make_unique<eng::MemoryPrefBackend>());
        game::RemoteConfig::ResetToDefaults();
        game::MainController::ClearAll();
        game::SystemController::ClearAll();
        game::MainModel::Reset();
        eng::Catalogue::Clear();
        game::EncryptedBundleResource::ClearCache();
        game::BrokenContent::Clear();
        dir = std::filesystem::temp_directory_path() / ("core-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        EngineTest::TearDown();
        game::MainController::ClearAll();
        game::SystemController::ClearAll();
        eng::Catalogue::Clear();
        game::EncryptedBundleResource::ClearCache();
        game::BrokenContent::Clear();
        game::records::SetConfigDir(std::string(GAME_ASSETS_DIR) + "/config");
        std::filesystem::remove_all(dir);
    }
    // A ConfigLoader with `worlds` worlds of `levels` levels, paths "W<w>/L<l>".
    game::ConfigLoader* MakeConfig(int worlds = 3, int levels = 4) {
        auto* cl = eng::GameObject::Create("ConfigLoader")->AddComponent<game::ConfigLoader>();
        cl->config.worlds.clear();
        for (int w = 0; w < worlds; ++w) {
            game::WorldLevelConfig wc;
            wc.worldName = "World " + std::to_string(w);
            for (int l = 0; l < levels; ++l)
                wc.levels.push_back({"Level " + std::to_string(l), "W" + std::to_string(w) + "/L" + std::to_string(l)});
            cl->config.worlds.push_back(wc);
        }
        return cl;
    }
    // A level template file registered as "level-" + path.
    void AddLevel(const std::string& path, const std::string& text = "") {
        std::string file = (dir / (std::to_string(counter++) + ".json")).string();
        std::ofstream(file) << (text.empty() ? R"({"name": "Level )" + path + R"("})" : text);
        eng::Catalogue::Add({"level-" + path, "file", file});
    }
    std::filesystem::path dir;
    int counter = 0;
};

} // namespace test
