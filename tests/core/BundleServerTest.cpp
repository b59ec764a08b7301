// Bundles fetched for real: from a loopback server this test runs, from the shipped files, and from
// a server that is gone or never answers in time.
#include "core/EncryptedBundleProvider.h"
#include "core/EncryptedBundleUtils.h"
#include "engine/assets/Catalogue.h"
#include "engine/platform/Http.h"
#include "tests/engine/platform/LocalHttpServer.h"
#include "tests/support/EngineFixture.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

using namespace eng;
using namespace game;

namespace {

// Builds a bundle as a server would hold it. XOR with the same key undoes itself, so running
// DecryptXOR over plain JSON scrambles it and the loader's own pass restores it. Both sides have
// to use the same application identifier, here the default one.
std::string Scrambled(const std::string& name, const Json& assets) {
    std::string text = Json{{"bundle", name}, {"assets", assets}}.dump();
    EncryptedBundleUtils::Bytes b(text.begin(), text.end());
    EncryptedBundleUtils::DecryptXOR(b);
    return std::string(b.begin(), b.end());
}

class BundleServerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The catalogue and the bundle cache are static, so entries left by an earlier test would
        // still be found here and could change the cache counts.
        Catalogue::Clear();
        EncryptedBundleResource::ClearCache();
        EncryptedBundleProvider::SetWebQueue(MakeHttpBundleQueue());
        EncryptedBundleProvider::Install();
    }
    void TearDown() override {
        Http::Shutdown();
        EncryptedBundleResource::ClearCache();
        Catalogue::Clear();
        EngineTest::TearDown();
    }
    // Steps frames (with real time passing, for the worker) until the handle completes or 10 s pass.
    void Await(LoadHandle& h) {
        // Running out of time is not reported here. The handle is just left unfinished, so a test
        // has to check IsDone or Succeeded after waiting.
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!h.IsDone() && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Frames(1);
        }
    }
};

TEST_F(BundleServerTest, LevelFromALocalServer) {
    test::LocalHttpServer server({{"/b/level-7.bundle", Scrambled("level-7", {{"level-7", {{"name", "Level Seven"}}}})}});
    // The part after '#' carries the load options: a timeout of 2 s and one retry. The catalogue
    // key is also the name of the asset inside the bundle.
    Catalogue::Add({"level-7", "bundle", server.Url("/b/level-7.bundle") + "#timeout=2&retries=1"});
    LoadHandle h = AssetLoader::InstantiateAsync("level-7");
    Await(h);
    ASSERT_TRUE(h.Succeeded()) << h.error();
    EXPECT_EQ(h.instance()->name(), "Level Seven");
    EXPECT_EQ(EncryptedBundleResource::CachedUrls().size(), 1u);

    // Evicted on leaving: loading again fetches it anew.
    EncryptedBundleResource::ClearLevelBundle("level-7");
    EXPECT_TRUE(EncryptedBundleResource::CachedUrls().empty());
    LoadHandle again = AssetLoader::InstantiateAsync("level-7");
    Await(again);
    EXPECT_TRUE(again.Succeeded());
    // One request for each load, so neither of them used its retry.
    EXPECT_EQ(server.served(), 2);
}

TEST_F(BundleServerTest, ServerGoneRetriesThenFails) {
    std::string url;
    {
        // The inner scope destroys the server before the load starts, which leaves a well-formed
        // URL with nobody behind it.
        test::LocalHttpServer gone;
        url = gone.Url("/b/level-1.bundle");
    }
    Catalogue::Add({"level-1", "bundle", url + "#timeout=1&retries=2"});
    LoadHandle h = AssetLoader::InstantiateAsync("level-1");
    Await(h);
    ASSERT_TRUE(h.IsDone());
    EXPECT_FALSE(h.Succeeded());
    EXPECT_NE(h.error().find("Unable to load asset bundle from : "), std::string::npos);
    // Two retries make three attempts. The message is logged when a new attempt follows, so the
    // third failure ends the load instead of adding a line.
    EXPECT_EQ(log.Count("Web request failed, retrying"), 2u);
}

