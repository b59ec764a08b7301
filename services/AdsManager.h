#pragma once
// The game's single entry to ad mediation: one rewarded ad, one interstitial, one bottom banner,
// the interstitial policy (level gates and cool-down), and the resume ad after the background.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"
#include "services/standin/Ads.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace game {

class AdsManager : public eng::Behaviour {
public:
    ENGINE_COMPONENT(AdsManager, eng::Behaviour)

    // First instance wins; later ones never replace it.
    static inline eng::SingletonSlot<AdsManager> api;

    // The in-game hub relays this to its input switch (a rewarded video turns input off and,
    // outside a cutscene, straight back on).
    static inline eng::Event<bool> activeInputEvent;
    // The game canvas's height scale, or nothing while there is no scene manager (bound to the
    // scene manager by ConnectGameServices).
    static inline std::function<std::optional<float>()> canvasHeightScale;

    static constexpr const char* kNoVideoNotice = "No Video ads are available at the moment";

    // Authored settings; the keys and unit identifiers never appear in code or logs.
    std::string m_androidAppKey;
    std::string m_iOSAppKey;
    std::string m_rewardedAdUnitId;
    std::string m_interstitialAdUnitId;
    std::string m_bannerAdUnitId;

    bool resumeFromNativeAds = false;

    static void DeclareFields(eng::FieldSet<AdsManager>& f) {
        ENGINE_FIELDS(f, m_androidAppKey, m_iOSAppKey, m_rewardedAdUnitId, m_interstitialAdUnitId, m_bannerAdUnitId);
    }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

    void OnInit();
    void Init();

    void ShowVideoReward(const std::string& placementName, std::function<void()> doAction);
    void ShowInterstitial(const std::string& placement, std::function<void(bool)> onComplete);
    void ShowLoseInterstitial(const std::string& placement, std::function<void(bool)> onComplete);
    void ShowPopupBackInterstitial(const std::string& placement, std::function<void(bool)> onComplete);

    void LoadBanner();
    void ShowBanner();
    void HideBanner();
    void RetryLoadBannerAds();
    bool CheckBannerHeight(const svc::AdInfo& adInfo) const;
    void OnLoadConfigSuccess();

    bool rewardedReady();
    bool interReady();
    bool initialized() const { return m_initialized; }
    bool bannerReady() const { return m_bannerReady; }
    bool resumeFromAds() const { return m_resumeFromAds; }
    float lastTimeShowInterstitial() const { return m_lastTimeShowInterstitial; }
    const svc::BannerAd* banner() const { return m_bannerAd.get(); }

private:
    enum class Gate { Normal, Lose, PopupBack };
    void ShowGatedInterstitial(Gate gate, const std::string& placement, std::function<void(bool)> onComplete);
    bool LevelGateOpen(Gate gate) const;
    bool m_canShowInterstitial() const;

    void OnInitializationCompleted(bool adQuality);
    void OnInitializationFailed(const svc::AdError& error);

    void LoadRewardedAds(float delay);
    void LoadInterstitialAds(float delay);
    void LoadBannerAds(float delay);
    eng::RoutineHandle After(float seconds, std::function<void()> fn);
    void RestartResumeTimer();

    void OnRewardedDisplayed();
    void OnRewardedDisplayFailed();
    void OnRewardedClosed();
    void OnInterstitialDisplayed();
    void OnInterstitialDisplayFailed();
    void OnInterstitialClosed();
    void OnBannerLoaded(const svc::AdInfo* adInfo);
    void OnBannerLoadFailed(const svc::AdError& error);
    void UnhookBanner();

    bool m_rewarded = false;
    std::function<void()> m_doAction;
    bool m_resumeFromAds = false;
    float m_lastTimeShowInterstitial = -1;
    bool m_bannerReady = false;
    bool m_initialized = false;
    std::shared_ptr<svc::RewardedAd> m_rewardedAd;
    std::shared_ptr<svc::InterstitialAd> m_interstitialAd;
    std::shared_ptr<svc::BannerAd> m_bannerAd;
    eng::RoutineHandle m_rewardLoader;
    eng::RoutineHandle m_interLoader;
    eng::RoutineHandle m_bannerLoader;
    eng::RoutineHandle m_resumeFromAdsTimer;
    eng::RoutineHandle m_loadBannerCall;
    eng::RoutineHandle m_retryBannerCall;
    std::function<void(bool)> m_interstitialCompleteEvent;
    // The hub's and the ads' handlers; the mediation's start-up and revenue and the banner's are
    // replaced on their own.
    eng::Subscriptions m_subs, m_initSubs, m_revenueSubs, m_bannerSubs;
};

} // namespace game
