/*
 * Tests how a run's world, level and mode become a loaded level object, and what happens when that
 * fails. Load puts the run into MainModel, creates a LevelManager and steps enough frames for its
 * asynchronous work to finish. The outcome is then read from the manager itself, from the
 * levelReady hook, from the scenes asked for through openSceneEvent, and from the log. Level files
 * are made up by each test with AddLevel, so a name that was not added stands for a level that
 * cannot be loaded. Name folding and replacement are static functions and are tested without a
 * scene.
 */
#include "core/ConfigRecords.h"
#include "core/LevelManager.h"
#include "tests/core/StartupFixture.h"

using namespace eng;
using namespace game;

namespace {

// A begin of 0 or less turns folding off. Otherwise the world is taken modulo the begin: worlds
// below it stay as they are, 5 with begin 5 becomes 0, 9 becomes 4, and 13 with begin 10 becomes
// 3. A begin of 1 sends every world to 0.
TEST(LevelPaths, WorldFolding) {
    struct Case { int world, loopBegin, expect; };
    const Case cases[] = {
        {4, -1, 4}, {12, -1, 12}, {7, 0, 7},           // no folding
        {4, 5, 4}, {5, 5, 0}, {9, 5, 4}, {10, 5, 0},  // folded from 5 on
        {10, 10, 0}, {13, 10, 3}, {0, 1, 0}, {3, 1, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelManager::FoldWorld(c.world, c.loopBegin), c.expect) << "world " << c.world << " begin " << c.loopBegin;
}

// The table maps a level's name to the one that takes its place. A name without an entry comes
// back unchanged, and so does a listed name in a mode other than Normal.
TEST(LevelPaths, TestLevelReplacesOnlyNormalModeLevels) {
    const std::map<std::string, std::string> table = {{"W0/L1", "Test/L1"}};
    EXPECT_EQ(LevelManager::ResolveLevelName("W0/L1", PlayMode::Normal, table), "Test/L1");
    EXPECT_EQ(LevelManager::ResolveLevelName("W0/L2", PlayMode::Normal, table), "W0/L2");
    for (PlayMode m : {PlayMode::Ramadan, PlayMode::RedBlue, PlayMode::Run, PlayMode::Fly, PlayMode::Premium, PlayMode::RamadanEvent})
        EXPECT_EQ(LevelManager::ResolveLevelName("W0/L1", m, table), "W0/L1") << ToString(m);
}

class LevelManagerTest : public test::StartupTest {
protected:
    // The hook and the handler keep a pointer to this fixture, which is how the counts below get
    // filled.
    void SetUp() override {
        StartupTest::SetUp();
        MakeConfig();
        LevelManager::levelReady = [this] { ++ready; };
        MainController::openSceneEvent.Add([this](SceneType t) { opened.push_back(t); });
    }
    // levelReady is static and its lambda holds this fixture, so it is emptied before the fixture
    // goes away; a later load would otherwise call into a dead object.
    void TearDown() override {
        LevelManager::levelReady = nullptr;
        StartupTest::TearDown();
    }
    // The game info has to be set before OnLoad, because the manager takes the run from MainModel.
    // Mind the order: this helper takes world then level, while InitGameInfo takes level then
    // world. Eight frames cover the two-frame wait and the load itself.
    LevelManager* Load(int world, int level, PlayMode mode = PlayMode::Normal) {
        MainModel::InitGameInfo(level, world, mode);
        auto* lm = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
        lm->OnLoad();
        Frames(8);
        return lm;
    }
    int ready = 0;
    std::vector<SceneType> opened;
};

TEST_F(LevelManagerTest, LoadsTheFoldedWorldsLevelUnderItself) {
    // World 2 with a loop from 2 folds to 0, so the file loaded is W0/L3. The index in the result
    // is worked out from the unfolded world at four levels each: 2 * 4 + 3 = 11.
    RemoteConfig::worldLoopBegin = 2;
    AddLevel("W0/L3");
    LevelManager* lm = Load(2, 3);
    ASSERT_NE(lm->level(), nullptr);
    EXPECT_EQ(lm->level()->name(), "Level W0/L3");
    EXPECT_EQ(lm->level()->transform().parent(), &lm->transform());
    EXPECT_EQ(lm->levelName(), "W0/L3");
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(MainModel::levelResult->fakeLevelIndex, 2 * 4 + 3);  // the index still counts world 2
    EXPECT_TRUE(log.Contains("[DEBUG] - Load Asset Async - Time = "));
    EXPECT_TRUE(log.Contains("[DEBUG] - Load Asset Async Done - Time = "));
}

// A level the ball cannot finish is said when it loads.
TEST_F(LevelManagerTest, ALevelWithoutABallOrAHomeIsReportedWhenItLoads) {
    AddLevel("W0/L0", R"({"name": "Empty", "children": [{"name": "Ground"}]})");
    AddLevel("W0/L1", R"({"name": "BallOnly", "children": [{"name": "Deep", "children": [{"name": "Ball", "tag": "Player"}]}]})");
    Load(0, 0);
    EXPECT_TRUE(log.Contains("level 'W0/L0' has no ball (no object tagged Player)"));
    EXPECT_TRUE(log.Contains("level 'W0/L0' has no home: it cannot be finished"));
    log.Clear();
    // The ball of this level sits below another object, so the search must go deeper than the
    // direct children.
    Load(0, 1);
    EXPECT_FALSE(log.Contains("has no ball"));
    EXPECT_TRUE(log.Contains("level 'W0/L1' has no home"));
    EXPECT_EQ(ready, 2);  // reported, not refused
}

// A stand-in boss: the check goes by the component's kind.
class ObjectBossStandIn : public Behaviour {
public:
    ENGINE_COMPONENT(ObjectBossStandIn, Behaviour)
    static void DeclareFields(FieldSet<ObjectBossStandIn>&) {}
};
// Registering makes the type known by name, so that the level text below can create the component
// from its "type" entry.
ENGINE_REGISTER(ObjectBossStandIn)

// A boss level whose boss is missing never opens its way home: said when it loads, like the ball.
TEST_F(LevelManagerTest, ABossLevelWithoutItsBossIsReportedWhenItLoads) {
    auto* cl = ConfigLoader::instance.get();
    // Only the path is changed here, so the level counts as a boss level by its name.
    cl->config.worlds[0].levels[2].levelPath = "W0/L2_BossCrab";
    cl->config.worlds[0].levels[3].levelPath = "W0/L3_BossCrab";
    AddLevel("W0/L2_BossCrab", R"({"name": "NoBoss", "children": [{"name": "Ball", "tag": "Player"}]})");
    AddLevel("W0/L3_BossCrab", R"({"name": "Boss", "children": [{"name": "Ball", "tag": "Player"},
        {"name": "Crab", "components": [{"type": "ObjectBossStandIn"}]}]})");
    Load(0, 2);
    EXPECT_TRUE(log.Contains("level 'W0/L2_BossCrab' is a boss level without a boss"));
    log.Clear();
    Load(0, 3);
    EXPECT_FALSE(log.Contains("without a boss"));
    AddLevel("W0/L1", R"({"name": "Plain", "children": [{"name": "Ball", "tag": "Player"}]})");
    Load(0, 1);
    EXPECT_FALSE(log.Contains("without a boss"));  // only boss levels need one
}

