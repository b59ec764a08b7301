// The trail-pet popup: its five cards in order, their buttons by what is owned and worn, the trial
// that keeps the first stored choice, the analytics names, the wandering preview and the close.
#include "engine/assets/Template.h"
#include "pets/room/ItemPassiveTrailPet.h"
#include "pets/room/PopupPassiveSkillTrailPet.h"
#include "services/TrackingManager.h"
#include "tests/pets/room/PetRoomFixture.h"

using namespace game;

namespace {

// Opens the trail-pet popup from its template and works its cards, then checks the button sets,
// the model's worn trail, the queued analytics names and the events raised on closing. Cards are
// addressed by position, which is one more than the trail number they carry. The model changes
// with each click and the cards follow, so the clicks within a test build on one another.
class TrailPetPopup : public test::PetRoomTest {
protected:
    void SetUp() override {
        PetRoomTest::SetUp();
        // The analytics queue belongs to a shared instance; a fresh one lets the counts below
        // start at zero.
        TrackingManager::ResetInstance();
    }
    // Hides the fixture's Open, which shows the room; a test that wants the room has to name
    // PetRoomTest. The popup gets a canvas of its own as parent, and a missing template fails the
    // test and returns null.
    PopupPassiveSkillTrailPet* Open() {
        auto* root = eng::GameObject::Create("HomeContent");
        root->AddComponent<eng::RectTransform>();
        root->AddComponent<eng::Canvas>();
        eng::InstantiateOptions opt;
        opt.parent = &root->transform();
        eng::GameObject* go = eng::Templates::Instantiate(std::string("ui/popups/popup-passive-trail-pet"), opt);
        EXPECT_NE(go, nullptr);
        Frames(3);
        return go ? go->GetComponent<PopupPassiveSkillTrailPet>() : nullptr;
    }
    // Lists the visible parts in a fixed order, each followed by a space, so one comparison covers
    // both what is shown and what is hidden.
    std::string Buttons(ItemPassiveTrailPet* card) {
        std::string s;
        if (Shown(card->m_selected)) s += "selected ";
        if (Shown(card->m_buttonTry)) s += "try ";
        if (Shown(card->m_buttonGet)) s += "get ";
        if (Shown(card->m_buttonSelect)) s += "select ";
        return s;
    }
    // rfind from position 0 matches only at the start of the name. The queue is read and not
    // emptied, so each call returns everything logged since SetUp, oldest first.
    std::vector<std::string> Logged(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& e : TrackingManager::m_api().firebaseQueue())
            if (e.name.rfind(prefix, 0) == 0) out.push_back(e.name);
        return out;
    }
};

TEST_F(TrailPetPopup, TheCardsShowTryGetOrSelectByWhatIsOwnedAndWorn) {
    PopupPassiveSkillTrailPet* popup = Open();
    ASSERT_NE(popup, nullptr);
    std::vector<ItemPassiveTrailPet*> cards = popup->cards();
    ASSERT_EQ(cards.size(), 5u);
    // Position 0 carries -1, no trail; fire at position 2 carries 1, ice 2 and rainbow 3.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(cards[i]->config(), i - 1);
    // Fresh: no trail is owned and worn; the others can be tried or got.
    EXPECT_EQ(Buttons(cards[0]), "selected ");
    for (int i = 1; i < 5; ++i) EXPECT_EQ(Buttons(cards[i]), "try get ");
    cards[2]->GetOnclick();  // fire: owned and worn at once
    EXPECT_EQ(Buttons(cards[2]), "selected ");
    EXPECT_EQ(Buttons(cards[0]), "select ") << "no trail is owned from the start";
    cards[4]->TryOnclick();  // rainbow on trial
    EXPECT_EQ(videos, (std::vector<std::string>{"WATCH_AD_TRAIL_PET"}));
    // A trial is worn without being owned, so the card is selected and can still be got.
    EXPECT_EQ(Buttons(cards[4]), "selected get ");
    EXPECT_EQ(Buttons(cards[2]), "select ");
    cards[0]->SelectOnclick();
    EXPECT_EQ(Buttons(cards[0]), "selected ");
    EXPECT_EQ(MainModel::currentPassiveSkillPet(), "-1");
}

