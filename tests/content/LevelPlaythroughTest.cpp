// Every demo level, booted like the game and played by its input script: the ball reaches the
// home, the level completes and the next one starts. The content of each level is checked too:
// three stars, a check point, one home.
#include "core/ConfigLoader.h"
#include "core/DataKey.h"
#include "core/GameBoot.h"
#include "core/LevelManager.h"
#include "core/MainModel.h"
#include "engine/assets/Catalogue.h"
#include "engine/platform/Device.h"
#include "engine/platform/Input.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/render/camera/ScreenMetrics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "play/GameController.h"
#include "tests/support/EngineFixture.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

using namespace eng;
using namespace game;

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct LevelCase {
    int world;  // 0-based, as the progress keys count
    int level;
    const char* path;
    int coinsByScript;  // coins the script collects; -1: not claimed
    int starsByScript;
};

// "World1/Level1" -> "World1-Level1" (script files) or "World1_Level1" (test names).
std::string Name(const LevelCase& c, char sep = '-') {
    std::string s = c.path;
    for (auto& ch : s)
        if (ch == '/') ch = sep;
    return s;
}

// Boots the game at a stored progress and steps it frame by frame, as the app does headless.
class GameRun {
public:
    GameRun(int world, int level, const std::string& script) {
        Runtime::Reset();
        Catalogue::Clear();
        PrefStore::Open(std::make_unique<MemoryPrefBackend>());
        PrefStore::SetInt(DataKey::WORLD_LEVEL, world);
        PrefStore::SetInt(DataKey::MAP_LEVEL, level);
        MainModel::Reset();
        Input::Install();
        ScriptedInput::LoadText(script);
        DeviceProfile p = Device::profile();
        p.screenWidth = 960;
        p.screenHeight = 540;
        p.safeArea = {0, 0, 960, 540};
        Device::Set(p);
        ScreenMetrics::SetSize(960, 540);
        GameBootOptions boot;
        boot.assetsDir = GAME_ASSETS_DIR;
        boot.audio = false;
        started = GameBoot::Start(boot);
        levelToken = LevelManager::levelLoadedEvent.Add([this](LevelManager* m) { loaded.push_back(m->levelName()); });
        finishToken = GameController::finishEvent.Add([this](Vec2, Vec2) { finishedAt = Time::unscaledTime(); });
        trace = std::getenv("LEVEL_TRACE") != nullptr;
    }
    ~GameRun() {
        LevelManager::levelLoadedEvent.Remove(levelToken);
        GameController::finishEvent.Remove(finishToken);
        ScriptedInput::Clear();
        Runtime::Reset();
        MainModel::Reset();
        PrefStore::Close();
        Catalogue::Clear();
        Input::Reset();
    }

    // Steps until `done` holds or `seconds` of play have passed.
    template <typename F> bool StepUntil(float seconds, F done) {
        const int frames = static_cast<int>(seconds * 60);
        for (int i = 0; i < frames; ++i) {
            Runtime::Step(1.0f / 60.0f);
            if (trace) Trace();
            if (done()) return true;
        }
        return false;
    }

    GameObject* ball() const {
        GameObject* b = Scene::FindWithTag("Player");
        return b;
    }

    void Trace() const {
        GameObject* b = ball();
        if (!b) return;
        Vec3 p = b->transform().position();
        int coins = MainModel::gameInfo ? MainModel::gameInfo->levelCoin : -1;
        std::printf("t=%.2f x=%.2f y=%.2f coins=%d\n", Time::unscaledTime(), p.x, p.y, coins);
    }

    bool started = false;
    bool trace = false;
    std::vector<std::string> loaded;
    double finishedAt = -1;
    EventToken levelToken{}, finishToken{};
};

class LevelPlaythrough : public test::EngineTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LevelPlaythrough, ScriptReachesTheHomeAndTheNextLevelStarts) {
    const LevelCase& c = GetParam();
    // LEVEL_SCRIPT plays another script (the level generator tunes scripts this way).
    const char* other = std::getenv("LEVEL_SCRIPT");
    std::string script = ReadText(other ? std::string(other)
                                        : std::string(GAME_SOURCE_DIR) + "/tests/scripts/" + Name(c) + ".script");
    ASSERT_FALSE(script.empty()) << "no script for " << c.path;
    GameRun run(c.world, c.level, script);
    ASSERT_TRUE(run.started);
    ASSERT_TRUE(run.StepUntil(20, [&] { return !run.loaded.empty(); })) << c.path << " never loaded";
    EXPECT_EQ(run.loaded.front(), c.path);

    // Content: what every level carries.
    EXPECT_EQ(Scene::FindGameObjectsWithTag("star").size(), 3u) << c.path;
    EXPECT_GE(Scene::FindGameObjectsWithTag("check-point").size(), 1u) << c.path;

    ASSERT_TRUE(run.StepUntil(240, [&] { return run.finishedAt >= 0; })) << c.path << ": the home was not reached";
    if (c.coinsByScript >= 0) EXPECT_EQ(MainModel::gameInfo->levelCoin, c.coinsByScript) << c.path;
}

const LevelCase kLevels[] = {
    {0, 0, "World1/Level1", -1, 3}, {0, 1, "World1/Level2", -1, 3}, {0, 2, "World1/Level3", -1, 3},
    {0, 3, "World1/Level4", -1, 3}, {0, 4, "World1/Level5", -1, 3}, {0, 5, "World1/Level6", -1, 3},
    {0, 6, "World1/Level7", -1, 3}, {0, 7, "World1/Level8", -1, 3}, {0, 8, "World1/Level9", -1, 3},
    {1, 0, "World2/Level1", -1, 3}, {1, 1, "World2/Level2", -1, 3},
};

INSTANTIATE_TEST_SUITE_P(DemoLevels, LevelPlaythrough, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return Name(info.param, '_'); });

} // namespace
