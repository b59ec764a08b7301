// Kept layout and drawing: what the canvas re-emits for unchanged graphics and skips for unchanged
// groups must never differ from what a rebuild from scratch gives.
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tests/engine/ui/UiFixture.h"

#include <functional>
#include <string>
#include <vector>

using namespace eng;

namespace {

bool SameCommand(const DrawCommand& a, const DrawCommand& b) {
    return a.kind == b.kind && a.color == b.color && a.filled == b.filled && a.thickness == b.thickness && a.rect == b.rect &&
           a.rotation == b.rotation && a.cornerRadius == b.cornerRadius && a.center == b.center && a.radius == b.radius &&
           a.points == b.points && a.text == b.text && a.fontSize == b.fontSize && a.align == b.align &&
           a.sortingLayer == b.sortingLayer && a.order == b.order && a.clip == b.clip && a.clipRect == b.clipRect && a.bold == b.bold;
}

::testing::AssertionResult SameList(const std::vector<DrawCommand>& a, const std::vector<DrawCommand>& b) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << a.size() << " commands against " << b.size();
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!SameCommand(a[i], b[i])) return ::testing::AssertionFailure() << "command " << i << " differs";
    return ::testing::AssertionSuccess();
}

// Public: the tables of changes below reach into the fixture.
class RetainedTest : public uitest::UiTest {
public:
    using uitest::UiTest::Box;
    // A panel with a bar, a rounded badge, a label and a small row, under a clipping group.
    void SetUp() override {
        UiTest::SetUp();
        panel = Box("panel", nullptr, {40, -20}, {300, 200});
        panelMask = panel->gameObject().AddComponent<RectMask2D>();
        // A group and a scaler that change nothing yet, so that their fields can change alone.
        panelGroup = panel->gameObject().AddComponent<CanvasGroup>();
        scaler = canvas->gameObject().AddComponent<CanvasScaler>();
        panelImage = panel->gameObject().AddComponent<Image>();
        panelImage->setColor({0.2f, 0.3f, 0.4f, 1});
        bar = Box("bar", &panel->transform(), {0, 60}, {200, 20});
        barImage = bar->gameObject().AddComponent<Image>();
        barImage->m_Type = ImageType::Filled;
        barImage->setFillAmount(0.5f);
        badge = Box("badge", &panel->transform(), {-100, -50}, {40, 40});
        badgeImage = badge->gameObject().AddComponent<Image>();
        badgeImage->m_Shape = ImageShape::RoundedRectangle;
        badgeImage->m_CornerRadius = 8;
        labelRt = Box("label", &panel->transform(), {50, -50}, {160, 40});
        label = labelRt->gameObject().AddComponent<Text>();
        label->setText("Coins 12");
        label->m_Alignment = TextAnchor::MiddleCenter;
        Render();
    }
    std::vector<DrawCommand> Render() {
        DrawList::Screen().Clear();
        Frames(1);
        return DrawList::Screen().commands();
    }
    // What the same scene draws when nothing is kept.
    std::vector<DrawCommand> RenderFromScratch() {
        for (Graphic* g : Scene::FindObjectsOfType<Graphic>()) g->ForgetDrawing();
        canvas->ForgetKept();
        return Render();
    }
    // Frames with nothing changed in them must not look at the tree at all.
    ::testing::AssertionResult StillFramesWalkNothing() {
        std::uint64_t at = Canvas::treeKeyVisits();
        auto first = Render();
        auto second = Render();
        if (Canvas::treeKeyVisits() != at) return ::testing::AssertionFailure() << Canvas::treeKeyVisits() - at << " objects walked";
        if (!canvas->drewKept()) return ::testing::AssertionFailure() << "not kept";
        return SameList(first, second);
    }
    RectTransform *panel = nullptr, *bar = nullptr, *badge = nullptr, *labelRt = nullptr;
    RectMask2D* panelMask = nullptr;
    CanvasGroup* panelGroup = nullptr;
    CanvasScaler* scaler = nullptr;
    Image *panelImage = nullptr, *barImage = nullptr, *badgeImage = nullptr;
    Text* label = nullptr;
};

