/*
 * Drives the UI with simulated touches and mouse events and checks which object is hit, which
 * handlers run and what state is left. Points are given in canvas units, origin at the centre and
 * y up, and Win turns them into the window pixels that EventSystem takes. Simple cases go through
 * Tap or Drag; tests that need a finer sequence send PointerDown, PointerMove and PointerUp
 * themselves and run Frames along the way. Callbacks write into counters and lists local to the
 * test or held by the fixture, and the checks read those. The scrolling tests build a row of pages
 * in a view and check the content's anchored position, which goes more negative as later pages
 * come into view.
 */
#include "engine/ui/ScrollRect.h"
#include <SDL2/SDL_events.h>
#include <cmath>
#include "engine/ui/Selectable.h"
#include "tests/engine/ui/UiFixture.h"

#include <string>
#include <vector>

using namespace eng;

namespace {

class InputTest : public uitest::UiTest {
protected:
    // Buttons made one after another under the same parent become siblings in that order, and the
    // later one lies on top, so the order of the calls decides which of two overlapping buttons is
    // hit.
    Button* MakeButton(const char* name, Vec2 pos, Vec2 size, Transform* parent = nullptr) {
        auto* rt = Box(name, parent, pos, size);
        rt->gameObject().AddComponent<Image>();
        return rt->gameObject().AddComponent<Button>();
    }
    // Canvas centre (0, 0) is window pixel (400, 300).
    static Vec2 Win(Vec2 canvasPos) { return {400 + canvasPos.x, 300 - canvasPos.y}; }
};

// Records the pointer events an object receives.
class Probe : public Behaviour, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler,
              public IPointerEnterHandler, public IPointerExitHandler {
public:
    // Names are kept in order of arrival, so a test can check the sequence of events and not just
    // that each one came. Clear it between gestures.
    std::vector<std::string> log;
    void OnPointerDown(PointerEventData&) override { log.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { log.push_back("click"); }
    void OnPointerEnter(PointerEventData&) override { log.push_back("enter"); }
    void OnPointerExit(PointerEventData&) override { log.push_back("exit"); }
};

TEST_F(InputTest, ClickOnOverlappedButtonsReachesOnlyTheTopOne) {
    // This one spans x -100 to 100 and the next spans -50 to 150. They share x -50 to 100, where
    // 20 lies, while -80 is on the lower button alone.
    auto* under = MakeButton("under", {0, 0}, {200, 100});
    auto* over = MakeButton("over", {50, 0}, {200, 100});  // later sibling: drawn on top
    int underClicks = 0, overClicks = 0;
    under->onClick.Add([&] { ++underClicks; });
    over->onClick.Add([&] { ++overClicks; });

    Tap(Win({20, 0}));  // inside both
    EXPECT_EQ(overClicks, 1);
    EXPECT_EQ(underClicks, 0);
    Tap(Win({-80, 0}));  // only the lower one is there
    EXPECT_EQ(underClicks, 1);
    EXPECT_EQ(overClicks, 1);

    // Raise the lower one to the front: now it takes the shared area.
    under->transform().SetAsLastSibling();
    Tap(Win({20, 0}));
    EXPECT_EQ(underClicks, 2);
    EXPECT_EQ(overClicks, 1);

    // A higher sorting canvas is above both.
    auto* popupRt = CreateUIObject("popup canvas", nullptr);
    auto* popup = popupRt->gameObject().AddComponent<Canvas>();
    popup->m_SortingOrder = 10;
    // It covers x -50 to 50, so the tap at 20 is inside all three buttons and only the sorting
    // order puts this one first.
    auto* top = MakeButton("popup button", {0, 0}, {100, 100}, &popupRt->transform());
    int topClicks = 0;
    top->onClick.Add([&] { ++topClicks; });
    Tap(Win({20, 0}));
    EXPECT_EQ(topClicks, 1);
    EXPECT_EQ(underClicks, 2);
}

TEST_F(InputTest, PointerEventsBubbleToTheButtonAndClickNeedsUpOnIt) {
    auto* b = MakeButton("b", {0, 0}, {200, 100});
    // The probe sits on the button's own object, not on the label, so its log shows what reaches
    // the button when the label is hit.
    auto* probe = b->gameObject().AddComponent<Probe>();
    auto* label = Box("label", &b->transform(), {0, 0}, {100, 40});
    label->gameObject().AddComponent<Text>()->setText("Play");
    int clicks = 0;
    b->onClick.Add([&] { ++clicks; });
    std::vector<std::string> runtimeEvents;
    b->onPointerDown.Add([&](PointerEventData&) { runtimeEvents.push_back("down"); });
    b->onPointerUp.Add([&](PointerEventData&) { runtimeEvents.push_back("up"); });

    Tap(Win({0, 0}));  // lands on the label, handled by the button
    EXPECT_EQ(clicks, 1);
    // The click comes after the up, and the exit comes last, once the touch has ended.
    EXPECT_EQ(probe->log, (std::vector<std::string>{"enter", "down", "up", "click", "exit"}));
    EXPECT_EQ(runtimeEvents, (std::vector<std::string>{"down", "up"}));

    // Pressed on the button, released outside it: no click.
    probe->log.clear();
    EventSystem::PointerDown(0, Win({0, 0}));
    // The button ends at x 100 and y 50, so (300, 200) is well outside. The up still goes to the
    // object that was pressed; only the click is dropped.
    EventSystem::PointerUp(0, Win({300, 200}));
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe->log, (std::vector<std::string>{"enter", "down", "up", "exit"}));

    // Not interactable: no click, and the disabled tint shows.
    b->setInteractable(false);
    Tap(Win({0, 0}));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->targetGraphic()->tint(), b->m_Colors.m_DisabledColor);
}

