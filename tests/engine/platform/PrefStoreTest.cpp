/*
 * Exercises PrefStore on a real SQLite file in a temporary folder: typed reads and writes, the
 * moments they are committed, and what opening does with a file that is damaged, foreign,
 * unwritable or empty. A write can be read back at once and leaves the store dirty until a commit,
 * which comes at the end of a frame, on Save, on pause, on quit or on Close. The store is static,
 * so the fixture opens it on its own folder and closes it after each test. Tests that change the
 * file from outside close the store first, and many outcomes are read from the captured log.
 */
#include "engine/platform/PrefStore.h"
#include "tests/engine/platform/TempDir.h"
#include "tests/support/EngineFixture.h"

#include <csignal>
#include <fstream>
#include <poll.h>
#include <sys/resource.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using eng::PrefStore;

namespace {

class PrefStoreTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PrefStore::OpenDirectory(dir.str());
    }
    // The store is closed before the engine goes down and before the folder member is destroyed.
    void TearDown() override {
        PrefStore::Close();
        EngineTest::TearDown();
    }
    // After this, reads come from what reached the file and not from values held in memory. Close
    // commits pending writes, so no Save is needed before it.
    void Reopen() {
        PrefStore::Close();
        PrefStore::OpenDirectory(dir.str());
    }
    std::string File() const { return (dir / PrefStore::kFileName).string(); }
    // Writes a row straight into the file, the way a damaged or foreign writer would leave it.
    void RawRow(const std::string& key, int type, const char* value) {
        // The store must be closed while another connection writes, and opened again afterwards so
        // that it loads the new row.
        PrefStore::Close();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1, &st, nullptr);
        sqlite3_bind_text(st, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(st, 2, type);
        // The value is bound as text whatever the type column says, which is how a row marked as
        // an integer can hold "12abc". SQLITE_TRANSIENT makes SQLite take its own copy.
        sqlite3_bind_text(st, 3, value, -1, SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_finalize(st);
        sqlite3_close(db);
        PrefStore::OpenDirectory(dir.str());
    }
    test::TempDir dir;
};

TEST_F(PrefStoreTest, WritesAreVisibleAtOnceAndCommittedAtTheFramesEnd) {
    PrefStore::SetInt("user-coin", 250);
    PrefStore::SetFloat("volume", 0.25f);
    PrefStore::SetString("skins", "a,b");
    EXPECT_EQ(PrefStore::GetInt("user-coin"), 250);
    EXPECT_FLOAT_EQ(PrefStore::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PrefStore::GetString("skins"), "a,b");
    EXPECT_TRUE(PrefStore::Dirty());
    EXPECT_EQ(PrefStore::CommitCount(), 0);

    Frames(1);
    EXPECT_FALSE(PrefStore::Dirty());
    // Three writes in one frame make one commit.
    EXPECT_EQ(PrefStore::CommitCount(), 1);
    Frames(3);  // frames without writes commit nothing
    EXPECT_EQ(PrefStore::CommitCount(), 1);

    Reopen();
    EXPECT_EQ(PrefStore::GetInt("user-coin"), 250);
    EXPECT_FLOAT_EQ(PrefStore::GetFloat("volume"), 0.25f);
    EXPECT_EQ(PrefStore::GetString("skins"), "a,b");
}

TEST_F(PrefStoreTest, PauseAndQuitCommit) {
    PrefStore::SetInt("a", 1);
    // No frame is stepped in this test, so the commit has to come from the pause itself, and the
    // second one from the quit.
    eng::Runtime::ApplicationPause(true);
    EXPECT_FALSE(PrefStore::Dirty());
    PrefStore::SetInt("b", 2);
    eng::Runtime::ApplicationQuit();
    EXPECT_FALSE(PrefStore::Dirty());
    EXPECT_EQ(PrefStore::CommitCount(), 2);
}