TEST_F(RetainedTest, AStillFrameReEmitsEveryGraphicUnchanged) {
    auto before = Render();
    ASSERT_EQ(before.size(), 4u);
    auto again = Render();
    EXPECT_TRUE(SameList(again, before));
    EXPECT_TRUE(canvas->drewKept());
    for (Graphic* g : std::vector<Graphic*>{panelImage, barImage, badgeImage, label}) EXPECT_TRUE(g->drewKept()) << g->name();
    // Writing what is already there changes nothing either.
    label->setText("Coins 12");
    barImage->setFillAmount(0.5f);
    panelImage->setColor({0.2f, 0.3f, 0.4f, 1});
    badge->setAnchoredPosition({-100, -50});
    EXPECT_TRUE(SameList(Render(), before));
    for (Graphic* g : std::vector<Graphic*>{panelImage, barImage, badgeImage, label}) EXPECT_TRUE(g->drewKept()) << g->name();
    EXPECT_TRUE(StillFramesWalkNothing());
    EXPECT_TRUE(SameList(RenderFromScratch(), before));
}

// Every kind of change a canvas must see: a field, a placement, activity, the tree's shape, the
// screen. Some take a frame of their own first (a destroy takes effect at the end of a frame).
struct Change {
    const char* what;
    std::function<void(RetainedTest&)> change;
};
const std::vector<Change>& EveryKindOfChange() {
    static const std::vector<Change> cases = {
        {"text", [](RetainedTest& t) { t.label->setText("Coins 13"); }},
        {"text field written directly", [](RetainedTest& t) { t.label->m_Text = "Coins 14"; }},
        {"font size", [](RetainedTest& t) { t.label->setFontSize(20); }},
        {"colour", [](RetainedTest& t) { t.badgeImage->setColor(Color::Red()); }},
        {"tint", [](RetainedTest& t) { t.badgeImage->SetTint({0.5f, 0.5f, 0.5f, 1}); }},
        {"fill", [](RetainedTest& t) { t.barImage->setFillAmount(0.75f); }},
        {"fill method written directly", [](RetainedTest& t) { t.barImage->m_FillMethod = FillMethod::Radial360; }},
        {"size", [](RetainedTest& t) { t.badge->setSizeDelta({60, 30}); }},
        {"anchor", [](RetainedTest& t) { t.labelRt->setAnchorMin({0, 0}); }},
        {"pivot written directly", [](RetainedTest& t) { t.bar->m_Pivot = {0, 0.5f}; }},
        {"child moved by its transform", [](RetainedTest& t) { t.badge->transform().setLocalPosition({-90, -40, 0}); }},
        {"parent moved", [](RetainedTest& t) { t.panel->setAnchoredPosition({-60, 30}); }},
        {"parent scaled", [](RetainedTest& t) { t.panel->transform().setLocalScale({1.5f, 0.5f, 1}); }},
        {"parent turned", [](RetainedTest& t) { t.panel->transform().setLocalRotation(30); }},
        {"parent resized (stretched child)", [](RetainedTest& t) {
             t.bar->m_AnchorMin = {0, 0.5f};
             t.bar->m_AnchorMax = {1, 0.5f};
             t.panel->setSizeDelta({360, 220});
         }},
        {"child disabled", [](RetainedTest& t) { t.badge->gameObject().SetActive(false); }},
        {"graphic disabled", [](RetainedTest& t) { t.label->setEnabled(false); }},
        {"parent faded", [](RetainedTest& t) { t.panel->gameObject().AddComponent<CanvasGroup>()->setAlpha(0.5f); }},
        {"clip turned off", [](RetainedTest& t) { t.panel->gameObject().GetComponent<RectMask2D>()->setEnabled(false); }},
        {"sibling order", [](RetainedTest& t) { t.badge->transform().SetAsFirstSibling(); }},
        {"screen resized", [](RetainedTest&) { ScreenMetrics::SetSize(1024, 600); }},
        {"graphic added", [](RetainedTest& t) {
             auto* extra = t.Box("extra", &t.panel->transform(), {0, 0}, {10, 10});
             extra->gameObject().AddComponent<Image>();
         }},
        // Nothing here writes a field: only the new child itself tells.
        {"object made under a parent, its parts as they come", [](RetainedTest& t) {
             GameObject* go = GameObject::Create("late", &t.badge->transform());
             go->AddComponent<RectTransform>();
             go->AddComponent<Image>();
         }},
        {"object brought in from outside the canvas", [](RetainedTest& t) {
             auto* outside = CreateUIObject("outside", nullptr);
             outside->gameObject().AddComponent<Image>();
             t.Render();  // drawn nowhere yet
             outside->transform().SetParent(&t.panel->transform(), false);
         }},
        // Destroying takes effect at the end of the frame that asked for it.
        {"child destroyed", [](RetainedTest& t) {
             Destroy(&t.badge->gameObject());
             t.Render();
         }},
        {"graphic destroyed", [](RetainedTest& t) {
             Destroy(t.label);
             t.Render();
         }},
        {"graphic added beside another", [](RetainedTest& t) { t.badge->gameObject().AddComponent<Text>()->setText("7"); }},
        {"fade written directly", [](RetainedTest& t) { t.panelGroup->m_Alpha = 0.25f; }},
        {"clip padding", [](RetainedTest& t) { t.panelMask->m_Padding = RectOffset{20, 0, 0, 30}; }},
        {"mask graphic hidden", [](RetainedTest& t) {
             t.panel->gameObject().AddComponent<Mask>();
             t.Render();
             t.panel->gameObject().GetComponent<Mask>()->m_ShowMaskGraphic = false;
         }},
        {"grey look", [](RetainedTest& t) { t.panelImage->m_Gray = true; }},
        {"native size kept to its aspect", [](RetainedTest& t) {
             t.badgeImage->m_PreserveAspect = true;
             t.badgeImage->m_NativeSize = Vec2{100, 20};
         }},
        {"best fit", [](RetainedTest& t) { t.label->m_BestFit = true; }},
        {"scale factor", [](RetainedTest& t) { t.scaler->m_ScaleFactor = 2; }},
        {"scaling with the screen", [](RetainedTest& t) {
             t.scaler->m_UiScaleMode = ScaleMode::ScaleWithScreenSize;
             t.scaler->m_ReferenceResolution = {400, 300};
         }},
    };
    return cases;
}

