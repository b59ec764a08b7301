/*
 * Puts the static state of the core classes back to a known start before each test and drops
 * listeners and sources again afterwards. Tests then build a loader from plain lists, without
 * reading any config text. A derived fixture has to call the base SetUp before its own, since the
 * resets here would wipe what it had prepared.
 */
#pragma once
// A clean store, model, hubs and remote values for every core test, and a ConfigLoader built
// from worlds given as lists of level paths.
#include "core/ConfigLoader.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/RemoteConfig.h"
#include "core/SystemController.h"
#include "engine/assets/Catalogue.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/GameObject.h"
#include "tests/support/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace coretest {

class CoreTest : public test::EngineTest {
protected:
    void SetUp() override {
        test::EngineTest::SetUp();
        auto b = std::make_unique<eng::MemoryPrefBackend>();
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards and
        // PrefStore then owns the backend.
        backend = b.get();
        eng::PrefStore::Open(std::move(b));
        game::MainModel::Reset();
        game::RemoteConfig::ResetToDefaults();
        game::RemoteConfig::SetSource(nullptr);
        game::SystemController::ClearAll();
        game::MainController::ClearAll();
        game::SystemVariable::firebaseReady = false;
        game::SystemVariable::updateReady = false;
        // These hooks are static, so one set by an earlier test would still be called here if it
        // were not emptied.
        game::HomeTracking::unlockSkin = nullptr;
        game::HomeTracking::watchAdsTrySkin = nullptr;
        game::HomeTracking::buySpinGold = nullptr;
        eng::Catalogue::Clear();
    }
    void TearDown() override {
        // Sources and listeners may refer to members of the test object, so they go before it is
        // destroyed.
        game::RemoteConfig::SetSource(nullptr);
        game::SystemController::ClearAll();
        game::MainController::ClearAll();
        eng::Catalogue::Clear();
        test::EngineTest::TearDown();
    }

    // A ConfigLoader whose worlds hold the given level paths.
    game::ConfigLoader* MakeLoader(const std::vector<std::vector<std::string>>& worlds) {
        auto* go = eng::GameObject::Create("ConfigLoader");
        auto* cl = go->AddComponent<game::ConfigLoader>();
        for (const auto& paths : worlds) {
            game::WorldLevelConfig w;
            // The path also serves as the level name, so a failed check on either one shows the
            // same text.
            for (const auto& p : paths) w.levels.push_back({p, p});
            cl->config.worlds.push_back(w);
        }
        return cl;
    }
    // Worlds of the given sizes with plain paths "w<world>-l<level>".
    game::ConfigLoader* MakeLoaderSized(const std::vector<int>& sizes) {
        std::vector<std::vector<std::string>> worlds;
        for (std::size_t w = 0; w < sizes.size(); ++w) {
            std::vector<std::string> paths;
            // Sizes {2, 1} give "w0-l0" and "w0-l1" in the first world and "w1-l0" in the second.
            // A size of 0 gives a world without levels.
            for (int l = 0; l < sizes[w]; ++l) paths.push_back("w" + std::to_string(w) + "-l" + std::to_string(l));
            worlds.push_back(paths);
        }
        return MakeLoader(worlds);
    }

    // Not owned: it must not be deleted, and it is valid only as long as PrefStore keeps this
    // backend open.
    eng::MemoryPrefBackend* backend = nullptr;
};

} // namespace coretest
