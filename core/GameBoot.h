#pragma once
// The way in: sets up the catalogue and the bundle provider and builds the loading scene, which
// carries the game on to the main scene and its first content.
#include "core/GameSceneManager.h"

#include <cstdint>
#include <optional>
#include <string>

namespace game {

struct GameBootOptions {
    std::string assetsDir;  // empty: the build's assets folder
    std::string dataDir;    // the preference store's folder when it is not open yet; empty: memory
    bool audio = true;      // install the audio system
    bool tryMixer = true;   // the SDL mixer when a device opens, else the null backend
    // Open this level at once instead of the home (scripted level runs, timed from the start).
    std::optional<FirstLevel> playAtOnce;
    // The random source starts here on every boot: the fixed default lets a run played by the same
    // input (a level's script, a test, a benchmark) meet the same draws; a player's start passes
    // one drawn from the system.
    std::uint64_t randomSeed = kRandomSeed;
    static constexpr std::uint64_t kRandomSeed = 1234;
    // Open the home first instead of the level reached (ignored when playAtOnce names a level).
    bool homeFirst = false;
};

class GameBoot {
public:
    // Call once before the frame loop starts.
    static bool Start(const GameBootOptions& options = {});
    // Registers every shipped template, scene, configuration and bundle with the catalogue.
    static void RegisterContent(const std::string& assetsDir);
    static std::string DefaultAssetsDir();
};

} // namespace game
