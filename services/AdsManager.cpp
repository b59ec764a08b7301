#include "services/AdsManager.h"

#include "core/ConfigLoader.h"
#include "core/MainModel.h"
#include "core/RemoteConfig.h"
#include "core/SystemController.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "services/AppOpenAdManager.h"
#include "services/TrackingManager.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AdsManager);

namespace {
constexpr float kResumeGuardSeconds = 3;
constexpr float kReloadAfterShowSeconds = 5;
constexpr float kBannerRetrySeconds = 3;
constexpr float kBannerLoadDelay = 0.5f;
constexpr float kMaxBannerHeightDp = 180;

float Now() { return static_cast<float>(eng::Time::time()); }

eng::Routine WaitThen(float seconds, std::function<void()> fn) {
    co_await eng::Wait::Seconds{seconds};
    fn();
}
} // namespace

template <typename... A> std::function<void(A...)> AdsManager::Bind(void (AdsManager::*m)(A...)) {
    eng::Ref<AdsManager> self(this);
    return [self, m](A... a) {
        if (AdsManager* s = self.get()) (s->*m)(a...);
    };
}

void AdsManager::Awake() {
    eng::DontDestroyOnLoad(&gameObject());
    api.ClaimFirst(this);
    SystemController::initAdsEvent.Add(this, &AdsManager::OnInit);
    SystemController::configLoadedEvent.Add(this, &AdsManager::OnLoadConfigSuccess);
    m_lastTimeShowInterstitial = -1;
}

void AdsManager::OnDestroy() {
    SystemController::initAdsEvent.RemoveOwner(this);
    SystemController::configLoadedEvent.RemoveOwner(this);
    if (m_bannerAd) m_bannerAd->SetCallbacks({});
    api.Release(this);
}

void AdsManager::OnInit() { Init(); }

void AdsManager::Init() {
    IAdMediation* ads = OutsideServices::ads;
    if (!ads) {
        eng::Log::Warning("AdsManager - no ad mediation service on this device; ads are off");
        return;
    }
    ads->SetPauseGameOnFullScreen(true);
    std::string appKey;
    if (eng::Device::IsAndroid()) appKey = m_androidAppKey;
    else if (eng::Device::IsIOS()) appKey = m_iOSAppKey;
    ads->Initialize(appKey, Bind(&AdsManager::OnInitializationCompleted), Bind(&AdsManager::OnInitializationFailed));
}

void AdsManager::OnInitializationCompleted(bool adQuality) {
    eng::Log::Info("{0} - Initialize mediation success - Ad Quality enable {1}", TypeName(), adQuality);
    m_initialized = true;
    IAdMediation* ads = OutsideServices::ads;
    if (!ads) return;
    ads->SetImpressionHandler([](const ImpressionData* data) { TrackingManager::AdsImpression(data); });

    m_rewardedAd = ads->CreateRewarded(m_rewardedAdUnitId);
    if (m_rewardedAd) {
        IFullScreenAd::Callbacks cb;
        cb.loaded = [] { eng::Log::Info("=========ADS:: REWARDED LOADED"); };
        cb.loadFailed = [](const std::string&) { eng::Log::Info("=========ADS:: REWARDED LOAD FAIL"); };
        cb.displayed = Bind(&AdsManager::OnRewardedDisplayed);
        cb.displayFailed = Bind(&AdsManager::OnRewardedDisplayFailed);
        eng::Ref<AdsManager> self(this);
        cb.rewarded = [self] {
            if (AdsManager* s = self.get()) s->m_rewarded = true;
        };
        cb.closed = Bind(&AdsManager::OnRewardedClosed);
        m_rewardedAd->SetCallbacks(std::move(cb));
    }
    m_interstitialAd = ads->CreateInterstitial(m_interstitialAdUnitId);
    if (m_interstitialAd) {
        IFullScreenAd::Callbacks cb;
        cb.loaded = [] { eng::Log::Info("=========ADS:: INTERSTITIAL LOADED"); };
        cb.loadFailed = [](const std::string&) { eng::Log::Info("=========ADS:: INTERSTITIAL LOAD FAIL"); };
        cb.displayFailed = Bind(&AdsManager::OnInterstitialDisplayFailed);
        cb.displayed = Bind(&AdsManager::OnInterstitialDisplayed);
        cb.closed = Bind(&AdsManager::OnInterstitialClosed);
        m_interstitialAd->SetCallbacks(std::move(cb));
    }
    LoadBanner();
    LoadInterstitialAds(1);
    LoadRewardedAds(2);
}

void AdsManager::OnInitializationFailed(const std::string& error) {
    eng::Log::Warning("{0} - Initialize mediation failed - {1}", TypeName(), error);
}

