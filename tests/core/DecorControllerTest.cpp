// The pet room's hub: what each change of the model spends, saves and raises, and in what order.
#include "core/DataKey.h"
#include "core/DecorController.h"
#include "tests/core/CoreFixture.h"

#include <string>
#include <vector>

using namespace game;

namespace {

// Turns each hub event into one line of text, so that a test can compare the whole sequence,
// including the order and the absence of events, with a single vector.
class DecorHub : public coretest::CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        // Listeners are static and add up, so leftovers have to go first or a single event would
        // write more than one line.
        DecorController::ClearAll();
        using D = DecorController;
        D::updateTotalStarEvent.Add([this](int t) { log.push_back("star " + std::to_string(t)); });
        D::updateTotalLeafEvent.Add([this](int t) { log.push_back("leaf " + std::to_string(t)); });
        D::onBeginTaskEvent.Add([this](const std::string& id, CareState s) {
            log.push_back("begin " + id + " " + ToString(s));
            // The key and the save happen inside the event, as part of BeginTask. If the spend
            // were committed by itself beforehand, the commit count checked below would rise by
            // two instead of one.
            eng::PrefStore::SetString(std::string(DataKey::COOLDOWN_TASK_PET) + id, "1");  // as a care object stores its start
            eng::PrefStore::Save();
        });
        D::updateClickPositionPetEvent.Add([this](eng::Vec2 p, std::optional<int> d) {
            // Only the whole part of x is recorded. The direction is added only when one is given,
            // so a walk without it reads "walk 120" and one with it "walk 120 -1".
            log.push_back("walk " + std::to_string(static_cast<int>(p.x)) + (d ? " " + std::to_string(*d) : std::string()));
        });
        D::updateLockInputEvent.Add([this](bool l) { log.push_back(l ? "lock" : "unlock"); });
        D::onCompleteTaskEvent.Add([this](const std::string& id, int p) { log.push_back("complete " + id + " " + std::to_string(p)); });
        D::onBuyObjectDecorEvent.Add([this](const std::string& n) { log.push_back("decor " + n); });
        D::onBuyObjectCarePetDecorEvent.Add([this](const std::string& n) { log.push_back("care " + n); });
        D::onUnlockMapDecorEvent.Add([this](const std::string& n) { log.push_back("unlock " + n); });
        D::updateViewMapDecorUiEvent.Add([this] { log.push_back("highlight"); });
    }
    void TearDown() override {
        // The listeners capture this, so they are removed while the fixture still exists.
        DecorController::ClearAll();
        CoreTest::TearDown();
    }
    // Hides the captured engine log of the same name in the base fixture. Inside these tests, log
    // means the recorded events.
    std::vector<std::string> log;
};

TEST_F(DecorHub, ABeginTaskPaysWithExactlyItsPriceAndOneStarShortChangesNothing) {
    struct Case {
        int stars, price;
        bool begins;
        int left;
    };
    // The cases sit around the limit: 3 stars pay a price of 3 and leave 0, 2 stars do not, a free
    // task begins with no stars at all, and 10 stars less 4 leave 6.
    const Case cases[] = {{3, 3, true, 0}, {2, 3, false, 2}, {0, 0, true, 0}, {10, 4, true, 6}, {0, 1, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stars) + " stars, price " + std::to_string(c.price));
        MainModel::totalCoinStar = c.stars;
        // The star total is stored first, so that the value read back after a refusal is this
        // case's own and not one left by the case before.
        MainModel::SaveAllInfo();
        // A case that began has written this key, and without the delete the refused case after it
        // would find it. The save comes before the count is taken, so it does not add to it.
        eng::PrefStore::DeleteKey("cooldown-task-pet-roomEat");
        eng::PrefStore::Save();
        log.clear();
        const long long commits = eng::PrefStore::CommitCount();
        EXPECT_EQ(DecorController::BeginTask("roomEat", {CareState::Eat, -1}, c.price, {120, 40}), c.begins);
        EXPECT_EQ(MainModel::totalCoinStar, c.left);
        // The default of -1 tells a missing key from a stored total of 0.
        EXPECT_EQ(eng::PrefStore::GetInt(DataKey::USER_COIN_STAR, -1), c.left);
        if (c.begins) {
            EXPECT_EQ(log, (std::vector<std::string>{"star " + std::to_string(c.left), "begin roomEat Eat", "walk 120 -1"}));
            EXPECT_EQ(eng::PrefStore::CommitCount(), commits + 1) << "the spend and the task start are one commit";
        } else {
            EXPECT_TRUE(log.empty()) << "no event, the pet does not move";
            EXPECT_EQ(eng::PrefStore::CommitCount(), commits) << "nothing is saved";
            EXPECT_FALSE(eng::PrefStore::HasKey("cooldown-task-pet-roomEat"));
        }
    }
}

TEST_F(DecorHub, ACompletedTaskPaysItsLeavesAndUnlocksTheInputBeforeItIsCounted) {
    MainModel::totalCoinLeaf = 5;
    DecorController::CompletedTask("roomSleep", 3);
    // 5 leaves plus 3 make 8, and the leaf event carries the new total, not the amount paid. The
    // input is unlocked before the completion is announced.
    EXPECT_EQ(log, (std::vector<std::string>{"leaf 8", "unlock", "complete roomSleep 3"}));
    EXPECT_EQ(eng::PrefStore::GetInt(DataKey::USER_COIN_LEAF), 8);
    log.clear();
    DecorController::CompletedTask("roomSleep", -4);
    EXPECT_EQ(MainModel::totalCoinLeaf, 8) << "a negative price pays nothing and takes nothing";
}

TEST_F(DecorHub, PurchasesSpendLeavesWriteTheirKeyAndRefuseSilentlyWhenShort) {
    MainModel::totalCoinLeaf = 5;
    // The price equals the total, so the purchase just succeeds and leaves 0 for the refusals that
    // follow.
    EXPECT_TRUE(DecorController::BuyObjectDecor("garden-lamp", 5));
    EXPECT_EQ(log, (std::vector<std::string>{"leaf 0", "decor garden-lamp"}));
    EXPECT_EQ(eng::PrefStore::GetInt("map-object-decor-garden-lamp"), 1);
    log.clear();
    EXPECT_FALSE(DecorController::BuyObjectDecor("garden-rug", 1));
    EXPECT_FALSE(DecorController::BuyObjectCarePetDecor("gardenEat", "garden-bowl", 1));
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(eng::PrefStore::HasKey("map-object-decor-garden-rug"));
    EXPECT_EQ(MainModel::totalCoinLeaf, 0) << "never below 0";
    // Given free: the key and both events all the same, with the total unchanged.
    EXPECT_TRUE(DecorController::BuyObjectCarePetDecor("gardenSleep", "garden-bed", 0));
    EXPECT_EQ(log, (std::vector<std::string>{"leaf 0", "care garden-bed"}));
    // The key joins the prefix, the task id and the object name with nothing between the last two:
    // "gardenSleep" and "garden-bed" become "gardenSleepgarden-bed". Changing the way they are
    // joined would lose purchases already stored.
    EXPECT_EQ(eng::PrefStore::GetInt("map-object-decor-gardenSleepgarden-bed"), 1);
}

TEST_F(DecorHub, UnlockingARoomMarksItBeforeTheMapHighlights) {
    // The order matters because a highlight drawn before the room is marked would still show the
    // old state.
    DecorController::UnlockMapDecorAtView("bedroom-2");
    EXPECT_EQ(log, (std::vector<std::string>{"unlock bedroom-2", "highlight"}));
}

} // namespace
