/*
 * Checks how RemoteConfig settles each setting from compiled defaults, values cached in PrefStore
 * and values fetched from a service. FakeRemote plays the service and Start() plays one launch of
 * the app. Tests plant cache entries and remote texts before Start(), because that call reads
 * them, and then compare the static fields, the cache and the log. A second Start() in one test
 * acts as the next launch, since the cache survives it.
 */
#include "CoreFixture.h"

#include <map>

using namespace game;
using eng::PrefStore;

namespace coretest {
namespace {

// The remote service: answers at once (the main thread is the caller's), serves fetched values
// over the registered defaults.
class FakeRemote : public RemoteConfigSource {
public:
    // When false, the dependency check fails: nothing is fetched and firebaseReady stays false.
    bool available = true;
    // Steers both Fetch and Activate. When false, active is left untouched, so GetValue can serve
    // nothing newer than the registered defaults.
    bool fetchOk = true;
    std::map<std::string, std::string> remote;  // what the backend holds
    std::map<std::string, std::string> defaults;
    // What GetValue sees of the backend. Values in remote stay invisible until Activate copies
    // them here.
    std::map<std::string, std::string> active;
    int fetches = 0;

    void CheckDependencies(std::function<void(bool)> done) override { done(available); }
    void SetDefaults(const std::map<std::string, std::string>& d) override { defaults = d; }
    // The callback runs before this returns, so the whole start-up chain completes inside
    // InitFirebase and the tests can check results without running frames.
    void Fetch(int, std::function<void(bool)> done) override {
        ++fetches;
        done(fetchOk);
    }
    void Activate(std::function<void(bool)> done) override {
        // Replaces the whole map, so a key dropped from remote disappears from active too.
        if (fetchOk) active = remote;
        done(fetchOk);
    }
    // Activated values win over defaults. With a default of "12" and nothing activated the answer
    // is "12"; a key in neither map gives nullopt, which is how a missing value arises.
    std::optional<std::string> GetValue(const std::string& key) override {
        if (auto it = active.find(key); it != active.end()) return it->second;
        if (auto it = defaults.find(key); it != defaults.end()) return it->second;
        return std::nullopt;
    }
};

class RemoteConfigTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        fake = std::make_shared<FakeRemote>();
        RemoteConfig::SetSource(fake);
        // Subscribed once for each test, so loaded adds up over several starts: two successful
        // ones give 2.
        SystemController::configLoadedEvent.Add([this] { ++loaded; });
    }
    // A start of the app: the component reads its cache, then the start-up step fetches.
    void Start() {
        // The settings are static and would outlive the component. Destroying the old component
        // and resetting the fields ensures that what a second start shows comes from the cache,
        // not from the memory of the first.
        if (auto* old = go.get()) eng::DestroyImmediate(old);
        RemoteConfig::ResetToDefaults();
        auto* obj = eng::GameObject::Create("RemoteConfig");
        obj->AddComponent<RemoteConfig>();
        go = obj;
        // Has to follow AddComponent: the defaults registered with the service are taken from
        // fields the component has just filled from the cache.
        SystemController::InitFirebase();
    }
    std::shared_ptr<FakeRemote> fake;
    eng::Ref<eng::GameObject> go;
    int loaded = 0;
};

TEST_F(RemoteConfigTest, FirstStartWithoutNetworkUsesCompiledDefaults) {
    fake->available = false;
    Start();
    EXPECT_FALSE(SystemVariable::firebaseReady);
    EXPECT_EQ(fake->fetches, 0);
    EXPECT_EQ(loaded, 0);
    EXPECT_EQ(RemoteConfig::levelShowInterstitial, 1);
    EXPECT_EQ(RemoteConfig::levelShowLuckySpin, 8);
    EXPECT_TRUE(RemoteConfig::forcePlayBegin);  // a first start plays the level reached
    EXPECT_FALSE(RemoteConfig::showAppOpen);
    // With no table at all, the cool-down is 60 seconds.
    EXPECT_EQ(RemoteConfig::interstitialTimes.GetTime(3), 60);
}

