// A game stopped at any moment of a level's end keeps the level either unfinished or finished
// whole: a child process plays the end of a level on a real store file and stops dead right after
// its Nth commit, for every N, and the file is read back each time.
#include "tests/engine/platform/TempDir.h"
#include "tests/play/hub/PlayFixture.h"

#include "core/DataKey.h"
#include "core/PlayerPrefController.h"
#include "engine/platform/PrefStore.h"
#include "scene/GamePlayScene.h"

#include <filesystem>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

using game::DataKey;
using game::GameController;

namespace {

constexpr int kPlayedToTheEnd = 3;  // the child's exit code when no stop came

// The store on a file that ends the process at once right after its Nth commit.
class StopAfterCommit : public eng::PrefBackend {
public:
    StopAfterCommit(const std::string& path, int stopAt) : inner_(path), stopAt_(stopAt) {}
    std::vector<Row> LoadAll() override { return inner_.LoadAll(); }
    bool Commit(const std::vector<Row>& upserts, const std::vector<std::string>& deletes, bool deleteAll) override {
        bool ok = inner_.Commit(upserts, deletes, deleteAll);
        if (++commits_ == stopAt_) _exit(0);
        return ok;
    }

private:
    eng::SqlitePrefBackend inner_;
    int stopAt_;
    int commits_ = 0;
};

class LevelEndKill : public test::PlayTest {
protected:
    // What a level's result changes in the store.
    std::map<std::string, std::string> ReadResult(const std::string& dir) {
        eng::PrefStore::OpenDirectory(dir);
        std::map<std::string, std::string> out;
        for (const char* key : {DataKey::USER_COIN, DataKey::KEY_QUANTITY, DataKey::USER_STAR, DataKey::USER_COIN_STAR,
                                DataKey::MAP_LEVEL, DataKey::WORLD_LEVEL})
            out[key] = std::to_string(eng::PrefStore::GetInt(key, -1));
        out["stars"] = eng::PrefStore::GetString(std::string(DataKey::WORLD_POINT) + "0", "none");
        eng::PrefStore::Close();
        return out;
    }

    // The child: the end of World 1 level 2 with 7 coins, 2 stars and 3 treasure keys won, played
    // until the next level runs.
    [[noreturn]] void PlayTheEnd(const std::string& dir, int stopAt) {
        eng::PrefStore::Close();
        eng::PrefStore::Open(std::make_unique<StopAfterCommit>((std::filesystem::path(dir) / eng::PrefStore::kFileName).string(), stopAt));
        game::MainModel::LoadUserInfo();
        InstantCurtain();
        StartRun(1, 0);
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
        eng::PrefStore::Close();
        _exit(kPlayedToTheEnd);
    }

    test::TempDir tmp;
};

TEST_F(LevelEndKill, AStopAfterAnyCommitLeavesTheLevelUnfinishedOrFinishedWhole) {
    // The saved game before the level: 10 coins, 2 keys, World 1 level 2 reached.
    const std::string start = (tmp / "start").string();
    eng::PrefStore::OpenDirectory(start);
    game::MainModel::totalCoin = 10;
    game::MainModel::keyQuantity = 2;
    game::MainModel::SaveAllInfo();
    config->setWorldLevel(0);
    config->setMapLevel(1);
    eng::PrefStore::Close();
    const auto before = ReadResult(start);

    std::vector<std::map<std::string, std::string>> seen;
    int stops = 0;
    for (int stopAt = 1; stopAt < 200; ++stopAt) {
        const std::string run = (tmp / ("run-" + std::to_string(stopAt))).string();
        std::filesystem::copy(start, run);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) PlayTheEnd(run, stopAt);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status)) << "stop " << stopAt;
        seen.push_back(ReadResult(run));
        if (WEXITSTATUS(status) == kPlayedToTheEnd) break;
        ++stops;
    }
    ASSERT_GT(stops, 0) << "the level's end made no commit";
    const auto after = seen.back();
    EXPECT_EQ(after.at(DataKey::USER_COIN), "45");
    EXPECT_EQ(after.at(DataKey::KEY_QUANTITY), "5");
    EXPECT_EQ(after.at(DataKey::USER_STAR), "2");
    EXPECT_EQ(after.at(DataKey::MAP_LEVEL), "2");
    EXPECT_NE(after.at("stars"), before.at("stars"));
    for (std::size_t i = 0; i < seen.size(); ++i)
        EXPECT_TRUE(seen[i] == before || seen[i] == after) << "stopped after commit " << i + 1 << ": coins "
                                                           << seen[i].at(DataKey::USER_COIN) << ", keys "
                                                           << seen[i].at(DataKey::KEY_QUANTITY) << ", map level "
                                                           << seen[i].at(DataKey::MAP_LEVEL);
}

} // namespace
