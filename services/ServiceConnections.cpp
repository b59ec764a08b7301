/*
 * Fills the hooks that the start-up code calls with lambdas that reach the ads, tracking and scene
 * managers. The ads and scene managers are looked up when a hook runs, so they may appear or go
 * away after the binding. Running it again replaces the hooks but keeps a remote-value source that
 * is already set.
 */
#include "services/ServiceConnections.h"

#include "core/GameSceneManager.h"
#include "core/StartupServices.h"
#include "core/SystemController.h"
#include "services/AdsManager.h"
#include "services/RemoteConfigBridge.h"
#include "services/TrackingManager.h"

namespace game {

void ConnectGameServices() {
    StartupServices::showBanner = [] {
        if (AdsManager* ads = AdsManager::api.get()) ads->ShowBanner();
    };
    StartupServices::showInterstitial = [](const std::string& placement, std::function<void(bool)> done) {
        // With no ads manager the callback still gets false, so a caller waiting for the
        // interstitial to finish can go on.
        if (AdsManager* ads = AdsManager::api.get()) ads->ShowInterstitial(placement, std::move(done));
        else if (done) done(false);
    };
    // The caller hears only of a paid-out video; an unpaid one tells it nothing.
    StartupServices::showVideoReward = [](const std::string& placement, std::function<void(bool)> done) {
        AdsManager* ads = AdsManager::api.get();
        if (!ads) {
            SystemController::ShowNotice(AdsManager::kNoVideoNotice);
            return;
        }
        // ShowVideoReward takes a callback without arguments, so this wrapper supplies the true
        // that the hook's caller expects.
        ads->ShowVideoReward(placement, [done = std::move(done)] {
            if (done) done(true);
        });
    };
    StartupServices::impression = [](const std::string& name) { TrackingManager::Impression(name); };
    StartupServices::ingameAction = [](const std::string& key) { TrackingManager::IngameAction(key); };
    StartupServices::skipLevelHome = [](int level, int world) { TrackingManager::SkipLevelHome(level, world); };
    StartupServices::showInterstitialPlayEvent = [](PlayMode mode, int level, bool selected) {
        TrackingManager::ShowInterstitialPlayEvent(mode, level, selected);
    };
    // An empty result tells the ads code that there is no scene manager to ask for a scale.
    AdsManager::canvasHeightScale = []() -> std::optional<float> {
        if (GameSceneManager* m = GameSceneManager::Instance()) return m->CanvasHeightScale();
        return std::nullopt;
    };
    if (!RemoteConfig::source()) ConnectRemoteConfig();
}

} // namespace game