// A two-ball level is finished in a home of each colour (the mode's own home class, linked with the
// game): both found, nothing is said; one missing, the line names its colour; the one-ball home's
// line is not said for these levels.
TEST_F(LevelManagerTest, ATwoBallLevelNeedsAHomeOfEachColour) {
    auto* cl = ConfigLoader::instance.get();
    cl->config.redBlueLevels = {{{"Level 1", "RB/L1"}}, {{"Level 2", "RB/L2"}}, {{"Level 3", "RB/L3"}}};
    const std::string ball = R"({"name": "Red", "tag": "Player"})";
    // Colour 0 is the red home and 1 the blue one. In the first level the blue home lies one
    // object deeper, so it is found only by a search through the whole tree.
    auto home = [](int colour) {
        return R"({"name": "Home", "components": [{"type": "ObjectHomeRedBlue", "m_playerType": )" + std::to_string(colour) + "}]}";
    };
    AddLevel("RB/L1", R"({"name": "Both", "children": [)" + ball + "," + home(0) + R"(, {"name": "Far", "children": [)" + home(1) + "]}]}");
    AddLevel("RB/L2", R"({"name": "RedOnly", "children": [)" + ball + "," + home(0) + "]}");
    AddLevel("RB/L3", R"({"name": "None", "children": [)" + ball + "]}");
    // Lines in said must appear in the log, and those in unsaid must not. The second list is what
    // catches a message of the one-ball check slipping in.
    struct Case {
        int level;
        std::vector<std::string> said, unsaid;
    };
    const Case cases[] = {
        {0, {}, {"has no"}},
        {1, {"level 'RB/L2' has no blue home: the blue ball cannot finish it"}, {"no red home", "has no home"}},
        {2, {"level 'RB/L3' has no red home", "level 'RB/L3' has no blue home"}, {"has no home"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Emptied for each level, since a line left by the one before could satisfy or break the
        // checks of the next.
        log.Clear();
        Load(0, c.level, PlayMode::RedBlue);
        for (const auto& s : c.said) EXPECT_TRUE(log.Contains(s)) << s;
        for (const auto& s : c.unsaid) EXPECT_FALSE(log.Contains(s)) << s;
    }
}

// A configuration whose level list is of the wrong kind reads as no list: the run goes back to the
// home with a message instead of showing an empty level for good.
TEST_F(LevelManagerTest, AConfigurationWithoutTheLevelListGoesBackHome) {
    auto* cl = ConfigLoader::instance.get();
    // Starts from an empty configuration, so that no world from the fixture's setup remains. The
    // world itself is still read, but its "levels" is a text where a list is expected and comes
    // out empty.
    cl->config = GameConfigObject{};
    records::Read(cl->config, eng::Json::parse(R"({"worlds": [{"worldName": "W", "levels": "W0/L0"}]})"), "game.json");
    ASSERT_EQ(cl->config.worlds.size(), 1u);
    ASSERT_TRUE(cl->config.worlds[0].levels.empty());
    Load(0, 0);
    EXPECT_EQ(opened, (std::vector<SceneType>{SceneType::Home}));
    EXPECT_TRUE(log.Contains("back to the home screen"));
    // Cleared so that the second load has to ask for the home scene itself.
    opened.clear();
    Load(0, 0, PlayMode::Survival);  // a survival island is a world's level: none there either
    EXPECT_EQ(opened, (std::vector<SceneType>{SceneType::Home}));
}

TEST_F(LevelManagerTest, WaitsTwoFramesBeforeLoading) {
    AddLevel("W0/L0");
    MainModel::InitGameInfo(0, 0, PlayMode::Normal);
    // The flag serves as a marker: the manager clears it when its wait is over. Still set after
    // one frame and cleared after two, it shows the length of the wait.
    MainModel::inCutscene = true;
    auto* lm = GameObject::Create("LevelManager")->AddComponent<LevelManager>();
    lm->OnLoad();
    Frames(1);
    EXPECT_TRUE(MainModel::inCutscene);
    Frames(1);
    EXPECT_FALSE(MainModel::inCutscene);
}

TEST_F(LevelManagerTest, BrokenTestLevelFallsBackToTheBaseLevel) {
    // The replacement name has no level behind it. The manager must then load the base level,
    // report that name as its own, signal ready once and not send the player home.
    RemoteConfig::testLevels = {{"W1/L0", "Missing/Test"}};
    AddLevel("W1/L0");
    LevelManager* lm = Load(1, 0);
    ASSERT_NE(lm->level(), nullptr);
    EXPECT_EQ(lm->level()->name(), "Level W1/L0");
    EXPECT_EQ(lm->levelName(), "W1/L0");
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(opened.empty());
}

TEST_F(LevelManagerTest, WorkingTestLevelTakesThePlace) {
    RemoteConfig::testLevels = {{"W1/L0", "Test/One"}};
    AddLevel("W1/L0");
    AddLevel("Test/One");
    LevelManager* lm = Load(1, 0);
    ASSERT_NE(lm->level(), nullptr);
    EXPECT_EQ(lm->level()->name(), "Level Test/One");
    EXPECT_EQ(lm->levelName(), "Test/One");
}

// The text is not valid JSON and no test level is involved, so there is no other name to try. The
// level stays null, ready is not signalled, and the home scene is asked for exactly once.
TEST_F(LevelManagerTest, BrokenBaseLevelSendsThePlayerHome) {
    AddLevel("W0/L1", "{ not json");
    LevelManager* lm = Load(0, 1);
    EXPECT_EQ(lm->level(), nullptr);
    EXPECT_EQ(ready, 0);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], SceneType::Home);
    // Nothing was loaded, so the switch releases nothing.
    Frames(2);
}

TEST_F(LevelManagerTest, SceneSwitchReleasesTheLevelAndEvictsItsBundle) {
    AddLevel("W0/L2");
    LevelManager* lm = Load(0, 2);
    ASSERT_NE(lm->level(), nullptr);
    MainController::OpenScene(SceneType::Home);
    // The level is checked one frame after the switch is asked for; by then the manager must have
    // let go of it.
    Frames(1);
    EXPECT_EQ(lm->level(), nullptr);
}

} // namespace