TEST_F(BundleServerTest, SilentServerTimesOutAndIsRetried) {
    test::LocalHttpServer server;
    // The 0.3 s timeout runs out before the delayed path answers, for the first request and again
    // for its one retry, well inside the 10 s that Await allows.
    Catalogue::Add({"level-2", "bundle", server.Url("/delay/5000") + "#timeout=0.3&retries=1"});
    LoadHandle h = AssetLoader::InstantiateAsync("level-2");
    Await(h);
    ASSERT_TRUE(h.IsDone());
    EXPECT_FALSE(h.Succeeded());
    EXPECT_NE(h.error().find("Request timeout"), std::string::npos);
    // The first number counts the retries used before this one, so the first and last retry of one
    // reads 0/1.
    EXPECT_EQ(log.Count("Web request failed, retrying (0/1)"), 1u);
    EXPECT_EQ(server.served(), 2);
}

TEST_F(BundleServerTest, BytesThatAreNotABundleFailTheLoad) {
    // Naming the map type keeps a pair of two string literals from being read as an iterator
    // range.
    test::LocalHttpServer server(std::map<std::string, std::string>{{"/b/junk.bundle", "plain, never scrambled"}});
    Catalogue::Add({"level-3", "bundle", server.Url("/b/junk.bundle")});
    LoadHandle h = AssetLoader::InstantiateAsync("level-3");
    Await(h);
    ASSERT_TRUE(h.IsDone());
    EXPECT_FALSE(h.Succeeded());
    // The download itself succeeds. The load fails afterwards, when unscrambling turns the plain
    // text into bytes that do not parse.
    EXPECT_NE(h.error().find("are not a bundle"), std::string::npos) << h.error();
    EXPECT_TRUE(EncryptedBundleResource::CachedUrls().empty());
}

TEST_F(BundleServerTest, ShippedLevelBundleLoadsFromItsFile) {
    ASSERT_TRUE(Catalogue::LoadFile(std::string(GAME_ASSETS_DIR) + "/bundles/catalogue.json"));
    const auto* e = Catalogue::Find("level-World1/Level1");
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->provider, "bundle");
    LoadHandle h = AssetLoader::InstantiateAsync("level-World1/Level1");
    Await(h);
    ASSERT_TRUE(h.Succeeded()) << h.error();
    ASSERT_EQ(EncryptedBundleResource::CachedUrls().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(EncryptedBundleResource::CachedUrls()[0].rfind("file:///", 0), 0u);
}

// The loader gets a bundle's asset as the bundle parsed it (not written out and read back), the
// same template the file holds, and keeps it when the bundle is unloaded.
TEST_F(BundleServerTest, BundleAssetArrivesAsTheFileHoldsItAndOutlivesTheBundle) {
    ASSERT_TRUE(Catalogue::LoadFile(std::string(GAME_ASSETS_DIR) + "/bundles/catalogue.json"));
    // The '/' of the level path is '_' in the file name, while the asset key inside the bundle
    // keeps the '/'.
    std::ifstream in(std::string(GAME_ASSETS_DIR) + "/bundles/level-World1_Level1.bundle", std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. Stream buffer
    // iterators read the raw bytes without skipping whitespace.
    EncryptedBundleUtils::Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EncryptedBundleUtils::DecryptXOR(bytes);
    const Json file = Json::parse(bytes.begin(), bytes.end());
    const Json& want = file["assets"]["level-World1/Level1"];
    ASSERT_TRUE(want.is_object());

    LoadHandle first = AssetLoader::LoadAsync("level-World1/Level1");
    LoadHandle second = AssetLoader::LoadAsync("level-World1/Level1");  // from the cached bundle
    Await(first);
    Await(second);
    ASSERT_TRUE(first.Succeeded()) << first.error();
    ASSERT_TRUE(second.Succeeded()) << second.error();
    EXPECT_EQ(*first.json(), want);
    EXPECT_EQ(*second.json(), want);
    EncryptedBundleResource::ClearCache();
    // The handle has to keep the template alive by itself, because the cache has just let go of
    // the bundle it came from.
    EXPECT_EQ(*first.json(), want);
}

} // namespace
