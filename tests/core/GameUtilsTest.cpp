/*
 * Covers the small helpers for text, object search, zooming, skins and camera checks, mostly
 * through tables of input and expected result. The text helpers need no engine, though the coin
 * text depends on a static language that its test has to put back. The others work on real game
 * objects, and the zoom tests move the clock forward to look at a tween before, during and after
 * its run. Null objects and unknown names are tried as well, since callers get a plain result for
 * them and not a failure.
 */
#include "CoreFixture.h"

#include "core/GameUtils.h"
#include "engine/anim/Clip.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace game;

namespace coretest {
namespace {

TEST(TimeExtension, FormatsClockTexts) {
    struct Case {
        FormatTimeType type;
        int seconds;
        const char* text;
    };
    // Units larger than the format shows are dropped, not carried over: 3725 seconds as minutes
    // and seconds is "02:05" without its hour, 90061 seconds loses its day and gives "01:01:01",
    // and 125 seconds as seconds alone is "05".
    const Case cases[] = {
        {FormatTimeType::MinSec, 300, "05:00"},
        {FormatTimeType::MinSec, 3600 + 2 * 60 + 5, "02:05"},
        {FormatTimeType::HouMinSec, 86400 + 3600 + 60 + 1, "01:01:01"},
        {FormatTimeType::Sec, 7, "07"},
        {FormatTimeType::Sec, 125, "05"},
        {FormatTimeType::HouMinSec, 0, "00:00:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(TimeExtension::FormatTime(c.type, c.seconds), c.text) << c.seconds;
    EXPECT_EQ(TimeExtension::ToDescriptionString(FormatTimeType::MinSec), "{0:D2}:{1:D2}");
    // A value outside the enum gives an empty text.
    EXPECT_EQ(TimeExtension::ToDescriptionString(static_cast<FormatTimeType>(9)), "");
}

TEST(GameUtils, CoinTextFollowsTheSystemLanguage) {
    struct Case {
        const char* language;
        long long coin;
        const char* text;
    };
    // Of the languages tried, only Vietnamese groups with dots. 100000 must not start with a
    // separator although its digits divide evenly into threes, and the minus sign does not count
    // as a digit.
    const Case cases[] = {
        {"English", 1234567, "1,234,567"}, {"Vietnamese", 1234567, "1.234.567"}, {"French", 1000, "1,000"},
        {"English", 999, "999"},           {"English", 0, "0"},                  {"English", -12345, "-12,345"},
        {"English", 100000, "100,000"},
    };
    for (const Case& c : cases) {
        GameUtils::systemLanguage = c.language;
        EXPECT_EQ(GameUtils::CoinToString(c.coin), c.text) << c.language << " " << c.coin;
    }
    // The language is static, so it is put back for the tests that run after this one.
    GameUtils::systemLanguage = "English";
    EXPECT_EQ(GameUtils::GetLanguageString("Vietnamese"), "vi");
    // A language without an entry falls back to "en-US".
    EXPECT_EQ(GameUtils::GetLanguageString("Japanese"), "en-US");
}

class FindChildTest : public test::EngineTest {};

TEST_F(FindChildTest, DepthFirstPrefersAGrandchildUnderTheFirstChild) {
    auto* root = eng::GameObject::Create("root");
    auto* first = eng::GameObject::Create("first", &root->transform());
    auto* grandchild = eng::GameObject::Create("ball", &first->transform());
    // This one is a direct child of the root and so closer than the grandchild, but it comes after
    // "first". The search finishes the whole branch of one child before it looks at the next, so
    // the grandchild is found.
    eng::GameObject::Create("ball", &root->transform());
    EXPECT_EQ(GameUtils::RecursiveFindChild(&root->transform(), "ball"), &grandchild->transform());
    EXPECT_EQ(GameUtils::RecursiveFindChild(&root->transform(), "first"), &first->transform());
    // The starting transform is not compared, only what lies below it.
    EXPECT_EQ(GameUtils::RecursiveFindChild(&root->transform(), "root"), nullptr);
    EXPECT_EQ(GameUtils::RecursiveFindChild(nullptr, "ball"), nullptr);
}

} // namespace
} // namespace coretest

namespace coretest {
namespace {

class ZoomTest : public test::EngineTest {};

TEST_F(ZoomTest, ZoomInHidesAtItsOldScaleSoZoomOutGrowsBackToIt) {
    auto* go = eng::GameObject::Create("decor");
    go->transform().setLocalScale({2, 2, 1});
    // Half a second of shrinking after a quarter second of delay: at 0.2 s nothing has moved, at
    // 0.5 s it is halfway through, and by 1.0 s it is over, since 0.25 + 0.5 = 0.75.
    GameExtension::ZoomInObject(go, 0.5f, 0.25f);
    Seconds(0.2f);
    EXPECT_EQ(go->transform().localScale(), (eng::Vec3{2, 2, 1}));  // still in its delay
    Seconds(0.3f);
    EXPECT_LT(go->transform().localScale().x, 2.0f);
    EXPECT_TRUE(go->activeSelf());
    Seconds(0.5f);
    EXPECT_FALSE(go->activeSelf());
    // The scale is put back once the object is hidden. Left at zero, it would give the next zoom
    // out nothing to grow to.
    EXPECT_EQ(go->transform().localScale(), (eng::Vec3{2, 2, 1}));

    GameExtension::ZoomOutObject(go, 0.5f, 0.0f);
    EXPECT_TRUE(go->activeSelf());
    // The object is shown at scale zero from the start, so it does not flash at full size before
    // growing.
    EXPECT_EQ(go->transform().localScale(), (eng::Vec3{0, 0, 0}));
    Seconds(0.25f);
    // Halfway through the 0.5 s the scale should be near 1, half of 2. The wide limits leave room
    // for easing and for frame steps.
    float mid = go->transform().localScale().x;
    EXPECT_GT(mid, 0.5f);
    EXPECT_LT(mid, 1.5f);
    Seconds(0.4f);
    EXPECT_EQ(go->transform().localScale(), (eng::Vec3{2, 2, 1}));
}

TEST_F(ZoomTest, ADestroyedObjectEndsTheTween) {
    auto* go = eng::GameObject::Create("decor");
    GameExtension::ZoomInObject(go, 1.0f, 0.0f);
    Frames(2);
    eng::Destroy(go);
    // Runs past the tween's full second after its target has gone. Getting through these frames
    // without touching the destroyed object is the whole test.
    Seconds(1.5f);
    SUCCEED();
}

class SkinTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Skins "default" and "8" both fill "body", while "sword" adds only "weapon". The
        // attachment names therefore show which skins went into a combination.
        eng::SkeletonData::Register("skin-test", eng::SkeletonData::ParseText(R"({
          "bones": [{"name": "root"}, {"name": "hand", "parent": "root", "x": 0.5}],
          "skins": [
            {"name": "default", "attachments": [{"name": "body", "bone": "root", "shape": "circle", "color": "#FFCC00"}]},
            {"name": "8", "attachments": [{"name": "body", "bone": "root", "shape": "circle", "color": "#FF0000"}]},
            {"name": "sword", "attachments": [{"name": "weapon", "bone": "hand", "shape": "box", "color": "#CCCCCC"}]}],
          "animations": {"idle": {"duration": 1.0}}})", "skin-test"));
    }
    template <typename R> R* Make() {
        auto* go = eng::GameObject::Create("dressed");
        // The component gets its skeleton and animation names while the object is inactive, so
        // they are in place when it is switched on.
        go->SetActive(false);
        auto* r = go->AddComponent<R>();
        r->m_skeletonData = "skin-test";
        r->m_animationName = "idle";
        go->SetActive(true);
        return r;
    }
    static std::vector<std::string> Attachments(eng::SkeletonRendererBase* r) {
        std::vector<std::string> names;
        for (const auto& a : r->skeleton().skin().attachments()) names.push_back(a.name);
        return names;
    }
};

TEST_F(SkinTest, SetSkinAndMixSkinCombineTheNamedSkins) {
    auto* scene = Make<eng::SkeletonAnimation>();
    GameExtension::SetSkin(scene, "8");
    EXPECT_EQ(scene->skeleton().skin().name(), "character-base");
    EXPECT_EQ(Attachments(scene), (std::vector<std::string>{"body"}));
    GameExtension::SetMixSkin(scene, "8", "sword");
    // The mix holds the attachments of both skins, in the order in which the skins were named.
    EXPECT_EQ(Attachments(scene), (std::vector<std::string>{"body", "weapon"}));
    auto* ui = Make<eng::SkeletonGraphic>();
    GameExtension::SetSkin(ui, "sword");
    // The combined skin has a different name on a SkeletonGraphic than on a SkeletonAnimation, so
    // code that looks for it by name has to know the kind of renderer.
    EXPECT_EQ(ui->skeleton().skin().name(), "new-skin");
    // An unknown skin is logged and leaves an empty combination rather than failing.
    GameExtension::SetSkin(scene, "no-such-skin");
    EXPECT_TRUE(log.Contains("no skin 'no-such-skin'"));
    // The cast picks the overload, as a bare nullptr could mean either renderer. A null renderer
    // is ignored.
    GameExtension::SetSkin(static_cast<eng::SkeletonAnimation*>(nullptr), "8");
}

TEST_F(SkinTest, PointInCameraViewIsStrictlyInsideAndInFront) {
    EXPECT_FALSE(GameExtension::PointInCameraView({0, 0, 0}));  // no camera
    auto* camGo = eng::GameObject::Create("Main Camera");
    camGo->setTag("MainCamera");
    camGo->transform().setPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<eng::Camera>();
    cam->m_OrthographicSize = 5;
    // The orthographic size is half the view height, so the view reaches 5 units up and 5 times
    // the aspect to the side. A point exactly on the edge, such as y = 5, counts as outside, while
    // 4.9 is inside. With the camera at z = -10, a point at z = -11 is behind it.
    float halfW = 5 * cam->aspect();
    struct Case {
        eng::Vec3 p;
        bool in;
    } cases[] = {{{0, 0, 0}, true}, {{0, 4.9f, 0}, true}, {{0, 5, 0}, false}, {{halfW, 0, 0}, false},
                 {{-halfW + 0.01f, 0, 0}, true}, {{0, 0, -11}, false}};
    for (const auto& c : cases) EXPECT_EQ(GameExtension::PointInCameraView(c.p), c.in) << c.p.x << "," << c.p.y << "," << c.p.z;
}

TEST_F(SkinTest, PlayAnimAtButtonNeedsAClipPlayer) {
    EXPECT_FALSE(GameExtension::PlayAnimAtButton(nullptr, "spin"));
    auto* button = eng::GameObject::Create("button");
    EXPECT_FALSE(GameExtension::PlayAnimAtButton(button, "spin"));
    // Having a clip player is not enough: the clip must also be known to it, or the result is
    // still false.
    button->AddComponent<eng::Animation>();
    EXPECT_FALSE(GameExtension::PlayAnimAtButton(button, "no-such-clip"));
}

TEST_F(CoreTest, CutsceneButtonStyleOutOfRangeFallsBackToTheFirst) {
    CutsceneButtonStyleConfig cfg;
    EXPECT_EQ(cfg.GetStyle(0), nullptr);
    cfg.styles = {{"ok-a", "bar-a", {}}, {"ok-b", "bar-b", {}}};
    EXPECT_EQ(cfg.GetStyle(1)->buttonOkSprite, "ok-b");
    // Both an index past the end and a negative one give the first style, so a null comes back
    // only when there are no styles, as checked above.
    EXPECT_EQ(cfg.GetStyle(5)->buttonOkSprite, "ok-a");
    EXPECT_EQ(cfg.GetStyle(-1)->buttonOkSprite, "ok-a");
}

} // namespace
} // namespace coretest
