/*
 * Offers one shared object that other code asks about levels, progress, points and music. Awake
 * claims the instance and LoadConfigs fills the records; the lookups then hand out pointers and
 * references into those records, so loading again makes earlier ones unusable. Worlds are numbered
 * in two ways: a progress number that may grow past the list, and a list index inside it, with
 * Wrap leading from the first to the second. The point and mode lists are static because they live
 * in the saved preferences, not in this object.
 */
#pragma once
// Owns the configuration records and the level indexing rules: the stored progress of each mode,
// the global level index, boss levels, per-level points and the mode lists.
#include "core/ConfigRecords.h"
#include "core/GameTypes.h"
#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"

#include <optional>
#include <string>
#include <vector>

namespace game {

// Found by the boss searches. Its world is already wrapped, so compare it with worldLevel only
// after wrapping that too.
struct MapInfo {
    int world = 0;  // index into the world list
    int level = 0;
    bool operator==(const MapInfo&) const = default;
};

class ConfigLoader : public eng::Behaviour {
public:
    ENGINE_COMPONENT(ConfigLoader, eng::Behaviour)

    // The first ConfigLoader created; later copies never replace it.
    static inline eng::SingletonSlot<ConfigLoader> instance;

    // Catalogue keys of the four configuration assets (authored).
    eng::TemplateRef configAsset{"config-game"};
    eng::TemplateRef uniqueSkinConfigAsset{"config-unique-skin"};
    eng::TemplateRef buttonStyleConfigAsset{"config-cutscene-button-style"};
    eng::TemplateRef decorAsset{"config-decor"};

    // Holds the lists that GetLevel, GetWorldByIndex and FindBossAvatar point into. Replacing it
    // also changes the ranges applied to the saved progress.
    GameConfigObject config;
    UniqueSkinConfig uniqueSkinConfig;
    CutsceneButtonStyleConfig buttonStyleConfig;
    DecorConfig decorConfig;

    // Only the asset keys are declared as fields; the records are filled by LoadConfigs.
    static void DeclareFields(eng::FieldSet<ConfigLoader>& f) {
        ENGINE_FIELDS(f, configAsset, uniqueSkinConfigAsset, buttonStyleConfigAsset, decorAsset);
    }

    void Awake() override;
    void OnDestroy() override;

    // Fills the four records from the catalogue (or the authored files when the catalogue lacks them).
    void LoadConfigs();

    // Stored progress.
    int worldLevel() const;
    // Stores the number as given, unwrapped. Set the world together with the level, since the
    // level is read within the range of the stored world.
    void setWorldLevel(int v);
    int mapLevel() const;
    // Stores the progress back within its ranges when the saved values are damaged.
    void RepairProgress();
    void setMapLevel(int v);
    int survivalMapLevel() const;
    void setSurvivalMapLevel(int v);
    int ramadanMapLevel() const;
    void setRamadanMapLevel(int v);
    int ramadanEventMapLevel() const;
    void setRamadanEventMapLevel(int v);
    int redBlueMapLevel() const;
    void setRedBlueMapLevel(int v);
    int runMapLevel() const;
    void setRunMapLevel(int v);
    int flyMapLevel() const;
    void setFlyMapLevel(int v);

    const std::vector<WorldLevelConfig>& worlds() const { return config.worlds; }
    const std::vector<LevelRamadanConfig>& ramadanLevelList() const { return config.ramadanLevels; }
    const std::vector<LevelRamadanConfig>& ramadanEventLevelList() const { return config.ramadanEventLevels; }
    const std::vector<LevelRedBlueConfig>& redBlueLevelList() const { return config.redBlueLevels; }
    const std::vector<LevelRunConfig>& runLevelList() const { return config.runLevels; }
    const std::vector<LevelFlyConfig>& flyLevelList() const { return config.flyLevels; }
    const WorldLevelConfig* currentWorld() const;
    int fakeMapLevel() const;

    // Takes the level before the world, as SaveMapLevel, SkipLevel and CheatLevel do, while
    // GetLevel, IsReplay and SavePoint take the world first. Both are plain int, so the compiler
    // accepts a swapped call.
    int GetFakeLevelIndex(int level, int world) const;
    static std::string GetLevelString(int world, int level, const std::string& prefix);
    const WorldLevelConfig* GetWorldByIndex(int index) const;
    const LevelConfig* GetLevel(int worldIndex, int levelIndex, PlayMode mode) const;
    int GetLevelIndexByName(const std::string& levelName, int worldIndex) const;
    std::string GetCurrentLevel() const;
    bool IsReplay(int world, int level) const;
    static bool IsBossLevel(const std::string& levelName);
    static bool IsBonusLevel(const std::string& levelName);
    static bool IsSkinLevel(const std::string& levelName);
    static std::string GetBossName(const std::string& levelPath);
    const PictureName* FindBossAvatar(const std::string& bossName) const;
    // Empty when there are no worlds or no boss turns up within the allowed passes.
    std::optional<MapInfo> GetNextBossLevel(int worldIndex, int levelIndex) const;
    std::optional<MapInfo> GetBeginLevelProgress(int worldIndex, int levelIndex) const;

    void SaveMapLevel(int level, int world, int point, PlayMode mode);
    void SkipLevel(int level, int world);
    void CheatLevel(int level, int world);

    // Uses the progress number of the world in the key, so each pass over the list has its own
    // points.
    static std::vector<int> LoadPoints(int world);
    static void SavePoint(int world, int level, int point);
    static std::vector<int> LoadRamadanPoints();
    static void SaveRamadanPoint(int level, int point);
    static std::vector<int> LoadRamadanEventPoints();
    static void SaveRamadanEventPoint(int level, int point);
    static std::vector<int> LoadRedBluePoints();
    static void SaveRedBluePoint(int level, int point);

    static std::vector<PlayMode> LoadPlayedModes();
    // Adds the mode when toAdd is true and removes it otherwise; introduced modes, by contrast,
    // can only be added here.
    static void SavePlayedModes(PlayMode mode, bool toAdd);
    static std::vector<PlayMode> LoadIntroducedModes();
    static void SaveIntroducedModes(PlayMode mode);

    ClipName GetBackgroundMusic(int worldIndex, PlayMode mode, const ClipName& defaultClip) const;
    ClipName GetMusicByMode(PlayMode mode, const ClipName& defaultClip) const;
    ClipName GetHomeMusicByMode(PlayMode mode, const ClipName& defaultClip) const;
    ClipName GetBossMusicByMode(PlayMode mode, const ClipName& defaultClip) const;

private:
    // Cast to int so that it compares cleanly with signed indexes, which may be negative.
    int WorldCount() const { return static_cast<int>(config.worlds.size()); }
    int LevelCount(int listIndex) const;
    const std::string& PathAt(int listIndex, int level) const;
    int Wrap(int index) const;
};

} // namespace game
