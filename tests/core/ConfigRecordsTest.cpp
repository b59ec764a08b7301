/*
 * Checks the authored game and store texts against what the lookups rely on, then checks how the
 * readers cope with partial or broken input. The AuthoredConfigTest cases read worlds, skins and
 * decor through one loader, but the store through the static MainModel, so both have to be filled
 * before a lookup is tried. The later cases build small records by hand, parse short texts or
 * write temporary files. The captured log then tells a quiet default from a reported problem.
 */
#include "CoreFixture.h"

#include "core/GameUtils.h"

#include <filesystem>
#include <fstream>
#include <set>

using namespace game;

namespace coretest {
namespace {

class AuthoredConfigTest : public CoreTest {
protected:
    // The base set-up resets MainModel, so the store config has to be loaded after it. MakeLoader
    // gets no worlds because LoadConfigs fills them here.
    void SetUp() override {
        CoreTest::SetUp();
        cl = MakeLoader({});
        cl->LoadConfigs();
        MainModel::LoadConfig(records::LoadStoreText());
    }
    ConfigLoader* cl = nullptr;
};

TEST_F(AuthoredConfigTest, LoadsWithoutProblems) {
    // The search text leaves out the first letter so that it matches both "Error" and "error".
    for (const auto& line : log.lines()) EXPECT_EQ(line.find("rror"), std::string::npos) << line;
    EXPECT_GE(cl->worlds().size(), 3u);
    for (const auto& w : cl->worlds()) {
        EXPECT_EQ(w.levels.size(), 10u) << w.worldName;
        EXPECT_FALSE(w.premiumLevels.empty()) << w.worldName;
        EXPECT_FALSE(w.music.empty()) << w.worldName;
    }
    EXPECT_FALSE(cl->ramadanLevelList().empty());
    EXPECT_FALSE(cl->ramadanEventLevelList().empty());
    EXPECT_FALSE(cl->redBlueLevelList().empty());
    EXPECT_FALSE(cl->runLevelList().empty());
    EXPECT_FALSE(cl->flyLevelList().empty());
    EXPECT_FALSE(cl->uniqueSkinConfig.configs.empty());
    EXPECT_FALSE(cl->buttonStyleConfig.styles.empty());
    EXPECT_FALSE(cl->decorConfig.petActivities.empty());
}

TEST_F(AuthoredConfigTest, EveryWorldEndsInABossWithAnAvatar) {
    // Both sets live outside the world loop, so a path or boss repeated in a different world is
    // caught as well as one repeated in the same world.
    std::set<std::string> paths;
    std::set<std::string> bosses;
    for (std::size_t w = 0; w < cl->worlds().size(); ++w) {
        const auto& levels = cl->worlds()[w].levels;
        for (const auto& l : levels) EXPECT_TRUE(paths.insert(l.levelPath).second) << "duplicate " << l.levelPath;
        // Some worlds hold a boss halfway; the last level is always one.
        EXPECT_EQ(cl->GetNextBossLevel(static_cast<int>(w), 9), (MapInfo{static_cast<int>(w), 9}));
        for (const auto& l : levels) {
            std::string boss = ConfigLoader::GetBossName(l.levelPath);
            // An empty name means the level has no boss, so it needs no avatar and must not enter
            // the set, where a second empty name would count as a duplicate.
            if (boss.empty()) continue;
            EXPECT_NE(cl->FindBossAvatar(boss), nullptr) << boss;
            EXPECT_TRUE(bosses.insert(boss).second) << "a second level of " << boss;
        }
    }
    EXPECT_EQ(cl->worlds()[0].levels[0].levelPath, "World1/Level1");
    EXPECT_EQ(ConfigLoader::GetLevelString(0, 0, "Level "), "Tutorial");
    // Numbers run on across worlds and count from zero: the ten levels of world 0 come before
    // world 1 level 0, which gives 10 + 0 = 10. Only index 0 is tested to show a name in place of
    // a number.
    EXPECT_EQ(ConfigLoader::GetLevelString(1, 0, "Level "), "Level 10");
    EXPECT_EQ(cl->GetBeginLevelProgress(1, 4), (MapInfo{0, 10}));
}

TEST_F(AuthoredConfigTest, LookupsFindTheAuthoredEntries) {
    const GameConfigObject& c = cl->config;
    EXPECT_NE(c.GetPlayerAvatar("161", PlayMode::Normal, true), nullptr);
    // In RedBlue mode the last argument picks the result for the same skin: false gives the skin's
    // own avatar, true gives the one made for the mode.
    EXPECT_EQ(*c.GetPlayerAvatar("161", PlayMode::RedBlue, false), "avatar-161");
    EXPECT_EQ(*c.GetPlayerAvatar("161", PlayMode::RedBlue, true), "avatar-rb");
    EXPECT_EQ(c.GetPlayerAvatar("no-such-skin", PlayMode::Normal, false), nullptr);
    EXPECT_NE(c.GetBackground(Season::Spring), nullptr);
    EXPECT_EQ(c.GetBackground(Season::Neverland), nullptr);
    EXPECT_TRUE(cl->uniqueSkinConfig.SkinContainSkill("101", BoosterType::Magnet));
    EXPECT_FALSE(cl->uniqueSkinConfig.SkinContainSkill("101", BoosterType::FreeLive));
    EXPECT_FALSE(cl->uniqueSkinConfig.SkinContainSkill("12", BoosterType::Magnet));
    // The assertion stops the test here on null, because the next line dereferences the result.
    ASSERT_NE(cl->decorConfig.petActivities[0].GetPetConfig(CareState::Sleep), nullptr);
    EXPECT_EQ(cl->decorConfig.petActivities[0].GetPetConfig(CareState::Sleep)->careState, CareState::Sleep);

    ASSERT_TRUE(MainModel::storeConfig);
    const StoreConfig& s = *MainModel::storeConfig;
    ASSERT_NE(s.GetCoinSkin("12"), nullptr);
    EXPECT_EQ(s.GetCoinSkin("12")->price, 500);
    // A premium skin is not found through the coin list, so a null from one list does not mean
    // that the store lacks the skin.
    EXPECT_EQ(s.GetCoinSkin("201"), nullptr);
    EXPECT_NE(s.GetRescueSkin("21"), nullptr);
    EXPECT_TRUE(GameExtension::IsPremiumSkin("201"));
    EXPECT_FALSE(GameExtension::IsPremiumSkin("12"));  // only the coin list holds it
    EXPECT_TRUE(GameExtension::IsTreasureSkin("31"));
    EXPECT_TRUE(GameExtension::IsUniqueSkin("101"));
    // Having a player avatar, as "161" does above, does not make a skin unique.
    EXPECT_FALSE(GameExtension::IsUniqueSkin("161"));
    // Every unique skin of the store has its record.
    for (const auto& u : s.unique_skins) EXPECT_NE(cl->uniqueSkinConfig.GetUniqueSkin(u.skin), nullptr) << u.skin;
}

TEST(ConfigRecords, FirstMatchWinsForBackgrounds) {
    GameConfigObject c;
    // Two records share a season on purpose. The lookup returns the earlier one, so the order of
    // the records matters when a season is listed twice.
    c.m_backgrounds = {{Season::Winter, {"bg-a"}}, {Season::Winter, {"bg-b"}}};
    ASSERT_NE(c.GetBackground(Season::Winter), nullptr);
    EXPECT_EQ(c.GetBackground(Season::Winter)->key, "bg-a");
}

TEST_F(CoreTest, StoreTextWithoutSomeListsParsesTheRest) {
    StoreConfig s = StoreConfig::Parse(R"({"coin_skins": [{"price": 5, "skin": "9"}]})");
    EXPECT_EQ(s.coin_skins.size(), 1u);
    EXPECT_TRUE(s.package.empty());
    EXPECT_TRUE(s.premium_skins.empty());
    // An absent list is normal input: it stays empty and nothing is logged, unlike a field of the
    // wrong type.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(CoreTest, StoreTextWithAWrongFieldKeepsTheGoodFields) {
    // The price is text where a number is expected. Only that field falls back to 0; the skin
    // beside it and the list after it are still read, and the log names the field with its index.
    StoreConfig s = StoreConfig::Parse(R"({"coin_skins": [{"price": "cheap", "skin": "9"}], "unique_skins": [{"skin": "101"}]})");
    ASSERT_EQ(s.coin_skins.size(), 1u);
    EXPECT_EQ(s.coin_skins[0].skin, "9");
    EXPECT_EQ(s.coin_skins[0].price, 0);
    EXPECT_EQ(s.unique_skins.size(), 1u);
    EXPECT_TRUE(log.Contains("coin_skins[0].price"));
}

TEST_F(CoreTest, ConfigFromTheCatalogueWinsAndABrokenOneFallsBack) {
    // The process id in the name keeps two test runs on one machine from sharing the directory.
    auto dir = std::filesystem::temp_directory_path() / ("core-config-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    {
        // Each stream is a temporary that is destroyed at the end of its statement, so the text is
        // flushed and the file closed before Load reads it.
        std::ofstream(dir / "good.json") << R"({"worlds": [{"worldName": "Only", "levels": [{"levelName": "a", "levelPath": "A/1"}]}]})";
        std::ofstream(dir / "bad.json") << "{ not json";
    }
    eng::Catalogue::Add({"cfg-good", "file", (dir / "good.json").string()});
    eng::Catalogue::Add({"cfg-bad", "file", (dir / "bad.json").string()});
    GameConfigObject good = records::Load<GameConfigObject>("cfg-good", "game.json");
    ASSERT_EQ(good.worlds.size(), 1u);
    EXPECT_EQ(good.worlds[0].levels[0].levelPath, "A/1");
    GameConfigObject fallback = records::Load<GameConfigObject>("cfg-bad", "game.json");
    EXPECT_GE(fallback.worlds.size(), 3u);  // the authored file
    // The key is not in the catalogue, which the fixture cleared, and the named file does not
    // exist either. The result is a default object with no worlds, and the log carries the file
    // name.
    GameConfigObject missing = records::Load<GameConfigObject>("cfg-none", "no-such-file.json");
    EXPECT_TRUE(missing.worlds.empty());
    EXPECT_TRUE(log.Contains("no-such-file.json"));
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace coretest
