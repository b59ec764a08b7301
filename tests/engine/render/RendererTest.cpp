/*
 * Checks what renderers write into a draw list, and how the view, masks, sorting, tweens and JSON
 * fields act on them. Most tests call Draw on a local list and inspect the commands, with no frame
 * needed. Draw appends, so the list is cleared before each new look at it. Visibility, trails and
 * tweens advance with the engine loop instead, and those tests run frames at 60 Hz. Sprite looks,
 * sorting layers and screen metrics are reached through static calls rather than through an
 * object.
 */
#include "engine/anim/AnimSystem.h"
#include "engine/anim/Tween.h"
#include "engine/render/Masks.h"
#include "engine/render/Shapes.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/render/RenderFixture.h"

#include <string>
#include <vector>

using namespace eng;

namespace {

class RendererTest : public test::RenderTest {};

// Counts the visibility hooks its object receives.
class VisibilityProbe : public Behaviour {
public:
    int shown = 0, hidden = 0;
    void OnBecameVisible() override { ++shown; }
    void OnBecameInvisible() override { ++hidden; }
};

// Places the object before adding the component, so the renderer starts out at pos. The object is
// active at once, so callers set the fields on a live renderer.
template <typename T> T* Make(const char* name, Vec2 pos = {}) {
    auto* go = GameObject::Create(name);
    go->transform().setPosition({pos.x, pos.y, 0});
    return go->AddComponent<T>();
}

TEST_F(RendererTest, TemplateFieldsReadThroughTheRegistry) {
    const auto* entry = ComponentRegistry::Find("ShapeRenderer");
    ASSERT_NE(entry, nullptr);
    // The component is created without a GameObject and comp owns it, so this covers reading
    // fields and nothing that needs a scene.
    auto comp = entry->create();
    detail::LoggingFieldContext ctx("test");
    Json j = Json::parse(R"({"type":"ShapeRenderer","shape":"circle","color":"#FF8800","size":[2,1],"sortingOrder":5,
                             "sortingLayer":"Foreground"})");
    EXPECT_TRUE(entry->read(*comp, j, ctx));
    auto* s = static_cast<ShapeRenderer*>(comp.get());
    EXPECT_EQ(s->shape(), "circle");
    EXPECT_EQ(s->kind(), ShapeKind::Circle);  // read as the template loads
    // 0x88 is 136, hence 136 / 255 for green. The text gives no alpha, which reads as 1.
    EXPECT_EQ(s->m_color, Color(1, 136 / 255.0f, 0, 1));
    EXPECT_EQ(s->m_size, Vec2(2, 1));
    EXPECT_EQ(s->sortingOrder(), 5);
    EXPECT_EQ(s->sortingLayerName(), "Foreground");
    // Templates name components by these strings, so a type that is not registered under its name
    // could not be found here.
    for (const char* type : {"SpriteRenderer", "TextRenderer", "LineRenderer", "TrailRenderer", "TileLayer", "Light2D",
                             "SpriteMask", "SortingGroup", "ParticleSystem", "SkeletonAnimation", "SkeletonGraphic",
                             "Animator", "Animation", "CutscenePlayer"})
        EXPECT_NE(ComponentRegistry::Find(type), nullptr) << type;
}

TEST_F(RendererTest, BecameVisibleAndInvisibleFollowTheView) {
    // The fixture's view is 10 units wide around the origin, x from -5 to 5. So 20 and -20 are
    // well outside, while 1 and 0 are inside.
    auto* r = Make<ShapeRenderer>("box", {20, 0});
    auto* probe = r->gameObject().AddComponent<VisibilityProbe>();
    Frames(1);
    EXPECT_EQ(probe->shown, 0);  // outside the view from the start: no call
    r->transform().setPosition({1, 0, 0});
    Frames(1);
    EXPECT_EQ(probe->shown, 1);
    EXPECT_TRUE(r->isVisible());
    // Staying in view must not repeat the call; only a change raises it.
    Frames(3);
    EXPECT_EQ(probe->shown, 1);
    r->transform().setPosition({-20, 0, 0});
    Frames(1);
    EXPECT_EQ(probe->hidden, 1);
    r->transform().setPosition({0, 0, 0});
    Frames(1);
    r->gameObject().SetActive(false);  // deactivation hides it too
    // Checked without a frame in between, so SetActive itself has to raise the invisible call. The
    // second show came from the move back to the origin.
    EXPECT_EQ(probe->shown, 2);
    EXPECT_EQ(probe->hidden, 2);
}

