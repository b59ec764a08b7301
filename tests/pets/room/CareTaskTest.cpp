// Care tasks against the real clock: a task runs while the room is closed or the game is stopped,
// a clock set back or forward ends it never early and at most once, and what the counters, the
// pet and the background do meanwhile.
#include "engine/ui/EventSystem.h"
#include "pets/room/InputBackgroundDecor.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/pets/room/PetRoomFixture.h"
#include "tests/support/StopAtEachCommit.h"

#include <algorithm>

using namespace game;

namespace {

// Runs the first room's care tasks, mostly the bowl's, and checks what is saved, paid and shown
// when a task starts, ends, is sped up, is left running in a closed room or is cut off at a save.
// AllBought writes the purchases to the pref store, Screen and Open then bring the room up, and
// Begin pays for and starts the bowl's first task, in that order. The start lives in the store as
// a tick count, and an opening room judges it by eng::WallClock, which the tests move by hand.
// What the room reports gathers in events, so tests clear that list before the step they check.
class CareTask : public test::PetRoomTest {
protected:
    // Every care object of the first room bought: the bowl runs its own step's tasks.
    void AllBought() {
        for (const CarePetConfig& c : Rooms()[0].carePet)
            eng::PrefStore::SetInt("map-object-decor-" + petroom::CareKey(Rooms()[0].nameProcess, c.careState) + c.nameCarePet, 1);
        // Committed here so that no purchase is still pending when a test counts commits or closes
        // the store.
        eng::PrefStore::Save();
    }
    const ProcessInfo& BowlStep() { return Rooms()[0].carePet[0].processInfo[0]; }
    std::string BowlKey() { return petroom::CareKey(Rooms()[0].nameProcess, CareState::Eat); }
    long Completions() { return std::count_if(events.begin(), events.end(), [](const std::string& e) { return e.rfind("complete", 0) == 0; }); }
    // Hands over exactly the step's price, tells the room the new total so that the button follows
    // it, and starts the task. The 1.5 s let the begin sequence, with its flying star, come to an
    // end, so the task is running on return.
    ObjectCarePet* Begin() {
        ObjectCarePet* bowl = Care(0, CareState::Eat);
        Stars(BowlStep().unitStar);
        DecorController::SimulateUpdateStar(MainModel::totalCoinStar);
        bowl->BeginTaskOnclick();
        Seconds(1.5f);
        return bowl;
    }
};

TEST_F(CareTask, TheTaskStartIsSavedAsUtcTicksAndItsEndSavesTheStepPair) {
    AllBought();
    Screen();
    Open();
    ObjectCarePet* bowl = Begin();
    EXPECT_EQ(eng::PrefStore::GetString("cooldown-task-pet-" + BowlKey()), std::to_string(eng::WallClock::UnixToTicks(kStart)));
    EXPECT_EQ(bowl->m_textTime->text(), "Time: 10:00");
    EXPECT_EQ(bowl->m_textProcess->text(), "1/4") << "the running task shows as counted";
    events.clear();
    const long long commits = eng::PrefStore::CommitCount();
    Seconds(BowlStep().executionTime + 1.0f);
    EXPECT_EQ(eng::PrefStore::CommitCount(), commits + 1) << "the start's deletion, the leaves and the step pair land together";
    EXPECT_FALSE(eng::PrefStore::HasKey("cooldown-task-pet-" + BowlKey()));
    EXPECT_EQ(eng::PrefStore::GetInt("map-pet-decor-" + BowlKey(), -1), 0);
    EXPECT_EQ(eng::PrefStore::GetInt("process-pet-decor-" + BowlKey(), -1), 1);
    const std::vector<std::string> order = {"leaf " + std::to_string(5 + BowlStep().unitStar), "unlock", "complete " + BowlKey() + " 2"};
    ASSERT_GE(events.size(), order.size());
    // Looks for the three as an unbroken run anywhere in the list: other events may come before or
    // after, none between.
    EXPECT_TRUE(std::search(events.begin(), events.end(), order.begin(), order.end()) != events.end()) << ::testing::PrintToString(events);
    EXPECT_EQ(MainModel::totalCoinLeaf, 5 + BowlStep().unitStar) << "the stars come back as leaves";
}

TEST_F(CareTask, TheClockSetBackNeverEndsATaskEarlyAndSetForwardEndsItOnce) {
    struct Case {
        const char* what;
        double shift;
        bool ends;
    };
    // The task is 600 s long. An hour back puts its start in the future, 60 s leaves it running, a
    // day is far past the end, and exactly 600 s already counts as ended.
    const Case cases[] = {{"an hour back", -3600, false}, {"a minute on", 60, false}, {"a day on", 86'400, true}, {"exactly its length", 600, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty store and the same fixed time; the shift and the task of
        // the case before would otherwise carry over.
        eng::PrefStore::DeleteAll();
        MainModel::Reset();
        MainModel::LoadUserInfo();
        eng::WallClock::SetFixed(kStart);
        AllBought();
        Screen();
        Open();
        Begin();
        // Closed before the clock moves, so an end can come from the reopening alone.
        Close();
        events.clear();
        eng::WallClock::Advance(c.shift);
        Open();
        Seconds(0.5f);
        EXPECT_EQ(Completions(), c.ends ? 1 : 0);
        // Reopened again: an ended task is never paid twice.
        Close();
        Open();
        Seconds(0.5f);
        EXPECT_EQ(Completions(), c.ends ? 1 : 0);
        EXPECT_EQ(MainModel::totalCoinLeaf, c.ends ? 5 + BowlStep().unitStar : 5);
        if (!c.ends) {
            EXPECT_NE(Care(0, CareState::Eat)->m_textTime->text(), "");
        }
        eng::Destroy(&screen->gameObject());
        Frames(1);
    }
}

// Begun while the clock was ten years ahead, then the clock put right: the task runs from now and
// ends after its length of real time, with a log line.
TEST_F(CareTask, ATaskBegunWithTheClockFarAheadCompletesAfterItsLengthAtTheRealClock) {
    AllBought();
    // 3650 days of 86400 s: once the clock is put right, the saved start lies about ten years
    // ahead, and a plain difference would keep the task waiting that long.
    eng::WallClock::SetFixed(kStart + 86400.0 * 3650);
    Screen();
    Open();
    Begin();
    Close();
    eng::WallClock::SetFixed(kStart);
    events.clear();
    Open();
    Seconds(0.5f);
    EXPECT_EQ(Completions(), 0);
    EXPECT_TRUE(log.Contains("ahead of the clock"));
    EXPECT_EQ(Care(0, CareState::Eat)->m_textTime->text(), "Time: 10:00");
    Close();
    eng::WallClock::Advance(BowlStep().executionTime + 1.0);
    Open();
    Seconds(0.5f);
    EXPECT_EQ(Completions(), 1);
}

TEST_F(CareTask, ATaskThatEndedWhileTheGameWasStoppedCompletesOnTheNextOpening) {
    AllBought();
    // Written before the room exists, as if by an earlier run: begun 7200 s ago with a length of
    // 600 s, the task was over long before the room opens.
    petroom::StoreTaskStart(BowlKey(), eng::WallClock::UnixToTicks(kStart - 7200));
    Screen();
    Open();
    Seconds(0.2f);
    EXPECT_EQ(Completions(), 1);
    EXPECT_NE(Pet()->state(), PetFlowerUI::PetState::Processing) << "placed at the bowl working, then back to wandering";
    EXPECT_EQ(Pet()->animation(), "idle_1");
    EXPECT_EQ(eng::PrefStore::GetInt("process-pet-decor-" + BowlKey()), 1);
}

TEST_F(CareTask, OneStarShortBeginsNothingSpendsNothingAndSavesNothing) {
    AllBought();
    Screen();
    Open();
    ObjectCarePet* bowl = Care(0, CareState::Eat);
    Stars(BowlStep().unitStar - 1);
    DecorController::SimulateUpdateStar(MainModel::totalCoinStar);
    EXPECT_FALSE(bowl->m_buttonBuyStar->interactable()) << "the button is grey";
    EXPECT_TRUE(bowl->m_buttonBuyStar->gameObject().GetComponent<eng::Image>()->m_Gray);
    const long long commits = eng::PrefStore::CommitCount();
    events.clear();
    // Calls the handler directly, past the grey button, so the refusal has to come from the
    // handler's side and not from the button.
    bowl->BeginTaskOnclick();
    Seconds(1.5f);
    EXPECT_EQ(MainModel::totalCoinStar, BowlStep().unitStar - 1);
    EXPECT_FALSE(bowl->HasCooldownTask());
    EXPECT_TRUE(std::none_of(events.begin(), events.end(), [](const std::string& e) { return e.rfind("begin", 0) == 0; }));
    EXPECT_EQ(eng::PrefStore::CommitCount(), commits);
}

TEST_F(CareTask, SpentStarsCountDownAsIconsLeaveAndEarnedLeavesCountUpAsTheyArrive) {
    Screen();
    Open();
    // The total is set first, as already spent, and the text counts from 13 towards it. The first
    // icon leaves at once, so 12 is read with no frame run; 11 and 10 follow 0.1 s apart.
    Stars(10);  // 13 before the spend
    DecorController::UpdatePointStar(3, std::nullopt, eng::Vec3{0, 0, 0}, false);
    std::vector<std::string> shown{screen->starText()};
    for (int i = 0; i < 2; ++i) {
        Seconds(0.1f);
        shown.push_back(screen->starText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"12", "11", "10"}));
    Leaves(8);  // 5 before the gain
    DecorController::UpdatePointLeaf(3, eng::Vec3{0, 0, 0}, std::nullopt, true);
    EXPECT_EQ(screen->leafText(), "5");
    Seconds(1.15f);
    EXPECT_EQ(screen->leafText(), "5") << "nothing has arrived before 1.2 s";
    std::vector<std::string> counted{"5"};
    for (int f = 0; f < 60; ++f) {
        Frames(1);
        // Records changes alone, so the list 5, 6, 7, 8 shows that the leaves are counted one by
        // one and no two land in the same frame.
        if (screen->leafText() != counted.back()) counted.push_back(screen->leafText());
    }
    EXPECT_EQ(counted, (std::vector<std::string>{"5", "6", "7", "8"}));
}

TEST_F(CareTask, ClosingTheRoomStopsItsRoutinesAndTheTaskGoesOnFromTheClock) {
    AllBought();
    Screen();
    Open();
    ObjectCarePet* bowl = Care(0, CareState::Eat);
    Stars(BowlStep().unitStar);
    bowl->BeginTaskOnclick();
    Frames(2);
    ASSERT_NE(screen->m_panel->transform().Find("ic-star"), nullptr) << "the star flies to the bowl";
    Close();  // inside the begin sequence
    Frames(1);
    EXPECT_EQ(screen->m_panel->transform().Find("ic-star"), nullptr) << "no icon flies on over a closed room";
    events.clear();
    // Longer than the task in frame time, yet the closed room does nothing with it. The end comes
    // when the room opens and finds the wall clock moved on by the task's length.
    Seconds(BowlStep().executionTime + 5.0f);
    EXPECT_TRUE(events.empty()) << "nothing of the room ran while it was closed: " << ::testing::PrintToString(events);
    EXPECT_TRUE(bowl->HasCooldownTask());
    eng::WallClock::Advance(BowlStep().executionTime);
    Open();
    Seconds(0.2f);
    EXPECT_EQ(Completions(), 1);
}

TEST_F(CareTask, ASpeedUpPastTheEndEndsTheTaskAndTheGuidedRunNeedsNoVideo) {
    AllBought();
    Screen();
    Open();
    ObjectCarePet* bowl = Begin();
    bowl->SpeedUpOnclick();
    EXPECT_EQ(videos, (std::vector<std::string>{"WATCH_AD_PET_DECOR_SPEEDUP"}));
    Frames(2);
    EXPECT_TRUE(bowl->HasCooldownTask()) << "a 120 s speed-up of a 600 s task";
    // With the click's 120 s, five more make 6 x 120 = 720 s, past the 600; the overshoot must
    // still end the task once.
    for (int i = 0; i < 5; ++i) DecorController::SpeedUpTask(BowlKey(), 120);
    Frames(5);
    EXPECT_FALSE(bowl->HasCooldownTask());
    EXPECT_EQ(Completions(), 1);
}

TEST_F(CareTask, TheGuidedRunLeadsFromBuyingToAFreeSpeedUpAndGivesTheBedFree) {
    // No AllBought here: the guided run begins with the bowl still to be bought.
    Screen();
    Open();
    ObjectCarePet* bowl = Care(0, CareState::Eat);
    ObjectCarePet* bed = Care(0, CareState::Sleep);
    EXPECT_TRUE(bowl->inTutorial());
    EXPECT_TRUE(Shown(bowl->m_buttonBuyLeaf));
    EXPECT_FALSE(bed->gameObject().transform().Find("skeleton")->gameObject().activeSelf());
    bowl->BuyObjectDecorOnclick();
    Seconds(2.5f);
    Stars(bed->UnitStar());
    bowl->BeginTaskOnclick();
    Seconds(1.5f);
    EXPECT_EQ(bowl->m_textProcess->text(), "1/1") << "the bed's unlock task";
    bowl->SpeedUpOnclick();
    EXPECT_TRUE(videos.empty()) << "free in the guided run";
    Seconds(bed->ExecutionTime() + 2.0f);
    EXPECT_TRUE(bed->unlocked());
    EXPECT_FALSE(bowl->inTutorial());
    EXPECT_EQ(bowl->count(), 0) << "the unlock task does not count toward the step";
    // 5 leaves at the start, less the bowl's price, plus the unlock task's stars returned as
    // leaves. No price for the bed stands in the sum, which is how its being free is checked.
    EXPECT_EQ(MainModel::totalCoinLeaf, 5 - Rooms()[0].carePet[0].unitLeaf + bed->UnitStar());
}

TEST_F(CareTask, APressWhileATaskRunsBlinksItsCountdownRedFiveTimesAndSpendsNothing) {
    AllBought();
    Screen();
    Open();
    ObjectCarePet* bowl = Begin();
    ObjectCarePet* bed = Care(0, CareState::Sleep);
    // Stars are given again after the first task took its price, so the refusal does not come from
    // an empty purse.
    Stars(10);
    bed->BeginTaskOnclick();
    int flashes = 0;
    bool red = false;
    for (int f = 0; f < 70; ++f) {
        Frames(1);
        // White has full green and red has little, so green under a half means red. Counting the
        // change to red, and not the red frames, makes each blink count once.
        const bool now = bowl->m_textTime->color().g < 0.5f;
        if (now && !red) ++flashes;
        red = now;
    }
    EXPECT_EQ(flashes, 5);
    EXPECT_FALSE(red) << "white again at the end";
    EXPECT_EQ(MainModel::totalCoinStar, 10);
    EXPECT_FALSE(bed->HasCooldownTask());
    bowl->BuyObjectDecorOnclick();  // already bought: a blink, not a purchase
    EXPECT_EQ(MainModel::totalCoinLeaf, 5);
}

TEST_F(CareTask, TheBackgroundWalksThePetExceptWhileATaskRuns) {
    AllBought();
    Screen();
    Open();
    auto* input = screen->m_panel->GetComponent<InputBackgroundDecor>();
    ASSERT_NE(input, nullptr);
    eng::PointerEventData tap;
    tap.position = {300, 200};
    input->OnPointerDown(tap);
    const eng::Vec2 target = input->ToWorld({300, 200});
    EXPECT_EQ(Pet()->state(), PetFlowerUI::PetState::Moving);
    EXPECT_FLOAT_EQ(Pet()->targetPos().x, target.x);
    Begin();
    // Time for the pet to settle on the task's place, whose target is then remembered; a tap that
    // moved the pet would change it.
    Seconds(8);
    const eng::Vec2 working = Pet()->targetPos();
    tap.position = {50, 50};
    input->OnPointerDown(tap);
    EXPECT_FLOAT_EQ(Pet()->targetPos().x, working.x) << "a tap while a task runs does nothing";
}

TEST_F(CareTask, WithNoWanderPointThePetStandsAndAnOldPetUsesTheLastStage) {
    eng::PrefStore::SetInt(DataKey::FLOWER_PET_AGE, 4);
    auto* go = eng::GameObject::Create("pet");
    auto* skeleton = eng::GameObject::Create("skeleton", &go->transform());
    // Inactive until the skeleton is set, so the pet does not wake up without it.
    go->SetActive(false);
    auto* pet = go->AddComponent<PetFlowerUI>();
    pet->m_skeleton = skeleton;
    go->SetActive(true);
    skeleton->transform().setPosition({40, 50, 0});
    Seconds(12);
    EXPECT_EQ(pet->state(), PetFlowerUI::PetState::Unknown);
    EXPECT_FLOAT_EQ(skeleton->transform().position().x, 40);
    EXPECT_EQ(pet->levelSeed(), 5);
    EXPECT_EQ(pet->animation(), "idle_5");
    // The room's own pet: a young one is drawn smaller than a grown one.
    eng::PrefStore::SetInt(DataKey::FLOWER_PET_AGE, 0);
    eng::Destroy(go);
    Frames(1);
    Screen();
    Open();
    ASSERT_NE(Pet(), nullptr);
    eng::Transform* look = Pet()->m_skeleton->transform().Find("look");
    ASSERT_NE(look, nullptr);
    EXPECT_FLOAT_EQ(look->localScale().x, 0.7f);
}

} // namespace

