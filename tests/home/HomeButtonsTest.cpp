// The home's side buttons and what they lead to, the hint hand, the music's cross-fade, the
// fly-ins into the avatar, the idle ball, the coin counter's language and the mode selection.
#include "core/DecorController.h"
#include "tests/home/HomeFixture.h"

#include "engine/platform/Device.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Selectable.h"
#include "home/BallUi.h"
#include "home/BonusFlyIn.h"
#include "home/PopupModeSelection.h"
#include "engine/assets/Catalogue.h"
#include "popups/PopupManager.h"

#include <algorithm>

using game::PlayMode;
using game::PopupType;

namespace {

// With three worlds of twenty levels the global level is world * 20 + level, so Progress(1, 5)
// stands for global 25. In these tests the progress, preferences and switches that a home should
// start from are set before Home() builds it.
class HomeButtons : public test::HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        Worlds({20, 20, 20});
    }
};

// The cases stand on both sides of each limit: no pet button at 7 but one at 8; no event button at
// 15 even with its switch on, while at 16 it follows the switch. The mode button is only pinned as
// absent at 8 and present by 15.
TEST_F(HomeButtons, TheModePetRoomAndEventButtonsShowFromTheirLevels) {
    struct Case {
        int level;  // global, in the first world
        bool eventSwitch;
        bool modes, pet, event;
    };
    const Case cases[] = {
        {7, true, false, false, false},  {8, false, false, true, false}, {15, true, true, true, false},
        {16, false, true, true, false},  {16, true, true, true, true},
    };
    for (const Case& c : cases) {
        Progress(0, c.level);
        game::RemoteConfig::showButtonRamadanEvent = c.eventSwitch;
        auto* home = Home();
        EXPECT_EQ(home->modeSelectionButton()->activeSelf(), c.modes) << c.level;
        EXPECT_EQ(home->petDecorButton()->activeSelf(), c.pet) << c.level;
        EXPECT_EQ(home->ramadanEventButton()->activeSelf(), c.event) << c.level << " " << c.eventSwitch;
        // Each round builds its own home, so the old one has to go first; the frame after Destroy
        // lets the deferred destruction take place.
        eng::Destroy(&home->gameObject());
        Frames(1);
    }
}

// The press is remembered in the preference store and not only in the home object, which is why a
// second home built on the same store is checked too.
TEST_F(HomeButtons, TheHandPointsAtThePetRoomUntilItIsPressedOnce) {
    Progress(0, 8);
    auto* home = Home();
    EXPECT_EQ(home->handTarget(), home->petDecorButton());
    std::vector<std::pair<bool, int>> shown;
    // The handler records both arguments, so the comparison below also proves that one press
    // raises the event exactly once.
    game::DecorController::onShowRoomDecorEvent.Add([&](bool active, int room) { shown.emplace_back(active, room); });
    home->PetDecorOnclick();
    EXPECT_EQ(home->handTarget(), nullptr);
    EXPECT_EQ(eng::PrefStore::GetInt("pet-room-decor-clicked", 0), 1);
    EXPECT_EQ(shown, (std::vector<std::pair<bool, int>>{{true, -1}})) << "the pet room opens on its latest room";
    // The handler refers to the local list, and HomeTest clears other hubs but not this one, so
    // the test empties it itself before it ends.
    game::DecorController::ClearAll();
    eng::Destroy(&home->gameObject());
    Frames(1);
    home = Home();
    EXPECT_EQ(home->handTarget(), nullptr) << "pressed once: no hand on the next home";
}

TEST_F(HomeButtons, TheHandGoesWhereItIsToldAndAnyHideHidesIt) {
    Progress(0, 16);
    // With the press already stored, the home starts without its own hand on the pet room button,
    // and every target seen below comes from a signal.
    eng::PrefStore::SetInt("pet-room-decor-clicked", 1);
    auto* home = Home();
    using game::MainController;
    MainController::ActiveHandOnButton(PopupType::ModeSelection, true);
    EXPECT_EQ(home->handTarget(), home->modeSelectionButton());
    MainController::ActiveHandOnButton(PopupType::PetRoomDecor, true);
    EXPECT_EQ(home->handTarget(), home->petDecorButton());
    // Hiding for another button still hides it.
    MainController::ActiveHandOnButton(PopupType::ModeSelection, false);
    EXPECT_EQ(home->handTarget(), nullptr);
    // The treasure has no button of its own here: its signal puts the hand on the play button.
    MainController::ActiveHandOnButton(PopupType::Treasure, true);
    EXPECT_EQ(home->handTarget(), home->playButton());
    // The hand is still on the play button at this point, so this shows that a signal without a
    // target takes the hand away instead of leaving it where it was.
    MainController::ActiveHandOnButton(PopupType::LuckySpin, true);
    EXPECT_EQ(home->handTarget(), nullptr) << "the lucky spin's signal shows no hand";
    MainController::ActiveHandOnButton(PopupType::Skin, true);
    EXPECT_EQ(home->handTarget(), nullptr);
    // The mode button opens the mode selection and takes the hand away.
    MainController::ActiveHandOnButton(PopupType::ModeSelection, true);
    home->ModeSelectionOnClick();
    EXPECT_EQ(home->handTarget(), nullptr);
    EXPECT_NE(std::find(popups.begin(), popups.end(), PopupType::ModeSelection), popups.end());
}

