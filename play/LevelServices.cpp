/*
 * Forwards ad requests to hooks that may be unset, and empties the ad and tracking hooks.
 */
#include "play/LevelServices.h"

namespace game {

// With no hook set, onComplete gets false at once, so a caller that continues from the callback is
// not left waiting.
void LevelAds::ShowInterstitial(const std::string& placement, Done onComplete) {
    if (showInterstitial) showInterstitial(placement, std::move(onComplete));
    else if (onComplete) onComplete(false);
}

void LevelAds::ShowLoseInterstitial(const std::string& placement, Done onComplete) {
    if (showLoseInterstitial) showLoseInterstitial(placement, std::move(onComplete));
    else if (onComplete) onComplete(false);
}

// Without a hook the reward is not run.
void LevelAds::ShowVideoReward(const std::string& placement, std::function<void()> reward) {
    if (showVideoReward) showVideoReward(placement, std::move(reward));
}

void LevelAds::ClearAll() {
    showInterstitial = nullptr;
    showLoseInterstitial = nullptr;
    showVideoReward = nullptr;
    resumeFromNativeAds = nullptr;
}

void LevelTracking::ClearAll() {
    // A braced list deduces a single element type, so hooks of different types cannot share a
    // loop; a new hook belongs in the list of its own type.
    for (auto* f : {&startLevel, &failLevel, &skipLevelInGame, &completeLevel, &startLevelPremium, &completeLevelPremium, &reviveLevel})
        *f = nullptr;
    for (auto* f : {&startSurvivalLevel, &startLevelRamadan, &startLevelRedBlue, &startLevelRamadanEvent, &completeLevelRamadan,
                    &completeLevelRedBlue, &completeLevelRamadanEvent, &watchAdReplayRun, &watchAdReplayFly})
        *f = nullptr;
    showInterstitialBackHome = nullptr;
    showImpressionPubscaleRivive = nullptr;
    showInterstitial = nullptr;
    showInterstitialRestart = nullptr;
}

} // namespace game
