/*
 * Obtains consent, then loads an app-open ad and shows it at start-up or on request. Control runs
 * through a chain of callbacks: consent update, consent form, service start, load, and show; a
 * consent error or refusal ends it early. showFirstOpen decides whether a freshly loaded ad opens
 * by itself, and m_initStatus whether ads can be requested at all. Closing an ad, or failing to
 * open it, drops it and loads the next one.
 */
#include "services/AppOpenAdManager.h"

#include "core/ConfigLoader.h"
#include "core/RemoteConfig.h"
#include "core/SystemController.h"
#include "engine/base/Log.h"
#include "engine/event/MainThread.h"
#include "engine/platform/Device.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"
#include "services/standin/Services.h"

namespace game {


namespace {
// A callback that does nothing once the manager is gone.
template <typename F> auto Guard(AppOpenAdManager* self, F f) {
    eng::Ref<AppOpenAdManager> ref(self);
    return [ref, f](auto&&... a) {
        if (AppOpenAdManager* s = ref.get()) f(s, std::forward<decltype(a)>(a)...);
    };
}
} // namespace

void AppOpenAdManager::Awake() {
    eng::DontDestroyOnLoad(&gameObject());
    instance.ClaimLast(this);
    // Counts the first showing as done, so an ad loaded in the editor doesn't open by itself.
    if (eng::Device::IsEditor()) showFirstOpen = true;
    m_subs.Add(SystemController::initAppOpenEvent, this, &AppOpenAdManager::OnInit);
    m_subs.Add(SystemController::loadingCompleteEvent, this, &AppOpenAdManager::OnLoadingComplete);
}

void AppOpenAdManager::OnDestroy() {
    m_subs.Clear();
    m_shownSubs.Clear();
    instance.Release(this);
}

void AppOpenAdManager::DropAd() {
    // Called from the ad's own events: it is released a frame later, not while it raises.
    eng::MainThread::Post([old = std::move(ad)] {});
    ad.reset();
}

bool AppOpenAdManager::IsAdAvailable() const {
    // An ad expires kFreshSeconds after its load; at exactly that age it no longer counts.
    return ad && eng::WallClock::NowUnix() - loadTime < kFreshSeconds;
}

// Once loading is over, an ad that arrives late must not pop up over the game by itself.
void AppOpenAdManager::OnLoadingComplete() { showFirstOpen = true; }

void AppOpenAdManager::OnInit() {
    svc::Services::consent().RequestInfoUpdate(
        Guard(this, [](AppOpenAdManager* s, const std::string& error) { s->OnConsentInfoUpdated(error); }));
}

void AppOpenAdManager::OnConsentInfoUpdated(const std::string& error) {
    if (!error.empty()) {
        eng::Log::Error("AOA - consent update failed: {}", error);
        // m_initStatus stays false, so a later ShowAdIfAvailable starts the consent flow again.
        return;
    }
    // The game stands still while the form may be up.
    eng::Time::setTimeScale(0);
    svc::Services::consent().LoadAndShowFormIfRequired(
        Guard(this, [](AppOpenAdManager* s, const std::string& formError) { s->OnConsentFormDismissed(formError); }));
}

void AppOpenAdManager::OnConsentFormDismissed(const std::string& formError) {
    // Comes before the error check, so the game runs again whatever the form's outcome.
    eng::Time::setTimeScale(1);
    if (!formError.empty()) {
        eng::Log::Error("AOA - consent form failed: {}", formError);
        return;
    }
    if (!svc::Services::consent().CanRequestAds()) return;
    if (!RemoteConfig::showAppOpen) return;
    svc::Services::appOpenAds().Initialize(Guard(this, [](AppOpenAdManager* s) {
        s->m_initStatus = true;
        s->LoadAOA();
    }));
}

void AppOpenAdManager::LoadAOA() {
    eng::Log::Info("Start request Open App Ads Tier {}", tierIndex);
    svc::Services::appOpenAds().Load(
        ID_TIER_1(), Guard(this, [](AppOpenAdManager* s, std::shared_ptr<svc::AppOpenAd> loaded,
                                    const svc::AdError* error) { s->OnAdLoaded(std::move(loaded), error); }));
}

void AppOpenAdManager::OnAdLoaded(std::shared_ptr<svc::AppOpenAd> loaded, const svc::AdError* error) {
    if (error || !loaded) {
        eng::Log::Info("Failed to load the ad. (reason: {0}), tier {1}", error ? error->message : "no ad", tierIndex);
        // A failure moves on to the next tier and loads at once. After tiers 1, 2 and 3 have
        // failed, the index returns to 1 and the round ends instead of looping.
        ++tierIndex;
        if (tierIndex > 3) {
            tierIndex = 1;
            return;
        }
        LoadAOA();
        return;
    }
    ad = std::move(loaded);
    tierIndex = 1;
    // Must be set before ShowAdIfAvailable, which judges the ad's age by it.
    loadTime = eng::WallClock::NowUnix();
    if (!showFirstOpen && configOpenApp) {
        ShowAdIfAvailable();
        // Set even if the call above decided not to show, so the automatic opening is tried only
        // once.
        showFirstOpen = true;
    }
}

void AppOpenAdManager::ShowAdIfAvailable() {
    if (!m_initStatus) {
        OnInit();
        return;
    }
    ConfigLoader* config = ConfigLoader::instance.get();
    if (!config || config->worlds().empty() || !IsAdAvailable() || isShowingAd) return;
    // The limit itself is excluded: with a setting of 5, level 5 shows nothing and level 6 does.
    if (config->fakeMapLevel() <= RemoteConfig::levelShowAppOpen) return;

    // Holds the ad alive through Show, even if one of its events drops the member during the call.
    std::shared_ptr<svc::AppOpenAd> shown = ad;
    // An ad that is shown again would otherwise get its handlers twice.
    m_shownSubs.Clear();
    m_shownSubs.Add(shown->opened, [this] {
        eng::Log::Info("AOA - App open ad full screen content opened.");
        isShowingAd = true;
    });
    m_shownSubs.Add(shown->closed, [this] {
        eng::Log::Info("AOA - App open ad full screen content closed.");
        // The used ad is dropped before the next load, so it can't be offered again meanwhile.
        DropAd();
        isShowingAd = false;
        LoadAOA();
    });
    m_shownSubs.Add(shown->failedToOpen, [this](const svc::AdError& e) {
        eng::Log::Error("AOA - App open ad failed to open full screen content with error : {}", e.message);
        DropAd();
        LoadAOA();
    });
    shown->Show();
}

ENGINE_REGISTER(AppOpenAdManager)
} // namespace game
