// The level map: its page arithmetic, the premium pages, the islands' states and a replay from it.
#include "tests/home/HomeFixture.h"

#include "core/PlayerPrefController.h"
#include "engine/platform/Device.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "home/HomeRules.h"
#include "home/LevelSelectionPage.h"
#include "home/LevelSelectionPagePremium.h"

#include <algorithm>
#include <array>
#include <cmath>

using game::WorldPages;

namespace {

class WorldMap : public test::HomeTest {
protected:
    game::WorldLevelView* View() {
        auto* go = eng::GameObject::Create("map");
        auto* v = go->AddComponent<game::WorldLevelView>();
        Frames(1);
        return v;
    }
};

TEST(WorldPagesTest, LevelsFillPagesOfTwelve) {
    struct Case {
        std::vector<int> levels;
        std::vector<int> pagesOfSlot, firstLevels, islands;
    };
    const Case cases[] = {
        {{30}, {3}, {0, 12, 24}, {12, 12, 6}},
        {{0}, {0}, {}, {}},
        {{12, 0, 5}, {1, 0, 1}, {0, 0}, {12, 5}},
        {{13}, {2}, {0, 12}, {12, 1}},
    };
    for (const Case& c : cases) {
        WorldPages p(c.levels, {});
        std::vector<int> pagesOfSlot, firstLevels, islands;
        for (int k = 0; k < p.slots(); ++k) pagesOfSlot.push_back(p.pagesOf(k));
        for (int t = 0; t < p.totalPages(); ++t) {
            firstLevels.push_back(p.levelStart(t));
            islands.push_back(p.islandCount(t));
        }
        EXPECT_EQ(pagesOfSlot, c.pagesOfSlot) << c.levels.size();
        EXPECT_EQ(firstLevels, c.firstLevels);
        EXPECT_EQ(islands, c.islands);
    }
    // An empty world in the middle is skipped by the world of a page.
    WorldPages gap({12, 0, 5}, {});
    EXPECT_EQ(gap.worldOfPage(0), 0);
    EXPECT_EQ(gap.worldOfPage(1), 2);
    EXPECT_TRUE(gap.isFirstPageOfWorld(1, 2));
}

TEST(WorldPagesTest, PremiumLevelsGoThreeToAPage) {
    struct Case {
        int levels, premium;
        std::vector<int> starts, counts;
    };
    const Case cases[] = {
        {30, 7, {0, 3, 6}, {3, 3, 1}},
        {30, 2, {0, 3, 6}, {2, 0, 0}},
        {12, 5, {0}, {3}},
        {30, 0, {0, 3, 6}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        WorldPages p({c.levels}, {c.premium});
        std::vector<int> starts, counts;
        for (int t = 0; t < p.totalPages(); ++t) {
            starts.push_back(p.premiumStart(t));
            counts.push_back(p.premiumCount(t));
        }
        EXPECT_EQ(starts, c.starts) << c.levels << " levels, " << c.premium << " premium";
        EXPECT_EQ(counts, c.counts) << c.levels << " levels, " << c.premium << " premium";
    }
}

TEST_F(WorldMap, PastTheLastWorldTheRecordsRepeatInNewSlots) {
    Worlds({30, 12});
    Progress(3, 0);
    WorldPages p = WorldPages::FromConfig(*config);
    EXPECT_EQ(p.slots(), 4);
    EXPECT_EQ(p.totalPages(), 3 + 1 + 3 + 1);
    EXPECT_EQ(p.firstPage(3), 7);
    EXPECT_EQ(p.worldOfPage(6), 2);
}

TEST_F(WorldMap, APremiumIslandShowsItsStoredStarsAndAnUnplayedOneComesUpThroughItsPortal) {
    Worlds({12, 12, 12, 12}, {3, 3, 3, 3});
    Progress(3, 4);
    eng::PrefStore::SetString("premium-level-point", "w3-l1:2");
    auto* view = View();
    game::MainController::ShowWorldLevels(3);
    Frames(2);
    ASSERT_TRUE(view->shown());
    EXPECT_EQ(view->currentPage(), 3);
    auto islands = view->PremiumIslandsOf(3);
    ASSERT_EQ(islands.size(), 3u);
    EXPECT_EQ(islands[1]->key(), "w3-l1");
    EXPECT_TRUE(islands[1]->starsShown());
    EXPECT_EQ(islands[1]->colouredStars(), 2);
    EXPECT_EQ(islands[1]->greyStars(), 1);
    EXPECT_TRUE(islands[1]->ready());
    EXPECT_FALSE(islands[0]->starsShown());
    EXPECT_FALSE(islands[0]->ready()) << "presses wait for the portal";
    Seconds(3);
    EXPECT_TRUE(islands[0]->ready());
    // Pressed: every premium island stops taking presses and the premium level starts.
    islands[0]->Press();
    EXPECT_FALSE(islands[1]->ready());
    ASSERT_TRUE(game::MainModel::gameInfo);
    EXPECT_EQ(game::MainModel::gameInfo->playMode, game::PlayMode::Premium);
    EXPECT_EQ(game::MainModel::gameInfo->world, 3);
    EXPECT_EQ(game::MainModel::gameInfo->level, 0);
}

// Each page is a page of one world slot: its islands are made when it or a neighbour comes into
// view and hidden when it goes; its premium page shows only while it is the page in view; a page
// that is not ready plays nothing.
TEST_F(WorldMap, EachPageMakesShowsAndHidesItsOwnIslands) {
    Worlds({30, 12}, {7, 2});
    Progress(0, 3);
    auto* view = View();
    game::MainController::ShowWorldLevels(0);
    Frames(2);
    ASSERT_EQ(view->totalPages(), 4);
    struct Expect {
        int world, islands, premium;
    };
    const Expect made[] = {{0, 12, 3}, {0, 12, 3}, {0, 0, 1}, {1, 0, 2}};
    for (int t = 0; t < 4; ++t) {
        game::LevelSelectionPage* page = view->PageOf(t);
        game::LevelSelectionPagePremium* premium = view->PremiumPageOf(t);
        ASSERT_TRUE(page && premium) << t;
        EXPECT_EQ(page->pageIndex, t);
        EXPECT_EQ(page->GetWorldOfPage(), made[t].world) << t;
        EXPECT_EQ(page->IslandAmount(), made[t].islands) << t << ": only the page in view and its neighbour are made";
        EXPECT_EQ(premium->islands().size(), static_cast<std::size_t>(made[t].premium)) << t;
    }
    view->OnChangePage(2);
    EXPECT_EQ(view->PageOf(2)->IslandAmount(), 6) << "the world's last page holds what is left";
    for (eng::Transform* c : view->PageOf(0)->transform().children()) EXPECT_FALSE(c->gameObject().activeSelf()) << "two pages away: hidden";
    for (eng::Transform* c : view->PageOf(1)->transform().children()) EXPECT_TRUE(c->gameObject().activeSelf());
    for (auto& i : view->PremiumPageOf(0)->islands()) EXPECT_FALSE(i->gameObject().activeSelf());
    for (auto& i : view->PremiumPageOf(2)->islands()) EXPECT_TRUE(i->gameObject().activeSelf());
    // A tap while the map takes none plays nothing.
    game::MainController::ActiveReady(false);
    EXPECT_FALSE(view->PageOf(1)->ready());
    view->PageOf(1)->ItemOnclick(13);
    Seconds(0.6f);
    EXPECT_FALSE(game::MainModel::gameInfo);
    game::MainController::ActiveReady(true);
    view->PageOf(1)->ItemOnclick(13);
    Seconds(0.6f);
    ASSERT_TRUE(game::MainModel::gameInfo);
    EXPECT_EQ(game::MainModel::gameInfo->level, 13);
    EXPECT_EQ(game::MainModel::gameInfo->world, 0);
}

TEST_F(WorldMap, IslandsShowProgressStarsAndTheBallAndAWonLevelIsReplayedFromTheMap) {
    Worlds({30, 12}, {}, 9);
    Progress(0, 14);
    game::ConfigLoader::SavePoint(0, 0, 3);
    game::ConfigLoader::SavePoint(0, 1, 1);
    auto* view = View();
    game::MainController::ShowWorldLevels(0);
    Frames(2);
    EXPECT_EQ(view->totalPages(), 4);
    EXPECT_EQ(view->currentPage(), 0);
    auto first = view->IslandsOf(0);
    ASSERT_EQ(first.size(), 12u);
    EXPECT_EQ(first[0]->colouredStars(), 3);
    EXPECT_EQ(first[1]->colouredStars(), 1);
    EXPECT_TRUE(first[2]->starsShown());
    EXPECT_EQ(first[2]->colouredStars(), 0);
    EXPECT_FALSE(first[9]->locked());
    // The flag stands on the twelfth island of each full page only.
    for (int i = 0; i < 12; ++i) EXPECT_EQ(first[i]->flagShown(), i == 11) << i;
    EXPECT_EQ(view->IslandsOf(1).size(), 12u) << "the neighbour page is made at once";
    EXPECT_TRUE(view->IslandsOf(2).empty()) << "far pages wait until they come near";

    // Paging on, as a finger would, to the progress page.
    view->scroll()->GoToScreen(1, true);
    Frames(2);
    EXPECT_EQ(view->currentPage(), 1);
    auto second = view->IslandsOf(1);
    // The world's last level closes a page of six: no flag there.
    auto third = view->IslandsOf(2);
    ASSERT_EQ(third.size(), 6u) << "the neighbour page is made at once";
    for (auto* island : third) EXPECT_FALSE(island->flagShown());
    EXPECT_TRUE(second[2]->ballShown());
    EXPECT_FALSE(second[2]->starsShown());
    EXPECT_TRUE(second[3]->locked());
    EXPECT_EQ(view->IslandsOf(2).size(), 6u);

    // A tap on a won island replays it half a second later.
    game::MainController::ActiveReady(true);
    view->scroll()->GoToScreen(0, true);
    Frames(2);
    view->IslandsOf(0)[1]->button()->onClick.Raise();
    Seconds(0.6f);
    ASSERT_TRUE(game::MainModel::levelResult);
    EXPECT_TRUE(game::MainModel::levelResult->isReplay);
    EXPECT_EQ(game::MainModel::gameInfo->level, 1);
    EXPECT_EQ(game::MainModel::gameInfo->world, 0);

    // Opened again on the second world: the pages are made afresh, none left over from before.
    game::MainController::ShowWorldLevels(1);
    Frames(2);
    EXPECT_EQ(view->currentPage(), 3);
    EXPECT_EQ(view->scroll()->pageCount(), 4);
    EXPECT_EQ(view->IslandsOf(3).size(), 12u);
    EXPECT_TRUE(view->IslandsOf(3)[0]->locked());
}

// An unplayed premium island comes up through its portal on whichever page it stands, and ends
// alike on every page: the island at full size, the portal gone.
TEST_F(WorldMap, UnplayedPremiumIslandsEndAlikeOnEveryPage) {
    Worlds({12, 12}, {2, 2});
    Progress(1, 0);
    auto* view = View();
    game::MainController::ShowWorldLevels(0);
    Frames(2);
    for (int page : {0, 1, 0}) {
        SCOPED_TRACE(page);
        view->scroll()->GoToScreen(page, true);
        Frames(2);
        auto islands = view->PremiumIslandsOf(page);
        ASSERT_EQ(islands.size(), 2u);
        EXPECT_FALSE(islands[0]->ready());
        EXPECT_TRUE(islands[0]->portalShown());
        Seconds(2.7f);
        for (auto* island : islands) {
            EXPECT_TRUE(island->ready());
            EXPECT_FALSE(island->portalShown());
            EXPECT_FLOAT_EQ(island->pictureScale(), 1);
        }
    }
}

// Boss badges: every boss level of the progress world shows its boss, behind the progress or
// ahead of it, on whichever page it stands; other worlds' bosses do not; bonus levels keep theirs.
TEST_F(WorldMap, BossesOfTheProgressWorldAreMarkedOnEveryPage) {
    struct Case {
        int slot, level, progressWorld, progressLevel;
        const char* path;
        bool shown;
    };
    const Case cases[] = {
        {0, 9, 0, 14, "World1/Level10_BossSnail", true},
        {0, 9, 0, 2, "World1/Level10_BossSnail", true},
        {1, 9, 0, 2, "World2/Level10_BossBFF", false},
        {0, 3, 0, 2, "World1/Level4", false},
        {0, 11, 0, 5, "World1/Level12_boss", false},
        {0, 11, 0, 6, "World1/Level12_boss", true},
        {4, 5, 4, 6, "World5/Level6_boss", false},
        {4, 5, 4, 5, "World5/Level6_boss", true},
        {2, 4, 2, 0, "World3/Level5_boss", false},
        {2, 9, 2, 0, "World3/Level10_BossCrab", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(game::WorldLevelView::BossShown(c.slot, c.level, c.path, c.progressWorld, c.progressLevel), c.shown)
            << c.path << " at progress " << c.progressWorld << "/" << c.progressLevel;

    Worlds({30, 12}, {}, 21);
    Progress(0, 25);  // the boss of level 22 is behind the progress
    auto* view = View();
    game::MainController::ShowWorldLevels(0);
    Frames(2);
    view->scroll()->GoToScreen(1, true);
    Frames(2);
    for (int page : {1, 2, 3}) {
        view->scroll()->GoToScreen(page, true);
        Frames(2);
        auto islands = view->IslandsOf(page);
        for (std::size_t i = 0; i < islands.size(); ++i) {
            const int level = (page == 3 ? 0 : 12 * page) + static_cast<int>(i);
            EXPECT_EQ(islands[i]->badge(), page < 3 && level == 21 ? "BOSS" : "") << "page " << page << " island " << i;
            if (islands[i]->badge().empty()) continue;
            // The tag stands on its own island's picture, not out between two rows.
            eng::Transform* picture = islands[i]->transform().Find("image");
            eng::Transform* tag = picture ? picture->Find("badge") : nullptr;
            ASSERT_TRUE(picture && tag);
            auto box = [](eng::Transform* t) {
                float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
                for (eng::Vec3 c : t->gameObject().GetComponent<eng::RectTransform>()->GetWorldCorners()) {
                    x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
                }
                return std::array<float, 4>{x0, y0, x1, y1};
            };
            const auto p = box(picture), b = box(tag);
            EXPECT_GE(b[1], p[1] - 0.01f) << "the tag hangs below its island";
            EXPECT_LE(b[3], p[3] + 0.01f) << "the tag floats above its island";
            EXPECT_GE(b[0], p[0] - 0.01f);
            EXPECT_LE(b[2], p[2] + 0.01f);
        }
    }
}

// The map's first opening on a later world stays on that world's page once its rows start: the
// pages in view are the world's own, not the first world's under the second world's title.
TEST_F(WorldMap, TheFirstOpeningOnALaterWorldShowsThatWorldsPage) {
    Worlds({10, 10, 10}, {2, 2, 2});
    Progress(1, 6);
    auto* view = View();
    game::MainController::ShowWorldLevels(1);
    Frames(30);
    EXPECT_EQ(view->currentPage(), 1);
    auto* snap = view->scroll();
    ASSERT_NE(snap, nullptr);
    EXPECT_EQ(snap->CurrentPage(), 1) << "the row went back to its first page";
    const float x = snap->scrollRect()->content()->anchoredPosition().x;
    Frames(30);
    EXPECT_EQ(snap->CurrentPage(), 1);
    EXPECT_FLOAT_EQ(snap->scrollRect()->content()->anchoredPosition().x, x) << "the row is at rest on the page";
    EXPECT_LT(x, -1.0f) << "page 1 lies left of the first page's place";
}

TEST_F(WorldMap, AWorldWithoutLevelsOpensNoPages) {
    Worlds({0});
    auto* view = View();
    game::MainController::ShowWorldLevels(0);
    Frames(2);
    EXPECT_EQ(view->totalPages(), 0);
    EXPECT_EQ(view->currentPage(), -1);
}

} // namespace

namespace {

// The map at every screen shape: a page's islands stand apart inside the row, and the row, its
// arrows and the premium row stay on the canvas (1080 x 1920 kept by its geometric mean).
TEST_F(WorldMap, EveryScreenShapeKeepsAPageOnScreenWithItsIslandsApart) {
    struct Case {
        int w, h, columns;
    };
    const Case cases[] = {{960, 540, 6}, {1280, 720, 6}, {540, 960, 3}, {1080, 2340, 3}, {1024, 768, 6}, {1080, 1080, 6}, {2520, 1080, 6}, {768, 1024, 3}};
    Worlds({30});
    Progress(0, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        eng::Device::SetScreenSize(c.w, c.h);
        auto* view = View();
        game::MainController::ShowWorldLevels(0);
        Frames(2);
        const game::MapLayout& l = view->layout();
        EXPECT_EQ(l.columns, c.columns);
        const float scale = std::sqrt((c.w / 1080.0f) * (c.h / 1920.0f));
        const float cw = c.w / scale, ch = c.h / scale;
        EXPECT_LE(l.arrowGap + l.arrowSize.x / 2, cw / 2);
        EXPECT_LE(l.levelsSize.x / 2, l.arrowGap - l.arrowSize.x / 2) << "the arrows stand beside the page";
        EXPECT_LE(l.premiumSize.x, cw);
        EXPECT_LE(std::abs(l.levels.y) + l.levelsSize.y / 2, ch / 2);
        auto islands = view->IslandsOf(0);
        ASSERT_EQ(islands.size(), 12u);
        std::vector<eng::Vec2> at;
        for (auto* i : islands) {
            const eng::Vec2 p = i->gameObject().GetComponent<eng::RectTransform>()->anchoredPosition();
            const float s = i->transform().localScale().x;
            // The island with its ball above and its stars below.
            EXPECT_LE(std::abs(p.x) + 110 * s, l.levelsSize.x / 2 + 0.5f);
            EXPECT_LE(p.y + 155 * s, l.levelsSize.y / 2 + 0.5f);
            EXPECT_GE(p.y - 140 * s, -l.levelsSize.y / 2 - 0.5f);
            for (eng::Vec2 q : at) EXPECT_TRUE(std::abs(p.x - q.x) >= 220 * s - 0.5f || std::abs(p.y - q.y) >= 280 * s - 0.5f) << "islands overlap";
            at.push_back(p);
        }
        eng::Destroy(&view->gameObject());
        Frames(1);
    }
    eng::Device::Reset();
}

} // namespace

// A replayed level comes home to the map with its banner, and its coins rain into the map's purse,
// twenty icons at most, counting up to the saved total.
TEST_F(WorldMap, AReplayedLevelShowsItsBannerAndRainsItsCoinsOnTheMap) {
    struct Case {
        bool won;
        int coin;
        std::vector<int> shown;
    };
    const Case cases[] = {
        {true, 7, {70, 75, 80, 85, 90, 95, 100}},
        {false, 40, {}},  // twenty icons counting up the last 100
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.won ? "won" : "failed");
        Worlds({30});
        Progress(0, 9);
        LastRun(0, 3, c.won);
        game::MainModel::levelResult->coin = c.coin;
        game::MainModel::totalCoin = 100;
        auto* home = Home();
        auto* view = home->GetComponentInChildren<game::WorldLevelView>(true);
        ASSERT_TRUE(view);
        for (int f = 0; f < 180 && !view->shown(); ++f) Frames(1);
        ASSERT_TRUE(view->shown()) << "the map opens on the replayed level's world";
        EXPECT_EQ(view->winBanner()->activeSelf(), c.won);
        EXPECT_EQ(view->failBanner()->activeSelf(), !c.won);
        EXPECT_EQ(view->resultText(), c.won ? "LEVEL 3 COMPLETE!" : "LEVEL 3 FAILED");
        EXPECT_TRUE(view->rain()->raining());
        Seconds(5);
        EXPECT_FALSE(view->rain()->raining());
        const auto& shown = view->rain()->shown();
        if (!c.shown.empty()) {
            EXPECT_EQ(shown, c.shown);
        }
        ASSERT_EQ(shown.size(), 20u * (c.coin >= 20) + c.shown.size() * (c.coin < 20));
        EXPECT_EQ(shown.front(), 100 - std::min(c.coin, 20) * 5 + 5);
        EXPECT_EQ(shown.back(), 100);
        eng::Destroy(&home->gameObject());
        eng::Destroy(&config->gameObject());
        Frames(1);
        game::MainController::ClearAll();
        game::MainModel::Reset();
    }
}
