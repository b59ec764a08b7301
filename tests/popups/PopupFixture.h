/*
 * Drives the real popups from a test without input or a network. A test opens a popup through the
 * main controller, which the manager answers, taps parts by their path, and then checks the model,
 * the finished keys, the video placements or the queued tracking events. Much of this state is
 * static, so SetUp and TearDown both reset it, and SetUp's order matters: content and store first,
 * the manager awake last.
 */
#pragma once
// The shipped popup templates on a memory preference store, a fixed calendar clock and a rewarded
// video that pays at once (or never, when `videoReady` is false); the popup manager serves them.
#include "core/ConfigLoader.h"
#include "core/GameBoot.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/RemoteConfig.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Catalogue.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/WallClock.h"
#include "engine/ui/RectTransform.h"
#include "play/hub/GameController.h"
#include "play/hub/LevelServices.h"
#include "popups/PopupManager.h"
#include "popups/PopupUi.h"
#include "services/TrackingManager.h"
#include "tests/support/EngineFixture.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace test {

class PopupTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Emptied before the shipped content is registered, so entries left by another test cannot
        // mix with it.
        eng::Catalogue::Clear();
        game::GameBoot::RegisterContent(GAME_ASSETS_DIR);
        game::TrackingManager::ResetInstance();
        game::MainController::ClearAll();
        game::GameController::ClearAll();
        // The store owns the backend through the unique_ptr; this raw pointer is only for a test
        // to look through, and dangles once the store is closed or opened on something else.
        backend = new eng::MemoryPrefBackend();
        eng::PrefStore::Open(std::unique_ptr<eng::PrefBackend>(backend));
        game::MainModel::Reset();
        game::RemoteConfig::ResetToDefaults();
        std::ifstream in(std::string(GAME_ASSETS_DIR) + "/config/store.json");
        std::stringstream text;
        text << in.rdbuf();
        // The shipped prices and amounts are loaded after Reset, so the reset cannot wipe them.
        game::MainModel::LoadConfig(text.str());
        config = eng::GameObject::Create("config")->AddComponent<game::ConfigLoader>();
        config->LoadConfigs();
        // Set before SetDay, which converts a local date to an instant and so depends on the
        // offset.
        eng::WallClock::SetUtcOffset(0);
        SetDay(2026, 3, 10, 12);
        // The placement is noted even when no video is ready, so a test can tell "asked and not
        // paid" from "never asked". The reward runs inside the call, before it returns.
        game::LevelAds::showVideoReward = [this](const std::string& placement, std::function<void()> reward) {
            placements.push_back(placement);
            if (videoReady && reward) reward();
        };
        game::MainController::finishPopupEvent.Add([this](std::string key) { finished.push_back(key); });
        auto* go = eng::GameObject::Create("popups");
        auto* rt = go->AddComponent<eng::RectTransform>();
        rt->setAnchorMin({0, 0});
        rt->setAnchorMax({1, 1});
        // Kept inactive until the popup table is filled, so the manager does not wake with an
        // empty one.
        go->SetActive(false);
        manager = go->AddComponent<game::PopupManager>();
        using P = game::PopupType;
        const std::vector<std::pair<P, const char*>> shipped = {
            {P::Skin, "popup-skin"}, {P::DailyReward, "popup-daily-reward"}, {P::LuckySpin, "popup-lucky-spin"},
            {P::UnlockSkin, "popup-unlock-skin"}, {P::Treasure, "popup-treasure"}, {P::SpecialShop, "popup-shop-special"},
            {P::WatchAds, "popup-watch-ads"}, {P::Chest, "popup-chest-reward"}, {P::BoosterStore, "popup-store-booster"},
            {P::UniqueSkinStore, "popup-store-unique-skin"}, {P::LuckyChest, "popup-lucky-chest"}, {P::Update, "popup-update"}};
        // Skin, for example, becomes the catalogue key "ui/popups/popup-skin". A type absent from
        // the list, such as Pause, has no panel in these tests.
        for (auto& [t, key] : shipped) manager->popups.push_back({static_cast<int>(t), {std::string("ui/popups/") + key}});
        go->SetActive(true);
    }
    void TearDown() override {
        // Tweens stop first, while the hubs, model and store their callbacks may reach are still
        // in place.
        eng::Tweens::KillAll();
        game::MainController::ClearAll();
        game::GameController::ClearAll();
        // The video handler captures this fixture and must not outlive it.
        game::LevelAds::ClearAll();
        game::TrackingManager::ResetInstance();
        game::MainModel::Reset();
        game::RemoteConfig::ResetToDefaults();
        eng::WallClock::UseSystem();
        eng::PrefStore::Close();
        eng::Catalogue::Clear();
        EngineTest::TearDown();
    }

    // Noon (or `hour`) of a local calendar day.
    void SetDay(int y, int m, int d, int hour = 12, int minute = 0) {
        eng::LocalDate at;
        at.year = y;
        at.month = m;
        at.day = d;
        at.hour = hour;
        at.minute = minute;
        eng::WallClock::SetFixed(eng::WallClock::FromLocal(at));
    }
    // 86400 seconds is a full day, and the fixed offset has no daylight-saving jump: noon on 10
    // March becomes noon on 11 March.
    void NextDay() { eng::WallClock::Advance(86400); }

    // Opens a popup without its animation and lets it start.
    template <typename T> T* Open(game::PopupType type) {
        // The manager shows one popup at a time, so close the earlier one before opening the next.
        // The result is null when no instance exists or it lacks a T.
        game::MainController::OpenPopup(type, false);
        Frames(3);
        eng::GameObject* go = manager->instanceOf(type);
        return go ? go->GetComponent<T>() : nullptr;
    }
    void Close(game::PopupType type) {
        game::MainController::ClosePopup(type);
        // Lets the closing popup scale out, so that the next Open does not find it still showing.
        Seconds(0.3f);
    }
    // The part at `path` below a popup's root.
    static eng::GameObject* Part(eng::Component* popup, const char* path) { return game::popui::Child(&popup->gameObject(), path); }
    static bool Shown(eng::Component* popup, const char* path) {
        // A part under an inactive parent counts as hidden, and so does a path that matches
        // nothing: a false result alone does not prove that the part exists.
        eng::GameObject* go = Part(popup, path);
        return go && go->activeInHierarchy();
    }
    static void Tap(eng::Component* popup, const char* path) {
        eng::GameObject* go = Part(popup, path);
        // A failed ASSERT leaves only Tap, not the calling test, which carries on with its next
        // line.
        ASSERT_NE(go, nullptr) << path;
        auto* b = go->GetComponent<eng::Button>();
        ASSERT_NE(b, nullptr) << path;
        // Raises the click directly, with no pointer or hit test, and runs no frame; the caller
        // advances time to see what follows.
        b->onClick.Raise();
    }
    // Gives one entry per queued event of that name, in queue order. The entry is the event's last
    // string parameter: "x", 3, "y" yields "y", and an event with no string parameter yields an
    // empty entry.
    std::vector<std::string> Events(const std::string& name) const {
        std::vector<std::string> out;
        for (const auto& e : game::TrackingManager::m_api().firebaseQueue())
            if (e.name == name) {
                std::string v;
                if (e.params)
                    for (const auto& p : *e.params)
                        if (auto* s = std::get_if<std::string>(&p.value)) v = *s;
                out.push_back(v);
            }
        return out;
    }

    eng::MemoryPrefBackend* backend = nullptr;
    game::ConfigLoader* config = nullptr;
    game::PopupManager* manager = nullptr;
    bool videoReady = true;
    std::vector<std::string> placements, finished;
};

} // namespace test
