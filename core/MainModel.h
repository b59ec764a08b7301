#pragma once
// The player's data: the saved set (currencies, skins, trail pets, trial counters, premium
// points), the store configuration and the records of the level run in progress. Every change
// writes the whole saved set and flushes. Raises no events: the hubs do that after a change.
#include "core/ConfigRecords.h"
#include "core/GameConstant.h"
#include "core/GameRecords.h"
#include "core/GameTypes.h"
#include "core/PlayerPrefController.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class MainModel {
public:
    MainModel() = delete;

    // Saved set.
    static inline std::string m_currentSkin = GameConstant::DEFAULT_SKIN;
    static inline std::string m_oldSkin;
    static inline std::vector<std::string> unlockSkins;
    static inline std::string m_swapableSkin;
    static inline int m_startSwapSkinLevel = 0;
    static inline std::vector<std::string> gotUniqueSkins;
    static inline int totalHeart = 0;
    static inline int totalCoin = 0;
    static inline int totalStar = 0;
    static inline int totalCoinStar = 0;
    static inline int totalCoinLeaf = 0;
    static inline int spinQuatity = 1;
    static inline int keyQuantity = 0;
    static inline int totalAdsToken = 0;
    static inline std::vector<std::string> introWorldTarget;
    static inline int spinCounter = 0;
    static inline int trySkinCounter = 0;
    static inline std::string m_currentTrailPet = GameConstant::DEFAULT_TRAIL_PET;
    static inline std::string m_tryTrailPet;
    static inline std::vector<std::string> unlockPetPassiveSkills;
    static inline std::string m_oldTrailPet;
    static inline int tryTrailPetCounter = 0;
    // Exists only after the load.
    static inline std::optional<PointMap> premiumPoints;

    // Run-time values.
    static inline std::optional<StoreConfig> storeConfig;
    static inline SceneType currentSceneType = SceneType::Game;
    static inline bool paused = false;
    static inline bool readyToCheckInternet = false;
    static inline std::vector<int> soldOutBoosters;
    static inline int specialSkinTreasure = -1;
    static inline bool inCutscene = false;
    static inline int levelFreeLive = -1;
    static inline int freeLiveIngame = 0;
    // A worn skin's bonus-coin skill: the level's coins pay more.
    static inline bool hasBonusLevelCoin = false;
    // The choice object the ball stands at (a level object's component).
    static inline eng::Ref<eng::Component> currentChoice;
    static inline bool isReplayMode = false;
    static inline int ageFlowerPet = 0;
    static constexpr int kMaxAgeFlowerPet = 4;  // fully grown: it can fly
    // The saved age, held within 0..kMaxAgeFlowerPet (a damaged one is logged and saved as 0).
    static int SavedAgeFlowerPet();
    static inline PlayerType currentPlayer = PlayerType::Red;
    static inline std::optional<eng::Vec2> redSavePoint;
    static inline std::optional<eng::Vec2> blueSavePoint;
    static inline std::shared_ptr<GameInfo> gameInfo;
    static inline std::shared_ptr<LevelResult> levelResult;
    static inline std::shared_ptr<HistoryLevel> historyLevel;
    static inline std::shared_ptr<LeaderBoardScore> leaderboardScore;

    static void LoadConfig(const std::string& store);
    static void LoadUserInfo();
    static void SaveAllInfo();

    static const std::string& currentSkin() { return m_currentSkin; }
    static const std::string& currentPassiveSkillPet() { return m_tryTrailPet.empty() ? m_currentTrailPet : m_tryTrailPet; }
    static bool hasOldSkin() { return !m_oldSkin.empty(); }
    static bool hasOldTrailPet() { return !m_oldTrailPet.empty(); }

    static void InitGameInfo(int level, int world, PlayMode playMode);
    static void ResetSavePoint();

    static void UpdateHeart(int delta);
    static void UpdateTotalCoin(int delta);
    static void UpdateTotalStar(int delta);
    static void UpdateTotalCoinStar(int delta);
    static void UpdateTotalCoinLeaf(int delta);
    static void UpdateKeyTreasure(int delta);
    static void UpdateSpinCounter(int delta);
    static void UpdateTrySkinCounter(int delta);
    static void UpdateTryTrailPetCounter(int delta);
    static void UpdateSpin(int value);
    static void UpdateTotalAdsToken(int value);
    static void UpdateAgeFlowerPet(int age);

    static void BuySkin(const std::string& skin);
    static void BuyPetPassiveSkill(int id);
    static bool IsSkinUnlock(const std::string& skin);
    static bool IsTrailPetUnlock(const std::string& id);
    static void SetCurrentSkin(const std::string& skin);
    static void SetCurrentPassiveSkillPet(int id);
    static bool CanSaveOldSkin(const std::string& skin);
    static void SetOldSkin(const std::string& skin);
    static void ResetOldSkin();
    static bool CanSaveOldTrailPet(const std::string& id);
    static void SetOldTrailPet(const std::string& id);
    static void ResetOldTrailPet();
    static void UpdateLevelIntroWorldTarget(const std::string& level);

    static int GetTotalRamadanStars();
    static int GetTotalRamadanEventStars();
    static int GetTotalRedBlueStars();

    static bool CanShowInterstitial();
    static bool CanShowLoseInterstitial();
    static bool CanShowPopupBackInterstitial();
    static bool CanBuyCoinSkin();

    // Back to the values before any load (tests, and a clean restart).
    static void Reset();
};

} // namespace game
