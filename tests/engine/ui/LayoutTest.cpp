/*
 * Builds small UI trees under a test canvas and compares the rectangles, positions and line breaks
 * that the layout code yields with values worked out by hand. Most tests set fields on rectangles,
 * layout groups or fitters, force a rebuild (or run a frame), then read back sizes, anchored
 * positions or world corners. The rebuild has to come between a change and its check, because
 * groups and fitters write child and own sizes only then. Screen size, safe area and font are set
 * through static calls, so they are state outside the objects a test creates.
 */
#include "engine/ui/FontMetrics.h"
#include "tests/engine/ui/UiFixture.h"

#include <vector>

using namespace eng;

namespace {

// Adds nothing to the shared fixture except a suite name; googletest constructs a fresh instance
// for each test.
class LayoutTest : public uitest::UiTest {};

TEST_F(LayoutTest, AnchorsFollowTheScreenAfterRebuildAtTwoSizes) {
    auto* scaler = canvasRt->gameObject().AddComponent<CanvasScaler>();
    scaler->m_UiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->m_ReferenceResolution = {720, 1280};
    scaler->m_MatchWidthOrHeight = 0;  // match width

    // A top bar stretched across the top, a corner button and a centred panel.
    auto* bar = CreateUIObject("bar", &canvasRt->transform());
    // Both y anchors are 1 and the pivot is on the top edge, so the bar hangs from the canvas top.
    // The x anchors span 0 to 1 with a width delta of 0, so its width is exactly the canvas width.
    bar->m_AnchorMin = {0, 1};
    bar->m_AnchorMax = {1, 1};
    bar->m_Pivot = {0.5f, 1};
    bar->setSizeDelta({0, 120});
    auto* corner = CreateUIObject("pause", &bar->transform());
    // The anchors meet in one point, the middle of the bar's right edge, so the size delta is the
    // full size and the position is an offset from that point.
    corner->m_AnchorMin = corner->m_AnchorMax = {1, 0.5f};
    corner->setSizeDelta({80, 80});
    corner->setAnchoredPosition({-60, 0});
    auto* panel = Box("panel", nullptr, {0, 50}, {400, 300});

    // Matching width gives scale = screen width / 720. For 1080x2340 that is 1.5, and the canvas
    // is 2340 / 1.5 = 1560 units tall.
    struct Case { int w, h; float scale; Vec2 canvasSize; };
    for (Case c : std::vector<Case>{{720, 1280, 1, {720, 1280}}, {1080, 2340, 1.5f, {720, 1560}}}) {
        // The screen size goes in first: the canvas scale and size derive from it, and the rebuild
        // then places children against that new canvas size.
        ScreenMetrics::SetSize(c.w, c.h);
        Canvas::ForceUpdateCanvases();
        LayoutRebuilder::ForceRebuildLayoutImmediate(canvasRt);
        SCOPED_TRACE(c.w);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4);
        EXPECT_NEAR(canvasRt->rect().width, c.canvasSize.x, 1e-2);
        EXPECT_NEAR(canvasRt->rect().height, c.canvasSize.y, 1e-2);
        EXPECT_NEAR(bar->rect().width, c.canvasSize.x, 1e-2);
        // Anchored positions are what was authored; the Transform follows the parent's size.
        EXPECT_EQ(corner->anchoredPosition(), (Vec2{-60, 0}));
        // Local positions are measured from the parent's pivot. The bar's pivot is at mid-width,
        // so its right edge is at half the width: 360 - 60 = 300 in both cases.
        EXPECT_NEAR(corner->transform().localPosition().x, c.canvasSize.x / 2 - 60, 1e-2);
        EXPECT_NEAR(bar->transform().localPosition().y, c.canvasSize.y / 2, 1e-2);
        // In screen pixels the corner button keeps 60 canvas units from the right edge.
        auto wc = corner->GetWorldCorners();
        // Corner 2 is the top right one. The button's centre is 60 units in and its half width is
        // 40, which leaves 20 units, or 30 pixels at scale 1.5. Vertically the centre is 60 below
        // the top of the 120-unit bar, so the same 20 remains.
        EXPECT_NEAR(wc[2].x, c.w - 20 * c.scale, 0.05);
        EXPECT_NEAR(wc[2].y, c.h - 20 * c.scale, 0.05);
        EXPECT_EQ(panel->anchoredPosition(), (Vec2{0, 50}));
        EXPECT_NEAR(panel->GetWorldCorners()[0].x, c.w / 2.0f - 200 * c.scale, 0.05);
    }
}

