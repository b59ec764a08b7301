// Decor and the room map: the offered decor, a room completed once, the map's offer and unlock of
// the next room, a complete room viewed again, and rooms authored with names that point at nothing.
#include "pets/room/DecorViewManager.h"
#include "pets/room/ItemMapDecor.h"
#include "tests/pets/room/PetRoomFixture.h"

#include <algorithm>

using namespace game;

namespace {

// Drives the decor and the room map from saved state: RoomDone writes the preferences of a nearly
// or wholly finished first room, Screen and Open build and show it, and the tests then press
// buttons or call DecorController and read the scene back. Each test stores its state before the
// call that shows it. Frames and Seconds let delayed steps and animations run, so the wait in
// front of an expectation belongs to the test. Decor is found by its configured name, which keeps
// the tests in step with the authored rooms.
class DecorAndMap : public test::PetRoomTest {
protected:
    // The first room with every care object bought and every step done; all decor bought but `except`.
    void RoomDone(const std::string& except) {
        const PetActivities& room = Rooms()[0];
        for (const CarePetConfig& c : room.carePet) {
            // One key, room name plus care state, serves both the care object's purchase flag and
            // its saved step, so the two have to be built from the same care state.
            const std::string key = petroom::CareKey(room.nameProcess, c.careState);
            eng::PrefStore::SetInt("map-object-decor-" + key + c.nameCarePet, 1);
            // Saves the last step with its full task count. With two steps, the second needing 5
            // tasks, that is 1/5: the last step has passed as well, so its decor is on offer.
            // Every care object needs at least one step, since back() has no meaning on an empty
            // list.
            PlayerPrefController::SaveMapPetDecor(key, static_cast<int>(c.processInfo.size()) - 1, c.processInfo.back().unitProcess);
            for (const ProcessInfo& s : c.processInfo)
                for (const ObjectDecorInfo& d : s.unlockObjects)
                    if (d.nameDecor != except) eng::PrefStore::SetInt("map-object-decor-" + d.nameDecor, 1);
        }
        eng::PrefStore::Save();
    }
    // Searches the objects of the drawn room, so Screen() must have run. A name the room does not
    // have gives null, and callers that dereference at once take their names from the room's own
    // configuration.
    ObjectDecor* Decor(int room, const std::string& name) {
        for (const auto& d : Room(room)->objects())
            if (d->config().data.nameDecor == name) return d.get();
        return nullptr;
    }
    DecorViewManager* Map() { return eng::Scene::FindObjectOfType<DecorViewManager>(); }
};

TEST_F(DecorAndMap, DecorIsOfferedByItsCareObjectsSavedStep) {
    const PetActivities& room = Rooms()[0];
    const std::string key = petroom::CareKey(room.nameProcess, CareState::Eat);
    const std::string first = room.carePet[0].processInfo[0].unlockObjects[0].nameDecor;
    const std::string second = room.carePet[0].processInfo[1].unlockObjects[0].nameDecor;
    struct Case {
        int step, count;
        bool first, second;
    };
    // The first step needs 4 tasks and the second 5. 0/3 is one task short, 0/4 passes the first
    // step, 1/0 is already beyond it, and 1/5 passes the second as well.
    const Case cases[] = {{0, 3, false, false}, {0, 4, true, false}, {1, 0, true, false}, {1, 5, true, true}};
    Screen();
    for (const Case& c : cases) {
        // The room is closed at this point in every pass, so it is the next Open that has to pick
        // up the new step.
        PlayerPrefController::SaveMapPetDecor(key, c.step, c.count);
        Open();
        EXPECT_EQ(Decor(0, first)->offered(), c.first) << c.step << "/" << c.count;
        EXPECT_EQ(Decor(0, second)->offered(), c.second) << c.step << "/" << c.count;
        EXPECT_EQ(Shown(Decor(0, first)->m_buttonBuy), c.first);
        Close();
    }
}

TEST_F(DecorAndMap, TheLastDecorCompletesTheRoomOnceAndGuidesToTheRoomMap) {
    // The second step of the third care object holds the one decor left unbought, so buying it is
    // what completes the room.
    const std::string last = Rooms()[0].carePet[2].processInfo[1].unlockObjects[0].nameDecor;
    RoomDone(last);
    int completions = 0;
    DecorController::onCompleteMapDecorEvent.Add([&] { ++completions; });
    Screen();
    Open();
    EXPECT_FALSE(Shown(screen->m_buttonSelectView)) << "the room map waits for a complete room";
    // Leaves changes the balance in the model, and the call after it announces the new total to
    // the screen that is already open.
    Leaves(10);
    DecorController::SimulateUpdateLeaf(10);
    Decor(0, last)->BuyOnclick();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(eng::PrefStore::GetInt("map-object-decor-" + Rooms()[0].nameProcess + "-full"), 1);
    DecorController::UpdateCompleteAllMapDecor(Rooms()[0].nameProcess);
    EXPECT_EQ(completions, 1) << "\"-full\" is set once";
    Seconds(1);
    Close();  // before the guidance has shown the room map's button
    // Gives any delayed guidance step time to run. Without this wait the two checks below would
    // pass even if closing had cancelled nothing.
    Seconds(5);
    EXPECT_FALSE(screen->m_buttonSelectView->activeSelf()) << "the guidance ends with the screen";
    EXPECT_FALSE(screen->m_handTutorial->activeSelf());
    // The stored completion is enough here: the button and the hand are up within Open's few
    // frames, with no new purchase.
    Open();
    EXPECT_TRUE(Shown(screen->m_buttonSelectView)) << "the next showing guides again";
    EXPECT_TRUE(screen->m_handTutorial->activeInHierarchy());
    EXPECT_EQ(screen->m_handTutorial->transform().parent(), &screen->m_buttonSelectView->transform());
    Close();
    // The hand now hangs under the button, so its own flag may still be on; what counts is that
    // nothing above it leaves it visible.
    EXPECT_FALSE(screen->m_handTutorial->activeInHierarchy()) << "the hand goes with the screen";
    // Left open, the guidance pops the button in and points at it.
    Open();
    // Raises the completion directly, because the stored \"-full\" flag keeps
    // UpdateCompleteAllMapDecor from raising it a second time.
    DecorController::CompleteMapDecor();
    Seconds(5);
    EXPECT_EQ(screen->m_handTutorial->transform().parent(), &screen->m_buttonSelectView->transform());
    EXPECT_TRUE(screen->m_handTutorial->activeInHierarchy());
}

// The room-complete banner passes: it shows when the last decor is bought, keeps clear of the
// counters at the top, and is gone a few seconds later; closing the screen or opening another
// room takes it away at once.
TEST_F(DecorAndMap, TheRoomCompleteBannerShowsAndLeaves) {
    const std::string last = Rooms()[0].carePet[2].processInfo[1].unlockObjects[0].nameDecor;
    RoomDone(last);
    Screen();
    Open();
    eng::GameObject* banner = screen->m_effectCompleted.get();
    ASSERT_NE(banner, nullptr);
    Leaves(10);
    DecorController::SimulateUpdateLeaf(10);
    Decor(0, last)->BuyOnclick();
    Seconds(1);
    EXPECT_TRUE(banner->activeInHierarchy()) << "no banner for the complete room";
    // Below the top bar and its counters.
    auto* rt = banner->GetComponent<eng::RectTransform>();
    auto* bar = screen->m_panel->transform().Find("top-bar");
    ASSERT_TRUE(rt && bar);
    // Both start beyond any real coordinate so that the first corner replaces them; starting at 0
    // could win over real corners and falsify the comparison.
    float bannerTop = -1e9f, barBottom = 1e9f;
    for (eng::Vec3 c : rt->GetWorldCorners()) bannerTop = std::max(bannerTop, c.y);
    for (eng::Vec3 c : bar->gameObject().GetComponent<eng::RectTransform>()->GetWorldCorners()) barBottom = std::min(barBottom, c.y);
    // World y grows upwards, so the banner is clear of the bar when its highest corner lies below
    // the bar's lowest one.
    EXPECT_LT(bannerTop, barBottom) << "the banner covers the counters";
    // Counted on top of the second already spent above, so the check falls 1.5 seconds after the
    // shown time, counted from the purchase.
    Seconds(TakeCarePetViewManager::kCompletedShownFor + 0.5f);
    EXPECT_FALSE(banner->activeSelf()) << "the banner stays";
    // Another completion, then the next room: the banner goes with the room it was for.
    DecorController::CompleteMapDecor();
    Seconds(0.5f);
    // Proves that the banner is up before the room changes; otherwise the check after the change
    // could pass on a banner that never came.
    ASSERT_TRUE(banner->activeSelf());
    // Rooms are counted from 0, so index 1 is the second room, and its unlock flag is stored
    // before it is asked for.
    eng::PrefStore::SetInt("unlock-pet-map-decor-" + Rooms()[1].nameProcess, 1);
    DecorController::ShowRoomDecor(true, 1);
    Frames(1);
    EXPECT_FALSE(banner->activeSelf()) << "the banner stays over the next room";
    // A fresh completion brings the banner back, so closing the screen is tested apart from
    // changing the room.
    DecorController::CompleteMapDecor();
    Seconds(0.5f);
    Close();
    EXPECT_FALSE(banner->activeSelf()) << "the banner outlives the screen";
}

TEST_F(DecorAndMap, TheMapOffersTheNextRoomAndItsUnlockOpensIt) {
    RoomDone("");
    // RoomDone stores the single purchases only; the flag for the whole room is a key of its own,
    // and the map's offer depends on it.
    eng::PrefStore::SetInt("map-object-decor-" + Rooms()[0].nameProcess + "-full", 1);
    Screen();
    Open();
    DecorController::ShowSelectDecor(true);
    Frames(1);
    DecorViewManager* map = Map();
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->shown());
    // The map holds one item per room and a placeholder behind them. Two rooms would give three
    // items, the last one titled \"Map 3\".
    ASSERT_EQ(map->items().size(), Rooms().size() + 1);
    ItemMapDecor* next = map->items()[1].get();
    ItemMapDecor* placeholder = map->items().back().get();
    EXPECT_TRUE(placeholder->HasEmpty());
    EXPECT_EQ(placeholder->m_textTitle->text(), "Map " + std::to_string(Rooms().size() + 1));
    EXPECT_FALSE(Shown(placeholder->m_objectLock));
    EXPECT_TRUE(Shown(map->items()[0]->m_buttonView)) << "a complete room can be viewed";
    // The offer arms its button with a delay, so unlockArmed is read only after this wait.
    Seconds(1.5f);
    EXPECT_TRUE(next->unlockArmed());
    EXPECT_FALSE(map->items()[0]->unlockArmed());
    // This key is written by the offer itself: the unlock button has not been pressed yet.
    EXPECT_EQ(eng::PrefStore::GetInt("unlock-view-map-decor-" + Rooms()[1].nameProcess), 1);
    next->UnlockMapDecorOnclick();
    Frames(2);
    EXPECT_FALSE(map->shown());
    EXPECT_EQ(eng::PrefStore::GetInt("unlock-pet-map-decor-" + Rooms()[1].nameProcess), 1);
    EXPECT_EQ(eng::PrefStore::GetInt(DataKey::SELECT_VIEW_BUTTON_CLICKED), 1);
    EXPECT_EQ(screen->shownRoom(), 1);
    EXPECT_TRUE(Room(1)->gameObject().activeInHierarchy());
    EXPECT_FALSE(Room(0)->gameObject().activeInHierarchy());
    EXPECT_TRUE(Shown(Care(1, CareState::Eat)->m_buttonBuyLeaf)) << "the new room's first care object is for sale";
    // The map again: room 2 is not complete, so nothing is offered.
    DecorController::ShowSelectDecor(true);
    // The same wait that armed the button the first time, so that a late offer would be caught
    // here too.
    Seconds(1.5f);
    for (const auto& item : Map()->items()) EXPECT_FALSE(item->unlockArmed());
    EXPECT_TRUE(Map()->items()[1]->selected());
}