// The unique-skin store has its button on the home, which the skin store's hint hand points at and
// which opens the store and takes the hand away; the booster store's button opens its store, and
// the avatar answers a press.
TEST_F(HomeButtons, TheUniqueAndBoosterStoresOpenFromTheirButtons) {
    Progress(0, 16);
    eng::PrefStore::SetInt("pet-room-decor-clicked", 1);
    auto* home = Home();
    using game::MainController;
    eng::GameObject* unique = home->uniqueStoreButton();
    ASSERT_NE(unique, nullptr);
    EXPECT_TRUE(unique->activeInHierarchy());
    ASSERT_NE(unique->transform().Find("button-skeleton"), nullptr);
    MainController::ActiveHandOnButton(PopupType::UniqueSkinStore, true);
    EXPECT_EQ(home->handTarget(), unique);
    // Raises the click event directly, without pointer input. A failed ASSERT leaves only this
    // lambda, not the test, so the expectations after a call still run.
    auto press = [](eng::GameObject* go) {
        ASSERT_NE(go, nullptr);
        auto* b = go->GetComponent<eng::Button>();
        ASSERT_NE(b, nullptr) << go->name();
        b->onClick.Raise();
    };
    press(unique);
    EXPECT_EQ(home->handTarget(), nullptr);
    EXPECT_NE(std::find(popups.begin(), popups.end(), PopupType::UniqueSkinStore), popups.end());
    eng::Transform* booster = home->transform().Find("main-panel/button-booster-store");
    ASSERT_NE(booster, nullptr);
    press(&booster->gameObject());
    EXPECT_NE(std::find(popups.begin(), popups.end(), PopupType::BoosterStore), popups.end());
    eng::Transform* avatar = home->transform().Find("main-panel/avatar");
    ASSERT_NE(avatar, nullptr);
    // The list already holds the two stores opened above, so the avatar is judged by the count
    // staying the same, not by an empty list.
    const std::size_t opened = popups.size();
    press(&avatar->gameObject());
    EXPECT_EQ(popups.size(), opened) << "the avatar opens nothing";
}

TEST_F(HomeButtons, TheTwoBallViewCrossFadesToItsMusicAndBack) {
    game::MusicByGameMode m;
    m.playMode = PlayMode::RedBlue;
    m.homeMusic = "music-red-blue";
    // The mode's music has to be in the configuration before the view is activated, since the
    // view's signal carries only the play mode and the track is looked up by it.
    config->config.m_musicsByMode.push_back(m);
    auto* home = Home();
    ASSERT_EQ(home->musicPlaying(), home->m_music);
    game::MainController::ActivateEventModeView(PlayMode::RedBlue, true);
    // The two waits bracket the change of track: 0.25 s in, the old one is still playing, and by
    // 0.75 s the new one has taken over.
    Seconds(0.25f);
    EXPECT_EQ(home->musicPlaying(), home->m_music) << "the old music fades out first";
    Seconds(0.5f);
    EXPECT_EQ(home->musicPlaying(), "music-red-blue");
    // The same music again changes nothing; leaving the view brings the home's back.
    game::MainController::ActivateEventModeView(PlayMode::RedBlue, true);
    game::MainController::ActivateEventModeView(PlayMode::RedBlue, false);
    Seconds(1.2f);
    EXPECT_EQ(home->musicPlaying(), home->m_music);
}

