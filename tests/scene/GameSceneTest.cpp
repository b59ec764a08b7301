// The game scene driver's HUD: counters, star slots, buttons by progress, the boss bar, music and
// the cutscene hiding.
#include "tests/play/hub/PlayFixture.h"

#include "bosses/base/ObjectBoss.h"
#include "core/LevelManager.h"
#include "core/SceneTransition.h"
#include "engine/anim/Skeleton.h"
#include "engine/scene/Transform.h"
#include "level/base/QuestList.h"
#include "scene/GamePlayScene.h"
#include "play/hub/PlayConnections.h"
#include "engine/ui/Graphic.h"

using game::GameController;
using game::GamePlayScene;
using game::PlayMode;

namespace {

// Drives a hand-built HUD through the static event hubs and reads the outcome from the driver's
// hud record or from the child objects themselves. The usual order is StartRun, BuildContent, then
// Frames(1) for the driver's first frame. LevelReady follows where a test depends on the contents
// of the level, such as its stars or bosses. Music requests are caught by a hook and kept as text,
// so no sound has to play.
class GameScene : public test::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        // Set after the base set-up, so this hook replaces any the base installs. The entry joins
        // clip and loop flag, so "boss loop" and "boss once" are different results and a test
        // checks both in one comparison.
        game::LevelAudio::playMusic = [this](const std::string& clip, bool loop) { music.push_back(clip + (loop ? " loop" : " once")); };
    }

    // The HUD as authored: star slots, health icons, hearts panel, buttons, boss bar.
    GamePlayScene* BuildContent(int starSlots = 3) {
        // The root stays inactive until every reference and clip name is set. Activating it
        // earlier would let the driver start on a half-wired HUD.
        auto* root = eng::GameObject::Create("game-content");
        root->SetActive(false);
        auto* scene = root->AddComponent<GamePlayScene>();
        auto child = [&](const char* name, eng::GameObject* parent) { return eng::GameObject::Create(name, &parent->transform()); };
        auto* stars = child("stars", root);
        auto* points = child("points", stars);
        // The slot count comes from the number of children here, and the star test expects one
        // sprite entry for each of the three.
        for (int i = 0; i < starSlots; ++i) child("slot", points);
        scene->m_pointObject = stars;
        auto* hp = child("hp", root);
        for (int i = 0; i < 3; ++i) child("icon", hp);
        scene->m_progresHp = hp;
        auto* hearts = child("hearts", root);
        scene->m_textHeart = child("text", hearts);
        scene->m_buttonPause = child("pause", root);
        scene->m_buttonIdleChest = child("chest", root);
        auto* bossHolder = child("boss-holder", root);
        // The driver gets the inner bar, while the list of things hidden in cutscenes gets its
        // parent, the holder. The boss test checks the holder, since hiding the bar alone would
        // leave the holder active.
        scene->m_bossPoint = child("bar", bossHolder);
        scene->m_boardScore = child("score", root);
        auto* coinText = child("coin-text", root);
        coinText->AddComponent<eng::Text>();
        scene->m_levelCoinText = coinText;
        auto* other = child("other", root);
        // Pause, chest and score are also wired to fields of their own, so the driver can treat
        // them differently from a plain entry such as "other". The cutscene test relies on this
        // for the chest.
        scene->m_hiddenCutSceneUI = {scene->m_buttonPause, scene->m_buttonIdleChest, eng::Ref<eng::GameObject>(bossHolder),
                                     scene->m_boardScore, eng::Ref<eng::GameObject>(other)};
        scene->m_musicNormal = "level";
        scene->m_musicBoss = "boss";
        scene->m_musicWinBoss = "win";
        scene->m_musicDezEzur = "dez";
        root->SetActive(true);
        return scene;
    }

    // Gives null when the root has no such child. The tests use the result without a check, so a
    // name here must match one made in BuildContent or by the test.
    eng::GameObject* Hud(GamePlayScene* s, const char* name) {
        return s->gameObject().transform().Find(name) ? &s->gameObject().transform().Find(name)->gameObject() : nullptr;
    }

    std::vector<std::string> music;
};

