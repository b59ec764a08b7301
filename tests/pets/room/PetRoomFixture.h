/*
 * Gives each test a pet room in a known state and takes it down again. SetUp resets the shared
 * hubs, model, remote configuration and clock, loads the rooms, and then hooks in recorders that
 * fill events and videos. A test calls Screen first, or sets screen itself, because Open's users,
 * Close, Room and Care work through that pointer. Open and Close also run a few frames so that the
 * screen has settled when they return.
 */
#pragma once
// The pet room on a memory preference store with the shipped rooms, clean hubs and a clock that
// stands where a test puts it; the screen is built as the home builds it.
#include "core/ConfigLoader.h"
#include "core/DataKey.h"
#include "core/DecorController.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/RemoteConfig.h"
#include "engine/anim/Tween.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Canvas.h"
#include "pets/room/MapDecorView.h"
#include "pets/room/ObjectCarePet.h"
#include "pets/room/ObjectDecor.h"
#include "pets/room/PetFlowerUI.h"
#include "pets/room/PetRoomRules.h"
#include "pets/room/TakeCarePetViewManager.h"
#include "play/hub/LevelServices.h"
#include "tests/support/game/ContentFixture.h"

#include <string>
#include <vector>

namespace test {

class PetRoomTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        // The hubs are emptied before the recorders below are added; clearing them later would
        // drop the recorders too.
        game::MainController::ClearAll();
        game::DecorController::ClearAll();
        game::MainModel::Reset();
        game::MainModel::LoadUserInfo();
        game::RemoteConfig::ResetToDefaults();
        // With a fixed clock a task's remaining time changes only when a test moves the clock.
        eng::WallClock::SetFixed(kStart);
        auto* go = eng::GameObject::Create("config");
        config = go->AddComponent<game::ConfigLoader>();
        config->LoadConfigs();
        // Stands in for the video: the placement is noted in either case, and the reward runs at
        // once, inside the call, unless payVideos is off.
        game::LevelAds::showVideoReward = [this](const std::string& placement, std::function<void()> reward) {
            videos.push_back(placement);
            if (payVideos) reward();
        };
        game::DecorController::onBeginTaskEvent.Add([this](const std::string& id, game::CareState) { events.push_back("begin " + id); });
        game::DecorController::onCompleteTaskEvent.Add(
            [this](const std::string& id, int price) { events.push_back("complete " + id + " " + std::to_string(price)); });
        game::DecorController::updateLockInputEvent.Add([this](bool lock) { events.push_back(lock ? "lock" : "unlock"); });
        // Entries are plain text in the order raised, so a total of 5 leaves is recorded as \"leaf
        // 5\".
        game::DecorController::updateTotalLeafEvent.Add([this](int total) { events.push_back("leaf " + std::to_string(total)); });
        game::DecorController::updateTotalStarEvent.Add([this](int total) { events.push_back("star " + std::to_string(total)); });
    }
    void TearDown() override {
        // Tweens go first, so that none is left to run against hubs that are being emptied.
        eng::Tweens::KillAll();
        game::DecorController::ClearAll();
        game::MainController::ClearAll();
        // The stub holds this fixture's address and must not outlive it.
        game::LevelAds::showVideoReward = nullptr;
        game::RemoteConfig::ResetToDefaults();
        eng::WallClock::UseSystem();
        ContentTest::TearDown();
    }

    // The screen under a canvas, as the home content carries it.
    game::TakeCarePetViewManager* Screen() {
        auto* go = eng::GameObject::Create("HomeContent");
        go->AddComponent<eng::RectTransform>();
        go->AddComponent<eng::Canvas>();
        screen = go->AddComponent<game::TakeCarePetViewManager>();
        Frames(1);
        return screen;
    }
    // With -1 the screen picks the room itself, which is the latest unlocked one.
    void Open(int room = -1) {
        game::DecorController::ShowRoomDecor(true, room);
        Frames(4);
    }
    void Close() {
        screen->CloseOnclick();
        Frames(1);
    }
    // at() throws on an index outside the drawn rooms, so a wrong index fails the test instead of
    // reading stray memory.
    game::MapDecorView* Room(int i) { return screen->m_mapDecorViews.at(i).get(); }
    // Null when the room draws no object for that care state; most callers use the result
    // directly.
    game::ObjectCarePet* Care(int room, game::CareState s) {
        for (auto& e : Room(room)->m_selectCarePets)
            if (e.carePet->m_careState == s) return e.carePet.get();
        return nullptr;
    }
    game::PetFlowerUI* Pet() { return eng::Scene::FindObjectOfType<game::PetFlowerUI>(); }
    const std::vector<game::PetActivities>& Rooms() const { return config->decorConfig.petActivities; }
    std::string Key(const std::string& prefix, const std::string& rest) { return prefix + rest; }
    // Changes the model only; with the screen open, tests follow it with SimulateUpdateStar to
    // announce the total.
    void Stars(int n) {
        game::MainModel::totalCoinStar = n;
        game::MainModel::SaveAllInfo();
    }
    void Leaves(int n) {
        game::MainModel::totalCoinLeaf = n;
        game::MainModel::SaveAllInfo();
    }
    // An unset reference counts as not shown, so a false result does not prove that the object
    // exists.
    bool Shown(const eng::Ref<eng::GameObject>& go) const { return go.get() && go->activeInHierarchy(); }
    template <typename T> bool Shown(const eng::Ref<T>& c) const { return c.get() && c->gameObject().activeInHierarchy(); }

    static constexpr double kStart = 1'700'000'000;
    game::ConfigLoader* config = nullptr;
    game::TakeCarePetViewManager* screen = nullptr;
    std::vector<std::string> events;
    std::vector<std::string> videos;
    bool payVideos = true;
};

} // namespace test
