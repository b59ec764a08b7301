/*
 * Checks how the popup manager answers open and close requests raised through the main controller,
 * using two tiny panels written to a temporary directory instead of the shipped ones. The fixture
 * registers those files in the catalogue, fills the manager's table and only then activates it.
 * Tests advance time with Seconds, since opening and closing are animated. The daily reward test
 * leaves the manager alone and works through the preference store and the clock.
 */
#include "core/MainController.h"
#include "core/MainModel.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Catalogue.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "popups/PopupManager.h"
#include "tests/support/EngineFixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

using game::MainController;
using game::PopupType;

namespace {

class Popups : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        MainController::ClearAll();
        game::MainModel::Reset();
        eng::PrefStore::Open(std::make_unique<eng::MemoryPrefBackend>());
        // The process id keeps test processes running side by side from sharing, and deleting,
        // each other's files.
        dir = std::filesystem::temp_directory_path() / ("popups-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        for (const char* name : {"panel-pause", "panel-revive"}) {
            // Writes {"name": "panel-pause"}, the name the tests later look up in the scene. The
            // unnamed stream closes at the end of the statement, so the file is complete before
            // anything loads it.
            std::ofstream(dir / (std::string(name) + ".json")) << R"({"name": ")" << name << R"("})";
            eng::Catalogue::Add({name, "file", (dir / (std::string(name) + ".json")).string()});
        }
        auto* go = eng::GameObject::Create("popups");
        go->SetActive(false);
        manager = go->AddComponent<game::PopupManager>();
        manager->popups = {{static_cast<int>(PopupType::Pause), {"panel-pause"}}, {static_cast<int>(PopupType::Revive), {"panel-revive"}}};
        go->SetActive(true);
    }
    void TearDown() override {
        eng::Tweens::KillAll();
        // Removes only the two entries added here, before their files are deleted.
        eng::Catalogue::Remove("panel-pause");
        eng::Catalogue::Remove("panel-revive");
        std::filesystem::remove_all(dir);
        MainController::ClearAll();
        game::MainModel::Reset();
        eng::PrefStore::Close();
        EngineTest::TearDown();
    }
    std::filesystem::path dir;
    game::PopupManager* manager = nullptr;
};

// Follows a queue of one: Revive shows, Pause waits, and closing Revive brings Pause up without
// another request.
TEST_F(Popups, OneAtATimeTheNextWaits) {
    MainController::OpenPopup(PopupType::Revive, true);
    ASSERT_NE(manager->currentPanel(), nullptr);
    EXPECT_EQ(manager->currentPanel()->name(), "panel-revive");
    eng::Time::setTimeScale(0);  // the scale-in runs on the unscaled clock
    Seconds(0.3f);
    EXPECT_NEAR(manager->currentPanel()->transform().localScale().x, 1, 1e-3);
    eng::Time::setTimeScale(1);

    MainController::OpenPopup(PopupType::Pause, true);
    EXPECT_EQ(manager->current(), PopupType::Revive);
    // The popup being shown is not counted, only the one waiting.
    EXPECT_EQ(manager->queued(), 1u);

    MainController::ClosePopup(PopupType::Revive);
    Seconds(0.3f);  // the next opens once the closing one has scaled out
    EXPECT_EQ(manager->current(), PopupType::Pause);
    EXPECT_EQ(eng::Scene::Find("panel-revive"), nullptr);  // removed after its scale-out
    EXPECT_NE(eng::Scene::Find("panel-pause"), nullptr);
}

// Skin has no row in the fixture's table. Had the failed open still claimed the manager's single
// place, Pause would be queued here instead of becoming current.
TEST_F(Popups, APopupWithoutPanelIsReportedAndHoldsNothingBack) {
    test::LogCapture log;
    MainController::OpenPopup(PopupType::Skin, true);
    EXPECT_TRUE(log.Contains("no panel for popup 0"));
    EXPECT_FALSE(manager->showing());
    MainController::OpenPopup(PopupType::Pause, false);
    EXPECT_EQ(manager->current(), PopupType::Pause);
}

// InitGameInfo comes first because gameInfo is written through right after it. The refusal is
// particular to Pause: with health still 0, Revive opens.
TEST_F(Popups, PauseRefusedWithoutHealth) {
    game::MainModel::InitGameInfo(0, 0, game::PlayMode::Normal);
    game::MainModel::gameInfo->health = 0;
    MainController::OpenPopup(PopupType::Pause, true);
    EXPECT_FALSE(manager->showing());
    MainController::OpenPopup(PopupType::Revive, true);
    EXPECT_TRUE(manager->showing());
}

TEST_F(Popups, DailyRewardState) {
    eng::WallClock::SetFixed(1.7e9);
    EXPECT_TRUE(game::PopupDailyReward::hasDailyReward());  // never claimed
    auto today = eng::WallClock::NowLocal();
    // The stored form is month/day/year padded with zeros, as in "03/09/2026": 10 characters and
    // the terminator, so 16 is enough.
    char text[16];
    std::snprintf(text, sizeof text, "%02d/%02d/%04d", today.month, today.day, today.year);
    eng::PrefStore::SetString("daily-rewards-time", text);
    EXPECT_FALSE(game::PopupDailyReward::hasDailyReward());
    eng::WallClock::Advance(86400);
    EXPECT_TRUE(game::PopupDailyReward::hasDailyReward());
    // The stored date is still yesterday's, which allowed a claim a line earlier, so the count
    // alone changes the answer.
    eng::PrefStore::SetInt("daily-rewards-count", 6);
    EXPECT_FALSE(game::PopupDailyReward::hasDailyReward());  // all seven days claimed

    // Back below the limit, so the refusal that follows comes from the date and not from the
    // count.
    eng::PrefStore::SetInt("daily-rewards-count", 2);
    eng::PrefStore::SetString("daily-rewards-time", "not a date");
    EXPECT_FALSE(game::PopupDailyReward::hasDailyReward());  // unreadable counts as today
    // Asking has a side effect: the unreadable date is deleted from the store.
    EXPECT_FALSE(eng::PrefStore::HasKey("daily-rewards-time"));
}

} // namespace
