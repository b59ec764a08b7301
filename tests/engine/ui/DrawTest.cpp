/*
 * Checks the draw commands that UI components leave in the Screen and World lists, and how
 * canvases map to cameras and find their root. A test builds a small tree of objects, calls Render
 * for one frame, then looks commands up by kind and colour and compares their rectangles. One
 * larger test paints the screen list into an image, saves it and reads single pixels back. Layout
 * positions have y running up while screen commands have it running down, so expected y values are
 * flipped.
 */
#include "tests/support/Scratch.h"
#include "engine/render/camera/Camera.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "tests/engine/ui/ScreenPainter.h"
#include "tests/engine/ui/UiFixture.h"

#include <cstdlib>
#include <filesystem>

using namespace eng;

namespace {

class DrawTest : public uitest::UiTest {
protected:
    // Lays out and draws one frame's UI into fresh lists.
    void Render() {
        // Emptied first so that what Find returns comes from this frame. Pointers it gave out
        // earlier refer to the old contents and must not be used after another Render.
        DrawList::Screen().Clear();
        DrawList::World().Clear();
        Frames(1);
    }
    // Colour serves as the identity of an image: the first command of the kind with an equal
    // colour is returned, so images a test wants to tell apart need distinct colours. Null means
    // nothing such was drawn.
    const DrawCommand* Find(DrawKind k, Color c) const {
        for (auto& cmd : DrawList::Screen().commands())
            if (cmd.kind == k && cmd.color == c) return &cmd;
        return nullptr;
    }
};

TEST_F(DrawTest, ImagesLandInScreenPixelsWithFillsTintsAndClips) {
    // Top-left corner box: screen y runs down.
    auto* corner = CreateUIObject("corner", &canvasRt->transform());
    // Anchors and pivot both at the parent's upper left corner put the box at pixel (0, 0), with
    // its size reaching right and down.
    corner->m_AnchorMin = corner->m_AnchorMax = {0, 1};
    corner->m_Pivot = {0, 1};
    corner->setSizeDelta({100, 50});
    auto* img = corner->gameObject().AddComponent<Image>();
    img->setColor(Color::Red());

    // Centred on the 800 by 600 screen, the bar starts at x = 400 - 100 = 300 and y = 300 - 10 =
    // 290. A fill of 0.25 leaves 200 * 0.25 = 50 of its width.
    auto* bar = Box("bar", nullptr, {0, 0}, {200, 20});
    auto* fill = bar->gameObject().AddComponent<Image>();
    fill->setColor(Color::Green());
    fill->m_Type = ImageType::Filled;
    fill->setFillAmount(0.25f);

    auto* group = Box("group", nullptr, {0, -150}, {300, 100});
    group->gameObject().AddComponent<CanvasGroup>()->setAlpha(0.5f);
    group->gameObject().AddComponent<RectMask2D>();
    // This box spans x 400 to 600 while the group ends at 550, so it sticks out by 50 pixels and
    // the mask has something to cut.
    auto* inner = Box("inner", &group->transform(), {100, 0}, {200, 50});
    auto* innerImg = inner->gameObject().AddComponent<Image>();
    innerImg->setColor(Color::Blue());
    innerImg->m_Gray = true;

    Render();
    const DrawCommand* c = Find(DrawKind::Rect, Color::Red());
    ASSERT_NE(c, nullptr);
    EXPECT_NEAR(c->rect.x, 0, 1e-3);
    EXPECT_NEAR(c->rect.y, 0, 1e-3);
    EXPECT_NEAR(c->rect.width, 100, 1e-3);
    EXPECT_NEAR(c->rect.height, 50, 1e-3);

    const DrawCommand* f = Find(DrawKind::Rect, Color::Green());
    ASSERT_NE(f, nullptr);
    EXPECT_NEAR(f->rect.width, 50, 1e-3);  // a quarter, from the left
    EXPECT_NEAR(f->rect.x, 300, 1e-3);
    EXPECT_NEAR(f->rect.y, 290, 1e-3);

    // Pure blue drawn gray becomes 0.11 in all three colour channels; the alpha of 0.5 comes from
    // the group above the image.
    float grey = 0.11f;
    const DrawCommand* g = Find(DrawKind::Rect, Color{grey, grey, grey, 0.5f});
    ASSERT_NE(g, nullptr);
    EXPECT_TRUE(g->clip);
    // The clip is the group's rectangle, not the image's: it starts at x = 400 - 150 = 250, and
    // its top is half the group's height above a centre lying 150 below mid-screen.
    EXPECT_NEAR(g->clipRect.x, 250, 1e-3);
    EXPECT_NEAR(g->clipRect.width, 300, 1e-3);
    EXPECT_NEAR(g->clipRect.y, 300 + 150 - 50, 1e-3);

    // Radial fill: a pie polygon from the centre; nothing at all when empty.
    fill->m_FillMethod = FillMethod::Radial360;
    fill->setFillAmount(0.5f);
    Render();
    const DrawCommand* pie = Find(DrawKind::Polygon, Color::Green());
    ASSERT_NE(pie, nullptr);
    // The polygon starts at the bar's centre, which is also the centre of the screen.
    EXPECT_EQ(pie->points.front(), (Vec2{400, 300}));
    fill->setFillAmount(0);
    Render();
    EXPECT_EQ(Find(DrawKind::Polygon, Color::Green()), nullptr);

    // A fully transparent group draws nothing below it.
    group->GetComponent<CanvasGroup>()->setAlpha(0);
    Render();
    // Asks for the colour the image would have at alpha 0, so a command that was issued but
    // invisible would be caught too.
    EXPECT_EQ(Find(DrawKind::Rect, Color{grey, grey, grey, 0}), nullptr);
}

TEST_F(DrawTest, TextLinesFollowTheAlignment) {
    auto* rt = Box("label", nullptr, {0, 0}, {300, 100});
    auto* t = rt->gameObject().AddComponent<Text>();
    t->setText("Level 12\nWorld 2");
    t->m_FontSize = 20;
    t->m_Alignment = TextAnchor::LowerRight;
    Render();
    std::vector<const DrawCommand*> lines;
    for (auto& c : DrawList::Screen().commands())
        if (c.kind == DrawKind::Text) lines.push_back(&c);
    // The line break in the text yields one command per line, in reading order.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->text, "Level 12");
    EXPECT_EQ(lines[0]->align, TextAlign::Right);
    EXPECT_NEAR(lines[0]->fontSize, 20, 1e-3);
    // The box is 100 high around y = 300, so its bottom edge is at 350, and the first line lies
    // above the second.
    EXPECT_NEAR(lines[1]->rect.yMax(), 350, 1e-3);  // the last line sits on the bottom edge
    EXPECT_LT(lines[0]->rect.y, lines[1]->rect.y);
}

TEST_F(DrawTest, WorldCanvasDrawsInTheWorldAndCameraCanvasMapsHudPoints) {
    // A hit-point bar over a monster at (3, 2): one unit wide in the world.
    auto* barRt = CreateUIObject("hp", nullptr);
    auto* wc = barRt->gameObject().AddComponent<Canvas>();
    wc->m_RenderMode = RenderMode::WorldSpace;
    // 100 units at scale 0.01 make one world unit, so a bar centred on x = 3 starts at 2.5.
    barRt->setSizeDelta({100, 10});
    barRt->transform().setLocalScale({0.01f, 0.01f, 1});
    barRt->transform().setPosition({3, 2, 0});
    auto* hp = barRt->gameObject().AddComponent<Image>();
    hp->setColor(Color::Red());
    Render();
    ASSERT_FALSE(DrawList::World().empty());
    const DrawCommand& w = DrawList::World().commands().front();
    EXPECT_NEAR(w.rect.x, 2.5f, 1e-4);
    EXPECT_NEAR(w.rect.width, 1, 1e-4);

    // A game camera and a UI camera; the canvas renders through the UI camera.
    auto* gameCamGo = GameObject::Create("game cam");
    auto* gameCam = gameCamGo->AddComponent<Camera>();
    gameCamGo->transform().setPosition({40, 10, -10});
    gameCam->m_OrthographicSize = 6;
    auto* uiCamGo = GameObject::Create("ui cam");
    auto* uiCam = uiCamGo->AddComponent<Camera>();
    // Far from the game camera (x 1000 against 40), so a conversion through the wrong camera would
    // land nowhere near the right answer.
    uiCamGo->transform().setPosition({1000, 0, -10});
    uiCam->m_OrthographicSize = 3;
    canvas->m_RenderMode = RenderMode::ScreenSpaceCamera;
    canvas->setWorldCamera(uiCam);
    // No frame runs after the change of render mode, so the layout is brought up to date by hand.
    Canvas::ForceUpdateCanvases();
    EXPECT_NEAR(canvasRt->rect().width, 800, 1e-3);  // still screen-sized in canvas units

    // The HUD position of a coin: game camera to viewport, viewport to the UI camera's world.
    Vec3 coin{43, 12, 0};
    // The coin is 3 right of and 2 above the game camera, whose view is 16 by 12, so the viewport
    // point is (0.5 + 3/16, 0.5 + 2/12), about (0.688, 0.667). In the UI camera's 8 by 6 view that
    // is the world point (1001.5, 1).
    Vec3 vp = gameCam->WorldToViewportPoint(coin);
    Vec3 hudWorld = uiCam->ViewportToWorldPoint(vp);
    hudWorld.z = 0;
    auto* icon = Box("icon", nullptr, {0, 0}, {40, 40});
    icon->transform().setPosition(hudWorld);
    // Two opposite corners averaged give the centre. The icon seen through the canvas and the coin
    // seen through the game camera must meet on the same pixel, (550, 400).
    auto c = icon->GetWorldCorners();
    Vec3 centre = (c[0] + c[2]) * 0.5f;
    Vec3 a = canvas->WorldToScreen(centre), b = gameCam->WorldToScreenPoint(coin);
    EXPECT_NEAR(a.x, b.x, 1e-2);
    EXPECT_NEAR(a.y, b.y, 1e-2);
    // A tap on it is found through the UI camera.
    icon->gameObject().AddComponent<Image>();
    EXPECT_EQ(EventSystem::RaycastTop({b.x, b.y}), icon->GetComponent<Image>());
}

// The UI test screen: a HUD bar, a page strip scrolled part-way and a popup with buttons over a mask.
TEST_F(DrawTest, UiTestScreenPaintsCleanly) {
    // 540 / 720 and 960 / 1280 both give 0.75, so the scale comes out the same whether width or
    // height decides it.
    ScreenMetrics::SetSize(540, 960);
    auto* scaler = canvasRt->gameObject().AddComponent<CanvasScaler>();
    scaler->m_UiScaleMode = ScaleMode::ScaleWithScreenSize;
    scaler->m_ReferenceResolution = {720, 1280};
    const Color bg{0.53f, 0.80f, 0.92f, 1}, barCol{0.12f, 0.16f, 0.30f, 1}, gold{1, 0.78f, 0.18f, 1}, white = Color::White();
    const Color green{0.30f, 0.75f, 0.35f, 1}, red{0.90f, 0.30f, 0.28f, 1};

    // HUD: top bar with a coin counter, hearts and a pause button.
    auto* bar = CreateUIObject("hud", &canvasRt->transform());
    bar->m_AnchorMin = {0, 1};
    bar->m_AnchorMax = {1, 1};
    bar->m_Pivot = {0.5f, 1};
    // With the anchors spread across the parent, a width of 0 here means the full width; the
    // height is 110 units, or 82.5 px.
    bar->setSizeDelta({0, 110});
    bar->gameObject().AddComponent<Image>()->setColor(barCol);
    auto* row = CreateUIObject("row", &bar->transform());
    row->StretchToParent();
    auto* hl = row->gameObject().AddComponent<HorizontalLayoutGroup>();
    hl->m_Padding = {24, 24, 20, 20};
    hl->m_Spacing = 16;
    hl->m_ChildAlignment = TextAnchor::MiddleLeft;
    // Children keep their preferred widths, which leaves the spare room to the spacer further
    // down. Their height is what the padding leaves: 110 - 40 = 70.
    hl->m_ChildForceExpandWidth = false;
    hl->m_ChildControlHeight = true;
    // Adds one item of fixed preferred width to the row; the order of the calls is the order from
    // left to right.
    auto add = [&](const char* name, float w, Color c, ImageShape shape) {
        auto* rt = CreateUIObject(name, &row->transform());
        auto* le = rt->gameObject().AddComponent<LayoutElement>();
        le->m_PreferredWidth = w;
        auto* im = rt->gameObject().AddComponent<Image>();
        im->setColor(c);
        im->m_Shape = shape;
        im->m_CornerRadius = 16;
        return rt;
    };
    add("coin", 70, gold, ImageShape::Circle);
    auto* coins = CreateUIObject("coins", &row->transform());
    coins->gameObject().AddComponent<LayoutElement>()->m_PreferredWidth = 200;
    auto* coinText = coins->gameObject().AddComponent<Text>();
    coinText->setText("12,450");
    coinText->m_FontSize = 44;
    coinText->m_Alignment = TextAnchor::MiddleLeft;
    coinText->setColor(white);
    for (int i = 0; i < 3; ++i) add("heart", 56, red, ImageShape::Circle);
    auto* spacer = CreateUIObject("spacer", &row->transform());
    // As the flexible child it takes up the spare width and so pushes the pause button to the
    // right end.
    spacer->gameObject().AddComponent<LayoutElement>()->m_FlexibleWidth = 1;
    auto* pause = add("pause", 70, white, ImageShape::RoundedRectangle);
    auto* pauseLabel = CreateUIObject("ii", &pause->transform());
    pauseLabel->StretchToParent();
    auto* pl = pauseLabel->gameObject().AddComponent<Text>();
    pl->setText("II");
    pl->m_FontSize = 36;
    pl->m_Alignment = TextAnchor::MiddleCenter;
    pl->setColor(barCol);

    // A page strip in a scroll view, part-way between pages 1 and 2.
    auto* strip = Box("strip", nullptr, {0, -360}, {640, 360});
    // The strip is 640 * 0.75 = 480 px wide and centred, so it ends at x = 510. The pixel tested
    // at x = 530 therefore has to show plain darkened background.
    strip->gameObject().AddComponent<RectMask2D>();
    auto* scroll = strip->gameObject().AddComponent<ScrollRect>();
    scroll->m_Vertical = false;
    auto* content = CreateUIObject("content", &strip->transform());
    scroll->m_Content = content;
    const Color pageCols[4] = {{0.98f, 0.62f, 0.25f, 1}, {0.55f, 0.40f, 0.85f, 1}, {0.25f, 0.70f, 0.65f, 1}, {0.85f, 0.35f, 0.55f, 1}};
    for (int i = 0; i < 4; ++i) {
        auto* page = CreateUIObject("page", &content->transform());
        auto* card = CreateUIObject("card", &page->transform());
        card->StretchToParent();
        // Insets the card by 20 units on all sides of its page. Offsets count from the stretched
        // edges, so the upper right one is negative.
        card->setOffsetMin({20, 20});
        card->setOffsetMax({-20, -20});
        auto* im = card->gameObject().AddComponent<Image>();
        im->setColor(pageCols[i]);
        im->m_Shape = ImageShape::RoundedRectangle;
        im->m_CornerRadius = 28;
        auto* t = CreateUIObject("title", &card->transform());
        t->StretchToParent();
        auto* tx = t->gameObject().AddComponent<Text>();
        tx->setText("World " + std::to_string(i + 1));
        tx->m_FontSize = 48;
        tx->m_Alignment = TextAnchor::MiddleCenter;
        tx->setColor(white);
    }
    auto* snap = strip->gameObject().AddComponent<HorizontalScrollSnap>();
    // The order matters: a frame lays out the pages, the snap picks its page, and the shift of 200
    // units to the left is then taken from that position, which leaves the strip between two
    // pages.
    Frames(1);
    snap->GoToScreen(1, true);
    scroll->SetContentAnchoredPosition(content->anchoredPosition() + Vec2{-200, 0});

    // The popup: a dark mask, a panel with a title and two buttons in a row.
    auto* popupRt = CreateUIObject("popups", nullptr);
    auto* popup = popupRt->gameObject().AddComponent<Canvas>();
    // Sorted above the HUD's canvas, so the mask and panel cover the HUD.
    popup->m_SortingOrder = 5;
    // This canvas has no parent to take a scale from, so it gets the same scaler settings and its
    // units are 0.75 px as well.
    auto* ps = popupRt->gameObject().AddComponent<CanvasScaler>();
    ps->m_UiScaleMode = scaler->m_UiScaleMode;
    ps->m_ReferenceResolution = scaler->m_ReferenceResolution;
    auto* mask = CreateUIObject("mask", &popupRt->transform());
    // Black at alpha 0.6 leaves 0.4 of the colour beneath, the factor used in the pixel checks.
    mask->gameObject().AddComponent<InputBlocker>()->setColor({0, 0, 0, 0.6f});
    // Created after the mask, so as the later sibling it is drawn over it and is hit first.
    auto* panel = CreateUIObject("panel", &popupRt->transform());
    panel->setSizeDelta({560, 420});
    panel->setAnchoredPosition({0, 120});
    auto* pim = panel->gameObject().AddComponent<Image>();
    pim->setColor(white);
    pim->m_Shape = ImageShape::RoundedRectangle;
    pim->m_CornerRadius = 36;
    auto* title = CreateUIObject("title", &panel->transform());
    title->m_AnchorMin = {0, 1};
    title->m_AnchorMax = {1, 1};
    title->m_Pivot = {0.5f, 1};
    // The width is relative to the spread anchors: 560 - 40 = 520 units.
    title->setSizeDelta({-40, 120});
    title->setAnchoredPosition({0, -30});
    auto* tt = title->gameObject().AddComponent<Text>();
    tt->setText("Daily Reward");
    tt->m_FontSize = 52;
    tt->m_Alignment = TextAnchor::MiddleCenter;
    tt->setColor(barCol);
    auto* buttons = CreateUIObject("buttons", &panel->transform());
    buttons->m_AnchorMin = {0, 0};
    buttons->m_AnchorMax = {1, 0};
    buttons->m_Pivot = {0.5f, 0};
    buttons->setSizeDelta({0, 150});
    auto* bl = buttons->gameObject().AddComponent<HorizontalLayoutGroup>();
    bl->m_Padding = {40, 40, 30, 40};
    bl->m_Spacing = 30;
    Button* claim = nullptr;
    for (auto [label, col] : {std::pair{"Claim", green}, std::pair{"x2 Video", gold}}) {
        auto* b = CreateUIObject(label, &buttons->transform());
        auto* im = b->gameObject().AddComponent<Image>();
        im->setColor(col);
        im->m_Shape = ImageShape::RoundedRectangle;
        im->m_CornerRadius = 24;
        auto* btn = b->gameObject().AddComponent<Button>();
        // Keeps the button from the first pass, "Claim"; the second pass finds the pointer set and
        // leaves it.
        if (!claim) claim = btn;
        auto* l = CreateUIObject("label", &b->transform());
        l->StretchToParent();
        auto* lt = l->gameObject().AddComponent<Text>();
        lt->setText(label);
        lt->m_FontSize = 40;
        lt->m_Alignment = TextAnchor::MiddleCenter;
        lt->setColor(white);
    }
    int claims = 0;
    claim->onClick.Add([&] { ++claims; });

    Render();
    uitest::ScreenPainter painter(540, 960, bg);
    painter.Paint(DrawList::Screen());
    // A set UI_SCREENSHOT_DIR decides where the picture goes; without it the scratch folder is
    // used.
    const char* dir = std::getenv("UI_SCREENSHOT_DIR");
    std::string out = (dir ? std::filesystem::path(dir) : test::ScratchDir()) / "ui_test_screen.png";
    EXPECT_TRUE(painter.SavePng(out)) << out;

    // Canvas units are 0.75 px here. The HUD bar shows darkened by the mask, the claim button is green.
    auto near = [](Color a, Color b) { return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f && std::fabs(a.b - b.b) < 0.03f; };
    Color darkBar = barCol * 0.4f;
    // Row 75 is inside the 82.5 px bar but below its items, which end at 82.5 - 15 = 67.5, so the
    // bar's own colour shows there.
    EXPECT_TRUE(near(painter.PixelAt(270, 75), darkBar.WithAlpha(1)));
    auto cb = claim->GetComponent<RectTransform>()->GetWorldCorners();
    // Corners 0 and 2 are diagonal, so their mean is the button's centre. Corner y runs up while
    // image rows count down, hence the 960 minus.
    int cx = static_cast<int>((cb[0].x + cb[2].x) / 2) - 30, cy = 960 - static_cast<int>((cb[0].y + cb[2].y) / 2);
    EXPECT_TRUE(near(painter.PixelAt(cx, cy), green)) << cx << "," << cy;
    // The strip is clipped to its view: nothing of it beyond the view's right edge.
    EXPECT_TRUE(near(painter.PixelAt(530, 960 - 210), (bg * 0.4f).WithAlpha(1)));

    // Tapping the claim button through the mask reaches it (the mask is below the panel).
    Tap({static_cast<float>(cx), static_cast<float>(cy)});
    EXPECT_EQ(claims, 1);
}

} // namespace

