/*
 * Turns game happenings into named events for an analytics and an attribution service. Most
 * reporting methods only choose a name and parameters and hand them to a Both overload, which adds
 * one entry to each of two queues on a single shared instance. SendLoop empties those queues frame
 * by frame once SystemVariable::firebaseReady is set. Two paths skip the queues: the early-level
 * events of StartLevel, and the attribution half of AdsImpression. Many level events first pass
 * through FakeLevel, which turns level and world into one index.
 */
#include "services/TrackingManager.h"

#include "core/ConfigLoader.h"
#include "core/MainModel.h"
#include "core/SystemController.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/scene/GameObject.h"
#include "services/standin/Services.h"

#include <cctype>

namespace game {


namespace {
// The shared instance. m_api fills it, and both ResetInstance and OnDestroy empty it.
eng::Ref<TrackingManager> g_instance;

constexpr const char* kCurrency = "USD";

std::string Upper(std::string s) {
    // The cast to unsigned char is needed because toupper is undefined for negative values, which
    // a plain char can hold.
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Sends at once, with no look at the queues or at firebaseReady; SendLoop makes that check before
// it calls here.
void SendAnalytics(const std::string& name, const TrackingManager::Params& params) {
    svc::Services::analytics().LogEvent(name, params);
}

void SendAttribution(const std::string& name, const TrackingManager::TextMap& values) {
    svc::Services::attribution().SendEvent(name, values);
}
} // namespace

// The first event reported creates the object, so no scene has to contain one. It outlives scene
// loads, which keeps events still waiting in its queues from being lost on a scene change.
TrackingManager& TrackingManager::m_api() {
    if (TrackingManager* t = g_instance.get()) return *t;
    auto* go = eng::GameObject::Create("tracking");
    eng::DontDestroyOnLoad(go);
    auto* t = go->AddComponent<TrackingManager>();
    g_instance = t;
    return *t;
}

// Entries not yet sent go away with the object, since the queues are its members. The reference is
// emptied here as well, so the next event makes a new instance without waiting for the old one's
// OnDestroy.
void TrackingManager::ResetInstance() {
    if (TrackingManager* t = g_instance.get()) eng::Destroy(&t->gameObject());
    g_instance.reset();
}

void TrackingManager::OnDestroy() {
    // The comparison matters after a reset: an old object destroyed late must not clear the
    // reference to its successor.
    if (g_instance.get() == this) g_instance.reset();
}

void TrackingManager::Start() { StartRoutine(SendLoop()); }

eng::Routine TrackingManager::SendLoop() {
    // Nothing leaves the authoring tool.
    if (eng::Device::IsEditor()) co_return;
    for (;;) {
        // The wait stands at the top so that each pass gives up the frame, the `continue` below
        // included; without it the loop would spin forever while the platform is not ready.
        co_await eng::Wait::EndOfFrame();
        // This one flag holds back both queues, so attribution events wait for the analytics
        // platform too.
        if (!SystemVariable::firebaseReady) continue;
        if (!m_firebaseQueue.empty()) {
            // The entry is moved out before pop_front, which destroys the front element. With one
            // entry per queue and frame, ten events reported together need ten frames to leave, in
            // the order they were reported.
            FirebaseEntry e = std::move(m_firebaseQueue.front());
            m_firebaseQueue.pop_front();
            SendAnalytics(e.name, e.params);
        }
        if (!m_appsflyerQueue.empty()) {
            AppsflyerEntry e = std::move(m_appsflyerQueue.front());
            m_appsflyerQueue.pop_front();
            SendAttribution(e.name, e.values);
        }
    }
}

void TrackingManager::FirebaseLogEvent(const std::string& eventName, Params params) {
    // Calling m_api here may create the instance. Events reported before its Start has run just
    // wait in the queue.
    m_api().m_firebaseQueue.push_back({eventName, std::move(params)});
}

void TrackingManager::FirebaseLogEvent(const std::string& eventName, const std::string& parameterName,
                                       int parameterValue) {
    // The value stays a number for analytics, widened to 64 bits.
    FirebaseLogEvent(eventName, Params{{svc::AnalyticsParam{parameterName, static_cast<std::int64_t>(parameterValue)}}});
}

void TrackingManager::FirebaseLogEvent(const std::string& eventName, const std::string& parameterName,
                                       const std::string& parameterValue) {
    FirebaseLogEvent(eventName, Params{{svc::AnalyticsParam{parameterName, parameterValue}}});
}

void TrackingManager::AppsFlyerLogEvent(const std::string& eventName, const TextMap& values) {
    m_api().m_appsflyerQueue.push_back({eventName, values});
}

// An event without parameters: analytics gets no list at all, attribution an empty map.
void TrackingManager::Both(const std::string& name) {
    FirebaseLogEvent(name, std::nullopt);
    AppsFlyerLogEvent(name, {});
}

// The two services get the value in different forms: level 12 goes to analytics as the integer 12
// and to attribution as the text "12".
void TrackingManager::Both(const std::string& name, const std::string& param, int value) {
    FirebaseLogEvent(name, param, value);
    AppsFlyerLogEvent(name, {{param, std::to_string(value)}});
}

void TrackingManager::Both(const std::string& name, const std::string& param, const std::string& value) {
    FirebaseLogEvent(name, param, value);
    AppsFlyerLogEvent(name, {{param, value}});
}

// Analytics keeps the pairs in the order given. The attribution map sorts them by key and, should
// a key appear twice, holds only the last value, so keys should be distinct.
void TrackingManager::Both(const std::string& name, std::vector<std::pair<std::string, std::string>> texts) {
    std::vector<svc::AnalyticsParam> params;
    TextMap map;
    for (auto& [k, v] : texts) {
        params.push_back({k, v});
        map[k] = v;
    }
    FirebaseLogEvent(name, std::move(params));
    AppsFlyerLogEvent(name, map);
}

// Gives the index that ConfigLoader assigns to a level within its world. Without a ConfigLoader
// the level is used as it is and the world is dropped, so levels with the same number in different
// worlds can no longer be told apart.
int TrackingManager::FakeLevel(int level, int world) {
    if (ConfigLoader* c = ConfigLoader::instance.get()) return c->GetFakeLevelIndex(level, world);
    eng::Log::Warning("TrackingManager - no level configuration; reporting level {} as given", level);
    return level;
}

// The placement name itself becomes the event name in these three, so the caller decides what the
// services see, and two of them given the same name produce the same event.
void TrackingManager::Impression(const std::string& placementName) { Both(placementName); }
void TrackingManager::WatchAds(const std::string& placementName) { Both(placementName); }
void TrackingManager::ShowInterstitial(const std::string& placementName) { Both(placementName); }

// These strings are the names the services receive. Changing one, even its spelling, starts a
// separate event there and cuts it off from earlier counts.
void TrackingManager::InterstitialShow() { Both("interstial_show"); }
void TrackingManager::InterstitialComplete() { Both("interstial_show_completed"); }
void TrackingManager::VideoRewardShow() { Both("rewarded_show"); }
void TrackingManager::VideoRewardComplete() { Both("rewarded_show_complete"); }
void TrackingManager::ShowImpressionPubscaleShopSkin() { Both("IMPRESSION_PUBSCALE_SHOP_SKIN"); }
void TrackingManager::ShowImpressionPubscaleBooster() { Both("IMPRESSION_PUBSCALE_BOOSTER"); }
void TrackingManager::ShowImpressionPubscaleUniqueSkin() { Both("IMPRESSION_PUBSCALE_UNIQUE_SKIN"); }
void TrackingManager::ShowImpressionPubscalePause() { Both("IMPRESSION_PUBSCALE_PAUSE"); }
void TrackingManager::ShowImpressionPubscaleRivive() { Both("IMPRESSION_PUBSCALE_RIVIVE"); }

// From here the detail is part of the event name rather than a parameter, so each value makes its
// own event: survival level 7 gives "SURVIVAL_START_7". The level numbers are used as given,
// without FakeLevel.
void TrackingManager::WatchAdsBuyBooster(const std::string& boosterName) { Both("WATCH_AD_BUY_BOOSTER_" + boosterName); }
void TrackingManager::StartSurvivalLevel(int levelIndex) { Both("SURVIVAL_START_" + std::to_string(levelIndex)); }
void TrackingManager::CompleteSurvivalLevel(int level) { Both("SURVIVAL_COMPLETE_" + std::to_string(level)); }
void TrackingManager::StartLevelRamadan(int levelIndex) { Both("RAMADAN_LEVEL_START_" + std::to_string(levelIndex)); }
void TrackingManager::CompleteLevelRamadan(int levelIndex) {
    Both("RAMADAN_LEVEL_COMPLETE_" + std::to_string(levelIndex));
}
void TrackingManager::StartLevelRamadanEvent(int levelIndex) {
    Both("RAMADAN_EVENT_LEVEL_START_" + std::to_string(levelIndex));
}
void TrackingManager::CompleteLevelRamadanEvent(int levelIndex) {
    Both("RAMADAN_EVENT_LEVEL_COMPLETE_" + std::to_string(levelIndex));
}
void TrackingManager::StartLevelRedBlue(int levelIndex) { Both("LEVEL_START_RB_" + std::to_string(levelIndex)); }
void TrackingManager::CompleteLevelRedBlue(int levelIndex) { Both("COMPLETE_LEVEL_RB_" + std::to_string(levelIndex)); }
// Only the trail name is put in capitals: "cat" gives "WATCH_AD_TRAIL_PET_CAT". The booster and
// decor names keep the case they arrive in.
void TrackingManager::WatchAdTrailPet(const std::string& trail) { Both("WATCH_AD_TRAIL_PET_" + Upper(trail)); }
void TrackingManager::PetDecorUnlock(const std::string& detail) { Both("PET_DECOR_UNLOCK_" + detail); }

// Reports a start under the translated index. Index 7 sends "LEVEL_START_7" to both services
// directly and then queues "LEVEL_START" with game_level 7; index 51 queues only the second. The
// direct event can therefore arrive well before the queued one.
void TrackingManager::StartLevel(int level, int world) {
    int n = FakeLevel(level, world);
    if (n <= 50) {
        // The early-level funnel goes out at once, even before the platform is ready.
        std::string direct = "LEVEL_START_" + std::to_string(n);
        SendAnalytics(direct, std::nullopt);
        SendAttribution(direct, {});
    }
    Both("LEVEL_START", PARAM_GAME_LEVEL, n);
}

void TrackingManager::CompleteLevel(int level, int world) {
    int n = FakeLevel(level, world);
    // The same limit of 50 as in StartLevel, but here the numbered event is queued. Index 50 adds
    // two entries to each queue, which leave in two successive frames; index 51 adds one.
    if (n <= 50) Both("COMPLETE_LEVEL_" + std::to_string(n));
    Both("COMPLETE_LEVEL", PARAM_GAME_LEVEL, n);
}

// This and the following methods that take a world report the translated index, so their
// game_level values can be compared with those of StartLevel and CompleteLevel.
void TrackingManager::FailLevel(int level, int world) { Both("FAIL_LEVEL", PARAM_GAME_LEVEL, FakeLevel(level, world)); }
void TrackingManager::ReviveLevel(int level, int world) {
    Both("WATCH_AD_REVIVE", PARAM_GAME_LEVEL, FakeLevel(level, world));
}
void TrackingManager::SkipLevelHome(int level, int world) {
    Both("WATCH_AD_SKIP_LEVEL", PARAM_GAME_LEVEL, FakeLevel(level, world));
}
void TrackingManager::SkipLevelInGame(int level, int world) {
    Both("WATCH_AD_INGAME_SKIP_LEVEL", PARAM_GAME_LEVEL, FakeLevel(level, world));
}
void TrackingManager::ShowImpressionPubscaleInGame(int level, int world) {
    Both("IMPRESSION_PUBSCALE_INGAME", PARAM_GAME_LEVEL, FakeLevel(level, world));
}
void TrackingManager::LoadImpressionPubscaleInGame(int level, int world) {
    Both("IMPRESSION_PUBSCALE_INGAME_LOAD", PARAM_GAME_LEVEL, FakeLevel(level, world));
}
void TrackingManager::ImpressionNPCSaler(int level, int world) {
    Both("IMPRESSION_INGAME_NPC_SALER", PARAM_GAME_LEVEL, FakeLevel(level, world));
}
void TrackingManager::WatchAdsGameDezEzur(int level, int world) {
    Both("WATCH_AD_INGAME_X4_SIZE", PARAM_GAME_LEVEL, FakeLevel(level, world));
}
void TrackingManager::CutsceneBoardSave(int level, int world) {
    Both("IMPRESSION_INGAME_CUTSCENE_BOARD_SAVE", PARAM_GAME_LEVEL, FakeLevel(level, world));
}
void TrackingManager::ImpressionIdleChestIngame(int chestIndex) {
    Both("IMPRESSION_IDLE_CHEST_INGAME", PARAM_IDLE_CHEST_INGAME, chestIndex);
}
void TrackingManager::BuySpinGold(int value) { Both("BUY_SPIN_GOLD", PARAM_VALUE, value); }
// The replay events send the level as given, with no world to translate it by, so their game_level
// need not match the index used above.
void TrackingManager::WatchAdReplayRun(int level) { Both("WATCH_AD_REPLAY_RUN", PARAM_GAME_LEVEL, level); }
void TrackingManager::WatchAdReplayFly(int level) { Both("WATCH_AD_REPLAY_FLY", PARAM_GAME_LEVEL, level); }

void TrackingManager::IngameAction(const std::string& key) { Both("INGAME_ACTION", PARAM_INGAME_ACTION, key); }
void TrackingManager::UnlockSkin(const std::string& skinId) { Both("UNLOCK_SKIN", PARAM_SKIN, skinId); }
void TrackingManager::WatchAdsTrySkin(const std::string& skinId) { Both("WATCH_AD_TRY_SKIN", PARAM_SKIN, skinId); }
void TrackingManager::WatchAdsUnlockSkin(const std::string& skinId) {
    Both("WATCH_AD_UNLOCK_SKIN", PARAM_SKIN, skinId);
}
void TrackingManager::WatchAdsGetUniqueSkin(const std::string& skinId) {
    Both("WATCH_AD_GET_UNIQUE_SKIN", PARAM_SKIN, skinId);
}
void TrackingManager::BuyUniqueSkin(const std::string& skinId) { Both("BUY_UNIQUE_SKIN", PARAM_SKIN, skinId); }
void TrackingManager::TrySkinAdsInGame(const std::string& skin) { Both("WATCH_AD_INGAME_TRY_SKIN", PARAM_SKIN, skin); }
void TrackingManager::BuyCoinSkinRandom(const std::string& skin) { Both("BUY_COIN_SKIN_RANDOM", PARAM_SKIN, skin); }
// The level comes as text, so analytics receives game_level as text here and as an integer from
// the level events above.
void TrackingManager::WatchAdsDoCutScene(const std::string& level) {
    Both("WATCH_AD_CUTSCENE_BOARD_BUTTON_ADS", PARAM_GAME_LEVEL, level);
}
void TrackingManager::PetDecorCompleteMap(const std::string& mapIndex) {
    Both("PET_DECOR_COMPLETE_MAP", PARAM_DECOR_MAP, mapIndex);
}
void TrackingManager::StartLevelPremium(int level, int world) {
    // World and level are joined into one text instead of going through FakeLevel: world 2, level
    // 5 gives "w2-l5".
    Both("LEVEL_PREMIUM_START", PARAM_LEVEL_PREMIUM, fmt::format("w{0}-l{1}", world, level));
}
void TrackingManager::CompleteLevelPremium(int level, int world) {
    Both("COMPLETE_PREMIUM_LEVEL", PARAM_LEVEL_PREMIUM, fmt::format("w{0}-l{1}", world, level));
}

// Unlike the overload with one argument, which builds the detail into the event name, this one
// keeps a fixed name and sends map and decoration as parameters.
void TrackingManager::PetDecorUnlock(const std::string& mapIndex, const std::string& nameDecor) {
    Both("PET_DECOR_UNLOCK", {{PARAM_DECOR_MAP, mapIndex}, {PARAM_DECO_NAME, nameDecor}});
}
// The caller has already translated the level, so it must not go through FakeLevel again. It is
// sent as text under game_level_str, a key apart from the numeric game_level.
void TrackingManager::ShowInterstitialPlay(const std::string& placement, int fakeLevel) {
    Both(placement, PARAM_GAME_LEVEL_STR, std::to_string(fakeLevel));
}
void TrackingManager::ShowInterstitialPopupBack(const std::string& placement, int fakeLevel) {
    Both(placement, PARAM_GAME_LEVEL_STR, std::to_string(fakeLevel));
}
void TrackingManager::ShowInterstitialBackHome() {
    const auto& info = MainModel::gameInfo;
    // Mode and level come from the current run, so without one there is nothing to report and the
    // event is dropped with a warning.
    if (!info) {
        eng::Log::Warning("TrackingManager - back-home interstitial reported without a run");
        return;
    }
    // Only Normal mode uses the level and world pair that FakeLevel translates.
    int level = info->playMode == PlayMode::Normal ? FakeLevel(info->level, info->world) : info->level;
    Both("INTERSTITIAL_BACK_HOME",
         {{PARAM_EVENT_NAME, ToString(info->playMode)}, {PARAM_GAME_LEVEL_STR, std::to_string(level)}});
}
// The flag changes only the event name; the parameters are the same either way, and the level is
// sent as given.
void TrackingManager::ShowInterstitialPlayEvent(PlayMode playMode, int level, bool isLevelSelected) {
    Both(isLevelSelected ? "INTERSTITIAL_PLAY_EVENT_SELECT" : "INTERSTITIAL_PLAY_EVENT",
         {{PARAM_EVENT_NAME, ToString(playMode)}, {PARAM_GAME_LEVEL_STR, std::to_string(level)}});
}
void TrackingManager::ShowInterstitialRestart(const std::string& placement, PlayMode playMode, int level) {
    Both(placement, {{PARAM_EVENT_NAME, ToString(playMode)}, {PARAM_GAME_LEVEL_STR, std::to_string(level)}});
}

// Reports one ad impression in four ways: two analytics events through the queue, then an
// attribution event and a revenue record sent directly. The direct ones go out during the call,
// whatever the state of firebaseReady.
void TrackingManager::AdsImpression(const svc::ImpressionData* data) {
    if (!data) return;
    const std::string platform = svc::Services::ads().name();
    // A report without revenue counts as 0 and is still sent.
    const double revenue = data->revenue.value_or(0.0);
    FirebaseLogEvent("ad_impression", std::vector<svc::AnalyticsParam>{
                                          {"ad_platform", platform},
                                          {"ad_source", data->adNetwork},
                                          {"ad_unit_name", data->adUnit},
                                          {"ad_format", data->instanceName},
                                          {"currency", std::string(kCurrency)},
                                          {"value", revenue},
                                          {"precision", data->precision},
                                      });
    // A second, shorter event that carries just the currency and the amount.
    FirebaseLogEvent("ad_impression_tobrel",
                     std::vector<svc::AnalyticsParam>{{"currency", std::string(kCurrency)}, {"value", revenue}});
    // Attribution values are text, so the amount is formatted here, while analytics gets it as a
    // number.
    SendAttribution("ad_impression", {{"ad_platform", platform},
                                      {"ad_source", data->adNetwork},
                                      {"ad_unit_name", data->adUnit},
                                      {"ad_format", data->instanceName},
                                      {"currency", kCurrency},
                                      {"value", fmt::format("{}", revenue)},
                                      {"precision", data->precision}});
    svc::AdRevenue r;
    r.networkName = platform;
    // Only networkName is put in lower case; mediationNetwork keeps the platform name as the ads
    // service spells it.
    for (auto& c : r.networkName) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    r.mediationNetwork = platform;
    r.currency = kCurrency;
    r.amount = revenue;
    r.extra = {{"country", data->country}, {"ad_unit", data->adFormat}, {"ad_type", data->adNetwork},
               {"placement", data->placement}};
    svc::Services::attribution().LogAdRevenue(r);
}

ENGINE_REGISTER(TrackingManager)
} // namespace game