namespace {

// Stopped dead at every save of a task's start: the stars are spent and the task runs, or
// neither, whichever moment the game died at.
TEST_F(CareTask, AStopAtAnySaveOfATasksStartSpendsTheStarsOnlyWithTheTaskBegun) {
    test::TempDir tmp;
    const auto start = tmp / "start";
    eng::PrefStore::OpenDirectory(start.string());
    MainModel::Reset();
    MainModel::LoadUserInfo();
    AllBought();
    // Two more than the price, so a finished start leaves 2 stars and an untouched one the price
    // plus 2.
    Stars(BowlStep().unitStar + 2);
    // Closed so that the directory holds the whole starting state before it is read or run from.
    eng::PrefStore::Close();
    const std::string key = "cooldown-task-pet-" + BowlKey();
    const auto read = [&](const std::string& dir) {
        eng::PrefStore::OpenDirectory(dir);
        const std::string state = "stars " + std::to_string(eng::PrefStore::GetInt("user-coin-star", -1)) + " task " +
                                  std::to_string(eng::PrefStore::HasKey(key));
        eng::PrefStore::Close();
        return state;
    };
    const std::string before = read(start.string());
    const auto work = tmp / "runs";
    std::filesystem::create_directories(work);
    const test::StopsSeen seen = test::StopAtEachCommit(
        start, work,
        [&] {
            // The model's memory outlives a run, so each run loads it anew from the store.
            MainModel::Reset();
            MainModel::LoadUserInfo();
            Screen();
            Open();
            Care(0, CareState::Eat)->BeginTaskOnclick();
            Seconds(1.5f);
            Close();
        },
        read);
    // With no states the loop below would pass without checking anything.
    ASSERT_FALSE(seen.states.empty());
    const std::string after = "stars 2 task 1";
    EXPECT_EQ(seen.states.back(), after);
    // A half-done start would read as 2 stars with task 0, or the full stars with task 1; both
    // differ from the two states allowed.
    for (std::size_t i = 0; i < seen.states.size(); ++i)
        EXPECT_TRUE(seen.states[i] == before || seen.states[i] == after) << "stopped after commit " << i + 1 << ": " << seen.states[i];
}

} // namespace
