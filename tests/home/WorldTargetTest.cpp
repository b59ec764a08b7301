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