TEST_F(RemoteConfigTest, FetchedValuesAreAppliedCachedAndUsedOnTheNextStartWithoutNetwork) {
    // The service delivers text for every type. Numbers and booleans are cached as integers, so
    // "false" becomes 0 and "true" becomes 1, while lists keep their text and are also split at
    // the commas.
    fake->remote = {{"SHOW_INTER_AT_LEVEL", "7"},     {"FORCE_PLAY_BEGIN", "false"}, {"SHOW_APP_OPEN", "true"},
                    {"CHEST_REWARD", "1500"},         {"SHOW_SPECIAL_SHOP", "4,9"},  {"LEVELS_SHOW_RATE_US", "6"},
                    {"LEVELS_SHOW_SHOP_BOOSTER", "3,8"},
                    {"TIME_DELAY_SHOW_INTER", R"({"data":[{"level_start":1,"level_end":10,"time":30}]})"}};
    Start();
    EXPECT_TRUE(SystemVariable::firebaseReady);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(RemoteConfig::levelShowInterstitial, 7);
    EXPECT_FALSE(RemoteConfig::forcePlayBegin);
    EXPECT_EQ(RemoteConfig::chestReward, 1500);
    EXPECT_EQ(RemoteConfig::levelsSpecialShop, (std::vector<std::string>{"4", "9"}));
    EXPECT_EQ(RemoteConfig::levelsShowBoosterStore, (std::vector<std::string>{"3", "8"}));
    EXPECT_EQ(RemoteConfig::interstitialTimes.GetTime(5), 30);
    EXPECT_EQ(PrefStore::GetInt("SHOW_INTER_AT_LEVEL"), 7);
    // The fallback of 1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PrefStore::GetInt("FORCE_PLAY_BEGIN", 1), 0);
    EXPECT_EQ(PrefStore::GetInt("SHOW_APP_OPEN"), 1);
    // A clean store shows that the start-up step has saved its writes instead of leaving them
    // pending.
    EXPECT_FALSE(PrefStore::Dirty());
    // This list is applied for the running session but not cached, so a later start without
    // network cannot restore it.
    EXPECT_FALSE(PrefStore::HasKey("LEVELS_SHOW_SHOP_BOOSTER"));
    EXPECT_FALSE(PrefStore::HasKey("LEVEL_TEST_LIST"));

    fake->available = false;
    Start();
    EXPECT_EQ(RemoteConfig::levelShowInterstitial, 7);
    EXPECT_FALSE(RemoteConfig::forcePlayBegin);
    EXPECT_TRUE(RemoteConfig::showAppOpen);
    EXPECT_EQ(RemoteConfig::m_levelsSpecialShop, "4,9");
    EXPECT_TRUE(RemoteConfig::levelsSpecialShop.empty());  // split only once the platform answers
    // The table, like the split list, is parsed only after the platform answers, so this offline
    // start uses the built-in 60 and not the 30 fetched before.
    EXPECT_EQ(RemoteConfig::interstitialTimes.GetTime(5), 60);
}

TEST_F(RemoteConfigTest, RegisteredDefaultsAreTheCachedValues) {
    PrefStore::SetInt("LEVEL_SHOW_LUCKY_SPIN", 12);
    PrefStore::SetString("SHOW_SPECIAL_SHOP", "4");
    Start();
    // The cached 12 is registered as text, so a key the backend lacks comes back with the player's
    // last value and not the compiled 8.
    EXPECT_EQ(fake->defaults.at("LEVEL_SHOW_LUCKY_SPIN"), "12");
    EXPECT_EQ(fake->defaults.at("SHOW_NO_INTERNET"), "true");
    EXPECT_EQ(fake->defaults.at("SHOW_SPECIAL_SHOP"), "");
    EXPECT_EQ(fake->defaults.at("LEVELS_SHOW_SHOP_BOOSTER"), "15");
    EXPECT_EQ(fake->defaults.at("SHOW_DECOR"), "false");
    // These two keys get no registered default. If they are not fetched either, the service
    // answers nullopt and the value already loaded stays.
    EXPECT_EQ(fake->defaults.count("LEVELS_SHOW_RATE_US"), 0u);
    EXPECT_EQ(fake->defaults.count("TIME_DELAY_SHOW_INTER"), 0u);
    EXPECT_EQ(RemoteConfig::CachedKeys().size(), 48u);
    EXPECT_EQ(RemoteConfig::levelsShowBoosterStore, std::vector<std::string>{"15"});
}

