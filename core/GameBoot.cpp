/*
 * Boots the game: opens storage, audio and the random generator, registers the content folders
 * with the catalogue and builds the loading scene. Start must register content before it loads the
 * scene, because the scene is looked up through the catalogue.
 */
#include "core/GameBoot.h"

#include "core/BrokenContent.h"
#include "core/ConfigRecords.h"
#include "core/EncryptedBundleProvider.h"
#include "core/LoadingScene.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Template.h"
#include "engine/audio/Audio.h"
#include "engine/base/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/time/Random.h"

#include <filesystem>

namespace game {

std::string GameBoot::DefaultAssetsDir() {
#ifdef GAME_ASSETS_DIR
    return GAME_ASSETS_DIR;
#else
    return "assets";
#endif
}

void GameBoot::RegisterContent(const std::string& dir) {
    namespace fs = std::filesystem;
    eng::Catalogue::AddFolder(dir + "/objects", "");
    // Levels and the bundle catalogue are optional and checked for; the other folders are
    // registered without a check.
    if (fs::exists(dir + "/levels")) eng::Catalogue::AddFolder(dir + "/levels", "level-");
    eng::Catalogue::AddFolder(dir + "/scenes", "scene-");
    const std::pair<const char*, const char*> configs[] = {{"config-game", "game.json"},
                                                           {"config-unique-skin", "unique-skin.json"},
                                                           {"config-cutscene-button-style", "cutscene-button-style.json"},
                                                           {"config-decor", "decor.json"}};
    for (auto [key, file] : configs) eng::Catalogue::Add({key, "file", dir + "/config/" + file});
    records::SetConfigDir(dir + "/config");  // the fallbacks read this content's files too
    // Bundle paths resolve against this folder when an asset is provided, so it has to match the
    // content registered here.
    EncryptedBundleProvider::baseDirectory = dir;
    EncryptedBundleProvider::Install();
    if (fs::exists(dir + "/bundles/catalogue.json")) eng::Catalogue::LoadFile(dir + "/bundles/catalogue.json");
}

bool GameBoot::Start(const GameBootOptions& options) {
    const std::string dir = options.assetsDir.empty() ? DefaultAssetsDir() : options.assetsDir;
    // A store that is already open is kept, and dataDir is then ignored.
    if (!eng::PrefStore::IsOpen()) eng::PrefStore::OpenDirectory(options.dataDir);
    if (options.audio) eng::Audio::Install(options.tryMixer);
    eng::Random::Seed(options.randomSeed);
    // Set before the scene's objects are instantiated below, so they are in place for whatever
    // those objects start.
    GameSceneManager::firstLevel = options.playAtOnce;
    GameSceneManager::homeFirst = options.homeFirst;
    RegisterContent(dir);
    GameAssetManager::initializeLoader = nullptr;  // the catalogue is complete from the start
    auto scene = eng::Catalogue::LoadNow("scene-loading");
    // Checked before anything is instantiated, so a broken scene is reported without leaving a
    // half-built one.
    if (!scene || !scene->contains("objects") || !(*scene)["objects"].is_array()) {
        BrokenContent::Report("the loading scene 'scene-loading' is missing or cannot be read");
        return false;
    }
    for (const auto& o : (*scene)["objects"]) eng::Templates::Instantiate(o, "scene-loading");
    eng::Log::Info("boot: loading scene built from {}", dir);
    return true;
}

} // namespace game
