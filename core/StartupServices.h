#pragma once
// What start-up, the scene switch and the level starts ask of the ad and analytics services. The
// services layer binds these; unbound, ads are refused at once and analytics calls are dropped.
#include "core/GameTypes.h"

#include <functional>
#include <string>

namespace game {

struct StartupServices {
    // AdsManager::ShowBanner.
    static inline std::function<void()> showBanner;
    // AdsManager::ShowInterstitial(placement, onComplete(shown)).
    static inline std::function<void(const std::string&, std::function<void(bool)>)> showInterstitial;
    // AdsManager::ShowVideoReward(placement, onComplete(earned)).
    static inline std::function<void(const std::string&, std::function<void(bool)>)> showVideoReward;
    // TrackingManager::Impression(name), IngameAction(name), SkipLevelHome(level, world),
    // ShowInterstitialPlayEvent(mode, level, flag).
    static inline std::function<void(const std::string&)> impression;
    static inline std::function<void(const std::string&)> ingameAction;
    static inline std::function<void(int, int)> skipLevelHome;
    static inline std::function<void(PlayMode, int, bool)> showInterstitialPlayEvent;

    static void ShowBanner() {
        if (showBanner) showBanner();
    }
    static void ShowInterstitial(const std::string& placement, std::function<void(bool)> done) {
        if (showInterstitial) showInterstitial(placement, std::move(done));
        else done(false);
    }
    static void ShowVideoReward(const std::string& placement, std::function<void(bool)> done) {
        if (showVideoReward) showVideoReward(placement, std::move(done));
        else done(false);
    }
    static void Impression(const std::string& name) {
        if (impression) impression(name);
    }
    static void IngameAction(const std::string& name) {
        if (ingameAction) ingameAction(name);
    }
    static void Clear() {
        showBanner = nullptr;
        showInterstitial = nullptr;
        showVideoReward = nullptr;
        impression = nullptr;
        ingameAction = nullptr;
        skipLevelHome = nullptr;
        showInterstitialPlayEvent = nullptr;
    }
};

} // namespace game
