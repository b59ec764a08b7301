#pragma once
// A clean engine with a memory store, a three-world level list and fresh scripted stand-ins for
// every outside service.
#include "core/ConfigLoader.h"
#include "core/MainModel.h"
#include "core/RemoteConfig.h"
#include "core/SystemController.h"
#include "engine/platform/Device.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "services/ServiceConnections.h"
#include "services/TrackingManager.h"
#include "services/standin/Script.h"
#include "services/standin/Services.h"
#include "services/standin/Standins.h"
#include "tests/support/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace test {

using svc::Calls;
using svc::Script;

class ServicesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The store takes ownership of a new, empty backend, so saved values of one test can't be
        // read by the next.
        eng::PrefStore::Open(std::make_unique<eng::MemoryPrefBackend>());
        eng::Device::Reset();
        eng::Device::SetPlatform("Android");
        game::SystemController::ClearAll();
        game::RemoteConfig::ResetToDefaults();
        game::MainModel::Reset();
        game::SystemVariable::firebaseReady = false;
        game::SystemVariable::updateReady = false;
        svc::Services::UseStandins();
        // Comes after UseStandins, so the wiring runs against this test's services.
        game::ConnectGameServices();  // as the app's start-up wiring does

        auto* go = eng::GameObject::Create("config");
        config = go->AddComponent<game::ConfigLoader>();
        // SetProgress splits an index by 10, so each world must keep exactly ten levels.
        for (int w = 0; w < 3; ++w) {
            game::WorldLevelConfig world;
            world.worldName = "World" + std::to_string(w + 1);
            for (int l = 0; l < 10; ++l)
                world.levels.push_back({"Level" + std::to_string(l + 1),
                                        world.worldName + "/Level" + std::to_string(l + 1)});
            config->config.worlds.push_back(world);
        }
    }

    void TearDown() override {
        game::TrackingManager::ResetInstance();
        game::SystemController::ClearAll();
        game::RemoteConfig::ResetToDefaults();
        game::MainModel::Reset();
        EngineTest::TearDown();
        svc::Services::UseStandins();
        eng::Device::Reset();
        eng::WallClock::UseSystem();
    }

    // Puts the progress at this global level index (levels 0..9 of world 0, then world 1, ...).
    void SetProgress(int fakeLevel) {
        config->setWorldLevel(fakeLevel / 10);
        config->setMapLevel(fakeLevel % 10);
        // Index 14 becomes world 1, level 4, and must read back as 14. ASSERT_EQ leaves only this
        // helper; the calling test goes on after a failure.
        ASSERT_EQ(config->fakeMapLevel(), fakeLevel);
    }

    // The names of the analytics events sent so far, in order.
    static std::vector<std::string> AnalyticsNames() { return NamesOf("analytics", "LogEvent"); }
    static std::vector<std::string> AttributionNames() { return NamesOf("attribution", "SendEvent"); }
    // Works only for calls recorded with a text "name"; get throws for any other kind.
    static std::vector<std::string> NamesOf(const std::string& service, const std::string& call) {
        std::vector<std::string> n;
        for (auto& c : Calls::Of(service, call)) n.push_back(c.args["name"].get<std::string>());
        return n;
    }

    game::ConfigLoader* config = nullptr;
};

} // namespace test
