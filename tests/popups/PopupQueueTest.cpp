// The popup manager's queue on the shipped templates: one popup at a time, in order, one
// FinishPopup for a sequence, WatchAds on top of the skin store.
#include "tests/popups/PopupFixture.h"

#include <algorithm>
#include <cstdint>
#include <set>

using game::MainController;
using game::PopupType;

namespace {

// Drives the popup manager mostly through MainController's open, close and hold calls, then reads
// back the current popup, the queue length, the mask and the tracking keys gathered in finished.
// Opening and releasing are checked straight after the call, while closing takes time, so the
// tests step frames or seconds before they look for the next popup. The play mode lives in
// MainModel and not in the manager, so tests that depend on it set it before they open a popup or
// ask for a mask colour.
class Queue : public test::PopupTest {};

// Reads the x scale alone, which is enough to tell an opening animation from a settled panel. The
// popup needs a child named "panel", since the result of Find is used directly.
float PanelScale(eng::GameObject* popup) { return popup->transform().Find("panel")->localScale().x; }

TEST_F(Queue, ThreeRequestsInOneFrameOpenInTurnAndFinishOnce) {
    game::MainModel::InitGameInfo(0, 0, game::PlayMode::Normal);
    game::MainModel::levelResult->skin = 21;
    MainController::OpenPopup(PopupType::UnlockSkin, false);
    // Passes false like the request before it, but has to wait, and is later seen below half
    // scale: the flag gives a full-size start only to a popup that opens at once.
    MainController::OpenPopup(PopupType::Treasure, false);
    MainController::OpenPopup(PopupType::DailyReward, true);
    EXPECT_EQ(manager->current(), PopupType::UnlockSkin);
    EXPECT_NEAR(PanelScale(manager->currentPanel()), 1.0f, 1e-4f);  // no opening animation
    // The open popup is not counted: three requests leave two waiting.
    EXPECT_EQ(manager->queued(), 2u);
    EXPECT_TRUE(manager->maskShown());

    MainController::ClosePopup(PopupType::UnlockSkin);
    Frames(1);
    EXPECT_EQ(manager->current(), std::nullopt);  // still scaling out
    // Stops at the first frame that has a current popup, with 30 frames as the limit, so the next
    // scale check meets the panel near the start of its opening. A fixed wait could run past the
    // animation.
    for (int i = 0; i < 30 && !manager->current(); ++i) Frames(1);
    ASSERT_EQ(manager->current(), PopupType::Treasure);
    EXPECT_LT(PanelScale(manager->currentPanel()), 0.5f);  // queued requests open animated
    Seconds(0.3f);
    EXPECT_NEAR(PanelScale(manager->currentPanel()), 1.0f, 1e-3f);
    EXPECT_TRUE(finished.empty());

    Close(PopupType::Treasure);
    ASSERT_EQ(manager->current(), PopupType::DailyReward);
    Seconds(0.3f);
    EXPECT_NEAR(PanelScale(manager->currentPanel()), 0.95f, 1e-3f);
    Close(PopupType::DailyReward);
    EXPECT_EQ(finished, std::vector<std::string>{"INTERSTITIAL_BACK_DAILY"});
    EXPECT_FALSE(manager->maskShown());
    EXPECT_FALSE(manager->showing());
}

TEST_F(Queue, WatchAdsOpensOverTheSkinStoreAndClosesBackToIt) {
    MainController::OpenPopup(PopupType::Skin, true);
    Seconds(0.3f);
    MainController::OpenPopup(PopupType::WatchAds, true);
    Frames(1);
    EXPECT_EQ(manager->current(), PopupType::WatchAds);
    // The store's instance stays alive underneath. WatchAds neither waits in the queue behind it
    // nor replaces it.
    EXPECT_NE(manager->instanceOf(PopupType::Skin), nullptr);
    Close(PopupType::WatchAds);
    EXPECT_EQ(manager->current(), PopupType::Skin);
    EXPECT_TRUE(manager->maskShown());
    EXPECT_TRUE(finished.empty());
    Close(PopupType::Skin);
    EXPECT_EQ(finished, std::vector<std::string>{"INTERSTITIAL_POPUP_BACK"});  // the key of the popup opened last
}

TEST_F(Queue, ClosingWhatIsNotOpenIsIgnoredAndRepeatsAreServed) {
    MainController::ClosePopup(PopupType::Chest);  // never opened
    MainController::OpenPopup(PopupType::Chest, false);
    // A request for the type already open is queued rather than merged with it.
    MainController::OpenPopup(PopupType::Chest, false);
    MainController::ClosePopup(PopupType::Chest);
    // This second close must not carry over to the waiting repeat, or no Chest would be current
    // after the wait.
    MainController::ClosePopup(PopupType::Chest);  // already closing
    Seconds(0.3f);
    EXPECT_EQ(manager->current(), PopupType::Chest);  // the repeat opens once more
    Close(PopupType::Chest);
    // Two openings give one finish, because the repeat was still waiting when the first Chest
    // closed.
    EXPECT_EQ(finished.size(), 1u);
}

// The home's level-complete panel holds the queue while it stands: requests wait with no mask over
// the panel, WatchAds still opens, and the release opens the first in turn; a hold set while a
// popup stands lets it close and keeps the rest waiting; a content switch drops what the home held.
TEST_F(Queue, APanelOutsideTheManagerHoldsTheQueueUntilReleased) {
    MainController::HoldPopups(true);
    MainController::OpenPopup(PopupType::DailyReward, true);
    MainController::OpenPopup(PopupType::Update, true);
    Frames(1);
    EXPECT_FALSE(manager->showing());
    EXPECT_FALSE(manager->maskShown());
    EXPECT_EQ(manager->queued(), 2u);
    MainController::OpenPopup(PopupType::WatchAds, true);
    EXPECT_EQ(manager->current(), PopupType::WatchAds);
    Close(PopupType::WatchAds);
    EXPECT_FALSE(manager->maskShown());
    EXPECT_EQ(manager->queued(), 2u);

    // No frame is stepped before the next check: the release itself opens the first waiting popup.
    MainController::HoldPopups(false);
    EXPECT_EQ(manager->current(), PopupType::DailyReward);
    EXPECT_TRUE(manager->maskShown());
    MainController::HoldPopups(true);  // held again while the daily reward stands
    Close(PopupType::DailyReward);
    EXPECT_FALSE(manager->showing());
    EXPECT_FALSE(manager->maskShown());
    EXPECT_EQ(manager->queued(), 1u);
    // Looks for the daily key alone, so it makes no claim about what closing WatchAds may have
    // added earlier.
    EXPECT_TRUE(std::find(finished.begin(), finished.end(), "INTERSTITIAL_BACK_DAILY") == finished.end()) << "the sequence is not over";
    MainController::HoldPopups(false);
    EXPECT_EQ(manager->current(), PopupType::Update);
    Close(PopupType::Update);
    EXPECT_EQ(finished.back(), "INTERSTITIAL_POPUP_BACK");
    EXPECT_FALSE(manager->maskShown());

    MainController::HoldPopups(true);
    MainController::OpenPopup(PopupType::DailyReward, true);
    MainController::OpenScene(game::SceneType::Game);
    EXPECT_FALSE(manager->held());
    EXPECT_EQ(manager->queued(), 0u);
    // Opens at once, which shows that the hold went with the scene switch along with the waiting
    // request.
    MainController::OpenPopup(PopupType::Chest, true);
    EXPECT_EQ(manager->current(), PopupType::Chest);
}

TEST_F(Queue, RequestsForTypesWithoutTemplateLeaveNoMask) {
    MainController::OpenPopup(PopupType::PetRoomDecor, true);
    EXPECT_FALSE(manager->maskShown());
    EXPECT_FALSE(manager->showing());
}

TEST_F(Queue, TrackingKeysAndMaskLooks) {
    struct Case {
        PopupType type;
        const char* key;
        float scale;
        bool dark;  // the dark mask; else the world's backdrop, opaque
    };
    const Case cases[] = {
        {PopupType::DailyReward, "INTERSTITIAL_BACK_DAILY", 0.95f, true}, {PopupType::LuckySpin, "INTERSTITIAL_BACK_SPIN", 0.95f, false},
        {PopupType::UnlockSkin, "INTERSTITIAL_BACK_RESCUE", 1.0f, false}, {PopupType::Treasure, "INTERSTITIAL_BACK_9_CHEST", 1.0f, true},
        {PopupType::BoosterStore, "INTERSTITIAL_BACK_BOOSTER", 0.95f, true}, {PopupType::Chest, "INTERSTITIAL_POPUP_BACK", 1.0f, false},
        {PopupType::ModeSelection, "INTERSTITIAL_POPUP_BACK", 1.0f, false}, {PopupType::Pause, "INTERSTITIAL_POPUP_BACK", 1.0f, true},
    };
    // World 4's colour stands in for the current world's, so the opaque cases can be compared with
    // a known value.
    const eng::Color backdrop = game::PopupManager::WorldBackdrop(4);
    for (const Case& c : cases) {
        EXPECT_STREQ(game::PopupManager::TrackingKey(c.type), c.key);
        EXPECT_FLOAT_EQ(game::PopupManager::PanelScale(c.type), c.scale);
        const eng::Color m = game::PopupManager::MaskColor(c.type, backdrop);
        EXPECT_FLOAT_EQ(m.a, c.dark ? 0.8f : 1.0f) << static_cast<int>(c.type);
        // Blue tells the two looks apart along with alpha: LuckySpin expects the backdrop's blue
        // at alpha 1, Pause expects 0 at alpha 0.8.
        EXPECT_FLOAT_EQ(m.b, c.dark ? 0.0f : backdrop.b) << static_cast<int>(c.type);
    }
    // Revive is left out of the table because its mask depends on the play mode: fully clear in
    // Ramadan, opaque in Normal.
    game::MainModel::InitGameInfo(0, 0, game::PlayMode::Ramadan);
    EXPECT_FLOAT_EQ(game::PopupManager::MaskColor(PopupType::Revive, backdrop).a, 0.0f);
    game::MainModel::InitGameInfo(0, 0, game::PlayMode::Normal);
    EXPECT_FLOAT_EQ(game::PopupManager::MaskColor(PopupType::Revive, backdrop).a, 1.0f);
    // Each world its own backdrop, in their cycle.
    EXPECT_NE(game::PopupManager::WorldBackdrop(0).g, game::PopupManager::WorldBackdrop(4).g);
    EXPECT_FLOAT_EQ(game::PopupManager::WorldBackdrop(7).g, game::PopupManager::WorldBackdrop(0).g);
}

// The revive popup of a normal level stands on the world's picture (its sky, hills and ground, in
// the world's colours), not on a plain colour; the dark masks and a Ramadan revive show none.
TEST_F(Queue, TheReviveStandsOnTheWorldsPicture) {
    // Searches each direct child of the manager for a "world-picture" and returns the first found,
    // or null.
    auto picture = [&]() -> eng::GameObject* {
        for (eng::Transform* c : manager->transform().children())
            if (eng::Transform* p = c->Find("world-picture")) return &p->gameObject();
        return nullptr;
    };
    // Ties the Revive type to a template name. This has to come before the request, as a type
    // without a template opens nothing.
    manager->popups.push_back({static_cast<int>(PopupType::Revive), {std::string("panel-revive")}});
    game::MainModel::InitGameInfo(0, 0, game::PlayMode::Normal);
    MainController::OpenPopup(PopupType::Revive, false);
    Frames(1);
    ASSERT_EQ(manager->current(), PopupType::Revive);
    eng::GameObject* world = picture();
    ASSERT_NE(world, nullptr) << "the mask has no picture";
    EXPECT_TRUE(world->activeInHierarchy());
    int hills = 0;
    std::set<std::uint32_t> colours;
    for (eng::Transform* c : world->transform().children()) {
        // rfind with position 0 matches only at the start of the name, so this adds 1 for each
        // name beginning with "hill".
        hills += c->gameObject().name().rfind("hill", 0) == 0;
        if (auto* img = c->gameObject().GetComponent<eng::Image>()) {
            const eng::Color k = img->color();
            // Packs the colour into one integer so the set counts distinct colours. Red 1, green
            // 0.5, blue 0 becomes 255, 127 and 0, as the cast drops the fraction.
            colours.insert(static_cast<std::uint32_t>(k.r * 255) << 16 | static_cast<std::uint32_t>(k.g * 255) << 8 | static_cast<std::uint32_t>(k.b * 255));
        }
    }
    EXPECT_GE(hills, 3);
    EXPECT_GE(colours.size(), 4u) << "hills, ground and grass in their own colours";
    MainController::ClosePopup(PopupType::Revive);
    // Lets the closing finish, so the next request opens at once instead of queueing.
    Seconds(1);
    MainController::OpenPopup(PopupType::DailyReward, false);
    Frames(1);
    // Checks the same object found earlier: the picture is switched off and kept, not destroyed.
    EXPECT_FALSE(world->activeSelf()) << "the dark mask shows what lies behind";
    MainController::ClosePopup(PopupType::DailyReward);
    Seconds(1);
    game::MainModel::InitGameInfo(0, 0, game::PlayMode::Ramadan);
    MainController::OpenPopup(PopupType::Revive, false);
    Frames(1);
    EXPECT_FALSE(world->activeSelf()) << "a Ramadan revive shows its level";
    game::MainModel::InitGameInfo(0, 0, game::PlayMode::Normal);
}

TEST_F(Queue, DebugPanelsExistOnlyInATesterBuild) {
#ifdef GAME_TESTER_BUILD
    // Stops the test here on null, because the panel is dereferenced below.
    ASSERT_NE(manager->m_cheat.get(), nullptr);
    manager->CheatLeftOnclick();
    Seconds(1.2f);  // too slow: the sequence has lapsed
    manager->CheatCenterOnclick();
    manager->CheatRightOnclick();
    EXPECT_FALSE(manager->m_cheat->activeSelf());
    // Starts over from the left button. The gaps are now 0.5 seconds each, 1.0 from first to last,
    // where a single gap of 1.2 was too long.
    manager->CheatLeftOnclick();
    Seconds(0.5f);
    manager->CheatCenterOnclick();
    Seconds(0.5f);
    manager->CheatRightOnclick();
    EXPECT_TRUE(manager->m_cheat->activeSelf());
#else
    EXPECT_EQ(manager->m_cheat.get(), nullptr);
    EXPECT_EQ(manager->m_cheatLeaderBoard.get(), nullptr);
    EXPECT_TRUE(manager->m_cheatButtons.empty());
#endif
}

} // namespace
