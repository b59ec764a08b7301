// What the cull pass trusts: a renderer resting in the grid is not asked its bounds again until its
// transform moves or a field its bounds are made from tells of a change. Every way of changing
// such a field must tell, or a resting renderer stays where it was culled.
#include "engine/anim/AnimSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteShape.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/render/RenderFixture.h"

#include <functional>
#include <string>
#include <vector>

using namespace eng;

// Named: the test files are compiled in batches, where another's helpers would meet these.
namespace cull_change {

// Writes authored fields into a component as a template does.
void TemplateWrite(Component& c, const char* json) {
    const ComponentRegistry::Entry* e = ComponentRegistry::Find(c.TypeName());
    ASSERT_NE(e, nullptr);
    detail::LoggingFieldContext ctx("cull test");
    EXPECT_TRUE(e->read(c, Json::parse(json), ctx));
    ctx.RunDeferred();
}

class CullChangeTest : public test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        SpriteLooks::Define("cull-dot", SpriteLook{"box", ShapeKind::Box, Color::White(), {1, 1}});
        SpriteLooks::Define("cull-wide", SpriteLook{"box", ShapeKind::Box, Color::White(), {82, 1}});
        // Cells enough that a pass walks only those around the view (with fewer it takes them all).
        for (int i = 0; i < 12; ++i) {
            auto* go = GameObject::Create("filler");
            go->transform().setPosition({100.0f + 10 * static_cast<float>(i), 50, 0});
            go->AddComponent<ShapeRenderer>();
        }
        Frames(1);
    }
    void Settle() { Frames(40); }  // longer than a renderer must sit still to rest in the grid
};

using Make = std::function<Renderer*(GameObject&)>;
using Change = std::function<void(Renderer&)>;
template <typename R> Change On(std::function<void(R&)> f) {
    return [f](Renderer& r) { f(static_cast<R&>(r)); };
}
template <typename R> Make Adding(std::function<void(R&)> setUp = {}) {
    return [setUp](GameObject& go) -> Renderer* {
        R* r = go.AddComponent<R>();
        if (setUp) setUp(*r);
        return r;
    };
}

// Each renderer sits at (40, 0), far right of the 10-unit view at the origin. `into` changes a
// field its bounds are made from so that they reach the view; `out` takes them back out.
struct Case {
    const char* name;
    Make make;
    Change into, out;
};

