/*
 * Checks how PlayerPrefController turns lists, maps and single values into preference text and
 * back. Most tests look at the raw stored text as well as the value read back, so a changed format
 * is noticed even when a round trip still works. Damaged text is planted directly through
 * PrefStore to see what the readers drop, replace or log. The backend's commit count tells which
 * writers flush by themselves and which leave the change pending.
 */
#include "CoreFixture.h"

#include "core/DataKey.h"
#include "core/PlayerPrefController.h"
#include "engine/base/Utf8.h"

using namespace game;
using eng::PrefStore;
using PPC = game::PlayerPrefController;

namespace coretest {
namespace {

using PlayerPrefTest = CoreTest;

// The getters hand out defaults without storing them; a getter that wrote its default would make a
// fresh store look like a used one.
TEST_F(PlayerPrefTest, FreshStoreReadsTheDefaultsAndCreatesNoKey) {
    EXPECT_EQ(PPC::GetSoldOutList(), std::vector<int>{-1});
    EXPECT_EQ(PPC::GetGotUniqueSkin(), std::vector<std::string>{"-1"});
    EXPECT_TRUE(PPC::GetAllPlayedCutscene().empty());
    EXPECT_EQ(PPC::GetHistoryLevel(7), std::make_pair(0, 0));
    EXPECT_FALSE(PPC::IsUnlockObjectDecor("lamp"));
    EXPECT_EQ(PPC::GetTimeCooldownTaskForPet("gardenEat"), "");
    EXPECT_EQ(PPC::GetMapPetDecor("garden"), std::make_pair(0, 0));
    EXPECT_EQ(PPC::GetBoosterAmount(BoosterType::TrailIce), 0);
    EXPECT_FALSE(PrefStore::HasKey(DataKey::SOLD_OUT_BOOSTER));
    EXPECT_FALSE(PrefStore::HasKey(DataKey::GOT_UNIQUE_SKINS));
    EXPECT_FALSE(PrefStore::HasKey("history-highscore-7"));
}

struct ListCase {
    const char* name;
    std::vector<std::string> items;
    std::string text;
};
// Found by GoogleTest through the argument's namespace, so a failing case is shown by its name and
// not as raw bytes.
void PrintTo(const ListCase& c, std::ostream* os) { *os << c.name; }

// CoreTest already derives from the GoogleTest base class, so just the parameter interface is
// added; TestWithParam would bring that base in twice.
class ListRoundTrip : public CoreTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListRoundTrip, EmptyDefaultListsWriteJoinedTextAndReadItBack) {
    const ListCase& c = GetParam();
    // WriteList stores plain comma text, which the cutscene reader still accepts when the text is
    // not a JSON array. That makes the pair a round trip for lists whose items hold no comma.
    PPC::WriteList(DataKey::PLAYED_CUTSCENE, c.items);
    EXPECT_EQ(PrefStore::GetString(DataKey::PLAYED_CUTSCENE, "<absent>"), c.text);
    EXPECT_EQ(PPC::GetAllPlayedCutscene(), c.items);
}

// The last argument names each test after its case. The names must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Texts, ListRoundTrip,
                         ::testing::Values(ListCase{"Empty", {}, ""}, ListCase{"One", {"intro"}, "intro"},
                                           ListCase{"Three", {"intro", "boss", "end"}, "intro,boss,end"},
                                           ListCase{"EmptyItem", {"a", "", "b"}, "a,,b"}),
                         [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST_F(PlayerPrefTest, SentinelListsKeepEveryPieceIncludingEmptyOnes) {
    // An empty list does not come back empty here: the stored empty text splits into one empty
    // piece. A missing key is a different state and reads as "-1".
    PPC::SetGotUniqueSkin({});
    EXPECT_EQ(PrefStore::GetString(DataKey::GOT_UNIQUE_SKINS, "<absent>"), "");
    EXPECT_EQ(PPC::GetGotUniqueSkin(), std::vector<std::string>{""});

    PPC::SetGotUniqueSkin({"-1", "101", "102"});
    EXPECT_EQ(PrefStore::GetString(DataKey::GOT_UNIQUE_SKINS), "-1,101,102");
    EXPECT_EQ(PPC::GetGotUniqueSkin(), (std::vector<std::string>{"-1", "101", "102"}));

    PPC::SetSoldOutList({-1, 0, 2});
    EXPECT_EQ(PrefStore::GetString(DataKey::SOLD_OUT_BOOSTER), "-1,0,2");
    EXPECT_EQ(PPC::GetSoldOutList(), (std::vector<int>{-1, 0, 2}));
}

TEST_F(PlayerPrefTest, DamagedIntegerItemsReadAsTheSafeValueWithALogLine) {
    PrefStore::SetString(DataKey::SOLD_OUT_BOOSTER, "-1,x,2");
    EXPECT_EQ(PPC::GetSoldOutList(), (std::vector<int>{-1, -1, 2}));
    EXPECT_TRUE(log.Contains("sold-out-booster"));
    PrefStore::SetString("world-point-0", "3,?,1");
    EXPECT_EQ(PPC::ReadIntList("world-point-0", 0), (std::vector<int>{3, 0, 1}));
}

TEST_F(PlayerPrefTest, ModeListsWriteNamesAndSkipUnknownOnes) {
    PPC::WriteModeList(DataKey::MODE_PLAYED, {PlayMode::RedBlue, PlayMode::Ramadan, PlayMode::RamadanEvent});
    EXPECT_EQ(PrefStore::GetString(DataKey::MODE_PLAYED), "RedBlue,Ramadan,RamadanEvent");
    EXPECT_EQ(PPC::ReadModeList(DataKey::MODE_PLAYED),
              (std::vector<PlayMode>{PlayMode::RedBlue, PlayMode::Ramadan, PlayMode::RamadanEvent}));
    // "Jetpack" names no mode. Unlike a damaged number it is left out, so two modes remain of
    // three names, and the log tells which was lost.
    PrefStore::SetString(DataKey::MODE_PLAYED, "Run,Jetpack,Fly");
    EXPECT_EQ(PPC::ReadModeList(DataKey::MODE_PLAYED), (std::vector<PlayMode>{PlayMode::Run, PlayMode::Fly}));
    EXPECT_TRUE(log.Contains("Jetpack"));
}

TEST_F(PlayerPrefTest, PremiumPointsKeepFirstInsertionOrderAndReplaceValues) {
    PPC::LoadPremiumPoints();
    PPC::SavePremiumPoint(1, 0, 2);
    PPC::SavePremiumPoint(1, 3, 1);
    // The same level again with a lower value: the new 1 replaces the 2, with no maximum taken,
    // and the entry keeps its place before w1-l3.
    PPC::SavePremiumPoint(1, 0, 1);
    EXPECT_EQ(PrefStore::GetString(DataKey::PREMIUM_LEVEL_POINT), "w1-l0:1;w1-l3:1");
    // Reloading fills the map from the stored text, so the values below have gone through the
    // encoding.
    PPC::LoadPremiumPoints();
    ASSERT_TRUE(MainModel::premiumPoints);
    EXPECT_EQ(MainModel::premiumPoints->Get("w1-l0"), 1);
    EXPECT_EQ(MainModel::premiumPoints->Get("w1-l3"), 1);
}

TEST_F(PlayerPrefTest, MapTextsDecodeAndEncode) {
    PointMap m = PPC::DecodeMap("w0-l2:3;w1-l0:1");
    // Stops the test on a wrong size, since the next line indexes the first entry.
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m.entries()[0], std::make_pair(std::string("w0-l2"), 3));
    EXPECT_EQ(PPC::EncodeMap(m), "w0-l2:3;w1-l0:1");
    EXPECT_TRUE(PPC::DecodeMap("").empty());
    // A damaged entry is dropped, the good ones survive.
    PointMap bad = PPC::DecodeMap("w0-l0:2;garbage;w0-l1:x;w0-l2:4");
    EXPECT_EQ(PPC::EncodeMap(bad), "w0-l0:2;w0-l2:4");
    EXPECT_EQ(log.Count("skipped"), 2u);
}

TEST_F(PlayerPrefTest, SetDictionaryWritesEmptyTextForEmptyMapAndNothingForMissingMap) {
    PointMap empty;
    PPC::SetDictionary("some-map", &empty);
    EXPECT_TRUE(PrefStore::HasKey("some-map"));
    EXPECT_EQ(PrefStore::GetString("some-map", "<absent>"), "");
    // A null map means nothing to save and creates no key, while an empty map is stored as empty
    // text.
    PPC::SetDictionary("other-map", nullptr);
    EXPECT_FALSE(PrefStore::HasKey("other-map"));
}

TEST_F(PlayerPrefTest, PlayedCutsceneAppendsOnceAndFlushesOnlyWhenAppended) {
    PPC::SaveAllPlayedCutscene("intro");
    // Taken after the first save, so the repeated name must leave the count unchanged and "boss"
    // must raise it by exactly one.
    int commits = backend->commits;
    PPC::SaveAllPlayedCutscene("intro");
    EXPECT_EQ(backend->commits, commits);
    EXPECT_FALSE(PrefStore::Dirty());
    PPC::SaveAllPlayedCutscene("boss");
    EXPECT_EQ(PrefStore::GetString(DataKey::PLAYED_CUTSCENE), R"(["intro","boss"])");
    EXPECT_EQ(backend->commits, commits + 1);
}

TEST_F(PlayerPrefTest, PlayedCutsceneNamesOfAnyTextReadBackWhole) {
    // The comma, the quotes, the bracket and the empty name would each be split, altered or lost
    // in comma text; the JSON form keeps them whole.
    const std::vector<std::string> names{"cave, part 2", "say \"hi\"", "[x]", ""};
    for (const auto& n : names) PPC::SaveAllPlayedCutscene(n);
    EXPECT_EQ(PPC::GetAllPlayedCutscene(), names);
    // The duplicate check compares whole names, so one with a comma in it is recognised too.
    PPC::SaveAllPlayedCutscene("cave, part 2");
    EXPECT_EQ(PPC::GetAllPlayedCutscene().size(), names.size());
}

TEST_F(PlayerPrefTest, PlayedCutsceneOlderOrDamagedTextFallsBackToCommaNames) {
    PrefStore::SetString(DataKey::PLAYED_CUTSCENE, "intro,boss");
    EXPECT_EQ(PPC::GetAllPlayedCutscene(), (std::vector<std::string>{"intro", "boss"}));
    // Appending to the older comma text keeps its two names and adds the third.
    PPC::SaveAllPlayedCutscene("end");
    EXPECT_EQ(PPC::GetAllPlayedCutscene(), (std::vector<std::string>{"intro", "boss", "end"}));
    // The closing bracket is missing, so this is not JSON and is split at the commas, with
    // brackets, quotes and blanks left in the pieces. With the bracket in place, as below, it
    // parses and the number 3 is skipped because it is no name.
    PrefStore::SetString(DataKey::PLAYED_CUTSCENE, R"(["a", 3, "b")");
    EXPECT_EQ(PPC::GetAllPlayedCutscene(), (std::vector<std::string>{R"(["a")", " 3", R"( "b")"}));
    PrefStore::SetString(DataKey::PLAYED_CUTSCENE, R"(["a", 3, "b"])");
    EXPECT_EQ(PPC::GetAllPlayedCutscene(), (std::vector<std::string>{"a", "b"}));
}

// A damaged byte in the stored list used to abort the cutscene's end (JSON must be UTF-8) and
// stayed, so the level could never be finished again.
TEST_F(PlayerPrefTest, PlayedCutsceneWithBytesThatAreNotUtf8IsReadWithoutThemAndStoredSound) {
    // The literals are split after the hex escapes because "a" and "b" are hex digits and would be
    // read as part of the escape. The three texts hold a byte that never occurs in UTF-8, a lead
    // byte without its continuation, and an encoded surrogate; dropping those bytes leaves "crab"
    // each time.
    for (const char* stored : {"[\"intro\",\"cr\xff" "ab\"]", "intro,cr\xc3" "ab", "[\"intro\",\"\xed\xa0\x80" "crab\"]"}) {
        SCOPED_TRACE(stored);
        PrefStore::SetString(DataKey::PLAYED_CUTSCENE, stored);
        log.Clear();
        EXPECT_EQ(PPC::GetAllPlayedCutscene(), (std::vector<std::string>{"intro", "crab"}));
        EXPECT_TRUE(log.Contains("is not valid UTF-8"));
        PPC::SaveAllPlayedCutscene("crab-end");
        EXPECT_EQ(PPC::GetAllPlayedCutscene(), (std::vector<std::string>{"intro", "crab", "crab-end"}));
        EXPECT_TRUE(eng::IsUtf8(PrefStore::GetString(DataKey::PLAYED_CUTSCENE)));
    }
    // A name that is itself damaged (as content could hand one over) is written, never thrown on.
    PrefStore::DeleteKey(DataKey::PLAYED_CUTSCENE);
    PPC::SaveAllPlayedCutscene("bad\xfe" "name");
    EXPECT_TRUE(eng::IsUtf8(PrefStore::GetString(DataKey::PLAYED_CUTSCENE)));
    // Just the count is checked, so the test does not fix what the damaged name turns into.
    EXPECT_EQ(PPC::GetAllPlayedCutscene().size(), 1u);
}

TEST_F(PlayerPrefTest, KeyedFamiliesUseTheirKeyNamesAndFlushRules) {
    struct Write {
        std::function<void()> fn;
        std::string key;
        // True where the setter flushes by itself; for the others the change stays pending until
        // something else saves.
        bool flushes;
    };
    std::vector<Write> writes = {
        {[] { PPC::SetBoosterAmount(BoosterType::Magnet, 4); }, "Magnet", false},
        {[] { PPC::SetAdsWatched(2, 1); }, "item2", false},
        {[] { PPC::SetSoldOutList({1}); }, "sold-out-booster", false},
        {[] { PPC::SetAdsWatchedUniqueSkin("101", 3); }, "ball-skill-101", true},
        {[] { PPC::SetHistoryLevel(5, {1200, 3}); }, "history-star-5", true},
        {[] { PPC::SaveMapPetDecor("garden", 2, 7); }, "process-pet-decor-garden", true},
        {[] { PPC::SaveCooldownTaskForPet("gardenEat", "638000000000000000"); }, "cooldown-task-pet-gardenEat", true},
        {[] { PPC::SaveMapObjectDecor("lamp"); }, "map-object-decor-lamp", true},
        {[] { PPC::SavePremiumPoint(0, 1, 2); }, "premium-level-point", false},
    };
    for (const auto& w : writes) {
        // Flushes what the previous write left pending, so a rise in the commit count belongs to
        // this write alone.
        PrefStore::Save();
        int commits = backend->commits;
        w.fn();
        EXPECT_TRUE(PrefStore::HasKey(w.key)) << w.key;
        EXPECT_EQ(backend->commits > commits, w.flushes) << w.key;
    }
    EXPECT_EQ(PPC::GetBoosterAmount(BoosterType::Magnet), 4);
    EXPECT_EQ(PPC::GetAdsWatched(2), 1);
    EXPECT_EQ(PPC::GetAdsWatchedUniqueSkin("101"), 3);
    // The pair is split over two keys: 1200 goes to the highscore key and 3 to the star key. The
    // pet decor pair below is stored the same way, 2 under the map key and 7 under the process
    // key.
    EXPECT_EQ(PPC::GetHistoryLevel(5), std::make_pair(1200, 3));
    EXPECT_EQ(PrefStore::GetInt("history-highscore-5"), 1200);
    EXPECT_EQ(PPC::GetMapPetDecor("garden"), std::make_pair(2, 7));
    EXPECT_EQ(PrefStore::GetInt("map-pet-decor-garden"), 2);
    // The time is kept as text, as the number is far beyond the range of an int preference.
    EXPECT_EQ(PPC::GetTimeCooldownTaskForPet("gardenEat"), "638000000000000000");
    EXPECT_TRUE(PPC::IsUnlockObjectDecor("lamp"));
    // Deleting removes the key itself, and the getter then gives the same empty text as for a task
    // that was never started.
    PPC::DeleteCooldownTaskForPet("gardenEat");
    EXPECT_EQ(PPC::GetTimeCooldownTaskForPet("gardenEat"), "");
    EXPECT_FALSE(PrefStore::HasKey("cooldown-task-pet-gardenEat"));
}

TEST_F(PlayerPrefTest, DecorFlagIsTrueOnlyForOne) {
    // The flag is compared with 1, so another non-zero number does not count as unlocked.
    PrefStore::SetInt("map-object-decor-lamp", 2);
    EXPECT_FALSE(PPC::IsUnlockObjectDecor("lamp"));
}

} // namespace
} // namespace coretest
