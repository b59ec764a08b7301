#pragma once
// A clean engine with a memory store, a three-world level list and scripted outside services.
#include "core/ConfigLoader.h"
#include "core/MainModel.h"
#include "core/RemoteConfig.h"
#include "core/SystemController.h"
#include "engine/platform/Device.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "services/TrackingManager.h"
#include "ServiceFakes.h"
#include "tests/support/EngineFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace test {

class ServicesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        eng::PrefStore::Open(std::make_unique<eng::MemoryPrefBackend>());
        eng::Device::Reset();
        eng::Device::SetPlatform("Android");
        game::SystemController::ClearAll();
        game::RemoteConfig::ResetToDefaults();
        game::MainModel::Reset();
        game::SystemVariable::firebaseReady = false;
        game::SystemVariable::updateReady = false;
        game::OutsideServices::Clear();
        game::OutsideServices::ads = &mediation;
        game::OutsideServices::analytics = &analytics;
        game::OutsideServices::attribution = &attribution;
        game::OutsideServices::consent = &consent;
        game::OutsideServices::appOpen = &appOpen;
        game::OutsideServices::review = &review;
        game::OutsideServices::update = &update;
        game::OutsideServices::notifications = &notifications;
        game::OutsideServices::shell = &shell;
        analytics.frameNow = [] { return eng::Time::frameCount(); };
        attribution.frameNow = [] { return eng::Time::frameCount(); };

        auto* go = eng::GameObject::Create("config");
        config = go->AddComponent<game::ConfigLoader>();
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
        game::OutsideServices::Clear();
        game::SystemController::ClearAll();
        game::RemoteConfig::ResetToDefaults();
        game::MainModel::Reset();
        eng::Device::Reset();
        eng::WallClock::UseSystem();
        EngineTest::TearDown();
    }

    // Puts the progress at this global level index (levels 0..9 of world 0, then world 1, ...).
    void SetProgress(int fakeLevel) {
        config->setWorldLevel(fakeLevel / 10);
        config->setMapLevel(fakeLevel % 10);
        ASSERT_EQ(config->fakeMapLevel(), fakeLevel);
    }

    FakeMediation mediation;
    FakeAnalytics analytics;
    FakeAttribution attribution;
    FakeConsent consent;
    FakeAppOpen appOpen;
    FakeReview review;
    FakeUpdate update;
    FakeNotifications notifications;
    FakeShell shell;
    game::ConfigLoader* config = nullptr;
};

} // namespace test