TEST_F(LayoutTest, ScalerModes) {
    CanvasScaler s;
    s.m_UiScaleMode = ScaleMode::ScaleWithScreenSize;
    s.m_ReferenceResolution = {800, 600};
    s.m_MatchWidthOrHeight = 0.5f;
    // The width ratio is 1600 / 800 = 2 and the height ratio 300 / 600 = 0.5. A match of 0.5
    // blends them on a logarithmic scale, so they cancel to 1; a plain average would give 1.25.
    EXPECT_NEAR(s.ComputeScaleFactor({1600, 300}, 96), 1, 1e-5);  // twice as wide, half as tall
    s.m_ScreenMatchMode = ScreenMatchMode::Expand;
    // Expand takes the smaller of the two ratios, Shrink below takes the larger.
    EXPECT_NEAR(s.ComputeScaleFactor({1600, 300}, 96), 0.5f, 1e-5);
    s.m_ScreenMatchMode = ScreenMatchMode::Shrink;
    EXPECT_NEAR(s.ComputeScaleFactor({1600, 300}, 96), 2, 1e-5);
    s.m_UiScaleMode = ScaleMode::ConstantPixelSize;
    s.m_ScaleFactor = 3;
    // The 1x1 screen shows that constant pixel size ignores the screen and the reference
    // resolution.
    EXPECT_FLOAT_EQ(s.ComputeScaleFactor({1, 1}, 96), 3);
}

TEST_F(LayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
    auto* rt = Box("b", nullptr, {10, 20}, {50, 50});
    // The box is anchored at the canvas centre, where the canvas pivot also is, so local and
    // anchored positions are the same numbers here.
    rt->transform().setLocalPosition({100, 200, 0});  // a tween moving the object
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{100, 200}));
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({0, 0});
    // Anchors moved to the bottom-left: the anchored position stays, the object moves.
    EXPECT_EQ(rt->anchoredPosition(), (Vec2{100, 200}));
    // The canvas is 800 wide, so its left edge is at local x -400, and the unchanged offset of 100
    // now counts from there.
    EXPECT_NEAR(rt->transform().localPosition().x, -400 + 100, 1e-3);
    // With both anchors in the bottom-left corner, the offsets are simply the rectangle's two
    // corners: (0, 0) to (60, 40).
    rt->setOffsetMin({0, 0});
    rt->setOffsetMax({60, 40});
    EXPECT_NEAR(rt->rect().width, 60, 1e-4);
    EXPECT_NEAR(rt->rect().height, 40, 1e-4);
    EXPECT_NEAR(rt->GetWorldCorners()[0].x, 0, 1e-3);
}

