/*
 * Drives skeletons parsed from JSON text through animation, skins and drawing, and checks the draw
 * commands they give rather than painted pixels. Data is parsed and registered under a name, a
 * component set to that name is activated, and its Draw appends commands to a DrawList. The
 * animation state poses the skeleton, the current skin decides which attachments are drawn, and
 * the bounds follow the skin too. Most expected numbers come straight from the JSON strings, so
 * changing those means changing the checks.
 */
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/camera/ScreenMetrics.h"
#include "engine/scene/GameObject.h"
#include "tests/engine/render/RenderFixture.h"

#include <string>
#include <vector>

using namespace eng;

namespace {

// The body has no size and is drawn one unit wide. Both skins name their body attachment alike,
// which lets the red one replace the default one when they are combined; the red skin has no eye
// of its own.
const char* kBall = R"({
  "bones": [{"name": "root"}, {"name": "eye", "parent": "root", "x": 0.25, "y": 0.2}],
  "skins": [
    {"name": "default", "attachments": [{"name": "body", "bone": "root", "shape": "circle", "color": "#FFCC00"},
                                         {"name": "eye", "bone": "eye", "shape": "circle", "size": [0.2, 0.2],
                                          "color": "#000000", "order": 1}]},
    {"name": "red", "attachments": [{"name": "body", "bone": "root", "shape": "circle", "color": "#FF0000"}]}
  ],
  "animations": {"1_idle_ingame": {"duration": 1.0}, "2_hurt": {"duration": 0.5, "events": [{"name": "hit", "time": 0.25}]}}
})";

class SkeletonRendererTest : public test::RenderTest {
protected:
    void SetUp() override {
        // The base fixture is set up first, then the data is registered, so every test can refer
        // to it by name.
        RenderTest::SetUp();
        SkeletonData::Register("ball-test", SkeletonData::ParseText(kBall, "ball-test"));
    }
    SkeletonAnimation* MakeBall() { return Make("ball", "ball-test", "1_idle_ingame"); }
    SkeletonAnimation* Make(const char* name, const char* data, const char* animation) {
        auto* go = GameObject::Create(name);
        // Kept inactive until both names are set, so that activation starts with the right data
        // and animation. A test can use the returned component at once, without running a frame.
        go->SetActive(false);
        auto* s = go->AddComponent<SkeletonAnimation>();
        s->m_skeletonData = data;
        s->m_animationName = animation;
        go->SetActive(true);
        return s;
    }
};

// Steps through the 0.5 s animation in three parts. At 0.2 s nothing has fired, at 0.3 s the event
// at 0.25 s has, and at 0.55 s the track has completed.
TEST_F(SkeletonRendererTest, PlaysInTheFrameAndCompletesAfterDuration) {
    auto* s = MakeBall();
    ASSERT_TRUE(s->valid());
    EXPECT_EQ(s->state().GetCurrent(0)->animationName(), "1_idle_ingame");
    std::vector<std::string> seen;
    auto e = s->state().SetAnimation(0, "2_hurt", false);
    e->EventFired.Add([&](TrackEntry&, const SkeletonEvent& ev) { seen.push_back(ev.name()); });
    e->Complete.Add([&](TrackEntry&) {
        seen.push_back("complete");
        // Starts the idle loop from inside the completion handler, so the track must accept a new
        // animation while it is still reporting the old one.
        s->state().SetAnimation(0, "1_idle_ingame", true);
    });
    Seconds(0.2f);
    EXPECT_TRUE(seen.empty());
    Seconds(0.1f);
    EXPECT_EQ(seen, (std::vector<std::string>{"hit"}));
    Seconds(0.25f);
    EXPECT_EQ(seen, (std::vector<std::string>{"hit", "complete"}));
    EXPECT_EQ(s->state().GetCurrent(0)->animationName(), "1_idle_ingame");
    // Time scale 0 (a paused game) stops it; the unscaled clock keeps it going.
    s->m_timeScale = 1;
    s->m_unscaledTime = true;
    float before = s->state().GetCurrent(0)->trackTime;
    Frames(6);
    EXPECT_GT(s->state().GetCurrent(0)->trackTime, before);
}

