/*
 * Checks the platform helpers against tables of fixed inputs and expected results, then the device
 * profile and platform start-up. Malformed input is expected to fail softly, with a plain
 * fallback, an empty result or the old value left in place, and often a log entry. The device
 * state is static and outlives a test, which is why the tests that touch it run in a fixture that
 * resets it afterwards.
 */
#include "engine/platform/Device.h"
#include "engine/platform/Format.h"
#include "engine/platform/JsonRecord.h"
#include "engine/platform/Md5.h"
#include "tests/support/EngineFixture.h"

using eng::Format;

namespace {

TEST(Format, NumbersByCulture) {
    struct Case { long long v; const char* fmt; const char* culture; const char* want; };
    // An empty culture groups digits as en-US does, while vi swaps the two separators. D pads the
    // digits and leaves the sign out of the width, so -5 with D3 becomes -005. The largest long
    // long must stay an integer throughout: a double would round it up to end in 808.
    const Case cases[] = {
        {1234567, "N0", "en-US", "1,234,567"}, {1234567, "N0", "vi", "1.234.567"}, {1234567, "N0", "", "1,234,567"},
        {-1234567, "N0", "vi-VN", "-1.234.567"}, {999, "N0", "en-US", "999"}, {1000, "N0", "vi", "1.000"},
        {0, "N0", "vi", "0"}, {7, "D2", "", "07"}, {123, "D2", "", "123"}, {-5, "D3", "", "-005"},
        {1234567, "N2", "vi", "1.234.567,00"}, {42, "G", "", "42"}, {42, "", "", "42"},
        {9223372036854775807LL, "N0", "en-US", "9,223,372,036,854,775,807"},
    };
    for (auto& c : cases) EXPECT_EQ(Format::Number(c.v, c.fmt, c.culture), c.want) << c.v << " " << c.fmt << " " << c.culture;
    EXPECT_EQ(Format::Number(1234.5, "N1", "vi"), "1.234,5");
    // Rounding to two places leaves zero, and the minus sign must go with it.
    EXPECT_EQ(Format::Number(-0.004, "F2", ""), "0.00");
    EXPECT_EQ(Format::Number(2.5, "F0", ""), "2");  // banker's-free rounding of printf: 2.5 -> "2"
}

TEST(Format, UnknownNumberFormatIsLoggedAndPlain) {
    test::LogCapture log;
    EXPECT_EQ(Format::Number(12345LL, "Q7", "en-US"), "12345");
    EXPECT_TRUE(log.Contains("unknown number format"));
}

TEST(Format, CompositeClockTexts) {
    EXPECT_EQ(Format::Composite("{0:D2}", {7}), "07");
    EXPECT_EQ(Format::Composite("{0:D2}:{1:D2}", {5, 0}), "05:00");
    EXPECT_EQ(Format::Composite("{0:D2}:{1:D2}:{2:D2}", {1, 1, 1}), "01:01:01");
    // Doubled braces stand for literal ones, so the text reads as an opening brace, argument 0 and
    // a closing brace.
    EXPECT_EQ(Format::Composite("{{{0}}} x{1:N0}", {3, 12000}, "vi"), "{3} x12.000");
    test::LogCapture log;
    EXPECT_EQ(Format::Composite("{0}:{1}", {4}), "4:{1}");
    EXPECT_TRUE(log.Contains("names argument"));
}

TEST(Format, DatesWriteAndParseExactly) {
    eng::LocalDate d;
    d.year = 2026; d.month = 3; d.day = 9; d.hour = 18; d.minute = 5; d.second = 7;
    EXPECT_EQ(Format::Date(d, "MM/dd/yyyy"), "03/09/2026");
    EXPECT_EQ(Format::Date(d, "HH:mm:ss"), "18:05:07");
    EXPECT_EQ(Format::Date(d, "hh:mm"), "06:05");

    // The parser also derives the calendar fields: 31 days of January plus 29 make day 60, counted
    // from 1, and weekdays count from Sunday as 0.
    auto p = Format::ParseDate("02/29/2024", "MM/dd/yyyy");
    ASSERT_TRUE(p);
    EXPECT_EQ(p->dayOfYear, 60);
    EXPECT_EQ(p->dayOfWeek, 4);  // a Thursday
    auto q = Format::ParseDate("12/31/2023", "MM/dd/yyyy");
    ASSERT_TRUE(q);
    EXPECT_EQ(q->dayOfYear, 365);
    EXPECT_EQ(q->dayOfWeek, 0);  // a Sunday
    // Widths, separators and length must match the pattern exactly, down to a trailing space, and
    // the day must exist: 2023 has no February 29 and April has no 31st.
    for (const char* bad : {"25/12/2026", "02/29/2023", "2/9/2026", "03-09-2026", "03/09/2026 ", "", "aa/bb/cccc",
                            "13/01/2026", "00/10/2026", "04/31/2026"})
        EXPECT_FALSE(Format::ParseDate(bad, "MM/dd/yyyy")) << bad;
}

TEST(Format, DurationsDropWhatTheirPatternLacks) {
    EXPECT_EQ(Format::Duration(300, "mm:ss"), "05:00");
    // 3725 seconds are 1 h 2 min 5 s. The pattern has no hour, so the hour is dropped, not folded
    // into the minutes as 62:05.
    EXPECT_EQ(Format::Duration(3600 + 125, "mm:ss"), "02:05");
    EXPECT_EQ(Format::Duration(86400 + 3661, "hh:mm:ss"), "01:01:01");
    EXPECT_EQ(Format::Duration(86400 + 3661, "d hh:mm:ss"), "1 01:01:01");
    EXPECT_EQ(Format::Duration(-65, "mm:ss"), "-01:05");
}

TEST(Md5, TestVectorsInUpperCaseHex) {
    struct Case { const char* in; const char* want; };
    const Case cases[] = {
        {"", "D41D8CD98F00B204E9800998ECF8427E"},
        {"a", "0CC175B9C0F1B6A831C399E269772661"},
        {"abc", "900150983CD24FB0D6963F7D28E17F72"},
        {"message digest", "F96B697D7CB7938D525A2F31AAF161D0"},
        {"abcdefghijklmnopqrstuvwxyz", "C3FCD3D76192E4007DFB496CCA67E13B"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57EDF4A22BE3C955AC49DA2E2107B67A"},
    };
    for (auto& c : cases) EXPECT_EQ(eng::Md5Hex(c.in), c.want) << c.in;
    const unsigned char bytes[] = {0, 1, 2, 255};
    // The buffer starts with a zero byte, so the digest must go by the length passed in and not
    // stop at a terminator.
    EXPECT_EQ(eng::Md5Hex(bytes, sizeof bytes), "0416DAB819887333AF831F8C765AC2AE");
    // Every way the padding can fall: the length in the same block, in one more, on a block's edge.
    const std::pair<std::size_t, const char*> lengths[] = {
        {55, "0D7AE056B2F015CD7DC67494EFD658F1"},  {56, "31FCFB5165169EB55898E7E4CF34D19A"},
        {63, "1B30C0670C15E7DA3C2BA7BCE77EBE99"},  {64, "A2EAF6295C32ADC403865FD96A2F182B"},
        {65, "EBA2CCE0CA8DF47E62414A736B3105A2"},  {119, "B05187E08DA41FA3EF16BD56AFAAFD99"},
        {120, "62AF9B597A9F55E16AB2B897387FC052"}, {128, "3E8C1CCBD71838EF3DF4B72E57FB9BF6"},
    };
    // MD5 works on 64-byte blocks and appends a marker byte and an 8-byte length. 55 + 9 = 64 just
    // fits one block, while 56 needs a second; 119 and 120 repeat this one block later.
    for (auto [n, want] : lengths) {
        std::string text;
        for (std::size_t i = 0; i < n; ++i) text.push_back(static_cast<char>('a' + i % 26));
        EXPECT_EQ(eng::Md5Hex(text), want) << n << " bytes";
    }
}

struct CoolDown {
    int level_start = 0;
    int level_end = 0;
    int time = 60;
};
ENGINE_JSON_RECORD(CoolDown, level_start, level_end, time)
struct CoolDownTable {
    std::vector<CoolDown> data;
};
ENGINE_JSON_RECORD(CoolDownTable, data)

TEST(JsonRecord, FillsByFieldNameAndFailsSoft) {
    test::LogCapture log;
    CoolDownTable t;
    ASSERT_TRUE(eng::ReadJsonRecord(R"({"data":[{"level_start":1,"level_end":10,"time":30},{"level_end":20,"extra":1}]})",
                                    t, "cool-down"));
    ASSERT_EQ(t.data.size(), 2u);
    EXPECT_EQ(t.data[0].time, 30);
    EXPECT_EQ(t.data[1].level_start, 0);  // missing: default
    EXPECT_EQ(t.data[1].time, 60);
    EXPECT_EQ(t.data[1].level_end, 20);

    for (const char* bad : {"{not json", R"({"data":[{"time":"soon"}]})", R"({"data":5})"}) {
        CoolDownTable keep = t;
        EXPECT_FALSE(eng::ReadJsonRecord(bad, keep, "cool-down")) << bad;
        EXPECT_EQ(keep.data.size(), 2u);  // untouched
    }
    // One entry per bad text; the good read above, extra field included, added none under this
    // label.
    EXPECT_EQ(log.Count("cool-down"), 3u);
}

class DeviceTest : public test::EngineTest {
protected:
    void TearDown() override {
        eng::Device::Reset();
        EngineTest::TearDown();
    }
};

TEST_F(DeviceTest, ProfileTextSetsWhatItNamesAndRejectsBadValues) {
    int changes = 0;
    // The callback holds a reference to the local counter, so it has to be removed before the test
    // returns.
    auto token = eng::Device::changed().Add([&] { ++changes; });
    ASSERT_TRUE(eng::Device::LoadProfileText(R"({"screenWidth": 720, "screenHeight": 1280, "platform": "Android",
        "systemLanguage": "Vietnamese", "reachability": "NotReachable", "dpi": 320})"));
    EXPECT_EQ(eng::Device::screenWidth(), 720);
    EXPECT_EQ(eng::Device::safeArea(), (eng::Rect{0, 0, 720, 1280}));
    EXPECT_TRUE(eng::Device::IsMobilePhone());
    EXPECT_EQ(eng::Device::reachability(), eng::NetworkReachability::NotReachable);
    EXPECT_EQ(eng::Device::profile().applicationIdentifier, "com.rollingball.game");  // untouched
    // One notification for the whole profile, not one for each field it sets.
    EXPECT_EQ(changes, 1);

    for (const char* bad : {"[1,2]", "{", R"({"screenWidth": "wide"})", R"({"reachability": "Wifi"})"}) {
        EXPECT_FALSE(eng::Device::LoadProfileText(bad)) << bad;
        EXPECT_EQ(eng::Device::screenWidth(), 720);
    }
    EXPECT_FALSE(eng::Device::LoadProfile("/nonexistent/profile.json"));
    EXPECT_TRUE(log.Contains("keeping the current profile"));
    eng::Device::SetSafeArea({0, 80, 720, 1150});
    EXPECT_EQ(eng::Device::safeArea().y, 80);
    eng::Device::changed().Remove(token);
}

} // namespace

#include "engine/platform/Platform.h"
#include "engine/platform/PrefStore.h"
#include "engine/platform/ScriptedInput.h"
#include "tests/engine/platform/TempDir.h"

#include <fstream>

namespace {

TEST_F(DeviceTest, PlatformStartOpensTheStoreReadsTheProfileAndTheScript) {
    test::TempDir dir;
    { std::ofstream(dir / "device.json") << R"({"platform": "Android", "screenWidth": 800, "screenHeight": 600})"; }
    { std::ofstream(dir / "run.txt") << "t=0.1 down Space\n"; }
    // Both files are written through temporaries that close at once, so their text is complete
    // before Start reads it.
    eng::PlatformOptions o;
    o.dataDir = dir.str();
    o.scriptPath = (dir / "run.txt").string();
    EXPECT_TRUE(eng::Platform::Start(o));
    EXPECT_TRUE(eng::Device::IsAndroid());
    EXPECT_EQ(eng::Device::screenHeight(), 600);
    EXPECT_EQ(eng::ScriptedInput::remaining(), 1u);
    eng::PrefStore::SetInt("k", 5);
    eng::Platform::Stop();
    EXPECT_TRUE(std::filesystem::exists(dir / eng::PrefStore::kFileName));

    o.scriptPath = (dir / "missing.txt").string();
    // A missing script makes Start return false, yet the store is open: the 5 saved in the first
    // run is read back. Stop is therefore still called.
    EXPECT_FALSE(eng::Platform::Start(o));
    EXPECT_EQ(eng::PrefStore::GetInt("k"), 5);
    eng::Platform::Stop();
    // Script commands are static state too, so they are cleared here to keep them from reaching a
    // later test.
    eng::ScriptedInput::Clear();
}

} // namespace
