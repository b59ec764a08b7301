// Rectangles are worked out down the tree in one pass (sync chains, the layout walk, drawing).
// After every kind of change that moves a rectangle, what the UI reports and draws must be what
// the fields say, worked out here from scratch.
#include "tests/engine/ui/UiFixture.h"

#include <functional>
#include <string>
#include <vector>

using namespace eng;

namespace {

// The rectangle from the fields alone, up to the root.
Rect Expected(const RectTransform* rt) {
    Vec2 parent;
    if (const Transform* p = rt->transform().parent())
        if (auto* prt = p->gameObject().GetComponent<RectTransform>()) parent = Expected(prt).size();
    float w = parent.x * (rt->m_AnchorMax->x - rt->m_AnchorMin->x) + rt->m_SizeDelta->x;
    float h = parent.y * (rt->m_AnchorMax->y - rt->m_AnchorMin->y) + rt->m_SizeDelta->y;
    return {-rt->m_Pivot->x * w, -rt->m_Pivot->y * h, w, h};
}

// Where the rectangle's pivot sits in its parent's space, from the fields alone.
Vec2 ExpectedLocal(RectTransform* rt) {
    Vec2 ap = rt->anchoredPosition();
    const Transform* p = rt->transform().parent();
    auto* prt = p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
    if (!prt) return ap;
    Rect pr = Expected(prt);
    float ax = rt->m_AnchorMin->x + (rt->m_AnchorMax->x - rt->m_AnchorMin->x) * rt->m_Pivot->x;
    float ay = rt->m_AnchorMin->y + (rt->m_AnchorMax->y - rt->m_AnchorMin->y) * rt->m_Pivot->y;
    return {pr.x + pr.width * ax + ap.x, pr.y + pr.height * ay + ap.y};
}

class RectChainTest : public uitest::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        panel = Box("panel", nullptr, {10, -20}, {400, 300});
        inner = CreateUIObject("inner", &panel->transform());
        inner->StretchToParent();
        inner->setOffsetMin({8, 8});
        inner->setOffsetMax({-8, -8});
        leaf = CreateUIObject("leaf", &inner->transform());
        leaf->m_AnchorMin = {1, 0};
        leaf->m_AnchorMax = {1, 1};
        leaf->m_Pivot = {1, 0.5f};
        leaf->setSizeDelta({50, -10});
        leaf->setAnchoredPosition({-4, 0});
        image = leaf->gameObject().AddComponent<Image>();
        image->setColor(Color::Red());
    }
    void Render() {
        DrawList::Screen().Clear();
        Frames(1);
    }
    const DrawCommand* Drawn(Color c) const {
        for (auto& cmd : DrawList::Screen().commands())
            if (cmd.color == c) return &cmd;
        return nullptr;
    }
    void ExpectInStep(const std::string& step) {
        for (RectTransform* rt : {canvasRt, panel, inner, leaf}) {
            SCOPED_TRACE(step + ": " + rt->gameObject().name());
            Rect want = Expected(rt);
            Rect got = rt->rect();
            EXPECT_FLOAT_EQ(got.x, want.x);
            EXPECT_FLOAT_EQ(got.y, want.y);
            EXPECT_FLOAT_EQ(got.width, want.width);
            EXPECT_FLOAT_EQ(got.height, want.height);
            auto corners = rt->GetWorldCorners();
            auto byHand = rt->WorldCornersOf(want);
            for (int i = 0; i < 4; ++i) {
                EXPECT_NEAR(corners[i].x, byHand[i].x, 1e-3);
                EXPECT_NEAR(corners[i].y, byHand[i].y, 1e-3);
            }
            if (rt != canvasRt) {
                Vec2 local = ExpectedLocal(rt);
                EXPECT_NEAR(rt->transform().localPosition().x, local.x, 1e-3);
                EXPECT_NEAR(rt->transform().localPosition().y, local.y, 1e-3);
            }
        }
        // What is drawn is the leaf's rectangle on the screen (y down).
        Render();
        const DrawCommand* cmd = Drawn(Color::Red());
        ASSERT_NE(cmd, nullptr) << step;
        auto corners = leaf->WorldCornersOf(Expected(leaf));
        float h = static_cast<float>(ScreenMetrics::height());
        EXPECT_NEAR(cmd->rect.x, corners[0].x, 1e-2) << step;
        EXPECT_NEAR(cmd->rect.y, h - corners[1].y, 1e-2) << step;
        EXPECT_NEAR(cmd->rect.width, corners[2].x - corners[0].x, 1e-2) << step;
        EXPECT_NEAR(cmd->rect.height, corners[1].y - corners[0].y, 1e-2) << step;
    }
    RectTransform *panel = nullptr, *inner = nullptr, *leaf = nullptr;
    Image* image = nullptr;
};

