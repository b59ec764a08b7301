// The built game from its command line, as a player meets it: headless boot, the loading screen,
// the first level played by its input script to the home, the pay-out and the saved progress,
// the next level; then a second run on the same saved game carries on from there.
#include "core/ConfigLoader.h"
#include "core/DataKey.h"
#include "engine/platform/PrefStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <csignal>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using eng::PrefStore;
using game::DataKey;

namespace {

const std::string kScript = std::string(GAME_SOURCE_DIR) + "/tests/scripts/World1-Level1.script";

struct RunResult {
    int exitCode = -1;
    std::string output;  // stdout and stderr together
};

std::string Quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// fixedSeed: a run of the tests draws the same numbers every time, as a scripted one does, unless
// it names its own seed or is to start as a player's does.
RunResult RunGame(const std::vector<std::string>& args, bool fixedSeed = true) {
    std::string cmd = Quote(ROLLINGBALL_EXE);
    for (const auto& a : args) cmd += " " + Quote(a);
    if (fixedSeed && std::find(args.begin(), args.end(), "--seed") == args.end()) cmd += " --seed 1234";
    cmd += " 2>&1";
    RunResult r;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    std::size_t n;
    while ((n = std::fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    int status = ::pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

// Index of the first line holding `what` at or after `from`, or -1.
int Find(const std::vector<std::string>& lines, const std::string& what, int from = 0) {
    for (int i = std::max(0, from); i < static_cast<int>(lines.size()); ++i)
        if (lines[static_cast<std::size_t>(i)].find(what) != std::string::npos) return i;
    return -1;
}

struct Saved {
    int coin = 0, star = 0, coinStar = 0, mapLevel = 0, worldLevel = 0;
    std::vector<int> worldPoints;
};

Saved ReadSaved(const fs::path& dir) {
    PrefStore::OpenDirectory(dir.string());
    Saved s;
    s.coin = PrefStore::GetInt(DataKey::USER_COIN, -1);
    s.star = PrefStore::GetInt(DataKey::USER_STAR, 0);
    s.coinStar = PrefStore::GetInt(DataKey::USER_COIN_STAR, 0);
    s.mapLevel = PrefStore::GetInt(DataKey::MAP_LEVEL, -1);
    s.worldLevel = PrefStore::GetInt(DataKey::WORLD_LEVEL, 0);  // written once a world is left
    s.worldPoints = game::ConfigLoader::LoadPoints(0);
    PrefStore::Close();
    return s;
}

class EndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::temp_directory_path() / "rollingball-e2e-XXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        root = tmpl;
    }
    void TearDown() override {
        if (PrefStore::IsOpen()) PrefStore::Close();
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    fs::path Fresh(const std::string& name) {
        fs::path d = root / name;
        fs::create_directories(d);
        return d;
    }
    // The scripted first level, stopping once the level after it has started. Level scripts are
    // timed from the start into the level, so the run asks for it at once.
    RunResult PlayFirstLevel(const fs::path& dataDir) {
        return RunGame({"--headless", "--play-at-once", "--data-dir", dataDir.string(), "--script", kScript,
                        "--exit-after-levels", "2", "--seconds", "300"});
    }

    fs::path root;
};

TEST_F(EndToEnd, FirstLevelIsPlayedToTheNextAndTheNextRunCarriesOn) {
    ASSERT_TRUE(fs::exists(kScript)) << kScript;
    const fs::path data = Fresh("save");

    // A saved purse from an earlier session: the level's pay-out comes on top of it.
    PrefStore::OpenDirectory(data.string());
    PrefStore::SetInt(DataKey::USER_COIN, 250);
    PrefStore::Close();
    const Saved before = ReadSaved(data);
    ASSERT_EQ(before.coin, 250);

    RunResult first = PlayFirstLevel(data);
    ASSERT_EQ(first.exitCode, 0) << first.output;
    auto lines = Lines(first.output);
    int boot = Find(lines, "boot: loading scene built");
    int content = Find(lines, "opening the game content", boot);
    int started = Find(lines, "level started World1/Level1", content);
    int home = Find(lines, "home reached in World1/Level1", started);
    int complete = Find(lines, "level complete World1/Level1", home);
    int next = Find(lines, "level started World1/Level2", complete);
    ASSERT_GE(boot, 0) << first.output;
    ASSERT_GE(content, 0) << first.output;
    ASSERT_GE(started, 0) << first.output;
    ASSERT_GE(home, 0) << "the script did not bring the ball home\n" << first.output;
    ASSERT_GE(complete, 0) << first.output;
    ASSERT_GE(next, 0) << first.output;
    EXPECT_EQ(Find(lines, "[error]"), -1) << first.output;

    std::smatch m;
    const std::string& line = lines[static_cast<std::size_t>(complete)];
    ASSERT_TRUE(std::regex_search(line, m, std::regex(R"(coins (\d+), stars (\d+))"))) << line;
    const int coins = std::stoi(m[1]);
    const int stars = std::stoi(m[2]);
    // The first level's script picks up every coin the level holds.
    int holds = Find(lines, "level World1/Level1 holds", started);
    ASSERT_GE(holds, 0) << first.output;
    ASSERT_TRUE(std::regex_search(lines[static_cast<std::size_t>(holds)], m, std::regex(R"(holds (\d+) coins and (\d+) stars)")));
    EXPECT_EQ(coins, std::stoi(m[1])) << "coins collected of the level's";
    EXPECT_EQ(stars, std::stoi(m[2])) << "stars collected of the level's";
    EXPECT_GT(coins, 0) << "the script collects no coin";
    EXPECT_GT(stars, 0) << "the script collects no star";
    EXPECT_LE(stars, 3);

    const Saved after = ReadSaved(data);
    EXPECT_EQ(after.coin, before.coin + 5 * coins);
    EXPECT_EQ(after.star, before.star + stars);
    EXPECT_EQ(after.coinStar, before.coinStar + stars);
    ASSERT_FALSE(after.worldPoints.empty());
    EXPECT_EQ(after.worldPoints[0], stars);
    EXPECT_EQ(after.worldLevel, 0);
    EXPECT_EQ(after.mapLevel, 1);

    // The same saved game again, started as a player starts it: the home, whose Play (pressed at
    // 8.5 s) carries on with the second level; the purse as it was.
    const fs::path play = root / "play.script";
    std::ofstream(play) << "t=8.5 pointer down 0 435 75\nt=8.6 pointer up 0 435 75\n";
    RunResult second = RunGame({"--headless", "--quiet", "--home", "--data-dir", data.string(), "--script", play.string(),
                                "--exit-after-levels", "1", "--seconds", "120"});
    ASSERT_EQ(second.exitCode, 0) << second.output;
    const auto again = Lines(second.output);
    const int homeAgain = Find(again, "opening the home content");
    EXPECT_GE(homeAgain, 0) << second.output;
    EXPECT_GE(Find(again, "level started World1/Level2", homeAgain), 0) << second.output;
    EXPECT_EQ(Find(again, "level started World1/Level1"), -1) << second.output;
    const Saved resumed = ReadSaved(data);
    EXPECT_EQ(resumed.coin, after.coin);
    EXPECT_EQ(resumed.mapLevel, 1);
    EXPECT_EQ(resumed.worldPoints, after.worldPoints);
}

// Headless frames are fixed: two fresh runs of the same script reach the home on the same frame
// and report the same things every second.
TEST_F(EndToEnd, ScriptedRunsAreTheSameEveryTime) {
    ASSERT_TRUE(fs::exists(kScript)) << kScript;
    auto fingerprint = [](const std::string& out) {
        std::string f;
        for (auto& l : Lines(out))
            if (l.rfind("t=", 0) == 0 || l.find("home reached") != std::string::npos || l.find("level ") != std::string::npos)
                f += l + "\n";
        return f;
    };
    RunResult a = PlayFirstLevel(Fresh("a"));
    RunResult b = PlayFirstLevel(Fresh("b"));
    ASSERT_EQ(a.exitCode, 0) << a.output;
    ASSERT_EQ(b.exitCode, 0) << b.output;
    EXPECT_NE(fingerprint(a.output).find("home reached"), std::string::npos) << a.output;
    EXPECT_EQ(fingerprint(a.output), fingerprint(b.output));
}

// A start opens the level reached; --home opens the home instead, and so does a start whose fetch
// (or the last one, cached) turned the remote switch off.
TEST_F(EndToEnd, AStartPlaysTheLevelReachedUnlessTheHomeIsAskedFor) {
    auto first = [](const RunResult& r) {
        auto lines = Lines(r.output);
        const int game = Find(lines, "opening the game content"), home = Find(lines, "opening the home content");
        return home < 0 ? std::string(game < 0 ? "none" : "game") : game < 0 || home < game ? "home" : "game";
    };
    const fs::path plain = Fresh("start-plain");
    RunResult fresh = RunGame({"--headless", "--quiet", "--data-dir", plain.string(), "--seconds", "8", "--exit-after-levels", "1"});
    ASSERT_EQ(fresh.exitCode, 0) << fresh.output;
    EXPECT_EQ(first(fresh), "game") << fresh.output;
    EXPECT_NE(fresh.output.find("level started World1/Level1"), std::string::npos) << fresh.output;

    RunResult home = RunGame({"--headless", "--quiet", "--home", "--data-dir", Fresh("start-home").string(), "--seconds", "8"});
    ASSERT_EQ(home.exitCode, 0) << home.output;
    EXPECT_EQ(first(home), "home") << home.output;

    const fs::path off = Fresh("start-off");
    const fs::path services = root / "force-off.json";
    std::ofstream(services) << R"({"remote.fetch": "ok", "remote.values": {"FORCE_PLAY_BEGIN": false}})";
    RunResult fetched = RunGame({"--headless", "--quiet", "--data-dir", off.string(), "--services", services.string(), "--seconds", "8"});
    ASSERT_EQ(fetched.exitCode, 0) << fetched.output;
    EXPECT_EQ(first(fetched), "home") << "the fetch ends while the loading screen shows\n" << fetched.output;
    RunResult next = RunGame({"--headless", "--quiet", "--data-dir", off.string(), "--seconds", "8"});
    EXPECT_EQ(first(next), "home") << "the cached value, without a fetch\n" << next.output;
}

// A fresh game started with --home boots to the home: the map opens, a drag pages it as
// a finger would, the arrow pages back, and a tap on the tutorial's island starts the first level.
TEST_F(EndToEnd, TheHomeOpensAndItsMapPagesUnderTheMouseAndStartsALevel) {
    fs::path dir = Fresh("home");
    fs::path script = root / "home.script";
    // Screen points have y up from the bottom (960x540): MAP, a drag to the left, "<", the tutorial.
    std::ofstream(script) << "t=8.5 pointer down 0 620 75\nt=8.6 pointer up 0 620 75\n"
                             "t=9.5 pointer down 0 700 300\nt=9.55 pointer move 0 600 300\nt=9.6 pointer move 0 450 300\n"
                             "t=9.65 pointer move 0 300 300\nt=9.7 pointer up 0 300 300\n"
                             "t=11 pointer down 0 50 315\nt=11.1 pointer up 0 50 315\n"
                             "t=12.5 pointer down 0 155 400\nt=12.6 pointer up 0 155 400\n";
    RunResult run = RunGame({"--headless", "--quiet", "--home", "--data-dir", dir.string(), "--script", script.string(), "--seconds", "30",
                             "--exit-after-levels", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto lines = Lines(run.output);
    const int home = Find(lines, "opening the home content");
    ASSERT_GE(home, 0) << run.output;
    EXPECT_EQ(Find(lines, "opening the game content"), Find(lines, "opening the game content", home)) << "a level came before the home";
    const int opened = Find(lines, "level map: page 1 of 7, world 1", home);
    const int dragged = Find(lines, "level map: page 2 of 7, world 2", opened);
    const int back = Find(lines, "level map: page 1 of 7, world 1", dragged);
    const int started = Find(lines, "level started World1/Level1", back);
    EXPECT_GE(opened, 0) << run.output;
    EXPECT_GE(dragged, 0) << run.output;
    EXPECT_GE(back, 0) << run.output;
    EXPECT_GE(started, 0) << run.output;
}

// The frame a level was in place at, from its "holds ... in place at frame N" line; -1 when none.
long long PlacedAt(const std::vector<std::string>& lines, const std::string& level) {
    std::smatch m;
    for (const auto& l : lines)
        if (l.find("level " + level + " holds") != std::string::npos && std::regex_search(l, m, std::regex(R"(in place at frame (\d+))")))
            return std::stoll(m[1]);
    return -1;
}

// A level's script moved later by `frames` (its times count from the app's start into the level).
std::string Shifted(const std::string& script, long long frames) {
    std::istringstream in(script);
    std::ostringstream out;
    for (std::string l; std::getline(in, l);) {
        if (l.rfind("t=", 0) == 0) {
            const auto sp = l.find(' ');
            const double t = std::stod(l.substr(2, sp - 2)) + static_cast<double>(frames) / 60.0;
            char buf[32];
            std::snprintf(buf, sizeof buf, "t=%.6f", t);
            out << buf << l.substr(sp) << "\n";
        } else {
            out << l << "\n";
        }
    }
    return out.str();
}

// From the third level on a won level returns to the home: --exit-after-levels 2 ends the run
// there instead of waiting for a next level that never starts by itself.
TEST_F(EndToEnd, ExitAfterLevelsEndsARunWhoseLevelReturnsToTheHome) {
    const fs::path data = Fresh("back-home");
    PrefStore::OpenDirectory(data.string());
    PrefStore::SetInt(DataKey::MAP_LEVEL, 2);
    PrefStore::Close();
    RunResult run = RunGame({"--headless", "--quiet", "--play-at-once", "--data-dir", data.string(), "--script",
                             std::string(GAME_SOURCE_DIR) + "/tests/scripts/World1-Level3.script", "--exit-after-levels", "2",
                             "--seconds", "300"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto lines = Lines(run.output);
    const int won = Find(lines, "level complete World1/Level3");
    const int back = Find(lines, "opening the home content", won);
    const int end = Find(lines, "the run ends after 1 levels, the last back at the home", back);
    EXPECT_GT(end, back) << run.output;
    EXPECT_EQ(ReadSaved(data).mapLevel, 3);
}

// As a player goes: the game boots to the home at the level reached (the third), Play starts it,
// the level's script (moved to when the level is in place) wins it, the home comes back with the
// result, and its MAP shows the ball on the next level.
TEST_F(EndToEnd, FromTheHomeALevelIsPlayedWonAndTheMapShowsTheNextLevel) {
    const std::string level = std::string(GAME_SOURCE_DIR) + "/tests/scripts/World1-Level3.script";
    std::ifstream in(level);
    const std::string script((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(script.empty());
    auto saved = [&](const std::string& name) {
        fs::path d = Fresh(name);
        PrefStore::OpenDirectory(d.string());
        PrefStore::SetInt(DataKey::MAP_LEVEL, 2);
        PrefStore::Close();
        return d;
    };
    // Where the level stands in a run that opens it at once, and in one that presses Play at 8.5 s.
    RunResult direct = RunGame({"--headless", "--quiet", "--play-at-once", "--data-dir", saved("direct").string(), "--exit-after-levels", "1",
                                "--seconds", "60"});
    const std::string press = "t=8.5 pointer down 0 435 75\nt=8.6 pointer up 0 435 75\n";
    const fs::path pressOnly = root / "press.script";
    std::ofstream(pressOnly) << press;
    RunResult probe = RunGame({"--headless", "--quiet", "--home", "--data-dir", saved("probe").string(), "--script", pressOnly.string(),
                               "--exit-after-levels", "1", "--seconds", "60"});
    const long long atOnce = PlacedAt(Lines(direct.output), "World1/Level3");
    const long long fromHome = PlacedAt(Lines(probe.output), "World1/Level3");
    ASSERT_GT(atOnce, 0) << direct.output;
    ASSERT_GT(fromHome, atOnce) << probe.output;

    // The MAP of the complete panel shows 2 s after the win display; pressed well after the return.
    const fs::path played = root / "played.script";
    std::ofstream(played) << press << Shifted(script, fromHome - atOnce) << "t=" << (fromHome - atOnce) / 60.0 + 40
                          << " pointer down 0 555 55\nt=" << (fromHome - atOnce) / 60.0 + 40.1 << " pointer up 0 555 55\n";
    RunResult run = RunGame({"--headless", "--quiet", "--home", "--data-dir", saved("play").string(), "--script", played.string(), "--seconds",
                             std::to_string((fromHome - atOnce) / 60.0 + 42)});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto lines = Lines(run.output);
    const int home = Find(lines, "opening the home content");
    const int started = Find(lines, "level started World1/Level3", home);
    const int reached = Find(lines, "home reached in World1/Level3", started);
    const int won = Find(lines, "level complete World1/Level3", reached);
    const int back = Find(lines, "opening the home content", won);
    const int map = Find(lines, "level map: the ball stands on island 3 of world 1", back);
    EXPECT_GE(home, 0) << run.output;
    EXPECT_GE(started, 0) << run.output;
    EXPECT_GE(reached, 0) << "the moved script did not bring the ball home\n" << run.output;
    EXPECT_GE(won, 0) << run.output;
    EXPECT_GE(back, 0) << "no home after the win\n" << run.output;
    EXPECT_GE(map, 0) << "the map does not show the ball on the next level\n" << run.output;
    EXPECT_EQ(Find(lines, "[error]"), -1) << run.output;
}

// Asks that cannot be met are said, not passed over: a script path that is a folder, a screenshot
// of a frame the run never reaches (no file, and a failing exit code).
TEST_F(EndToEnd, AFolderScriptAndAScreenshotPastTheLastFrameAreReported) {
    RunResult folder = RunGame({"--headless", "--quiet", "--data-dir", Fresh("a").string(), "--script", root.string(),
                                "--frames", "5"});
    EXPECT_NE(folder.output.find("is a folder"), std::string::npos) << folder.output;

    const fs::path png = root / "late.png";
    RunResult late = RunGame({"--headless", "--quiet", "--data-dir", Fresh("b").string(), "--frames", "5",
                              "--screenshot", png.string(), "--screenshot-frame", "50"});
    EXPECT_EQ(late.exitCode, 1) << late.output;
    EXPECT_NE(late.output.find("--screenshot-frame 50 comes after the run's last frame"), std::string::npos) << late.output;
    EXPECT_FALSE(fs::exists(png));
}

// A headless start to the first level opens only what that path uses: the libraries opened where
// they are first needed stay closed, and libcrypto, whose one digest the program holds itself,
// is not loaded at all. The level is in place, so the bundle key's digest was right.
TEST_F(EndToEnd, AHeadlessStartLoadsNoLibraryItsPathDoesNotUse) {
    ::setenv("LD_DEBUG", "files", 1);  // the loader lists every library it maps, for the child only
    RunResult run = RunGame({"--headless", "--play-at-once", "--quiet", "--data-dir", Fresh("d").string(), "--frames", "315"});
    ::unsetenv("LD_DEBUG");
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const std::vector<std::string> lines = Lines(run.output);
    EXPECT_EQ(PlacedAt(lines, "World1/Level1"), 314) << run.output;
    // SDL2 and everything it brings (X11, Wayland, the sound servers) come only with a window, a
    // screenshot or sound; the layout measures text with FreeType.
    std::vector<std::string> unused = {"libcurl", "libSDL2", "libX11", "libpulse"};
    if (ROLLINGBALL_STATIC_CRYPTO) unused.push_back("libcrypto");
    for (const auto& lib : unused) {
        const int at = Find(lines, "file=" + lib);
        EXPECT_EQ(at, -1) << lib << " was loaded: " << (at >= 0 ? lines[static_cast<std::size_t>(at)] : "");
    }
    EXPECT_NE(Find(lines, "file=libfreetype"), -1) << "the loader's list was not read";
}

// Shipped content the game cannot start without: said in the log, and the run ends at once with a
// code of its own instead of a loading screen that waits until the time runs out.
TEST_F(EndToEnd, BrokenShippedContentEndsTheRunWithAClearMessage) {
    struct Case {
        const char* what;
        const char* file;  // under the content folder; cut to its first half, or removed
        bool remove;
        const char* says;
    };
    const Case cases[] = {
        {"cut main scene", "scenes/main.json", false, "the game cannot start: the main scene 'scene-main' cannot be read"},
        {"missing loading scene", "scenes/loading.json", true, "the game cannot start: the loading scene 'scene-loading'"},
        {"cut game configuration", "config/game.json", false,
         "the game cannot start: the game configuration 'config-game' cannot be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string n = std::to_string(&c - cases);
        const fs::path assets = Fresh("assets-" + n);
        fs::copy(GAME_ASSETS_DIR, assets, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const fs::path victim = assets / c.file;
        if (c.remove) {
            fs::remove(victim);
        } else {
            std::ifstream in(victim);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::ofstream(victim, std::ios::trunc) << text.substr(0, text.size() / 2);
        }
        RunResult r = RunGame({"--headless", "--quiet", "--data-dir", Fresh("data-" + n).string(),
                               "--assets", assets.string(), "--seconds", "60"});
        EXPECT_EQ(r.exitCode, 3) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("opening the"), std::string::npos) << r.output;  // no content was opened
    }
}

// A game left running on a saved folder, its output read line by line.
class RunningGame {
public:
    explicit RunningGame(const std::vector<std::string>& args) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(fds[1], 1);
            ::dup2(fds[1], 2);
            ::close(fds[0]);
            ::close(fds[1]);
            std::vector<char*> argv{const_cast<char*>(ROLLINGBALL_EXE)};
            for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(ROLLINGBALL_EXE, argv.data());
            ::_exit(127);
        }
        ::close(fds[1]);
        fd_ = fds[0];
    }
    ~RunningGame() {
        if (pid_ > 0) Kill();
        if (fd_ >= 0) ::close(fd_);
    }
    // Reads until a line holds `what` (true) or the game ends or 120 s pass (false).
    bool WaitFor(const std::string& what) {
        for (;;) {
            if (output.find(what) != std::string::npos) return true;
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 120000) <= 0) return false;
            char buf[4096];
            const ssize_t n = ::read(fd_, buf, sizeof buf);
            if (n <= 0) return false;
            output.append(buf, static_cast<std::size_t>(n));
        }
    }
    void Kill() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
    std::string output;

private:
    pid_t pid_ = -1;
    int fd_ = -1;
};

// One saved folder, one running game: a second start on a folder in use is refused with its own
// exit code and changes nothing of the first game's progress; once the first has ended, or was
// killed, the next start plays.
TEST_F(EndToEnd, ASecondGameOnASavedFolderInUseIsRefusedAndTheFirstKeepsItsProgress) {
    const fs::path data = Fresh("shared");
    PrefStore::OpenDirectory(data.string());
    PrefStore::SetInt(DataKey::USER_COIN, 1000);
    PrefStore::Close();
    {
        // Headless, the home steps thousands of frames a second: this one outlasts the second start.
        RunningGame first({"--headless", "--quiet", "--home", "--data-dir", data.string(), "--seconds", "10000000"});
        ASSERT_TRUE(first.WaitFor("opening the home content")) << first.output;
        RunResult second = PlayFirstLevel(data);
        EXPECT_EQ(second.exitCode, 4) << second.output;
        EXPECT_NE(second.output.find("the game cannot start: the saved game in '" + data.string() +
                                     "' is in use by another running game (process "),
                  std::string::npos)
            << second.output;
        EXPECT_EQ(second.output.find("level started"), std::string::npos) << second.output;
        EXPECT_EQ(first.output.find("the game cannot start"), std::string::npos) << first.output;
    }
    Saved kept = ReadSaved(data);
    EXPECT_EQ(kept.coin, 1000);
    EXPECT_EQ(kept.star, 0);
    EXPECT_EQ(kept.mapLevel, -1) << "the refused start played a level";

    // A killed game's lock goes with it.
    {
        RunningGame killed({"--headless", "--quiet", "--home", "--data-dir", data.string(), "--seconds", "10000000"});
        ASSERT_TRUE(killed.WaitFor("opening the home content")) << killed.output;
        killed.Kill();
    }
    RunResult next = PlayFirstLevel(data);
    EXPECT_EQ(next.exitCode, 0) << next.output;
    const Saved played = ReadSaved(data);
    EXPECT_GT(played.coin, 1000) << next.output;
    EXPECT_EQ(played.mapLevel, 1) << next.output;
}

TEST(EndToEndCommandLine, HelpAndBadOptions) {
    RunResult help = RunGame({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    for (const char* opt : {"--headless", "--script", "--exit-after-levels", "--data-dir", "--screenshot", "--seed"})
        EXPECT_NE(help.output.find(opt), std::string::npos) << opt;

    struct Bad {
        std::vector<std::string> args;
        const char* says;
    };
    const Bad bad[] = {
        {{"--exit-after-levels", "0"}, "--exit-after-levels takes a whole number"},
        {{"--exit-after-levels", "two"}, "--exit-after-levels takes a whole number"},
        {{"--exit-after-levels"}, "--exit-after-levels needs"},
        {{"--frames", "-3"}, "--frames takes a whole number"},
        {{"--nonsense"}, "unknown option '--nonsense'"},
        // A time with no frame count (the frame loop would cast it) is refused, not run.
        {{"--seconds", "1e300"}, "--seconds takes a number from 0 to"},
        {{"--seconds", "inf"}, "--seconds takes a number from 0 to"},
        {{"--seed", "-1"}, "--seed takes a whole number"},
        {{"--seed", "lucky"}, "--seed takes a whole number"},
    };
    for (const Bad& b : bad) {
        RunResult r = RunGame(b.args, false);  // the command line exactly as given
        EXPECT_EQ(r.exitCode, 2) << b.args[0];
        EXPECT_NE(r.output.find(b.says), std::string::npos) << r.output;
    }
}

// A player's start seeds the random draws from the system, so two starts meet different spins and
// offers; a scripted run keeps the fixed seed, and --seed names one.
TEST_F(EndToEnd, APlayersStartDrawsItsOwnSeedAndAScriptedRunKeepsTheFixedOne) {
    auto seedOf = [](const RunResult& r) {
        std::smatch m;
        return std::regex_search(r.output, m, std::regex(R"(random seed (\d+) \(([^)]*)\))")) ? m[1].str() + " " + m[2].str()
                                                                                               : std::string("none");
    };
    const std::vector<std::string> player = {"--headless", "--quiet", "--frames", "2"};
    std::vector<std::string> a = player, b = player;
    a.insert(a.end(), {"--data-dir", Fresh("seed-a").string()});
    b.insert(b.end(), {"--data-dir", Fresh("seed-b").string()});
    const std::string first = seedOf(RunGame(a, false)), second = seedOf(RunGame(b, false));
    EXPECT_NE(first.find("from the system"), std::string::npos) << first;
    EXPECT_NE(first, second);

    const fs::path script = root / "tap.script";
    std::ofstream(script) << "t=1.00 tap Space\n";
    std::vector<std::string> scripted = player;
    scripted.insert(scripted.end(), {"--data-dir", Fresh("seed-c").string(), "--script", script.string()});
    EXPECT_EQ(seedOf(RunGame(scripted, false)), "1234 fixed for a scripted run");
    std::vector<std::string> named = scripted;
    named.insert(named.end(), {"--seed", "987654321"});
    EXPECT_EQ(seedOf(RunGame(named, false)), "987654321 from --seed");
}

} // namespace

// A player with coins boots to the home, opens the skin store, buys a coin skin on the Coin tab,
// closes the store and plays: the level starts with the bought skin worn.
TEST_F(EndToEnd, ASkinBoughtInTheStoreIsWornInTheNextLevel) {
    fs::path dir = Fresh("skin");
    fs::path services = root / "services.json";
    std::ofstream(services) << R"({"remote.fetch": "ok", "remote.values": {"FORCE_PLAY_BEGIN": false, "SHOW_APP_OPEN": false}})";
    RunResult first = RunGame({"--headless", "--quiet", "--data-dir", dir.string(), "--services", services.string(), "--seconds", "2"});
    ASSERT_EQ(first.exitCode, 0) << first.output;
    PrefStore::OpenDirectory(dir.string());
    PrefStore::SetInt(DataKey::USER_COIN, 1200);
    PrefStore::Close();
    // Screen points, y up (960x540): SKINS, the Coin tab, the 1000-coin skin, BUY, close, PLAY.
    fs::path script = root / "skin.script";
    std::ofstream(script) << "t=9 pointer down 0 895 311\nt=9.1 pointer up 0 895 311\n"
                             "t=10.5 pointer down 0 323 431\nt=10.6 pointer up 0 323 431\n"
                             "t=11.5 pointer down 0 272 355\nt=11.6 pointer up 0 272 355\n"
                             "t=12.5 pointer down 0 219 99\nt=12.6 pointer up 0 219 99\n"
                             "t=13.5 pointer down 0 822 450\nt=13.6 pointer up 0 822 450\n"
                             "t=15 pointer down 0 435 75\nt=15.1 pointer up 0 435 75\n";
    RunResult run = RunGame({"--headless", "--quiet", "--home", "--data-dir", dir.string(), "--services", services.string(), "--script",
                             script.string(), "--seconds", "20", "--exit-after-levels", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto lines = Lines(run.output);
    const int store = Find(lines, "popup 0 opened");
    const int bought = Find(lines, "skin store: bought skin 13 for 1000 coins", store);
    const int started = Find(lines, "level started World1/Level1", bought);
    EXPECT_GE(store, 0) << run.output;
    EXPECT_GE(bought, 0) << run.output;
    EXPECT_GE(started, 0) << run.output;
    PrefStore::OpenDirectory(dir.string());
    EXPECT_EQ(PrefStore::GetString(DataKey::CURRENT_SKIN), "13");
    EXPECT_EQ(PrefStore::GetInt(DataKey::USER_COIN, -1), 200);
    PrefStore::Close();
}

// The pet room under the mouse: the home's button, the bowl bought with leaves, its first task
// begun with stars and the room left; what was spent and begun is saved.
TEST_F(EndToEnd, ThePetRoomOpensFromTheHomeAndTheMouseBuysTheBowlAndBeginsItsTask) {
    fs::path dir = Fresh("pet-room");
    PrefStore::OpenDirectory(dir.string());
    PrefStore::SetInt(DataKey::MAP_LEVEL, 8);  // past the level that shows the pet-room button
    PrefStore::SetInt(DataKey::USER_COIN_STAR, 5);
    PrefStore::Close();
    fs::path script = root / "pet-room.script";
    // Screen points have y up from the bottom (960x540): PET ROOM, the bowl's leaf price, its star price, BACK.
    std::ofstream(script) << "t=8.5 pointer down 0 65 373\nt=8.6 pointer up 0 65 373\n"
                             "t=9.5 pointer down 0 310 115\nt=9.6 pointer up 0 310 115\n"
                             "t=12.5 pointer down 0 310 115\nt=12.6 pointer up 0 310 115\n"
                             "t=15 pointer down 0 45 510\nt=15.1 pointer up 0 45 510\n";
    RunResult run = RunGame({"--headless", "--quiet", "--home", "--data-dir", dir.string(), "--script", script.string(), "--seconds", "17"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Find(Lines(run.output), "[error]"), -1) << run.output;
    PrefStore::OpenDirectory(dir.string());
    EXPECT_EQ(PrefStore::GetInt(DataKey::PET_ROOM_DECOR_CLICKED), 1);
    EXPECT_EQ(PrefStore::GetInt("map-object-decor-garden-1Eatgarden-bowl"), 1) << run.output;
    EXPECT_EQ(PrefStore::GetInt(DataKey::USER_COIN_LEAF, -1), 3) << "the bowl's two leaves of the five a player starts with";
    EXPECT_EQ(PrefStore::GetInt(DataKey::USER_COIN_STAR, -1), 4) << "the bed's star for the bowl's first task";
    EXPECT_TRUE(PrefStore::HasKey("cooldown-task-pet-garden-1Eat"));
    PrefStore::Close();
}

// Every boss level as the README plays it: the built game opened at once at that level on a fresh
// saved game, its input script wins the fight and brings the ball home, and the level stores
// three stars and no more.
struct BossLevel {
    int world, level;  // 0-based, as the progress keys count
    const char* path;
};

void PrintTo(const BossLevel& b, std::ostream* os) { *os << b.path; }

class EndToEndBoss : public EndToEnd, public ::testing::WithParamInterface<BossLevel> {};

TEST_P(EndToEndBoss, TheScriptWinsTheFightInTheBuiltGame) {
    const BossLevel& b = GetParam();
    std::string name = b.path;
    std::replace(name.begin(), name.end(), '/', '-');
    const std::string script = std::string(GAME_SOURCE_DIR) + "/tests/scripts/" + name + ".script";
    ASSERT_TRUE(fs::exists(script)) << script;
    const fs::path data = Fresh(name);
    PrefStore::OpenDirectory(data.string());
    PrefStore::SetInt(DataKey::WORLD_LEVEL, b.world);
    PrefStore::SetInt(DataKey::MAP_LEVEL, b.level);
    PrefStore::Close();
    RunResult run = RunGame({"--headless", "--quiet", "--play-at-once", "--data-dir", data.string(), "--script", script, "--seconds", "150"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const auto lines = Lines(run.output);
    const int started = Find(lines, std::string("level started ") + b.path);
    const int holds = Find(lines, std::string("level ") + b.path + " holds", started);
    const int home = Find(lines, std::string("home reached in ") + b.path, started);
    const int complete = Find(lines, std::string("level complete ") + b.path, home);
    ASSERT_GE(started, 0) << run.output;
    ASSERT_GE(holds, 0) << run.output;
    ASSERT_GE(home, 0) << b.path << ": the script did not win the fight and bring the ball home\n" << run.output;
    ASSERT_GE(complete, 0) << run.output;
    EXPECT_NE(lines[static_cast<std::size_t>(complete)].find("stars 3"), std::string::npos) << lines[static_cast<std::size_t>(complete)];
    PrefStore::OpenDirectory(data.string());
    const auto points = game::ConfigLoader::LoadPoints(b.world);
    PrefStore::Close();
    // A fresh saved game started at the boss holds the level's points as the list's one entry.
    ASSERT_EQ(points.size(), 1u) << b.path;
    EXPECT_EQ(points[0], 3) << b.path;
}

INSTANTIATE_TEST_SUITE_P(Bosses, EndToEndBoss,
                         ::testing::Values(BossLevel{0, 9, "World1/Level10_BossSnail"}, BossLevel{1, 9, "World2/Level10_BossBFF"},
                                           BossLevel{2, 9, "World3/Level10_BossCrab"}, BossLevel{3, 6, "World4/Level7_BossNewCrab"},
                                           BossLevel{3, 9, "World4/Level10_BossMushroom"}, BossLevel{4, 8, "World5/Level9_BossUnderground"},
                                           BossLevel{4, 9, "World5/Level10_BossTurtle"}, BossLevel{5, 3, "World6/Level4_BossViking"},
                                           BossLevel{5, 7, "World6/Level8_BossVikingMother"}, BossLevel{5, 9, "World6/Level10_BossUFO"},
                                           BossLevel{6, 4, "World7/Level5_BossWizard"}, BossLevel{6, 6, "World7/Level7_BossCottonCandy"},
                                           BossLevel{6, 8, "World7/Level9_BossGhost"}, BossLevel{6, 9, "World7/Level10_BossRock"}),
                         [](const ::testing::TestParamInfo<BossLevel>& i) {
                             std::string n = i.param.path;
                             std::replace(n.begin(), n.end(), '/', '_');
                             return n;
                         });

// The ride modes as a player reaches them: the home first introduces Run and Fly (their icons fly
// into SPIN), then the lucky spin's wheel is turned with a ticket, which earns the mega spin, until
// the mega wheel's prize is a Run or a Fly level; that level starts at once, its script (moved to
// when the level is in place) rides it to the home ahead of the wolf, the result shows at the home
// and the mode's progress steps on; the spins go on from the home until a Run and a Fly level have
// both been ridden. The game's random source is seeded, so the prizes are found by probes: the same
// input so far plus more rounds, of which only the next level's start is read.
TEST_F(EndToEnd, TheMegaSpinsRunAndFlyLevelsAreRiddenFromTheHomeToTheirResult) {
    const fs::path data = Fresh("ride");
    PrefStore::OpenDirectory(data.string());
    PrefStore::SetInt(DataKey::WORLD_LEVEL, 1);
    PrefStore::SetInt(DataKey::MAP_LEVEL, 3);  // past the level that shows the lucky spin
    PrefStore::SetInt(DataKey::SPIN_QUANTITY, 40);
    PrefStore::Close();
    // Where a level stands in a run that opens it at once: the ride scripts are timed that way.
    RunResult direct = RunGame({"--headless", "--quiet", "--play-at-once", "--data-dir", Fresh("direct").string(), "--exit-after-levels", "1",
                                "--seconds", "60"});
    const long long atOnce = PlacedAt(Lines(direct.output), "World1/Level1");
    ASSERT_GT(atOnce, 0) << direct.output;

    // Screen points have y up from the bottom (960x540): SPIN on the home, the wheel's SPIN, the
    // result's "no thanks" or "GOT IT", MEGA SPIN. A round turns both wheels, 16 s apart; the mega
    // result is put away unless it started a level.
    auto click = [](std::ostream& o, double t, int x, int y) {
        o << "t=" << t << " pointer down 0 " << x << " " << y << "\nt=" << t + 0.1 << " pointer up 0 " << x << " " << y << "\n";
    };
    auto rounds = [&](double open, int n, bool lastPutAway) {
        std::ostringstream o;
        click(o, open, 895, 435);
        double t = open + 1;
        for (int i = 0; i < n; ++i, t += 16) {
            click(o, t, 323, 110);
            click(o, t + 7, 560, 171);
            click(o, t + 8, 679, 109);
            if (i + 1 < n || lastPutAway) click(o, t + 15, 560, 171);
        }
        return o.str();
    };
    auto copyOf = [&](const std::string& name) {
        const fs::path d = Fresh(name);
        fs::copy(data, d, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return d;
    };
    constexpr int kRounds = 12;
    std::string played;  // the input so far: rounds and rides
    double open = 14.5;  // when SPIN is pressed next on the home
    std::vector<std::string> ridden;
    bool run = false, fly = false;
    RunResult last;
    for (int stage = 0; stage < 5 && !(run && fly); ++stage) {
        const std::string tag = std::to_string(stage);
        const fs::path probeScript = root / ("probe" + tag + ".script");
        std::ofstream(probeScript) << played << rounds(open, kRounds, true);
        RunResult probe = RunGame({"--headless", "--quiet", "--home", "--data-dir", copyOf("probe" + tag).string(), "--script", probeScript.string(),
                                   "--seconds", std::to_string(open + 1 + 16 * kRounds)});
        ASSERT_EQ(probe.exitCode, 0) << probe.output;
        const auto probeLines = Lines(probe.output);
        int at = -1;
        for (std::size_t k = 0; k <= ridden.size(); ++k) at = Find(probeLines, "level started ", at + 1);
        std::smatch m;
        ASSERT_GE(at, 0) << "no Run or Fly prize in " << kRounds << " mega spins\n" << probe.output;
        const std::string& startedLine = probeLines[static_cast<std::size_t>(at)];
        ASSERT_TRUE(std::regex_search(startedLine, m, std::regex(R"(level started ((Run|Fly)/Level\d))"))) << startedLine;
        const std::string level = m[1];
        const long long placed = PlacedAt(std::vector<std::string>(probeLines.begin() + at, probeLines.end()), level);
        ASSERT_GT(placed, 0) << probe.output;
        // The mega spin of the round that starts the level is pressed 8 s into it, and the level
        // is in place some seconds later.
        const int n = static_cast<int>((placed / 60.0 - open - 1 - 8) / 16) + 1;
        std::string file = level;
        std::replace(file.begin(), file.end(), '/', '-');
        std::ifstream in(std::string(GAME_SOURCE_DIR) + "/tests/scripts/" + file + ".script");
        const std::string ride((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(ride.empty()) << file;
        played += rounds(open, n, false) + Shifted(ride, placed - atOnce);

        // The input so far, played on until the home is back after the ride.
        const fs::path script = root / ("played" + tag + ".script");
        std::ofstream(script) << played;
        last = RunGame({"--headless", "--quiet", "--home", "--data-dir", copyOf("played" + tag).string(), "--script", script.string(), "--seconds",
                        std::to_string(placed / 60.0 + 40)});
        ASSERT_EQ(last.exitCode, 0) << last.output;
        const auto lines = Lines(last.output);
        int started = -1;
        for (std::size_t k = 0; k <= ridden.size(); ++k) started = Find(lines, "level started ", started + 1);
        ASSERT_GE(started, 0) << last.output;
        ASSERT_NE(lines[static_cast<std::size_t>(started)].find(level), std::string::npos) << "the same input did not start " << level << "\n"
                                                                                         << last.output;
        const int reached = Find(lines, "home reached in " + level, started);
        const int complete = Find(lines, "level complete " + level, reached);
        const int back = Find(lines, "opening the home content", complete);
        ASSERT_GE(reached, 0) << level << ": the script did not ride to the home\n" << last.output;
        ASSERT_GE(complete, 0) << last.output;
        ASSERT_GE(back, 0) << level << ": no home after the ride\n" << last.output;
        EXPECT_EQ(Find(lines, "[error]"), -1) << last.output;
        long long home = 0;
        ASSERT_TRUE(std::regex_search(lines[static_cast<std::size_t>(reached)], m, std::regex(R"(at frame (\d+))")));
        home = std::stoll(m[1]);
        open = home / 60.0 + 11;  // the home is back and its result shown
        ridden.push_back(level);
        (level.rfind("Run/", 0) == 0 ? run : fly) = true;
    }
    EXPECT_TRUE(run) << "no Run level was ridden";
    EXPECT_TRUE(fly) << "no Fly level was ridden";
    // The whole input once more on the saved game itself: each mode's progress stepped on once
    // for each level of it ridden.
    const fs::path script = root / "all.script";
    std::ofstream(script) << played;
    RunResult all = RunGame({"--headless", "--quiet", "--home", "--data-dir", data.string(), "--script", script.string(), "--seconds", std::to_string(open + 2)});
    ASSERT_EQ(all.exitCode, 0) << all.output;
    const auto count = [&](const char* mode) {
        return static_cast<int>(std::count_if(ridden.begin(), ridden.end(), [&](const std::string& l) { return l.rfind(mode, 0) == 0; }));
    };
    PrefStore::OpenDirectory(data.string());
    EXPECT_EQ(PrefStore::GetInt(DataKey::RUN_MAP_LEVEL, 0), count("Run/") % 3);
    EXPECT_EQ(PrefStore::GetInt(DataKey::FLY_MAP_LEVEL, 0), count("Fly/") % 3);
    PrefStore::Close();
}
