// Every shipped template loads cleanly: no unknown class or field, no wrong value kind, no dangling
// reference, no missing nested template. Scenes are checked object by object; configuration
// records are not templates and have tests of their own.
#include "core/GameBoot.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Template.h"
#include "tests/support/EngineFixture.h"

#include <algorithm>

using namespace eng;

TEST(ContentCatalogue, EveryTemplateAndSceneValidates) {
    Runtime::Reset();
    Catalogue::Clear();
    game::GameBoot::RegisterContent(GAME_ASSETS_DIR);
    int checked = 0;
    for (const auto& key : Catalogue::Keys()) {
        const CatalogueEntry* e = Catalogue::Find(key);
        if (e->provider != "file" || key.rfind("config-", 0) == 0) continue;
        auto tpl = Catalogue::LoadNow(key);
        ASSERT_NE(tpl, nullptr) << key << " is not readable JSON";
        if (key.rfind("scene-", 0) == 0) {
            ASSERT_TRUE(tpl->contains("objects") && (*tpl)["objects"].is_array()) << key;
            for (const auto& o : (*tpl)["objects"])
                for (auto& p : Templates::Validate(o, key)) ADD_FAILURE() << p;
        } else {
            for (auto& p : Templates::Validate(*tpl, key)) ADD_FAILURE() << p;
        }
        ++checked;
    }
    EXPECT_GT(checked, 0);
    Runtime::Reset();
    Catalogue::Clear();
}

// Every component class of the game registers soundly: none refused (a subclass without its own
// declaration, a wrong name, two classes under one name), and a subclass carries its base's fields.
TEST(ContentCatalogue, EveryComponentClassRegistersWithItsBasesFields) {
    for (const auto& p : ComponentRegistry::Problems()) ADD_FAILURE() << p;
    const auto* boss = ComponentRegistry::Find("ObjectBoss");
    ASSERT_NE(boss, nullptr);
    const auto* base = ComponentRegistry::Find("ObjectBase");
    ASSERT_NE(base, nullptr);
    // The enemy base's fields first, then the boss's own.
    const std::vector<std::string> bossNames = boss->fieldNames(), baseNames = base->fieldNames();
    ASSERT_GT(bossNames.size(), baseNames.size());
    EXPECT_TRUE(std::equal(baseNames.begin(), baseNames.end(), bossNames.begin()));
    const std::vector<std::string> own(bossNames.begin() + static_cast<std::ptrdiff_t>(baseNames.size()), bossNames.end());
    for (const char* f : {"itemDamage", "itemHealth", "keyExecute"})
        EXPECT_NE(std::find(own.begin(), own.end(), f), own.end()) << f;
    EXPECT_EQ(baseNames.front(), "health");
    const auto* revive = ComponentRegistry::Find("PanelReviveRedBlue");
    ASSERT_NE(revive, nullptr);
    EXPECT_EQ(revive->fieldNames(), (std::vector<std::string>{"m_textTime", "m_buttonRevive", "m_buttonClose"}));
}
