/*
 * Checks how ConfigLoader turns saved numbers into worlds, levels, points and music, and how it
 * writes progress back. Most tests build a loader over a few small worlds, put values into
 * PrefStore and read them through the loader, or make a step and look at the stored keys. World
 * numbers may run past the configured list, which then repeats, so with two worlds world 2 plays
 * the first one again. The fixture's log and backend show the warnings and the commits, and both
 * gather over a whole test, so the checks clear the log or compare commit counts. Loader calls
 * differ in whether the level or the world comes first.
 */
#include "CoreFixture.h"

#include "core/DataKey.h"
#include "core/PlayerPrefController.h"

#include <functional>

using namespace game;
using eng::PrefStore;

namespace coretest {
namespace {

using ConfigLoaderTest = CoreTest;

// The index counts the levels of the worlds before, going round the list. With worlds of 5 and 3
// levels, level 1 of world 2 is 5 + 3 + 1 = 9, and level 0 of world 3 is 5 + 3 + 5 = 13. Input
// that names no level gives 0, the same value as the very first level.
TEST_F(ConfigLoaderTest, GlobalLevelIndexWalksTheRepeatingWorldList) {
    ConfigLoader* cl = MakeLoaderSized({5, 3});
    struct Case {
        int level, world, index;
    };
    const Case cases[] = {
        {0, 0, 0}, {4, 0, 4}, {0, 1, 5}, {2, 1, 7}, {1, 2, 9}, {0, 3, 13},
        {5, 0, 0},   // no level 5 in that world
        {3, 1, 0},   // nor level 3 in the second
        {-1, 1, 0},  // negative level
        {0, -1, 0},  // negative world
    };
    for (const Case& c : cases)
        EXPECT_EQ(cl->GetFakeLevelIndex(c.level, c.world), c.index) << c.level << "," << c.world;
    // Here the world comes first, the other way round from GetFakeLevelIndex: world 1, level 2 is
    // 5 + 2 = 7. Index 0 has a name of its own instead of a number.
    EXPECT_EQ(ConfigLoader::GetLevelString(0, 0, "Level "), "Tutorial");
    EXPECT_EQ(ConfigLoader::GetLevelString(1, 2, "Level "), "Level 7");
    EXPECT_EQ(ConfigLoader::GetLevelString(2, 1, ""), "9");
}

TEST_F(ConfigLoaderTest, GlobalIndexIsZeroWithoutWorldsOrPastTheWalkBound) {
    ConfigLoader* cl = MakeLoaderSized({});
    // Without worlds there is nothing to repeat, so the list size must not be used as a divisor.
    EXPECT_EQ(cl->GetFakeLevelIndex(0, 3), 0);
    cl->config.worlds.push_back({});
    cl->config.worlds.back().levels.push_back({"a", "a"});
    // With a single world of one level the index equals the world number, which shows where the
    // walk stops: world 999 is still counted, and 1000 gives 0.
    EXPECT_EQ(cl->GetFakeLevelIndex(0, 999), 999);
    EXPECT_EQ(cl->GetFakeLevelIndex(0, 1000), 0);
}

TEST_F(ConfigLoaderTest, TheFirstLoaderStaysTheInstance) {
    ConfigLoader* first = MakeLoaderSized({1});
    MakeLoaderSized({2});
    EXPECT_EQ(ConfigLoader::instance.get(), first);
    EXPECT_TRUE(log.Contains("second ConfigLoader"));
}

// Five levels with a single boss, at level 2 of world 0. As the list repeats, the boss comes up at
// global indices 2, 7, 12 and so on. MapInfo holds the world first, then the level.
class BossWalkTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        cl = MakeLoader({{"w1", "w2", "w5_BossSnail_2"}, {"w3", "w4"}});
    }
    ConfigLoader* cl = nullptr;
};