TEST_F(RetainedTest, EveryKindOfChangeDrawsWhatARebuildDraws) {
    const std::vector<Change>& cases = EveryKindOfChange();
    auto before = Render();
    for (const Change& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        ASSERT_TRUE(SameList(Render(), before));
        c.change(*this);
        auto changed = Render();
        EXPECT_FALSE(canvas->drewKept());
        EXPECT_FALSE(SameList(changed, before)) << "the change did not show";
        EXPECT_TRUE(SameList(changed, RenderFromScratch()));
        // And a still frame after it keeps that, without walking the tree once it has settled.
        EXPECT_TRUE(SameList(Render(), changed));
        EXPECT_TRUE(canvas->drewKept());
        EXPECT_TRUE(StillFramesWalkNothing());
        EXPECT_TRUE(SameList(Render(), changed));
    }
}

// Frames that nobody paints draw nothing. Whatever changed on them shows in the next frame that is
// drawn (as a headless screenshot's is), which draws what drawing every frame would have drawn:
// nothing kept from before the changes, nothing of them missed.
TEST_F(RetainedTest, ChangesOnFramesThatDrawNothingShowWhenItDrawsAgain) {
    // The same frames either way: a change, then one that names its object, then (when asked) a
    // last one on the frame that is drawn.
    auto play = [this](const Change& c, bool drawEvery, bool changeWhenDrawn) {
        TearDown();
        SetUp();
        Canvas::SetDrawWithoutPainting(drawEvery);
        DrawList::Screen().Clear();
        const std::uint64_t drawn = Canvas::nodesDrawn();
        Frames(1);
        c.change(*this);
        Frames(2);
        barImage->setFillAmount(0.3f);
        Frames(1);
        if (!drawEvery) {
            EXPECT_TRUE(DrawList::Screen().commands().empty());
            EXPECT_EQ(Canvas::nodesDrawn(), drawn) << "a frame that draws nothing walked the tree to draw it";
        }
        Canvas::SetDrawWithoutPainting(true);
        if (changeWhenDrawn) bar->setSizeDelta({180, 24});
        return Render();
    };
    for (bool changeWhenDrawn : {false, true})
        for (const Change& c : EveryKindOfChange()) {
            SCOPED_TRACE(std::string(c.what) + (changeWhenDrawn ? ", and a change on the drawn frame" : ""));
            auto everyFrame = play(c, true, changeWhenDrawn);
            auto late = play(c, false, changeWhenDrawn);
            EXPECT_TRUE(SameList(late, everyFrame));
            EXPECT_TRUE(SameList(late, RenderFromScratch()));
            // Kept again from then on.
            EXPECT_TRUE(StillFramesWalkNothing());
        }
}