TEST_F(RemoteConfigTest, AFailedFetchKeepsEveryCachedValue) {
    PrefStore::SetInt("SHOW_INTER_AT_LEVEL", 9);
    PrefStore::SetString("LEVELS_SHOW_RATE_US", "4,20");
    PrefStore::SetString("TIME_DELAY_SHOW_INTER", R"({"data":[{"level_start":0,"level_end":99,"time":45}]})");
    // The platform is available but neither Fetch nor Activate succeeds, so the remote "2" never
    // becomes active and the service returns the registered default, the cached 9.
    fake->fetchOk = false;
    fake->remote = {{"SHOW_INTER_AT_LEVEL", "2"}};
    Start();
    EXPECT_EQ(loaded, 1);  // parsing still runs and reports success
    EXPECT_EQ(RemoteConfig::levelShowInterstitial, 9);
    EXPECT_EQ(PrefStore::GetInt("SHOW_INTER_AT_LEVEL"), 9);
    // No default is registered for this key; the cached text is kept and still split into its two
    // entries.
    EXPECT_EQ(RemoteConfig::levelsShowRateUs, (std::vector<std::string>{"4", "20"}));
    EXPECT_EQ(PrefStore::GetString("LEVELS_SHOW_RATE_US"), "4,20");
    EXPECT_EQ(RemoteConfig::interstitialTimes.GetTime(50), 45);
    EXPECT_EQ(PrefStore::GetString("TIME_DELAY_SHOW_INTER"), R"({"data":[{"level_start":0,"level_end":99,"time":45}]})");
}

TEST_F(RemoteConfigTest, MalformedRemoteValuesFallBackAndKeepTheCache) {
    const std::string goodTable = R"({"data":[{"level_start":0,"level_end":99,"time":45}]})";
    PrefStore::SetInt("CHEST_REWARD", 1200);
    PrefStore::SetInt("USE_GOLD_SPIN", 1);
    PrefStore::SetString("TIME_DELAY_SHOW_INTER", goodTable);
    struct Case {
        const char* key;
        const char* value;
    };
    // One bad text for each kind of parser: integer, boolean and JSON. A failure must leave both
    // the field and its cache entry as they were.
    const Case bad[] = {{"CHEST_REWARD", "lots"}, {"USE_GOLD_SPIN", "maybe"}, {"TIME_DELAY_SHOW_INTER", "{oops"}};
    for (const Case& c : bad) fake->remote[c.key] = c.value;
    fake->remote["LEVEL_SHOW_LUCKY_SPIN"] = " 11 ";  // blanks around a number are fine
    Start();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(RemoteConfig::chestReward, 1200);
    EXPECT_EQ(PrefStore::GetInt("CHEST_REWARD"), 1200);
    EXPECT_TRUE(RemoteConfig::useGoldSpin);
    EXPECT_EQ(PrefStore::GetInt("USE_GOLD_SPIN"), 1);
    // 45 instead of the built-in 60 shows that the cached table is in use.
    EXPECT_EQ(RemoteConfig::interstitialTimes.GetTime(3), 45);
    EXPECT_EQ(PrefStore::GetString("TIME_DELAY_SHOW_INTER"), goodTable);
    EXPECT_EQ(RemoteConfig::levelShowLuckySpin, 11);
    for (const Case& c : bad) EXPECT_TRUE(log.Contains(c.key)) << c.key;
}

TEST_F(RemoteConfigTest, ATableOfTheWrongShapeIsRejected) {
    // Valid JSON, but level_start is a string. The table is refused as a whole, and with nothing
    // cached the lookup returns 60.
    fake->remote["TIME_DELAY_SHOW_INTER"] = R"({"data":[{"level_start":"one","level_end":5,"time":10}]})";
    Start();
    EXPECT_EQ(RemoteConfig::interstitialTimes.GetTime(3), 60);
    EXPECT_EQ(RemoteConfig::m_interstitialTimes, "");
}