// The name is the part between underscores that contains "boss" in either case, returned as it is
// spelled. What follows the next underscore, such as the 2 of w5_BossSnail_2, is dropped.
TEST_F(BossWalkTest, BossNamesAndKinds) {
    EXPECT_EQ(ConfigLoader::GetBossName("w5_BossSnail_2"), "BossSnail");
    EXPECT_EQ(ConfigLoader::GetBossName("World1/Level10_BossBee"), "BossBee");
    EXPECT_EQ(ConfigLoader::GetBossName("x_bossy"), "bossy");
    EXPECT_EQ(ConfigLoader::GetBossName("w1"), "");
    EXPECT_TRUE(ConfigLoader::IsBossLevel("W5_BOSS"));
    EXPECT_TRUE(ConfigLoader::IsBonusLevel("World2/Level5_Bonus"));
    EXPECT_TRUE(ConfigLoader::IsSkinLevel("World3/Level6_skin"));
    EXPECT_FALSE(ConfigLoader::IsBossLevel("w1"));
}

TEST_F(BossWalkTest, NextBossWrapsAroundTheWorldList) {
    // The search runs forward from the given world and level and reports the boss by its place in
    // the configured list: from world 3 the answer is world 0, not world 4.
    EXPECT_EQ(cl->GetNextBossLevel(1, 0), (MapInfo{0, 2}));
    EXPECT_EQ(cl->GetNextBossLevel(0, 0), (MapInfo{0, 2}));
    EXPECT_EQ(cl->GetNextBossLevel(0, 2), (MapInfo{0, 2}));  // the start level counts
    EXPECT_EQ(cl->GetNextBossLevel(3, 1), (MapInfo{0, 2}));  // world 3 plays the second world
}

TEST_F(BossWalkTest, BeginOfTheStretchToTheNextBoss) {
    // The walk goes back over w3 to the boss and answers with the place after it. World 0 has
    // levels 0 to 2, so {0, 3} names no level there; it stands for the same point as {1, 0} and is
    // not converted.
    EXPECT_EQ(cl->GetBeginLevelProgress(1, 1), (MapInfo{0, 3}));  // one past world 0's end
    EXPECT_EQ(cl->GetBeginLevelProgress(1, 0), (MapInfo{0, 3}));
    // No boss lies before the first one, so the stretch begins at the start of the list.
    EXPECT_EQ(cl->GetBeginLevelProgress(0, 1), (MapInfo{0, 0}));  // global index 1
    EXPECT_EQ(cl->GetBeginLevelProgress(0, 0), (MapInfo{0, 0}));
    // A boss level itself is never examined: the stretch starts after the previous boss.
    EXPECT_EQ(cl->GetBeginLevelProgress(0, 2), (MapInfo{0, 0}));
    // World 2 plays the first world again, so this starts on the boss at global index 7. The walk
    // passes w2, w1, w4 and w3 and stops at the boss of the round before.
    EXPECT_EQ(cl->GetBeginLevelProgress(2, 2), (MapInfo{0, 3}));
}

TEST_F(ConfigLoaderTest, BossWalksWithoutAnyBoss) {
    ConfigLoader* cl = MakeLoaderSized({2, 2});
    // With no boss in the list the search has to give up with an empty result instead of going
    // round for ever.
    EXPECT_FALSE(cl->GetNextBossLevel(0, 0));
    EXPECT_EQ(cl->GetBeginLevelProgress(1, 1), (MapInfo{0, 0}));  // budget runs out
}

