#pragma once
// What the command line asks of a run.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::optional<int> exitAfterLevels;  // stop once this many levels have started
    std::string dataDir;
    std::string assetsDir;         // the game's content; empty: the built-in folder
    std::string screenshot;        // a PNG path
    std::optional<long long> screenshotFrame;
    std::string script;            // scripted input
    std::string services;          // scripted service answers
    std::optional<std::uint64_t> seed;  // the random source's seed; none: fixed for a script, else the system's entropy
    int width = 960, height = 540;  // the window or the headless screen
    bool quiet = false;
    bool playAtOnce = false;       // open the level reached at once, whatever the remote switch says
    bool home = false;             // open the home at once instead of the level reached
    bool help = false;
    std::vector<std::string> errors;

    // The longest run --seconds accepts (about 31 years), so that it always has a frame count.
    static constexpr double kMaxSeconds = 1e9;

    static AppOptions Parse(int argc, char** argv);
    static const char* Usage();
};