TEST_F(RectChainTest, EveryChangeUpTheChainReachesTheLeaf) {
    RectTransform* other = nullptr;
    struct Step {
        std::string name;
        std::function<void()> run;
    };
    std::vector<Step> steps = {
        {"parent resized", [&] { panel->setSizeDelta({500, 220}); }},
        {"parent resized through the field", [&] { panel->m_SizeDelta = {320, 260}; }},
        {"middle anchors changed", [&] {
             inner->setAnchorMin({0.25f, 0});
             inner->setAnchorMax({1, 0.5f});
         }},
        {"middle anchors changed through the fields", [&] { inner->m_AnchorMax = {0.75f, 1}; }},
        {"pivot changed", [&] { panel->setPivot({0, 1}); }},
        {"screen resized", [&] { ScreenMetrics::SetSize(1024, 700); }},
        {"screen turned", [&] { ScreenMetrics::SetSize(600, 900); }},
        {"leaf re-parented", [&] {
             other = Box("other", nullptr, {-100, 100}, {150, 90});
             leaf->transform().SetParent(&other->transform(), false);
         }},
        {"new parent resized", [&] { other->setSizeDelta({260, 40}); }},
        {"leaf back under the old parent keeping its place", [&] { leaf->transform().SetParent(&inner->transform()); }},
        {"transform moved directly", [&] { leaf->transform().setLocalPosition({5, 7, 0}); }},
    };
    ExpectInStep("start");
    for (auto& s : steps) {
        s.run();
        ExpectInStep(s.name);
    }
}

TEST_F(RectChainTest, ALayoutGroupPlacesEachChildItGains) {
    auto* list = Box("list", nullptr, {0, 0}, {200, 300});
    auto* group = list->gameObject().AddComponent<VerticalLayoutGroup>();
    group->m_ChildForceExpandHeight = false;
    group->m_Spacing = 10;
    std::vector<RectTransform*> rows;
    for (int n = 1; n <= 4; ++n) {
        auto* row = CreateUIObject("row" + std::to_string(n), &list->transform());
        auto* le = row->gameObject().AddComponent<LayoutElement>();
        le->m_PreferredHeight = 40;
        rows.push_back(row);
        Render();
        SCOPED_TRACE(n);
        for (int i = 0; i < n; ++i) {
            // Rows run down from the list's top edge, each as wide as the list.
            auto c = rows[i]->GetWorldCorners();
            auto top = list->GetWorldCorners()[1].y;
            EXPECT_NEAR(c[1].y, top - static_cast<float>(i) * 50, 1e-3);
            EXPECT_NEAR(c[2].x - c[1].x, 200, 1e-3);
            EXPECT_NEAR(c[1].y - c[0].y, 40, 1e-3);
        }
    }
    // Switched off, a row gives up its place; the list's own size change reaches the rows.
    rows[1]->gameObject().SetActive(false);
    list->setSizeDelta({120, 300});
    Render();
    auto top = list->GetWorldCorners()[1].y;
    EXPECT_NEAR(rows[2]->GetWorldCorners()[1].y, top - 50, 1e-3);
    EXPECT_NEAR(rows[2]->rect().width, 120, 1e-3);
}