// The total is already raised when the icons start, so the counter has to work back from it: with
// 5 hearts before and a bonus of 3, the total is 8 and the landings show 6, 7 and 8.
TEST_F(HomeButtons, HeartsFlyIntoTheAvatarAndTheCounterClimbsOneAHeart) {
    auto* home = Home();
    (void)home;
    std::vector<int> shown;
    game::MainController::updateHeartEvent.Add([&](int h) { shown.push_back(h); });
    const int before = game::MainModel::totalHeart;
    game::MainModel::totalHeart += 3;  // the wrapper saves first, then raises
    game::MainController::bonusHeartEvent.Raise(3);
    Seconds(3);
    // Comparing the whole list catches a skipped step, a repeated figure or a jump straight to the
    // total.
    EXPECT_EQ(shown, (std::vector<int>{before + 1, before + 2, before + 3}));
    // Tokens fly the same way, one icon a token, and leave the hearts alone.
    shown.clear();
    game::MainController::bonusAdsTokenEvent.Raise(2);
    Seconds(3);
    EXPECT_TRUE(shown.empty());
    int tokens = 0;
    // The argument true includes inactive objects. It is needed because a panel hides itself when
    // its icons have landed; without it the token count would stay 0 and the loop below would
    // check nothing.
    for (auto* f : eng::Scene::FindObjectsOfType<game::BonusFlyIn>(true))
        if (f->m_kind == static_cast<int>(game::BonusKind::AdsToken)) tokens = f->landed();
    EXPECT_EQ(tokens, 2);
    for (auto* f : eng::Scene::FindObjectsOfType<game::BonusFlyIn>(true)) EXPECT_FALSE(f->gameObject().activeSelf()) << "panels hide";
}

// The idle wait is about five seconds: still idle after 4.9 s, playing something else after
// another 0.2 s. The choice differs from run to run, so the test only asks that it is in the
// ball's list and is not the idle one.
TEST_F(HomeButtons, TheBallIdlesThenPlaysAHomeAnimationOnceAndIdlesAgain) {
    auto* ball = eng::GameObject::Create("ball")->AddComponent<game::BallUi>();
    Frames(1);
    EXPECT_EQ(ball->animation(), game::BallUi::kIdle);
    EXPECT_EQ(ball->animations().size(), 15u);
    Seconds(4.9f);
    EXPECT_EQ(ball->animation(), game::BallUi::kIdle);
    Seconds(0.2f);
    const std::string picked = ball->animation();
    EXPECT_NE(picked, game::BallUi::kIdle);
    EXPECT_NE(std::find(ball->animations().begin(), ball->animations().end(), picked), ball->animations().end());
    // The animation began at some point within the last 0.2 s, so its full loop length plus a
    // small margin from here is enough to pass its end.
    Seconds(game::BallUi::LoopLength(picked) + 0.05f);
    EXPECT_EQ(ball->animation(), game::BallUi::kIdle) << "one loop, then idle again";

    // Authored to play by itself no more: nothing until told.
    auto* quiet = eng::GameObject::Create("quiet");
    auto* custom = quiet->AddComponent<game::BallUi>();
    // Set before any frame has run, so the ball never starts its idle animation. The six seconds
    // that follow outlast the idle wait, which shows that no animation is picked later either.
    custom->m_customAnim = true;
    Seconds(6);
    EXPECT_EQ(custom->animation(), "");
    custom->SetAnimation("9_like");
    Seconds(3);
    EXPECT_EQ(custom->animation(), "9_like");
}

TEST_F(HomeButtons, TheCoinCounterGroupsDigitsAsTheDeviceLanguageDoes) {
    for (auto [language, text] : {std::pair{"Vietnamese", "12.345"}, std::pair{"English", "12,345"}}) {
        // The language is set before the home is built, and the label is read after 1.1 s of
        // frames, when the counter has settled on the full amount.
        eng::Device::SetSystemLanguage(language);
        game::MainModel::totalCoin = 12345;
        auto* home = Home();
        Seconds(1.1f);
        EXPECT_EQ(home->coinLabel(), text) << language;
        eng::Destroy(&home->gameObject());
        Frames(1);
    }
    // The device language is static state that outlives the test and that HomeTest does not put
    // back.
    eng::Device::SetSystemLanguage("English");
}

