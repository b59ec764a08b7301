// Every shipped template loads cleanly: no unknown class or field, no wrong value kind, no dangling
// reference, no missing nested template.
#include "engine/assets/Catalogue.h"
#include "engine/assets/Template.h"
#include "tests/support/EngineFixture.h"

#include <filesystem>

using namespace eng;

TEST(ContentCatalogue, EveryTemplateValidates) {
    Runtime::Reset();
    Catalogue::Clear();
    std::string assets = GAME_ASSETS_DIR;
    Catalogue::AddFolder(assets + "/objects", "");
    if (std::filesystem::exists(assets + "/levels")) Catalogue::AddFolder(assets + "/levels", "level-");
    int checked = 0;
    for (const auto& key : Catalogue::Keys()) {
        auto tpl = Catalogue::LoadNow(key);
        ASSERT_NE(tpl, nullptr) << key << " is not readable JSON";
        auto problems = Templates::Validate(*tpl, key);
        for (auto& p : problems) ADD_FAILURE() << p;
        ++checked;
    }
    RecordProperty("templates", checked);
    Runtime::Reset();
}
