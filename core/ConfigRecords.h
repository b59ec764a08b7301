#pragma once
// Authored content tables: the game configuration (worlds and mode level lists), unique skins,
// cutscene button styles, the pet room and the store configuration. Plain data; lists keep their
// authored order and every lookup returns the first match (or nullptr).
#include "core/GameTypes.h"
#include "engine/assets/Fields.h"
#include "engine/base/Math.h"

#include <string>
#include <vector>

namespace game {

// Pictures and sound clips are named assets; an empty name is "none".
using PictureName = std::string;
using ClipName = std::string;

struct LevelConfig {
    std::string levelName;
    std::string levelPath;  // the level template's key without its "level-" prefix
    static void DeclareFields(eng::FieldSet<LevelConfig>& f) {
        ENGINE_FIELDS(f, levelName, levelPath);
    }
};

struct WorldLevelConfig {
    std::string worldName;
    eng::TemplateRef worldTemplate;
    eng::TemplateRef levelTemplate;
    eng::TemplateRef levelPremiumTemplate;
    PictureName background;
    ClipName music;
    std::vector<LevelConfig> levels;
    std::vector<LevelConfig> premiumLevels;
    static void DeclareFields(eng::FieldSet<WorldLevelConfig>& f) {
        ENGINE_FIELDS(f, worldName, worldTemplate, levelTemplate, levelPremiumTemplate, background, music, levels,
            premiumLevels);
    }
};

struct LevelRamadanConfig {
    LevelConfig level;
    std::string rescueSkinId;
    static void DeclareFields(eng::FieldSet<LevelRamadanConfig>& f) {
        ENGINE_FIELDS(f, level, rescueSkinId);
    }
};

// The two-ball, Run and Fly lists wrap just a level.
template <int Kind> struct LevelModeConfig {
    LevelConfig level;
    static void DeclareFields(eng::FieldSet<LevelModeConfig>& f) { ENGINE_FIELDS(f, level); }
};
using LevelRedBlueConfig = LevelModeConfig<0>;
using LevelRunConfig = LevelModeConfig<1>;
using LevelFlyConfig = LevelModeConfig<2>;

struct BackgroundSource {
    Season season = Season::Spring;
    eng::TemplateRef background;
    static void DeclareFields(eng::FieldSet<BackgroundSource>& f) {
        ENGINE_FIELDS(f, season, background);
    }
};

struct MusicByGameMode {
    PlayMode playMode = PlayMode::Normal;
    ClipName ingameMusic, homeMusic, bossFightMusic;
    static void DeclareFields(eng::FieldSet<MusicByGameMode>& f) {
        ENGINE_FIELDS(f, playMode, ingameMusic, homeMusic, bossFightMusic);
    }
};

struct GameConfigObject {
    std::vector<WorldLevelConfig> worlds;
    std::vector<LevelRamadanConfig> ramadanLevels;
    std::vector<LevelRamadanConfig> ramadanEventLevels;
    std::vector<LevelRedBlueConfig> redBlueLevels;
    std::vector<LevelRunConfig> runLevels;
    std::vector<LevelFlyConfig> flyLevels;
    std::vector<PictureName> m_playerAvatars;
    std::vector<PictureName> bossAvatars;
    std::vector<BackgroundSource> m_backgrounds;
    std::vector<MusicByGameMode> m_musicsByMode;
    eng::TemplateRef audioHelper;
    eng::TemplateRef effectMonsterDead;
    eng::TemplateRef effectCoin;

    // "avatar-rb" for the two-ball mode when asked to follow the mode, else "avatar-" + skin.
    const PictureName* GetPlayerAvatar(const std::string& skinName, PlayMode playMode, bool updateByPlaymode) const;
    const eng::TemplateRef* GetBackground(Season season) const;