// A nested canvas's root follows every change that could move it: the canvas above switched off
// and on, a new canvas put between, the nested one moved out and back, the top one destroyed.
TEST_F(DrawTest, ANestedCanvasFindsItsRootAfterEveryChange) {
    RectTransform* mid = CreateUIObject("mid", &canvasRt->transform());
    RectTransform* inner = CreateUIObject("inner", &mid->transform());
    Canvas* nested = inner->gameObject().AddComponent<Canvas>();
    EXPECT_EQ(nested->rootCanvas(), canvas);
    EXPECT_FALSE(nested->isRootCanvas());
    canvas->setEnabled(false);
    // A switched-off canvas no longer counts, so the nested one has none above it and becomes its
    // own root.
    EXPECT_EQ(nested->rootCanvas(), nested);
    canvas->setEnabled(true);
    EXPECT_EQ(nested->rootCanvas(), canvas);
    Canvas* middle = mid->gameObject().AddComponent<Canvas>();
    EXPECT_EQ(middle->rootCanvas(), canvas);
    inner->transform().SetParent(nullptr);
    EXPECT_TRUE(nested->isRootCanvas());
    inner->transform().SetParent(&mid->transform());
    // The root is the topmost canvas and not the nearest, so the answer is canvas although middle
    // now lies between.
    EXPECT_EQ(nested->rootCanvas(), canvas);
    // Destroys the component and not its object, so mid and inner live on and middle becomes the
    // topmost canvas left.
    DestroyImmediate(canvas);
    // The fixture's member would otherwise keep pointing at the destroyed canvas.
    canvas = nullptr;
    EXPECT_EQ(nested->rootCanvas(), middle);
}
