// The command line: the input split at newlines into arguments, parsed, and the numbers the frame
// loop makes of them (the frame of a screenshot, the end of a timed run) computed as it does.
#include "app/AppOptions.h"
#include "tests/fuzz/FuzzSupport.h"

#include <cstdlib>
#include <sstream>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    std::vector<std::string> args{"rollingball"};
    std::istringstream in(fuzz::Text(data, size));
    for (std::string a; std::getline(in, a);) args.push_back(a);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    AppOptions o = AppOptions::Parse(static_cast<int>(argv.size()), argv.data());
    if (!o.errors.empty() || o.help) return 0;
    // As the frame loop does: every accepted time has a frame count.
    if (o.seconds && !o.screenshotFrame && !o.frames) {
        volatile long long frame = static_cast<long long>(*o.seconds * 60.0 + 0.5);
        (void)frame;
    }
    return 0;
}