TEST_F(InputTest, CanvasGroupsStopClicks) {
    auto* b = MakeButton("b", {0, 0}, {200, 100});
    int clicks = 0;
    b->onClick.Add([&] { ++clicks; });

    // A full-screen blocker above the button swallows the tap.
    auto* blocker = CreateUIObject("blocker", &canvasRt->transform());
    // The blocker was created after the button under the canvas, so it lies in front and takes the
    // hit.
    blocker->gameObject().AddComponent<InputBlocker>();
    Tap(Win({0, 0}));
    EXPECT_EQ(clicks, 0);

    // A group that does not block raycasts lets taps through it.
    auto* group = blocker->gameObject().AddComponent<CanvasGroup>();
    group->setBlocksRaycasts(false);
    Tap(Win({0, 0}));
    EXPECT_EQ(clicks, 1);

    // A non-interactable group over the button's parent: the tap lands but does nothing.
    blocker->gameObject().SetActive(false);
    auto* panel = Box("panel", nullptr, {0, 0}, {400, 400});
    // Panel and button are both centred, so after the move the button is still under the tap at
    // (0, 0).
    b->transform().SetParent(&panel->transform(), false);
    auto* pg = panel->gameObject().AddComponent<CanvasGroup>();
    pg->setInteractable(false);
    Tap(Win({0, 0}));
    EXPECT_EQ(clicks, 1);
    // The button's own flag was never changed here; the answer comes from the group on its parent,
    // and turning the group back on is enough to restore clicks.
    EXPECT_FALSE(b->IsInteractable());
    pg->setInteractable(true);
    Tap(Win({0, 0}));
    EXPECT_EQ(clicks, 2);

    // Input switched off globally reaches nothing.
    EventSystem::SetInputEnabled(false);
    Tap(Win({0, 0}));
    EXPECT_EQ(clicks, 2);
}