TEST_F(LayoutTest, ReparentingKeepsAnchoredOrWorldPositionAsAsked) {
    auto* panel = Box("panel", nullptr, {100, 0}, {200, 200});
    auto* item = CreateUIObject("item", nullptr);  // made at the root, as instantiated content is
    item->m_AnchorMin = item->m_AnchorMax = {0, 1};
    item->setSizeDelta({40, 40});
    item->setAnchoredPosition({30, -30});
    // Passing false keeps the anchored position, so the object jumps to the same offset from its
    // new parent's anchor.
    item->transform().SetParent(&panel->transform(), false);
    EXPECT_EQ(item->anchoredPosition(), (Vec2{30, -30}));
    auto wc = item->GetWorldCorners();
    // Canvas centre 400, panel offset 100, minus the panel's half width 100, plus the item's
    // offset 30, minus its half width 20: 410.
    EXPECT_NEAR(wc[0].x, 400 + 100 - 100 + 30 - 20, 1e-3);  // from the panel's top-left corner

    auto* other = Box("other", nullptr, {-200, 0}, {100, 100});
    Vec3 before = item->transform().position();
    // Passing true keeps the world position instead, so the anchored position has to be recomputed
    // for the new parent.
    item->transform().SetParent(&other->transform(), true);
    EXPECT_NEAR(item->transform().position().x, before.x, 1e-3);
    // The midpoint of opposite corners is the rectangle's centre, which is also its pivot here.
    // This checks that the rectangle moved along with the Transform, not just the Transform's own
    // value.
    Vec3 after = (item->GetWorldCorners()[0] + item->GetWorldCorners()[2]) * 0.5f;
    EXPECT_NEAR(after.x, before.x, 1e-3);
    EXPECT_NEAR(after.y, before.y, 1e-3);
}

TEST_F(LayoutTest, HorizontalGroupSizesAndPlacesChildren) {
    auto* row = Box("row", nullptr, {0, 0}, {400, 100});
    auto* g = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    g->m_Padding = {10, 10, 5, 5};
    g->m_Spacing = 20;
    // With forced expansion on, the spare width would be shared among all children and the
    // flexible one would not take it alone.
    g->m_ChildForceExpandWidth = false;
    g->m_ChildForceExpandHeight = true;
    std::vector<RectTransform*> kids;
    for (float w : {50.0f, 100.0f, 30.0f}) {
        auto* k = Box("k", &row->transform(), {0, 0}, {1, 1});
        auto* le = k->gameObject().AddComponent<LayoutElement>();
        le->m_PreferredWidth = w;
        kids.push_back(k);
    }
    kids[2]->GetComponent<LayoutElement>()->m_FlexibleWidth = 1;  // takes what is left
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    // Inner width 380 - 2 gaps - 180 preferred leaves 160 for the flexible one.
    EXPECT_NEAR(kids[0]->rect().width, 50, 1e-3);
    EXPECT_NEAR(kids[2]->rect().width, 30 + 160, 1e-3);
    // The row is 100 tall with 5 of padding above and below, and forced expansion fills the
    // remaining 90.
    EXPECT_NEAR(kids[0]->rect().height, 90, 1e-3);
    // Local x of each left edge relative to the row's left edge (-200).
    float left1 = kids[1]->transform().localPosition().x + kids[1]->rect().xMin();
    EXPECT_NEAR(left1, -200 + 10 + 50 + 20, 1e-3);

    // Without a flexible child the row is aligned by the child alignment.
    kids[2]->GetComponent<LayoutElement>()->m_FlexibleWidth = -1;
    // A negative flexible width counts as unset, so the spare 160 units stay empty and alignment
    // decides which side they fall on.
    g->m_ChildAlignment = TextAnchor::MiddleRight;
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    float right2 = kids[2]->transform().localPosition().x + kids[2]->rect().xMax();
    EXPECT_NEAR(right2, 200 - 10, 1e-3);
    EXPECT_NEAR(g->preferredWidth(), 20 + 180 + 40, 1e-3);

    // Short of room, every child shrinks from preferred towards its minimum by the same share.
    for (auto* k : kids) k->GetComponent<LayoutElement>()->m_MinWidth = 10;
    // Of 165 units, 20 go to padding and 40 to gaps, leaving 105 = 30 + half of (180 - 30). Each
    // child gets its minimum plus half its own range: 10 + 40 / 2 = 30 and 10 + 90 / 2 = 55.
    row->setSizeDelta({20 + 40 + 30 + 75, 100});  // min total 30, preferred 180: halfway
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_NEAR(kids[0]->rect().width, 30, 1e-3);
    EXPECT_NEAR(kids[1]->rect().width, 55, 1e-3);
    row->setSizeDelta({400, 100});

    g->m_ReverseArrangement = true;
    LayoutRebuilder::ForceRebuildLayoutImmediate(row);
    EXPECT_GT(kids[0]->transform().localPosition().x, kids[2]->transform().localPosition().x);
}

