/*
 * Loads and shows the rewarded, interstitial and banner ads and decides when an interstitial may
 * appear. Init starts the mediation, and its completion creates the ads, hooks their events and
 * schedules the first loads. Show calls store the caller's callback, and the ad's close or failure
 * event takes it out and settles it. m_resumeFromAds is set before a fullscreen ad and cleared by
 * a display failure or by a timer after the close; while set, it holds back further interstitials
 * and the resume ad.
 */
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
#include "services/standin/Services.h"

namespace game {


namespace {
// Time after a fullscreen ad closes during which a return to the foreground still counts as coming
// from that ad.
constexpr float kResumeGuardSeconds = 3;
constexpr float kReloadAfterShowSeconds = 5;
constexpr float kBannerRetrySeconds = 3;
constexpr float kBannerLoadDelay = 0.5f;
constexpr float kMaxBannerHeightDp = 180;

float Now() { return static_cast<float>(eng::Time::time()); }

// Both parameters are taken by value so that they live in the coroutine's frame; references would
// dangle once the caller returns during the wait.
eng::Routine WaitThen(float seconds, std::function<void()> fn) {
    co_await eng::Wait::Seconds{seconds};
    fn();
}
} // namespace

void AdsManager::Awake() {
    eng::DontDestroyOnLoad(&gameObject());
    api.ClaimFirst(this);
    m_subs.Add(SystemController::initAdsEvent, this, &AdsManager::OnInit);
    m_subs.Add(SystemController::configLoadedEvent, this, &AdsManager::OnLoadConfigSuccess);
    m_lastTimeShowInterstitial = -1;
}

void AdsManager::OnDestroy() {
    // The mediation outlives this component; its ads go with it.
    m_subs.Clear();
    m_initSubs.Clear();
    m_revenueSubs.Clear();
    UnhookBanner();
    api.Release(this);
}

void AdsManager::OnInit() { Init(); }

void AdsManager::Init() {
    svc::AdMediation& ads = svc::Services::ads();
    // Clearing first means that a second Init doesn't leave two handlers for the same event.
    m_initSubs.Clear();
    // Hooked up before Initialize, so a result raised during that call is not missed.
    m_initSubs.Add(ads.initializationCompleted, this, &AdsManager::OnInitializationCompleted);
    m_initSubs.Add(ads.initializationFailed, this, &AdsManager::OnInitializationFailed);
    ads.SetPauseGameOnFullscreen(true);
    std::string appKey;
    if (eng::Device::IsAndroid()) appKey = m_androidAppKey;
    else if (eng::Device::IsIOS()) appKey = m_iOSAppKey;
    ads.Initialize(appKey);
}

void AdsManager::OnInitializationCompleted(bool adQuality) {
    eng::Log::Info("{0} - Initialize mediation success - Ad Quality enable {1}", TypeName(), adQuality);
    // Until this is set, rewardedReady and interReady refuse, whatever state the ads are in.
    m_initialized = true;
    svc::AdMediation& ads = svc::Services::ads();
    m_revenueSubs.Clear();
    m_revenueSubs.Add(ads.adRevenue, [](const svc::ImpressionData& data) { TrackingManager::AdsImpression(&data); });

    m_rewardedAd = ads.CreateRewarded(m_rewardedAdUnitId);
    if (m_rewardedAd) {
        svc::RewardedAd& ad = *m_rewardedAd;
        m_subs.Add(ad.loaded, [](const svc::AdInfo&) { eng::Log::Info("=========ADS:: REWARDED LOADED"); });
        m_subs.Add(ad.loadFailed, [](const svc::AdError&) { eng::Log::Info("=========ADS:: REWARDED LOAD FAIL"); });
        m_subs.Add(ad.displayed, [this](const svc::AdInfo&) { OnRewardedDisplayed(); });
        m_subs.Add(ad.displayFailed, [this](const svc::AdError&) { OnRewardedDisplayFailed(); });
        // Only notes that the reward was earned; it is paid in OnRewardedClosed, once the video is
        // gone.
        m_subs.Add(ad.rewarded, [this](const svc::AdInfo&) { m_rewarded = true; });
        m_subs.Add(ad.closed, [this](const svc::AdInfo&) { OnRewardedClosed(); });
    }
    m_interstitialAd = ads.CreateInterstitial(m_interstitialAdUnitId);
    if (m_interstitialAd) {
        svc::InterstitialAd& ad = *m_interstitialAd;
        m_subs.Add(ad.loaded, [](const svc::AdInfo&) { eng::Log::Info("=========ADS:: INTERSTITIAL LOADED"); });
        m_subs.Add(ad.loadFailed, [](const svc::AdError&) { eng::Log::Info("=========ADS:: INTERSTITIAL LOAD FAIL"); });
        m_subs.Add(ad.displayFailed, [this](const svc::AdError&) { OnInterstitialDisplayFailed(); });
        m_subs.Add(ad.displayed, [this](const svc::AdInfo&) { OnInterstitialDisplayed(); });
        m_subs.Add(ad.closed, [this](const svc::AdInfo&) { OnInterstitialClosed(); });
    }
    // The first loads are staggered: banner after 0.5 seconds, interstitial after 1, rewarded
    // after 2.
    LoadBanner();
    LoadInterstitialAds(1);
    LoadRewardedAds(2);
}

void AdsManager::OnInitializationFailed(const svc::AdError& error) {
    eng::Log::Warning("{0} - Initialize mediation failed - {1}", TypeName(), error.message);
}

// ---- Delayed loads ----

eng::RoutineHandle AdsManager::After(float seconds, std::function<void()> fn) {
    return StartRoutine(WaitThen(seconds, std::move(fn)));
}

void AdsManager::LoadRewardedAds(float delay) {
    // One pending load per ad kind: a new request replaces the waiting one, so a delay of 0 brings
    // a load scheduled for later forward.
    StopRoutine(m_rewardLoader);
    m_rewardLoader = After(delay, [this] {
        // Checked when the delay ends, since the ad may not have been created.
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
    // Restarted on each close, so the full guard time counts from the latest ad.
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
    // Without a video the player gets a notice and doAction is dropped without being called.
    if (!rewardedReady()) {
        SystemController::ShowNotice(kNoVideoNotice);
        return;
    }
    activeInputEvent.Raise(false);
    m_doAction = std::move(doAction);
    // Cleared before each show, so a reward left over from an earlier video can't pay for this
    // one.
    m_rewarded = false;
    m_resumeFromAds = true;
    if (!MainModel::inCutscene) activeInputEvent.Raise(true);
    m_rewardedAd->Show(placementName);
}

void AdsManager::OnRewardedDisplayed() { TrackingManager::VideoRewardShow(); }

void AdsManager::OnRewardedDisplayFailed() {
    m_doAction = nullptr;
    // No ad covered the game, so the guard is lifted at once instead of after the timer.
    m_resumeFromAds = false;
    SystemController::ShowNotice(kNoVideoNotice);
}

void AdsManager::OnRewardedClosed() {
    RestartResumeTimer();
    // Closed without earning the reward: the action doesn't run and no reload is scheduled here.
    // The next rewardedReady call starts a load if one is needed.
    if (!m_rewarded) return;
    // Pay once: a repeated close from the service must not run the reward again.
    m_rewarded = false;
    // Taken out of the member before it runs, so an action that starts another video doesn't have
    // its new callback wiped afterwards.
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
    // Reached only by a value outside the enum; the switch covers each gate.
    return false;
}

bool AdsManager::m_canShowInterstitial() const {
    ConfigLoader* config = ConfigLoader::instance.get();
    if (!config) return false;
    const int coolDown = RemoteConfig::interstitialTimes.GetTime(config->fakeMapLevel());
    // The last time starts at -1, so the cool-down also applies to the first ad: with 30 seconds,
    // a clock of 10 gives 11 and refuses, while 30 gives 31 and passes. The comparison is strict.
    return Now() - m_lastTimeShowInterstitial > static_cast<float>(coolDown);
}

void AdsManager::ShowGatedInterstitial(Gate gate, const std::string& placement, std::function<void(bool)> onComplete) {
    // The order matters: interReady may start a load, so it comes before the level and cool-down
    // tests and an ad can be prepared while those still refuse. During the resume guard it isn't
    // asked at all.
    const bool pass = !m_resumeFromAds && interReady() && LevelGateOpen(gate) && m_canShowInterstitial();
    if (!pass) {
        // A refused ad reports false right away, so callers can continue their flow from the
        // callback in either case.
        if (onComplete) onComplete(false);
        return;
    }
    SystemController::ActiveLoading(true);
    // The callback and the guard are set before Show, so they are in place even if the ad raises
    // its events during the call.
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
    // The cool-down counts from the close, not from the moment the ad appeared, and is set before
    // the callback runs.
    m_lastTimeShowInterstitial = Now();
    RestartResumeTimer();
    auto done = std::move(m_interstitialCompleteEvent);
    m_interstitialCompleteEvent = nullptr;
    if (done) done(true);
    TrackingManager::InterstitialComplete();
    LoadInterstitialAds(kReloadAfterShowSeconds);
}

void AdsManager::OnInterstitialDisplayFailed() {
    SystemController::ActiveLoading(false);
    m_resumeFromAds = false;
    auto done = std::move(m_interstitialCompleteEvent);
    m_interstitialCompleteEvent = nullptr;
    // Reports false like a refusal. The cool-down isn't touched, so a failed ad doesn't delay the
    // next one.
    if (done) done(false);
}

// ---- Banner ----

void AdsManager::UnhookBanner() {
    m_bannerSubs.Clear();
}

void AdsManager::LoadBanner() {
    if (m_bannerReady || !RemoteConfig::showAdBanner) return;
    eng::Log::Info("=========ADS:: BANNER LOADING...");
    if (m_bannerAd) {
        // The old banner's handlers go first, so a late event from it can't change the state of
        // the new one.
        UnhookBanner();
        m_bannerAd.reset();
    }
    svc::BannerOptions options;
    options.adaptive = RemoteConfig::useBannerAdaptive;
    options.position = svc::BannerPosition::BottomCenter;
    // The banner stays hidden after loading until OnBannerLoaded has checked its height.
    options.displayOnLoad = false;
    options.respectSafeArea = false;
    m_bannerAd = svc::Services::ads().CreateBanner(m_bannerAdUnitId, options);
    if (!m_bannerAd) return;
    m_bannerSubs.Add(m_bannerAd->loaded, [this](const svc::AdInfo& info) { OnBannerLoaded(&info); });
    m_bannerSubs.Add(m_bannerAd->loadFailed, this, &AdsManager::OnBannerLoadFailed);
    LoadBannerAds(kBannerLoadDelay);
}

void AdsManager::OnBannerLoaded(const svc::AdInfo* adInfo) {
    eng::Log::Info("=========ADS:: BANNER LOADED");
    m_bannerReady = true;
    // A waiting retry from ShowBanner is no longer needed.
    StopRoutine(m_retryBannerCall);
    // A banner of unknown size counts as fitting. One that is too high is hidden only if the
    // remote setting asks for it.
    const bool fits = !adInfo || !adInfo->size || CheckBannerHeight(*adInfo);
    if (fits || !RemoteConfig::hideHighBanner) ShowBanner();
    else HideBanner();
}

bool AdsManager::CheckBannerHeight(const svc::AdInfo& adInfo) const {
    if (!adInfo.size) return true;
    std::optional<float> scale = canvasHeightScale ? canvasHeightScale() : std::nullopt;
    if (!scale) return true;
    // Scales the height by the screen density over 160: a height of 100 at 320 dpi gives 200,
    // which exceeds the limit of 180 at a canvas scale of 1, while a height of 50 gives 100 and
    // fits.
    const float height = adInfo.size->height * (eng::Device::dpi() / 160.0f);
    return height <= kMaxBannerHeightDp * *scale;
}

void AdsManager::OnBannerLoadFailed(const svc::AdError& error) {
    eng::Log::Info("=========ADS:: BANNER LOAD FAIL::{}", error.message);
    m_bannerReady = false;
    RetryLoadBannerAds();
}

void AdsManager::RetryLoadBannerAds() {
    if (m_bannerReady) return;
    eng::Log::Info("Banner Ad Load Failed. Try again after 3s");
    StopRoutine(m_loadBannerCall);
    // Goes through LoadBanner, which builds a new banner object and returns early if one has
    // become ready or banners were turned off meanwhile.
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
    // Waits 3 seconds and then enters the retry, which waits 3 more before loading, so the load
    // starts about 6 seconds after this call.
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
    // Acts only on the return to the foreground, and only when the configuration exists.
    if (!ConfigLoader::instance || paused) return;
    if (!m_resumeFromAds && !resumeFromNativeAds) {
        AppOpenAdManager* appOpen = AppOpenAdManager::instance.get();
        // The app-open ad has priority when enabled for resuming. If it then has nothing to show,
        // no interstitial takes its place.
        if (appOpen && appOpen->ConfigResumeApp) appOpen->ShowAdIfAvailable();
        else ShowInterstitial("INTERSTITIAL_RESUME", nullptr);
    }
    // Good for one return only; the next one may show an ad again.
    resumeFromNativeAds = false;
}

ENGINE_REGISTER(AdsManager)
} // namespace game