TEST_F(ConfigLoaderTest, LevelLookupsByMode) {
    ConfigLoader* cl = MakeLoaderSized({3, 2});
    cl->config.worlds[0].premiumLevels.push_back({"p0", "p0"});
    cl->config.runLevels.push_back({{"run1", "Run/Level1"}});
    // The world comes first, then the level. Normal and Premium pull a level past the end back to
    // the last one, while Run answers with null.
    EXPECT_EQ(cl->GetLevel(0, 1, PlayMode::Normal)->levelPath, "w0-l1");
    EXPECT_EQ(cl->GetLevel(0, 9, PlayMode::Normal)->levelPath, "w0-l2");  // clamped
    EXPECT_EQ(cl->GetLevel(2, 0, PlayMode::Normal)->levelPath, "w0-l0");  // wrapped
    EXPECT_EQ(cl->GetLevel(0, 5, PlayMode::Premium)->levelPath, "p0");
    // The second world has no premium levels, so there is no last one to fall back on.
    EXPECT_EQ(cl->GetLevel(1, 0, PlayMode::Premium), nullptr);
    EXPECT_EQ(cl->GetLevel(0, 0, PlayMode::Run)->levelPath, "Run/Level1");
    EXPECT_EQ(cl->GetLevel(0, 1, PlayMode::Run), nullptr);  // outside the list: none, with a log line
    EXPECT_EQ(cl->GetLevel(1, 1, PlayMode::Survival)->levelPath, "w1-l1");  // a survival island plays a world level
    EXPECT_EQ(cl->GetLevel(-1, 0, PlayMode::Normal), nullptr);
    // World 3 of a list of two is 3 % 2 = 1. The result points into config.worlds, so adding
    // worlds afterwards could leave it dangling.
    EXPECT_EQ(cl->GetWorldByIndex(3), &cl->config.worlds[1]);
    EXPECT_EQ(cl->GetWorldByIndex(-1), nullptr);
    // The "level-" prefix is dropped before the names are compared. A name that is not found gives
    // 0, which looks the same as finding the first level.
    EXPECT_EQ(cl->GetLevelIndexByName("level-w1-l1", 1), 1);
    EXPECT_EQ(cl->GetLevelIndexByName("w1-l1", 0), 0);   // not in that world
    EXPECT_EQ(cl->GetLevelIndexByName("w1-l1", 3), 0);   // not wrapped
}

TEST_F(ConfigLoaderTest, CurrentLevelUsesTheTestReplacement) {
    ConfigLoader* cl = MakeLoaderSized({3, 2});
    PrefStore::SetInt("world-level", 1);
    PrefStore::SetInt("map-level", 1);
    EXPECT_EQ(cl->GetCurrentLevel(), "w1-l1");
    // The three levels of world 0 come first, so level 1 of world 1 is 3 + 1 = 4.
    EXPECT_EQ(cl->fakeMapLevel(), 4);
    EXPECT_EQ(cl->currentWorld(), &cl->config.worlds[1]);
    // The replacement is looked up by the path the level would otherwise have. The saved progress
    // stays as it is.
    RemoteConfig::testLevels["w1-l1"] = "Test/Jump";
    EXPECT_EQ(cl->GetCurrentLevel(), "Test/Jump");
}

TEST_F(ConfigLoaderTest, DamagedNegativeProgressReadsAsZero) {
    ConfigLoader* cl = MakeLoaderSized({3});
    // Used as an index, a negative number would reach in front of the level list.
    PrefStore::SetInt("map-level", -4);
    EXPECT_EQ(cl->mapLevel(), 0);
    EXPECT_EQ(cl->GetCurrentLevel(), "w0-l0");
    EXPECT_TRUE(log.Contains("map-level"));
}

// Saved progress drives walks over the worlds (100000 hung the home, 2147483647 overflowed the
// next step): a world past the indexing walk, or a level past its world, reads as the start.
TEST_F(ConfigLoaderTest, ProgressOutsideTheConfiguredWorldsAndLevelsReadsAsTheStartAndIsStoredBack) {
    struct Case {
        const char* key;
        int stored;
        int world, map;  // read back
    };
    for (const Case& c : {Case{"world-level", 100000, 0, 1}, Case{"world-level", 2147483647, 0, 1}, Case{"world-level", -3, 0, 1},
                          Case{"map-level", 3, 1, 0}, Case{"map-level", 2147483647, 1, 0}}) {
        SCOPED_TRACE(std::string(c.key) + "=" + std::to_string(c.stored));
        ConfigLoader* cl = MakeLoaderSized({3, 2});
        // Both values start out sound and then one of them is overwritten, so each case also shows
        // that the other is kept. Level 1 exists in both worlds, so it stays valid when the world
        // falls back to 0.
        PrefStore::SetInt("world-level", 1);
        PrefStore::SetInt("map-level", 1);
        PrefStore::SetInt(c.key, c.stored);
        // Drops what the setup logged, so the warning checked below comes from the reads.
        log.Clear();
        EXPECT_EQ(cl->worldLevel(), c.world);
        EXPECT_EQ(cl->mapLevel(), c.map);
        EXPECT_TRUE(log.Contains(std::string("pref '") + c.key + "'"));
        // Puts the replacement into the store in place of the damaged number, so later steps start
        // from a value that can be counted on.
        cl->RepairProgress();
        EXPECT_EQ(PrefStore::GetInt("world-level"), c.world);
        EXPECT_EQ(PrefStore::GetInt("map-level"), c.map);
        log.Clear();
        cl->SkipLevel(cl->mapLevel(), cl->worldLevel());  // the next step is a sound one
        EXPECT_FALSE(log.Contains("outside"));
        // Destroyed at once, because a loader still alive in the next round would make the new one
        // a second loader.
        eng::DestroyImmediate(&cl->gameObject());
    }
    // A world reached by going round the list is progress, not damage.
    ConfigLoader* cl = MakeLoaderSized({3, 2});
    // World 5 plays the second world, where level 1 is the last one, so both values are in range.
    // Worlds 0 to 4 hold 13 levels together, which makes the global index 14.
    PrefStore::SetInt("world-level", 5);
    PrefStore::SetInt("map-level", 1);
    EXPECT_EQ(cl->worldLevel(), 5);
    EXPECT_EQ(cl->fakeMapLevel(), 3 + 2 + 3 + 2 + 3 + 1);
}