TEST_F(PrefStoreTest, ABatchCommitsItsWritesOnceWhenItEnds) {
    {
        PrefStore::Batch outer;
        PrefStore::SetInt("user-coin", 1);
        // Inside a batch, Save does not commit. It is held back until the outermost batch ends, so
        // the end of the inner one commits nothing either.
        PrefStore::Save();
        {
            PrefStore::Batch inner;
            PrefStore::SetInt("user-heart", 2);
            PrefStore::Save();
        }
        PrefStore::DeleteKey("spin-counter");
        PrefStore::Save();
        EXPECT_EQ(PrefStore::CommitCount(), 0);  // held until the outermost batch ends
        EXPECT_EQ(PrefStore::GetInt("user-heart"), 2);
    }
    EXPECT_EQ(PrefStore::CommitCount(), 1);
    EXPECT_FALSE(PrefStore::Dirty());
    {
        PrefStore::Batch open;
        PrefStore::SetInt("user-star", 3);
        // The batch object outlives this close and reopen, so its destructor runs against the
        // newly opened store.
        Reopen();  // closing inside a batch still commits what it holds
    }
    EXPECT_EQ(PrefStore::GetInt("user-star"), 3);
}

TEST_F(PrefStoreTest, DeleteKeyAndDeleteAllSurviveAReopen) {
    PrefStore::SetInt("keep", 1);
    PrefStore::SetInt("drop", 2);
    // Puts "drop" into the file first, so the delete has to remove a stored row and not merely a
    // pending write.
    PrefStore::Save();
    PrefStore::DeleteKey("drop");
    EXPECT_FALSE(PrefStore::HasKey("drop"));
    Reopen();
    EXPECT_TRUE(PrefStore::HasKey("keep"));
    EXPECT_FALSE(PrefStore::HasKey("drop"));

    PrefStore::DeleteAll();
    PrefStore::SetInt("after", 3);  // written after the wipe in the same frame: kept
    // No frame has run since the wipe, so Close must commit the wipe and the later write in their
    // order.
    Reopen();
    EXPECT_FALSE(PrefStore::HasKey("keep"));
    EXPECT_EQ(PrefStore::GetInt("after"), 3);
}

TEST_F(PrefStoreTest, AwkwardKeysAndValuesRoundTrip) {
    // Each text serves both as a value and as part of a key, so quotes, line breaks and multi-byte
    // characters have to survive in both columns.
    const std::vector<std::string> texts = {
        "it's", "a\"b", "x,y,z", "'; DROP TABLE prefs; --", "Tiếng Việt", "日本語", "emoji 🎈", "", "line\nbreak", "a\tb",
    };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        PrefStore::SetString("key " + texts[i], texts[i]);
        PrefStore::SetInt("n-" + texts[i], static_cast<int>(i));
    }
    PrefStore::SetInt("min", INT32_MIN);
    PrefStore::SetInt("max", INT32_MAX);
    PrefStore::SetFloat("tiny", 1.17549435e-38f);
    PrefStore::SetFloat("third", 1.0f / 3.0f);
    Reopen();
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // The default "missing" tells a stored empty string from a key that was lost.
        EXPECT_EQ(PrefStore::GetString("key " + texts[i], "missing"), texts[i]);
        EXPECT_EQ(PrefStore::GetInt("n-" + texts[i], -1), static_cast<int>(i)) << texts[i];
    }
    EXPECT_EQ(PrefStore::GetInt("min"), INT32_MIN);
    EXPECT_EQ(PrefStore::GetInt("max"), INT32_MAX);
    // Compared exactly, not with a tolerance: the value column is text, so a float must be written
    // with enough digits to read back as the same number. This one is the smallest normal float.
    EXPECT_EQ(PrefStore::GetFloat("tiny"), 1.17549435e-38f);
    EXPECT_EQ(PrefStore::GetFloat("third"), 1.0f / 3.0f);
}