TEST_F(TrailPetPopup, ASecondTrialKeepsTheFirstStoredChoiceAndLogsTheTrailsName) {
    MainModel::BuyPetPassiveSkill(0);
    MainModel::SetCurrentPassiveSkillPet(0);
    PopupPassiveSkillTrailPet* popup = Open();
    std::vector<ItemPassiveTrailPet*> cards = popup->cards();
    cards[2]->TryOnclick();  // fire
    cards[3]->TryOnclick();  // ice, during fire's trial
    EXPECT_EQ(MainModel::currentPassiveSkillPet(), "2");
    // Fire's trial stored \"0\". Had ice's trial stored the worn trail again, this would read
    // \"1\" and the player's own choice would be lost.
    EXPECT_EQ(MainModel::m_oldTrailPet, "0") << "the choice before the first trial is the one restored";
    EXPECT_EQ(Logged("WATCH_AD_TRAIL_PET_"), (std::vector<std::string>{"WATCH_AD_TRAIL_PET_FIRE", "WATCH_AD_TRAIL_PET_ICE"}));
    ItemPassiveTrailPet::TrackingTrailPets(PetPassiveSkill::Unknown, false);
    ItemPassiveTrailPet::TrackingTrailPets(PetPassiveSkill::TrailRainbow, false);
    EXPECT_EQ(Logged("WATCH_AD_TRAIL_PET_").back(), "WATCH_AD_TRAIL_PET_RAINBOW") << "no trail logs nothing";
    // Two trials and the direct rainbow call make three; the call for no trail in between added
    // nothing.
    EXPECT_EQ(Logged("WATCH_AD_TRAIL_PET_").size(), 3u);
    // The stub now notes the video but never runs the reward, so ice stays worn.
    payVideos = false;
    cards[4]->TryOnclick();
    EXPECT_EQ(MainModel::currentPassiveSkillPet(), "2") << "an unpaid video changes nothing";
}

TEST_F(TrailPetPopup, EachPreviewWandersAClosedRandomPathAndTheCloseGivesTheRoomItsControls) {
    PopupPassiveSkillTrailPet* popup = Open();
    for (ItemPassiveTrailPet* card : popup->cards()) {
        ASSERT_GE(card->path().size(), 11u);
        ASSERT_LE(card->path().size(), 100u);
        // The path ends where it began, so the preview can repeat without a jump.
        EXPECT_FLOAT_EQ(card->path().front().x, card->path().back().x);
        EXPECT_GT(card->duration(), 0);
        // The card for no trail has nothing to preview, and its box stays off.
        EXPECT_EQ(card->m_boxTrail->activeSelf(), card->config() != -1);
    }
    std::vector<bool> shown;
    std::vector<PopupType> closed;
    // Subscribed after the popup is open, so both lists hold only what the close raises.
    DecorController::showTrailPetUiDecorEvent.Add([&](bool s) { shown.push_back(s); });
    MainController::closePopupEvent.Add([&](PopupType t) { closed.push_back(t); });
    popup->CloseOnclick();
    EXPECT_EQ(shown, (std::vector<bool>{true}));
    EXPECT_EQ(closed, (std::vector<PopupType>{PopupType::PassiveTrailPet}));
}

TEST_F(TrailPetPopup, TheRoomsTrailButtonOpensThePopupAndHidesThePetsTrail) {
    MainModel::BuyPetPassiveSkill(1);
    MainModel::SetCurrentPassiveSkillPet(1);
    Screen();
    // The qualified name is needed to show the room, since the plain one would open the popup.
    test::PetRoomTest::Open();
    Frames(3);
    PetFlowerUI* pet = Pet();
    ASSERT_NE(pet->currentTrail(), nullptr);
    EXPECT_TRUE(pet->currentTrail()->activeInHierarchy());
    std::vector<PopupType> opened;
    MainController::openPopupEvent.Add([&](PopupType t, bool) { opened.push_back(t); });
    screen->PassiveTrailPetOnclick();
    EXPECT_EQ(opened, (std::vector<PopupType>{PopupType::PassiveTrailPet}));
    // The trail is switched off but still exists, so it can be shown again; choosing no trail,
    // below, removes it altogether.
    EXPECT_FALSE(pet->currentTrail()->activeSelf());
    EXPECT_EQ(Logged("IMPRESSION_TRAIL_PET").size(), 1u);
    DecorController::ShowTrailPetUiDecor(true);
    MainController::SelectPassiveSkillPet(-1);
    EXPECT_EQ(pet->currentTrail(), nullptr) << "no trail chosen: none shown";
}

} // namespace