// Seven coins at five each give 35. The eighth aims for 40, and after 0.2 s the number shown must
// lie strictly between the two, which proves it counts up rather than jumps. The update by 0
// arrives during that count: it must restart from the number shown and still end on 40, not stay
// stuck halfway.
TEST_F(GameScene, CoinCounterShowsFiveForOneAndFollowsTheLatestValue) {
    StartRun(1, 0);
    auto* scene = BuildContent();
    Frames(1);
    for (int i = 0; i < 7; ++i) GameController::UpdateCoin(1);
    Seconds(0.6f);
    EXPECT_EQ(scene->hud.levelCoinText, "35");
    GameController::UpdateCoin(1);
    Seconds(0.2f);
    int shown = scene->m_currentCoinDisplay;
    EXPECT_GT(shown, 35);
    EXPECT_LT(shown, 40);
    GameController::UpdateCoin(0);  // a new count starts from what is shown
    Seconds(0.6f);
    EXPECT_EQ(scene->hud.levelCoinText, "40");
    EXPECT_EQ(Hud(scene, "coin-text")->GetComponent<eng::Text>()->text(), "40");
}

// In the sprite list 0 is a filled slot and 1 an empty one. With five stars in the level but three
// slots, one point gives {0, 1, 1}, and five points must stop at {0, 0, 0} without running past
// the last slot.
TEST_F(GameScene, StarSlotsFillByCollectedCountUpToThree) {
    StartRun(1, 0);
    auto* scene = BuildContent();
    for (int i = 0; i < 5; ++i) eng::GameObject::Create("star")->setTag("star");
    Frames(1);
    GameController::LevelReady();
    EXPECT_EQ(scene->hud.starSlotSprite, (std::vector<int>{1, 1, 1}));
    GameController::UpdatePoint(1, std::nullopt, 1);
    EXPECT_EQ(scene->hud.starSlotSprite, (std::vector<int>{0, 1, 1}));
    for (int i = 0; i < 4; ++i) GameController::UpdatePoint(1, std::nullopt, 1);
    EXPECT_EQ(scene->hud.starSlotSprite, (std::vector<int>{0, 0, 0}));
}

TEST_F(GameScene, AreasAndButtonsByModeAndProgress) {
    // One row of the table: the mode and stored progress going in, then which HUD areas must be
    // active. The buttons flag covers pause and chest together.
    struct Case {
        PlayMode mode;
        int progress;  // the player's stored level in world 0
        bool stars, hearts, buttons;
    };
    // Level 0 is played in every row, so differences come from the mode or the stored progress.
    // Normal at progress 2 and at 0 both expect no buttons, which shows that progress within world
    // 0 is not enough to bring them up.
    for (const Case& c : {Case{PlayMode::Normal, 2, true, true, false}, Case{PlayMode::Normal, 0, true, true, false},
                          Case{PlayMode::Survival, 2, false, true, false}, Case{PlayMode::Run, 2, false, false, false},
                          Case{PlayMode::Premium, 2, false, true, false}, Case{PlayMode::RedBlue, 2, true, true, false}}) {
        SCOPED_TRACE(std::string(game::ToString(c.mode)) + " " + std::to_string(c.progress));
        // The reset drops the objects of the previous row, the config loader among them, so the
        // loader and its worlds are built again before the run starts.
        eng::Runtime::Reset();
        config = eng::GameObject::Create("config")->AddComponent<game::ConfigLoader>();
        config->config.worlds.resize(2);
        for (auto& w : config->config.worlds) w.levels.resize(3);
        config->setMapLevel(c.progress);
        StartRun(0, 0, c.mode);
        auto* scene = BuildContent();
        Frames(1);
        EXPECT_EQ(Hud(scene, "stars")->activeSelf(), c.stars);
        EXPECT_EQ(Hud(scene, "hearts")->activeSelf(), c.hearts);
        EXPECT_EQ(Hud(scene, "pause")->activeSelf(), c.buttons);
        EXPECT_EQ(Hud(scene, "chest")->activeSelf(), c.buttons);
    }
    // The buttons follow the player's progress, not the level played: a replay of level 0.
    eng::Runtime::Reset();
    config = eng::GameObject::Create("config")->AddComponent<game::ConfigLoader>();
    config->config.worlds.resize(2);
    for (auto& w : config->config.worlds) w.levels.resize(3);
    // Same level and mode as the Normal rows above, but with world 1 reached. That one change must
    // bring up both buttons.
    config->setWorldLevel(1);
    StartRun(0, 0);
    auto* scene = BuildContent();
    Frames(1);
    EXPECT_TRUE(Hud(scene, "pause")->activeSelf());
    EXPECT_TRUE(Hud(scene, "chest")->activeSelf());
}