// What the game reads of the UI (where objects are, their rectangles, what a tap hits) is the same
// whether or not the frames are drawn: skipping the drawing leaves the layout alone.
TEST_F(RetainedTest, FramesThatDrawNothingLayOutAndHitTestAsDrawnOnes) {
    struct Read {
        std::vector<std::string> names, hits;
        std::vector<Vec3> positions;
        std::vector<Rect> rects;
    };
    auto play = [this](const Change& c, bool draw) {
        TearDown();
        SetUp();
        Canvas::SetDrawWithoutPainting(draw);
        Frames(1);
        c.change(*this);
        Frames(2);
        Read r;
        // As they stand after the frame, before a hit test brings any rectangle in step.
        for (RectTransform* rt : Scene::FindObjectsOfType<RectTransform>()) {
            r.names.push_back(rt->gameObject().name());
            r.positions.push_back(rt->transform().position());
            r.rects.push_back(rt->rect());
        }
        for (float x = 100; x < 800; x += 50)
            for (float y = 50; y < 600; y += 50) {
                Graphic* g = EventSystem::RaycastTop({x, y});
                r.hits.push_back(g ? g->gameObject().name() : "");
            }
        return r;
    };
    for (const Change& c : EveryKindOfChange()) {
        SCOPED_TRACE(c.what);
        Read drawn = play(c, true);
        Read undrawn = play(c, false);
        EXPECT_EQ(undrawn.names, drawn.names);
        EXPECT_EQ(undrawn.positions, drawn.positions);
        EXPECT_EQ(undrawn.rects, drawn.rects);
        EXPECT_EQ(undrawn.hits, drawn.hits);
    }
}

// What a canvas keeps after a change must be the tree as it is now: undoing the change is a
// change again, not a match with what was drawn before it.
TEST_F(RetainedTest, UndoingAChangeDrawsTheTreeAsItWasBefore) {
    const std::vector<std::pair<const char*, std::function<void(bool)>>> changes = {
        {"colour", [this](bool on) { badgeImage->setColor(on ? Color::Red() : Color::White()); }},
        {"text", [this](bool on) { label->setText(on ? "Coins 99" : "Coins 12"); }},
        {"size", [this](bool on) { badge->setSizeDelta(on ? Vec2{60, 30} : Vec2{40, 40}); }},
    };
    for (const auto& [what, set] : changes) {
        SCOPED_TRACE(what);
        auto before = Render();
        set(true);
        auto changed = Render();
        ASSERT_FALSE(SameList(changed, before));
        EXPECT_TRUE(SameList(Render(), changed));
        set(false);
        EXPECT_TRUE(SameList(Render(), before));
        EXPECT_TRUE(SameList(Render(), before));
        EXPECT_TRUE(SameList(RenderFromScratch(), before));
    }
}

