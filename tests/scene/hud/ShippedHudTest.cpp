// The HUD as shipped in the game content: the score board follows the score, the idle chest counts,
// opens, pays and comes back on its own skeleton, and the star, heart and token counters change
// when their flights arrive.
#include "tests/play/hub/PlayFixture.h"

#include "engine/assets/Catalogue.h"
#include "engine/assets/Template.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/scene/Transform.h"
#include "engine/event/Subscriptions.h"
#include "engine/time/WallClock.h"
#include "engine/ui/Canvas.h"
#include "play/hub/CutSceneController.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "scene/GamePlayScene.h"
#include "scene/hud/HudEffects.h"
#include "scene/hud/IdleChestManager.h"

using game::GameController;

namespace {

// Tests act through static GameController calls and events and read the outcome back from the
// instantiated content by path, so they check the authored objects together with the code. The
// start values they expect come from SetUp: two hearts, three star slots, the first level. A
// change there moves the numbers in the tests.
class ShippedHud : public test::PlayTest {
protected:
    // The order matters: the objects folder has to be in the catalogue before Build instantiates
    // from it, and the config value, the clock and the heart count are in place before the HUD is
    // initialised.
    void SetUp() override {
        PlayTest::SetUp();
        eng::Catalogue::AddFolder(std::string(GAME_ASSETS_DIR) + "/objects", "");
        game::RemoteConfig::levelShowButtonPause = 0;  // the chest and the pause button show from the first level
        // Real time stands still from here. Seconds() moves game time, and a test that needs the
        // wall clock to move has to advance it itself.
        eng::WallClock::SetFixed(1'700'000'000.0);
        game::MainModel::totalHeart = 2;
        Build(game::PlayMode::Normal);
    }

    // A new game content for a run of world 0 level 1 in this mode, set up for 3 stars.
    void Build(game::PlayMode mode) {
        // Destroyed at once, so the old content is gone before the next one is instantiated. A
        // test that wants both alive sets content to null before it calls Build.
        if (content) eng::DestroyImmediate(content);
        StartRun(1, 0, mode);
        // The maximum is written after the run has started and before the content exists. It is
        // the same 3 that InitUI gets below, and the two have to agree.
        game::MainModel::levelResult->maxPoint = 3;
        content = eng::Templates::Instantiate("content-game");
        // A fatal assertion returns from the function it stands in, which is why Build returns
        // void.
        ASSERT_NE(content, nullptr);
        // Two frames give the new components time to start before InitUI works on them.
        Frames(2);
        scene = content->GetComponent<game::GamePlayScene>();
        ASSERT_NE(scene, nullptr);
        scene->InitUI(3);
    }

    // The path is looked up below this test's own content, so a second content alive at the same
    // time is not searched. Switched-off objects are found too, which the activeSelf checks depend
    // on. A wrong path is reported with its name and gives null.
    eng::GameObject* Hud(const char* path) {
        eng::Transform* t = content->transform().Find(std::string("HUD/") + path);
        EXPECT_NE(t, nullptr) << path;
        return t ? &t->gameObject() : nullptr;
    }

    // Track 0 carries what the chest is doing (idle, ready, open) and track 1 its hide and show
    // movement. An empty track gives an empty name and a missing skeleton gives a text of its own,
    // so a failed comparison tells the two apart.
    static std::string Playing(eng::SkeletonRendererBase* s, int track) {
        if (!s || !s->valid()) return "(no skeleton)";
        auto entry = s->state().GetCurrent(track);
        return entry ? entry->animationName() : "";
    }

    // This is the graphic's own colour alpha. A fade made through a CanvasGroup does not appear in
    // it, so the key test reads the group instead.
    float Alpha(const char* path) { return Hud(path)->GetComponent<eng::Graphic>()->color().a; }

    eng::GameObject* content = nullptr;
    // A component of content: it dies with it and is fetched again by Build.
    game::GamePlayScene* scene = nullptr;
};

TEST_F(ShippedHud, ScoreBoardCountsTheScoreAndItsClockStopsAtTheFinish) {
    eng::GameObject* board = Hud("ScoreBoard");
    ASSERT_TRUE(board->activeInHierarchy());
    auto* score = board->GetComponent<game::ScoreUI>();
    ASSERT_EQ(score, scene->ScoreBoard());
    EXPECT_EQ(board->transform().Find("time")->gameObject().GetComponent<eng::Text>()->text(), "05:00");
    // Both calls feed the one score: 4 from the coins and 2 from the monster together have to show
    // as 30.
    GameController::UpdateCoinLeaderBoard(4);
    GameController::UpdatePointMonster(2);
    // Just over one second, so the clock has taken one step from 300 s to 299 s, which reads
    // 04:59.
    Seconds(1.05f);
    EXPECT_EQ(board->transform().Find("score")->gameObject().GetComponent<eng::Text>()->text(), "30");
    EXPECT_EQ(board->transform().Find("time")->gameObject().GetComponent<eng::Text>()->text(), "04:59");
    // Three more seconds after the finish would bring a running clock to 04:56. It has to stay at
    // 04:59, and the recorded time has to agree: 4 * 60 + 59 = 299.
    GameController::Finish({0, 0, 0}, {1, 0, 0});
    Seconds(3);
    EXPECT_EQ(score->timeText, "04:59");
    EXPECT_EQ(game::MainModel::leaderboardScore->times, 299);
}

TEST_F(ShippedHud, ChestCountsOpensPaysAndShowsTheNextChest) {
    // Capturing starts before the chest is touched, so the two checks at the end cover the
    // messages of the whole opening.
    test::LogCapture log;
    auto* chest = Hud("IdleChest")->GetComponent<game::IdleChestManager>();
    ASSERT_NE(chest, nullptr);
    eng::SkeletonRendererBase* skeleton = chest->m_chestSkeleton.get();
    ASSERT_NE(skeleton, nullptr);
    ASSERT_TRUE(skeleton->valid());
    // Skins are numbered from 1 and chests from 0: chest index 0 wears skin "1", and index 1 wears
    // "2" further down.
    EXPECT_EQ(skeleton->skeleton().skin().name(), "1");
    EXPECT_EQ(Playing(skeleton, 0), "idle");
    EXPECT_EQ(Hud("IdleChest/timer/text")->GetComponent<eng::Text>()->text(), "05:00");
    ASSERT_NE(chest->m_button.get(), nullptr);
    EXPECT_FALSE(chest->m_button->interactable());

    Seconds(1.05f);
    EXPECT_EQ(chest->timerText, "04:59");  // the shown clock runs in game time
    // Two clocks have to agree before the chest pays. The wall clock jumps 301 s here, past the
    // five minutes, while game time gets there by running: 1.05 + 299.5 = 300.55 s.
    eng::WallClock::Advance(301);
    Seconds(299.5f, 0.25f);
    EXPECT_EQ(chest->timerText, "Ready");
    EXPECT_EQ(Playing(skeleton, 0), "ready");
    EXPECT_TRUE(chest->m_button->interactable());
    // The checks after the press run without a frame in between, so the claim, the open animation
    // and the hidden timer have to come from the press itself.
    chest->m_button->Press();
    EXPECT_TRUE(chest->m_claiming);  // the real clock says it is ready
    EXPECT_EQ(Playing(skeleton, 0), "open");
    EXPECT_FALSE(Hud("IdleChest/timer")->activeSelf());

    // Read after the press and before the coins arrive, so the later check measures this payout
    // alone.
    int coins = game::MainModel::totalCoin;
    Seconds(0.75f);  // the lid is open: 50 coins rain, gather and fly
    EXPECT_TRUE(Hud("IdleChest/amount")->activeSelf());
    EXPECT_EQ(Hud("IdleChest/amount/text")->GetComponent<eng::Text>()->text(), "+50");
    // 2.25 s after the press the coins are paid and the index has moved on, although the skeleton
    // still shows the opened chest.
    Seconds(1.5f);
    EXPECT_EQ(game::MainModel::totalCoin, coins + 50);
    EXPECT_EQ(chest->m_currentChestIndex, 1);
    Seconds(0.6f);  // 2 s after opening the chest hides
    EXPECT_EQ(Playing(skeleton, 1), "idle-chest-hide");
    // By now, 3.35 s after the press, the hide is over. The claim ends and the next chest comes in
    // with its own skin and its longer wait of ten minutes.
    Seconds(0.5f);
    EXPECT_FALSE(chest->m_claiming);
    EXPECT_EQ(Playing(skeleton, 1), "idle-chest-show");
    EXPECT_EQ(skeleton->skeleton().skin().name(), "2");
    EXPECT_EQ(Playing(skeleton, 0), "idle");
    EXPECT_EQ(chest->timerText, "10:00");
    EXPECT_FALSE(log.Contains("not found"));
    EXPECT_FALSE(log.Contains("Skeleton"));
}

// Animations and skins are looked up by name, so a rename in the skeleton data would otherwise
// come out only when that animation is due. The list includes the two "-left" variants, which the
// opening test above does not see played.
TEST_F(ShippedHud, ChestSkeletonHasEveryAnimationAndSkinTheChestUses) {
    auto* chest = Hud("IdleChest")->GetComponent<game::IdleChestManager>();
    auto data = chest->m_chestSkeleton->skeletonData();
    ASSERT_NE(data, nullptr);
    for (const char* anim : {"idle", "ready", "open", "idle-chest-show", "idle-chest-show-left", "idle-chest-hide", "idle-chest-hide-left"})
        EXPECT_NE(data->FindAnimation(anim), nullptr) << anim;
    // Starts at 1 because the skin names do. Conditions and rewards are parallel lists, so adding
    // a chest means a new entry in both and one more skin.
    for (std::size_t i = 1; i <= chest->m_chestConditions.size(); ++i) EXPECT_NE(data->FindSkin(std::to_string(i)), nullptr) << i;
    EXPECT_EQ(chest->m_chestReward.size(), chest->m_chestConditions.size());
}

TEST_F(ShippedHud, StarFillsItsSlotWhenItsFlightArrives) {
    GameController::UpdatePoint(1, eng::Vec3{0, 0, 0}, 1);
    // In starSlotSprite 1 is an empty slot and 0 a filled one. The point is counted at once, but
    // the slot waits for the flying star.
    EXPECT_EQ(scene->hud.starSlotSprite, (std::vector<int>{1, 1, 1}));
    Seconds(0.5f);
    EXPECT_EQ(scene->hud.starSlotSprite, (std::vector<int>{1, 1, 1}));
    // The star lands between 0.5 s and 0.85 s after the call. Its flying copy has to be gone from
    // the parent as well.
    Seconds(0.35f);
    EXPECT_EQ(scene->hud.starSlotSprite, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(Hud("Stars/point-temp-parent")->transform().childCount(), 0);
    GameController::UpdatePoint(1, std::nullopt, 1);  // no place to fly from: at once
    EXPECT_EQ(scene->hud.starSlotSprite, (std::vector<int>{0, 0, 1}));
}

TEST_F(ShippedHud, HeartCounterChangesWhenTheHeartArrives) {
    EXPECT_EQ(scene->hud.heartText, "2");
    GameController::UpdateHeart(1, eng::Vec3{0, 0, 0});
    EXPECT_EQ(scene->hud.heartText, "2");
    // The flying heart is an authored object that is switched on for the flight and off after it,
    // so the end state needs both the active flag and the alpha checked.
    EXPECT_TRUE(Hud("Portrait/item-heart")->activeSelf());
    Seconds(1.3f);
    EXPECT_EQ(scene->hud.heartText, "2");
    // The text changes between 1.3 s and 1.5 s after the pick-up, with the arrival.
    Seconds(0.2f);
    EXPECT_EQ(scene->hud.heartText, "3");
    EXPECT_FALSE(Hud("Portrait/item-heart")->activeSelf());
    EXPECT_NEAR(Alpha("Portrait/item-heart"), 0, 0.01f);
}

TEST_F(ShippedHud, TokenDisplayShowsAroundPickUpsThenFades) {
    const char* panel = "safe-area/ads-token";
    EXPECT_NEAR(Alpha(panel), 0, 0.01f);  // hidden until the first pick-up
    GameController::UpdateAdsToken(1, {0, 0, 0});
    Seconds(0.5f);
    GameController::UpdateAdsToken(1, {0, 0, 0});  // two copies fly
    // 1.55 s after the first pick-up and 1.05 s after the second, panel and icon are fully shown.
    Seconds(1.05f);
    EXPECT_NEAR(Alpha(panel), 1, 0.01f);
    EXPECT_NEAR(Alpha("safe-area/ads-token/token-icon"), 1, 0.01f);
    Seconds(0.6f);  // the second arrives at 2.1 s and shows the total
    EXPECT_EQ(scene->hud.adsTokenText, std::to_string(game::MainModel::totalAdsToken));
    EXPECT_EQ(Hud(panel)->GetComponent<eng::Graphic>()->color().a, 1);
    // Now at 4.05 s. The last arrival was at 2.1 s, so the hold ends at 4.1 s and the panel is
    // still opaque. A hold counted from the first arrival would have ended earlier.
    Seconds(1.9f);  // held until 2 s after the last arrival
    EXPECT_NEAR(Alpha(panel), 1, 0.01f);
    // At 4.65 s the fade is about half way, hence the wide range. At 5.25 s, after the next step,
    // it is over.
    Seconds(0.6f);
    EXPECT_GT(Alpha(panel), 0.2f);
    EXPECT_LT(Alpha(panel), 0.8f);
    Seconds(0.6f);
    EXPECT_NEAR(Alpha(panel), 0, 0.01f);
    EXPECT_NEAR(Alpha("safe-area/ads-token/text"), 0, 0.01f);
    int copies = 0;
    // The comparison adds 1 for a child named item-token, the name the flying copies carry, and 0
    // for another child.
    for (eng::Transform* t : Hud("safe-area")->transform().children()) copies += t->gameObject().name() == "item-token";
    EXPECT_EQ(copies, 0);
}

TEST_F(ShippedHud, PickedUpKeyFillsItsSlotWhenItArrivesAndTheKeysFadeAgain) {
    auto* group = Hud("TreasureKeys")->GetComponent<eng::CanvasGroup>();
    ASSERT_NE(group, nullptr);
    GameController::levelLoadedEvent.Raise();  // the keys are hidden when the level is loaded
    EXPECT_EQ(group->alpha(), 0);
    // The first key fills its slot within the call. The second, asked for straight after, has to
    // wait for the flight.
    GameController::UpdateKeyTreasure(1, eng::Vec3{0, 0, 0}, 1);
    GameController::UpdateKeyTreasure(1, eng::Vec3{0, 0, 0}, 1);
    EXPECT_EQ(scene->hud.keySlotSprite, (std::vector<int>{0, 1, 1}));  // the second waits for its key
    Seconds(0.6f);
    EXPECT_NEAR(group->alpha(), 1, 0.01f);
    // 0.95 s after the pick-ups the second slot is filled; at 1.55 s the flying key is off; at
    // 7.15 s the group has faded out again.
    Seconds(0.35f);
    EXPECT_EQ(scene->hud.keySlotSprite, (std::vector<int>{0, 0, 1}));
    Seconds(0.6f);
    EXPECT_FALSE(Hud("TreasureKeys/key-temp")->activeSelf());
    Seconds(5.6f);
    EXPECT_NEAR(group->alpha(), 0, 0.01f);
}

TEST_F(ShippedHud, ACutsceneHidesTheHudAndItsEndBringsBackOnlyWhatTheModeShows) {
    // Run mode keeps stars and hearts off, so the test can tell a return of what the mode shows
    // from a return that switches everything on.
    Build(game::PlayMode::Run);
    EXPECT_FALSE(Hud("Stars")->activeSelf());
    EXPECT_FALSE(Hud("Hearts")->activeSelf());
    game::CutSceneController::transitionEvent.Raise(false, 2, false);
    for (const char* shown : {"Coins", "PauseButton", "ScoreBoard", "IdleChest", "Health"}) EXPECT_FALSE(Hud(shown)->activeSelf()) << shown;
    GameController::activateUIGameSceneEvent.Raise(true);
    for (const char* shown : {"Coins", "PauseButton", "IdleChest", "Health"}) EXPECT_TRUE(Hud(shown)->activeSelf()) << shown;
    EXPECT_FALSE(Hud("Stars")->activeSelf());
    EXPECT_FALSE(Hud("Hearts")->activeSelf());
}

TEST_F(ShippedHud, BoosterButtonsFollowTheirCountsAndTheFlyBonusIsOfferedOnce) {
    eng::GameObject* potion = Hud("BoosterPotion/button");
    EXPECT_FALSE(potion->activeSelf());  // none stored
    game::PlayerPrefController::SetBoosterAmount(game::BoosterType::GoldPotion, 2);
    // The amount is stored first and then announced, so the button has the new count to read when
    // the event arrives.
    GameController::updateSoldOutBoosterEvent.Raise();
    ASSERT_TRUE(potion->activeSelf());
    EXPECT_EQ(Hud("BoosterPotion/button/amount/text")->GetComponent<eng::Text>()->text(), "2");
    std::vector<game::BoosterType> used;
    GameController::useBoosterEvent.Add([&](game::BoosterType t) { used.push_back(t); });
    potion->GetComponent<eng::Button>()->Press();
    // Each press raises the event and spends one, so the count goes from 2 to 0. The second press
    // also has to hide the button, with no further refresh event from the test.
    potion->GetComponent<eng::Button>()->Press();
    EXPECT_EQ(used, (std::vector<game::BoosterType>{game::BoosterType::GoldPotion, game::BoosterType::GoldPotion}));
    EXPECT_EQ(game::PlayerPrefController::GetBoosterAmount(game::BoosterType::GoldPotion), 0);
    EXPECT_FALSE(potion->activeSelf());
    // The HUD's return after a cutscene does not bring back a spent booster.
    game::CutSceneController::transitionEvent.Raise(false, 2, false);
    GameController::activateUIGameSceneEvent.Raise(true);
    EXPECT_FALSE(potion->activeSelf());
    // The cutscene switches the parent, while the button below keeps its own state. That is why
    // both are checked with activeSelf.
    EXPECT_TRUE(Hud("BoosterPotion")->activeSelf());

    std::vector<std::string> videos;
    // Replaces the video request by a recorder. The reward callback is dropped, so the press leads
    // to a request and nothing more.
    game::LevelAds::showVideoReward = [&](const std::string& placement, std::function<void()>) { videos.push_back(placement); };
    eng::GameObject* fly = Hud("FlyBonus/button");
    EXPECT_FALSE(fly->activeSelf());
    GameController::flowerFlyEndEvent.Raise();
    ASSERT_TRUE(fly->activeSelf());
    fly->GetComponent<eng::Button>()->Press();
    EXPECT_EQ(videos, std::vector<std::string>{"WATCH_AD_PET_FLY"});
    Seconds(10.1f);
    EXPECT_FALSE(fly->activeSelf());
    // The end of a flight makes the offer, but a second end in the same run must not make it
    // again.
    GameController::flowerFlyEndEvent.Raise();
    EXPECT_FALSE(fly->activeSelf());
}

TEST_F(ShippedHud, CutsceneBoardAsksAndItsButtonsAnswer) {
    std::vector<bool> answers;
    game::CutSceneController::boardResultEvent.Add([&](bool ok) { answers.push_back(ok); });
    eng::GameObject* board = Hud("CutsceneBoard/board");
    EXPECT_FALSE(board->activeSelf());
    // This call shows neither the cancel button nor the time. The second call passes "NO" and 5
    // and gets a cancel button to press.
    game::CutSceneController::ActiveBoard("Save the ball?", "OK", "", false, 0, true);
    ASSERT_TRUE(board->activeSelf());
    EXPECT_FALSE(Hud("CutsceneBoard/board/buttons/cancel")->activeSelf());
    EXPECT_FALSE(Hud("CutsceneBoard/board/time")->activeSelf());
    EXPECT_EQ(Hud("CutsceneBoard/board/message/text")->GetComponent<eng::Text>()->text(), "Save the ball?");
    Hud("CutsceneBoard/board/buttons/ok")->GetComponent<eng::Button>()->Press();
    EXPECT_FALSE(board->activeSelf());
    game::CutSceneController::ActiveBoard("Again?", "YES", "NO", false, 5, true);
    // OK answers true and cancel answers false. The first answer has closed the board, so it can
    // ask again.
    Hud("CutsceneBoard/board/buttons/cancel")->GetComponent<eng::Button>()->Press();
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

TEST_F(ShippedHud, ANewContentKeepsItsChestsClaimVisibleWhenTheOldOneGoes) {
    // A restart builds the next content before the old one is destroyed.
    eng::GameObject* old = content;
    // Keeps Build from destroying the old content, so that both are alive for a while.
    content = nullptr;
    Build(game::PlayMode::Normal);
    eng::DestroyImmediate(old);
    auto* chest = Hud("IdleChest")->GetComponent<game::IdleChestManager>();
    // The flag is set on the new chest, and the old one is gone, so a true answer through the
    // static hook can come from the new chest alone. A teardown that cleared the hook for its
    // successor would fail the assertion below.
    chest->m_claiming = true;
    ASSERT_TRUE(game::GamePlayScene::idleChestClaiming);
    EXPECT_TRUE(game::GamePlayScene::idleChestClaiming());
}

} // namespace

// The door keys carried show beside the hearts: the count follows every pickup and every key
// handed to a lock, and the counter hides again once the last key is gone.
TEST_F(ShippedHud, DoorKeyCounterFollowsTheKeysCarried) {
    eng::GameObject* keys = Hud("DoorKeys");
    ASSERT_NE(keys, nullptr);
    EXPECT_FALSE(keys->activeSelf());
    // Looks the text up anew on each call, so it reads the current label.
    auto text = [&] { return keys->transform().Find("Text")->gameObject().GetComponent<eng::Text>()->text(); };
    std::vector<int> heard;
    // Declared after heard and so destroyed before it, which matters because the listener writes
    // into heard.
    eng::Subscriptions subs;
    subs.Add(GameController::keyPickupEvent, [&](int n) { heard.push_back(n); });
    GameController::PickupKey("gate");
    EXPECT_TRUE(keys->activeSelf());
    EXPECT_EQ(text(), "x1");
    // Keys are counted, not names: gate, gate and bridge make three. Handing over "gate" later
    // takes one of the two gates.
    GameController::PickupKey("gate");
    GameController::PickupKey("bridge");
    EXPECT_EQ(text(), "x3");
    GameController::RemoveKey("gate");
    EXPECT_EQ(text(), "x2");
    GameController::RemoveKey("nothing-held");  // still two
    EXPECT_EQ(text(), "x2");
    GameController::RemoveKey("gate");
    GameController::RemoveKey("bridge");
    EXPECT_FALSE(keys->activeSelf());
    // One call gives one entry: 1, 2, 3 for the pick-ups, then 2 for a gate, 2 again for the key
    // that was not held, 1 and 0. Listeners therefore hear an unchanged count too.
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 3, 2, 2, 1, 0}));
}