// A cool-down of 1e20 seconds fits no int: the table is refused, never cast.
TEST_F(RemoteConfigTest, ACoolDownOutOfRangeKeepsThePreviousTable) {
    const std::string goodTable = R"({"data":[{"level_start":0,"level_end":9,"time":20}]})";
    PrefStore::SetString("TIME_DELAY_SHOW_INTER", goodTable);
    PrefStore::SetInt("SHOW_INTER_AT_LEVEL", 4);
    fake->remote["TIME_DELAY_SHOW_INTER"] = R"({"data":[{"level_start":0,"level_end":9,"time":1e20}]})";
    // The same magnitude as a plain integer setting is refused as well, and the cached 4 remains.
    fake->remote["SHOW_INTER_AT_LEVEL"] = "1e20";
    Start();
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(RemoteConfig::interstitialTimes.GetTime(3), 20);
    EXPECT_EQ(PrefStore::GetString("TIME_DELAY_SHOW_INTER"), goodTable);
    // The message gives the path down to the entry and field, so a bad table can be corrected from
    // the log alone.
    EXPECT_TRUE(log.Contains("field 'data[0].time': out of range (1e+20)"));
    EXPECT_EQ(RemoteConfig::levelShowInterstitial, 4);
    // The range check covers the negative side and the level bounds too, not just the time.
    EXPECT_FALSE(InterstitialTimeConfig::Parse(R"({"data":[{"level_start":-1e30,"level_end":5,"time":3}]})").has_value());
}

TEST_F(RemoteConfigTest, AnEmptyTableTextKeepsThePreviousTable) {
    PrefStore::SetString("TIME_DELAY_SHOW_INTER", R"({"data":[{"level_start":0,"level_end":9,"time":20}]})");
    // The service does hold a value here, unlike for a missing key, but an empty text must not
    // wipe the cached table.
    fake->remote["TIME_DELAY_SHOW_INTER"] = "";
    Start();
    EXPECT_EQ(RemoteConfig::interstitialTimes.GetTime(3), 20);
}

TEST_F(RemoteConfigTest, LongValuesAreCutTo32Bits) {
    // The value is accepted and only its low 32 bits are kept, which gives 1; the text "1e20" in
    // the test above is refused instead.
    fake->remote["LEVEL_SHOW_LEADERBOARD"] = "4294967297";  // 2^32 + 1
    Start();
    EXPECT_EQ(RemoteConfig::levelShowLeaderBoard, 1);
}

TEST_F(RemoteConfigTest, TextListsAreTrimmedOnlyAsAWhole) {
    // Blanks at the two ends go, those around inner commas stay. The split gives "5", " 9 " and
    // "12", and since levels are compared as text, 9 does not match " 9 ".
    fake->remote["SHOW_SPECIAL_SHOP"] = "  5, 9 ,12  ";
    Start();
    EXPECT_EQ(RemoteConfig::m_levelsSpecialShop, "5, 9 ,12");
    EXPECT_EQ(RemoteConfig::levelsSpecialShop, (std::vector<std::string>{"5", " 9 ", "12"}));
    EXPECT_TRUE(RemoteConfig::ListHasLevel(RemoteConfig::levelsSpecialShop, 5));
    EXPECT_FALSE(RemoteConfig::ListHasLevel(RemoteConfig::levelsSpecialShop, 9));
    EXPECT_TRUE(RemoteConfig::ListHasLevel(RemoteConfig::levelsSpecialShop, 12));
}

TEST_F(RemoteConfigTest, TestLevelsMapOnlyToLevelsInTheCatalogue) {
    // A remote value such as "Test/Jump" is looked up under the key "level-Test/Jump". Test/Other
    // is in the catalogue but no remote value names it, so it must not appear in the map.
    eng::Catalogue::Add({"level-Test/Jump", "file", "unused.json"});
    eng::Catalogue::Add({"level-Test/Other", "file", "unused.json"});
    // The list holds names of further remote keys, and each of those holds the replacement level.
    // The map key is the name without its LEVEL_TEST_ prefix. Level2 is blank and gives no entry,
    // Level3 names a level the catalogue lacks and is logged, and the repeated Level1 is logged
    // but mapped once.
    fake->remote = {{"LEVEL_TEST_LIST", "LEVEL_TEST_World1/Level1,LEVEL_TEST_World1/Level2,LEVEL_TEST_World1/Level3,"
                                        "LEVEL_TEST_World1/Level1"},
                    {"LEVEL_TEST_World1/Level1", "Test/Jump"},
                    {"LEVEL_TEST_World1/Level2", "   "},
                    {"LEVEL_TEST_World1/Level3", "Test/Missing"}};
    Start();
    EXPECT_EQ(RemoteConfig::testLevels, (std::map<std::string, std::string>{{"World1/Level1", "Test/Jump"}}));
    EXPECT_TRUE(log.Contains("Test/Missing"));
    EXPECT_TRUE(log.Contains("listed twice"));
}

