// The start-up content validates: both scenes and every level packed into a bundle.
#include "core/EncryptedBundleProvider.h"
#include "core/EncryptedBundleUtils.h"
#include "engine/assets/Template.h"
#include "tests/support/EngineFixture.h"

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace eng;
using namespace game;

namespace {

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    // A file that cannot be opened yields an empty vector, so the failure only shows up in the
    // caller's checks.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(StartupContent, ScenesValidate) {
    for (const char* name : {"loading", "main"}) {
        std::ifstream in(std::string(GAME_ASSETS_DIR) + "/scenes/" + name + ".json");
        // With exceptions off, a missing or malformed file gives a discarded value, which the next
        // check reports by scene name.
        Json j = Json::parse(in, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << name;
        ASSERT_TRUE(j["objects"].is_array()) << name;
        // Each problem is a non-fatal failure, so one run lists them all, whereas the asserts
        // above end the test before any later scene.
        for (const auto& o : j["objects"])
            for (const auto& p : Templates::Validate(o, std::string("scene-") + name)) ADD_FAILURE() << p;
    }
}

TEST(StartupContent, EveryShippedBundleUnscramblesToValidTemplates) {
    const auto dir = std::filesystem::path(GAME_ASSETS_DIR) / "bundles";
    int bundles = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        if (e.path().extension() != ".bundle") continue;
        auto bytes = ReadBytes(e.path());
        // Unscrambles the buffer in place, so it has to come before the load that parses it.
        EncryptedBundleUtils::DecryptXOR(bytes);
        auto bundle = AssetBundle::LoadFromMemory(bytes, 0);
        ASSERT_NE(bundle, nullptr) << e.path();
        EXPECT_EQ(bundle->name(), e.path().stem().string());
        for (const auto& key : bundle->Keys())
            for (const auto& p : Templates::Validate(*bundle->Asset(key), key)) ADD_FAILURE() << p;
        ++bundles;
    }
    // Without this count, a folder holding no .bundle file would pass with nothing checked.
    EXPECT_GE(bundles, 1);
}

} // namespace