// ---- Delayed loads ----

eng::RoutineHandle AdsManager::After(float seconds, std::function<void()> fn) {
    return StartRoutine(WaitThen(seconds, std::move(fn)));
}

void AdsManager::LoadRewardedAds(float delay) {
    StopRoutine(m_rewardLoader);
    m_rewardLoader = After(delay, [this] {
        if (m_rewardedAd) m_rewardedAd->Load();
    });
}

void AdsManager::LoadInterstitialAds(float delay) {
    StopRoutine(m_interLoader);
    m_interLoader = After(delay, [this] {
        if (m_interstitialAd) m_interstitialAd->Load();
    });
}

void AdsManager::LoadBannerAds(float delay) {
    StopRoutine(m_bannerLoader);
    m_bannerLoader = After(delay, [this] {
        if (m_bannerAd) m_bannerAd->Load();
    });
}

void AdsManager::RestartResumeTimer() {
    StopRoutine(m_resumeFromAdsTimer);
    m_resumeFromAdsTimer = After(kResumeGuardSeconds, [this] { m_resumeFromAds = false; });
}

// ---- Readiness ----

bool AdsManager::rewardedReady() {
    if (!m_initialized || !m_rewardedAd) return false;
    if (m_rewardedAd->IsReady()) return true;
    LoadRewardedAds(0);
    return false;
}

bool AdsManager::interReady() {
    if (!m_initialized || !m_interstitialAd) return false;
    if (m_interstitialAd->IsReady()) return true;
    LoadInterstitialAds(0);
    return false;
}

// ---- Rewarded video ----

void AdsManager::ShowVideoReward(const std::string& placementName, std::function<void()> doAction) {
    if (!rewardedReady()) {
        SystemController::ShowNotice(kNoVideoNotice);
        return;
    }
    activeInputEvent.Raise(false);
    m_doAction = std::move(doAction);
    m_rewarded = false;
    m_resumeFromAds = true;
    if (!MainModel::inCutscene) activeInputEvent.Raise(true);
    m_rewardedAd->Show(placementName);
}

void AdsManager::OnRewardedDisplayed() { TrackingManager::VideoRewardShow(); }

void AdsManager::OnRewardedDisplayFailed(const std::string&) {
    m_doAction = nullptr;
    m_resumeFromAds = false;
    SystemController::ShowNotice(kNoVideoNotice);
}

void AdsManager::OnRewardedClosed() {
    RestartResumeTimer();
    if (!m_rewarded) return;
    // Pay once: a repeated close from the service must not run the reward again.
    m_rewarded = false;
    auto action = std::move(m_doAction);
    m_doAction = nullptr;
    if (action) action();
    TrackingManager::VideoRewardComplete();
    LoadRewardedAds(kReloadAfterShowSeconds);
}

// ---- Interstitials ----

bool AdsManager::LevelGateOpen(Gate gate) const {
    switch (gate) {
    case Gate::Normal: return MainModel::CanShowInterstitial();
    case Gate::Lose: return MainModel::CanShowLoseInterstitial();
    case Gate::PopupBack: return MainModel::CanShowPopupBackInterstitial();
    }
    return false;
}

bool AdsManager::m_canShowInterstitial() const {
    ConfigLoader* config = ConfigLoader::instance.get();
    if (!config) return false;
    const int coolDown = RemoteConfig::interstitialTimes.GetTime(config->fakeMapLevel());
    return Now() - m_lastTimeShowInterstitial > static_cast<float>(coolDown);
}

void AdsManager::ShowGatedInterstitial(Gate gate, const std::string& placement, std::function<void(bool)> onComplete) {
    const bool pass = !m_resumeFromAds && interReady() && LevelGateOpen(gate) && m_canShowInterstitial();
    if (!pass) {
        if (onComplete) onComplete(false);
        return;
    }
    SystemController::ActiveLoading(true);
    m_interstitialCompleteEvent = std::move(onComplete);
    m_resumeFromAds = true;
    m_interstitialAd->Show(placement);
}

void AdsManager::ShowInterstitial(const std::string& placement, std::function<void(bool)> onComplete) {
    ShowGatedInterstitial(Gate::Normal, placement, std::move(onComplete));
}

void AdsManager::ShowLoseInterstitial(const std::string& placement, std::function<void(bool)> onComplete) {
    ShowGatedInterstitial(Gate::Lose, placement, std::move(onComplete));
}

void AdsManager::ShowPopupBackInterstitial(const std::string& placement, std::function<void(bool)> onComplete) {
    ShowGatedInterstitial(Gate::PopupBack, placement, std::move(onComplete));
}

