#pragma once
// Saved moments and lengths of real-time countdowns, held to the real clock: a start later than
// now (a clock set ahead, since put right) or before the game could have written it is taken as
// now, and a length outside what its countdown holds becomes its default; each is logged. The
// caller stores the sound value back, so a damaged one is said once.
#include <string>

namespace game {

struct SavedClock {
    static constexpr double kFutureTolerance = 300;  // seconds a start may lie ahead (clocks drift)
    static constexpr double kEarliestStart = 1577836800;  // 2020-01-01: no earlier start was ever saved

    // `what` names the countdown in the log line.
    static double Start(const std::string& what, double saved, double now);
    static double Length(const std::string& what, double saved, double def, double max);
    // Seconds as a whole number within [0, max]: a saved double may not fit an integer at all.
    static long long WholeSeconds(double seconds, long long max = 1LL << 40);
};

} // namespace game
