#pragma once
// The game's copy of the remotely tuned values: compiled defaults, overwritten at creation by the
// values cached in the preference store, then by a fetch once the analytics platform is usable,
// and cached again for the next start. Every value is a static field read directly.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct InterstitialConfig {
    int level_start = 0;
    int level_end = 0;
    int time = 0;  // seconds
    static void DeclareFields(eng::FieldSet<InterstitialConfig>& f) {
        ENGINE_FIELDS(f, level_start, level_end, time);
    }
};

// The interstitial cool-down table, carried as JSON by one remote key.
struct InterstitialTimeConfig {
    std::vector<InterstitialConfig> data;
    // Seconds of the first row whose range holds the level; 60 when none does.
    int GetTime(int level) const;
    // nullopt (with a log line) when the text is not a well-formed table.
    static std::optional<InterstitialTimeConfig> Parse(const std::string& json);
    static void DeclareFields(eng::FieldSet<InterstitialTimeConfig>& f) { ENGINE_FIELDS(f, data); }
};

// The outside remote-configuration service. Its callbacks must run on the main thread.
class RemoteConfigSource {
public:
    virtual ~RemoteConfigSource() = default;
    // The analytics platform's dependency check: done(true) when it may be used.
    virtual void CheckDependencies(std::function<void(bool available)> done) = 0;
    // Defaults as text ("1", "true", "5,13"); a key with neither a fetched value nor a default
    // has no value.
    virtual void SetDefaults(const std::map<std::string, std::string>& defaults) = 0;
    virtual void Fetch(int cacheAgeSeconds, std::function<void(bool ok)> done) = 0;
    virtual void Activate(std::function<void(bool ok)> done) = 0;
    // The active value of a key as text: fetched, else the registered default.
    virtual std::optional<std::string> GetValue(const std::string& key) = 0;
};

class RemoteConfig : public eng::Behaviour {
public:
    ENGINE_COMPONENT(RemoteConfig, eng::Behaviour)

