#pragma once
// Consent for personalised ads, then one app-open ad kept loaded: shown at a cold start while the
// loading screen is up, and on a return from the background when the ads service asks.
#include "engine/assets/Fields.h"
#include "engine/event/Subscriptions.h"
#include "engine/scene/Component.h"
#include "engine/scene/Singleton.h"
#include "services/standin/Ads.h"

#include <memory>
#include <string>

namespace game {

class AppOpenAdManager : public eng::Behaviour {
public:
    ENGINE_COMPONENT(AppOpenAdManager, eng::Behaviour)

    // Each new instance replaces the previous one.
    static inline eng::SingletonSlot<AppOpenAdManager> instance;

    static constexpr double kFreshSeconds = 4 * 3600.0;

    // The build's app-open unit identifier; all three load attempts request it.
    std::string adUnitId;
    const std::string& ID_TIER_1() const { return adUnitId; }
    const std::string& ID_TIER_2() const { return adUnitId; }
    const std::string& ID_TIER_3() const { return adUnitId; }

    std::shared_ptr<svc::AppOpenAd> ad;
    double loadTime = 0;  // UTC unix seconds
    bool isShowingAd = false;
    bool showFirstOpen = false;
    bool configOpenApp = true;
    bool ConfigResumeApp = true;
    int tierIndex = 1;

    static void DeclareFields(eng::FieldSet<AppOpenAdManager>& f) {
        ENGINE_FIELDS(f, adUnitId, configOpenApp, ConfigResumeApp);
    }

    void Awake() override;
    void OnDestroy() override;

    bool IsAdAvailable() const;
    bool initStatus() const { return m_initStatus; }

    void OnInit();
    void OnLoadingComplete();
    void ShowAdIfAvailable();
    void LoadAd() { LoadAOA(); }
    void LoadAOA();
    // An empty text is success.
    void OnConsentInfoUpdated(const std::string& error);

private:
    void DropAd();
    void OnConsentFormDismissed(const std::string& formError);
    void OnAdLoaded(std::shared_ptr<svc::AppOpenAd> loaded, const svc::AdError* error);
    bool m_initStatus = false;
    eng::Subscriptions m_subs, m_shownSubs;  // the hub's; the ad on screen's
};

} // namespace game