TEST_F(InputTest, MaskClipsWhatCanBeTouched) {
    auto* viewport = Box("viewport", nullptr, {0, 0}, {200, 200});
    viewport->gameObject().AddComponent<Image>();
    viewport->gameObject().AddComponent<RectMask2D>();
    // The button spans x 50 to 250 and the mask ends at 100. A tap at 90 is inside both, and one
    // at 200 is on the button but clipped away.
    auto* b = MakeButton("b", {150, 0}, {200, 100}, &viewport->transform());  // half outside
    int clicks = 0;
    b->onClick.Add([&] { ++clicks; });
    Tap(Win({90, 0}));
    EXPECT_EQ(clicks, 1);
    Tap(Win({200, 0}));  // on the button but outside the mask
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, TogglesInAGroupKeepOneOn) {
    auto* groupGo = Box("tabs", nullptr, {0, 0}, {600, 100});
    auto* group = groupGo->gameObject().AddComponent<ToggleGroup>();
    std::vector<Toggle*> tabs;
    std::vector<std::string> changes;
    for (int i = 0; i < 3; ++i) {
        // Centres fall at x -200, 0 and 200, so a tap at (0, 0) hits the middle tab, index 1.
        auto* rt = Box("tab", &groupGo->transform(), {-200.0f + 200 * i, 0}, {180, 80});
        rt->gameObject().AddComponent<Image>();
        auto* t = rt->gameObject().AddComponent<Toggle>();
        auto* mark = Box("mark", &rt->transform(), {0, 0}, {20, 20})->gameObject().AddComponent<Image>();
        t->m_Graphic = mark;
        t->setGroup(group);
        // The index is captured by value because the callback outlives the loop variable; the list
        // is shared by reference.
        t->onValueChanged.Add([&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        tabs.push_back(t);
    }
    Frames(1);  // the group turns its first toggle on
    EXPECT_TRUE(tabs[0]->isOn());
    EXPECT_TRUE(tabs[0]->m_Graphic->enabled());
    EXPECT_FALSE(tabs[1]->m_Graphic->enabled());
    // Drops whatever the setup logged, so the next check sees only the changes made by the tap.
    changes.clear();

    Tap(Win({0, 0}));
    EXPECT_TRUE(tabs[1]->isOn());
    EXPECT_FALSE(tabs[0]->isOn());
    // The old tab reports off before the new one reports on.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "1+"}));
    Tap(Win({0, 0}));  // the only one on cannot be switched off
    EXPECT_TRUE(tabs[1]->isOn());
    EXPECT_EQ(group->ActiveToggles().size(), 1u);

    group->setAllowSwitchOff(true);
    Tap(Win({0, 0}));
    EXPECT_FALSE(group->AnyTogglesOn());
    // The last entry checked below is still "1-", from the tap that switched tab 1 off, which
    // shows that this call adds no "2+".
    tabs[2]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(group->GetFirstActiveToggle(), tabs[2]);
    EXPECT_EQ(changes.back(), "1-");
}

TEST_F(InputTest, SliderFollowsThePointerAndMovesItsFill) {
    auto* rt = Box("slider", nullptr, {0, 0}, {400, 40});
    auto* area = CreateUIObject("fill area", &rt->transform());
    area->StretchToParent();
    auto* fill = CreateUIObject("fill", &area->transform());
    fill->StretchToParent();
    fill->gameObject().AddComponent<Image>();
    rt->gameObject().AddComponent<Image>();
    auto* s = rt->gameObject().AddComponent<Slider>();
    s->m_FillRect = fill;
    s->m_MinValue = 0;
    s->m_MaxValue = 10;
    s->m_WholeNumbers = true;
    float last = -1;
    s->onValueChanged.Add([&](float v) { last = v; });
    // Whole numbers turn 2.4 into 2, and 2 of 10 over a width of 400 gives a fill of 80.
    s->setValue(2.4f);
    EXPECT_FLOAT_EQ(s->value(), 2);
    EXPECT_NEAR(fill->rect().width, 80, 1e-3);

    // The slider runs from x -200 to 200, so 100 is 300 of 400 along: 7.5 of 10, rounded to 8.
    EventSystem::PointerDown(0, Win({100, 0}));  // three quarters along
    Frames(1);
    EXPECT_FLOAT_EQ(last, 8);
    EventSystem::PointerMove(0, Win({-300, 0}));  // past the start: clamped
    Frames(1);
    EventSystem::PointerUp(0, Win({-300, 0}));
    Frames(1);
    EXPECT_FLOAT_EQ(s->value(), 0);
    EXPECT_NEAR(fill->rect().width, 0, 1e-3);
    s->setValue(std::numeric_limits<float>::quiet_NaN());  // bad input reads as the minimum
    EXPECT_FLOAT_EQ(s->value(), 0);
}

// Adds a horizontal scroll view to the input helpers. Each test must call Build before it uses the
// pointers below.
class ScrollTest : public InputTest {
protected:
    // A 300 x 200 view over a row of `pages` pages.
    void Build(int pages, bool snap) {
        view = Box("scroll", nullptr, {0, 0}, {300, 200});
        view->gameObject().AddComponent<Image>();
        view->gameObject().AddComponent<RectMask2D>();
        scroll = view->gameObject().AddComponent<ScrollRect>();
        scroll->m_Vertical = false;
        content = CreateUIObject("content", &view->transform());
        // The content hangs from the view's left edge and stretches to its height, with its pivot
        // on the left. Its anchored x is therefore 0 at the start and -300 times n when page n
        // fills the view.
        content->m_AnchorMin = {0, 0};
        content->m_AnchorMax = {0, 1};
        content->m_Pivot = {0, 0.5f};
        content->setSizeDelta({300.0f * pages, 0});
        scroll->m_Content = content;
        for (int i = 0; i < pages; ++i) {
            auto* p = Box("page", &content->transform(), {0, 0}, {280, 180});
            p->gameObject().AddComponent<Image>();
        }
        if (snap) {
            // Pages are all created at the same spot; either the snapper or the layout group
            // spreads them out, never both.
            snapper = view->gameObject().AddComponent<HorizontalScrollSnap>();
            snapper->OnSelectionChangeEndEvent.Add([this](int p) { settled.push_back(p); });
            snapper->OnSelectionPageChangedEvent.Add([this](int p) { changed.push_back(p); });
        } else {
            auto* g = content->gameObject().AddComponent<HorizontalLayoutGroup>();
            g->m_ChildControlWidth = g->m_ChildControlHeight = false;
        }
        // Gives the layout a frame to run before a test reads positions or touches a page.
        Frames(1);
    }
    RectTransform* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    // Stays null when Build is called with snap false.
    HorizontalScrollSnap* snapper = nullptr;
    // `settled` gets a page when a move ends, `changed` when the current page changes.
    std::vector<int> settled, changed;
};

TEST_F(ScrollTest, PagedScrollerSnapsToTheNearestPageAfterADrag) {
    Build(5, true);
    EXPECT_EQ(snapper->pageCount(), 5);
    EXPECT_EQ(snapper->CurrentPage(), 0);
    EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3);

    // A slow drag of 1.6 pages to the left, then let go: settles on page 2.
    Drag(Win({100, 0}), Win({100 - 480, 0}), 40);
    EXPECT_TRUE(snapper->isMoving());
    Seconds(1.5f);
    EXPECT_FALSE(snapper->isMoving());
    EXPECT_EQ(snapper->CurrentPage(), 2);
    EXPECT_NEAR(content->anchoredPosition().x, -600, 1e-3);
    ASSERT_FALSE(settled.empty());
    EXPECT_EQ(settled.back(), 2);
    // Page 1 is reported on the way to page 2, so a listener also hears of pages that are only
    // passed.
    EXPECT_EQ(changed, (std::vector<int>{1, 2}));

    // A slow drag of 0.3 pages falls back to the same page.
    Drag(Win({0, 0}), Win({90, 0}), 30);
    Seconds(1.5f);
    EXPECT_EQ(snapper->CurrentPage(), 2);
    EXPECT_NEAR(content->anchoredPosition().x, -600, 1e-3);

    // A quick flick of under half a page turns one page.
    Drag(Win({0, 0}), Win({-160, 0}), 4);
    Seconds(1.5f);
    EXPECT_EQ(snapper->CurrentPage(), 3);

    // Told to go somewhere by code (clamped to the pages there are).
    snapper->GoToScreen(99);
    Seconds(1.5f);
    EXPECT_EQ(snapper->CurrentPage(), 4);
    EXPECT_NEAR(content->anchoredPosition().x, -1200, 1e-3);
    // With true the jump is complete when the call returns: the end event and the position are
    // checked without running a frame.
    snapper->GoToScreen(1, true);
    EXPECT_EQ(settled.back(), 1);
    EXPECT_NEAR(content->anchoredPosition().x, -300, 1e-3);
}

TEST_F(ScrollTest, DragOnAButtonInsideScrollsInsteadOfClicking) {
    Build(3, true);
    auto* page = content->transform().GetChild(0);
    auto* b = page->gameObject().AddComponent<Button>();
    int clicks = 0;
    b->onClick.Add([&] { ++clicks; });
    Tap(Win({0, 0}));
    EXPECT_EQ(clicks, 1);
    // The press starts on the button, but once it becomes a drag the click is withheld. 200 of 300
    // units is two thirds of a page, so the view settles on page 1.
    Drag(Win({0, 0}), Win({-200, 0}), 10);
    EXPECT_EQ(clicks, 1);
    Seconds(1.5f);
    EXPECT_EQ(snapper->CurrentPage(), 1);
}

TEST_F(ScrollTest, InertiaCarriesOnAndTheElasticEdgeSpringsBack) {
    // Without a snapper nothing pulls the content to a page, so its free movement can be seen.
    // Four pages of 300 in a view of 300 leave 900 units to scroll.
    Build(4, false);
    Frames(1);
    // A quick drag and release: the content keeps moving, then stops.
    Drag(Win({100, 0}), Win({-50, 0}), 5);
    float atRelease = content->anchoredPosition().x;
    EXPECT_LT(scroll->velocity().x, -100);
    Seconds(0.3f);
    // Negative x is further along the row, so a smaller value means the content went on moving
    // after the release.
    EXPECT_LT(content->anchoredPosition().x, atRelease - 20);
    Seconds(4);
    EXPECT_FLOAT_EQ(scroll->velocity().x, 0);

    // Pulled past the start, the content gives less than the pull and springs back.
    scroll->setHorizontalNormalizedPosition(0);
    EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-2);
    EventSystem::PointerDown(0, Win({-100, 0}));
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
        // Ten steps of 20 take the finger from -100 to 100, a pull of 200 with a frame after each
        // step. The content must follow by more than 10 but less than 190.
        EventSystem::PointerMove(0, Win({-100.0f + 20 * i, 0}));
        Frames(1);
    }
    float stretched = content->anchoredPosition().x;
    EXPECT_GT(stretched, 10);
    EXPECT_LT(stretched, 200 - 10);
    EventSystem::PointerUp(0, Win({100, 0}));
    Seconds(1);
    EXPECT_NEAR(content->anchoredPosition().x, 0, 0.5);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-2);
    scroll->setHorizontalNormalizedPosition(1);
    EXPECT_NEAR(content->anchoredPosition().x, -(1200 - 300), 1e-2);
}

} // namespace