TEST_F(RendererTest, ShapesKeepTheirKindUnderUniformScaleAndRotation) {
    auto* c = Make<ShapeRenderer>("c", {1, 2});
    c->setShape("circle");
    c->m_size = {1, 1};
    c->transform().setLocalScale({2, 2, 1});
    c->transform().setRotation(30);
    DrawList list;
    c->Draw(list);
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].kind, DrawKind::Circle);
    // A size of 1 is a radius of 0.5, doubled by the scale. The rotation of 30 changes nothing on
    // a circle.
    EXPECT_FLOAT_EQ(list.commands()[0].radius, 1);
    EXPECT_EQ(list.commands()[0].center, Vec2(1, 2));
    // A non-uniform scale makes an ellipse polygon; a rotated box stays a rect with rotation.
    c->transform().setLocalScale({2, 1, 1});
    list.Clear();
    c->Draw(list);
    EXPECT_EQ(list.commands()[0].kind, DrawKind::Polygon);
    auto* b = Make<ShapeRenderer>("b");
    b->m_size = {2, 1};
    b->transform().setRotation(45);
    list.Clear();
    b->Draw(list);
    EXPECT_EQ(list.commands()[0].kind, DrawKind::Rect);
    EXPECT_NEAR(list.commands()[0].rotation, 45, 1e-4f);
    // A reference into the list's command, so it is read before the Clear below. The rect is the
    // unrotated box, 2 x 1 around the origin, and the angle travels separately in rotation.
    const Rect& br = list.commands()[0].rect;
    EXPECT_NEAR(br.x, -1, 1e-5f);
    EXPECT_NEAR(br.y, -0.5f, 1e-5f);
    EXPECT_NEAR(br.width, 2, 1e-5f);
    EXPECT_NEAR(br.height, 1, 1e-5f);
    // An outline adds a stroke over the fill.
    b->m_outlineWidth = 0.05f;
    b->m_outlineColor = Color::Black();
    list.Clear();
    b->Draw(list);
    // The fill stays first and the stroke follows as a command of its own, so it is painted over
    // the fill.
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_FALSE(list.commands()[1].filled);
}

TEST_F(RendererTest, MaterialPropertiesShowAsFillCutoffAndLook) {
    SpriteLooks::Define("coin", {"circle", ShapeKind::Circle, Color(1, 0.8f, 0), {0.5f, 0.5f}, 0, {}});
    SpriteLooks::Define("bar", {"box", ShapeKind::Box, Color(0, 1, 0), {4, 1}, 0, {}});
    auto* s = Make<SpriteRenderer>("s");
    s->setSprite("bar");
    DrawList list;
    MaterialPropertyBlock mpb;
    // The phase blends from the look's own colour at 0 to the fill colour at 1.
    mpb.SetColor("_FillColor", Color::White());
    mpb.SetFloat("_FillPhase", 1);
    s->SetPropertyBlock(mpb);
    s->Draw(list);
    EXPECT_EQ(list.commands()[0].color, Color(1, 1, 1, 1));  // the hurt flash: full white fill
    mpb.SetFloat("_FillPhase", 0);
    s->SetPropertyBlock(mpb);
    // The bar is 4 wide and spans -2 to 2. A cutoff of 0.25 hides one unit on the left, so what
    // remains starts at -1 and is 3 wide.
    s->material().SetFloat("_Cutoff", 0.25f);
    list.Clear();
    s->Draw(list);
    EXPECT_EQ(list.commands()[0].color, Color(0, 1, 0, 1));
    EXPECT_NEAR(list.commands()[0].rect.width, 3, 1e-5f);  // a quarter hidden from the left
    EXPECT_NEAR(list.commands()[0].rect.x, -1, 1e-5f);
    s->material().SetFloat("_Cutoff", 0);
    // A texture name is looked up as a sprite look and replaces the one given to setSprite. The
    // coin is 0.5 across, hence the radius of 0.25.
    s->material().SetTexture("_MainTex", "coin");
    list.Clear();
    s->Draw(list);
    EXPECT_EQ(list.commands()[0].kind, DrawKind::Circle);
    EXPECT_FLOAT_EQ(list.commands()[0].radius, 0.25f);
    // The block wins over the material.
    s->material().SetFloat("_FillPhase", 0.5f);
    // The block still holds the 0 set above. A zero counts as a set value, so the material's 0.5
    // does not show through.
    EXPECT_FLOAT_EQ(s->PropertyFloat("_FillPhase"), 0);
}