// The mode selection is a popup like any other: the popup manager opens it from its template, after
// a popup already showing has closed, and destroys it once it has closed.
TEST_F(HomeButtons, TheModeSelectionLocksByLevelMarksNewModesAndLeadsOn) {
    for (const char* key : {"ui/popups/popup-mode-selection", "ui/popups/popup-update"})
        eng::Catalogue::Add({key, "file", std::string(GAME_ASSETS_DIR) + "/objects/" + key + ".json"});
    auto* holder = eng::GameObject::Create("popups");
    // The manager is added and given its table while the holder is inactive, so it has its
    // templates by the time it becomes active.
    holder->SetActive(false);
    auto* manager = holder->AddComponent<game::PopupManager>();
    manager->popups = {{static_cast<int>(PopupType::ModeSelection), {"ui/popups/popup-mode-selection"}},
                       {static_cast<int>(PopupType::Update), {"ui/popups/popup-update"}}};
    holder->SetActive(true);
    game::MainController::OpenPopup(PopupType::Update, false);
    game::MainController::OpenPopup(PopupType::ModeSelection, true);
    EXPECT_EQ(manager->instanceOf(PopupType::ModeSelection), nullptr) << "waits for the popup showing";
    game::MainController::ClosePopup(PopupType::Update);
    Seconds(0.3f);
    game::PopupModeSelection* popup = nullptr;
    // Looks the popup up afresh and has to be called after each opening: closing destroys the
    // instance, which leaves the earlier pointer dangling.
    auto opened = [&] {
        eng::GameObject* go = manager->instanceOf(PopupType::ModeSelection);
        popup = go ? go->GetComponent<game::PopupModeSelection>() : nullptr;
        return popup != nullptr;
    };
    ASSERT_TRUE(opened());
    game::MainController::ClosePopup(PopupType::ModeSelection);
    Seconds(0.3f);
    EXPECT_EQ(manager->instanceOf(PopupType::ModeSelection), nullptr);
    // The mask goes with the last popup, once nothing is showing or waiting.
    EXPECT_FALSE(manager->maskShown());

    // Returns a copy of the entry from the popup found last. A mode that is not listed gives a
    // default entry, not a failure.
    auto entry = [&](PlayMode m) {
        for (const auto& e : popup->entries())
            if (e.playMode == m) return e;
        return game::ObjectModeDisplay{};
    };
    // Global 24 in the second world (20 levels a world): Ramadan still locked.
    Progress(1, 4);
    game::MainController::OpenPopup(PopupType::ModeSelection, true);
    ASSERT_TRUE(opened());
    ASSERT_TRUE(popup->shown());
    EXPECT_TRUE(game::PopupModeSelection::Locked(entry(PlayMode::Ramadan)));
    EXPECT_EQ(game::PopupModeSelection::MaskText(entry(PlayMode::Ramadan)), "Unlock at level 24");
    EXPECT_EQ(game::PopupModeSelection::MaskText(entry(PlayMode::Survival)), "Coming soon...");
    game::MainController::ClosePopup(PopupType::ModeSelection);
    Seconds(0.3f);

    // One level further than before. The lock names level 24 and still holds at global 24, so 25
    // is the first level at which the mode is open.
    Progress(1, 5);  // global 25
    game::MainController::OpenPopup(PopupType::ModeSelection, true);
    ASSERT_TRUE(opened());
    EXPECT_FALSE(game::PopupModeSelection::Locked(entry(PlayMode::Ramadan)));
    EXPECT_TRUE(game::PopupModeSelection::Noticed(entry(PlayMode::Ramadan)));
    EXPECT_TRUE(game::PopupModeSelection::Locked(entry(PlayMode::RedBlue)));
    int ramadanViews = 0;
    game::MainController::showRamadanViewEvent.Add([&] { ++ramadanViews; });
    popup->RamadanOnClick();
    EXPECT_EQ(ramadanViews, 1);
    // Has to be read before any time passes: the choice also closes the popup, and entry() reads
    // from an instance that is gone 0.3 s later.
    EXPECT_FALSE(game::PopupModeSelection::Noticed(entry(PlayMode::Ramadan))) << "opened once: no notice";
    Seconds(0.3f);
    EXPECT_EQ(manager->instanceOf(PopupType::ModeSelection), nullptr) << "closed by its choice";
    game::MainController::OpenPopup(PopupType::ModeSelection, true);
    ASSERT_TRUE(opened());

    // The two-ball entry: its first level at once while never won, its view afterwards.
    Progress(2, 0);  // global 40
    popup->RedBlueOnClick();
    ASSERT_TRUE(game::MainModel::gameInfo);
    EXPECT_EQ(game::MainModel::gameInfo->playMode, PlayMode::RedBlue);
    EXPECT_EQ(game::MainModel::gameInfo->level, 0);
    int redBlueViews = 0;
    // Counting starts after the first click, so only the second one can make it 1.
    game::MainController::showRedBlueViewEvent.Add([&] { ++redBlueViews; });
    config->config.redBlueLevels.resize(3);
    // A stored two-ball level of 1 means that the first level, index 0, has been won; three levels
    // in the list keep that index in range. No frame runs between the two clicks, so the popup is
    // still there for the second.
    config->setRedBlueMapLevel(1);
    popup->RedBlueOnClick();
    EXPECT_EQ(redBlueViews, 1);
}

} // namespace