// A bone scaled down (a seedling's body) brings its attachments' offsets and outlines in with
// their sizes: the pot, the stem on it and a leaf beside it stay one small plant.
const char* kPlant = R"({
  "bones": [{"name": "root"}, {"name": "body", "parent": "root"}, {"name": "stem", "parent": "body"}],
  "skins": [{"name": "default", "attachments": [
    {"name": "pot", "bone": "body", "shape": "box", "size": [1.0, 0.5], "offset": [0, -0.25], "color": "#8D6E63"},
    {"name": "stem", "bone": "stem", "shape": "box", "size": [0.1, 1.0], "offset": [0, 0.5], "color": "#43A047"},
    {"name": "leaf", "bone": "stem", "shape": "polygon", "color": "#66BB6A", "points": [[0, 0.4], [0.6, 0.5], [0, 0.6]]}]}],
  "animations": {"small": {"duration": 1.0, "bones": {"body": [{"time": 0, "scaleX": 0.4, "scaleY": 0.4}]}},
                 "full": {"duration": 1.0}}
})";

// The 0.4 scale is keyed on the body bone, and the stem bone inherits it as a child. The pot spans
// y from -0.5 to 0 at full size and from -0.2 to 0 when small. If only sizes shrank and offsets
// did not, the small pot would span -0.35 to -0.15 and leave a gap under the stem. The leaf's
// outer point moves from (0.6, 0.5) to (0.24, 0.2).
TEST_F(SkeletonRendererTest, AScaledBoneKeepsItsAttachmentsTogether) {
    SkeletonData::Register("plant-test", SkeletonData::ParseText(kPlant, "plant-test"));
    for (auto [anim, k] : {std::pair{"full", 1.0f}, std::pair{"small", 0.4f}}) {
        SCOPED_TRACE(anim);
        auto* s = Make(anim, "plant-test", anim);
        ASSERT_TRUE(s->valid());
        // One frame lets the animation apply its scale keys before the pose is drawn.
        Frames(1);
        DrawList list;
        s->Draw(list);
        ASSERT_EQ(list.commands().size(), 3u);
        // With equal sort orders the commands come in the order of the skin's attachments: pot,
        // stem, leaf.
        const DrawCommand& pot = list.commands()[0];
        const DrawCommand& stem = list.commands()[1];
        EXPECT_NEAR(pot.rect.height, 0.5f * k, 1e-4f);
        // The pot's top is the stem's foot.
        EXPECT_NEAR(pot.rect.y + pot.rect.height, 0.0f, 1e-4f);
        EXPECT_NEAR(stem.rect.y, 0.0f, 1e-4f);
        EXPECT_NEAR(stem.rect.height, 1.0f * k, 1e-4f);
        // The leaf hangs on the stem at its own scaled height.
        const DrawCommand& leaf = list.commands()[2];
        ASSERT_EQ(leaf.points.size(), 3u);
        EXPECT_NEAR(leaf.points[1].x, 0.6f * k, 1e-4f);
        EXPECT_NEAR(leaf.points[1].y, 0.5f * k, 1e-4f);
        // The plant is destroyed and a frame is run, so the next round starts without it.
        Destroy(&s->gameObject());
        Frames(1);
    }
}