// The icon flags mean gray. Three health less two leaves one, so the first icon stays lit and the
// other two turn gray. The heart counter is separate and shows the stored total of 4.
TEST_F(GameScene, HealthIconsAndHeartCounter) {
    game::MainModel::totalHeart = 4;
    StartRun(1, 0);
    auto* scene = BuildContent();
    Frames(1);
    EXPECT_EQ(scene->hud.heartText, "4");
    Seconds(1);
    GameController::UpdateHealth(-2);
    EXPECT_EQ(scene->hud.healthIconGray, (std::vector<bool>{false, true, true}));
}

TEST_F(GameScene, LevelMusicAndBossBar) {
    config->config.worlds[1].music = "world-2";
    StartRun(2, 1);  // level_BossCrab_02
    auto* scene = BuildContent();
    auto* a = eng::GameObject::Create("boss-a")->AddComponent<game::ObjectBoss>();
    auto* b = eng::GameObject::Create("boss-b")->AddComponent<game::ObjectBoss>();
    // Both values are set before the first frame, so the bar has a full total of 10 + 20 = 30 to
    // measure against.
    a->health = a->m_currentHp = 10;
    b->health = b->m_currentHp = 20;
    Frames(1);
    GameController::LevelReady();
    EXPECT_TRUE(scene->m_isBossLevel);
    EXPECT_EQ(scene->hud.bossAvatar, "BossCrab");
    // The level has no star objects, so the three points come from its being a boss level.
    EXPECT_EQ(result().maxPoint, 3);
    ASSERT_FALSE(music.empty());

    GameController::BossAppear();
    EXPECT_EQ(music.back(), "boss loop");
    // The boss's own health is set as well as the event raised, so the two agree whichever the
    // driver reads. With the first boss gone 20 of 30 is left, hence 0.667 once the bar has
    // finished moving.
    a->m_currentHp = 0;
    GameController::UpdateBossHp(10, 0);
    Seconds(0.6f);
    EXPECT_NEAR(scene->hud.bossBarValue, 0.667f, 0.01f);
    // The win clip must wait for the last boss: after the first death the music was still the boss
    // loop's turn, and now no health is left in either.
    b->m_currentHp = 0;
    GameController::UpdateBossHp(20, 0);
    EXPECT_EQ(music.back(), "win once");
    // The bar needs time to slide out, so its position and its holder are checked after 1.7 s. The
    // level's own music is due later, after the win clip has had its time.
    Seconds(1.7f);
    EXPECT_EQ(scene->hud.bossBarY, GamePlayScene::kBossBarHiddenY);
    EXPECT_FALSE(Hud(scene, "boss-holder")->activeSelf()) << "nothing of the bar stays over the counters";
    Seconds(3);
    EXPECT_EQ(music.back(), std::string(scene->m_musicNormal) + " loop");

    // A beaten boss's bar does not come back with the HUD.
    GameController::ActivateUI(false);
    GameController::ActivateUI(true);
    EXPECT_FALSE(Hud(scene, "boss-holder")->activeSelf());
}