TEST_F(LayoutTest, VerticalGroupWithFitterGrowsWithItsChildren) {
    auto* list = Box("list", nullptr, {0, 0}, {300, 10});
    // The pivot on the top edge makes the fitted height grow downwards while the top stays put.
    list->m_Pivot = {0.5f, 1};
    auto* g = list->gameObject().AddComponent<VerticalLayoutGroup>();
    g->m_Spacing = 10;
    g->m_ChildForceExpandHeight = false;
    auto* fit = list->gameObject().AddComponent<ContentSizeFitter>();
    fit->m_VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 4; ++i) {
        auto* k = Box("item", &list->transform(), {0, 0}, {10, 10});
        k->gameObject().AddComponent<LayoutElement>()->m_PreferredHeight = 50;
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    EXPECT_NEAR(list->rect().height, 4 * 50 + 3 * 10, 1e-3);
    auto* last = list->transform().GetChild(3)->gameObject().GetComponent<RectTransform>();
    // Children are placed from the list's top-left corner. Three rows of 50 + 10 come before the
    // last, and its centre is 25 further down: y = -205. Its x is the middle of 300.
    EXPECT_EQ(last->anchoredPosition(), (Vec2{150, -(3 * 60) - 25}));
    EXPECT_NEAR(last->rect().width, 300, 1e-3);  // controlled and expanded across

    // An inactive child leaves the list.
    last->gameObject().SetActive(false);
    LayoutRebuilder::ForceRebuildLayoutImmediate(list);
    EXPECT_NEAR(list->rect().height, 3 * 50 + 2 * 10, 1e-3);
}

TEST_F(LayoutTest, GridFillsRowsOfFixedColumns) {
    auto* grid = Box("grid", nullptr, {0, 0}, {460, 100});
    auto* g = grid->gameObject().AddComponent<GridLayoutGroup>();
    g->m_CellSize = {100, 120};
    g->m_Spacing = {20, 10};
    g->m_Constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    g->m_ConstraintCount = 4;
    auto* fit = grid->gameObject().AddComponent<ContentSizeFitter>();
    fit->m_VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
    for (int i = 0; i < 6; ++i) Box("cell", &grid->transform(), {0, 0}, {1, 1});
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // Six cells in four columns need two rows, the second only partly filled: 2 * 120 + 10 = 250
    // high.
    EXPECT_EQ(g->GridSize(), (std::pair<int, int>{4, 2}));
    EXPECT_NEAR(grid->rect().height, 250, 1e-3);
    auto cell = [&](int i) { return grid->transform().GetChild(i)->gameObject().GetComponent<RectTransform>(); };
    EXPECT_EQ(cell(0)->anchoredPosition(), (Vec2{50, -60}));
    // Index 5 is column 1, row 1. One step is cell plus spacing, 120 across and 130 down, and half
    // a cell leads to the centre: (170, -190).
    EXPECT_EQ(cell(5)->anchoredPosition(), (Vec2{120 + 50, -130 - 60}));
    EXPECT_NEAR(cell(5)->rect().width, 100, 1e-4);

    g->m_Constraint = GridLayoutGroup::Constraint::Flexible;  // as many columns as fit
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    // Four cells and three gaps take 4 * 100 + 3 * 20 = 460, exactly the width. At 300 only two
    // fit, since three need 340, so six cells make three rows.
    EXPECT_EQ(g->GridSize().first, 4);
    grid->setSizeDelta({300, 100});
    LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
    EXPECT_EQ(g->GridSize(), (std::pair<int, int>{2, 3}));
}