    static constexpr const char* KEY_SHOW_INTER_AT_LEVEL = "SHOW_INTER_AT_LEVEL";
    static constexpr const char* KEY_SHOW_APP_OPEN_AT_LEVEL = "SHOW_APP_OPEN_AT_LEVEL";
    static constexpr const char* KEY_SHOW_INTER_LOSE_AT_LEVEL = "SHOW_INTER_LOSE_AT_LEVEL";
    static constexpr const char* KEY_SHOW_INTER_POPUP_BACK_AT_LEVEL = "SHOW_INTER_POPUP_BACK_AT_LEVEL";
    static constexpr const char* KEY_MAP_SORT_ORDER = "MAP_SORT_ORDER";
    static constexpr const char* KEY_TIME_DELAY_NOTHANKS = "TIME_DELAY_NOTHANKS";
    static constexpr const char* KEY_FORCE_PLAY_BEGIN = "FORCE_PLAY_BEGIN";
    static constexpr const char* KEY_SHOW_POPUP_RATE_US = "LEVEL_SHOW_POPUP_RATE_US";
    static constexpr const char* KEY_SHOW_LUCKY_SPIN = "LEVEL_SHOW_LUCKY_SPIN";
    static constexpr const char* KEY_SHOW_X2_LEVEL_REWARD = "LEVEL_SHOW_X2_LEVEL_REWARD";
    static constexpr const char* KEY_SHOW_INTER_ON_RESUME_AT_LEVEL = "SHOW_INTER_ON_RESUME_AT_LEVEL";
    static constexpr const char* KEY_SHOW_SPECIAL_SHOP = "SHOW_SPECIAL_SHOP";
    static constexpr const char* KEY_SHOW_DECOR = "SHOW_DECOR";
    static constexpr const char* KEY_SHOW_ADS_BANNER = "SHOW_ADS_BANNER";
    static constexpr const char* KEY_SHOW_NO_INTERNET = "SHOW_NO_INTERNET";
    static constexpr const char* KEY_SHOW_DAILY_REWARD = "SHOW_DAILY_REWARD";
    static constexpr const char* KEY_LEVEL_TEST_LIST = "LEVEL_TEST_LIST";
    static constexpr const char* KEY_SHOW_AD_INTERS_FACEBOOK = "SHOW_AD_INTERS_FACEBOOK";
    static constexpr const char* KEY_CHEST_REWARD = "CHEST_REWARD";
    static constexpr const char* KEY_NOT_BACK_TO_MAIN = "NOT_BACK_TO_MAIN";
    static constexpr const char* KEY_TIME_DELAY_SHOW_INTER = "TIME_DELAY_SHOW_INTER";
    static constexpr const char* KEY_SHOW_APP_OPEN = "SHOW_APP_OPEN";
    static constexpr const char* KEY_LEVEL_SHOW_BUTTON_SURVIVAL = "LEVEL_SHOW_BUTTON_SURVIVAL";
    static constexpr const char* KEY_SHOW_IDLE_CHEST_INGAME = "SHOW_IDLE_CHEST_INGAME";
    static constexpr const char* KEY_LEVELS_SHOW_SHOP_BOOSTER = "LEVELS_SHOW_SHOP_BOOSTER";
    static constexpr const char* KEY_LEVEL_SHOW_LEADER_BOARD = "LEVEL_SHOW_LEADERBOARD";
    static constexpr const char* KEY_SHOW_BUTTON_PAUSE_AT_LEVEL = "SHOW_BUTTON_PAUSE_AT_LEVEL";
    static constexpr const char* KEY_LEVELS_SHOW_RATE_US = "LEVELS_SHOW_RATE_US";
    static constexpr const char* KEY_RAMADAN_EVENT = "RAMADAN_EVENT";
    static constexpr const char* KEY_SHOW_WORLD_TARGET = "SHOW_WORLD_TARGET";
    static constexpr const char* KEY_SHOW_REPLAY_LEADERBOARD_COMPLETE = "SHOW_REPLAY_LEADERBOARD_COMPLETE";
    static constexpr const char* KEY_SHOW_POP_UP_CHANGE_NAME_AT_LEVEL = "SHOW_POP_UP_CHANGE_NAME_AT_LEVEL";
    static constexpr const char* KEY_START_9CHEST_BEST_PRIZE_AT = "START_9CHEST_BEST_PRIZE_AT";
    static constexpr const char* KEY_USE_GOLD_SPIN = "USE_GOLD_SPIN";
    static constexpr const char* KEY_BUTTON_AD_CUT_SCENE_STYLE = "BUTTON_AD_CUT_SCENE_STYLE";
    static constexpr const char* KEY_SHOW_X4_EXTEND_RIGHT = "SHOW_X4_EXTEND_RIGHT";
    static constexpr const char* KEY_LEVEL_MOD_SHOW_BTN_WATCH_AD_X2 = "LEVEL_MOD_SHOW_BTN_WATCH_AD_X2";
    static constexpr const char* KEY_COIN_SKIN_RANDOM = "COIN_SKIN_RANDOM";
    static constexpr const char* KEY_WORLD_LOOP_BEGIN = "WORLD_LOOP_BEGIN";
    static constexpr const char* KEY_USE_NEW_MASK = "USE_NEW_MASK";
    static constexpr const char* KEY_SHOW_RATING_IN_PAUSE = "SHOW_RATING_IN_PAUSE";
    static constexpr const char* KEY_LEVEL_UNLOCK_RED_BLUE = "LEVEL_UNLOCK_RED_BLUE";
    static constexpr const char* KEY_LEVEL_SHOW_BUTTON_MODE = "LEVEL_SHOW_BUTTON_MODE";
    static constexpr const char* KEY_LEVEL_COUNT_TRY_SKIN = "LEVEL_COUNT_TRY_SKIN";
    static constexpr const char* KEY_LEVEL_COUNT_TRY_TRAIL_PET = "LEVEL_COUNT_TRY_TRAIL_PET";
    static constexpr const char* KEY_LEVEL_SHOW_PET_DECOR = "LEVEL_SHOW_PET_DECOR";
    static constexpr const char* KEY_SHOW_INTER_PLAY_RUN = "SHOW_INTER_PLAY_RUN";
    static constexpr const char* KEY_SHOW_BUTTON_RAMADAN_EVENT = "SHOW_BUTTON_RAMADAN_EVENT";
    static constexpr const char* KEY_LEVEL_SHOW_BUTTON_RAMADAN_EVENT = "LEVEL_SHOW_BUTTON_RAMADAN_EVENT";
    static constexpr const char* KEY_USE_ADS_PUBSCALE = "USE_ADS_PUBSCALE";
    static constexpr const char* KEY_USE_BANNER_ADAPTIVE = "USE_BANNER_ADAPTIVE";
    static constexpr const char* KEY_HIDE_HIGH_BANNER = "HIDE_HIGH_BANNER";

