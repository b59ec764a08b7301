#pragma once
// Start-up of the platform layer in one call, from what the command line asked: the preference
// store in its folder (held by this game alone), the device profile, input (with the scripted-input file when given).
#include <string>

namespace eng {

struct PlatformOptions {
    std::string dataDir;      // empty: the user's data folder
    std::string profilePath;  // empty: "<dataDir>/device.json" when that file exists
    std::string scriptPath;   // scripted input; empty: none
    bool memoryStore = false; // keep preferences in memory only (tests, throw-away runs)
};

class Platform {
public:
    // False when something asked for could not be used (logged); the layer still runs on defaults.
    static bool Start(const PlatformOptions& o);
    // Commits the store, stops the HTTP worker and lets go of the folder.
    static void Stop();
    // Another running game holds the data folder: the store was opened in memory and this start
    // must leave the folder alone.
    static bool FolderInUse();
};

} // namespace eng
