// Cached bounds and the grid of resting renderers: whatever is skipped must read as it would
// have had it been visited.
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteShape.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/render/RenderFixture.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <functional>
#include <string>
#include <vector>

using namespace eng;

namespace {

std::vector<std::string>& Seen() {
    static std::vector<std::string> v;
    return v;
}

// Writes "+name" / "-name" as its object comes into and leaves the view.
class OrderProbe : public Behaviour {
public:
    void OnBecameVisible() override { Seen().push_back("+" + gameObject().name()); }
    void OnBecameInvisible() override { Seen().push_back("-" + gameObject().name()); }
};

class CullingTest : public test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Seen().clear();
    }
    ShapeRenderer* Shape(const char* name, Vec2 pos, Transform* parent = nullptr) {
        auto* go = GameObject::Create(name);
        if (parent) go->transform().SetParent(parent, false);
        go->transform().setPosition({pos.x, pos.y, 0});
        go->AddComponent<OrderProbe>();
        return go->AddComponent<ShapeRenderer>();
    }
    void Settle() { Frames(40); }  // longer than a renderer must sit still to rest in the grid
    void LookAt(Vec2 c) {
        RenderView v = RenderSystem::view();
        v.center = c;
        RenderSystem::SetView(v);
    }
};

// Content may place things anywhere: a coin at 1e308 (infinity as a float), at the float's edge or
// at NaN reached the grid's integer cells undefined. Such renderers never show, and the near one
// still does, wherever the camera is.
TEST_F(CullingTest, RenderersFarOutOrAtNoNumberNeverReachTheGridUndefined) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    Shape("near", {0, 0});
    for (Vec2 far : {Vec2(inf, -inf), Vec2(3.4e38f, -3.4e38f), Vec2(nan, 0), Vec2(0, nan)}) Shape("far", far);
    for (Vec2 at : {Vec2(0, 0), Vec2(3.4e38f, 0), Vec2(nan, nan), Vec2(0, 0)}) {
        LookAt(at);
        Settle();
    }
    EXPECT_EQ(std::count(Seen().begin(), Seen().end(), "+far"), 0);
    ASSERT_FALSE(Seen().empty());
    EXPECT_EQ(Seen().back(), "+near");
}

TEST_F(CullingTest, CachedBoundsFollowTheTransformChainAndTheShapesFields) {
    auto* parent = GameObject::Create("parent");
    ShapeRenderer* child = Shape("child", {1, 0}, &parent->transform());
    EXPECT_EQ(child->bounds().center, Vec2(1, 0));
    parent->transform().setPosition({5, 2, 0});  // only the parent moves
    EXPECT_EQ(child->bounds().center, Vec2(6, 2));
    parent->transform().setLocalScale({2, 2, 1});
    EXPECT_EQ(child->bounds().extents, Vec2(1, 1));
    child->m_size = {3, 1};
    EXPECT_EQ(child->bounds().extents, Vec2(3, 1));
    child->m_offset = {1, 0};
    EXPECT_EQ(child->bounds().center, Vec2(9, 2));  // the parent scales the placement and the offset
    child->setShape("polygon");
    child->m_points = {{0, 0}, {2, 0}, {0, 4}};
    EXPECT_TRUE(child->boundsFollowTransform());  // its points tell of their changes too
    EXPECT_EQ(child->bounds().extents, Vec2(2, 4));
}

TEST_F(CullingTest, RestingRenderersLeaveTheLooseListAndComeBackWhenTheyMove) {
    const std::size_t loose0 = RendererRegistry::looseCount();
    ShapeRenderer* far = Shape("far", {40, 0});
    ShapeRenderer* near = Shape("near", {0, 0});
    Frames(1);
    EXPECT_EQ(Seen(), (std::vector<std::string>{"+near"}));
    Settle();
    EXPECT_EQ(RendererRegistry::gridCount(), 2u);
    EXPECT_EQ(RendererRegistry::looseCount(), loose0);
    far->transform().setPosition({1, 0, 0});  // a resting one moved into the view is seen there
    Frames(1);
    EXPECT_EQ(Seen(), (std::vector<std::string>{"+near", "+far"}));
    EXPECT_TRUE(far->isVisible());
    EXPECT_EQ(RendererRegistry::gridCount(), 1u);
    near->gameObject().SetActive(false);
    EXPECT_EQ(RendererRegistry::gridCount(), 0u);
    Settle();
    EXPECT_EQ(RendererRegistry::gridCount(), 1u);
    // The view leaves a resting, visible renderer: it is told, though its cell is no longer looked at.
    LookAt({100, 0});
    Frames(1);
    EXPECT_EQ(Seen().back(), "-far");
    EXPECT_FALSE(far->isVisible());
    LookAt({40, 0});
    far->transform().setPosition({40, 0, 0});
    Frames(1);
    EXPECT_EQ(Seen().back(), "+far");
}