// Saved values outside their range: each is said once, replaced (the lists that go round start
// again, the maps stop on their last island, the pet's age and its room steps go back to 0) and
// the replacement saved, so the next read is quiet.
TEST_F(ConfigLoaderTest, SavedValuesOutsideTheirRangeAreLoggedOnceReplacedAndSavedBack) {
    ConfigLoader* cl = MakeLoaderSized({3});
    // Three entries in each list make 0 to 2 the valid places.
    for (int i = 0; i < 3; ++i) {
        cl->config.ramadanLevels.push_back({{"r", "r"}, ""});
        cl->config.redBlueLevels.push_back({{"rb", "rb"}});
        cl->config.flyLevels.push_back({{"fly", "fly"}});
        cl->config.runLevels.push_back({{"run", "run"}});
    }
    struct Case {
        const char* key;
        int saved, becomes;
        // Runs whatever repairs the value and returns the result. The mode levels need
        // RepairProgress first, while the pet values are repaired by their own getters.
        std::function<int()> read;
    };
    const auto progress = [cl] { cl->RepairProgress(); };
    // A damaged place in a list that goes round is not wrapped: 7 in the fly list becomes 0, not 7
    // % 3 = 1. The ramadan map stops at its last place, so 9 becomes 2, and negative numbers go to
    // 0 in either kind.
    const Case cases[] = {
        {"fly-map-level", 7, 0, [&] { progress(); return cl->flyMapLevel(); }},
        {"run-map-level", -2, 0, [&] { progress(); return cl->runMapLevel(); }},
        {"ramadan-map-level", 9, 2, [&] { progress(); return cl->ramadanMapLevel(); }},
        {"red-blue-map-level", -1, 0, [&] { progress(); return cl->redBlueMapLevel(); }},
        {"flower-pet-age", 5, 0, [] { return MainModel::SavedAgeFlowerPet(); }},
        {"flower-pet-age", 100, 0, [] { return MainModel::SavedAgeFlowerPet(); }},
        {"flower-pet-age", -1, 0, [] { return MainModel::SavedAgeFlowerPet(); }},
        {"process-pet-decor-garden-1Eat", -3, 0, [] { return PlayerPrefController::GetMapPetDecor("garden-1Eat").second; }},
        {"map-pet-decor-garden-1Eat", -4, 0, [] { return PlayerPrefController::GetMapPetDecor("garden-1Eat").first; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.saved));
        PrefStore::SetInt(c.key, c.saved);
        log.Clear();
        EXPECT_EQ(c.read(), c.becomes);
        EXPECT_EQ(log.Count(std::string("saved '") + c.key + "' holds " + std::to_string(c.saved)), 1u);
        // The fallback of -99 tells a key that is missing from one that holds 0.
        EXPECT_EQ(PrefStore::GetInt(c.key, -99), c.becomes) << "saved back";
        log.Clear();
        // The second read finds the replacement in the store, so it must log nothing at all, not
        // just leave out this warning.
        EXPECT_EQ(c.read(), c.becomes);
        EXPECT_EQ(log.lines().size(), 0u) << "said once";
    }
    // 4 is the top of the range, as 5 in the cases above went back to 0.
    PrefStore::SetInt("flower-pet-age", 4);
    EXPECT_EQ(MainModel::SavedAgeFlowerPet(), 4) << "grown is in range";
}