namespace {

TEST_F(InputTest, TwoFingersPressTwoButtonsAtOnce) {
    auto* left = MakeButton("left", {-200, 0}, {150, 150});
    auto* right = MakeButton("right", {200, 0}, {150, 150});
    int l = 0, r = 0;
    left->onClick.Add([&] { ++l; });
    right->onClick.Add([&] { ++r; });
    // Each finger has its own pointer id, so the two presses are tracked apart and releasing one
    // leaves the other button held.
    EventSystem::PointerDown(1, Win({-200, 0}));
    EventSystem::PointerDown(2, Win({200, 0}));
    Frames(1);
    EXPECT_TRUE(left->isPressed());
    EXPECT_TRUE(right->isPressed());
    EXPECT_EQ(left->targetGraphic()->tint(), left->m_Colors.m_PressedColor);
    EventSystem::PointerUp(2, Win({200, 0}));
    Frames(1);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(l, 0);
    EXPECT_TRUE(left->isPressed());
    EventSystem::PointerUp(1, Win({-200, 0}));
    Frames(1);
    EXPECT_EQ(l, 1);
    // The pointer's record is still there after the finger lifts, but it no longer holds a pressed
    // object.
    EXPECT_TRUE(EventSystem::pointer(1) && !EventSystem::pointer(1)->pointerPress);
}

TEST_F(InputTest, WindowMouseActsAsTouchZero) {
    auto* b = MakeButton("b", {0, 0}, {200, 100});
    int clicks = 0;
    b->onClick.Add([&] { ++clicks; });
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    // Window pixel (400, 300) is the canvas centre, where the button is. The same event is reused
    // below with only its type or button changed.
    e.button.x = 400;
    e.button.y = 300;
    EventSystem::HandleSdlEvent(e);
    e.type = SDL_MOUSEBUTTONUP;
    EventSystem::HandleSdlEvent(e);
    Frames(1);
    EXPECT_EQ(clicks, 1);
    // A right button does nothing; the window's y runs down (a click near the top misses).
    e.button.button = SDL_BUTTON_RIGHT;
    e.type = SDL_MOUSEBUTTONDOWN;
    EventSystem::HandleSdlEvent(e);
    e.type = SDL_MOUSEBUTTONUP;
    EventSystem::HandleSdlEvent(e);
    Frames(1);
    EXPECT_EQ(clicks, 1);
    // Window y 10 is canvas y 290, far above the button's top edge at 50.
    Tap({400, 10});
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, ButtonDestroyedByItsOwnClickIsSafe) {
    auto* b = MakeButton("close", {0, 0}, {200, 100});
    int clicks = 0;
    b->onClick.Add([&] {
        ++clicks;
        Destroy(&b->gameObject());
    });
    EventSystem::PointerDown(0, Win({0, 0}));
    EventSystem::PointerUp(0, Win({0, 0}));
    // Destroy does not remove the object at once, so this second press can still land on the
    // button. The move and the up that follow the frames then belong to a press whose object is
    // gone, and they must not add a click.
    EventSystem::PointerDown(0, Win({0, 0}));  // in the same frame, before the object goes
    Frames(2);
    EventSystem::PointerMove(0, Win({10, 0}));
    EventSystem::PointerUp(0, Win({10, 0}));
    Frames(1);
    EXPECT_EQ(clicks, 1);
    // Must exist before the call below, so that the message is logged while it is capturing.
    test::LogCapture logs;
    EventSystem::PointerDown(0, {std::nanf(""), 0});
    EXPECT_TRUE(logs.Contains("non-finite"));
}

} // namespace

