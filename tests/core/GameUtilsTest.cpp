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