TEST_F(PrefStoreTest, WrongTypedOrDamagedValuesReadAsTheDefaultWithALogLine) {
    PrefStore::SetString("word", "hello");
    PrefStore::SetInt("number", 7);
    // Reading with the wrong type returns the caller's default and converts nothing: the integer 7
    // does not read as "7" or 7.0.
    EXPECT_EQ(PrefStore::GetInt("word", 5), 5);
    EXPECT_EQ(PrefStore::GetString("number", "d"), "d");
    EXPECT_FLOAT_EQ(PrefStore::GetFloat("number", 1.5f), 1.5f);
    EXPECT_EQ(log.Count("not an integer"), 1u);
    EXPECT_TRUE(log.Contains("not a string"));

    struct Case { const char* key; int type; const char* text; };
    // Type 0 marks an integer and 1 a float, while 7 is no known type. 99999999999 consists of
    // digits alone but is beyond 2147483647, the largest 32-bit integer.
    const Case damaged[] = {{"int-text", 0, "12abc"}, {"int-empty", 0, ""}, {"int-huge", 0, "99999999999"},
                            {"float-text", 1, "one"}, {"odd-type", 7, "1"}};
    for (auto& c : damaged) RawRow(c.key, c.type, c.text);
    // RawRow reopens the store for each row, so the log is cleared here to leave just the lines of
    // the reads below.
    log.Clear();
    EXPECT_EQ(PrefStore::GetInt("int-text", -3), -3);
    EXPECT_EQ(PrefStore::GetInt("int-empty", -3), -3);
    EXPECT_EQ(PrefStore::GetInt("int-huge", -3), -3);
    EXPECT_FLOAT_EQ(PrefStore::GetFloat("float-text", 2.5f), 2.5f);
    EXPECT_EQ(PrefStore::GetInt("odd-type", -3), -3);
    EXPECT_EQ(PrefStore::GetString("odd-type", "s"), "s");
    // Six reads, one line each. The row of unknown type is read twice, as an integer and as a
    // string, and logs both times.
    EXPECT_EQ(log.lines().size(), 6u);
    // A value that cannot be read does not remove its key.
    EXPECT_TRUE(PrefStore::HasKey("odd-type"));
}

TEST_F(PrefStoreTest, AFileThatIsNotADatabaseIsMovedAsideAndAFreshStoreStarts) {
    PrefStore::Close();
    { std::ofstream(File(), std::ios::binary) << std::string(5000, 'x') << "not a database at all"; }
    PrefStore::OpenDirectory(dir.str());
    EXPECT_TRUE(log.Contains("moved aside"));
    EXPECT_FALSE(PrefStore::HasKey("anything"));
    PrefStore::SetInt("fresh", 1);
    Reopen();
    EXPECT_EQ(PrefStore::GetInt("fresh"), 1);
    int aside = 0;
    for (auto& e : std::filesystem::directory_iterator(dir.str()))
        if (e.path().filename().string().find(".damaged-") != std::string::npos) ++aside;
    // Exactly one renamed file shows that the unreadable one was kept under another name instead
    // of being deleted.
    EXPECT_EQ(aside, 1);
}

TEST_F(PrefStoreTest, ATornDatabaseIsMovedAsideToo) {
    // 400 values of 200 characters are 80,000 bytes, so the file extends well past the stretch
    // overwritten below.
    for (int i = 0; i < 400; ++i) PrefStore::SetString("k" + std::to_string(i), std::string(200, 'v'));
    PrefStore::Close();  // checkpoints the WAL into the main file
    {
        std::fstream f(File(), std::ios::in | std::ios::out | std::ios::binary);
        // Writing starts at byte 4196 and ends before 12196. The header at the front stays whole,
        // so the file still looks like a database and the damage has to be found further in.
        f.seekp(4096 + 100);
        std::string junk(8000, '\xA5');
        f.write(junk.data(), static_cast<std::streamsize>(junk.size()));
    }
    PrefStore::OpenDirectory(dir.str());
    EXPECT_TRUE(log.Contains("moved aside"));
    PrefStore::SetInt("fresh", 2);
    Reopen();
    EXPECT_EQ(PrefStore::GetInt("fresh"), 2);
}

TEST_F(PrefStoreTest, AForeignDatabaseIsMovedAside) {
    PrefStore::Close();
    std::filesystem::remove(File());
    {
        sqlite3* db = nullptr;
        sqlite3_open(File().c_str(), &db);
        // The table has the expected name but other columns, so a check for the name alone would
        // accept it.
        sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, blob BLOB)", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    PrefStore::OpenDirectory(dir.str());
    EXPECT_TRUE(log.Contains("moved aside"));
    PrefStore::SetInt("fresh", 1);
    Reopen();
    EXPECT_EQ(PrefStore::GetInt("fresh"), 1);
}

