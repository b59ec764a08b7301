// Every level packed into a bundle unscrambles to valid templates, nested object templates included.
#include "core/EncryptedBundleProvider.h"
#include "core/EncryptedBundleUtils.h"
#include "core/GameBoot.h"
#include "engine/assets/Catalogue.h"
#include "engine/assets/Template.h"
#include "tests/support/EngineFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace eng;
using namespace game;

namespace {

// Binary mode keeps newline translation from altering the bytes. A file that cannot be opened
// yields an empty vector, not an error.
std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(StartupContent, EveryShippedBundleUnscramblesToValidTemplates) {
    Runtime::Reset();
    Catalogue::Clear();
    GameBoot::RegisterContent(GAME_ASSETS_DIR);  // the object templates levels nest
    const auto dir = std::filesystem::path(GAME_ASSETS_DIR) / "bundles";
    int bundles = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        if (e.path().extension() != ".bundle") continue;
        auto bytes = ReadBytes(e.path());
        // Changes the buffer in place, so it has to run before LoadFromMemory reads the same
        // bytes.
        EncryptedBundleUtils::DecryptXOR(bytes);
        auto bundle = AssetBundle::LoadFromMemory(bytes, 0);
        // Fatal, because the lines below dereference the bundle; the later checks are not, so one
        // run reports every problem found.
        ASSERT_NE(bundle, nullptr) << e.path();
        // The name held in the bundle must match its file: "a.bundle" must say "a".
        EXPECT_EQ(bundle->name(), e.path().stem().string());
        for (const auto& key : bundle->Keys())
            for (const auto& p : Templates::Validate(*bundle->Asset(key), key)) ADD_FAILURE() << p;
        ++bundles;
    }
    // Without this, a folder holding no bundles would pass with nothing checked.
    EXPECT_GE(bundles, 1);
    Runtime::Reset();
    Catalogue::Clear();
}

} // namespace