// A change that names its object lays out and draws only that object's subtree again, without
// walking the tree's key, and draws what a rebuild from scratch draws.
TEST_F(RetainedTest, AChangeOnOneObjectDrawsOnlyItsSubtreeAgain) {
    struct Case {
        const char* what;
        std::function<void(RetainedTest&)> change;
        std::uint64_t drawn;  // objects drawn again
    };
    const std::vector<Case> cases = {
        {"text", [](RetainedTest& t) { t.label->setText("Coins 13"); }, 1},
        {"colour", [](RetainedTest& t) { t.badgeImage->setColor(Color::Red()); }, 1},
        {"two graphics", [](RetainedTest& t) {
             t.badgeImage->setColor(Color::Red());
             t.barImage->setFillAmount(0.25f);
         }, 2},
        {"child hidden", [](RetainedTest& t) { t.badge->gameObject().SetActive(false); }, 1},
        {"parent moved", [](RetainedTest& t) { t.panel->setAnchoredPosition({-60, 30}); }, 4},
        {"parent faded", [](RetainedTest& t) { t.panelGroup->setAlpha(0.5f); }, 4},
        {"child and parent", [](RetainedTest& t) {
             t.label->setText("Coins 13");
             t.panel->transform().setLocalScale({1.5f, 0.5f, 1});
         }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        auto before = Render();
        ASSERT_TRUE(SameList(Render(), before));
        c.change(*this);
        const std::uint64_t keys = Canvas::treeKeyVisits(), drawn = Canvas::nodesDrawn();
        auto changed = Render();
        EXPECT_EQ(Canvas::treeKeyVisits(), keys) << "the tree's key was walked";
        EXPECT_EQ(Canvas::nodesDrawn() - drawn, c.drawn);
        EXPECT_FALSE(SameList(changed, before)) << "the change did not show";
        EXPECT_TRUE(StillFramesWalkNothing());
        EXPECT_TRUE(SameList(Render(), changed));
        EXPECT_TRUE(SameList(RenderFromScratch(), changed));
    }
}

// Changes in one canvas leave another canvas's drawing kept.
TEST_F(RetainedTest, AChangeInOneCanvasLeavesAnotherKept) {
    auto* otherRt = CreateUIObject("Other", nullptr);
    auto* other = otherRt->gameObject().AddComponent<Canvas>();
    other->setSortingOrder(5);
    auto* note = CreateUIObject("note", &otherRt->transform());
    note->setSizeDelta({120, 30});
    auto* noteText = note->gameObject().AddComponent<Text>();
    noteText->setText("12:00");
    Render();
    auto before = Render();
    ASSERT_TRUE(other->drewKept());
    label->setText("Coins 13");
    auto changed = Render();
    EXPECT_TRUE(other->drewKept());
    EXPECT_FALSE(canvas->drewKept());
    noteText->setText("12:01");
    auto later = Render();
    EXPECT_FALSE(other->drewKept());
    EXPECT_TRUE(canvas->drewKept());
    EXPECT_FALSE(SameList(later, changed));
    EXPECT_TRUE(SameList(RenderFromScratch(), later));
}

// A graphic that cannot say what it looks like, brought in by a change that names its object,
// is drawn afresh every frame from then on.
class Scribble : public Graphic {
public:
    ENGINE_COMPONENT(Scribble, Graphic)
    int populated = 0;
    void Populate(const UiDrawContext& ctx) override {
        ++populated;
        DrawCommand cmd;
        cmd.rect = {static_cast<float>(populated), 0, 4, 4};
        ctx.Emit(cmd);
    }
};
ENGINE_REGISTER(Scribble)

TEST_F(RetainedTest, AGraphicWithoutALookStopsTheCanvasKeeping) {
    Render();
    auto* scribble = badge->gameObject().AddComponent<Scribble>();
    Render();
    EXPECT_EQ(scribble->populated, 1);
    auto first = Render();
    EXPECT_EQ(scribble->populated, 2);
    EXPECT_FALSE(canvas->drewKept());
    auto second = Render();
    EXPECT_EQ(scribble->populated, 3);
    EXPECT_FALSE(SameList(first, second)) << "what it drew was kept";
}

TEST_F(RetainedTest, DisablingAndEnablingAParentRedrawsItsSubtree) {
    auto before = Render();
    panel->gameObject().SetActive(false);
    EXPECT_TRUE(Render().empty());
    panel->gameObject().SetActive(true);
    EXPECT_TRUE(SameList(Render(), before));
    canvas->setEnabled(false);
    EXPECT_TRUE(Render().empty());
    canvas->setEnabled(true);
    EXPECT_TRUE(SameList(Render(), before));
}

TEST_F(RetainedTest, HitTestsFollowAMovedRectangleBeforeItIsDrawnAgain) {
    // Screen y up: the canvas centre is (400, 300); the badge sits at (340, 230) from the panel.
    Vec2 badgeAt{400 + 40 - 100, 300 - 20 - 50};
    EXPECT_EQ(EventSystem::RaycastTop(badgeAt), badgeImage);
    panel->setAnchoredPosition({40, 180});
    EXPECT_NE(EventSystem::RaycastTop(badgeAt), badgeImage);
    EXPECT_EQ(EventSystem::RaycastTop(badgeAt + Vec2{0, 200}), badgeImage);
    // Moved through its Transform, as tweens do (still inside the panel's clip).
    badge->transform().setLocalPosition(badge->transform().localPosition() + Vec3{60, 0, 0});
    Vec2 movedAt = badgeAt + Vec2{60, 200};
    EXPECT_EQ(EventSystem::RaycastTop(movedAt), badgeImage);
    EXPECT_EQ(EventSystem::RaycastTop(badgeAt + Vec2{0, 200}), panelImage);
    panel->transform().setLocalScale({0.25f, 0.25f, 1});
    EXPECT_NE(EventSystem::RaycastTop(movedAt), badgeImage);
}

class RetainedLayoutTest : public uitest::UiTest {
public:
    // A column of labels sized by their text, the column fitted to its content.
    void SetUp() override {
        UiTest::SetUp();
        rows.clear();
        texts.clear();
        column = Box("column", nullptr, {0, 0}, {200, 100});
        group = column->gameObject().AddComponent<VerticalLayoutGroup>();
        group->m_Spacing = 4;
        group->m_ChildForceExpandHeight = false;
        auto* fitter = column->gameObject().AddComponent<ContentSizeFitter>();
        fitter->m_VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
        for (const char* s : {"one", "two words", "three"}) {
            auto* rt = CreateUIObject(s, &column->transform());
            auto* t = rt->gameObject().AddComponent<Text>();
            t->setText(s);
            rows.push_back(rt);
            texts.push_back(t);
        }
        Frames(2);
    }
    // The children's placements, and the same after arranging from scratch.
    std::vector<Rect> Placements() const {
        std::vector<Rect> r;
        for (RectTransform* rt : rows) {
            Rect local = rt->rect();
            Vec3 p = rt->transform().localPosition();
            r.push_back({p.x + local.x, p.y + local.y, local.width, local.height});
        }
        return r;
    }
    void ExpectSameAsFromScratch() {
        auto kept = Placements();
        group->ForgetLayout();
        Frames(1);
        auto fresh = Placements();
        ASSERT_EQ(kept.size(), fresh.size());
        for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i], fresh[i]) << "row " << i;
    }
    RectTransform* column = nullptr;
    VerticalLayoutGroup* group = nullptr;
    std::vector<RectTransform*> rows;
    std::vector<Text*> texts;
};