TEST_F(ConfigLoaderTest, ModeProgressSettersClampOrWrapAndFlush) {
    ConfigLoader* cl = MakeLoaderSized({3});
    for (int i = 0; i < 3; ++i) {
        cl->config.ramadanLevels.push_back({{"r", "r"}, ""});
        cl->config.ramadanEventLevels.push_back({{"e", "e"}, ""});
        cl->config.redBlueLevels.push_back({{"rb", "rb"}});
        cl->config.runLevels.push_back({{"run", "run"}});
        cl->config.flyLevels.push_back({{"fly", "fly"}});
    }
    // Member pointers let one loop put each setter and its getter through the same checks.
    struct Case {
        void (ConfigLoader::*set)(int);
        int (ConfigLoader::*get)() const;
        const char* key;
        int value, stored;
    };
    // With three entries in each list, the ramadan setters stop at the last place (7 becomes 2),
    // while run and fly go round: 3 % 3 = 0 and 4 % 3 = 1. Survival, world and map are stored as
    // given. World 12 is set before the map level and plays the one configured world, where level
    // 2 is the last.
    const Case cases[] = {
        {&ConfigLoader::setRamadanMapLevel, &ConfigLoader::ramadanMapLevel, "ramadan-map-level", 7, 2},
        {&ConfigLoader::setRamadanEventMapLevel, &ConfigLoader::ramadanEventMapLevel, "ramadan-event-map-level", 3, 2},
        {&ConfigLoader::setRedBlueMapLevel, &ConfigLoader::redBlueMapLevel, "red-blue-map-level", 1, 1},
        {&ConfigLoader::setRunMapLevel, &ConfigLoader::runMapLevel, "run-map-level", 3, 0},
        {&ConfigLoader::setFlyMapLevel, &ConfigLoader::flyMapLevel, "fly-map-level", 4, 1},
        {&ConfigLoader::setSurvivalMapLevel, &ConfigLoader::survivalMapLevel, "survival-map-level", 9, 9},
        {&ConfigLoader::setWorldLevel, &ConfigLoader::worldLevel, "world-level", 12, 12},
        {&ConfigLoader::setMapLevel, &ConfigLoader::mapLevel, "map-level", 2, 2},
    };
    for (const Case& c : cases) {
        (cl->*c.set)(c.value);
        // A setter has to flush its own write, or the new progress would be lost if the game ended
        // before the next save.
        EXPECT_FALSE(PrefStore::Dirty()) << c.key;
        EXPECT_EQ(PrefStore::GetInt(c.key, -99), c.stored) << c.key;
        EXPECT_EQ((cl->*c.get)(), c.stored) << c.key;
    }
    cl->config.runLevels.clear();
    // The size of an empty list cannot serve as a divisor for going round.
    cl->setRunMapLevel(5);  // an empty list keeps the value
    EXPECT_EQ(cl->runMapLevel(), 5);
}

// Two worlds of 3 and 2 levels, so their last levels are 2 and 1.
class ProgressTest : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        cl = MakeLoaderSized({3, 2});
    }
    ConfigLoader* cl = nullptr;
};

TEST_F(ProgressTest, FinishingTheStoredLevelAdvancesOneLevel) {
    // The arguments are level, world, points and mode. With nothing saved the progress is level 0
    // of world 0, so this finishes exactly the stored level and moves on. The points go to the key
    // of the world's number.
    cl->SaveMapLevel(0, 0, 3, PlayMode::Normal);
    EXPECT_EQ(cl->mapLevel(), 1);
    EXPECT_EQ(cl->worldLevel(), 0);
    EXPECT_EQ(PrefStore::GetString("world-point-0"), "3");
    EXPECT_FALSE(PrefStore::Dirty());
}