    static void DeclareFields(eng::FieldSet<GameConfigObject>& f) {
        ENGINE_FIELDS(f, worlds, ramadanLevels, ramadanEventLevels, redBlueLevels, runLevels, flyLevels,
            m_playerAvatars, bossAvatars, m_backgrounds, m_musicsByMode, audioHelper, effectMonsterDead, effectCoin);
    }
};

struct UniqueSkin {
    std::string skinID;
    std::vector<BoosterType> skill;
    int condition = 5;  // rewarded videos to watch for it in the store
    bool isSpecial = false;
    static void DeclareFields(eng::FieldSet<UniqueSkin>& f) {
        ENGINE_FIELDS(f, skinID, skill, condition, isSpecial);
    }
};

struct SkillDisplay {
    BoosterType boosterType = BoosterType::GoldPotion;
    eng::TemplateRef topRightIcon, underBallIcon, overBallIcon, effect;
    static void DeclareFields(eng::FieldSet<SkillDisplay>& f) {
        ENGINE_FIELDS(f, boosterType, topRightIcon, underBallIcon, overBallIcon, effect);
    }
};

struct UniqueSkinConfig {
    std::vector<UniqueSkin> configs;
    std::vector<SkillDisplay> skillDisplays;
    const UniqueSkin* GetUniqueSkin(const std::string& skinID) const;
    bool SkinContainSkill(const std::string& skinID, BoosterType skill) const;
    static void DeclareFields(eng::FieldSet<UniqueSkinConfig>& f) {
        ENGINE_FIELDS(f, configs, skillDisplays);
    }
};

struct ButtonStyle {
    PictureName buttonOkSprite;
    PictureName processSprite;
    eng::Color color{1, 1, 1, 1};  // applied only for style indexes above 0
    static void DeclareFields(eng::FieldSet<ButtonStyle>& f) {
        ENGINE_FIELDS(f, buttonOkSprite, processSprite, color);
    }
};

struct CutsceneButtonStyleConfig {
    std::vector<ButtonStyle> styles;
    // The style at a (remote) index; an index outside the list falls back to the first style with
    // a log line, and nullptr only when there are no styles.
    const ButtonStyle* GetStyle(int index) const;
    static void DeclareFields(eng::FieldSet<CutsceneButtonStyleConfig>& f) { ENGINE_FIELDS(f, styles); }
};

struct ObjectDecorInfo {
    std::string nameDecor;
    int unitLeaf = 0;
    static void DeclareFields(eng::FieldSet<ObjectDecorInfo>& f) {
        ENGINE_FIELDS(f, nameDecor, unitLeaf);
    }
};

struct ProcessInfo {
    std::string processId;
    int unitProcess = 0;
    int unitStar = 0;
    float executionTime = 0;
    float timeSpeedUp = 0;
    std::vector<ObjectDecorInfo> unlockObjects;
    static void DeclareFields(eng::FieldSet<ProcessInfo>& f) {
        ENGINE_FIELDS(f, processId, unitProcess, unitStar, executionTime, timeSpeedUp, unlockObjects);
    }
};

struct CarePetConfig {
    std::string nameCarePet;
    CareState careState = CareState::Eat;
    int unitLeaf = 0;
    int unitStar = 0;
    float executionTime = 0;
    float timeSpeedUp = 0;
    std::vector<ProcessInfo> processInfo;
    static void DeclareFields(eng::FieldSet<CarePetConfig>& f) {
        ENGINE_FIELDS(f, nameCarePet, careState, unitLeaf, unitStar, executionTime, timeSpeedUp, processInfo);
    }
};

struct PetActivities {
    std::string nameProcess;
    std::string firstObjectUnlock;
    std::vector<CarePetConfig> carePet;
    const CarePetConfig* GetPetConfig(CareState state) const;
    static void DeclareFields(eng::FieldSet<PetActivities>& f) {
        ENGINE_FIELDS(f, nameProcess, firstObjectUnlock, carePet);
    }
};

struct DecorConfig {
    std::vector<PetActivities> petActivities;
    static void DeclareFields(eng::FieldSet<DecorConfig>& f) { ENGINE_FIELDS(f, petActivities); }
};

// The store configuration text (field names as written in the JSON).
struct PremiumSkinConfig {
    std::string skin;
    static void DeclareFields(eng::FieldSet<PremiumSkinConfig>& f) { ENGINE_FIELDS(f, skin); }
};
struct CoinSkinConfig {
    int price = 0;
    std::string skin;
    static void DeclareFields(eng::FieldSet<CoinSkinConfig>& f) {
        ENGINE_FIELDS(f, price, skin);
    }
};
struct RescueSkinConfig {
    std::string skin;
    int level = 0;  // reached once the global progress is past it
    static void DeclareFields(eng::FieldSet<RescueSkinConfig>& f) {
        ENGINE_FIELDS(f, skin, level);
    }
};
struct TreasureSkin {
    std::string skin;
    int level = 0;
    static void DeclareFields(eng::FieldSet<TreasureSkin>& f) {
        ENGINE_FIELDS(f, skin, level);
    }
};
struct UniqueSkinDefine {
    std::string skin;
    static void DeclareFields(eng::FieldSet<UniqueSkinDefine>& f) { ENGINE_FIELDS(f, skin); }
};
struct PackageConfig {
    int id = 0;
    std::string name;
    std::string description;
    static void DeclareFields(eng::FieldSet<PackageConfig>& f) {
        ENGINE_FIELDS(f, id, name, description);
    }
};

struct StoreConfig {
    std::vector<PremiumSkinConfig> premium_skins;
    std::vector<CoinSkinConfig> coin_skins;
    std::vector<RescueSkinConfig> rescue_skins;
    std::vector<TreasureSkin> treasure_skins;
    std::vector<UniqueSkinDefine> unique_skins;
    std::vector<PackageConfig> package;

    const CoinSkinConfig* GetCoinSkin(const std::string& skin) const;
    const RescueSkinConfig* GetRescueSkin(const std::string& skin) const;

    // Parses the store text; a list that is missing is empty. Text that is not a JSON object
    // gives an empty configuration and a log line.
    static StoreConfig Parse(const std::string& text);

    static void DeclareFields(eng::FieldSet<StoreConfig>& f) {
        ENGINE_FIELDS(f, premium_skins, coin_skins, rescue_skins, treasure_skins, unique_skins, package);
    }
};

namespace records {

// Reads a record from JSON by its declared fields. Problems (unknown fields, wrong kinds) are
// logged with `what` and the field path; the fields that read well keep their values.
template <typename T> bool Read(T& out, const eng::Json& json, const std::string& what);

// Reads a whole record: from the catalogue entry `key` when the catalogue has it, else from the
// file assets/config/<fileName>. A missing or unreadable source gives an empty record and a log line.
template <typename T> T Load(const std::string& key, const std::string& fileName);

// The directory the authored configuration files live in: the content's own (set at boot), else
// the built-in one.
std::string ConfigDir();
void SetConfigDir(std::string dir);
// The text of a configuration file, or "" with a log line.
std::string ReadConfigText(const std::string& fileName);
// The store configuration text: the catalogue entry "config-store" when present, else the
// authored store.json.
std::string LoadStoreText();

} // namespace records

} // namespace game