TEST_F(RemoteConfigTest, BlankTestListGivesNoEntries) {
    // A leftover entry, which must be gone after the start.
    RemoteConfig::testLevels["x"] = "y";
    fake->remote["LEVEL_TEST_LIST"] = "   ";
    Start();
    EXPECT_TRUE(RemoteConfig::testLevels.empty());
}

TEST_F(CoreTest, CoolDownTableLookups) {
    auto table = InterstitialTimeConfig::Parse(
        R"({"data":[{"level_start":1,"level_end":10,"time":30},{"level_start":5,"level_end":20,"time":90}]})");
    ASSERT_TRUE(table);
    struct Case {
        int level, seconds;
    };
    // The ranges overlap from 5 to 10 and the first match wins, so 7 gives 30. Both ends are
    // inclusive (10 gives 30, 20 gives 90), and levels outside every range, 0 and 25, get 60.
    const Case cases[] = {{7, 30}, {15, 90}, {25, 60}, {1, 30}, {10, 30}, {20, 90}, {0, 60}};
    for (const Case& c : cases) EXPECT_EQ(table->GetTime(c.level), c.seconds) << c.level;
    EXPECT_EQ(InterstitialTimeConfig{}.GetTime(3), 60);
    EXPECT_FALSE(InterstitialTimeConfig::Parse("[1,2]"));
    EXPECT_FALSE(InterstitialTimeConfig::Parse(""));
}

TEST_F(RemoteConfigTest, ADamagedCacheEntryReadsAsTheCompiledDefault) {
    // Text where an integer is expected. Only this setting falls back, to the compiled 8; the
    // neighbouring entry of 20 is still read. The service is unavailable so that the fields show
    // the cache read alone.
    PrefStore::SetString("LEVEL_SHOW_LUCKY_SPIN", "eight");
    PrefStore::SetInt("SHOW_DAILY_REWARD", 20);
    fake->available = false;
    Start();
    EXPECT_EQ(RemoteConfig::levelShowLuckySpin, 8);
    EXPECT_EQ(RemoteConfig::levelShowDailyReward, 20);
    EXPECT_TRUE(log.Contains("LEVEL_SHOW_LUCKY_SPIN"));
}

TEST_F(RemoteConfigTest, NoServiceMeansCachedValuesOnly) {
    // Replaces the fake installed by SetUp; a start without any service must behave like one whose
    // platform check fails.
    RemoteConfig::SetSource(nullptr);
    PrefStore::SetInt("SHOW_INTER_AT_LEVEL", 4);
    Start();
    EXPECT_FALSE(SystemVariable::firebaseReady);
    EXPECT_EQ(RemoteConfig::levelShowInterstitial, 4);
}

// Keys the service holds no value for (no registered default and nothing fetched) are ordinary on
// the desktop: one debug line a start names them, and no warning.
TEST_F(RemoteConfigTest, MissingValuesMakeOneDebugLineAStart) {
    std::vector<std::pair<eng::LogLevel, std::string>> lines;
    // The sink writes into the local lines, so the previous sink has to be restored before the
    // test returns.
    auto previous = eng::Log::SetSink([&](eng::LogLevel l, std::string_view t) { lines.emplace_back(l, std::string(t)); });
    Start();
    Start();
    eng::Log::SetSink(previous);
    int debug = 0;
    for (const auto& [level, text] : lines) {
        // Other log lines are ignored. Each line that remains must be at debug level and name both
        // keys without a value, together with the text kept for the rate-us list.
        if (text.find("missing") == std::string::npos) continue;
        EXPECT_EQ(level, eng::LogLevel::Debug) << text;
        EXPECT_NE(text.find("TIME_DELAY_SHOW_INTER"), std::string::npos) << text;
        EXPECT_NE(text.find("LEVELS_SHOW_RATE_US (keeping '5,13')"), std::string::npos) << text;
        ++debug;
    }
    EXPECT_EQ(debug, 2) << "one line for each start";
    EXPECT_EQ(loaded, 2);
}

} // namespace
} // namespace coretest
