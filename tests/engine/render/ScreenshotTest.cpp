/*
 * Paints small scenes through RenderSystem and judges the result by reading single pixels back and
 * by looking at the PNG files that are written. A test picks a backend with Init, sets the view,
 * builds objects, requests a screenshot and runs frames; the shot is taken by a frame, not by the
 * request. World positions go through WorldToPixel before ReadPixel, so the checks follow the view
 * that was set. The later tests cover the chosen frame number, painting under the null backend, a
 * path that cannot be written, drawing into an SDL window, and how strongly lights brighten the
 * sky.
 */
#include "tests/support/Scratch.h"
#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/render/RenderFixture.h"

#include "engine/time/Time.h"

#include <cstdio>
#include <filesystem>
#include <vector>

using namespace eng;

namespace {

class ScreenshotTest : public test::RenderTest {};

// Sets the renderer's fields after AddComponent has returned, so they count from the next frame
// that draws. A caller that needs more, such as polygon points or an outline, fetches the
// ShapeRenderer from the returned object and sets it before running a frame.
GameObject* Shape(const char* name, const char* shape, Color c, Vec2 pos, Vec2 size, int order = 0) {
    auto* go = GameObject::Create(name);
    go->transform().setPosition({pos.x, pos.y, 0});
    auto* r = go->AddComponent<ShapeRenderer>();
    r->setShape(shape);
    r->m_color = c;
    r->m_size = size;
    r->m_sortingOrder = order;
    return go;
}

TEST_F(ScreenshotTest, SoftwareTargetPaintsShapesTextAndLights) {
    ASSERT_EQ(RenderSystem::Init(BackendKind::Software, 640, 360), BackendKind::Software);
    RenderView v = RenderSystem::view();
    // 360 pixels over 2 * 2.8125 units gives 64 pixels per unit, so the ball of size 1.5 has a
    // radius of 48 pixels.
    v.halfHeight = 2.8125f;
    RenderSystem::SetView(v);
    Shape("ground", "box", Color(0.3f, 0.7f, 0.35f), {0, -2.3f}, {10, 1});
    Shape("ball", "circle", Color(1, 0.55f, 0), {-3, 0}, {1.5f, 1.5f}, 2);
    auto* tilted = Shape("tilted", "roundedBox", Color(0.3f, 0.5f, 1), {0, 0.5f}, {1.6f, 1});
    tilted->transform().setRotation(25);
    auto* tri = Shape("tri", "polygon", Color(0.9f, 0.2f, 0.4f), {3, 0}, {1, 1});
    tri->GetComponent<ShapeRenderer>()->m_points = {{-0.8f, -0.6f}, {0.8f, -0.6f}, {0, 0.8f}};
    auto* label = GameObject::Create("label");
    label->transform().setPosition({0, 2, 0});
    auto* text = label->AddComponent<TextRenderer>();
    text->m_text = "Level 1";
    text->m_fontSize = 0.6f;
    text->m_bold = true;
    auto* lamp = GameObject::Create("lamp");
    lamp->transform().setPosition({3, 1.5f, 0});
    auto* light = lamp->AddComponent<Light2D>();
    light->m_color = Color(1, 0.9f, 0.5f, 0.6f);
    Frames(1);
    auto* b = RenderSystem::backendObject();
    auto px = [&](Vec2 w) {
        Vec2 p = RenderSystem::view().WorldToPixel(w);
        return b->ReadPixel(static_cast<int>(p.x), static_cast<int>(p.y));
    };
    Color ball = px({-3, 0});
    EXPECT_NEAR(ball.r, 1, 0.02f);
    EXPECT_NEAR(ball.g, 0.55f, 0.02f);
    // This point lies 1.5 units left of and above the ball's centre, about 2.1 away against a
    // radius of 0.75, so it shows bare background.
    Color bg = px({-4.5f, 1.5f});
    EXPECT_NEAR(bg.b, RenderSystem::view().background.b, 0.02f);
    // The feather: crossing the circle's curved edge, some pixel is between ball and background.
    Vec2 centre = RenderSystem::view().WorldToPixel({-3, 0});
    // Ten rows are scanned, from 10 to 37 pixels above the centre. With a radius of 48 the edge
    // lies about 47 pixels to the right in the first row and 31 in the last, so a scan of 60
    // pixels crosses it each time. Five blended pixels over ten rows are enough to pass; a hard
    // edge would give none.
    int blended = 0;
    for (int dy = 10; dy < 40; dy += 3)
        for (int x = static_cast<int>(centre.x); x < static_cast<int>(centre.x) + 60; ++x) {
            Color e = b->ReadPixel(x, static_cast<int>(centre.y) - dy);
            if (e.r > bg.r + 0.1f && e.r < 0.9f) ++blended;
        }
    EXPECT_GE(blended, 5);
    EXPECT_NEAR(px({0, -2.3f}).g, 0.7f, 0.02f);
    // The triangle's tip ends at y = 0.8, so at the lamp's centre there is only background under
    // the light.
    Color lit = px({3, 1.5f});
    EXPECT_GT(lit.r, bg.r + 0.2f);  // the light adds onto the background

    std::string path = (test::ScratchDir() / "render_shapes_test.png").string();
    // A file left by an earlier run would satisfy the exists check below, so it goes first.
    std::remove(path.c_str());
    bool reported = false;
    // The handler sets the flag only when the shot succeeded and the path is the one asked for.
    auto tok = RenderSystem::screenshotTaken().Add([&](const std::string& p, bool ok) { reported = ok && p == path; });
    RenderSystem::RequestScreenshot(path);
    Frames(1);
    // The handler holds references to locals of this test, so it must be gone before they are.
    RenderSystem::screenshotTaken().Remove(tok);
    EXPECT_TRUE(reported);
    EXPECT_TRUE(std::filesystem::exists(path));
    // A size above 1000 bytes rules out an empty file or one with little more than a header.
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

} // namespace

#include "engine/render/Particles.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteShape.h"

namespace {

// The look of a small level: ground tiles, a ball character, a coin burst, a lamp, labels and a
// screen-space coin counter. Written for eyeballing; the checks keep it honest.
TEST_F(ScreenshotTest, TestSceneWithParticleBurstAndLight) {
    // At a half height of 4.5 this size gives 60 pixels per unit. Centred on (0, 1), the view
    // covers x from -8 to 8 and y from -3.5 to 5.5, and the scene below is laid out to fit that.
    ASSERT_EQ(RenderSystem::Init(BackendKind::Software, 960, 540), BackendKind::Software);
    RenderView v = RenderSystem::view();
    v.halfHeight = 4.5f;
    v.center = {0, 1};
    RenderSystem::SetView(v);

    auto* ground = GameObject::Create("ground")->AddComponent<TileLayer>();
    for (int x = -9; x < 9; ++x) {
        ground->SetTile(x, -3, "", Color(0.36f, 0.24f, 0.16f));
        // In C++ a negative odd number modulo 2 is -1, which still counts as true, so the two
        // greens keep alternating left of zero.
        ground->SetTile(x, -2, "", (x % 2) ? Color(0.35f, 0.75f, 0.35f) : Color(0.3f, 0.7f, 0.3f));
    }
    auto* hill = GameObject::Create("hill");
    hill->transform().setPosition({4, -1, 0});
    auto* hs = hill->AddComponent<SpriteShapeController>();
    // Below the default order of 0 that Shape uses, so the hill stays behind the other shapes.
    hs->m_sortingOrder = -1;
    hs->m_fillColor = Color(0.25f, 0.45f, 0.3f);
    hs->m_edgeColor = Color(0.35f, 0.6f, 0.38f);
    const Vec3 hp[] = {{-3.5f, 0, 0}, {-1.2f, 1.8f, 0}, {0.2f, 1.1f, 0}, {1.6f, 2.9f, 0}, {3.5f, 0, 0}};
    // Each index equals the number of points so far, so every insert appends. An index past the
    // end would be ignored.
    for (int i = 0; i < 5; ++i) hs->spline().InsertPointAt(i, hp[i]);
    // Only the three inner points get smooth tangents, because the calculation needs a neighbour
    // on both sides: point 1 uses points 0 and 2. The two end points keep sharp corners at the
    // hill's foot.
    for (int i = 1; i < 4; ++i) {
        Vec3 r, l;
        SplineUtility::CalculateTangents(hp[i], hp[i - 1], hp[i + 1], {0, 0, 1}, 0.8f, r, l);
        hs->spline().SetTangentMode(i, ShapeTangentMode::Continuous);
        hs->spline().SetRightTangent(i, r);
        hs->spline().SetLeftTangent(i, l);
    }
    auto* platform = Shape("platform", "roundedBox", Color(0.55f, 0.4f, 0.3f), {-3.5f, 1.2f}, {2.5f, 0.4f});
    auto* pr = platform->GetComponent<ShapeRenderer>();
    pr->m_outlineWidth = 0.05f;
    pr->m_outlineColor = Color(0.2f, 0.12f, 0.08f);
    pr->m_cornerRadius = 0.15f;

    // Registered before the ball is activated below, since the component refers to this data by
    // name only.
    SkeletonData::Register("scene-ball", SkeletonData::ParseText(R"({
      "bones": [{"name": "root"}, {"name": "eyeL", "parent": "root", "x": 0.12, "y": 0.12},
                {"name": "eyeR", "parent": "root", "x": 0.32, "y": 0.12}],
      "skins": [{"name": "default", "attachments": [
        {"name": "body", "bone": "root", "shape": "circle", "size": [1, 1], "color": "#E8403A"},
        {"name": "shine", "bone": "root", "shape": "circle", "size": [0.25, 0.25], "offset": [-0.22, 0.25], "color": "#FFFFFF80", "order": 1},
        {"name": "eyeL", "bone": "eyeL", "shape": "circle", "size": [0.14, 0.2], "color": "#1A1A1A", "order": 2},
        {"name": "eyeR", "bone": "eyeR", "shape": "circle", "size": [0.14, 0.2], "color": "#1A1A1A", "order": 2}]}],
      "animations": {"1_idle_ingame": {"duration": 1}}})", "scene-ball"));
    auto* ballGo = GameObject::Create("ball");
    // The object stays inactive while its components are filled in, so activation finds the
    // skeleton and animation names already set. The coin burst is built the same way.
    ballGo->SetActive(false);
    ballGo->transform().setPosition({-1, -0.5f, 0});
    auto* ball = ballGo->AddComponent<SkeletonAnimation>();
    ball->m_skeletonData = "scene-ball";
    ball->m_animationName = "1_idle_ingame";
    ball->m_sortingOrder = 5;
    auto* trail = ballGo->AddComponent<TrailRenderer>();
    trail->m_startColor = Color(1, 1, 1, 0.5f);
    trail->m_startWidth = 0.6f;
    trail->m_time = 0.4f;
    ballGo->SetActive(true);

    auto* coinGo = GameObject::Create("coins");
    coinGo->SetActive(false);
    coinGo->transform().setPosition({2, 0.5f, 0});
    auto* burst = coinGo->AddComponent<ParticleSystem>();
    burst->m_main.looping = false;
    burst->m_main.duration = 1;
    burst->m_main.startLifetime = {0.8f, 1.2f};
    burst->m_main.startSpeed = {2, 4};
    burst->m_main.startSize = {0.12f, 0.25f};
    burst->m_main.startColor = Color(1, 0.85f, 0.1f);
    burst->m_main.startColor2 = Color(1, 0.6f, 0.1f);
    burst->m_main.gravityModifier = 0.4f;
    burst->m_shape.shape = "circle";
    burst->m_shape.radius = 0.1f;
    // With no steady emission and no looping, the burst is the only source of particles, which is
    // what makes the count at the end meaningful.
    burst->m_emission.rateOverTime = 0;
    burst->m_emission.bursts = {{0, 40, 1, 0}};
    burst->m_sortingOrder = 6;
    coinGo->SetActive(true);

    auto* lamp = GameObject::Create("lamp");
    lamp->transform().setPosition({-3.5f, 3.2f, 0});
    auto* light = lamp->AddComponent<Light2D>();
    light->m_color = Color(1, 0.85f, 0.45f, 0.55f);
    light->m_outerRadius = 3;
    light->m_innerRadius = 0.3f;
    // Sits at the lamp's own position, so the light has a visible source.
    Shape("bulb", "circle", Color(1, 0.95f, 0.7f), {-3.5f, 3.2f}, {0.3f, 0.3f}, 1);

    auto* rope = GameObject::Create("rope")->AddComponent<LineRenderer>();
    // The upper end at y = 5.6 is just above the view's top edge at 5.5, so the rope seems to hang
    // from outside the picture.
    rope->SetPositions({{-3.5f, 3.2f, 0}, {-3.5f, 5.6f, 0}});
    rope->m_startWidth = rope->m_endWidth = 0.05f;
    rope->m_startColor = rope->m_endColor = Color(0.1f, 0.1f, 0.1f);

    auto* label = GameObject::Create("label");
    label->transform().setPosition({-3.5f, 1.9f, 0});
    auto* t = label->AddComponent<TextRenderer>();
    t->m_text = "Checkpoint";
    t->m_fontSize = 0.35f;

    auto* ring = Shape("ring", "circle", Color(0.6f, 0.85f, 1), {-6, 2.5f}, {1.2f, 1.2f});
    ring->GetComponent<ShapeRenderer>()->m_filled = false;
    ring->GetComponent<ShapeRenderer>()->m_thickness = 0.08f;
    auto* sign = Shape("sign", "roundedBox", Color(0.95f, 0.9f, 0.75f), {6, 2.8f}, {1.8f, 0.8f}, 2);
    sign->transform().setRotation(-12);
    sign->GetComponent<ShapeRenderer>()->m_outlineWidth = 0.06f;
    sign->GetComponent<ShapeRenderer>()->m_outlineColor = Color(0.3f, 0.2f, 0.1f);
    // Parented to the sign and given no position of its own, so the text sits on the sign and
    // tilts with it. Its order of 3 puts it above the sign's 2.
    auto* signText = GameObject::Create("signText", &sign->transform())->AddComponent<TextRenderer>();
    signText->m_text = "Home";
    signText->m_fontSize = 0.4f;
    signText->m_color = Color(0.25f, 0.15f, 0.1f);
    signText->m_sortingOrder = 3;
    auto* thin = GameObject::Create("thin")->AddComponent<LineRenderer>();
    thin->SetPositions({{-7, 4, 0}, {-5, 4.6f, 0}, {-3, 4.1f, 0}});
    thin->m_startWidth = thin->m_endWidth = 0.02f;

    // Let the ball roll a bit for the trail, the burst spread, then shoot.
    for (int i = 0; i < 18; ++i) {
        // A step of 0.07 on a radius of 0.5 is 0.14 radians, about 8 degrees, so the ball rolls
        // without sliding. It runs from x = -2.2 to about -1.01 and ends turned by 136 degrees.
        // Each step needs its own frame for the trail to follow, and 18 frames take 0.3 s, less
        // than the trail's 0.4 s, so the whole path is still visible.
        ballGo->transform().setPosition({-2.2f + i * 0.07f, -0.5f, 0});
        ballGo->transform().setRotation(-i * 8.0f);
        Frames(1);
    }
    // These commands are in screen pixels with y counted down from the top. The panel covers y
    // from 16 to 60, so its middle is 38, the height used for both the coin and the text.
    DrawCommand ui;
    ui.kind = DrawKind::RoundedRect;
    ui.rect = {16, 16, 170, 44};
    ui.cornerRadius = 12;
    ui.color = Color(0, 0, 0, 0.45f);
    DrawList::Screen().Add(ui);
    DrawCommand coin;
    coin.kind = DrawKind::Circle;
    coin.center = {40, 38};
    coin.radius = 13;
    coin.color = Color(1, 0.82f, 0.1f);
    DrawList::Screen().Add(coin);
    DrawCommand text;
    text.kind = DrawKind::Text;
    text.text = "1,250";
    text.bold = true;
    text.fontSize = 26;
    text.align = TextAlign::Left;
    // The rectangle has no size and serves as an anchor for left-aligned text. It starts 9 pixels
    // right of the coin, whose edge is at 40 + 13 = 53.
    text.rect = {62, 38, 0, 0};
    DrawList::Screen().Add(text);

    std::string path = (test::ScratchDir() / "render_scene_test.png").string();
    RenderSystem::RequestScreenshot(path);
    Frames(1);
    EXPECT_TRUE(std::filesystem::exists(path));
    // 19 frames have run, about 0.32 s, while the shortest lifetime is 0.8 s, so no particle has
    // died of age yet.
    EXPECT_GT(burst->particleCount(), 30);
    auto* b = RenderSystem::backendObject();
    // After the 136 degree turn the eyes sit near (0, -0.17) and (-0.15, -0.31) from the ball's
    // centre, so a sample at (0, -0.3) falls between them. The body colour #E8403A has red 0.91
    // and green 0.25, which the two limits below bracket.
    Vec2 ballPx = RenderSystem::view().WorldToPixel(ballGo->transform().position().xy() + Vec2{0, -0.3f});
    Color c = b->ReadPixel(static_cast<int>(ballPx.x), static_cast<int>(ballPx.y));
    EXPECT_GT(c.r, 0.8f);  // the ball's body
    EXPECT_LT(c.g, 0.4f);
}

} // namespace

namespace {

class ScreenshotFrameTest : public test::RenderTest {};

// Follows one request across frames, then switches the same scene to the null backend by calling
// Init again. The dot stays alive throughout, so each shot has something to paint.
TEST_F(ScreenshotFrameTest, ChosenFrameAndFallbacks) {
    // Without a display (the test driver) a window request runs on the software target.
    EXPECT_NE(RenderSystem::Init(BackendKind::Window, 320, 180), BackendKind::Null);
    EXPECT_LE(RenderSystem::TargetFrameRate(), 60);
    Shape("dot", "circle", Color::Red(), {0, 0}, {1, 1});
    std::string path = (test::ScratchDir() / "render_frame_test.png").string();
    std::remove(path.c_str());
    // Stays at -1 unless a successful shot is reported, so the final check also proves that the
    // handler ran.
    long long taken = -1;
    auto tok = RenderSystem::screenshotTaken().Add([&](const std::string&, bool ok) {
        if (ok) taken = Time::frameCount();
    });
    // The first frame run from here has the current count plus 1, so the shot falls on the third.
    // After two frames it must still be pending with no file on disk; after four it must be done.
    RenderSystem::RequestScreenshot(path, Time::frameCount() + 3);
    Frames(2);
    EXPECT_TRUE(RenderSystem::pendingScreenshot());
    EXPECT_FALSE(std::filesystem::exists(path));
    Frames(2);
    EXPECT_FALSE(RenderSystem::pendingScreenshot());
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_GT(taken, 0);

    // Headless (null backend): the chosen frame is painted on a software target for the shot.
    RenderSystem::Init(BackendKind::Null, 320, 180);
    // Removed before the next request, so only the first shot can set the frame number.
    RenderSystem::screenshotTaken().Remove(tok);
    std::remove(path.c_str());
    RenderSystem::RequestScreenshot(path);
    Frames(1);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(RenderSystem::backend(), BackendKind::Null);  // and back to painting nothing
    // A file that cannot be written is reported, not claimed.
    bool ok = true;
    tok = RenderSystem::screenshotTaken().Add([&](const std::string&, bool r) { ok = r; });
    RenderSystem::RequestScreenshot("/nonexistent-folder/shot.png");
    Frames(1);
    RenderSystem::screenshotTaken().Remove(tok);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(log.Contains("not written"));
}

// The UI draws its lists only on frames that paint them: asked during a headless frame, the
// answer is yes for the frame of a screenshot alone.
TEST_F(ScreenshotFrameTest, OnlyTheScreenshotFramePaintsHeadless) {
    // Asks PaintsThisFrame once per frame and keeps the answers in order, so the vector's index is
    // the frame's position in the run.
    struct Probe : FrameSystem {
        std::vector<bool> paints;
        void Render() override { paints.push_back(RenderSystem::PaintsThisFrame()); }
        int Order() const override { return -100; }  // before anything is drawn
    } probe;
    // The probe lives on this function's stack and is registered by address, so it has to be
    // removed again before the test returns.
    Runtime::AddSystem(&probe);
    std::string path = (test::ScratchDir() / "headless_frame_test.png").string();
    RenderSystem::RequestScreenshot(path, Time::frameCount() + 2);
    Frames(4);
    // The request named the current count plus 2, so only the second of the four frames paints.
    EXPECT_EQ(probe.paints, (std::vector<bool>{false, true, false, false}));
    EXPECT_TRUE(std::filesystem::exists(path));
    // Drops the headless answers so that the next check sees just the two software frames, both of
    // which paint.
    probe.paints.clear();
    ASSERT_EQ(RenderSystem::Init(BackendKind::Software, 320, 180), BackendKind::Software);
    Frames(2);
    EXPECT_EQ(probe.paints, (std::vector<bool>{true, true}));
    Runtime::RemoveSystem(&probe);
    std::remove(path.c_str());
}

} // namespace

#include <SDL.h>

namespace {

TEST_F(ScreenshotFrameTest, PaintsIntoTheAppsWindowAndCapturesIt) {
    // SDL counts subsystem starts, so each successful one needs its own SDL_QuitSubSystem, on the
    // skip path below as well as at the end.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no video driver";
    SDL_Window* win = SDL_CreateWindow("test", 0, 0, 160, 90, SDL_WINDOW_HIDDEN);
    if (!win) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no window";
    }
    ASSERT_EQ(RenderSystem::InitWithWindow(win), BackendKind::Window);
    RenderView v = RenderSystem::view();
    EXPECT_EQ(v.pixelWidth, 160);
    // The view takes its size from the window. With 90 pixels over 9 units, one unit is 10 pixels,
    // so the dot is 20 pixels wide around (80, 45), the point sampled below.
    v.halfHeight = 4.5f;
    v.center = {};
    RenderSystem::SetView(v);
    Shape("dot", "circle", Color::Green(), {0, 0}, {2, 2});
    std::string path = (test::ScratchDir() / "render_window_test.png").string();
    std::remove(path.c_str());
    RenderSystem::RequestScreenshot(path);
    Frames(1);
    EXPECT_TRUE(std::filesystem::exists(path));
    Color c = RenderSystem::backendObject()->ReadPixel(80, 45);
    EXPECT_GT(c.g, 0.9f);
    EXPECT_LT(c.r, 0.1f);
    // The renderer lets go of the window before SDL destroys it; the other order would leave the
    // backend with a dead window.
    RenderSystem::Shutdown();  // the window stays the app's
    SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// A lamp opened wide (the ghost's lamp spreads to six units of radius, at its authored strength),
// alone or beside a second, over a mid-dark sky at the game's lens: the scene brightens but far
// less than a third of the screen turns white; a small lamp stays as bright as it was.
TEST_F(ScreenshotTest, WideLightsBrightenWithoutWashingTheScreenWhite) {
    ASSERT_EQ(RenderSystem::Init(BackendKind::Software, 960, 540), BackendKind::Software);
    RenderView v = RenderSystem::view();
    v.halfHeight = 7;
    v.background = Color(0.49f, 0.56f, 0.65f);  // the marsh's sky
    RenderSystem::SetView(v);
    // Builds a lamp with full strength out to half of its outer radius. Only the radius and place
    // differ between calls, so the checks compare size alone.
    auto lamp = [](const char* name, Vec2 at, float outer) {
        auto* go = GameObject::Create(name);
        go->transform().setPosition({at.x, at.y, 0});
        auto* l = go->AddComponent<Light2D>();
        l->m_color = Color(1, 0.95f, 0.69f);
        l->setIntensity(0.6f);
        l->m_outerRadius = outer;
        l->m_innerRadius = outer / 2;
        return l;
    };
    auto* b = RenderSystem::backendObject();
    // Reads every fourth pixel in both directions, 240 by 135 or 32400 samples, from the last
    // painted frame. A sample is white only if all three channels pass 0.96, so a strong yellow
    // tint does not count. The 5% limit is 1620 samples.
    auto whiteShare = [&] {
        int white = 0, all = 0;
        for (int y = 0; y < 540; y += 4)
            for (int x = 0; x < 960; x += 4, ++all) {
                Color c = b->ReadPixel(x, y);
                if (c.r > 0.96f && c.g > 0.96f && c.b > 0.96f) ++white;
            }
        return static_cast<float>(white) / static_cast<float>(all);
    };
    auto* wide = lamp("wide", {0, 0}, 6);
    Frames(1);
    Vec2 centre = RenderSystem::view().WorldToPixel({0, 0});
    Color lit = b->ReadPixel(static_cast<int>(centre.x), static_cast<int>(centre.y));
    EXPECT_GT(lit.r, v.background.r + 0.1f) << "the wide lamp still lights its middle";
    EXPECT_LT(whiteShare(), 0.05f);
    // About 5.1 units from the first lamp, so the two circles of radius 6 overlap widely and their
    // light adds up in the middle.
    lamp("second", {5, 1}, 6);
    Frames(1);
    EXPECT_LT(whiteShare(), 0.05f);
    Destroy(&wide->gameObject());
    // About 13 units from the second lamp, which is still lit, so only this lamp reaches the
    // sampled point.
    auto* small = lamp("small", {-8, 0}, 1.2f);
    Frames(2);
    Vec2 sp = RenderSystem::view().WorldToPixel({-8, 0});
    Color bright = b->ReadPixel(static_cast<int>(sp.x), static_cast<int>(sp.y));
    // The plain sum is 0.65 + 0.6 * 0.69 = 1.064, which clamps to 1, so blue must reach at least
    // 0.97. Blue is the weakest channel of this light.
    EXPECT_NEAR(bright.b, std::min(1.0f, v.background.b + 0.6f * 0.69f), 0.03f) << "a small lamp keeps its full strength";
    (void)small;
}

} // namespace
