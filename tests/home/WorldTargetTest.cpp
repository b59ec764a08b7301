// The world-target intro: which islands it lays out, the ball's path, and the level it starts.
#include "tests/home/HomeFixture.h"

#include "home/WorldTargetView.h"

#include <algorithm>

namespace {

class WorldTarget : public test::HomeTest {};

TEST_F(WorldTarget, TheIntroLaysOutTheRoadToTheBossAndStartsTheStoredProgressLevel) {
    struct Case {
        const char* name;
        int levels, boss, won, progress;
        int islands, bossIsland;
        std::vector<int> path;
    };
    const Case cases[] = {
        {"tutorial won, boss on 5", 12, 5, 0, 1, 6, 5, {0, 1}},
        {"level 5 won, boss on 11", 12, 11, 5, 6, 12, 11, {5, 3, 6}},
        {"a world without a boss", 8, -1, 0, 1, 8, -1, {0, 1}},
    };
    for (const Case& c : cases) {
        game::MainController::ClearAll();
        eng::PrefStore::DeleteAll();
        game::MainModel::Reset();
        Worlds({c.levels}, {}, c.boss);
        Progress(0, c.progress);
        auto* view = eng::GameObject::Create("intro")->AddComponent<game::WorldTargetView>();
        game::MainController::ShowWorldTarget(c.won, 0);
        EXPECT_TRUE(view->shown()) << c.name;
        EXPECT_EQ(view->islandCount(), c.islands) << c.name;
        EXPECT_EQ(view->bossIsland(), c.bossIsland) << c.name;
        EXPECT_EQ(view->path(), c.path) << c.name;
        const auto& shown = game::MainModel::introWorldTarget;
        EXPECT_NE(std::find(shown.begin(), shown.end(), std::to_string(c.won)), shown.end()) << c.name;
        Seconds(15);
        ASSERT_TRUE(game::MainModel::gameInfo) << c.name;
        EXPECT_EQ(game::MainModel::gameInfo->level, c.progress) << c.name << ": the progress level, not the one just won";
        EXPECT_FALSE(game::MainModel::levelResult->isReplay) << c.name;
        eng::Destroy(&view->gameObject());
        eng::Destroy(&config->gameObject());
        Frames(1);
    }
}

// After level 5, with a rescue level at 3 (behind) and one at 8 (ahead): only the one ahead shows
// its cage, its caged ball is scared a second after the boss of 11 growls, then sad.
TEST_F(WorldTarget, CagesAheadCallForHelpAndTheBossGrowls) {
    Worlds({12}, {}, 11);
    auto& levels = config->config.worlds[0].levels;
    levels[3].levelPath += "_skin";
    levels[8].levelPath += "_skin";
    game::MainModel::storeConfig.emplace();
    game::MainModel::storeConfig->rescue_skins = {{"31", 3}, {"44", 8}};
    Progress(0, 6);
    auto* view = eng::GameObject::Create("intro")->AddComponent<game::WorldTargetView>();
    game::MainController::ShowWorldTarget(5, 0);
    EXPECT_EQ(view->cageIslands(), std::vector<int>{8});
    EXPECT_EQ(view->cagedAnimation(8), "");
    EXPECT_FALSE(view->bossGrowled());
    // The six islands after 5 grow (0.25 s, then 0.7 s each), 0.5 s more: the cages and the growl.
    Seconds(0.25f + 6 * 0.7f + 0.6f);
    EXPECT_TRUE(view->bossGrowled());
    Seconds(1.1f);
    EXPECT_EQ(view->cagedAnimation(8), "18_cut_screen_1");
    Seconds(1.0f);
    EXPECT_EQ(view->cagedAnimation(8), "4_sad");
    EXPECT_EQ(view->cagedAnimation(3), "") << "a rescue level already behind has no cage";
}

TEST_F(WorldTarget, TheFirstWinOpensTheIntroInsteadOfPopupsAndTheWinDisplay) {
    Worlds({12}, {}, 5);
    Progress(0, 1);
    game::RemoteConfig::showWorldTarget = true;
    LastRun(0, 0, true);
    game::MainModel::levelResult->skin = 3;
    game::MainModel::keyQuantity = 2;
    auto* home = Home();
    EXPECT_TRUE(popups.empty());
    auto* intro = home->gameObject().GetComponentInChildren<game::WorldTargetView>(true);
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(intro->shown());
}

} // namespace