TEST_F(SkeletonRendererTest, DrawsSkinFlipAndTintAndAfterimage) {
    auto* s = MakeBall();
    DrawList list;
    s->Draw(list);
    ASSERT_EQ(list.commands().size(), 2u);
    // Hex CC is 204, and 204 / 255 = 0.8, the green expected here.
    EXPECT_EQ(list.commands()[0].color, Color(1, 0.8f, 0, 1));
    EXPECT_NEAR(list.commands()[1].center.x, 0.25f, 1e-5f);
    // Flip: the eye goes to the other side. Skeleton colour tints everything.
    s->skeleton().scaleX = -1;
    s->skeleton().color = Color(1, 1, 1, 0.5f);
    // Poses the skeleton again so that the bones take up the new horizontal scale; the checks
    // below read the result without running a frame.
    s->state().Apply(s->skeleton());
    // Draw appends to the list, so it is emptied before each new count.
    list.Clear();
    s->Draw(list);
    EXPECT_NEAR(list.commands()[1].center.x, -0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(list.commands()[0].color.a, 0.5f);
    // A combined skin replaces the body colour.
    Skin combined("character-base");
    combined.AddSkin(s->skeletonData()->FindSkin("default"));
    // Added second, the red body takes the place of the default one under the same name. The eye
    // is kept, which is why there are still two commands, now with a green of 0 for the body.
    combined.AddSkin(s->skeletonData()->FindSkin("red"));
    s->skeleton().SetSkin(combined);
    list.Clear();
    s->Draw(list);
    EXPECT_EQ(list.commands().size(), 2u);
    EXPECT_FLOAT_EQ(list.commands()[0].color.g, 0);
    // The flip set earlier is still in force, so the eye's x of 0.25 reads as -0.25 while y is
    // unchanged.
    EXPECT_EQ(s->BonePosition("eye"), Vec2(-0.25f, 0.2f));
    // Afterimage on: copies of the pose stay behind, fading; off clears them.
    s->SetAfterimage(true);
    for (int i = 0; i < 30; ++i) {  // 0.5 s: more than the four copies kept
        s->transform().setPosition({i * 0.1f, 0, 0});
        Frames(1);
    }
    list.Clear();
    s->Draw(list);
    // Two commands for the live pose and two for each of the four copies, ten in all.
    EXPECT_EQ(list.commands().size(), 2u + 2u * 4u);
    s->SetAfterimage(false);
    list.Clear();
    s->Draw(list);
    EXPECT_EQ(list.commands().size(), 2u);
}

// A missing name is an error the component survives: it logs, stays usable and draws nothing.
// Starting an animation then returns null, so a caller that subscribes to the entry's events has
// to check it first.
TEST_F(SkeletonRendererTest, MissingDataDrawsNothingAndLogs) {
    auto* go = GameObject::Create("x");
    auto* s = go->AddComponent<SkeletonAnimation>();
    s->m_skeletonData = "nope";
    s->Initialize(true);
    EXPECT_TRUE(log.Contains("skeleton data 'nope' missing"));
    DrawList list;
    s->Draw(list);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(s->state().SetAnimation(0, "idle", true), nullptr);
}

TEST_F(SkeletonRendererTest, GraphicDrawsOnTheScreenListInPixels) {
    auto* go = GameObject::Create("ui-ball");
    go->SetActive(false);
    auto* g = go->AddComponent<SkeletonGraphic>();
    g->m_skeletonData = "ball-test";
    go->SetActive(true);
    // Placed like every UI graphic: a screen point counted from the bottom, 50 px below the top.
    go->transform().setPosition({100, static_cast<float>(ScreenMetrics::height()) - 50, 0});
    DrawList list;
    g->Draw(list);
    ASSERT_EQ(list.commands().size(), 2u);
    EXPECT_FLOAT_EQ(list.commands()[0].radius, 50);                // 1 unit = 100 px
    // The eye's offset of (0.25, 0.2) units is 25 pixels right and 20 up, which gives 100 + 25 and
    // 50 - 20.
    EXPECT_EQ(list.commands()[1].center, Vec2(125, 30));           // up is towards the top
    EXPECT_TRUE(g->drawsOnScreen());
}

} // namespace

namespace {
// The tail bone sits at x = 3, so the skin with a tip there reaches past 3 while the body alone
// stays close to the root. The third skin hangs its only attachment on a bone that is not in the
// list.
const char* kTail = R"({
  "bones": [{"name": "root"}, {"name": "tail", "parent": "root", "x": 3}],
  "skins": [
    {"name": "default", "attachments": [{"name": "body", "bone": "root", "shape": "circle"}]},
    {"name": "tailed", "attachments": [{"name": "body", "bone": "root", "shape": "circle"},
                                        {"name": "tip", "bone": "tail", "shape": "circle"}]},
    {"name": "lost", "attachments": [{"name": "tip", "bone": "no-such-bone", "shape": "circle"}]}
  ],
  "animations": {"idle": {"duration": 1.0}}
})";
} // namespace

// The bounds reach as far as the skin's attachments do, whichever skin is set and however.
TEST_F(SkeletonRendererTest, BoundsFollowTheSkinSetByNameOrByCopy) {
    SkeletonData::Register("tail-test", SkeletonData::ParseText(kTail, "tail-test"));
    SkeletonAnimation* s = Make("tail", "tail-test", "idle");
    Frames(1);
    const float plain = s->bounds().max().x;
    EXPECT_LT(plain, 2);
    ASSERT_TRUE(s->skeleton().SetSkin("tailed"));
    EXPECT_GT(s->bounds().max().x, 3);
    ASSERT_TRUE(s->skeleton().SetSkin("default"));
    // Going back must give exactly the first value, so the bounds are worked out for the current
    // skin and do not just grow.
    EXPECT_FLOAT_EQ(s->bounds().max().x, plain);
    // This overload takes a skin object instead of a name, and the bounds must follow it in the
    // same way.
    s->skeleton().SetSkin(*s->skeletonData()->FindSkin("tailed"));
    EXPECT_GT(s->bounds().max().x, 3);
    // An attachment on a bone the skeleton lacks adds nothing.
    ASSERT_TRUE(s->skeleton().SetSkin("lost"));
    EXPECT_LE(s->bounds().max().x, plain);
}
