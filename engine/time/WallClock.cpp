/*
 * Reads the system clock, or a frozen moment when one is set, and converts between Unix seconds,
 * ticks and local calendar fields. The frozen moment and the fixed zone offset are separate
 * optionals under one mutex, so either can be set without the other. Going to local time adds the
 * offset and splits the seconds into a date; going back packs the date into seconds and takes the
 * offset off.
 */
#include "engine/time/WallClock.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <mutex>
#include <optional>

namespace eng {
namespace {
std::mutex g_clockMutex;
std::optional<double> g_fixed;
std::optional<int> g_offset;
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;

// Days from civil date (proleptic Gregorian), after H. Hinnant's algorithm.
std::int64_t DaysFromCivil(int y, unsigned m, unsigned d) {
    // January and February count as months of the year before, which puts the leap day last and
    // spares the day-of-year formula a leap case. For 1970-01-01, y becomes 1969, doy 306 and doe
    // 135080; with era 4 the result is 584388 + 135080 - 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

LocalDate FromEpochSeconds(std::int64_t s) {
    // Rounds down before 1970 too, so rem stays in 0..86399: s = -1 gives day -1 and rem 86399,
    // which is 23:59:59.
    std::int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
    std::int64_t rem = s - days * 86400;
    LocalDate d;
    d.hour = static_cast<int>(rem / 3600);
    d.minute = static_cast<int>((rem % 3600) / 60);
    d.second = static_cast<int>(rem % 60);
    std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned dd = doy - (153 * mp + 2) / 5 + 1;
    const unsigned mm = mp < 10 ? mp + 3 : mp - 9;
    d.year = static_cast<int>(y + (mm <= 2));
    d.month = static_cast<int>(mm);
    d.day = static_cast<int>(dd);
    // Adding 11 keeps a negative remainder positive: day -1 gives 10 % 7 = 3, a Wednesday.
    d.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    d.dayOfYear = static_cast<int>(days - DaysFromCivil(d.year, 1, 1) + 1);
    return d;
}

int OffsetAt(double unix) {
    {
        std::lock_guard lock(g_clockMutex);
        if (g_offset) return *g_offset;
    }
    std::time_t t = static_cast<std::time_t>(std::floor(unix));
    std::tm lt{};
    localtime_r(&t, &lt);
    return static_cast<int>(lt.tm_gmtoff);
}
} // namespace

double WallClock::NowUnix() {
    {
        std::lock_guard lock(g_clockMutex);
        if (g_fixed) return *g_fixed;
    }
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::int64_t WallClock::NowUnixSeconds() { return static_cast<std::int64_t>(std::floor(NowUnix())); }
std::int64_t WallClock::NowTicks() { return UnixToTicks(NowUnix()); }
std::int64_t WallClock::UnixToTicks(double unix) {
    return kUnixEpochTicks + static_cast<std::int64_t>(std::llround(unix * kTicksPerSecond));
}
double WallClock::TicksToUnix(std::int64_t ticks) {
    // Subtracts as integers first, since present-day tick counts are larger than a double can hold
    // exactly.
    return static_cast<double>(ticks - kUnixEpochTicks) / kTicksPerSecond;
}

LocalDate WallClock::ToLocal(double unix) {
    auto s = static_cast<std::int64_t>(std::floor(unix)) + OffsetAt(unix);
    return FromEpochSeconds(s);
}
LocalDate WallClock::NowLocal() { return ToLocal(NowUnix()); }

// Uses year through second; dayOfWeek and dayOfYear play no part. The time fields are summed, so
// hour 24 lands on the next midnight.
double WallClock::FromLocal(const LocalDate& d) {
    std::int64_t local = DaysFromCivil(d.year, static_cast<unsigned>(d.month), static_cast<unsigned>(d.day)) * 86400 +
                         d.hour * 3600 + d.minute * 60 + d.second;
    // The offset of the moment itself; one correction pass covers zone changes.
    double guess = static_cast<double>(local - OffsetAt(static_cast<double>(local)));
    return static_cast<double>(local - OffsetAt(guess));
}

void WallClock::SetFixed(double unix) {
    std::lock_guard lock(g_clockMutex);
    g_fixed = unix;
}
void WallClock::Advance(double seconds) {
    std::lock_guard lock(g_clockMutex);
    // With no frozen moment there is nothing to move, and the call has no effect.
    if (g_fixed) *g_fixed += seconds;
}
void WallClock::SetUtcOffset(int seconds) {
    std::lock_guard lock(g_clockMutex);
    g_offset = seconds;
}
void WallClock::UseSystem() {
    std::lock_guard lock(g_clockMutex);
    g_fixed.reset();
    g_offset.reset();
}
bool WallClock::IsFixed() {
    std::lock_guard lock(g_clockMutex);
    return g_fixed.has_value();
}

} // namespace eng