std::vector<Case> Cases() {
    auto sprite = [](const char* look, const char* mode = "simple") {
        return Adding<SpriteRenderer>([look, mode](SpriteRenderer& r) {
            r.setSprite(look);
            r.m_drawMode = mode;
        });
    };
    auto nearTheEdge = [](TextRenderer& r) {
        r.m_fontSize = 1;
        r.setText("abcde");        // 3 units wide
        r.m_offset = {-33.4f, 0};  // its anchor 1.6 right of the view: centred on it, it stays out
    };
    auto square = [](SpriteShapeController& r) {
        r.m_edgeWidth = 0.1f;
        for (Vec3 p : {Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{1, 1, 0}, Vec3{0, 1, 0}})
            r.spline().InsertPointAt(r.spline().GetPointCount(), p);
    };
    return {
        {"sprite look by setter", sprite("cull-dot"), On<SpriteRenderer>([](auto& r) { r.setSprite("cull-wide"); }),
         On<SpriteRenderer>([](auto& r) { r.setSprite("cull-dot"); })},
        {"sprite look by template", sprite("cull-dot"),
         [](Renderer& r) { TemplateWrite(r, R"({"sprite": "cull-wide"})"); },
         [](Renderer& r) { TemplateWrite(r, R"({"sprite": "cull-dot"})"); }},
        {"sprite look by property block", sprite("cull-dot"),
         [](Renderer& r) {
             MaterialPropertyBlock b;
             b.SetTexture("_MainTex", "cull-wide");
             r.SetPropertyBlock(b);
         },
         [](Renderer& r) { r.SetPropertyBlock(MaterialPropertyBlock{}); }},
        {"sprite look by material", sprite("cull-dot"), [](Renderer& r) { r.material().SetTexture("_MainTex", "cull-wide"); },
         [](Renderer& r) { r.material().Clear(); }},
        {"sprite look defined anew",
         [sprite](GameObject& go) {
             SpriteLooks::Define("cull-redefined", SpriteLook{"box", ShapeKind::Box, Color::White(), {1, 1}});
             return sprite("cull-redefined")(go);
         },
         [](Renderer&) { SpriteLooks::Define("cull-redefined", SpriteLook{"box", ShapeKind::Box, Color::White(), {82, 1}}); },
         [](Renderer&) { SpriteLooks::Define("cull-redefined", SpriteLook{"box", ShapeKind::Box, Color::White(), {1, 1}}); }},
        {"sprite draw mode",
         [sprite](GameObject& go) {
             Renderer* r = sprite("cull-dot")(go);
             static_cast<SpriteRenderer*>(r)->setSize({82, 1});  // read once the look's own size no longer is
             return r;
         },
         On<SpriteRenderer>([](auto& r) { r.m_drawMode = "sliced"; }),
         [](Renderer& r) { TemplateWrite(r, R"({"drawMode": "simple"})"); }},
        {"sprite size by template", sprite("cull-dot", "tiled"),
         [](Renderer& r) { TemplateWrite(r, R"({"size": [82, 1]})"); },
         [](Renderer& r) { TemplateWrite(r, R"({"size": [1, 1]})"); }},
        {"text by setter", Adding<TextRenderer>([](TextRenderer& r) { r.m_fontSize = 1; r.setText("ab"); }),
         On<TextRenderer>([](auto& r) { r.setText(std::string(130, 'x')); }), On<TextRenderer>([](auto& r) { r.setText("ab"); })},
        {"text size by template", Adding<TextRenderer>([](TextRenderer& r) { r.setText("ab"); }),
         [](Renderer& r) { TemplateWrite(r, R"({"fontSize": 60})"); },
         [](Renderer& r) { TemplateWrite(r, R"({"fontSize": 0.5})"); }},
        {"text alignment", Adding<TextRenderer>(nearTheEdge),
         On<TextRenderer>([](auto& r) { r.m_align = TextAlign::Right; }),  // now it ends at its anchor
         On<TextRenderer>([](auto& r) { r.m_align = TextAlign::Left; })},
        {"text offset by template", Adding<TextRenderer>([](TextRenderer& r) { r.setText("ab"); }),
         [](Renderer& r) { TemplateWrite(r, R"({"offset": [-40, 0]})"); },
         [](Renderer& r) { TemplateWrite(r, R"({"offset": [0, 0]})"); }},
        {"line positions", Adding<LineRenderer>([](LineRenderer& r) { r.SetPositions({{40, 0, 0}, {41, 0, 0}}); }),
         On<LineRenderer>([](auto& r) { r.SetPosition(0, {0, 0, 0}); }),
         On<LineRenderer>([](auto& r) { r.SetPositions({{40, 0, 0}, {41, 0, 0}}); })},
        {"line positions by template", Adding<LineRenderer>([](LineRenderer& r) { r.SetPositions({{40, 0, 0}, {41, 0, 0}}); }),
         [](Renderer& r) { TemplateWrite(r, R"({"positions": [[0, 0, 0], [1, 0, 0]]})"); },
         [](Renderer& r) { TemplateWrite(r, R"({"positions": [[40, 0, 0], [41, 0, 0]]})"); }},
        {"line space", Adding<LineRenderer>([](LineRenderer& r) { r.SetPositions({{-80, 0, 0}, {-79, 0, 0}}); }),
         On<LineRenderer>([](auto& r) { r.m_useWorldSpace = false; r.SetPositions({{-40, 0, 0}, {-39, 0, 0}}); }),
         On<LineRenderer>([](auto& r) { r.m_useWorldSpace = true; })},
        {"line width", Adding<LineRenderer>([](LineRenderer& r) { r.SetPositions({{40, 0, 0}, {41, 0, 0}}); }),
         [](Renderer& r) { TemplateWrite(r, R"({"startWidth": 38})"); },
         On<LineRenderer>([](auto& r) { r.m_startWidth = 0.1f; })},
        {"light radius", Adding<Light2D>(), [](Renderer& r) { TemplateWrite(r, R"({"pointLightOuterRadius": 38})"); },
         On<Light2D>([](auto& r) { r.m_outerRadius = 3; })},
        {"tiles set", Adding<TileLayer>([](TileLayer& r) { r.SetTile(0, 0, ""); }),
         On<TileLayer>([](auto& r) { r.RemoveTile(0, 0); r.SetTile(-40, 0, ""); }),
         On<TileLayer>([](auto& r) { r.ClearAllTiles(); r.SetTile(0, 0, ""); })},
        {"tile cell size", Adding<TileLayer>([](TileLayer& r) { r.SetTile(-10, 0, ""); }),
         [](Renderer& r) { TemplateWrite(r, R"({"cellSize": [4, 4]})"); },
         On<TileLayer>([](auto& r) { r.m_cellSize = Vec2{1, 1}; })},
        {"sprite shape point", Adding<SpriteShapeController>(square),
         On<SpriteShapeController>([](auto& r) { r.spline().SetPosition(0, {-40, 0, 0}); }),
         On<SpriteShapeController>([](auto& r) { r.spline().SetPosition(0, {0, 0, 0}); })},
        {"sprite shape by template", Adding<SpriteShapeController>(square),
         [](Renderer& r) {
             TemplateWrite(r, R"({"spline": {"points": [{"position": [-40, 0, 0]}, {"position": [1, 0, 0]},
                                                        {"position": [1, 1, 0]}]}})");
         },
         On<SpriteShapeController>([](auto& r) { r.spline().RemovePointAt(0); })},
        {"sprite shape edge", Adding<SpriteShapeController>(square),
         On<SpriteShapeController>([](auto& r) { r.m_edgeWidth = 38; }),
         On<SpriteShapeController>([](auto& r) { r.m_edgeWidth = 0.1f; })},
        {"shape offset", Adding<ShapeRenderer>(), On<ShapeRenderer>([](auto& r) { r.m_offset = {-40, 0}; }),
         On<ShapeRenderer>([](auto& r) { r.m_offset = Vec2{}; })},
        {"shape size", Adding<ShapeRenderer>(), On<ShapeRenderer>([](auto& r) { r.m_size = {78, 1}; }),
         On<ShapeRenderer>([](auto& r) { r.m_size = {1, 1}; })},
        {"shape made a polygon", Adding<ShapeRenderer>(),
         On<ShapeRenderer>([](auto& r) {
             r.setShape("polygon");
             r.m_points = {{-40, 0}, {-39, 0}, {-40, 1}};
         }),
         On<ShapeRenderer>([](auto& r) { r.m_points.Edit([](std::vector<Vec2>& p) { p = {{0, 0}, {1, 0}, {0, 1}}; }); })},
        {"shape rotation", Adding<ShapeRenderer>(),
         On<ShapeRenderer>([](auto& r) {
             r.m_size.Edit([](Vec2& s) { s.x = 60; });  // from x 10 to 70: still out
             r.m_rotation = 45;                          // turned, its bounds reach past the origin
         }),
         On<ShapeRenderer>([](auto& r) { r.m_rotation = 0; })},
        {"shape by template", Adding<ShapeRenderer>(), [](Renderer& r) { TemplateWrite(r, R"({"offset": [-40, 0]})"); },
         [](Renderer& r) { TemplateWrite(r, R"({"offset": [0, 0]})"); }},
        {"polygon points", Adding<ShapeRenderer>([](ShapeRenderer& r) {
             r.setShape("polygon");
             r.m_points = {{0, 0}, {1, 0}, {0, 1}};
         }),
         [](Renderer& r) { TemplateWrite(r, R"({"points": [[-40, 0], [-39, 0], [-40, 1]]})"); },
         On<ShapeRenderer>([](auto& r) { r.m_points = {{0, 0}, {1, 0}, {0, 1}}; })},
    };
}

