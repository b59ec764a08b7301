// Replays a fuzz target's seed corpus through the target, one file at a time, in the ordinary
// build: the inputs that once ended or overflowed the game stay fixed here too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

TEST(FUZZ_SUITE, EverySeedPasses) {
    namespace fs = std::filesystem;
    std::vector<fs::path> seeds;
    for (const auto& e : fs::directory_iterator(FUZZ_CORPUS_DIR))
        if (e.is_regular_file()) seeds.push_back(e.path());
    std::sort(seeds.begin(), seeds.end());
    ASSERT_FALSE(seeds.empty()) << "no seeds in " << FUZZ_CORPUS_DIR;
    for (const auto& p : seeds) {
        SCOPED_TRACE(p.filename().string());
        std::ifstream in(p, std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(LLVMFuzzerTestOneInput(bytes.data(), bytes.size()), 0);
    }
}