TEST_F(ProgressTest, FinishingTheLastLevelOfAWorldMovesToTheNextWorld) {
    // Level 2 is the last of world 0, so the step sets the level back to 0 and raises the world.
    cl->setMapLevel(2);
    cl->SaveMapLevel(2, 0, 1, PlayMode::Normal);
    EXPECT_EQ(cl->mapLevel(), 0);
    EXPECT_EQ(cl->worldLevel(), 1);
    // The end of the world list: the world number keeps growing and the list repeats.
    cl->setMapLevel(1);
    cl->SaveMapLevel(1, 1, 2, PlayMode::Normal);
    EXPECT_EQ(cl->worldLevel(), 2);
    EXPECT_EQ(cl->mapLevel(), 0);
    EXPECT_EQ(cl->currentWorld(), &cl->config.worlds[0]);
    // The two worlds before it hold 3 + 2 levels, so the first level of world 2 has index 5.
    EXPECT_EQ(cl->fakeMapLevel(), 5);
    cl->SaveMapLevel(0, 2, 3, PlayMode::Normal);
    EXPECT_EQ(PrefStore::GetString("world-point-2"), "3");  // a repeated world has its own list
}

// The step into the next world writes the level and the world: both land in one commit.
TEST_F(ProgressTest, TheStepIntoTheNextWorldIsOneCommit) {
    cl->setWorldLevel(0);
    cl->setMapLevel(2);
    // The setters above commit as well, so the difference is what counts. With two commits, an
    // interruption between them could leave the new level saved with the old world.
    const int before = backend->commits;
    cl->SkipLevel(2, 0);
    EXPECT_EQ(backend->commits - before, 1);
    EXPECT_EQ(cl->worldLevel(), 1);
    EXPECT_EQ(cl->mapLevel(), 0);
}

TEST_F(ProgressTest, FinishingALevelBehindTheProgressChangesOnlyItsPoints) {
    cl->setWorldLevel(1);
    cl->setMapLevel(1);
    cl->SaveMapLevel(1, 0, 2, PlayMode::Normal);
    EXPECT_EQ(cl->worldLevel(), 1);
    EXPECT_EQ(cl->mapLevel(), 1);
    // Level 0 is behind the stored level 1 of the same world, so skipping it must not move
    // anything, least of all backwards.
    cl->SkipLevel(0, 1);
    EXPECT_EQ(cl->mapLevel(), 1);
    // Level and world match the stored progress here, so in Normal mode this call would move on.
    // The mode alone prevents it.
    cl->SaveMapLevel(1, 1, 2, PlayMode::RedBlue);  // other modes never move the Normal progress
    EXPECT_EQ(cl->mapLevel(), 1);
}

TEST_F(ProgressTest, PointsKeepTheBestAndAppendPastTheEnd) {
    // The world comes first, then the place in its list, then the points. A lower result never
    // replaces a better one.
    ConfigLoader::SavePoint(0, 0, 3);
    ConfigLoader::SavePoint(0, 0, 1);
    EXPECT_EQ(ConfigLoader::LoadPoints(0), std::vector<int>{3});
    // A place past the end is appended, not filled up to: with one entry stored, place 5 becomes
    // the second entry. The next call then reaches that entry as place 1 and raises it to 3.
    ConfigLoader::SavePoint(0, 5, 2);
    EXPECT_EQ(ConfigLoader::LoadPoints(0), (std::vector<int>{3, 2}));
    ConfigLoader::SavePoint(0, 1, 3);
    EXPECT_EQ(ConfigLoader::LoadPoints(0), (std::vector<int>{3, 3}));
    EXPECT_TRUE(ConfigLoader::LoadPoints(4).empty());
}

TEST_F(ProgressTest, ModePointsGoToTheirOwnKeys) {
    cl->SaveMapLevel(0, 0, 2, PlayMode::Ramadan);
    cl->SaveMapLevel(0, 0, 1, PlayMode::RamadanEvent);
    cl->SaveMapLevel(0, 0, 3, PlayMode::RedBlue);
    cl->SaveMapLevel(1, 2, 1, PlayMode::Premium);
    cl->SaveMapLevel(0, 0, 3, PlayMode::Run);
    EXPECT_EQ(PrefStore::GetString("ramadan-point-"), "2");
    EXPECT_EQ(PrefStore::GetString("ramadan-event-point-"), "1");
    EXPECT_EQ(PrefStore::GetString("red-blue-point"), "3");
    // Premium points share one key for the different worlds, so each entry names its world and
    // level: world 2, level 1, with 1 point.
    EXPECT_EQ(PrefStore::GetString("premium-level-point"), "w2-l1:1");
    // Several of these calls named level 0 of world 0, which is the stored progress, and still
    // none of them advanced it.
    EXPECT_EQ(cl->mapLevel(), 0);
}

