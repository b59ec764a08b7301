#pragma once
// The device's calendar clock, injectable so tests can stand at any moment.
#include <cstdint>
#include <functional>
#include <string>

namespace eng {

struct LocalDate {
    int year = 1970, month = 1, day = 1;     // month 1..12
    int hour = 0, minute = 0, second = 0;
    int dayOfWeek = 4;                        // 0 = Sunday
    int dayOfYear = 1;                        // 1..366
};

class WallClock {
public:
    // Unix seconds (UTC), with fractions.
    static double NowUnix();
    static std::int64_t NowUnixSeconds();
    // 100 ns ticks since 0001-01-01 (the .NET convention some saved keys use).
    static std::int64_t NowTicks();
    static std::int64_t UnixToTicks(double unixSeconds);
    static double TicksToUnix(std::int64_t ticks);
    // Local calendar fields of a moment (the device's time zone, or the fixed offset a test set).
    static LocalDate ToLocal(double unixSeconds);
    static LocalDate NowLocal();
    // Unix seconds of a local calendar moment.
    static double FromLocal(const LocalDate& d);

    // Tests: freeze the clock at a moment (advanced by Advance) and fix the zone offset in seconds.
    static void SetFixed(double unixSeconds);
    static void Advance(double seconds);
    static void SetUtcOffset(int seconds);
    static void UseSystem();
    static bool IsFixed();
};

} // namespace eng