// Resting out of view, then changed into it: seen on the next pass. Resting in view, then changed
// out of it: told it left. Changed while switched off: seen as it comes back.
TEST_F(CullChangeTest, EveryRendererChangedAnyWayIsCulledAgainWhereItsNewBoundsPutIt) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        auto* go = GameObject::Create(c.name);
        go->transform().setPosition({40, 0, 0});
        Settle();  // a look defined anew sends every resting renderer back to loose
        const std::size_t resting = RendererRegistry::gridCount();
        Renderer* r = c.make(*go);
        ASSERT_TRUE(r->boundsFollowTransform());
        Settle();
        ASSERT_EQ(RendererRegistry::gridCount(), resting + 1);  // it rests out of view
        ASSERT_FALSE(r->isVisible());
        c.into(*r);
        Frames(1);
        EXPECT_TRUE(r->isVisible());
        Settle();  // at rest again, in view
        c.out(*r);
        Frames(1);
        EXPECT_FALSE(r->isVisible());
        Settle();
        r->setEnabled(false);
        c.into(*r);
        Frames(1);
        r->setEnabled(true);
        Frames(1);
        EXPECT_TRUE(r->isVisible());
        Destroy(go);
        Frames(1);
    }
}

// Bounds that can be counted: how often the pass asks.
class CullCountingRenderer : public Renderer {
public:
    ENGINE_COMPONENT(CullCountingRenderer, Renderer)
    mutable int asked = 0;
    bool follows = true;
    Bounds bounds() const override {
        ++asked;
        return Renderer::bounds();
    }
    bool boundsFollowTransform() const override { return follows; }
    void Draw(DrawList&) override {}
    void Reshape() { ShapeChanged(); }
};

