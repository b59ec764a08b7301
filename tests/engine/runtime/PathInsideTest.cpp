// Content names files by paths inside its folder: a name that climbs out, is absolute, or reaches
// outside through a link (at any depth, or by a chain of links) is refused with one log line; a
// link that stays inside, and a file not there yet, are allowed.
#include "engine/base/FileText.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/support/EngineFixture.h"

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

TEST(PathInside, RefusesWhatLeadsOutOfTheFolderAndNothingElse) {
    test::TempDir tmp;
    const fs::path content = tmp / "content";
    fs::create_directories(content / "a" / "deep");
    fs::create_directories(tmp / "outside");
    std::ofstream(content / "a" / "b.json") << "{}";
    std::ofstream(content / "a" / "deep" / "c.json") << "{}";
    std::ofstream(tmp / "outside" / "secret.json") << "{}";
    fs::create_directory_symlink(tmp / "outside", content / "up");                  // a folder out
    fs::create_directory_symlink(content / "up", content / "a" / "chain");          // a link to that link
    fs::create_directory_symlink(content / "a", content / "alias");                 // a folder inside
    fs::create_symlink(tmp / "outside" / "secret.json", content / "a" / "f.json");  // a file out
    fs::create_symlink(content / "a" / "b.json", content / "same.json");            // a file inside
    fs::create_directory_symlink(tmp.str(), tmp / "content-link");                      // a root that is a link

    struct Case {
        std::string root;
        std::string name;
        const char* refusal;  // part of the one log line, or null when allowed
    };
    const std::string root = content.string();
    const Case cases[] = {
        {root, "a/b.json", nullptr},
        {root, "./a/deep/c.json", nullptr},
        {root + "/", "a/deep/c.json", nullptr},
        {root, "a/missing/x.json", nullptr},  // the read reports it
        {root, "alias/deep/c.json", nullptr},
        {root, "same.json", nullptr},
        {(tmp / "content-link" / "content").string(), "a/b.json", nullptr},
        {root, "up/secret.json", "leads out of the content folder"},
        {root, "a/chain/secret.json", "leads out of the content folder"},
        {root, "a/f.json", "leads out of the content folder"},
        {root, "up/not-there.json", "leads out of the content folder"},
        {(tmp / "content-link" / "content").string(), "up/secret.json", "leads out of the content folder"},
        {root, "../outside/secret.json", "is not a path inside the content; refused"},
        {root, "a/../../outside/secret.json", "is not a path inside the content; refused"},
        {root, (tmp / "outside" / "secret.json").string(), "is not a path inside the content; refused"},
        {root, "", "is not a path inside the content; refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.root + " + " + c.name);
        test::LogCapture log;
        const auto got = eng::PathInside(c.root, c.name, "test file");
        if (c.refusal) {
            EXPECT_FALSE(got);
            ASSERT_EQ(log.lines().size(), 1u);
            EXPECT_TRUE(log.Contains(c.refusal)) << log.lines()[0];
            EXPECT_TRUE(log.Contains("test file '" + c.name + "'")) << log.lines()[0];
        } else {
            ASSERT_TRUE(got);
            EXPECT_EQ(*got, (fs::path(c.root) / c.name).string());
            EXPECT_TRUE(log.lines().empty());
        }
    }
}

} // namespace