TEST_F(RendererTest, SortingLayersOrdersAndGroups) {
    // A layer's index is its place in this list: Background 0, Default 1, Foreground 2.
    SortingLayers::Define({"Background", "Default", "Foreground"});
    auto* a = Make<ShapeRenderer>("a");
    a->m_sortingLayerName = "Foreground";
    a->m_sortingOrder = 3;
    DrawList list;
    a->Draw(list);
    EXPECT_EQ(list.commands()[0].sortingLayer, 2);
    EXPECT_EQ(list.commands()[0].order, 3);
    // A group added at run time takes over; the renderer's own order sorts inside it.
    auto* group = a->gameObject().AddComponent<SortingGroup>();
    group->m_sortingLayerName = "Background";
    group->m_sortingOrder = 7;
    list.Clear();
    a->Draw(list);
    EXPECT_EQ(list.commands()[0].sortingLayer, 0);
    EXPECT_EQ(list.commands()[0].order, 7);
    // The renderer's own layer and order are packed into one number with the layer above the
    // order: 2 * 65536 + 3 = 131075. Inside a group the layer therefore decides first, and the
    // order only between equals.
    EXPECT_EQ(list.commands()[0].subOrder, 2 * 65536 + 3);
    // Immediate, because no frame runs before the next Draw and the group must already be gone by
    // then.
    DestroyImmediate(group);
    list.Clear();
    a->Draw(list);
    EXPECT_EQ(list.commands()[0].order, 3);
    // An unknown name falls back to Default, index 1, and is logged instead of failing.
    a->m_sortingLayerName = "Nope";
    list.Clear();
    a->Draw(list);
    EXPECT_EQ(list.commands()[0].sortingLayer, 1);
    EXPECT_TRUE(log.Contains("Sorting layer 'Nope' does not exist"));
}

TEST_F(RendererTest, MaskClipsRenderersInsideIt) {
    auto* maskGo = GameObject::Create("window");
    maskGo->transform().setPosition({1, 1, 0});
    auto* mask = maskGo->AddComponent<SpriteMask>();
    // A 2 x 2 mask centred on (1, 1) covers the rect from (0, 0) to (2, 2), which is the clip rect
    // expected below.
    mask->m_size = {2, 2};
    auto* inside = GameObject::Create("inside", &maskGo->transform())->AddComponent<ShapeRenderer>();
    inside->m_maskInteraction = MaskInteraction::VisibleInsideMask;
    // Also a child of the mask, but with the default interaction: being below a mask is not enough
    // to be clipped.
    auto* plain = GameObject::Create("plain", &maskGo->transform())->AddComponent<ShapeRenderer>();
    DrawList list;
    inside->Draw(list);
    plain->Draw(list);
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_TRUE(list.commands()[0].clip);
    EXPECT_EQ(list.commands()[0].clipRect, Rect(0, 0, 2, 2));
    EXPECT_FALSE(list.commands()[1].clip);
}