// The portrait in the HUD wears the skin worn: its look's colour when the level is ready and
// after every change of skin.
TEST_F(GameScene, ThePortraitWearsTheColourOfTheSkinWorn) {
    // In skin 13 the outline is listed before the fill, so a driver that took the first attachment
    // would paint the portrait black instead of blue.
    eng::SkeletonData::Register("ball", eng::SkeletonData::ParseText(R"({"bones": [{"name": "root"}], "skins": [
        {"name": "161", "attachments": [{"name": "fill", "color": "#FF0000"}]},
        {"name": "13", "attachments": [{"name": "outline", "color": "#000000"}, {"name": "fill", "color": "#0000FF"}]}]})", "ball"));
    StartRun(0, 0);
    auto* scene = BuildContent();
    auto* avatar = eng::GameObject::Create("avatar", &scene->gameObject().transform());
    auto* img = avatar->AddComponent<eng::Image>();
    scene->m_avatar = avatar;
    Frames(1);
    GameController::LevelReady();
    // Red 1 with blue 0 is the fill of skin 161, the one worn here without any change of skin.
    EXPECT_FLOAT_EQ(img->color().r, 1.0f);
    EXPECT_FLOAT_EQ(img->color().b, 0.0f);
    game::MainController::changeSkinEvent.Raise("161", "13");
    EXPECT_FLOAT_EQ(img->color().r, 0.0f);
    EXPECT_FLOAT_EQ(img->color().b, 1.0f);
    game::MainController::changeSkinEvent.Raise("13", "no-such-skin");  // no look: the colour stays
    EXPECT_FLOAT_EQ(img->color().b, 1.0f);
}

// Level start must request nothing in Fly mode. The switch on then asks for the "dez" clip and the
// switch off for the level's normal clip, both looping, so the list holds exactly those two.
TEST_F(GameScene, FlyModeStartsNoMusicAndDezEzurSwitchesIt) {
    StartRun(0, 0, PlayMode::Fly);
    BuildContent();
    Frames(1);
    GameController::LevelReady();
    EXPECT_TRUE(music.empty());
    GameController::ActivateDezEzur(true, "a", "b");
    GameController::ActivateDezEzur(false, "a", "b");
    EXPECT_EQ(music, (std::vector<std::string>{"dez loop", "level loop"}));
}

TEST_F(GameScene, CutscenesHideTheHudAndActivateUIBringsItBack) {
    config->setWorldLevel(1);  // past the buttons' threshold
    StartRun(1, 0);
    auto* scene = BuildContent();
    scene->m_canShowScoreUI = false;
    bool claiming = true;
    // The hook is static and refers to a local variable. It is cleared at the end of the test so
    // that no later call reaches a variable that is gone.
    GamePlayScene::idleChestClaiming = [&] { return claiming; };
    Frames(1);
    game::CutSceneController::DoCutSceneTransition(true, 0.5f, false);
    EXPECT_FALSE(Hud(scene, "pause")->activeSelf());
    EXPECT_FALSE(Hud(scene, "other")->activeSelf());
    EXPECT_TRUE(Hud(scene, "chest")->activeSelf());  // kept while its chest is claimed
    claiming = false;
    game::CutSceneController::DoCutSceneTransition(true, 0.5f, true);  // the end hides nothing more
    GameController::ActivateUI(true);
    EXPECT_TRUE(Hud(scene, "pause")->activeSelf());
    EXPECT_TRUE(Hud(scene, "other")->activeSelf());
    EXPECT_TRUE(Hud(scene, "chest")->activeSelf());
    GamePlayScene::idleChestClaiming = nullptr;
}

// Coins count five points each and time is added as it stands: 4 * 5 + 120 = 140, stored under
// level 1.
TEST_F(GameScene, FinishStoresTheBestScore) {
    StartRun(1, 0);
    BuildContent();
    Frames(1);
    GameController::UpdateCoinLeaderBoard(4);
    GameController::UpdateTimePlaying(120);
    GameController::Finish({0, 0, 0}, {1, 1, 0});
    auto stored = game::PlayerPrefController::GetHistoryLevel(1);
    EXPECT_EQ(stored.first, 4 * 5 + 120);
}

// LevelReady must find the list in the scene and draw it once. The second draw proves that the
// driver also listens to the list's later updates.
TEST_F(GameScene, LoadedLevelBindsItsQuestList) {
    StartRun(1, 0);
    auto* scene = BuildContent();
    auto* ui = eng::GameObject::Create("quest-ui")->AddComponent<game::QuestListUI>();
    scene->m_questListUI = ui;
    auto* list = eng::GameObject::Create("quests")->AddComponent<game::QuestList>();
    Frames(1);
    GameController::LevelReady();
    EXPECT_EQ(scene->m_questList.get(), list);
    EXPECT_EQ(ui->draws(), 1);
    list->onUpdate.Raise();
    EXPECT_EQ(ui->draws(), 2);
}

