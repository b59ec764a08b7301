/*
 * Checks the conversions that refuse a value rather than wrap or cut it: double to integer, JSON
 * value to C++ type, JSON member with a default, and an addition that stops at the limits of int.
 * A refused conversion gives an empty optional, while JsonMember gives the caller's default and
 * logs a member that is present but unusable. The tests share no state, and log lines are counted
 * within one LogCapture.
 */
#include "engine/base/Checked.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <limits>

using Json = nlohmann::json;

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// The fraction is dropped towards zero before the range counts: 2147483647.9 still gives kMax,
// while 2147483648.0 gives nothing.
TEST(Checked, DoublesBecomeIntegersOnlyWhenTheyFit) {
    struct Case {
        double in;
        std::optional<int> out;
    } cases[] = {
        {0.0, 0},         {-0.0, 0},           {2.9, 2},           {-2.9, -2},
        {2147483647.0, kMax}, {2147483647.9, kMax}, {2147483648.0, {}}, {-2147483648.0, kMin},
        {-2147483649.0, {}},  {1e20, {}},          {-1e300, {}},
        {std::numeric_limits<double>::infinity(), {}}, {std::numeric_limits<double>::quiet_NaN(), {}},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::ToInteger<int>(c.in), c.out) << c.in;
    EXPECT_EQ(eng::ToInteger<long long>(9.2e18), 9200000000000000000LL);
    // The largest long long is about 9.22e18, so 9.2e18 fits and 9.3e18 does not.
    EXPECT_EQ(eng::ToInteger<long long>(9.3e18), std::nullopt);
    EXPECT_EQ(eng::ToInteger<std::uint32_t>(-1.0), std::nullopt);
    EXPECT_EQ(eng::ToInteger<std::uint32_t>(4294967295.0), 4294967295u);
}

TEST(Checked, JsonValuesOfTheWrongKindOrRangeGiveNothing) {
    EXPECT_EQ(eng::JsonAs<int>(Json(7)), 7);
    EXPECT_EQ(eng::JsonAs<int>(Json(7.0)), 7);
    EXPECT_EQ(eng::JsonAs<int>(Json(1e20)), std::nullopt);
    // This is 2 to the power 32, whose low 32 bits are all zero, so a plain narrowing would pass
    // it off as 0; the next value would likewise turn into -1.
    EXPECT_EQ(eng::JsonAs<int>(Json(4294967296LL)), std::nullopt);
    EXPECT_EQ(eng::JsonAs<int>(Json(18446744073709551615ULL)), std::nullopt);
    EXPECT_EQ(eng::JsonAs<int>(Json("7")), std::nullopt);
    EXPECT_EQ(eng::JsonAs<bool>(Json(1)), std::nullopt);
    EXPECT_EQ(eng::JsonAs<float>(Json(1e300)), std::nullopt);
    EXPECT_EQ(eng::JsonAs<double>(Json(1e300)), 1e300);
    EXPECT_EQ(eng::JsonAs<std::string>(Json(5)), std::nullopt);
    EXPECT_EQ(eng::JsonAs<std::string>(Json("from")), "from");
}

TEST(Checked, AMemberOfTheWrongKindIsLoggedAndReadsTheDefault) {
    test::LogCapture log;
    const Json j = Json::parse(R"({"from": 5, "ok": true, "count": 1e20})");
    EXPECT_EQ(eng::JsonMember<std::string>(j, "from", "none", "push message"), "none");
    EXPECT_TRUE(log.Contains("push message: 'from' holds 5 where a text was expected"));
    EXPECT_EQ(eng::JsonMember(j, "ok", false, "x"), true);
    EXPECT_EQ(eng::JsonMember(j, "count", 3, "x"), 3);
    // One line is for 'from', of the wrong kind, and one for 'count', whose 1e20 is a number but
    // too large for an int; 'ok' adds none.
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(eng::JsonMember(j, "absent", 4, "x"), 4);  // absent is not a fault
    // An array has no members by name, so it reads as absent: the default comes back and no line
    // is logged.
    EXPECT_EQ(eng::JsonMember(Json::array(), "from", 4, "x"), 4);
    EXPECT_EQ(log.lines().size(), 2u);
}

TEST(Checked, SaturatingAddHoldsAtTheEnds) {
    // The true sum is 2147483694, 47 past kMax, so the result stops at kMax.
    EXPECT_EQ(eng::SaturatingAdd(2147483600, 94), kMax);
    EXPECT_EQ(eng::SaturatingAdd(kMax, kMax), kMax);
    EXPECT_EQ(eng::SaturatingAdd(kMin, -1), kMin);
    EXPECT_EQ(eng::SaturatingAdd(kMin, kMax), -1);
    EXPECT_EQ(eng::SaturatingAdd(40, -47), -7);
}

} // namespace