TEST_F(RendererTest, LinesTrailsTilesTextAndLights) {
    auto* line = Make<LineRenderer>("line");
    line->SetPositions({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    line->m_startWidth = line->m_endWidth = 0.2f;
    DrawList list;
    line->Draw(list);
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].kind, DrawKind::Line);
    EXPECT_EQ(list.commands()[0].points.size(), 3u);
    line->m_endColor = Color::Clear();  // a gradient: colours per point, fading
    list.Clear();
    line->Draw(list);
    ASSERT_EQ(list.commands().size(), 1u);
    ASSERT_EQ(list.commands()[0].colors.size(), 3u);
    // The middle point is halfway along the line both by length and by index, so its alpha is half
    // of the way from 1 to 0.
    EXPECT_NEAR(list.commands()[0].colors[1].a, 0.5f, 1e-5f);
    EXPECT_EQ(list.commands()[0].colors[2].a, 0);

    auto* trail = Make<TrailRenderer>("trail");
    trail->m_time = 0.5f;
    // Twenty frames last 0.33 s, less than the trail's 0.5 s, so no point has expired yet. The
    // newest point comes first, at 19 * 0.1 = 1.9.
    for (int i = 0; i < 20; ++i) {
        trail->transform().setPosition({i * 0.1f, 0, 0});
        Frames(1);
    }
    EXPECT_GT(trail->positionCount(), 10);
    list.Clear();
    trail->Draw(list);
    ASSERT_EQ(list.commands().size(), 1u);
    const auto& tw = list.commands()[0].widths;
    ASSERT_GT(tw.size(), 5u);
    EXPECT_GT(tw.front(), tw.back());  // the head is widest
    EXPECT_EQ(list.commands()[0].points.front(), Vec2(1.9f, 0));
    // With emission off no point is added, and 0.6 s outlasts the 0.5 s that a point lives, so the
    // trail empties.
    trail->m_emitting = false;
    Seconds(0.6f);
    EXPECT_EQ(trail->positionCount(), 0);

    auto* tiles = Make<TileLayer>("tiles");
    tiles->SetTile(0, 0, "");
    tiles->SetTile(2, 1, "", Color::Red());
    tiles->m_color = Color(1, 1, 1, 0.5f);
    EXPECT_TRUE(tiles->HasTile(2, 1));
    list.Clear();
    tiles->Draw(list);
    ASSERT_EQ(list.commands().size(), 2u);
    // The tile's tint is multiplied by the layer's colour: red times half-transparent white keeps
    // the red and takes the 0.5 alpha.
    EXPECT_EQ(list.commands()[1].color, Color(1, 0, 0, 0.5f));
    Bounds tb = tiles->bounds();
    EXPECT_NEAR(tb.min().x, 0, 1e-5f);
    // Column 2 is the last one used and its cell ends at 3, so the bounds reach the far edge of
    // the tile and not just its corner.
    EXPECT_NEAR(tb.max().x, 3, 1e-5f);
    tiles->RemoveTile(0, 0);
    EXPECT_FALSE(tiles->HasTile(0, 0));

    auto* text = Make<TextRenderer>("t", {1, 1});
    text->setText("Score 10");
    text->m_align = TextAlign::Left;
    list.Clear();
    text->Draw(list);
    EXPECT_EQ(list.commands()[0].kind, DrawKind::Text);
    EXPECT_EQ(list.commands()[0].text, "Score 10");
    // Left alignment starts the text's rect at the object's own x.
    EXPECT_EQ(list.commands()[0].rect.x, 1);

    auto* light = Make<Light2D>("l");
    light->m_outerRadius = 2;
    light->setIntensity(0.5f);
    list.Clear();
    light->Draw(list);
    EXPECT_EQ(list.commands()[0].kind, DrawKind::Glow);
    EXPECT_TRUE(list.commands()[0].additive);
    // The intensity arrives as the alpha of the additive glow.
    EXPECT_FLOAT_EQ(list.commands()[0].color.a, 0.5f);
    // A global light has no spot of its own to draw, so it adds no command to the list.
    light->m_lightType = "global";
    list.Clear();
    light->Draw(list);
    EXPECT_TRUE(list.empty());
}

TEST_F(RendererTest, ColourTweensOnRenderersEndWithThem) {
    auto* r = Make<ShapeRenderer>("r");
    // Linear easing makes half the time half the value: 15 frames are 0.25 s of 0.5 s, so alpha is
    // 0.5.
    DOFade(*r, 0, 0.5f).SetEase(Ease::Linear);
    Frames(15);
    EXPECT_NEAR(r->alpha(), 0.5f, 0.01f);
    bool done = false;
    DOColor(*r, Color::Red(), 1).OnComplete([&] { done = true; });
    // Tweens are found by the renderer they act on. The fade is still running here too, so
    // destroying the object has to end both.
    EXPECT_TRUE(Tweens::IsTweening(r));
    Destroy(&r->gameObject());
    // 70 frames are about 1.17 s, longer than the colour tween's 1 s. Had it survived, it would
    // have completed and set done.
    Frames(70);
    EXPECT_FALSE(done);
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
}

} // namespace

#include "engine/render/Particles.h"
#include "engine/render/camera/Camera.h"
#include "engine/render/camera/ScreenMetrics.h"