// Trouble that is not damage (here a folder where the file should be) leaves everything in place
// and the session runs from memory.
TEST_F(PrefStoreTest, AStoreThatCannotBeOpenedIsLeftAlone) {
    PrefStore::Close();
    std::filesystem::remove(File());
    // A folder now stands at the path of the file. The text file inside shows afterwards that
    // nothing was moved or cleared.
    std::filesystem::create_directories(dir / PrefStore::kFileName);
    { std::ofstream(dir / PrefStore::kFileName / "keep.txt") << "x"; }
    PrefStore::OpenDirectory(dir.str());
    EXPECT_FALSE(log.Contains("moved aside"));
    EXPECT_TRUE(log.Contains("cannot be opened"));
    EXPECT_TRUE(std::filesystem::exists(dir / PrefStore::kFileName / "keep.txt"));
    PrefStore::SetInt("session-only", 1);
    EXPECT_EQ(PrefStore::GetInt("session-only"), 1);
    // Saving has only to return here, as this session has no file to write to.
    PrefStore::Save();
}

// A store that cannot be written still holds the saved game: it is read, and the session plays on
// from memory with one warning. Two ways to be unwritable: the file's header says so (which holds
// for root as well), and a read-only file in a read-only folder (only meaningful without root).
TEST_F(PrefStoreTest, AStoreThatCannotBeWrittenIsReadAndPlayedFromMemory) {
    for (const char* how : {"header", "permissions"}) {
        SCOPED_TRACE(how);
        const bool permissions = std::string(how) == "permissions";
        if (permissions && geteuid() == 0) continue;  // root writes whatever the mode bits say
        PrefStore::Close();
        std::filesystem::remove(File());
        PrefStore::OpenDirectory(dir.str());
        PrefStore::SetInt("user-coin", 900);
        PrefStore::SetString("current-skin", "12");
        PrefStore::Close();  // folds the WAL into the file
        if (permissions) {
            std::filesystem::permissions(File(), std::filesystem::perms::owner_read);
            // The folder keeps its execute bit, without which the file inside could not be reached
            // even for reading. Without the write bit SQLite cannot create its side files there.
            std::filesystem::permissions(dir.str(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        } else {
            std::fstream f(File(), std::ios::in | std::ios::out | std::ios::binary);
            // Byte 18 of a SQLite header is the write version of the file format: 1 for a rollback
            // journal, 2 for WAL.
            f.seekp(18);
            f.put(static_cast<char>(3));  // a write version above 2: readers only
        }
        log.Clear();
        PrefStore::OpenDirectory(dir.str());
        EXPECT_EQ(PrefStore::GetInt("user-coin"), 900);
        EXPECT_EQ(PrefStore::GetString("current-skin"), "12");
        EXPECT_TRUE(log.Contains("cannot be written; the saved game is loaded"));
        EXPECT_FALSE(log.Contains("not an error"));  // the reason is said, not SQLite's "no error"
        EXPECT_TRUE(log.Contains("cannot be opened for writing ("));
        EXPECT_FALSE(log.Contains("moved aside"));
        PrefStore::SetInt("user-coin", 950);
        // Steps frames with a write outstanding. A session played from memory must not log a
        // failed commit for it.
        eng::Runtime::StepFrames(3, 1.0f / 60.0f);
        EXPECT_EQ(PrefStore::GetInt("user-coin"), 950);
        EXPECT_EQ(log.Count("preference commit failed"), 0u);
        PrefStore::Close();
        if (permissions) {
            // Access is given back so that the file can be removed and the folder cleaned up
            // later.
            std::filesystem::permissions(dir.str(), std::filesystem::perms::owner_all);
            std::filesystem::permissions(File(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        }
        // Reads the file through a new backend: 950 lived in the session, while the file still
        // holds 900. In the header round the byte is restored only after this check.
        PrefStore::Open(std::make_unique<eng::SqlitePrefBackend>(File()));
        EXPECT_EQ(PrefStore::GetInt("user-coin"), 900) << "the file is left as it was";
        PrefStore::Close();
        if (!permissions) {
            std::fstream f(File(), std::ios::in | std::ios::out | std::ios::binary);
            f.seekp(18);
            // Puts back 2, the version for WAL.
            f.put(static_cast<char>(2));
        }
    }
    // Each round ends with the store closed, so it is opened again for TearDown.
    PrefStore::OpenDirectory(dir.str());
}

// A backend whose every commit fails, as on a full disk.
class FullDiskBackend : public eng::MemoryPrefBackend {
public:
    // Looks at none of its arguments and keeps nothing: the result depends on the flag alone,
    // which the test can switch while the store is using the backend.
    bool Commit(const std::vector<Row>&, const std::vector<std::string>&, bool) override { return !full; }
    bool full = true;
};

TEST_F(PrefStoreTest, CommitsThatKeepFailingAreReportedOnceAndStayPending) {
    auto backend = std::make_unique<FullDiskBackend>();
    // The pointer is taken before ownership moves to the store, and it is valid until the store
    // lets go of the backend in Close.
    FullDiskBackend* disk = backend.get();
    PrefStore::Open(std::move(backend));
    for (int frame = 0; frame < 10; ++frame) {
        PrefStore::SetInt("frame", frame);
        eng::Runtime::Step(1.0f / 60.0f);
    }
    // Each of the ten frames writes and fails to commit, yet one line is logged. The latest value
    // stays readable and pending.
    EXPECT_EQ(log.Count("preference commit failed"), 1u);
    EXPECT_EQ(PrefStore::GetInt("frame"), 9);
    EXPECT_TRUE(PrefStore::Dirty());
    disk->full = false;
    // With space available again, the same pending writes go through without being set a second
    // time.
    PrefStore::Save();
    EXPECT_FALSE(PrefStore::Dirty());
    PrefStore::Close();
    PrefStore::OpenDirectory(dir.str());
}

// A real store on a disk that fills up: a child process whose files may not grow past a limit
// plays a minute of frames, each writing, then the limit is lifted. The log holds one line when
// saving starts failing and one when it works again, and every value written is stored.
TEST_F(PrefStoreTest, AFullDiskIsLoggedOnceAndItsHeldValuesAreStoredWhenSpaceIsBack) {
    PrefStore::Close();
    PrefStore::OpenDirectory(dir.str());
    PrefStore::SetString("filler", std::string(20000, 'x'));
    // The store is closed before the fork because a SQLite connection must not be carried into a
    // child process.
    PrefStore::Close();  // folds the WAL in: the file is about 24 KB
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
        rlimit full{};
        getrlimit(RLIMIT_FSIZE, &full);
        // Only the soft limit is lowered. A process may raise that again up to its hard limit
        // without special rights, which the child relies on later.
        rlimit limited = full;
        limited.rlim_cur = 48 * 1024;
        log.Clear();
        PrefStore::OpenDirectory(dir.str());
        // The limit is set after opening, so the store starts normally and fails while running.
        // Exit code 2 sets this failure apart from a broken pipe write.
        if (setrlimit(RLIMIT_FSIZE, &limited) != 0) _exit(2);
        // 3600 frames of 200 characters are 720,000 bytes of values, far beyond the 48 KB (49,152
        // bytes) any one file may reach.
        for (int frame = 0; frame < 3600; ++frame) {
            PrefStore::SetString("frame-" + std::to_string(frame), std::string(200, 'v'));
            eng::Runtime::Step(1.0f / 60.0f);
        }
        const bool heldBack = PrefStore::Dirty();
        setrlimit(RLIMIT_FSIZE, &full);
        // These frames write nothing new, so the held values have to be stored by retries that the
        // frames make themselves.
        for (int frame = 0; frame < 60; ++frame) eng::Runtime::Step(1.0f / 60.0f);
        const bool stored = !PrefStore::Dirty();
        PrefStore::Close();
        // The first line of the report tells the two states, and each log line follows on a line
        // of its own.
        std::string report = std::string(heldBack ? "held" : "not-held") + (stored ? " stored" : " not-stored");
        for (const auto& line : log.lines()) report += "\n" + line;
        if (write(fds[1], report.data(), report.size()) != static_cast<ssize_t>(report.size())) _exit(1);
        // _exit skips destructors and the rest of the test run in the child, which shares the
        // folder with its parent.
        _exit(0);
    }
    // Without this the loop below would never see the end of the pipe, as the parent itself would
    // still hold a writing end.
    close(fds[1]);
    std::string report;
    char buf[4096];
    // The pipe is emptied before waiting for the child; the other way round, a report larger than
    // the pipe's buffer would block both.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) report.append(buf, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << report;
    std::vector<std::string> lines;
    // Splits at line breaks and also takes the last piece, which has none: "a\nb" gives "a" at 0
    // and "b" at 2, then at becomes 4, past the size of 3, and the loop ends.
    for (std::size_t at = 0, next; at <= report.size(); at = next + 1) {
        next = report.find('\n', at);
        if (next == std::string::npos) next = report.size();
        lines.push_back(report.substr(at, next - at));
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "held stored") << report;
    // One line of state and two from the log: saving began to fail, and saving works again.
    ASSERT_EQ(lines.size(), 3u) << report;
    EXPECT_NE(lines[1].find("preference commit failed: "), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("stores them as soon as the store takes writes again"), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("the disk refused a write to the store"), std::string::npos) << "said what happened";
    EXPECT_NE(lines[2].find("preference commits work again"), std::string::npos) << lines[2];
    PrefStore::OpenDirectory(dir.str());
    EXPECT_EQ(PrefStore::GetString("frame-0").size(), 200u);
    EXPECT_EQ(PrefStore::GetString("frame-3599").size(), 200u);
}

// A 'prefs' table of the right name whose shape takes no writes (a column more that must be set)
// would fail every commit of the run: it is moved aside like a damaged file.
TEST_F(PrefStoreTest, APrefsTableThatTakesNoWritesIsMovedAside) {
    PrefStore::Close();
    std::filesystem::remove(File());
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        // The extra column is NOT NULL and has no default, so an insert of key, type and value
        // alone breaks the constraint, although those three columns exist.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value TEXT NOT NULL, "
                               "owner TEXT NOT NULL)",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    PrefStore::OpenDirectory(dir.str());
    EXPECT_TRUE(log.Contains("takes no writes"));
    EXPECT_TRUE(log.Contains("moved aside"));
    PrefStore::SetInt("user-coin", 5);
    PrefStore::Save();
    EXPECT_EQ(log.Count("preference commit failed"), 0u);
    Reopen();
    EXPECT_EQ(PrefStore::GetInt("user-coin"), 5);
}

TEST_F(PrefStoreTest, AnEmptyFileIsReportedAndAFreshStoreStartsInIt) {
    PrefStore::Close();
    { std::ofstream(File(), std::ios::binary | std::ios::trunc); }
    // SQLite takes a file of length zero for a new, empty database, so opening it raises no error
    // by itself; the log line is what tells that a store may have been lost.
    PrefStore::OpenDirectory(dir.str());
    EXPECT_TRUE(log.Contains("is empty"));
    PrefStore::SetInt("fresh", 3);
    Reopen();
    EXPECT_EQ(PrefStore::GetInt("fresh"), 3);
}

// A store whose table was renamed is no store to read, but what it holds stays in the file.
TEST_F(PrefStoreTest, ARenamedTableIsReportedAndKept) {
    PrefStore::SetInt("user-coin", 900);
    PrefStore::Close();
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "ALTER TABLE prefs RENAME TO prefs_old", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    PrefStore::OpenDirectory(dir.str());
    EXPECT_TRUE(log.Contains("has no 'prefs' table (it holds 'prefs_old')"));
    EXPECT_FALSE(log.Contains("moved aside"));
    // The 900 in the renamed table must not be read, so the default comes back.
    EXPECT_EQ(PrefStore::GetInt("user-coin", -1), -1);
    PrefStore::SetInt("user-coin", 5);
    // Commits the 5 to a new 'prefs' table beside the old one. The query below then checks that
    // the old row still says 900.
    PrefStore::Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM prefs_old WHERE key = 'user-coin'", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "900");
    sqlite3_finalize(st);
    sqlite3_close(db);
    PrefStore::OpenDirectory(dir.str());
}

TEST_F(PrefStoreTest, CountsOutsideTheirRangeReadAsTheDefault) {
    // SetInt accepts any value; the range is applied when a count is read.
    PrefStore::SetInt("hearts", -5);
    PrefStore::SetInt("coins", 2147483647);
    PrefStore::SetInt("level", 40);
    EXPECT_EQ(PrefStore::GetCount("hearts", 3), 3);
    EXPECT_TRUE(log.Contains("pref 'hearts' holds -5, outside 0..2147483647: a damaged value; reading the default 3"));
    // The upper end belongs to the range, so the largest integer is a valid count.
    EXPECT_EQ(PrefStore::GetCount("coins", 0), 2147483647);
    // The stored 40 is outside 0..39 and gives the default 1, while the next line allows 40 and
    // gets it.
    EXPECT_EQ(PrefStore::GetInt("level", 1, 0, 39), 1);
    EXPECT_EQ(PrefStore::GetInt("level", 1, 0, 40), 40);
    EXPECT_EQ(PrefStore::GetCount("absent", 7), 7);
}

// The child writes one frame after another and reports each finished frame; it is killed in the
// middle of the stream. Every reported frame must be there, and no frame may be half there.
TEST_F(PrefStoreTest, AKilledProcessKeepsEveryFinishedFrame) {
    PrefStore::Close();
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        close(fds[0]);
        PrefStore::OpenDirectory(dir.str());
        for (int frame = 1; frame < 1000000; ++frame) {
            PrefStore::SetInt("frame", frame);
            // With the counter, each frame makes eleven writes that must land in one commit. The
            // keys carry the frame number, so a frame stored in part would show as a gap.
            for (int k = 0; k < 10; ++k) PrefStore::SetString("f" + std::to_string(frame) + "-" + std::to_string(k), "v");
            eng::Runtime::Step(1.0f / 60.0f);
            // Reported after Step has returned, when the frame's commit is done. The parent may
            // therefore expect every number it receives to be in the file.
            if (write(fds[1], &frame, sizeof frame) != sizeof frame) _exit(1);
        }
        _exit(0);
    }
    close(fds[1]);
    int lastReported = 0;
    while (lastReported < 300) {
        pollfd p{fds[0], POLLIN, 0};
        // Gives up after ten seconds without a report, so a child that hangs cannot hang the test.
        ASSERT_GT(poll(&p, 1, 10000), 0) << "child stopped reporting";
        int v = 0;
        ASSERT_EQ(read(fds[0], &v, sizeof v), static_cast<ssize_t>(sizeof v));
        lastReported = v;
    }
    // SIGKILL cannot be caught, so the child gets no chance to commit or to close the store.
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    // Drain what the child reported before it died.
    int v = 0;
    while (read(fds[0], &v, sizeof v) == static_cast<ssize_t>(sizeof v)) lastReported = v;
    close(fds[0]);
    // Confirms that the signal ended the child and that it did not exit by itself.
    ASSERT_TRUE(WIFSIGNALED(status));

    log.Clear();
    PrefStore::OpenDirectory(dir.str());
    EXPECT_FALSE(log.Contains("moved aside"));
    int frame = PrefStore::GetInt("frame");
    // The file may be ahead of the reports: a child killed between the commit of frame 345 and its
    // report leaves 345 stored and 344 as the last number read.
    EXPECT_GE(frame, lastReported);
    for (int f = 1; f <= frame; ++f)
        for (int k = 0; k < 10; ++k)
            ASSERT_TRUE(PrefStore::HasKey("f" + std::to_string(f) + "-" + std::to_string(k))) << f;
    // The counter and the ten strings share a commit, so nothing of the frame after the stored one
    // may be present.
    EXPECT_FALSE(PrefStore::HasKey("f" + std::to_string(frame + 1) + "-0"));
}

TEST(PrefStoreDirectory, DefaultFolderIsUnderTheUsersDataFolder) {
    setenv("XDG_DATA_HOME", "/tmp/xdg-here", 1);
    EXPECT_EQ(PrefStore::DefaultDirectory(), "/tmp/xdg-here/rollingball");
    // Without the variable the base folder depends on the user's environment, so just the game's
    // own folder name is looked for.
    unsetenv("XDG_DATA_HOME");
    EXPECT_NE(PrefStore::DefaultDirectory().find("rollingball"), std::string::npos);
}

} // namespace
