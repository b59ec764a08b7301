#include "core/LevelManager.h"

#include "core/ConfigLoader.h"
#include "core/EncryptedBundleProvider.h"
#include "core/MainController.h"
#include "core/MainModel.h"
#include "core/RemoteConfig.h"
#include "engine/assets/Fields.h"
#include "engine/base/Log.h"
#include "engine/time/Time.h"

namespace game {

namespace {
// The colour (the PlayerType number) of a two-ball home, read from its authored field: the homes
// are content, above this layer. -1 for any other component.
int TwoBallHomeColour(const eng::Component& c) {
    if (std::string_view(c.TypeName()) != "ObjectHomeRedBlue") return -1;
    const eng::ComponentRegistry::Entry* entry = eng::ComponentRegistry::Find(c.TypeName());
    if (!entry || !entry->write) return -1;
    const eng::Json fields = entry->write(c);
    const auto it = fields.find("m_playerType");
    return it != fields.end() && it->is_number_integer() ? it->get<int>() : static_cast<int>(PlayerType::Red);
}

// A level the ball cannot finish is said when it loads, not found out at its end.
void ReportMissingParts(const std::string& name, eng::GameObject& level, PlayMode mode) {
    // A boss level (its path says so) opens its way home only when its boss is beaten.
    const bool bossLevel = ConfigLoader::IsBossLevel(name);
    // A two-ball level is finished in one home of each colour, not in the one-ball home.
    const bool twoBall = mode == PlayMode::RedBlue;
    bool ball = false, home = false, boss = !bossLevel;
    bool colourHome[2] = {false, false};
    std::vector<eng::GameObject*> open{&level};
    auto allFound = [&] { return ball && boss && (twoBall ? colourHome[0] && colourHome[1] : home); };
    while (!open.empty() && !allFound()) {
        eng::GameObject* go = open.back();
        open.pop_back();
        ball = ball || go->CompareTag("Player");
        for (const auto& c : go->components()) {
            const std::string_view type = c->TypeName();
            home = home || type == "ObjectHome" || type == "ObjectHome2";
            boss = boss || type.starts_with("ObjectBoss");
            if (const int colour = TwoBallHomeColour(*c); colour == 0 || colour == 1) colourHome[colour] = true;
        }
        for (int i = 0; i < go->transform().childCount(); ++i) open.push_back(&go->transform().GetChild(i)->gameObject());
    }
    if (!ball) eng::Log::Error("level '{}' has no ball (no object tagged Player)", name);
    if (twoBall) {
        for (PlayerType colour : {PlayerType::Red, PlayerType::Blue}) {
            const char* named = colour == PlayerType::Red ? "red" : "blue";
            if (!colourHome[static_cast<int>(colour)])
                eng::Log::Error("level '{}' has no {} home: the {} ball cannot finish it", name, named, named);
        }
    } else if (!home) {
        eng::Log::Error("level '{}' has no home: it cannot be finished", name);
    }
    if (!boss) eng::Log::Error("level '{}' is a boss level without a boss: its way home may never open", name);
}
} // namespace

void LevelManager::Awake() {
    m_subs.Add(MainController::openSceneEvent, this, &LevelManager::OnOpenScene);
    if (loadMapEvent) {
        m_subs.Add(*loadMapEvent, this, &LevelManager::OnLoad);
        m_subscribedLoad = true;
    }
}

void LevelManager::Start() {
    if (!m_loadOnStart || m_subscribedLoad) return;
    // Standing in for the in-game hub: the game content opened first plays the progress level.
    if (!MainModel::gameInfo)
        if (ConfigLoader* cl = ConfigLoader::instance.get()) MainModel::InitGameInfo(cl->mapLevel(), cl->worldLevel(), PlayMode::Normal);
    OnLoad();
}

void LevelManager::OnDestroy() { m_subs.Clear(); }

void LevelManager::OnLoad() { StartRoutine(ILoadLevel()); }

int LevelManager::FoldWorld(int world, int loopBegin) {
    if (loopBegin >= 1 && world >= loopBegin) return world % loopBegin;
    return world;
}

std::string LevelManager::ResolveLevelName(const std::string& basePath, PlayMode mode,
                                           const std::map<std::string, std::string>& testLevels) {
    if (mode != PlayMode::Normal) return basePath;
    auto it = testLevels.find(basePath);
    return it == testLevels.end() ? basePath : it->second;
}

eng::Routine LevelManager::ILoadLevel() {
    co_await eng::Wait::Frames{2};
    MainModel::inCutscene = false;
    auto info = MainModel::gameInfo;
    ConfigLoader* config = ConfigLoader::instance.get();
    if (!info || !config) {
        eng::Log::Error("LevelManager: {} to load a level from", info ? "no configuration" : "no run record");
        co_return;
    }
    if (MainModel::levelResult) MainModel::levelResult->fakeLevelIndex = config->GetFakeLevelIndex(info->level, info->world);

    const int world = FoldWorld(info->world, RemoteConfig::worldLoopBegin);
    const LevelConfig* lc = config->GetLevel(world, info->level, info->playMode);
    if (!lc) {
        // The configuration lists no such level (missing or damaged): an empty level would never end.
        eng::Log::Error("LevelManager: no level {} in world {} for mode {}", info->level, world, ToString(info->playMode));
        eng::Log::Error("LevelManager: the configuration lists no such level; back to the home screen");
        MainController::OpenScene(SceneType::Home);
        co_return;
    }
    const std::string basePath = lc->levelPath;
    m_levelName = ResolveLevelName(basePath, info->playMode, RemoteConfig::testLevels);
    eng::Log::Info("[DEBUG] - Load Asset Async - Time = {0}", eng::Time::realtimeSinceStartup());

    eng::InstantiateOptions at;
    at.parent = &transform();
    eng::LoadHandle handle = eng::AssetLoader::InstantiateAsync("level-" + m_levelName, at);
    while (!handle.IsDone()) co_await eng::Wait::NextFrame{};
    if (handle.Succeeded() && handle.instance()) {
        m_level = handle.instance();
        if (levelReady) levelReady();
    } else {
        // A broken test level falls back to the base level; the same key is tried again otherwise.
        m_levelName = basePath;
        handle = eng::AssetLoader::InstantiateAsync("level-" + basePath, at);
        while (!handle.IsDone()) co_await eng::Wait::NextFrame{};
        if (handle.Succeeded() && handle.instance()) {
            m_level = handle.instance();
            if (levelReady) levelReady();
        } else {
            eng::Log::Error("LevelManager: level '{}' could not be loaded; back to the home screen", basePath);
            MainController::OpenScene(SceneType::Home);
        }
    }
    eng::Log::Info("[DEBUG] - Load Asset Async Done - Time = {0}", eng::Time::realtimeSinceStartup());
    m_handle = handle;
    if (!m_level) co_return;
    eng::Log::Info("level started {}", m_levelName);
    ReportMissingParts(m_levelName, *m_level, info->playMode);
    levelLoadedEvent.Raise(this);
}

void LevelManager::OnOpenScene(SceneType) {
    if (!m_level) return;
    eng::AssetLoader::Release(m_handle);
    EncryptedBundleResource::ClearLevelBundle("level-" + m_levelName);
}

ENGINE_REGISTER(LevelManager)
} // namespace game