    static inline int levelShowInterstitial = 1;
    static inline int levelShowAppOpen = 1;
    static inline int levelShowLoseInterstitial = 1;
    static inline int levelShowPopupBackInterstitial = 1;
    static inline int timeDelayNothanks = 2000;  // ms
    // A start plays the level reached at once; a fetched "false" boots to the home.
    static inline bool forcePlayBegin = true;
    static inline int levelShowPopupRateUs = -1;
    static inline int levelShowLuckySpin = 8;
    static inline int levelShowX2Reward = 5;
    static inline int levelShowInterstitialResume = 5;
    static inline std::string m_levelsSpecialShop;
    static inline bool showAdBanner = false;
    static inline bool showNoInternet = true;
    static inline int levelShowDailyReward = 14;
    static inline bool showIntersNextLevel = true;
    static inline int chestReward = 1000;
    static inline int levelBackToMain = 2;
    static inline std::string m_interstitialTimes;
    static inline bool showAppOpen = false;
    static inline int levelShowButtonSurvival = 24;
    static inline bool showIdleChestIngame = true;
    static inline int levelShowLeaderBoard = 99999;
    static inline int levelShowButtonPause = 3;
    static inline std::string m_levelsShowRateUs = "5,13";
    static inline bool ramadan = true;
    static inline bool showWorldTarget = false;
    static inline bool showReplayLeaderBoardCompleted = false;
    static inline int levelShowPopupChangeName = 99999;
    static inline int startBestPrize9Chest = 3;
    static inline bool useGoldSpin = false;
    static inline int buttonCutsceneStyle = 0;
    static inline bool showX4ExtendRight = false;
    static inline int levelModX2Button = 1;
    static inline int coinSkinRandom = 0;
    static inline int worldLoopBegin = -1;
    static inline bool useVMask = false;
    static inline bool showRatingInPause = false;
    static inline int levelUnlockRedBlue = 36;
    static inline int levelShowButtonMode = 15;
    static inline int levelCountTrySkin = 3;
    static inline int levelCountTryTrailPet = 3;
    static inline int levelShowPetDecor = 7;
    static inline bool showInterPlayRun = false;
    static inline bool showButtonRamadanEvent = false;
    static inline int levelShowButtonRamadanEvent = 15;
    static inline bool useAdsPubscale = false;
    static inline bool useBannerAdaptive = false;
    static inline bool hideHighBanner = true;

    // Derived from the texts above.
    static inline std::vector<std::string> levelsSpecialShop;
    static inline std::vector<std::string> levelsShowRateUs;
    static inline std::vector<std::string> levelsShowBoosterStore;
    static inline std::map<std::string, std::string> testLevels;  // level path -> replacement path
    static inline InterstitialTimeConfig interstitialTimes;

    // The service that fetches; none means the platform is never available.
    static void SetSource(std::shared_ptr<RemoteConfigSource> source);
    static RemoteConfigSource* source();

    void Awake() override;
    void OnDestroy() override;

    static void LoadLocalData();
    void OnInit();
    static void SetDefault();
    static void FetchDataAsync();
    static void FetchComplete(bool fetched);
    static void ParseData();

    // Keys cached in the preference store, in table order.
    static std::vector<std::string> CachedKeys();
    // The defaults registered before a fetch.
    static std::map<std::string, std::string> RegisteredDefaults();
    // Whether a list of level texts names this global level index.
    static bool ListHasLevel(const std::vector<std::string>& list, int level);
    // Back to the compiled defaults (tests, and a clean restart).
    static void ResetToDefaults();

private:
    eng::Subscriptions subs_;
};

} // namespace game
