/*
 * Passes the level's ad, analytics and audio requests through replaceable static hooks to the
 * game's services. The hooks are shared by the whole program: UseServices points a group at
 * AdsManager, TrackingManager or SoundManager, and ClearAll empties it again. Interstitial
 * requests are checked twice, once for an empty hook and once inside the hook for a missing
 * manager, and both cases answer false so the caller can carry on.
 */
#include "play/hub/LevelServices.h"

namespace game {

// Without a hook the callback runs before this method returns, so callers must be ready for an
// immediate answer.
void LevelAds::ShowInterstitial(const std::string& placement, Done onComplete) {
    if (showInterstitial) showInterstitial(placement, std::move(onComplete));
    else if (onComplete) onComplete(false);
}

void LevelAds::ShowLoseInterstitial(const std::string& placement, Done onComplete) {
    if (showLoseInterstitial) showLoseInterstitial(placement, std::move(onComplete));
    else if (onComplete) onComplete(false);
}

// There is no failure callback: without a hook the reward is dropped unrun, so nothing may wait
// for it.
void LevelAds::ShowVideoReward(const std::string& placement, std::function<void()> reward) {
    if (showVideoReward) showVideoReward(placement, std::move(reward));
}

// resumeFromNativeAds has no wrapper like the three above, so its callers must test it first;
// calling an empty std::function throws.
void LevelAds::ClearAll() {
    showInterstitial = nullptr;
    showLoseInterstitial = nullptr;
    showVideoReward = nullptr;
    resumeFromNativeAds = nullptr;
}

// The hooks are grouped by signature because a braced list in a range-for needs a single pointer
// type. A new hook belongs in the list that matches its arguments.
void LevelTracking::ClearAll() {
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

#include "core/AudioHelper.h"
#include "core/SoundManager.h"
#include "services/AdsManager.h"
#include "services/TrackingManager.h"

namespace game {

// Each lambda looks the manager up when it is called, not when it is installed, so the hooks can
// be set before the manager exists.
void LevelAds::UseServices() {
    showInterstitial = [](const std::string& placement, Done done) {
        if (AdsManager* ads = AdsManager::api.get()) ads->ShowInterstitial(placement, std::move(done));
        else if (done) done(false);
    };
    showLoseInterstitial = [](const std::string& placement, Done done) {
        if (AdsManager* ads = AdsManager::api.get()) ads->ShowLoseInterstitial(placement, std::move(done));
        else if (done) done(false);
    };
    showVideoReward = [](const std::string& placement, std::function<void()> reward) {
        if (AdsManager* ads = AdsManager::api.get()) ads->ShowVideoReward(placement, std::move(reward));
    };
    resumeFromNativeAds = [] {
        if (AdsManager* ads = AdsManager::api.get()) ads->resumeFromNativeAds = true;
    };
}

// Must run before the first event worth reporting, because Call skips an empty hook silently.
void LevelTracking::UseServices() {
    startLevel = &TrackingManager::StartLevel;
    failLevel = &TrackingManager::FailLevel;
    skipLevelInGame = &TrackingManager::SkipLevelInGame;
    completeLevel = &TrackingManager::CompleteLevel;
    startLevelPremium = &TrackingManager::StartLevelPremium;
    completeLevelPremium = &TrackingManager::CompleteLevelPremium;
    reviveLevel = &TrackingManager::ReviveLevel;
    startSurvivalLevel = &TrackingManager::StartSurvivalLevel;
    startLevelRamadan = &TrackingManager::StartLevelRamadan;
    startLevelRedBlue = &TrackingManager::StartLevelRedBlue;
    startLevelRamadanEvent = &TrackingManager::StartLevelRamadanEvent;
    completeLevelRamadan = &TrackingManager::CompleteLevelRamadan;
    completeLevelRedBlue = &TrackingManager::CompleteLevelRedBlue;
    completeLevelRamadanEvent = &TrackingManager::CompleteLevelRamadanEvent;
    watchAdReplayRun = &TrackingManager::WatchAdReplayRun;
    watchAdReplayFly = &TrackingManager::WatchAdReplayFly;
    showInterstitialBackHome = &TrackingManager::ShowInterstitialBackHome;
    showImpressionPubscaleRivive = &TrackingManager::ShowImpressionPubscaleRivive;
    showInterstitial = [](const std::string& placement) { TrackingManager::ShowInterstitial(placement); };
    showInterstitialRestart = &TrackingManager::ShowInterstitialRestart;
}

// Both hooks end in SoundManager::PlaySound. Empty clip names are filtered out by PlayMusic before
// they get here, but PlaySound passes an empty name on.
void LevelAudio::UseServices() {
    playMusic = [](const std::string& clip, bool loop) { SoundManager::PlaySound(clip, loop, true); };
    playSound = [](const std::string& sound) { SoundManager::PlaySound(sound); };
}

} // namespace game
