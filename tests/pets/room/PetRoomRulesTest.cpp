// The pet room's rules: the countdown against the clock, its text, the offered decor, the room
// map's offer, the pet's growth stage and the check of the authored rooms.
#include "tests/pets/room/PetRoomFixture.h"

using namespace game;
using namespace game::petroom;

namespace {

// Checks the room's rules as plain functions, mostly by tables of input and expected result,
// without building the screen. The fixture is still needed, because some rules read and write the
// preference store, others use the shipped rooms, and faults are reported through the log.
class PetRoomRules : public test::PetRoomTest {};

TEST_F(PetRoomRules, TheRemainingTimeClampsTheElapsedClockToTheTask) {
    const std::int64_t start = eng::WallClock::UnixToTicks(kStart);
    // A tick is 100 nanoseconds, so a second has ten million of them.
    const std::int64_t second = 10'000'000;
    struct Case {
        const char* what;
        std::int64_t now;
        double left;
    };
    const Case cases[] = {
        {"just begun", start, 600},
        {"half way", start + 300 * second, 300},
        {"ended", start + 600 * second, 0},
        {"clock set far forward", start + 86'400 * second, 0},
        {"clock set back", start - 3'600 * second, 600},
    };
    // Elapsed time is held between 0 and the task's 600 seconds. An hour back gives -3600, taken
    // as 0, so 600 are left; a day forward gives 86400, taken as 600, so 0 are left.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(RemainingSeconds(start, c.now, 600), c.left) << c.what;
}

TEST_F(PetRoomRules, TheCountdownShowsHoursFromAnHourOn) {
    // 3725 is 1 hour, 2 minutes and 5 seconds. Fractions are cut and not rounded, so 59.9 stays at
    // 00:59, and negative time reads as zero.
    const std::pair<double, const char*> cases[] = {{3725, "1:02:05"}, {125, "02:05"}, {59.9, "00:59"}, {0, "00:00"},
                                                    {-4, "00:00"},     {3600, "1:00:00"}, {36'000, "10:00:00"}};
    for (auto [s, text] : cases) EXPECT_EQ(FormatCountdown(s), text) << s;
}

TEST_F(PetRoomRules, ARoomsTitleIsItsNameInWordsWithoutItsNumber) {
    // Separators become spaces, words get a capital and the number is dropped. A name that is only
    // a number, like \"7\", would leave nothing and is kept as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"garden-1", "Garden"}, {"bedroom-2", "Bedroom"}, {"play_room12", "Play Room"}, {"7", "7"}, {"", ""}};
    for (auto [name, title] : cases) EXPECT_EQ(RoomTitle(name), title) << name;
}

TEST_F(PetRoomRules, ADecorIsOfferedOnceItsStepHasPassed) {
    struct Case {
        int index, max, step, count;
        bool offered;
    };
    // A saved step beyond the index passes whatever its count; on the same step the count must
    // reach the maximum. In the last row the 9 tasks belong to step 0 and do nothing for step 1.
    const Case cases[] = {{0, 4, 0, 3, false}, {0, 4, 0, 4, true}, {0, 4, 1, 0, true}, {2, 5, 3, 0, true}, {2, 5, 2, 4, false}, {1, 5, 0, 9, false}};
    for (const Case& c : cases)
        EXPECT_EQ(StepPassed(c.index, c.max, c.step, c.count), c.offered) << c.index << " at " << c.step << "/" << c.count;
}

TEST_F(PetRoomRules, TheMapOffersOnlyTheFirstRoomAfterACompleteOne) {
    std::vector<PetActivities> rooms(4);
    for (int i = 0; i < 4; ++i) rooms[i].nameProcess = "room" + std::to_string(i + 1);
    auto full = [](const std::string& r) { eng::PrefStore::SetInt("map-object-decor-" + r + "-full", 1); };
    auto unlock = [](const std::string& r) { eng::PrefStore::SetInt("unlock-pet-map-decor-" + r, 1); };
    EXPECT_EQ(OfferedRoom(rooms), -1) << "nothing complete";
    // With no unlock flag stored at all, the first room still counts as open.
    EXPECT_EQ(LatestUnlockedRoom(rooms), 0);
    full("room1");
    EXPECT_EQ(OfferedRoom(rooms), 1);
    unlock("room2");
    EXPECT_EQ(OfferedRoom(rooms), -1) << "room 2 open and not complete: room 3 waits";
    EXPECT_EQ(LatestUnlockedRoom(rooms), 1);
    full("room2");
    EXPECT_EQ(OfferedRoom(rooms), 2);
    full("room4");
    EXPECT_EQ(OfferedRoom(rooms), 2) << "a room whose predecessor is not complete is never offered";
    EXPECT_EQ(RoomIndex(rooms, "room3"), 2);
    // An unknown name gives the first room, so the result alone does not tell a miss from a hit on
    // index 0.
    EXPECT_EQ(RoomIndex(rooms, "nowhere"), 0);
    // All digits of the name are joined in order: 12 and 3 make \"123\".
    EXPECT_EQ(MapIndex("room12-b3"), "123");
}

TEST_F(PetRoomRules, ThePetGrowsThroughFiveStagesWithTheSavedAge) {
    // The stage is the age plus one, held between 1 and 5, so 3 gives 4 and both 4 and 40 give 5.
    const std::pair<int, int> cases[] = {{-3, 1}, {0, 1}, {1, 2}, {3, 4}, {4, 5}, {40, 5}};
    for (auto [age, stage] : cases) EXPECT_EQ(GrowthStage(age), stage) << age;
}

TEST_F(PetRoomRules, TheShippedRoomsNameEveryObjectOnceAndAFaultyRoomIsLogged) {
    ASSERT_GE(Rooms().size(), 2u);
    EXPECT_EQ(CheckRooms(Rooms()), 0);
    // Works on a copy, so the loaded configuration stays as shipped.
    std::vector<PetActivities> bad = Rooms();
    bad[0].firstObjectUnlock = "missing-bowl";
    bad[1].carePet[0].nameCarePet = bad[0].carePet[0].nameCarePet;
    bad[1].carePet.pop_back();
    // The four faults are the missing first object of room one, the name used twice, the missing
    // shower of room two, and room two's first object, lost by the renaming.
    EXPECT_EQ(CheckRooms(bad), 4) << "the renamed bowl also leaves the second room without its first object";
    EXPECT_TRUE(log.Contains("missing-bowl"));
    EXPECT_TRUE(log.Contains("used twice"));
    EXPECT_TRUE(log.Contains("no care object for TakeAShower"));
}

TEST_F(PetRoomRules, AnUnreadableTaskStartIsDroppedWithALogLine) {
    // The text begins with digits, so a reader that stopped at the first letter would accept it as
    // 12; the whole text has to be a number.
    eng::PrefStore::SetString("cooldown-task-pet-garden-1Eat", "12ab");
    EXPECT_FALSE(TaskStart("garden-1Eat").has_value());
    EXPECT_FALSE(eng::PrefStore::HasKey("cooldown-task-pet-garden-1Eat"));
    EXPECT_TRUE(log.Contains("unreadable"));
    StoreTaskStart("garden-1Eat", 637'000'000'000'000'000);
    // The value is far beyond 32 bits and must come back unchanged.
    EXPECT_EQ(TaskStart("garden-1Eat"), 637'000'000'000'000'000);
}

} // namespace