TEST_F(CullingTest, VisibilityCallsKeepTheEnablingOrderAcrossGridAndLoose) {
    // "a" rests in the grid, "b" keeps moving, "c" rests under a parent that moves: all come into
    // view in one frame and are told in the order they were enabled.
    auto* holder = GameObject::Create("holder");
    holder->transform().setPosition({60, 0, 0});
    ShapeRenderer* a = Shape("a", {30, 0});
    ShapeRenderer* b = Shape("b", {-30, 0});
    Shape("c", {60, 0}, &holder->transform());
    for (int i = 0; i < 40; ++i) {
        b->transform().setPosition({-30.0f - static_cast<float>(i % 2), 0, 0});
        Frames(1);
    }
    EXPECT_GE(RendererRegistry::gridCount(), 2u);
    a->transform().setPosition({0.5f, 0, 0});
    b->transform().setPosition({-0.5f, 0, 0});
    holder->transform().setPosition({0, 0, 0});
    Frames(1);
    EXPECT_EQ(Seen(), (std::vector<std::string>{"+a", "+b", "+c"}));
}

TEST_F(CullingTest, AddingAndRemovingManyKeepsTheEnablingOrder) {
    std::vector<ShapeRenderer*> all;
    for (int i = 0; i < 300; ++i) all.push_back(Shape(("r" + std::to_string(i)).c_str(), {200.0f + i, 0}));
    for (int i = 0; i < 300; i += 3) all[static_cast<std::size_t>(i)]->gameObject().SetActive(false);
    all[0]->gameObject().SetActive(true);  // back at the end of the order
    std::vector<Renderer*> expect;
    for (int i = 1; i < 300; ++i)
        if (i % 3 != 0) expect.push_back(all[static_cast<std::size_t>(i)]);
    expect.push_back(all[0]);
    std::vector<Renderer*> active;
    for (Renderer* r : RendererRegistry::Active())
        if (r->gameObject().name()[0] == 'r') active.push_back(r);
    EXPECT_EQ(active, expect);
    Destroy(&all[1]->gameObject());
    Frames(1);
    active.clear();
    for (Renderer* r : RendererRegistry::Active())
        if (r->gameObject().name()[0] == 'r') active.push_back(r);
    expect.erase(expect.begin());
    EXPECT_EQ(active, expect);
}

TEST_F(CullingTest, NewRenderersRestAfterOnePassWithTheFieldsSetAsTheyCame) {
    const std::size_t loose0 = RendererRegistry::looseCount();
    for (int i = 0; i < 50; ++i) Shape("far", {60.0f + i, 30});
    // Placed far away but drawn at the view's centre by an offset set after it was added.
    ShapeRenderer* late = Shape("late", {40, 0});
    late->m_offset = {-40, 0};
    Frames(1);
    EXPECT_EQ(Seen(), (std::vector<std::string>{"+late"}));
    EXPECT_EQ(RendererRegistry::gridCount(), 51u);
    EXPECT_EQ(RendererRegistry::looseCount(), loose0);
    // One that moves from its first frame on stays loose and is followed.
    ShapeRenderer* mover = Shape("mover", {30, 0});
    for (int i = 0; i < 5; ++i) {
        mover->transform().setPosition({24.0f - 6 * i, 0, 0});
        Frames(1);
    }
    EXPECT_EQ(RendererRegistry::gridCount(), 51u);
    EXPECT_TRUE(mover->isVisible());
    EXPECT_EQ(Seen().back(), "+mover");
}

