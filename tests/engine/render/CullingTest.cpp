// Cached bounds and the grid of resting renderers: whatever is skipped must read as it would
// have had it been visited.
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/render/RenderFixture.h"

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
    child->m_shape = "polygon";
    child->m_points = {{0, 0}, {2, 0}, {0, 4}};
    EXPECT_FALSE(child->boundsFollowTransform());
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

} // namespace
