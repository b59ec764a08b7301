// A game stopped at any moment of a level's end keeps the level either unfinished or finished
// whole: a child process plays the end of a level on a real store file and stops dead right after
// its Nth commit, for every N, and the file is read back each time.
#include "tests/engine/platform/TempDir.h"
#include "tests/play/hub/PlayFixture.h"
#include "tests/support/StopAtEachCommit.h"

#include "core/DataKey.h"
#include "core/PlayerPrefController.h"
#include "engine/platform/PrefStore.h"
#include "scene/GamePlayScene.h"

#include <filesystem>
#include <map>

using game::DataKey;
using game::GameController;

namespace {

class LevelEndKill : public test::PlayTest {
protected:
    // What a level's result changes in the store.
    static std::string ReadResult(const std::string& dir) {
        eng::PrefStore::OpenDirectory(dir);
        std::string out;
        for (const char* key : {DataKey::USER_COIN, DataKey::KEY_QUANTITY, DataKey::USER_STAR, DataKey::USER_COIN_STAR,
                                DataKey::MAP_LEVEL, DataKey::WORLD_LEVEL, DataKey::SURVIVAL_MAP_LEVEL})
            out += std::string(key) + "=" + std::to_string(eng::PrefStore::GetInt(key, -1)) + " ";
        out += "stars=" + eng::PrefStore::GetString(std::string(DataKey::WORLD_POINT) + "0", "none");
        eng::PrefStore::Close();
        return out;
    }

    // The end of World 1 level 2 in the mode given, with 7 coins, 2 stars and 3 treasure keys
    // won, played until the next level or the home runs.
    void PlayTheEnd(game::PlayMode mode) {
        game::MainModel::LoadUserInfo();
        InstantCurtain();
        StartRun(1, 0, mode);
        result().maxPoint = 3;
        eng::GameObject::Create("game-content")->AddComponent<game::GamePlayScene>();
        Frames(1);
        for (int i = 0; i < 7; ++i) GameController::UpdateCoin(1);
        GameController::UpdateKeyTreasure(3, eng::Vec3{}, 1);
        GameController::UpdatePoint(1, std::nullopt, 1);
        GameController::UpdatePoint(1, std::nullopt, 1);
        Frames(2);
        GameController::CompleteLevel();
        Frames(30);
    }

    // The saved game before the level: 10 coins, 2 keys, World 1 level 2 reached, island 2 of a
    // survival run.
    std::filesystem::path SavedStart() {
        const auto start = tmp / "start";
        eng::PrefStore::OpenDirectory(start.string());
        game::MainModel::totalCoin = 10;
        game::MainModel::keyQuantity = 2;
        game::MainModel::SaveAllInfo();
        config->setWorldLevel(0);
        config->setMapLevel(1);
        config->setSurvivalMapLevel(2);
        eng::PrefStore::Close();
        return start;
    }

    test::TempDir tmp;
};

TEST_F(LevelEndKill, AStopAfterAnyCommitLeavesTheLevelUnfinishedOrFinishedWhole) {
    struct Case {
        game::PlayMode mode;
        std::map<std::string, std::string> after;  // keys the finished level changed
    };
    const Case cases[] = {
        {game::PlayMode::Normal, {{"user-coin", "45"}, {"key-quantity", "5"}, {"user-star", "2"}, {"map-level", "2"}}},
        // A survival island's coins and the run's move to the next island land together.
        {game::PlayMode::Survival, {{"user-coin", "45"}, {"key-quantity", "5"}, {"survival-map-level", "3"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(game::ToString(c.mode));
        const auto start = SavedStart();
        const std::string before = ReadResult(start.string());
        const auto work = tmp / game::ToString(c.mode);
        std::filesystem::create_directories(work);
        const test::StopsSeen seen = test::StopAtEachCommit(start, work, [&] { PlayTheEnd(c.mode); }, ReadResult);
        ASSERT_FALSE(seen.states.empty());
        const std::string& after = seen.states.back();
        for (const auto& [key, value] : c.after)
            EXPECT_NE(after.find(key + "=" + value + " "), std::string::npos) << key << " in " << after;
        if (c.mode == game::PlayMode::Normal) {
            EXPECT_EQ(after.find("stars=none"), std::string::npos) << after;
        }
        for (std::size_t i = 0; i < seen.states.size(); ++i)
            EXPECT_TRUE(seen.states[i] == before || seen.states[i] == after)
                << "stopped after commit " << i + 1 << ": " << seen.states[i] << "\nbefore: " << before << "\nafter:  " << after;
        std::filesystem::remove_all(start);
    }
}

} // namespace