TEST_F(RectChainTest, ComponentsAddedOrRemovedAfterAFrameAreSeenByTheNext) {
    Render();
    ASSERT_NE(Drawn(Color::Red()), nullptr);
    // A group added later fades what it holds.
    auto* group = panel->gameObject().AddComponent<CanvasGroup>();
    group->setAlpha(0.5f);
    Render();
    Color faded = Color::Red();
    faded.a = 0.5f;
    EXPECT_NE(Drawn(faded), nullptr);
    // A second image beside the first draws too; a destroyed one stops.
    auto* blue = inner->gameObject().AddComponent<Image>();
    blue->setColor(Color::Blue());
    group->setAlpha(1);
    Render();
    EXPECT_NE(Drawn(Color::Blue()), nullptr);
    Destroy(blue);  // at the end of this frame
    Render();
    Render();
    EXPECT_EQ(Drawn(Color::Blue()), nullptr);
    EXPECT_NE(Drawn(Color::Red()), nullptr);
    // A mask added later clips; disabled, it does not.
    leaf->setSizeDelta({900, 900});
    auto* mask = panel->gameObject().AddComponent<RectMask2D>();
    Render();
    ASSERT_NE(Drawn(Color::Red()), nullptr);
    EXPECT_TRUE(Drawn(Color::Red())->clip);
    mask->setEnabled(false);
    Render();
    EXPECT_FALSE(Drawn(Color::Red())->clip);
    // A fitter added later sizes its object on the next rebuild.
    auto* text = CreateUIObject("label", &canvasRt->transform());
    auto* t = text->gameObject().AddComponent<Text>();
    t->m_Text = "fitted";
    Render();
    float before = text->rect().width;
    auto* fitter = text->gameObject().AddComponent<ContentSizeFitter>();
    fitter->m_HorizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    Render();
    EXPECT_NEAR(text->rect().width, t->preferredWidth(), 1e-3);
    EXPECT_NE(text->rect().width, before);
}

} // namespace

namespace {

class RectChainDrawTest : public RectChainTest {
protected:
    // The leaf's drawn box against its rectangle from the fields (screen y down).
    void ExpectDrawnWhereTheFieldsSay(const std::string& step) {
        const DrawCommand* cmd = Drawn(Color::Red());
        ASSERT_NE(cmd, nullptr) << step;
        // Asked after the draw, the corners come from a chain brought in step just now.
        auto corners = leaf->GetWorldCorners();
        float h = static_cast<float>(ScreenMetrics::height());
        EXPECT_NEAR(cmd->rect.x, corners[0].x, 1e-2) << step;
        EXPECT_NEAR(cmd->rect.y, h - corners[1].y, 1e-2) << step;
        EXPECT_NEAR(cmd->rect.width, corners[2].x - corners[0].x, 1e-2) << step;
    }
};

TEST_F(RectChainDrawTest, ADrawOutsideTheFrameStillSyncsWhatChangedSinceTheLayout) {
    Render();
    // Changed after the frame's layout, drawn without another: the draw brings the chain in step.
    panel->setSizeDelta({260, 180});
    inner->m_AnchorMin = {0.5f, 0};
    DrawList::Screen().Clear();
    canvas->Draw();
    ExpectDrawnWhereTheFieldsSay("drawn directly");
}

TEST_F(RectChainDrawTest, AGraphicBelowAnObjectWithoutARectangleIsPlacedFromItsOwnChain) {
    // The layout walk stops at an object without a rectangle; what is drawn below it still follows.
    GameObject* plain = GameObject::Create("plain", &inner->transform());
    plain->transform().setLocalPosition({30, -15, 0});
    leaf->transform().SetParent(&plain->transform(), false);
    leaf->m_AnchorMin = leaf->m_AnchorMax = {0.5f, 0.5f};  // no rectangle above to stretch over
    leaf->setSizeDelta({50, 30});
    Render();
    ExpectDrawnWhereTheFieldsSay("under a plain object");
    leaf->setSizeDelta({70, 20});
    leaf->setPivot({0, 1});
    Render();
    ExpectDrawnWhereTheFieldsSay("resized under a plain object");
}

} // namespace
