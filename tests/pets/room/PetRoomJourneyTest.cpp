// The pet room as a player meets it: from the home's button through a care task that runs while the
// room is closed to the decor its leaves buy.
#include "engine/assets/Template.h"
#include "engine/ui/Selectable.h"
#include "home/MainScene.h"
#include "popups/PopupManager.h"
#include "tests/pets/room/PetRoomFixture.h"

using namespace game;

namespace {

// Plays one long session through the real home content instead of a screen built by the fixture.
// Leaves buy the bowl, stars start tasks, the wall clock moves on while the room is closed, and
// the next showing collects the finished task and pays its leaves, which finally buy a decor. Each
// stage relies on the balances and saved steps left by the one before, so the order cannot be
// changed.
class PetRoomJourney : public test::PetRoomTest {
protected:
    // Raises the click only if a player could have made it: the button is present, visible and
    // interactable. A failed ASSERT leaves this helper but not the calling test, which runs on.
    void Press(const eng::Ref<eng::Button>& b) {
        ASSERT_TRUE(b.get());
        ASSERT_TRUE(b->gameObject().activeInHierarchy()) << b->gameObject().name();
        ASSERT_TRUE(b->IsInteractable()) << b->gameObject().name();
        b->onClick.Raise();
    }
};

TEST_F(PetRoomJourney, FromTheHomeATaskRunsWhileAwayAndItsLeavesBuyDecor) {
    MainScene::m_showDaily = false;
    eng::GameObject* home = eng::Templates::Instantiate(std::string("content-home"), eng::InstantiateOptions{});
    ASSERT_NE(home, nullptr);
    Frames(3);
    // Screen() is not used here, so the fixture's pointer is set by hand; Close, Room and Care
    // depend on it.
    screen = home->GetComponent<TakeCarePetViewManager>();
    ASSERT_NE(screen, nullptr);
    auto* scene = home->GetComponent<MainScene>();
    ASSERT_NE(scene, nullptr);
    EXPECT_FALSE(screen->shown());

    scene->PetDecorOnclick();
    Frames(4);
    ASSERT_TRUE(screen->shown());
    EXPECT_EQ(screen->shownRoom(), 0);
    EXPECT_EQ(eng::PrefStore::GetInt(DataKey::PET_ROOM_DECOR_CLICKED), 1);
    EXPECT_EQ(screen->leafText(), "5");

    ObjectCarePet* bowl = Care(0, CareState::Eat);
    ObjectCarePet* bed = Care(0, CareState::Sleep);
    ASSERT_TRUE(bowl && bed);
    Press(bowl->m_buttonBuyLeaf);
    Seconds(2);
    EXPECT_TRUE(bowl->unlocked());
    // The bowl costs 2 of the 5 starting leaves.
    EXPECT_EQ(MainModel::totalCoinLeaf, 3);

    // The bowl's first task unlocks the bed: it costs the bed's stars and runs the bed's time.
    Stars(bed->UnitStar());
    DecorController::SimulateUpdateStar(MainModel::totalCoinStar);
    Press(bowl->m_buttonBuyStar);
    Seconds(2);
    // Exactly the price was handed out, so a balance of 0 shows that the full price was taken.
    EXPECT_EQ(MainModel::totalCoinStar, 0);
    EXPECT_TRUE(bowl->HasCooldownTask());
    EXPECT_EQ(bowl->m_textProcess->text(), "1/1");

    Close();
    EXPECT_FALSE(screen->shown());
    // Only the wall clock moves, and only while the room is closed, so the task can end nowhere
    // but in the next showing.
    eng::WallClock::Advance(bed->ExecutionTime());
    scene->PetDecorOnclick();
    Seconds(1);
    EXPECT_FALSE(bowl->HasCooldownTask()) << "a task that ended while away completes on the next showing";
    // A task pays back as many leaves as it cost stars, on top of the 3 that were left.
    EXPECT_EQ(MainModel::totalCoinLeaf, 3 + bed->UnitStar());
    EXPECT_TRUE(bed->unlocked()) << "the guided run gives the next care object free";

    // Four bowl tasks done offer the step's decor; its leaves buy it.
    const ProcessInfo& step = Rooms()[0].carePet[0].processInfo[0];
    // Each pass pays for a task, lets its time run out and reopens the room to collect it. The
    // button can be pressed again only when no countdown is left, hence the ASSERT at the end of
    // the pass.
    for (int i = 0; i < step.unitProcess; ++i) {
        Stars(step.unitStar);
        DecorController::SimulateUpdateStar(MainModel::totalCoinStar);
        Press(bowl->m_buttonBuyStar);
        Seconds(1.5f);
        eng::WallClock::Advance(step.executionTime);
        Close();
        scene->PetDecorOnclick();
        Seconds(1);
        ASSERT_FALSE(bowl->HasCooldownTask()) << i;
    }
    EXPECT_EQ(bowl->count(), step.unitProcess);
    ObjectDecor* decor = nullptr;
    for (const auto& d : Room(0)->objects())
        if (d->config().data.nameDecor == step.unlockObjects[0].nameDecor) decor = d.get();
    ASSERT_NE(decor, nullptr);
    EXPECT_TRUE(decor->offered());
    Leaves(step.unlockObjects[0].unitLeaf);
    DecorController::SimulateUpdateLeaf(MainModel::totalCoinLeaf);
    Press(decor->m_buttonBuy);
    Seconds(2);
    EXPECT_TRUE(decor->Unlock());
    EXPECT_EQ(MainModel::totalCoinLeaf, 0);
    EXPECT_EQ(eng::PrefStore::GetInt(DataKey::MAP_OBJECT_DECOR + step.unlockObjects[0].nameDecor), 1);
    EXPECT_EQ(bowl->step(), 1) << "the step's decor bought moves the bowl on";
    // The count belongs to the step: after 0/4 the purchase moves the bowl to 1/0.
    EXPECT_EQ(bowl->count(), 0);
    // The home is this test's own and goes with everything under it, so screen, bowl, bed and
    // decor must not be used after this line.
    eng::Destroy(home);
    Frames(1);
}

} // namespace
