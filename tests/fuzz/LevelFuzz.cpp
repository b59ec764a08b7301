// A whole level file: any text as the level the game loads, through the level loader into the game
// content, with the ball rolling right and jumping for a few seconds, then everything torn down.
#include "core/ConfigLoader.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/RemoteConfig.h"
#include "engine/anim/Tween.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Template.h"
#include "engine/platform/Input.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "play/hub/CutSceneController.h"
#include "play/hub/GameController.h"
#include "play/hub/PlayConnections.h"
#include "tests/fuzz/FuzzSupport.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// The hubs' listeners go with each run; the services' hooks stay connected.
void ClearLevelHubs() {
    game::GameController::ClearAll();
    game::CutSceneController::ClearAll();
    game::MainController::ClearAll();
}

const std::filesystem::path& LevelFile() {
    static const std::filesystem::path p =
        std::filesystem::temp_directory_path() / ("fuzz-level-" + std::to_string(::getpid()) + ".json");
    return p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    static const bool once = [] {
        eng::Catalogue::AddFolder(std::string(GAME_ASSETS_DIR) + "/objects", "");
        eng::Input::Install();
        return true;
    }();
    (void)once;
    { std::ofstream(LevelFile(), std::ios::binary | std::ios::trunc) << fuzz::Text(data, size); }
    eng::Catalogue::Add({"level-World1/Level1", "file", LevelFile().string()});

    eng::Runtime::Reset();
    ClearLevelHubs();
    eng::PrefStore::Open(std::make_unique<eng::MemoryPrefBackend>());
    game::MainModel::Reset();
    game::RemoteConfig::ResetToDefaults();
    game::ConnectLevelPlay();
    auto* config = eng::GameObject::Create("config")->AddComponent<game::ConfigLoader>();
    game::WorldLevelConfig world;
    world.worldName = "World1";
    world.levels.push_back({"Level1", "World1/Level1"});
    config->config.worlds.push_back(world);
    game::MainModel::InitGameInfo(0, 0, game::PlayMode::Normal);

    // The ball rolls right the whole time and jumps every half second.
    std::string script = "f=1 down RightArrow\n";
    for (int f = 30; f < 240; f += 30) script += "f=" + std::to_string(f) + " tap Space\n";
    eng::ScriptedInput::LoadText(script);
    if (eng::Templates::Instantiate("content-game"))
        for (int i = 0; i < 240 && !(game::MainModel::levelResult && game::MainModel::levelResult->isComplete); ++i) eng::Runtime::Step(1.0f / 60.0f);

    eng::ScriptedInput::Clear();
    eng::Tweens::KillAll();
    eng::Scene::Clear();
    ClearLevelHubs();
    game::MainModel::Reset();
    eng::PrefStore::Close();
    eng::Runtime::Reset();
    eng::Catalogue::Remove("level-World1/Level1");
    return 0;
}