TEST_F(RetainedLayoutTest, AGroupArrangesAgainOnlyWhenWhatItReadsChanges) {
    int runs = group->arrangeCount();
    Frames(5);
    EXPECT_EQ(group->arrangeCount(), runs) << "a still column was arranged again";
    texts[1]->setText("two words");  // the same text
    Frames(1);
    EXPECT_EQ(group->arrangeCount(), runs);

    struct Case {
        const char* what;
        std::function<void(RetainedLayoutTest&)> change;
    };
    const std::vector<Case> cases = {
        {"text", [](RetainedLayoutTest& t) { t.texts[0]->setText("one\nand a second line"); }},
        {"font size", [](RetainedLayoutTest& t) { t.texts[2]->setFontSize(30); }},
        {"group size", [](RetainedLayoutTest& t) { t.column->setSizeDelta({320, 100}); }},
        {"group anchors", [](RetainedLayoutTest& t) {
             t.column->m_AnchorMin = {0, 0};
             t.column->m_AnchorMax = {1, 0};
         }},
        {"child hidden", [](RetainedLayoutTest& t) { t.rows[1]->gameObject().SetActive(false); }},
        {"child added", [](RetainedLayoutTest& t) {
             auto* rt = CreateUIObject("four", &t.column->transform());
             rt->gameObject().AddComponent<Text>()->setText("four");
         }},
        {"child moved by a tween", [](RetainedLayoutTest& t) { t.rows[2]->transform().setLocalPosition({5, 5, 0}); }},
        {"child ignores layout", [](RetainedLayoutTest& t) { t.rows[0]->gameObject().AddComponent<LayoutElement>()->m_IgnoreLayout = true; }},
        {"spacing", [](RetainedLayoutTest& t) { t.group->m_Spacing = 12; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        auto before = Placements();
        int at = group->arrangeCount();
        c.change(*this);
        Frames(1);
        EXPECT_GT(group->arrangeCount(), at) << "the change was not laid out";
        ExpectSameAsFromScratch();
        at = group->arrangeCount();
        Frames(3);
        EXPECT_EQ(group->arrangeCount(), at) << "kept arranging after the change settled";
    }
}

// What frames that draw nothing bring into a canvas (an object made, or shown with a parent that
// was off when last drawn) is looked after as a drawing would: a later change of it is laid out,
// and the next drawing shows it, as when every frame is drawn.
TEST_F(RetainedLayoutTest, WhatFramesThatDrawNothingBringInIsLaidOutWhenItChanges) {
    struct Case {
        const char* what;
        std::function<void(RetainedLayoutTest&)> before, bringIn, change;  // before: drawn
    };
    auto addRow = [](RetainedLayoutTest& t) {
        auto* rt = CreateUIObject("four", &t.column->transform());
        t.texts.push_back(rt->gameObject().AddComponent<Text>());
        t.texts.back()->setText("four");
        t.rows.push_back(rt);
    };
    const std::vector<Case> cases = {
        {"a row made", nullptr, addRow, [](RetainedLayoutTest& t) { t.texts.back()->setText("four\nand a fifth line"); }},
        {"the column shown", [](RetainedLayoutTest& t) { t.column->gameObject().SetActive(false); },
         [](RetainedLayoutTest& t) { t.column->gameObject().SetActive(true); },
         [](RetainedLayoutTest& t) { t.texts[1]->setText("two words\nand more"); }},
        {"a row made in a column shown", [addRow](RetainedLayoutTest& t) { t.column->gameObject().SetActive(false); },
         [addRow](RetainedLayoutTest& t) {
             t.column->gameObject().SetActive(true);
             addRow(t);
         },
         [](RetainedLayoutTest& t) { t.texts.back()->setFontSize(30); }},
    };
    auto play = [this](const Case& c, bool drawEvery) {
        TearDown();
        SetUp();
        if (c.before) c.before(*this);
        Frames(1);
        Canvas::SetDrawWithoutPainting(drawEvery);
        c.bringIn(*this);
        Frames(2);
        c.change(*this);
        Frames(2);
        auto placed = Placements();
        Canvas::SetDrawWithoutPainting(true);
        DrawList::Screen().Clear();
        Frames(1);
        return std::pair(placed, DrawList::Screen().commands());
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto [placedEvery, drawnEvery] = play(c, true);
        auto [placed, drawn] = play(c, false);
        EXPECT_EQ(placed, placedEvery);
        EXPECT_TRUE(SameList(drawn, drawnEvery));
        ExpectSameAsFromScratch();
    }
}

// A text in a column grows: the column is laid out and drawn again from the group down, and the
// drawing is what a rebuild from scratch draws.
TEST_F(RetainedLayoutTest, AGrownTextInAColumnDrawsWhatARebuildDraws) {
    auto render = [this] {
        DrawList::Screen().Clear();
        Frames(1);
        return DrawList::Screen().commands();
    };
    render();
    auto before = render();
    const std::uint64_t drawn = Canvas::nodesDrawn();
    texts[0]->setText("one\nand a second line");
    auto changed = render();
    EXPECT_EQ(Canvas::nodesDrawn() - drawn, 4u) << "the column and its three rows";
    EXPECT_FALSE(SameList(changed, before));
    for (Graphic* g : Scene::FindObjectsOfType<Graphic>()) g->ForgetDrawing();
    group->ForgetLayout();
    canvas->ForgetKept();
    EXPECT_TRUE(SameList(render(), changed));
}

TEST_F(RetainedLayoutTest, ATextChangeResizesTheFittedColumn) {
    float tall = column->rect().height;
    texts[0]->setText("one\ntwo\nthree");
    Frames(1);
    EXPECT_GT(column->rect().height, tall + 1);
    // Rows below the grown one moved down with it.
    EXPECT_LT(rows[1]->transform().localPosition().y + rows[1]->rect().yMax(), rows[0]->transform().localPosition().y + rows[0]->rect().yMin());
    ExpectSameAsFromScratch();
}

} // namespace