TEST_F(DecorAndMap, ViewingACompleteRoomAgainReplaysItsAppearance) {
    RoomDone("");
    eng::PrefStore::SetInt("map-object-decor-" + Rooms()[0].nameProcess + "-full", 1);
    // Opening the second room makes the screen start at index 1, so the later move to index 0 is a
    // visible change.
    eng::PrefStore::SetInt("unlock-pet-map-decor-" + Rooms()[1].nameProcess, 1);
    Screen();
    Open();
    EXPECT_EQ(screen->shownRoom(), 1) << "the latest unlocked room";
    DecorController::OpenViewMapDecor(Rooms()[0].nameProcess);
    // One frame only, so that the appearance is still playing when it is read; a second later it
    // has given way to \"idle\".
    Frames(1);
    EXPECT_EQ(screen->shownRoom(), 0);
    EXPECT_EQ(Care(0, CareState::Sleep)->animation(), "xuathien");
    for (const auto& d : Room(0)->objects()) EXPECT_EQ(d->animation(), "xuathien");
    Seconds(1);
    EXPECT_EQ(Care(0, CareState::Sleep)->animation(), "idle");
}

TEST_F(DecorAndMap, ARoomNamingMissingObjectsIsLoggedAndStillOpens) {
    // The configuration is spoilt before Screen() because the first two messages are expected as
    // soon as the screen is built, before any showing.
    config->decorConfig.petActivities[0].firstObjectUnlock = "no-such-bowl";
    config->decorConfig.petActivities[0].carePet.pop_back();  // no tub
    Screen();
    // A step the room's drawing has no place for.
    ProcessInfo extra = config->decorConfig.petActivities[0].carePet[1].processInfo[0];
    extra.processId = "garden-sleep-extra";
    // Added once the screen exists, so its message has to come from the showing that follows.
    config->decorConfig.petActivities[0].carePet[1].processInfo.push_back(extra);
    EXPECT_TRUE(log.Contains("no-such-bowl"));
    EXPECT_TRUE(log.Contains("no care object for TakeAShower"));
    Open();
    EXPECT_TRUE(screen->shown());
    EXPECT_TRUE(log.Contains("no decor for step \"garden-sleep-extra\""));
    // Care searches the objects drawn in the room and not the configuration, so the tub is still
    // found after its entry was removed.
    EXPECT_FALSE(Shown(Care(0, CareState::TakeAShower)->m_buttonBuyStar));
    EXPECT_FALSE(Shown(Care(0, CareState::TakeAShower)->m_skeleton)) << "a care object without its configuration shows nothing";
    Close();
    // From here on Rooms() is empty, and nothing below may index into it.
    config->decorConfig.petActivities.clear();
    Open();
    EXPECT_TRUE(screen->shown()) << "no rooms at all: the screen still opens and closes";
    Close();
}

} // namespace
