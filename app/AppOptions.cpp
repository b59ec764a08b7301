/*
 * Turns the command line into one AppOptions value and holds the usage text. Parse walks the
 * arguments once from left to right, and an option that takes a value also consumes the argument
 * after it. Bad input never stops the walk: each problem adds a message to the errors list and
 * leaves that option's field as it was. The caller has to look at help and errors before it uses
 * the rest, as main does.
 */
#include "app/AppOptions.h"

#include <charconv>
#include <cstring>

namespace {
constexpr int kMinSide = 160, kMaxSide = 8192;

// True only when the whole text is one number that fits T. Empty text, leading spaces, a plus sign
// and overflow all fail.
template <typename T> bool Number(const char* s, T& out) {
    auto r = std::from_chars(s, s + std::strlen(s), out);
    // from_chars stops quietly at the first character it can't use, so the end check is what
    // rejects "12abc".
    return r.ec == std::errc() && *r.ptr == '\0';
}
} // namespace

AppOptions AppOptions::Parse(int argc, char** argv) {
    AppOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Hands out the option's value and moves i past it, so call it once per option. Null means
        // the arguments ran out, with the error already recorded.
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                o.errors.push_back(a + " needs " + what);
                return nullptr;
            }
            // The next argument is taken even if it starts with dashes: "--seed -5" reports a bad
            // seed, not an unknown option "-5".
            return argv[++i];
        };
        if (a == "--headless") o.headless = true;
        else if (a == "--quiet") o.quiet = true;
        else if (a == "--play-at-once") o.playAtOnce = true;
        else if (a == "--home") o.home = true;
        else if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--frames") {
            long long n = 0;
            if (const char* v = value("a number of frames")) {
                if (Number(v, n) && n >= 0) o.frames = n;
                else o.errors.push_back("--frames takes a whole number, not '" + std::string(v) + "'");
            }
        } else if (a == "--seconds") {
            double s = 0;
            // "nan" and "inf" parse as doubles; the range test turns both away, since every
            // comparison with nan is false.
            if (const char* v = value("a number of seconds")) {
                // The run counts frames of 1/60 s: a time beyond kMaxSeconds has no frame count.
                if (Number(v, s) && s >= 0 && s <= kMaxSeconds) o.seconds = s;
                else o.errors.push_back("--seconds takes a number from 0 to " + std::to_string(static_cast<long long>(kMaxSeconds)) +
                                        ", not '" + std::string(v) + "'");
            }
        } else if (a == "--exit-after-levels") {
            int n = 0;
            if (const char* v = value("a number of levels")) {
                // Zero is refused because main compares levels started with this number, and 0
                // would end the run before its first frame.
                if (Number(v, n) && n >= 1) o.exitAfterLevels = n;
                else o.errors.push_back("--exit-after-levels takes a whole number from 1, not '" + std::string(v) + "'");
            }
        } else if (a == "--data-dir") {
            // The null check matters: a std::string must not be assigned a null pointer.
            if (const char* v = value("a folder")) o.dataDir = v;
        } else if (a == "--assets") {
            if (const char* v = value("a folder")) o.assetsDir = v;
        } else if (a == "--screenshot") {
            if (const char* v = value("a PNG file")) o.screenshot = v;
        } else if (a == "--screenshot-frame") {
            long long n = 0;
            if (const char* v = value("a frame number")) {
                if (Number(v, n) && n >= 0) o.screenshotFrame = n;
                else o.errors.push_back("--screenshot-frame takes a whole number");
            }
        } else if (a == "--script") {
            if (const char* v = value("a script file")) o.script = v;
        } else if (a == "--size") {
            if (const char* v = value("a size such as 960x540")) {
                const std::string text = v;
                const auto x = text.find('x');
                int w = 0, h = 0;
                // "960x540" splits at index 3 into 960 and 540. "960x540x2" fails, as the second
                // part "540x2" is not wholly a number.
                if (x != std::string::npos && Number(text.substr(0, x).c_str(), w) && Number(text.substr(x + 1).c_str(), h) &&
                    w >= kMinSide && h >= kMinSide && w <= kMaxSide && h <= kMaxSide) {
                    // Set together, so a bad height never leaves a new width behind.
                    o.width = w;
                    o.height = h;
                } else {
                    o.errors.push_back("--size takes WIDTHxHEIGHT in pixels, each from " + std::to_string(kMinSide) + " to " +
                                       std::to_string(kMaxSide) + ", not '" + text + "'");
                }
            }
        } else if (a == "--seed") {
            std::uint64_t n = 0;
            if (const char* v = value("a seed")) {
                // 0 is a real seed; only an unset field lets ChooseSeed pick one.
                if (Number(v, n)) o.seed = n;
                else o.errors.push_back("--seed takes a whole number from 0, not '" + std::string(v) + "'");
            }
        } else if (a == "--services") {
            if (const char* v = value("a services file")) o.services = v;
        } else {
            // Names match exactly, so "--frames=10" and stray words land here too.
            o.errors.push_back("unknown option '" + a + "'");
        }
    }
    return o;
}

// Written by hand: a new option or a changed default size has to be repeated here.
const char* AppOptions::Usage() {
    return "usage: rollingball [options]\n"
           "  --headless            no window and no sound (chosen by itself when no display is present)\n"
           "  --frames N            stop after N frames\n"
           "  --seconds S           stop after S seconds of game time\n"
           "  --exit-after-levels N stop once the Nth level of this run has started\n"
           "  --data-dir DIR        where the saved game lives\n"
           "  --assets DIR          the game's content (levels, scenes, configuration)\n"
           "  --screenshot FILE     write a PNG of a frame (the last one, or --screenshot-frame N)\n"
           "  --screenshot-frame N  which frame --screenshot takes\n"
           "  --script FILE         scripted input\n"
           "  --seed N              seed the random draws with N (a script run uses a fixed seed, else each start draws anew)\n"
           "  --play-at-once        open the level reached at once, whatever the remote values say (as level scripts expect)\n"
           "  --home                open the home at once instead of the level reached\n"
           "  --services FILE       scripted answers of the outside services\n"
           "  --size WxH            the window's size, or the headless screen's (default 960x540)\n"
           "  --quiet               no per-second status lines\n";
}
