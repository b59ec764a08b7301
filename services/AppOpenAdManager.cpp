#include "services/AppOpenAdManager.h"

#include "core/ConfigLoader.h"
#include "core/RemoteConfig.h"
#include "core/SystemController.h"
#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/time/WallClock.h"

namespace game {

ENGINE_REGISTER_COMPONENT(AppOpenAdManager);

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
    if (eng::Device::IsEditor()) showFirstOpen = true;
    SystemController::initAppOpenEvent.Add(this, &AppOpenAdManager::OnInit);
    SystemController::loadingCompleteEvent.Add(this, &AppOpenAdManager::OnLoadingComplete);
}

void AppOpenAdManager::OnDestroy() {
    SystemController::initAppOpenEvent.RemoveOwner(this);
    SystemController::loadingCompleteEvent.RemoveOwner(this);
    instance.Release(this);
}

bool AppOpenAdManager::IsAdAvailable() const {
    return ad && eng::WallClock::NowUnix() - loadTime < kFreshSeconds;
}

void AppOpenAdManager::OnLoadingComplete() { showFirstOpen = true; }

void AppOpenAdManager::OnInit() {
    IConsent* consent = OutsideServices::consent;
    if (!consent) {
        eng::Log::Warning("AOA - no consent service on this device; app-open ads are off");
        return;
    }
    consent->UpdateConsentInfo(Guard(this, [](AppOpenAdManager* s, std::optional<std::string> error) {
        s->OnConsentInfoUpdated(std::move(error));
    }));
}

void AppOpenAdManager::OnConsentInfoUpdated(std::optional<std::string> error) {
    if (error) {
        eng::Log::Error("AOA - consent update failed: {}", *error);
        return;
    }
    IConsent* consent = OutsideServices::consent;
    if (!consent) return;
    // The game stands still while the form may be up.
    eng::Time::setTimeScale(0);
    consent->LoadAndShowFormIfRequired(Guard(this, [](AppOpenAdManager* s, std::optional<std::string> formError) {
        s->OnConsentFormDismissed(std::move(formError));
    }));
}

void AppOpenAdManager::OnConsentFormDismissed(std::optional<std::string> formError) {
    eng::Time::setTimeScale(1);
    if (formError) {
        eng::Log::Error("AOA - consent form failed: {}", *formError);
        return;
    }
    IConsent* consent = OutsideServices::consent;
    if (!consent || !consent->CanRequestAds()) return;
    if (!RemoteConfig::showAppOpen) return;
    IAppOpenAds* service = OutsideServices::appOpen;
    if (!service) {
        eng::Log::Warning("AOA - no app-open ad service on this device");
        return;
    }
    service->Initialize(Guard(this, [](AppOpenAdManager* s) {
        s->m_initStatus = true;
        s->LoadAOA();
    }));
}

void AppOpenAdManager::LoadAOA() {
    eng::Log::Info("Start request Open App Ads Tier {}", tierIndex);
    IAppOpenAds* service = OutsideServices::appOpen;
    if (!service) return;
    service->Load(ID_TIER_1(), Guard(this, [](AppOpenAdManager* s, std::shared_ptr<IAppOpenAd> loaded,
                                              std::optional<std::string> error) {
                      s->OnAdLoaded(std::move(loaded), std::move(error));
                  }));
}

void AppOpenAdManager::OnAdLoaded(std::shared_ptr<IAppOpenAd> loaded, std::optional<std::string> error) {
    if (error || !loaded) {
        eng::Log::Info("Failed to load the ad. (reason: {0}), tier {1}", error.value_or("no ad"), tierIndex);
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
    loadTime = eng::WallClock::NowUnix();
    if (!showFirstOpen && configOpenApp) {
        ShowAdIfAvailable();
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
    if (config->fakeMapLevel() <= RemoteConfig::levelShowAppOpen) return;

    std::shared_ptr<IAppOpenAd> shown = ad;
    IAppOpenAd::Callbacks cb;
    cb.opened = Guard(this, [](AppOpenAdManager* s) {
        eng::Log::Info("AOA - App open ad full screen content opened.");
        s->isShowingAd = true;
    });
    cb.closed = Guard(this, [](AppOpenAdManager* s) {
        eng::Log::Info("AOA - App open ad full screen content closed.");
        s->ad.reset();
        s->isShowingAd = false;
        s->LoadAOA();
    });
    cb.failedToOpen = Guard(this, [](AppOpenAdManager* s, const std::string& message) {
        eng::Log::Error("AOA - App open ad failed to open full screen content with error : {}", message);
        s->ad.reset();
        s->LoadAOA();
    });
    shown->SetCallbacks(std::move(cb));
    shown->Show();
}

} // namespace game
