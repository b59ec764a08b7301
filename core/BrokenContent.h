#pragma once
// Shipped content the game cannot run without: the loading scene, the main scene and the game
// configuration. The first failure is kept and logged; the frame loop then puts the message on
// screen and ends the run with kExitCode (headless at once, a window once the player closes it),
// instead of a loading screen that waits for ever or an empty game.
#include <string>

namespace game {

class BrokenContent {
public:
    static constexpr int kExitCode = 3;
    // The saved-game folder is held by another running game.
    static constexpr int kFolderInUseExitCode = 4;

    // Logs the failure as an error; the first one is the one shown, and its code ends the run.
    static void Report(const std::string& what, int exitCode = kExitCode);
    static bool failed();
    static int exitCode();
    static const std::string& message();
    static void Clear();

    // Replaces everything on screen with the message.
    static void ShowScreen();
};

} // namespace game
