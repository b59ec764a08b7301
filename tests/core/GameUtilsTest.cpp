#include "CoreFixture.h"

#include "core/GameUtils.h"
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
    EXPECT_EQ(TimeExtension::ToDescriptionString(static_cast<FormatTimeType>(9)), "");
}

TEST(GameUtils, CoinTextFollowsTheSystemLanguage) {
    struct Case {
        const char* language;
        long long coin;
        const char* text;
    };
    const Case cases[] = {
        {"English", 1234567, "1,234,567"}, {"Vietnamese", 1234567, "1.234.567"}, {"French", 1000, "1,000"},
        {"English", 999, "999"},           {"English", 0, "0"},                  {"English", -12345, "-12,345"},
        {"English", 100000, "100,000"},
    };
    for (const Case& c : cases) {
        GameUtils::systemLanguage = c.language;
        EXPECT_EQ(GameUtils::CoinToString(c.coin), c.text) << c.language << " " << c.coin;
    }
    GameUtils::systemLanguage = "English";
    EXPECT_EQ(GameUtils::GetLanguageString("Vietnamese"), "vi");
    EXPECT_EQ(GameUtils::GetLanguageString("Japanese"), "en-US");
}

class FindChildTest : public test::EngineTest {};

TEST_F(FindChildTest, DepthFirstPrefersAGrandchildUnderTheFirstChild) {
    auto* root = eng::GameObject::Create("root");
    auto* first = eng::GameObject::Create("first", &root->transform());
    auto* grandchild = eng::GameObject::Create("ball", &first->transform());
    eng::GameObject::Create("ball", &root->transform());
    EXPECT_EQ(GameUtils::RecursiveFindChild(&root->transform(), "ball"), &grandchild->transform());
    EXPECT_EQ(GameUtils::RecursiveFindChild(&root->transform(), "first"), &first->transform());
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
    GameExtension::ZoomInObject(go, 0.5f, 0.25f);
    Seconds(0.2f);
    EXPECT_EQ(go->transform().localScale(), (eng::Vec3{2, 2, 1}));  // still in its delay
    Seconds(0.3f);
    EXPECT_LT(go->transform().localScale().x, 2.0f);
    EXPECT_TRUE(go->activeSelf());
    Seconds(0.5f);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(go->transform().localScale(), (eng::Vec3{2, 2, 1}));

    GameExtension::ZoomOutObject(go, 0.5f, 0.0f);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(go->transform().localScale(), (eng::Vec3{0, 0, 0}));
    Seconds(0.25f);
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
    Seconds(1.5f);
    SUCCEED();
}

TEST_F(CoreTest, CutsceneButtonStyleOutOfRangeFallsBackToTheFirst) {
    CutsceneButtonStyleConfig cfg;
    EXPECT_EQ(cfg.GetStyle(0), nullptr);
    cfg.styles = {{"ok-a", "bar-a", {}}, {"ok-b", "bar-b", {}}};
    EXPECT_EQ(cfg.GetStyle(1)->buttonOkSprite, "ok-b");
    EXPECT_EQ(cfg.GetStyle(5)->buttonOkSprite, "ok-a");
    EXPECT_EQ(cfg.GetStyle(-1)->buttonOkSprite, "ok-a");
}

} // namespace
} // namespace coretest
