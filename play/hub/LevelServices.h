#pragma once
// What the level calls in the ad, analytics and audio services. By default each hook goes to the
// game's service (UseServices); a test puts its recorder in. An empty hook means "not available":
// no ad is shown (callbacks report false at once), no reward is granted, nothing is reported.
#include "core/GameTypes.h"

#include <functional>
#include <string>

namespace game {

struct LevelAds {
    using Done = std::function<void(bool shown)>;
    static inline std::function<void(const std::string& placement, Done onComplete)> showInterstitial;
    static inline std::function<void(const std::string& placement, Done onComplete)> showLoseInterstitial;
    static inline std::function<void(const std::string& placement, std::function<void()> reward)> showVideoReward;
    // The next return of the app from the background shows no ad (a native ad was clicked).
    static inline std::function<void()> resumeFromNativeAds;

    static void ShowInterstitial(const std::string& placement, Done onComplete);
    static void ShowLoseInterstitial(const std::string& placement, Done onComplete);
    static void ShowVideoReward(const std::string& placement, std::function<void()> reward);
    static void UseServices();
    static void ClearAll();
};

struct LevelTracking {
    static inline std::function<void(int level, int world)> startLevel, failLevel, skipLevelInGame, completeLevel,
        startLevelPremium, completeLevelPremium, reviveLevel;
    static inline std::function<void(int level)> startSurvivalLevel, startLevelRamadan, startLevelRedBlue,
        startLevelRamadanEvent, completeLevelRamadan, completeLevelRedBlue, completeLevelRamadanEvent,
        watchAdReplayRun, watchAdReplayFly;
    static inline std::function<void()> showInterstitialBackHome, showImpressionPubscaleRivive;
    static inline std::function<void(const std::string& placement)> showInterstitial;
    static inline std::function<void(const std::string& placement, PlayMode mode, int globalLevel)> showInterstitialRestart;

    // Calls a hook when it is set.
    template <typename F, typename... A> static void Call(const F& hook, A&&... args) {
        if (hook) hook(std::forward<A>(args)...);
    }
    static void UseServices();
    static void ClearAll();
};

// Music and one-shot sounds of the level; the audio layer fills these in.
struct LevelAudio {
    static inline std::function<void(const std::string& clip, bool loop)> playMusic;
    static inline std::function<void(const std::string& sound)> playSound;
    static void PlayMusic(const std::string& clip, bool loop) {
        if (playMusic && !clip.empty()) playMusic(clip, loop);
    }
    static void PlaySound(const std::string& sound) {
        if (playSound) playSound(sound);
    }
    static void UseServices();
    static void ClearAll() {
        playMusic = nullptr;
        playSound = nullptr;
    }
};

} // namespace game
