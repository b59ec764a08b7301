// Writing a 100-key saved set and committing it through the preference store, beside the same rows
// written to SQLite directly in one transaction, in the same run. Reports both and their ratio.
#include "engine/platform/PrefStore.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Both sides write under these same key strings, built once before any timing starts. They also
// have to outlive the statement's bindings, which point into them rather than copying.
struct Keys {
    std::vector<std::string> names;
    Keys() {
        for (int i = 0; i < 100; ++i) names.push_back("saved-key-" + std::to_string(i));
    }
};

void Exec(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

// Each round times two adjacent spans on one clock: t0 to t1 for the store, t1 to t2 for plain
// SQLite. Only the first is reported as the iteration time; the second reaches the output through
// the counters.
void BM_SavedSetCommit(benchmark::State& state) {
    fs::path dir = fs::temp_directory_path() / ("rb-bench-prefs-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "store");
    eng::PrefStore::OpenDirectory((dir / "store").string());

    sqlite3* db = nullptr;
    sqlite3_open((dir / "direct.sqlite").c_str(), &db);
    Exec(db, "PRAGMA journal_mode=WAL");
    Exec(db, "PRAGMA synchronous=NORMAL");
    Exec(db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value TEXT NOT NULL)");
    sqlite3_stmt* up = nullptr;
    // Prepared once and reused for every row. In the first round the keys are new and the rows are
    // inserted; from the second on the conflict clause updates them in place, so the table stays
    // at 100 rows.
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                       "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                       -1, &up, nullptr);

    Keys keys;
    double storeSeconds = 0, directSeconds = 0;
    int round = 0;
    for (auto _ : state) {
        // The round number goes into every value, so each commit carries changed data: key 0 gets
        // 1, then 2, and key 1 gets 1.5, then 2.0.
        ++round;
        auto t0 = Clock::now();
        for (int i = 0; i < 100; ++i) {
            if (i % 3 == 0) eng::PrefStore::SetInt(keys.names[i], round + i);
            else if (i % 3 == 1) eng::PrefStore::SetFloat(keys.names[i], static_cast<float>(round) * 0.5f + i);
            else eng::PrefStore::SetString(keys.names[i], "list," + std::to_string(round + i));
        }
        // Save comes before t1 is read, so the commit is part of the store's time, as COMMIT is
        // part of the direct side's.
        eng::PrefStore::Save();
        auto t1 = Clock::now();
        Exec(db, "BEGIN IMMEDIATE");
        for (int i = 0; i < 100; ++i) {
            std::string text = i % 3 == 0 ? std::to_string(round + i)
                             : i % 3 == 1 ? std::to_string(static_cast<float>(round) * 0.5f + i)
                                          : "list," + std::to_string(round + i);
            // A stepped statement has to be reset before SQLite accepts new bindings.
            sqlite3_reset(up);
            sqlite3_bind_text(up, 1, keys.names[i].data(), static_cast<int>(keys.names[i].size()), SQLITE_STATIC);
            sqlite3_bind_int(up, 2, i % 3);
            // text dies at the end of this pass, hence SQLITE_TRANSIENT, which makes SQLite take
            // its own copy.
            sqlite3_bind_text(up, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            sqlite3_step(up);
        }
        Exec(db, "COMMIT");
        auto t2 = Clock::now();
        storeSeconds += std::chrono::duration<double>(t1 - t0).count();
        directSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    // sqlite3_close refuses a connection that still has unfinalized statements, so this comes
    // first.
    sqlite3_finalize(up);
    sqlite3_close(db);
    eng::PrefStore::Close();
    fs::remove_all(dir);

    double n = static_cast<double>(state.iterations());
    state.counters["store_us"] = storeSeconds / n * 1e6;
    state.counters["direct_us"] = directSeconds / n * 1e6;
    // Above 1 the store is the slower side: 300 us against 200 us gives 1.5.
    state.counters["ratio"] = directSeconds > 0 ? storeSeconds / directSeconds : 0;
}
BENCHMARK(BM_SavedSetCommit)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