void AdsManager::OnInterstitialDisplayed() { TrackingManager::InterstitialShow(); }

void AdsManager::OnInterstitialClosed() {
    SystemController::ActiveLoading(false);
    m_lastTimeShowInterstitial = Now();
    RestartResumeTimer();
    auto done = std::move(m_interstitialCompleteEvent);
    m_interstitialCompleteEvent = nullptr;
    if (done) done(true);
    TrackingManager::InterstitialComplete();
    LoadInterstitialAds(kReloadAfterShowSeconds);
}

void AdsManager::OnInterstitialDisplayFailed(const std::string&) {
    SystemController::ActiveLoading(false);
    m_resumeFromAds = false;
    auto done = std::move(m_interstitialCompleteEvent);
    m_interstitialCompleteEvent = nullptr;
    if (done) done(false);
}

// ---- Banner ----

void AdsManager::LoadBanner() {
    if (m_bannerReady || !RemoteConfig::showAdBanner) return;
    IAdMediation* ads = OutsideServices::ads;
    if (!ads) return;
    eng::Log::Info("=========ADS:: BANNER LOADING...");
    if (m_bannerAd) {
        m_bannerAd->SetCallbacks({});
        m_bannerAd.reset();
    }
    BannerOptions options;
    options.adaptiveFullWidth = RemoteConfig::useBannerAdaptive;
    options.bottomCentre = true;
    options.displayOnLoad = false;
    options.respectSafeArea = false;
    m_bannerAd = ads->CreateBanner(m_bannerAdUnitId, options);
    if (!m_bannerAd) return;
    m_bannerAd->SetCallbacks({Bind(&AdsManager::OnBannerLoaded), Bind(&AdsManager::OnBannerLoadFailed)});
    LoadBannerAds(kBannerLoadDelay);
}

void AdsManager::OnBannerLoaded(const AdInfo* adInfo) {
    eng::Log::Info("=========ADS:: BANNER LOADED");
    m_bannerReady = true;
    StopRoutine(m_retryBannerCall);
    const bool fits = !adInfo || !adInfo->size || CheckBannerHeight(*adInfo);
    if (fits || !RemoteConfig::hideHighBanner) ShowBanner();
    else HideBanner();
}

bool AdsManager::CheckBannerHeight(const AdInfo& adInfo) const {
    if (!adInfo.size) return true;
    std::optional<float> scale = canvasHeightScale ? canvasHeightScale() : std::nullopt;
    if (!scale) return true;
    const float height = adInfo.size->height * (eng::Device::dpi() / 160.0f);
    return height <= kMaxBannerHeightDp * *scale;
}

void AdsManager::OnBannerLoadFailed(const std::string& error) {
    eng::Log::Info("=========ADS:: BANNER LOAD FAIL::{}", error);
    m_bannerReady = false;
    RetryLoadBannerAds();
}

void AdsManager::RetryLoadBannerAds() {
    if (m_bannerReady) return;
    eng::Log::Info("Banner Ad Load Failed. Try again after 3s");
    StopRoutine(m_loadBannerCall);
    m_loadBannerCall = After(kBannerRetrySeconds, [this] { LoadBanner(); });
}

void AdsManager::ShowBanner() {
    eng::Log::Info("[DEBUG] - Show Adbanner = {0} - Banner Ready = {1}", RemoteConfig::showAdBanner, m_bannerReady);
    if (!RemoteConfig::showAdBanner) return;
    if (m_bannerReady && m_bannerAd) {
        m_bannerAd->Show();
        return;
    }
    StopRoutine(m_retryBannerCall);
    m_retryBannerCall = After(kBannerRetrySeconds, [this] { RetryLoadBannerAds(); });
}

void AdsManager::HideBanner() {
    if (m_bannerAd && RemoteConfig::showAdBanner && m_bannerReady) m_bannerAd->Hide();
}

void AdsManager::OnLoadConfigSuccess() {
    if (!m_initialized || !m_bannerReady || !m_bannerAd) return;
    if (RemoteConfig::showAdBanner) m_bannerAd->Show();
    else m_bannerAd->Hide();
}

// ---- Return from the background ----

void AdsManager::OnApplicationPause(bool paused) {
    if (!ConfigLoader::instance || paused) return;
    if (!m_resumeFromAds && !resumeFromNativeAds) {
        AppOpenAdManager* appOpen = AppOpenAdManager::instance.get();
        if (appOpen && appOpen->ConfigResumeApp) appOpen->ShowAdIfAvailable();
        else ShowInterstitial("INTERSTITIAL_RESUME", nullptr);
    }
    resumeFromNativeAds = false;
}

} // namespace game