TEST_F(ProgressTest, CheatLevelJumpsAndPadsThePointLists) {
    ConfigLoader::SavePoint(0, 0, 3);
    // The level comes first: level 9 of world 2, which plays the first world again and so ends at
    // level 2. The point lists of worlds 0 to 2 are filled with zeros to the length of each world,
    // and points already earned are kept.
    cl->CheatLevel(9, 2);
    EXPECT_EQ(cl->worldLevel(), 2);
    EXPECT_EQ(cl->mapLevel(), 2);  // clamped to the world's last level
    EXPECT_EQ(ConfigLoader::LoadPoints(0), (std::vector<int>{3, 0, 0}));
    EXPECT_EQ(ConfigLoader::LoadPoints(1), (std::vector<int>{0, 0}));
    EXPECT_EQ(ConfigLoader::LoadPoints(2), (std::vector<int>{0, 0, 0}));
}

TEST_F(ConfigLoaderTest, PlayedAndIntroducedModes) {
    ConfigLoader::SavePlayedModes(PlayMode::RedBlue, true);
    int commits = backend->commits;
    // Saving a mode that is already in the list changes nothing, so it must not cost a commit.
    ConfigLoader::SavePlayedModes(PlayMode::RedBlue, true);
    EXPECT_EQ(backend->commits, commits);
    EXPECT_EQ(PrefStore::GetString("mode-played"), "RedBlue");
    ConfigLoader::SavePlayedModes(PlayMode::Run, true);
    ConfigLoader::SavePlayedModes(PlayMode::RedBlue, false);
    EXPECT_EQ(ConfigLoader::LoadPlayedModes(), std::vector<PlayMode>{PlayMode::Run});
    // Removing a mode that is not in the list leaves the others as they are.
    ConfigLoader::SavePlayedModes(PlayMode::Fly, false);
    EXPECT_EQ(PrefStore::GetString("mode-played"), "Run");

    ConfigLoader::SaveIntroducedModes(PlayMode::Ramadan);
    ConfigLoader::SaveIntroducedModes(PlayMode::Ramadan);
    EXPECT_EQ(ConfigLoader::LoadIntroducedModes(), std::vector<PlayMode>{PlayMode::Ramadan});
}

TEST_F(ConfigLoaderTest, MusicLookups) {
    ConfigLoader* cl = MakeLoaderSized({1, 1});
    cl->config.worlds[0].music = "m-w0";
    cl->config.worlds[1].music = "m-w1";
    // The entries hold the mode and then the background, home and boss clips. Each lookup skips
    // entries whose own clip is empty, so the three answers for RedBlue can come from different
    // entries: the home clip from the first, background and boss from the second.
    cl->config.m_musicsByMode = {{PlayMode::RedBlue, "", "home-a", ""}, {PlayMode::RedBlue, "rb", "home-b", "boss-rb"}};
    // World 3 of a list of two is 3 % 2 = 1, so the second world's music plays.
    EXPECT_EQ(cl->GetBackgroundMusic(3, PlayMode::Normal, "def"), "m-w1");
    EXPECT_EQ(cl->GetBackgroundMusic(0, PlayMode::RedBlue, "def"), "rb");  // the first entry with that clip set
    EXPECT_EQ(cl->GetBackgroundMusic(0, PlayMode::Run, "def"), "def");
    EXPECT_EQ(cl->GetHomeMusicByMode(PlayMode::RedBlue, "def"), "home-a");
    EXPECT_EQ(cl->GetBossMusicByMode(PlayMode::RedBlue, "def"), "boss-rb");
    // No entry exists for this mode, so the caller's default comes back.
    EXPECT_EQ(cl->GetBossMusicByMode(PlayMode::Fly, "def"), "def");
}

} // namespace
} // namespace coretest
