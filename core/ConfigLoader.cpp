/*
 * Combines the loaded configuration with the saved progress to answer which level is current, what
 * its overall number is, where the bosses are and which music plays. LoadConfigs has to run first,
 * because the ranges of the saved values come from the loaded lists. A world number may run past
 * the world list, which then repeats, while a level number indexes the list of one world. A
 * finished Normal level goes through SaveMapLevel, which stores its points, and then SkipLevel,
 * which moves the progress on.
 */
#include "core/ConfigLoader.h"

#include "core/DataKey.h"
#include "core/PlayerPrefController.h"
#include "core/RemoteConfig.h"
#include "core/TextParse.h"
#include "engine/base/Log.h"
#include "engine/platform/PrefStore.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <climits>

namespace game {

using eng::PrefStore;


namespace {
// The world list repeats; a walk gives up after this many passes over it.
constexpr int kMaxCycles = 1000;

int ReadProgress(const char* key) { return PrefStore::GetCount(key, 0); }

void WriteProgress(const char* key, int v) {
    PrefStore::SetInt(key, v);
    PrefStore::Save();
}

// Limits the upper end only: in a list of 5, 7 becomes 4, while a negative value passes unchanged.
int ClampToList(int v, std::size_t size) { return std::min(v, static_cast<int>(size) - 1); }
// In a list of 5, 5 becomes 0 and 7 becomes 2. An empty list leaves the value alone, as a
// remainder by zero is undefined.
int WrapToList(int v, std::size_t size) { return size == 0 ? v : v % static_cast<int>(size); }

// Refuses an index outside the list instead of moving it to the nearest level, as GetLevel does
// for world levels. The pointer leads into the loaded configuration and lasts only as long as that
// list is unchanged.
template <typename L> const LevelConfig* ModeLevel(const std::vector<L>& list, int index, const char* what) {
    if (index < 0 || index >= static_cast<int>(list.size())) {
        eng::Log::Warning("{} level {} is outside its list of {}", what, index, list.size());
        return nullptr;
    }
    return &list[static_cast<std::size_t>(index)].level;
}

// Keeps the better result: a stored 3 stays when a replay brings 2. A first finish of the level
// just past the stored ones appends its point, so the position in the list is the level's index.
void SaveBest(const std::string& key, int level, int point) {
    auto list = PlayerPrefController::ReadIntList(key, 0);
    if (level >= 0 && level < static_cast<int>(list.size())) {
        auto& slot = list[static_cast<std::size_t>(level)];
        slot = std::max(slot, point);
    } else {
        list.push_back(point);
    }
    PlayerPrefController::WriteList(key, list);
    PrefStore::Save();
}

} // namespace

void ConfigLoader::Awake() {
    // The loaded records and the shared instance have to outlive a change of scene.
    eng::DontDestroyOnLoad(&gameObject());
    if (!instance.ClaimFirst(this)) eng::Log::Info("a second ConfigLoader is ignored");
}

void ConfigLoader::OnDestroy() { instance.Release(this); }

void ConfigLoader::LoadConfigs() {
    config = records::Load<GameConfigObject>(configAsset.key, "game.json");
    uniqueSkinConfig = records::Load<UniqueSkinConfig>(uniqueSkinConfigAsset.key, "unique-skin.json");
    buttonStyleConfig = records::Load<CutsceneButtonStyleConfig>(buttonStyleConfigAsset.key, "cutscene-button-style.json");
    decorConfig = records::Load<DecorConfig>(decorAsset.key, "decor.json");
    // Loading goes on without worlds: GetWorldByIndex then answers null and LevelCount 0, so
    // callers must handle both.
    if (config.worlds.empty()) eng::Log::Error("game configuration has no worlds");
    RepairProgress();
}

// The progress drives walks over the world list: a stored world past what the level indexing walks
// (the list repeated kMaxCycles times), or a level past its world's list, is damage.
int ConfigLoader::worldLevel() const {
    // Computed in 64 bits because the product can pass the int range. With 30 worlds it is 30000,
    // so the highest accepted world is 29999.
    const long long worlds = static_cast<long long>(WorldCount()) * kMaxCycles;
    if (worlds == 0) return ReadProgress(DataKey::WORLD_LEVEL);
    // The cap of INT_MAX - 1 leaves room for the wl + 1 in SkipLevel.
    return PrefStore::GetInt(DataKey::WORLD_LEVEL, 0, 0, static_cast<int>(std::min<long long>(worlds - 1, INT_MAX - 1)));
}
void ConfigLoader::setWorldLevel(int v) { WriteProgress(DataKey::WORLD_LEVEL, v); }
// The range depends on the stored world: if that world has 12 levels, 0 to 11 are accepted.
// Changing the world can therefore change what this returns, even with the saved level untouched.
int ConfigLoader::mapLevel() const {
    const int levels = WorldCount() == 0 ? 0 : LevelCount(Wrap(worldLevel()));
    if (levels == 0) return ReadProgress(DataKey::MAP_LEVEL);
    return PrefStore::GetInt(DataKey::MAP_LEVEL, 0, 0, levels - 1);
}

void ConfigLoader::RepairProgress() {
    // Read once with their ranges and stored back, so a damaged value warns once, not at every read.
    if (PrefStore::HasKey(DataKey::WORLD_LEVEL) && PrefStore::GetInt(DataKey::WORLD_LEVEL, -1) != worldLevel())
        setWorldLevel(worldLevel());
    // Comes after the world's repair, because mapLevel takes its upper limit from the stored
    // world. The HasKey test keeps a new save from being given values it never had.
    if (PrefStore::HasKey(DataKey::MAP_LEVEL) && PrefStore::GetInt(DataKey::MAP_LEVEL, -1) != mapLevel())
        setMapLevel(mapLevel());
    // A mode's progress indexes its list of levels: one outside would fail every start of that mode.
    // The Run and Fly lists go round (back to the first); the maps stop on their last island.
    struct Mode {
        const char* key;
        std::size_t size;
        bool wraps;
    };
    const Mode modes[] = {{DataKey::RUN_MAP_LEVEL, config.runLevels.size(), true},
                          {DataKey::FLY_MAP_LEVEL, config.flyLevels.size(), true},
                          {DataKey::RAMADAN_MAP_LEVEL, config.ramadanLevels.size(), false},
                          {DataKey::RAMADAN_EVENT_MAP_LEVEL, config.ramadanEventLevels.size(), false},
                          {DataKey::RED_BLUE_MAP_LEVEL, config.redBlueLevels.size(), false}};
    for (const Mode& m : modes) {
        // Without a list there is no range to judge by, so the saved value is left as it is.
        if (m.size == 0 || !PrefStore::HasKey(m.key)) continue;
        const int v = PrefStore::GetInt(m.key, 0), last = static_cast<int>(m.size) - 1;
        if (v >= 0 && v <= last) continue;
        // With 10 levels and a saved 12, Run goes back to 0 while Ramadan stops at 9; a negative
        // value becomes 0 for both kinds.
        const int fixed = v < 0 || m.wraps ? 0 : last;
        eng::Log::Warning("saved '{}' holds {}, outside the {} levels of its list; it becomes {} and is saved so", m.key, v, m.size, fixed);
        WriteProgress(m.key, fixed);
    }
}
void ConfigLoader::setMapLevel(int v) { WriteProgress(DataKey::MAP_LEVEL, v); }
int ConfigLoader::survivalMapLevel() const { return ReadProgress(DataKey::SURVIVAL_MAP_LEVEL); }
// Survival plays world levels and has no list of its own, so the value is stored without clamping
// or wrapping.
void ConfigLoader::setSurvivalMapLevel(int v) { WriteProgress(DataKey::SURVIVAL_MAP_LEVEL, v); }
int ConfigLoader::ramadanMapLevel() const { return ReadProgress(DataKey::RAMADAN_MAP_LEVEL); }
void ConfigLoader::setRamadanMapLevel(int v) {
    WriteProgress(DataKey::RAMADAN_MAP_LEVEL, ClampToList(v, config.ramadanLevels.size()));
}
int ConfigLoader::ramadanEventMapLevel() const { return ReadProgress(DataKey::RAMADAN_EVENT_MAP_LEVEL); }
void ConfigLoader::setRamadanEventMapLevel(int v) {
    WriteProgress(DataKey::RAMADAN_EVENT_MAP_LEVEL, ClampToList(v, config.ramadanEventLevels.size()));
}
int ConfigLoader::redBlueMapLevel() const { return ReadProgress(DataKey::RED_BLUE_MAP_LEVEL); }
void ConfigLoader::setRedBlueMapLevel(int v) {
    WriteProgress(DataKey::RED_BLUE_MAP_LEVEL, ClampToList(v, config.redBlueLevels.size()));
}
int ConfigLoader::runMapLevel() const { return ReadProgress(DataKey::RUN_MAP_LEVEL); }
void ConfigLoader::setRunMapLevel(int v) { WriteProgress(DataKey::RUN_MAP_LEVEL, WrapToList(v, config.runLevels.size())); }
int ConfigLoader::flyMapLevel() const { return ReadProgress(DataKey::FLY_MAP_LEVEL); }
void ConfigLoader::setFlyMapLevel(int v) { WriteProgress(DataKey::FLY_MAP_LEVEL, WrapToList(v, config.flyLevels.size())); }

// The remainder keeps the sign of the index in C++, so a negative one needs n added: with 5
// worlds, -1 becomes 4 and 7 becomes 2. The 0 given for an empty list is not a usable index;
// callers check for that case themselves.
int ConfigLoader::Wrap(int index) const {
    int n = WorldCount();
    if (n == 0) return 0;
    int r = index % n;
    return r < 0 ? r + n : r;
}

// Takes an index into the list, not a progress number: one past the end counts 0 levels instead of
// wrapping, so callers wrap first.
int ConfigLoader::LevelCount(int listIndex) const {
    if (listIndex < 0 || listIndex >= WorldCount()) return 0;
    return static_cast<int>(config.worlds[static_cast<std::size_t>(listIndex)].levels.size());
}

// Does no range check. Both indexes must already be known to lie inside the lists, which the boss
// searches establish through LevelCount.
const std::string& ConfigLoader::PathAt(int listIndex, int level) const {
    return config.worlds[static_cast<std::size_t>(listIndex)].levels[static_cast<std::size_t>(level)].levelPath;
}

const WorldLevelConfig* ConfigLoader::currentWorld() const {
    if (config.worlds.empty()) return nullptr;
    return &config.worlds[static_cast<std::size_t>(Wrap(worldLevel()))];
}

int ConfigLoader::fakeMapLevel() const { return GetFakeLevelIndex(mapLevel(), worldLevel()); }

// Adds up the levels of all worlds before this one. With worlds of 3 and 4 levels, world 1 level 2
// gives 3 + 2 = 5, and world 2, the first world again, starts at 7. A level outside its world
// gives 0, the same answer as the very first level.
int ConfigLoader::GetFakeLevelIndex(int level, int world) const {
    int n = WorldCount();
    if (world < 0 || n == 0) return 0;
    long long sum = 0;
    // The counter is 64-bit because the list size times kMaxCycles may not fit an int; k % n picks
    // the world as the list repeats.
    for (long long k = 0; k < static_cast<long long>(n) * kMaxCycles; ++k) {
        int count = LevelCount(static_cast<int>(k % n));
        if (k == world) return (level >= 0 && level < count) ? static_cast<int>(sum + level) : 0;
        sum += count;
    }
    return 0;
}

// Index 0 stands for the first level, but also for an unknown level or a missing instance, so all
// three read as the tutorial. Index 5 gives the prefix followed by 5.
std::string ConfigLoader::GetLevelString(int world, int level, const std::string& prefix) {
    int index = instance ? instance->GetFakeLevelIndex(level, world) : 0;
    if (index == 0) return "Tutorial";
    return prefix + std::to_string(index);
}

// Only the upper end repeats: a negative index gives null even though Wrap could map it.
const WorldLevelConfig* ConfigLoader::GetWorldByIndex(int index) const {
    if (index < 0 || config.worlds.empty()) return nullptr;
    return &config.worlds[static_cast<std::size_t>(Wrap(index))];
}

const LevelConfig* ConfigLoader::GetLevel(int worldIndex, int levelIndex, PlayMode mode) const {
    switch (mode) {
    case PlayMode::Normal:
    case PlayMode::Survival:  // a survival island plays a world level
    case PlayMode::Premium: {
        const WorldLevelConfig* w = GetWorldByIndex(worldIndex);
        if (!w) return nullptr;
        const auto& list = mode == PlayMode::Premium ? w->premiumLevels : w->levels;
        if (list.empty()) return nullptr;
        // Level 12 of a world with 10 gives the last one, index 9. The empty list was turned away
        // above, as clamp needs an upper limit no lower than 0.
        int i = std::clamp(levelIndex, 0, static_cast<int>(list.size()) - 1);
        return &list[static_cast<std::size_t>(i)];
    }
    case PlayMode::Ramadan: return ModeLevel(config.ramadanLevels, levelIndex, "Ramadan");
    case PlayMode::RamadanEvent: return ModeLevel(config.ramadanEventLevels, levelIndex, "Ramadan event");
    case PlayMode::RedBlue: return ModeLevel(config.redBlueLevels, levelIndex, "two-ball");
    case PlayMode::Run: return ModeLevel(config.runLevels, levelIndex, "Run");
    case PlayMode::Fly: return ModeLevel(config.flyLevels, levelIndex, "Fly");
    }
    return nullptr;
}

// The world index is not wrapped here. An unknown name or world answers 0, which a caller cannot
// tell from a match on the first level.
int ConfigLoader::GetLevelIndexByName(const std::string& levelName, int worldIndex) const {
    if (worldIndex < 0 || worldIndex >= WorldCount()) return 0;
    std::string path = text::RemoveAll(levelName, "level-");
    const auto& levels = config.worlds[static_cast<std::size_t>(worldIndex)].levels;
    for (std::size_t i = 0; i < levels.size(); ++i)
        if (levels[i].levelPath == path) return static_cast<int>(i);
    return 0;
}

std::string ConfigLoader::GetCurrentLevel() const {
    const LevelConfig* level = GetLevel(worldLevel(), mapLevel(), PlayMode::Normal);
    if (!level) {
        eng::Log::Error("no level at the stored progress (world {}, level {})", worldLevel(), mapLevel());
        return "";
    }
    // A remote test may put another path in place of this one; the stored progress and the index
    // stay the same.
    auto it = RemoteConfig::testLevels.find(level->levelPath);
    return it != RemoteConfig::testLevels.end() ? it->second : level->levelPath;
}

// Everything except the exact level at the stored progress counts as a replay, including levels
// ahead of it. The world is compared unwrapped, so the same list entry on a later pass is a
// different level.
bool ConfigLoader::IsReplay(int world, int level) const { return !(world == worldLevel() && level == mapLevel()); }

bool ConfigLoader::IsBossLevel(const std::string& levelName) { return text::ToLower(levelName).find("boss") != std::string::npos; }
bool ConfigLoader::IsBonusLevel(const std::string& levelName) { return text::ToLower(levelName).find("bonus") != std::string::npos; }
bool ConfigLoader::IsSkinLevel(const std::string& levelName) { return text::ToLower(levelName).find("skin") != std::string::npos; }

// Searches a lowered copy but cuts from the original, so the name keeps its capitals: "Boss1_snow"
// gives "Boss1". Without an underscore after it, the name runs to the end of the path.
std::string ConfigLoader::GetBossName(const std::string& levelPath) {
    std::size_t start = text::ToLower(levelPath).find("boss");
    if (start == std::string::npos) return "";
    std::size_t end = levelPath.find('_', start);
    return levelPath.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

const PictureName* ConfigLoader::FindBossAvatar(const std::string& bossName) const {
    for (const auto& a : config.bossAvatars)
        if (a == bossName) return &a;
    return nullptr;
}

// Searches forward and includes the starting level, so a boss level finds itself. The world in the
// result is an index into the list, not a progress number: with 3 worlds, a search from world 4
// starts at list entry 1.
std::optional<MapInfo> ConfigLoader::GetNextBossLevel(int worldIndex, int levelIndex) const {
    int n = WorldCount();
    if (n == 0) return std::nullopt;
    int w = Wrap(worldIndex);
    int l = std::max(levelIndex, 0);
    int passes = 0;
    while (true) {
        for (int count = LevelCount(w); l < count; ++l)
            if (IsBossLevel(PathAt(w, l))) return MapInfo{w, l};
        // The starting level applies to the first world only; each later world is searched from
        // its beginning.
        l = 0;
        if (++w == n) {
            w = 0;
            // Without this limit a configuration that has no boss level would keep the search
            // going for ever.
            if (++passes >= kMaxCycles) return std::nullopt;
        }
    }
}

// Walks back from the level before the given one to the nearest boss and returns the level after
// that boss, where the current stretch begins. If only index 3 of a 10-level world is a boss,
// level 6 checks 5, 4 and 3 and answers level 4. With no boss on the way, the stretch begins at
// world 0, level 0.
std::optional<MapInfo> ConfigLoader::GetBeginLevelProgress(int worldIndex, int levelIndex) const {
    int n = WorldCount();
    int f = GetFakeLevelIndex(levelIndex, worldIndex);
    // Passing this test means the overall index is at least 2, which also proves that levelIndex
    // lies inside its world, so the PathAt calls below get a valid level.
    if (f - 1 < 1 || n == 0) return MapInfo{0, 0};
    int w = Wrap(worldIndex);
    int l = levelIndex - 1;
    // Exactly f levels come before this one, and the first check costs nothing, so f - 1 further
    // steps reach the very first level and no further.
    int budget = f - 1;
    int passes = 0;
    // Steps to the last level of the previous world (skipping worlds without levels).
    auto stepBackWorld = [&]() -> bool {
        do {
            if (w == 0) {
                w = n - 1;
                if (++passes >= kMaxCycles) return false;
            } else {
                --w;
            }
            // A world without levels gives -1 here, which makes the loop step back once more.
            l = LevelCount(w) - 1;
        } while (l < 0);
        return true;
    };
    // Level 0 has no earlier level in its own world, so the walk starts at the end of the one
    // before.
    if (l < 0 && !stepBackWorld()) return std::nullopt;
    while (true) {
        if (IsBossLevel(PathAt(w, l))) return MapInfo{w, l + 1};
        if (budget <= 0) return MapInfo{0, 0};
        --budget;
        if (l == 0) {
            if (!stepBackWorld()) return std::nullopt;
        } else {
            --l;
        }
    }
}

void ConfigLoader::SaveMapLevel(int level, int world, int point, PlayMode mode) {
    switch (mode) {
    case PlayMode::Normal: SavePoint(world, level, point); break;
    case PlayMode::Ramadan: SaveRamadanPoint(level, point); break;
    case PlayMode::RamadanEvent: SaveRamadanEventPoint(level, point); break;
    case PlayMode::RedBlue: SaveRedBluePoint(level, point); break;
    case PlayMode::Premium: PlayerPrefController::SavePremiumPoint(world, level, point); break;
    case PlayMode::Survival:
    case PlayMode::Run:
    case PlayMode::Fly: break;
    }
    // Only a first finish at the stored progress moves it on; a replay just updates its points.
    if (mode == PlayMode::Normal && level == mapLevel() && world == worldLevel()) SkipLevel(level, world);
}

void ConfigLoader::SkipLevel(int level, int world) {
    int wl = worldLevel(), ml = mapLevel();
    // A level behind the progress has been passed already; going on would advance the player a
    // second time.
    if (world < wl || (world == wl && level < ml)) return;
    const WorldLevelConfig* cw = currentWorld();
    int count = cw ? static_cast<int>(cw->levels.size()) : 0;
    // Into the next world takes two writes: one commit, or a kill between leaves the world's start.
    PrefStore::Batch oneCommit;
    if (level < count - 1) {
        setMapLevel(ml + 1);
    } else {
        setMapLevel(0);
        // The world number keeps growing past the list: after the last of 5 worlds, 5 is stored
        // and Wrap plays it as world 0, with its own points.
        setWorldLevel(wl + 1);
    }
}

void ConfigLoader::CheatLevel(int level, int world) {
    setWorldLevel(world);
    const WorldLevelConfig* w = GetWorldByIndex(world);
    int count = w ? static_cast<int>(w->levels.size()) : 0;
    setMapLevel(std::min(level, count - 1));
    // Fills the missing points with zeros up to the target world. SaveBest appends when a level
    // lies past the stored points, so a short list would put a later result at the wrong index.
    for (int k = 0; k <= world; ++k) {
        // The size comes from the wrapped world but the key uses k itself: in a list of 5, world 7
        // is as long as world 2 and has separate points.
        const WorldLevelConfig* wk = GetWorldByIndex(k);
        std::size_t wanted = wk ? wk->levels.size() : 0;
        auto points = LoadPoints(k);
        if (points.size() >= wanted) continue;
        points.resize(wanted, 0);
        PlayerPrefController::WriteList(DataKey::WORLD_POINT + std::to_string(k), points);
    }
    PrefStore::Save();
}

// A damaged point entry reads as 0 so every later level keeps its place in the list.
std::vector<int> ConfigLoader::LoadPoints(int world) {
    return PlayerPrefController::ReadIntList(DataKey::WORLD_POINT + std::to_string(world), 0);
}
void ConfigLoader::SavePoint(int world, int level, int point) { SaveBest(DataKey::WORLD_POINT + std::to_string(world), level, point); }
std::vector<int> ConfigLoader::LoadRamadanPoints() { return PlayerPrefController::ReadIntList(DataKey::RAMADAN_POINT, 0); }
void ConfigLoader::SaveRamadanPoint(int level, int point) { SaveBest(DataKey::RAMADAN_POINT, level, point); }
std::vector<int> ConfigLoader::LoadRamadanEventPoints() { return PlayerPrefController::ReadIntList(DataKey::RAMADAN_EVENT_POINT, 0); }
void ConfigLoader::SaveRamadanEventPoint(int level, int point) { SaveBest(DataKey::RAMADAN_EVENT_POINT, level, point); }
std::vector<int> ConfigLoader::LoadRedBluePoints() { return PlayerPrefController::ReadIntList(DataKey::RED_BLUE_POINT, 0); }
void ConfigLoader::SaveRedBluePoint(int level, int point) { SaveBest(DataKey::RED_BLUE_POINT, level, point); }

std::vector<PlayMode> ConfigLoader::LoadPlayedModes() { return PlayerPrefController::ReadModeList(DataKey::MODE_PLAYED); }

void ConfigLoader::SavePlayedModes(PlayMode mode, bool toAdd) {
    auto modes = LoadPlayedModes();
    auto it = std::find(modes.begin(), modes.end(), mode);
    // Nothing is written when the list already matches the request. It also guarantees that erase
    // below gets a found entry, never the end of the list.
    if ((it != modes.end()) == toAdd) return;
    if (toAdd) modes.push_back(mode);
    else modes.erase(it);
    PlayerPrefController::WriteModeList(DataKey::MODE_PLAYED, modes);
    PrefStore::Save();
}

std::vector<PlayMode> ConfigLoader::LoadIntroducedModes() { return PlayerPrefController::ReadModeList(DataKey::MODE_INTRODUCED); }

void ConfigLoader::SaveIntroducedModes(PlayMode mode) {
    auto modes = LoadIntroducedModes();
    if (std::find(modes.begin(), modes.end(), mode) != modes.end()) return;
    modes.push_back(mode);
    PlayerPrefController::WriteModeList(DataKey::MODE_INTRODUCED, modes);
    PrefStore::Save();
}

// Red-blue and Run look in the list by mode; the others take the music of their world. For those,
// the default serves only when there are no worlds, and a world's empty clip name is returned as
// it is.
ClipName ConfigLoader::GetBackgroundMusic(int worldIndex, PlayMode mode, const ClipName& defaultClip) const {
    if (mode == PlayMode::RedBlue || mode == PlayMode::Run) return GetMusicByMode(mode, defaultClip);
    if (config.worlds.empty()) return defaultClip;
    return config.worlds[static_cast<std::size_t>(Wrap(worldIndex))].music;
}

namespace {
// The member pointer picks which clip of an entry to read, so one search serves in-game, home and
// boss music. An entry with that clip empty is passed over, and a later one for the same mode can
// still supply it.
ClipName MusicOf(const std::vector<MusicByGameMode>& list, PlayMode mode, ClipName MusicByGameMode::*clip, const ClipName& def) {
    for (const auto& m : list)
        if (m.playMode == mode && !(m.*clip).empty()) return m.*clip;
    return def;
}
} // namespace

ClipName ConfigLoader::GetMusicByMode(PlayMode mode, const ClipName& defaultClip) const {
    return MusicOf(config.m_musicsByMode, mode, &MusicByGameMode::ingameMusic, defaultClip);
}
ClipName ConfigLoader::GetHomeMusicByMode(PlayMode mode, const ClipName& defaultClip) const {
    return MusicOf(config.m_musicsByMode, mode, &MusicByGameMode::homeMusic, defaultClip);
}
ClipName ConfigLoader::GetBossMusicByMode(PlayMode mode, const ClipName& defaultClip) const {
    return MusicOf(config.m_musicsByMode, mode, &MusicByGameMode::bossFightMusic, defaultClip);
}

ENGINE_REGISTER(ConfigLoader)
} // namespace game