// Calls the loader's and the curtain's hooks, not GameController itself, so a missing connection
// shows as an event that never arrives. The position must come through too: x is 7 on both sides.
TEST_F(GameScene, HubsReachTheLevelLoaderAndTheCurtain) {
    game::ConnectLevelPlay();
    StartRun(1, 0);
    int initUI = 0;
    GameController::initUIEvent.Add([&](int) { ++initUI; });
    game::LevelManager::levelReady();
    EXPECT_EQ(initUI, 1);
    EXPECT_EQ(game::LevelManager::loadMapEvent, &GameController::loadMapEvent);

    std::vector<float> closedAt;
    GameController::maskTeleClosedEvent.Add([&](eng::Vec3 d) { closedAt.push_back(d.x); });
    game::SceneTransition::maskTeleClosed({7, 1});
    EXPECT_EQ(closedAt, std::vector<float>{7});
    game::ConnectLevelPlay();
    ClearHubs();
}

} // namespace

namespace {

// Uses the plain fixture and a content object with nothing wired, so the listener counts come from
// the driver and the fixture alone.
class GameSceneLifetime : public test::PlayTest {};

TEST_F(GameSceneLifetime, ADestroyedContentLeavesNoListenerBehind) {
    StartRun(1, 0);
    auto* go = eng::GameObject::Create("game-content");
    go->AddComponent<game::GamePlayScene>();
    Frames(1);
    // At least two listeners, the fixture's and the driver's. Without this check the zero counts
    // below would also hold for a driver that never subscribed.
    EXPECT_FALSE(GameController::quitEvent.Count() < 2);
    eng::Destroy(go);
    Frames(1);
    EXPECT_EQ(GamePlayScene::Instance.get(), nullptr);
    for (std::size_t n : {GameController::initUIEvent.Count(), GameController::updateHealthEvent.Count(), GameController::buffHeartEvent.Count(),
                          GameController::updateLevelCoinEvent.Count(), GameController::activateUIGameSceneEvent.Count(),
                          game::MainController::readySceneEvent.Count(), game::CutSceneController::transitionEvent.Count()})
        EXPECT_EQ(n, 0u);
    EXPECT_EQ(GameController::quitEvent.Count(), 1u);  // the fixture's recorder only
    // Raising with nobody listening does nothing.
    GameController::UpdateCoin(1);
    game::CutSceneController::DoCutSceneTransition(true, 0.5f, false);
    game::CutSceneController::Finish();
}

} // namespace

namespace {

class TreasureKeySlots : public test::PlayTest {};

// Here too 0 is a filled slot. One key held at the start gives {0, 1, 1} and one more gives {0, 0,
// 1}. The tints of slots 1 and 2 are compared because the list alone would not show that the
// images changed.
TEST_F(TreasureKeySlots, HeldKeysFillTheSlotsInOrder) {
    game::MainModel::keyQuantity = 1;
    StartRun(1, 0);
    auto* root = eng::GameObject::Create("game-content");
    // Inactive until the key group is wired, as in BuildContent, because the keys already held
    // must be drawn at the start.
    root->SetActive(false);
    auto* scene = root->AddComponent<GamePlayScene>();
    auto* group = eng::GameObject::Create("treasure", &root->transform());
    auto* keys = eng::GameObject::Create("keys", &group->transform());
    for (int i = 0; i < 3; ++i) eng::GameObject::Create("slot", &keys->transform())->AddComponent<eng::Image>();
    scene->m_objectTreasureKeys = group;
    root->SetActive(true);
    Frames(1);
    EXPECT_EQ(scene->hud.keySlotSprite, (std::vector<int>{0, 1, 1}));
    GameController::UpdateKeyTreasure(1, eng::Vec3{}, 1);
    EXPECT_EQ(scene->hud.keySlotSprite, (std::vector<int>{0, 0, 1}));
    EXPECT_NE(keys->transform().GetChild(1)->gameObject().GetComponent<eng::Image>()->tint(),
              keys->transform().GetChild(2)->gameObject().GetComponent<eng::Image>()->tint());
}

} // namespace