TEST_F(LayoutTest, TextMeasuresWithTheFontAndWraps) {
    // The width comparisons below mean something only with a loaded font, so the estimate is ruled
    // out first.
    EXPECT_FALSE(FontMetrics::usingEstimate());
    Vec2 a = FontMetrics::Measure("WWWW", 20), b = FontMetrics::Measure("iiii", 20);
    EXPECT_GT(a.x, b.x * 2);  // a real font, not a character count
    EXPECT_NEAR(FontMetrics::Measure("WWWW", 40).x, a.x * 2, 0.5);

    auto* label = Box("label", nullptr, {0, 0}, {120, 40});
    auto* t = label->gameObject().AddComponent<Text>();
    t->m_FontSize = 20;
    t->setText("one two three four five");
    auto lines = t->Lines(120, 20);
    EXPECT_GT(lines.size(), 1u);
    for (auto& l : lines) EXPECT_LE(FontMetrics::Measure(l, 20).x, 120);
    EXPECT_NEAR(t->preferredHeight(), lines.size() * FontMetrics::LineHeight(20), 1e-3);

    t->m_BestFit = true;
    t->m_MinSize = 8;
    t->m_MaxSize = 30;
    // The upper limit of 30 would allow growth, so a result under 20 shows that the 120x40 box is
    // what limits the size.
    EXPECT_LT(t->FittedSize(), 20);  // shrinks into its box

    // A fitter sizes a one-line label to its text.
    t->m_BestFit = false;
    // Overflow turns wrapping off, so the preferred width is that of the whole text on one line
    // rather than of a wrapped one.
    t->m_HorizontalOverflow = HorizontalWrapMode::Overflow;
    auto* fit = label->gameObject().AddComponent<ContentSizeFitter>();
    fit->m_HorizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    LayoutRebuilder::ForceRebuildLayoutImmediate(label);
    EXPECT_NEAR(label->rect().width, FontMetrics::Measure("one two three four five", 20).x, 1e-3);
}

TEST_F(LayoutTest, MissingFontFallsBackToAnEstimateWithALog) {
    test::LogCapture logs;
    EXPECT_FALSE(FontMetrics::SetFontPath("/nonexistent/font.ttf"));
    EXPECT_TRUE(logs.Contains("failed to open"));
    EXPECT_GT(FontMetrics::Measure("abc", 20).x, 0);
    // The font path is set through a static call and outlives this test, so a font that opens is
    // put back for tests run later in the same process. The file must exist on the machine.
    EXPECT_TRUE(FontMetrics::SetFontPath("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
}

TEST_F(LayoutTest, SafeAreaInsetsTheRectangle) {
    // The area is x, y, width, height with y up from the bottom: x runs from 88 to 800 and the top
    // is at 560, which is 40 below the top of the 600-high screen.
    ScreenMetrics::SetSafeArea({88, 0, 800 - 88, 560});
    auto* area = CreateUIObject("safe", &canvasRt->transform());
    area->gameObject().AddComponent<SafeArea>();
    Frames(1);
    auto wc = area->GetWorldCorners();
    EXPECT_NEAR(wc[0].x, 88, 1e-3);
    EXPECT_NEAR(wc[2].x, 800, 1e-3);
    EXPECT_NEAR(wc[2].y, 560, 1e-3);
}

} // namespace

// Newlines split a text into lines the same way whatever sits around them.
TEST_F(LayoutTest, TextSplitsAtNewlines) {
    auto* label = Box("label", nullptr, {0, 0}, {400, 40});
    auto* t = label->gameObject().AddComponent<Text>();
    t->m_FontSize = 20;
    // Wrapping is off, so only newlines can break a line, even at the width of 0 passed to Lines
    // below.
    t->m_HorizontalOverflow = HorizontalWrapMode::Overflow;
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // The rule is one line more than there are newlines, so an empty text still has one empty line
    // and a trailing newline adds one.
    const Case cases[] = {
        {"", {""}},
        {"one", {"one"}},
        {"one\ntwo", {"one", "two"}},
        {"one\n", {"one", ""}},
        {"\n", {"", ""}},
        {"\n\n", {"", "", ""}},
        {"a\n\nb", {"a", "", "b"}},
    };
    for (const Case& c : cases) {
        t->setText(c.text);
        EXPECT_EQ(t->Lines(0, 20), c.lines) << '"' << c.text << '"';
    }
}
