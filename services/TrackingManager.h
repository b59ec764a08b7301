#pragma once
// The game's one door to analytics and attribution. Every call queues the event twice, once per
// service; a routine sends at most one event of each queue per frame once the analytics platform
// is usable, so a burst of calls is spread over frames and never blocks.
#include "core/GameTypes.h"
#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"
#include "services/standin/Ads.h"
#include "services/standin/Analytics.h"

#include <map>

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace game {

class TrackingManager : public eng::Behaviour {
public:
    ENGINE_COMPONENT(TrackingManager, eng::Behaviour)
    static void DeclareFields(eng::FieldSet<TrackingManager>&) {}

    static constexpr const char* PARAM_GAME_LEVEL = "game_level";
    static constexpr const char* PARAM_SKIN = "skin";
    static constexpr const char* PARAM_DECO_NAME = "deco_name";
    static constexpr const char* PARAM_IDLE_CHEST_INGAME = "idle_chest";
    static constexpr const char* PARAM_INGAME_ACTION = "ingame_action";
    static constexpr const char* PARAM_EVENT_NAME = "event_name";
    static constexpr const char* PARAM_VALUE = "value";
    static constexpr const char* PARAM_DECOR_MAP = "map";
    static constexpr const char* PARAM_LEVEL_PREMIUM = "level_premium";
    static constexpr const char* PARAM_GAME = "level_premium";
    static constexpr const char* PARAM_GAME_LEVEL_STR = "game_level_str";

    using Params = std::optional<std::vector<svc::AnalyticsParam>>;
    using TextMap = std::map<std::string, std::string>;
    struct FirebaseEntry {
        std::string name;
        Params params;
    };
    struct AppsflyerEntry {
        std::string name;
        TextMap values;
    };

    // The instance, made on first use on a persistent object named "tracking".
    static TrackingManager& m_api();
    // Destroys the instance (tests and a clean restart).
    static void ResetInstance();

    void Start() override;
    void OnDestroy() override;

    static void FirebaseLogEvent(const std::string& eventName, Params params);
    static void FirebaseLogEvent(const std::string& eventName, const std::string& parameterName, int parameterValue);
    static void FirebaseLogEvent(const std::string& eventName, const std::string& parameterName,
                                 const std::string& parameterValue);
    static void AppsFlyerLogEvent(const std::string& eventName, const TextMap& values);

    // Named by their argument.
    static void Impression(const std::string& placementName);
    static void WatchAds(const std::string& placementName);
    static void ShowInterstitial(const std::string& placementName);

    // Fixed names.
    static void InterstitialShow();
    static void InterstitialComplete();
    static void VideoRewardShow();
    static void VideoRewardComplete();
    static void ShowImpressionPubscaleShopSkin();
    static void ShowImpressionPubscaleBooster();
    static void ShowImpressionPubscaleUniqueSkin();
    static void ShowImpressionPubscalePause();
    static void ShowImpressionPubscaleRivive();

    // Pattern names.
    static void WatchAdsBuyBooster(const std::string& boosterName);
    static void StartSurvivalLevel(int levelIndex);
    static void CompleteSurvivalLevel(int level);
    static void StartLevelRamadan(int levelIndex);
    static void CompleteLevelRamadan(int levelIndex);
    static void StartLevelRamadanEvent(int levelIndex);
    static void CompleteLevelRamadanEvent(int levelIndex);
    static void StartLevelRedBlue(int levelIndex);
    static void CompleteLevelRedBlue(int levelIndex);
    static void WatchAdTrailPet(const std::string& trail);
    static void PetDecorUnlock(const std::string& detail);

    // One int parameter.
    static void StartLevel(int level, int world);
    static void CompleteLevel(int level, int world);
    static void FailLevel(int level, int world);
    static void ReviveLevel(int level, int world);
    static void SkipLevelHome(int level, int world);
    static void SkipLevelInGame(int level, int world);
    static void ShowImpressionPubscaleInGame(int level, int world);
    static void LoadImpressionPubscaleInGame(int level, int world);
    static void ImpressionNPCSaler(int level, int world);
    static void WatchAdsGameDezEzur(int level, int world);
    static void CutsceneBoardSave(int level, int world);
    static void ImpressionIdleChestIngame(int chestIndex);
    static void BuySpinGold(int value);
    static void WatchAdReplayRun(int level);
    static void WatchAdReplayFly(int level);

    // One text parameter.
    static void IngameAction(const std::string& key);
    static void UnlockSkin(const std::string& skinId);
    static void WatchAdsTrySkin(const std::string& skinId);
    static void WatchAdsUnlockSkin(const std::string& skinId);
    static void WatchAdsGetUniqueSkin(const std::string& skinId);
    static void BuyUniqueSkin(const std::string& skinId);
    static void TrySkinAdsInGame(const std::string& skin);
    static void BuyCoinSkinRandom(const std::string& skin);
    static void WatchAdsDoCutScene(const std::string& level);
    static void PetDecorCompleteMap(const std::string& mapIndex);
    static void StartLevelPremium(int level, int world);
    static void CompleteLevelPremium(int level, int world);

    // Two parameters.
    static void PetDecorUnlock(const std::string& mapIndex, const std::string& nameDecor);
    static void ShowInterstitialPlay(const std::string& placement, int fakeLevel);
    static void ShowInterstitialPopupBack(const std::string& placement, int fakeLevel);
    // The current run's mode and level: the global index in Normal mode, else the run's own level.
    static void ShowInterstitialBackHome();
    static void ShowInterstitialPlayEvent(PlayMode playMode, int level, bool isLevelSelected);
    static void ShowInterstitialRestart(const std::string& placement, PlayMode playMode, int level);

    // Ad revenue of one impression; nothing for a missing report.
    static void AdsImpression(const svc::ImpressionData* impressionData);

    // Queued, not yet sent (tests and diagnostics).
    const std::deque<FirebaseEntry>& firebaseQueue() const { return m_firebaseQueue; }
    const std::deque<AppsflyerEntry>& appsflyerQueue() const { return m_appsflyerQueue; }

private:
    eng::Routine SendLoop();
    // The same name and values through both queues.
    static void Both(const std::string& name);
    static void Both(const std::string& name, const std::string& param, int value);
    static void Both(const std::string& name, const std::string& param, const std::string& value);
    static void Both(const std::string& name, std::vector<std::pair<std::string, std::string>> texts);
    static int FakeLevel(int level, int world);

    std::deque<FirebaseEntry> m_firebaseQueue;
    std::deque<AppsflyerEntry> m_appsflyerQueue;
};

} // namespace game
