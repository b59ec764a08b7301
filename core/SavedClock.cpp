/*
 * Checks start times and lengths that were saved earlier before a countdown uses them: an
 * implausible one is logged and replaced by the current time or a default.
 */
#include "core/SavedClock.h"

#include "engine/base/Log.h"

#include <cmath>

namespace game {

double SavedClock::Start(const std::string& what, double saved, double now) {
    if (saved > now + kFutureTolerance) {
        eng::Log::Warning("{}: the saved start lies {:.0f} s ahead of the clock (a clock that was set ahead?); the countdown "
                          "runs from now",
                          what, saved - now);
        return now;
    }
    // Written as a negated comparison so that NaN, which fails every ordering test and so passes
    // the check above, is caught here.
    if (!(saved >= kEarliestStart)) {
        eng::Log::Warning("{}: the saved start {} is no time the game wrote; the countdown runs from now", what, saved);
        return now;
    }
    return saved;
}

double SavedClock::Length(const std::string& what, double saved, double def, double max) {
    if (saved > 0 && saved <= max) return saved;
    eng::Log::Warning("{}: the saved length {} s is outside 0..{} s; the countdown takes {} s", what, saved, max, def);
    return def;
}

long long SavedClock::WholeSeconds(double seconds, long long max) {
    if (!(seconds > 0)) return 0;  // NaN too
    // Capped before the cast, since converting a double too large for the integer type is
    // undefined.
    if (seconds >= static_cast<double>(max)) return max;
    return static_cast<long long>(std::floor(seconds));
}

} // namespace game