TEST_F(CullChangeTest, APassAsksOnlyMovedOrChangedRenderersTheirBounds) {
    auto* parent = GameObject::Create("parent");
    auto* inView = GameObject::Create("in view");
    inView->transform().SetParent(&parent->transform(), false);
    auto* outOfView = GameObject::Create("out of view");
    outOfView->transform().setPosition({40, 0, 0});
    auto* shown = inView->AddComponent<CullCountingRenderer>();
    auto* hidden = outOfView->AddComponent<CullCountingRenderer>();
    Frames(1);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_EQ(shown->asked, 1);
    EXPECT_EQ(hidden->asked, 1);
    // Still, loose or resting, in view or out of it: never asked again.
    Settle();
    EXPECT_EQ(shown->asked, 1);
    EXPECT_EQ(hidden->asked, 1);
    // Moved (itself or through its parent) or told of a change: asked once more.
    hidden->transform().setPosition({41, 0, 0});
    Frames(1);
    EXPECT_EQ(hidden->asked, 2);
    parent->transform().setPosition({0.5f, 0, 0});
    Frames(3);
    EXPECT_EQ(shown->asked, 2);
    shown->Reshape();
    hidden->Reshape();
    Settle();
    EXPECT_EQ(shown->asked, 3);
    EXPECT_EQ(hidden->asked, 3);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_FALSE(hidden->isVisible());
    // One whose bounds do not follow its transform is asked on every pass.
    shown->follows = false;
    Frames(5);
    EXPECT_EQ(shown->asked, 8);
}

// One whose bounds come to follow its transform only after it was added (its kind changed) rests
// like the others, and its moves still take it out of the grid.
TEST_F(CullChangeTest, ARendererThatComesToFollowItsTransformIsWatchedFromThen) {
    auto* go = GameObject::Create("late");
    go->transform().setPosition({40, 0, 0});
    go->SetActive(false);  // enabled only once it says it does not follow
    auto* r = go->AddComponent<CullCountingRenderer>();
    r->follows = false;
    go->SetActive(true);
    Frames(1);
    r->follows = true;
    r->Reshape();
    Settle();
    go->transform().setPosition({0, 0, 0});
    Frames(1);
    EXPECT_TRUE(r->isVisible());
}

// Moves another object away as its own comes into view.
class CullSender : public Behaviour {
public:
    Transform* target = nullptr;
    void OnBecameVisible() override {
        if (target) target->setPosition({40, 0, 0});
    }
};

// A move made while the pass runs (by a visibility call) is seen by the same pass: the moved list
// has it before it is taken.
TEST_F(CullChangeTest, AMoveDuringThePassIsSeenByThatPass) {
    auto* a = GameObject::Create("a");
    a->transform().setPosition({40, 0, 0});
    a->AddComponent<ShapeRenderer>();
    auto* b = GameObject::Create("b");
    auto* shown = b->AddComponent<ShapeRenderer>();
    a->AddComponent<CullSender>()->target = &b->transform();
    Settle();
    ASSERT_TRUE(shown->isVisible());
    a->transform().setPosition({0, 0, 0});
    Frames(1);  // a is told first (enabled first) and sends b out of view
    EXPECT_FALSE(shown->isVisible());
}

// A text's bounds cover what it draws: from its anchor when left-aligned, up to it when
// right-aligned.
TEST_F(CullChangeTest, ATextsBoundsFollowItsAlignment) {
    auto* go = GameObject::Create("text");
    go->transform().setPosition({2, 1, 0});
    auto* t = go->AddComponent<TextRenderer>();
    t->m_fontSize = 1;
    t->setText("abcde");  // 3 units wide
    const struct {
        TextAlign align;
        float minX, maxX;
    } cases[] = {{TextAlign::Left, 2, 5}, {TextAlign::Center, 0.5f, 3.5f}, {TextAlign::Right, -1, 2}};
    for (const auto& c : cases) {
        t->m_align = c.align;
        EXPECT_NEAR(t->bounds().min().x, c.minX, 1e-4f);
        EXPECT_NEAR(t->bounds().max().x, c.maxX, 1e-4f);
    }
}

} // namespace cull_change

ENGINE_REGISTER(cull_change::CullCountingRenderer)