namespace {

TEST_F(ScrollTest, PagesAddedLaterAreLaidOutBeforeMoving) {
    Build(2, true);
    for (int i = 0; i < 3; ++i) Box("late page", &content->transform(), {0, 0}, {10, 10});
    // No frame has run since the three boxes were added, so the snapper must count its pages again
    // here; with the old count of two, 4 would be clamped to page 1.
    snapper->GoToScreen(4);
    Seconds(1.5f);
    EXPECT_EQ(snapper->pageCount(), 5);
    EXPECT_EQ(snapper->CurrentPage(), 4);
    EXPECT_NEAR(content->anchoredPosition().x, -1200, 1e-3);
    auto* last = content->transform().GetChild(4)->gameObject().GetComponent<RectTransform>();
    // The box was made 10 wide; the snapper gives it the view's width of 300.
    EXPECT_NEAR(last->rect().width, 300, 1e-3);

    // The view gets wider (a new screen size): pages follow and the same page stays in view.
    view->setSizeDelta({400, 200});
    Frames(2);
    EXPECT_EQ(snapper->CurrentPage(), 4);
    // Page 4 now starts at -4 * 400 = -1600; keeping the old -1200 would show page 3 instead.
    EXPECT_NEAR(content->anchoredPosition().x, -1600, 1e-3);
}

} // namespace
