// The home's world strip: its pages for each progress, the titles, the fades of a page change,
// taps, and the ball's skin.
#include "tests/home/HomeFixture.h"

#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "home/HomeUi.h"
#include "home/WorldView.h"

namespace {

// Each test calls Strip to set up the worlds, the progress and the loop, and only then opens the
// home, because the strip is read back after its first five frames. The tests then look at the
// view's pages by their index in the row, where the last entry is the locked page.
class WorldStrip : public test::HomeTest {
protected:
    game::WorldView* Strip(int worlds, int progress, int loop = -1) {
        Worlds(std::vector<int>(worlds, 12));
        Progress(progress, 0);
        game::RemoteConfig::worldLoopBegin = loop;
        home = Home();
        Frames(5);
        return home->worldView();
    }
    // A page without a lock node counts as unlocked, the same as one whose lock is inactive.
    static bool LockShown(eng::GameObject* page) {
        eng::Transform* lock = page->transform().Find("card/lock");
        return lock && lock->gameObject().activeSelf();
    }
    // Raises the button's click event directly, with no pointer involved. A card without a Button
    // lets the tap pass silently, so the card itself must exist but its button need not.
    static void Tap(eng::GameObject* page) {
        if (auto* b = page->transform().Find("card")->gameObject().GetComponent<eng::Button>()) b->onClick.Raise();
    }
    std::string Title() const { return home->worldView()->m_textWorld->text(); }
    game::MainScene* home = nullptr;
};

TEST_F(WorldStrip, RowsForEachProgressWithTheirRecordsLocksAndTitle) {
    struct Case {
        int worlds, progress, loop;
        std::vector<int> records;  // -1: the locked page
        int current;
        std::string title;
    };
    // With three worlds and progress 5, page 5 shows record 5 - 3 = 2, so its title is number 6
    // with the name World3. With the loop at 2, page 3 shows record 3 - 2 = 1 but keeps the title
    // of World4.
    const Case cases[] = {
        {3, 0, -1, {0, 1, 2, -1}, 0, "1.World1"},
        {3, 5, -1, {0, 1, 2, 0, 1, 2, -1}, 5, "6.World3"},  // the list repeats past its end
        {4, 3, 2, {0, 1, 0, 1, -1}, 3, "4.World4"},          // the loop repeats pictures, not titles
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        game::WorldView* v = Strip(c.worlds, c.progress, c.loop);
        ASSERT_TRUE(v);
        ASSERT_TRUE(v->ready());
        ASSERT_EQ(v->pages().size(), c.records.size());
        for (std::size_t i = 0; i < c.records.size(); ++i) {
            EXPECT_EQ(v->recordOf(static_cast<int>(i)), c.records[i]) << i;
            eng::GameObject* page = v->pages()[i].get();
            // The last page stands for no world and has record -1, so the lock rule below is
            // checked on the pages before it only. At progress 0 pages 1 and 2 are locked and page
            // 0 is open.
            const bool lockPage = i + 1 == c.records.size();
            if (!lockPage) {
                EXPECT_EQ(LockShown(page), static_cast<int>(i) > c.progress) << i;
            }
            EXPECT_EQ(game::WorldView::Alpha(page) > 0.5f, static_cast<int>(i) == c.current) << i;
            eng::Transform* ball = page->transform().Find("card/ball");
            EXPECT_EQ(ball && ball->gameObject().activeSelf(), static_cast<int>(i) == c.current) << i;
        }
        EXPECT_EQ(v->currentPage(), v->pages()[c.current].get());
        EXPECT_EQ(home->worldView()->m_scroll->CurrentPage(), c.current);
        EXPECT_EQ(Title(), c.title);
        // The home and its config go before the next case, so that Strip does not build a second
        // row beside the old one.
        eng::Destroy(&home->gameObject());
        eng::Destroy(&config->gameObject());
        Frames(1);
    }
}

TEST_F(WorldStrip, ASettledPageFadesInTheOldOneOutAndTheLockedPageIsUntitled) {
    game::WorldView* v = Strip(3, 1);
    ASSERT_TRUE(v && v->ready());
    EXPECT_EQ(Title(), "2.World2");
    std::vector<int> opened;
    // World and page are packed into one number, so the single expected entry 0 means world 0
    // opened at page 0.
    game::MainController::showWorldLevelsEvent.Add([&](int world, int page) { opened.push_back(world * 10 + page); });

    v->m_scroll->GoToScreen(0, true);
    Seconds(game::WorldView::kFade / 2);
    const float half = game::WorldView::Alpha(v->pages()[0].get());
    EXPECT_GT(half, 0.1f);
    EXPECT_LT(half, 0.9f) << "it fades, not jumps";
    // Together with the half fade above this makes one and a half fade times, past the end of the
    // fade, so the alphas can be compared with exactly 1 and 0.
    Seconds(game::WorldView::kFade);
    EXPECT_FLOAT_EQ(game::WorldView::Alpha(v->pages()[0].get()), 1);
    EXPECT_FLOAT_EQ(game::WorldView::Alpha(v->pages()[1].get()), 0);
    EXPECT_EQ(Title(), "1.World1");

    Tap(v->pages()[0].get());
    EXPECT_EQ(opened, std::vector<int>{0}) << "a reached world opens its levels";
    // Progress is 1, so page 2 is the first world not reached. The tap must leave the list at the
    // one entry from page 0.
    v->m_scroll->GoToScreen(2, true);
    Tap(v->pages()[2].get());
    EXPECT_EQ(opened.size(), 1u) << "a world not reached takes no tap";
    // Index 3 is the locked page after the three worlds. It can be scrolled to and fades in like
    // the others, only its title is hidden.
    v->m_scroll->GoToScreen(3, true);
    Seconds(1);
    EXPECT_EQ(Title(), "???");
    EXPECT_FLOAT_EQ(game::WorldView::Alpha(v->pages()[3].get()), 1);

    // A skin chosen while the home is open goes on the ball at once.
    game::MainController::changeSkinEvent.Raise("", "7");
    // No frame runs between the event and this check, so the listener has to recolour the ball
    // within the call itself.
    EXPECT_EQ(v->ball()->color(), game::homeui::Hex(game::homeui::SkinColor("7")));
}

} // namespace
