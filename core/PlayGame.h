#pragma once
// Level starts from the home screen: the run record, an optional interstitial in front, then the
// curtain closes and the game content opens behind it. These belong with the home hub's operations.
#include "core/GameTypes.h"

#include <functional>
#include <string>

namespace game {

struct LevelStarts {
    using Action = std::function<void()>;
    static void PlayGame(int world, int level, PlayMode playMode, Action interstitialCompleteCallback,
                         const std::string& adsInterstitialPlacement);
    static void TransitionSceneGame(Action interstitialCompleteCallback, const std::string& adsInterstitialPlacement);
    static void PlayMegaMode(int level, PlayMode playMode);
    static void SkipLevel();
};

} // namespace game