// Every renderer's cached bounds follow what they are made from: its own fields, what it reads
// elsewhere (looks, property blocks) and the transforms above it.
TEST_F(CullingTest, CachedBoundsOfEachRendererFollowWhatTheyAreMadeFrom) {
    struct Case {
        const char* name;
        std::function<Renderer*(GameObject*)> make;  // on an object at (1, 0) under a parent at the origin
        std::function<void(Renderer*)> change;
        Bounds after;  // then the parent moves up by 3
    };
    SpriteLooks::Define("cull-a", SpriteLook{"box", ShapeKind::Box, Color::White(), {2, 2}});
    SpriteLooks::Define("cull-b", SpriteLook{"box", ShapeKind::Box, Color::White(), {4, 2}});
    const Case cases[] = {
        {"a look redefined",
         [](GameObject* go) {
             auto* r = go->AddComponent<SpriteRenderer>();
             r->setSprite("cull-a");
             return r;
         },
         [](Renderer*) { SpriteLooks::Define("cull-a", SpriteLook{"box", ShapeKind::Box, Color::White(), {6, 4}}); },
         {{1, 0}, {3, 2}}},
        {"a sprite swapped by its property block",
         [](GameObject* go) {
             auto* r = go->AddComponent<SpriteRenderer>();
             r->setSprite("cull-b");
             return r;
         },
         [](Renderer* r) {
             MaterialPropertyBlock b;
             b.SetTexture("_MainTex", "cull-a");
             r->SetPropertyBlock(b);
         },
         {{1, 0}, {3, 2}}},
        {"a longer text",
         [](GameObject* go) {
             auto* r = go->AddComponent<TextRenderer>();
             r->m_fontSize = 1;
             r->setText("ab");
             return r;
         },
         [](Renderer* r) { static_cast<TextRenderer*>(r)->setText("abcd"); },
         {{1, 0}, {1.2f, 0.6f}}},
        {"a light's radius",
         [](GameObject* go) { return go->AddComponent<Light2D>(); },
         [](Renderer* r) { static_cast<Light2D*>(r)->m_outerRadius = 5; },
         {{1, 0}, {5, 5}}},
        {"a line's points in local space",
         [](GameObject* go) {
             auto* r = go->AddComponent<LineRenderer>();
             r->m_useWorldSpace = false;
             r->m_startWidth = r->m_endWidth = 0.5f;
             r->SetPositions({{0, 0, 0}, {2, 0, 0}});
             return r;
         },
         [](Renderer* r) { static_cast<LineRenderer*>(r)->SetPosition(1, {4, 2, 0}); },
         {{3, 1}, {2.5f, 1.5f}}},
        {"a sprite shape's point moved",
         [](GameObject* go) {
             auto* r = go->AddComponent<SpriteShapeController>();
             r->m_edgeWidth = 0.5f;
             for (Vec3 p : {Vec3{0, 0, 0}, Vec3{2, 0, 0}, Vec3{2, 2, 0}, Vec3{0, 2, 0}})
                 r->spline().InsertPointAt(r->spline().GetPointCount(), p);
             return r;
         },
         [](Renderer* r) { static_cast<SpriteShapeController*>(r)->spline().SetPosition(2, {4, 4, 0}); },
         {{3, 2}, {2.5f, 2.5f}}},
        {"a shape's size",
         [](GameObject* go) { return go->AddComponent<ShapeRenderer>(); },
         [](Renderer* r) { static_cast<ShapeRenderer*>(r)->m_size = {4, 6}; },
         {{1, 0}, {2, 3}}},
    };
    auto near = [](const Bounds& a, const Bounds& b) {
        return std::fabs(a.center.x - b.center.x) < 1e-4f && std::fabs(a.center.y - b.center.y) < 1e-4f &&
               std::fabs(a.extents.x - b.extents.x) < 1e-4f && std::fabs(a.extents.y - b.extents.y) < 1e-4f;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* parent = GameObject::Create("parent");
        auto* go = GameObject::Create("r");
        go->transform().SetParent(&parent->transform(), false);
        go->transform().setLocalPosition({1, 0, 0});
        Renderer* r = c.make(go);
        Frames(1);
        (void)r->bounds();
        c.change(r);
        EXPECT_TRUE(near(r->bounds(), c.after)) << r->bounds().center.x << "," << r->bounds().center.y << " "
                                                << r->bounds().extents.x << "," << r->bounds().extents.y;
        parent->transform().setPosition({0, 3, 0});
        Bounds moved = c.after;
        moved.center.y += 3;
        EXPECT_TRUE(near(r->bounds(), moved));
        Destroy(parent);
        Frames(1);
    }
}

} // namespace