namespace {

// For tests that change the screen size or run a camera. The metrics are static, so they are reset
// after each test to keep one test's size out of the next.
class RenderViewTest : public test::RenderTest {
protected:
    void TearDown() override {
        ScreenMetrics::Reset();
        RenderTest::TearDown();
    }
};

TEST_F(RenderViewTest, ViewFollowsTheMainCamera) {
    ScreenMetrics::SetSize(800, 400);
    auto* camGo = GameObject::Create("cam");
    // The tag is what makes this the main camera, the one the view follows.
    camGo->setTag("MainCamera");
    camGo->transform().setPosition({30, 4, -10});
    auto* cam = camGo->AddComponent<Camera>();
    cam->setOrthographicSize(3);
    // A half height of 3 at 800 x 400 gives a half width of 6, so the view spans x from 24 to 36.
    // That holds 31 and leaves 0 outside.
    auto* near = Make<ShapeRenderer>("near", {31, 4});
    auto* far = Make<ShapeRenderer>("far", {0, 0});
    Frames(1);
    const RenderView& v = RenderSystem::view();
    EXPECT_EQ(v.center, Vec2(30, 4));
    EXPECT_FLOAT_EQ(v.halfHeight, 3);
    EXPECT_EQ(v.pixelWidth, 800);
    EXPECT_TRUE(near->isVisible());
    EXPECT_FALSE(far->isVisible());
    // The view's centre lands in the middle of the screen, at half of 800 and half of 400.
    EXPECT_EQ(v.WorldToPixel({30, 4}), Vec2(400, 200));
}

TEST_F(RenderViewTest, NestedRecordsReadTheirOwnTypeAndEnabledFields) {
    const auto* entry = ComponentRegistry::Find("ParticleSystem");
    ASSERT_NE(entry, nullptr);
    auto comp = entry->create();
    detail::LoggingFieldContext ctx("test");
    Json j = Json::parse(R"({"type": "ParticleSystem", "enabled": true,
        "main": {"startLifetime": [0.5, 1.5], "stopAction": "callback"},
        "emission": {"enabled": false, "bursts": [{"time": 0, "count": 30}]},
        "trigger": {"enabled": true, "enter": 2}})");
    EXPECT_TRUE(entry->read(*comp, j, ctx));
    auto* ps = static_cast<ParticleSystem*>(comp.get());
    // The outer record says enabled and the emission says not, so a nested record must read its
    // own flag and not its parent's.
    EXPECT_FALSE(ps->m_emission.enabled);
    EXPECT_TRUE(ps->m_trigger.enabled);
    // A pair in the JSON becomes a range, first the minimum and then the maximum.
    EXPECT_FLOAT_EQ(ps->m_main.startLifetime.min, 0.5f);
    EXPECT_FLOAT_EQ(ps->m_main.startLifetime.max, 1.5f);
    ASSERT_EQ(ps->m_emission.bursts.size(), 1u);
    EXPECT_EQ(ps->m_emission.bursts[0].count, 30);
}

TEST_F(RenderViewTest, ResetDropsTweensQuietly) {
    auto* r = Make<ShapeRenderer>("r");
    int calls = 0;
    float v = 0;
    DOFade(*r, 0, 1).OnKill([&] { ++calls; }).OnComplete([&] { ++calls; });
    // This one acts through a getter and a setter and has no renderer as its target. The setter
    // counts every step, so any step after the reset would show.
    Tweens::To([&] { return v; }, [&](float x) { v = x; ++calls; }, 1.0f, 1.0f);
    Frames(2);
    // The setter has already counted during the two frames, so the count starts again from zero
    // here.
    calls = 0;
    // Drops the tweens without calling OnKill or OnComplete. The callbacks hold references to
    // locals of this test, so none may outlive it.
    Runtime::Reset();
    EXPECT_EQ(Tweens::TotalActiveTweens(), 0);
    Frames(5);
    EXPECT_EQ(calls, 0);
}

} // namespace

namespace {

TEST_F(RendererTest, SpriteLooksFromJsonWithBadEntriesSkipped) {
    int n = SpriteLooks::LoadJson(R"({"star": {"shape": "polygon", "color": "#FFE000", "size": [1, 1],
                                               "points": [[0, 0.5], [0.45, -0.4], [-0.45, -0.4]]},
                                      "broken": {"color": 12}})");
    // Only looks that load are counted. A colour given as a number skips that entry, while the
    // valid one beside it is kept.
    EXPECT_EQ(n, 1);
    EXPECT_TRUE(log.Contains("Sprite look 'broken' skipped"));
    EXPECT_EQ(SpriteLooks::Find("star").shape, "polygon");
    // A document that is an array and not an object of named looks loads nothing and returns 0.
    EXPECT_EQ(SpriteLooks::LoadJson("[1, 2]"), 0);
    auto* s = Make<SpriteRenderer>("s");
    s->setSprite("star");
    s->m_flipY = true;
    DrawList list;
    s->Draw(list);
    ASSERT_EQ(list.commands().size(), 1u);
    EXPECT_EQ(list.commands()[0].kind, DrawKind::Polygon);
    // The first point of the star is at y 0.5, and flipping turns it to -0.5.
    EXPECT_NEAR(list.commands()[0].points[0].y, -0.5f, 1e-5f);  // flipped
    s->setSprite("never-defined");
    list.Clear();
    s->Draw(list);
    EXPECT_EQ(list.commands().size(), 1u);  // a white stand-in, logged once
    EXPECT_EQ(log.Count("'never-defined' not defined"), 1u);
}

} // namespace
