#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/render/RenderFixture.h"

#include <cstdio>
#include <filesystem>

using namespace eng;

namespace {

class ScreenshotTest : public test::RenderTest {};

GameObject* Shape(const char* name, const char* shape, Color c, Vec2 pos, Vec2 size, int order = 0) {
    auto* go = GameObject::Create(name);
    go->transform().setPosition({pos.x, pos.y, 0});
    auto* r = go->AddComponent<ShapeRenderer>();
    r->m_shape = shape;
    r->m_color = c;
    r->m_size = size;
    r->m_sortingOrder = order;
    return go;
}

TEST_F(ScreenshotTest, SoftwareTargetPaintsShapesTextAndLights) {
    ASSERT_EQ(RenderSystem::Init(BackendKind::Software, 640, 360), BackendKind::Software);
    RenderView v = RenderSystem::view();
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
    Color bg = px({-4.5f, 1.5f});
    EXPECT_NEAR(bg.b, RenderSystem::view().background.b, 0.02f);
    // The feather: crossing the circle's curved edge, some pixel is between ball and background.
    Vec2 centre = RenderSystem::view().WorldToPixel({-3, 0});
    int blended = 0;
    for (int dy = 10; dy < 40; dy += 3)
        for (int x = static_cast<int>(centre.x); x < static_cast<int>(centre.x) + 60; ++x) {
            Color e = b->ReadPixel(x, static_cast<int>(centre.y) - dy);
            if (e.r > bg.r + 0.1f && e.r < 0.9f) ++blended;
        }
    EXPECT_GE(blended, 5);
    EXPECT_NEAR(px({0, -2.3f}).g, 0.7f, 0.02f);
    Color lit = px({3, 1.5f});
    EXPECT_GT(lit.r, bg.r + 0.2f);  // the light adds onto the background

    std::string path = (std::filesystem::temp_directory_path() / "render_shapes_test.png").string();
    std::remove(path.c_str());
    bool reported = false;
    auto tok = RenderSystem::screenshotTaken().Add([&](const std::string& p, bool ok) { reported = ok && p == path; });
    RenderSystem::RequestScreenshot(path);
    Frames(1);
    RenderSystem::screenshotTaken().Remove(tok);
    EXPECT_TRUE(reported);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
}

} // namespace
