#include "engine/base/Log.h"
#include "engine/platform/PrefStore.h"

#include <chrono>
#include <cstring>
#include <filesystem>
#include <sqlite3.h>

namespace eng {
namespace {
namespace fs = std::filesystem;

// Moves a damaged store (with its WAL and shared-memory files) out of the way; returns the new name.
std::string MoveAside(const std::string& path) {
    auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                     std::chrono::system_clock::now().time_since_epoch()).count();
    std::string target = path + ".damaged-" + std::to_string(stamp);
    std::error_code ec;
    for (int n = 1; fs::exists(target, ec); ++n) target = path + ".damaged-" + std::to_string(stamp) + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    // A file that cannot be moved stays where it is: it may still hold the player's progress.
    if (ec) return {};
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code e2;
        if (fs::exists(path + suffix, e2)) fs::rename(path + suffix, target + suffix, e2);
    }
    return target;
}
} // namespace

SqlitePrefBackend::SqlitePrefBackend(std::string path) : path_(std::move(path)) {
    Opened first = OpenFile();
    if (first == Opened::Ok) return;
    if (first == Opened::Failed) {
        // Not damage (permissions, disk): leave the file where it is for the next start, and read
        // what it holds so the saved game still plays.
        Log::Error("preference file '{}' cannot be opened for writing ({}); what it holds is read", path_,
                   openError_.empty() ? (db_ ? ErrorText() : std::string("no handle")) : openError_);
        CloseFile();
        OpenReadOnly();
        return;
    }
    CloseFile();
    movedAside_ = MoveAside(path_);
    if (movedAside_.empty()) {
        Log::Error("preference file '{}' is damaged or not a database and cannot be moved aside; it is left as it is "
                   "and values this session will not be kept",
                   path_);
        return;
    }
    Log::Error("preference file '{}' is damaged or not a database; moved aside to '{}', starting a fresh store", path_,
               movedAside_);
    if (OpenFile() != Opened::Ok) {
        Log::Error("preference file '{}' cannot be created: {}", path_, db_ ? sqlite3_errmsg(db_) : "no handle");
        CloseFile();
    }
}

SqlitePrefBackend::~SqlitePrefBackend() { CloseFile(); }

std::string SqlitePrefBackend::ErrorText() const {
    if (!db_) return "no database handle";
    std::string text = sqlite3_errmsg(db_);
    const int code = sqlite3_extended_errcode(db_);
    const int primary = code & 0xFF;
    if (primary == SQLITE_IOERR || primary == SQLITE_FULL || primary == SQLITE_CANTOPEN) {
        // "disk I/O error" alone does not say that the disk is full or the file too large.
        const bool write = primary == SQLITE_FULL || code == SQLITE_IOERR_WRITE || code == SQLITE_IOERR_FSYNC ||
                           code == SQLITE_IOERR_TRUNCATE || code == SQLITE_IOERR_SHMSIZE;
        if (write) text = "the disk refused a write to the store (full, or the file at the size the system allows; " + text + ")";
        if (const int sys = sqlite3_system_errno(db_)) text += std::string(": ") + std::strerror(sys);
        text += " [code " + std::to_string(code) + "]";
    }
    return text;
}

bool SqlitePrefBackend::ExecQuiet(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

bool SqlitePrefBackend::Exec(const char* sql) {
    char* err = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        Log::Warning("preference store: '{}' failed: {}", sql, err ? err : sqlite3_errstr(rc));
        sqlite3_free(err);
        return false;
    }
    return true;
}

SqlitePrefBackend::Opened SqlitePrefBackend::OpenFile() {
    std::error_code sizeError;
    if (fs::is_regular_file(path_, sizeError) && fs::file_size(path_, sizeError) == 0 && !sizeError)
        Log::Warning("preference file '{}' is empty (a first save cut short?); starting a fresh store", path_);
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT ? Opened::Damaged : Opened::Failed;
    sqlite3_busy_timeout(db_, 2000);
    // Damage shows as these codes; anything else (a read-only file, a full disk) is not the file's fault.
    auto verdict = [](int code) {
        int primary = code & 0xFF;
        return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_SCHEMA || primary == SQLITE_ERROR
                   ? Opened::Damaged
                   : Opened::Failed;
    };
    // The check reads every page, so a file that is not a database or is torn fails here rather
    // than later in the middle of a frame.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr);
    if (rc != SQLITE_OK) return verdict(rc);
    bool healthy = false;
    rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(check, 0);
        healthy = text && std::string(reinterpret_cast<const char*>(text)) == "ok";
    }
    sqlite3_finalize(check);
    if (!healthy) return rc == SQLITE_ROW ? Opened::Damaged : verdict(rc);
    if (sqlite3_db_readonly(db_, "main") == 1) {
        openError_ = "the file or its folder is read-only";
        return Opened::Failed;
    }
    // WAL with NORMAL sync: a commit survives a killed process; the last one may be lost at power cut.
    if (!Exec("PRAGMA journal_mode=WAL") || !Exec("PRAGMA synchronous=NORMAL")) return verdict(sqlite3_errcode(db_));
    ReportMissingTable();
    if (!Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
              "value TEXT NOT NULL)"))
        return verdict(sqlite3_errcode(db_));
    // A table of another shape (a foreign file) fails to prepare these: treated as damage.
    if (sqlite3_prepare_v2(db_,
                           "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                           "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
                           -1, &upsert_, nullptr) != SQLITE_OK)
        return verdict(sqlite3_errcode(db_));
    if (sqlite3_prepare_v2(db_, "DELETE FROM prefs WHERE key = ?1", -1, &delete_, nullptr) != SQLITE_OK)
        return verdict(sqlite3_errcode(db_));
    // A table of this name but of another shape (a column more that must be filled, a check) takes
    // the statements and fails every write: one trial write, undone, finds it now.
    if (!Exec("SAVEPOINT shape_check")) return verdict(sqlite3_errcode(db_));
    static constexpr char kProbe[] = "\x01shape-check";
    sqlite3_bind_text(upsert_, 1, kProbe, -1, SQLITE_STATIC);
    sqlite3_bind_int(upsert_, 2, 0);
    sqlite3_bind_text(upsert_, 3, "0", -1, SQLITE_STATIC);
    const int probe = sqlite3_step(upsert_);
    const int probeCode = sqlite3_extended_errcode(db_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    Exec("ROLLBACK TO shape_check");
    Exec("RELEASE shape_check");
    if (probe != SQLITE_DONE) {
        Log::Error("preference file '{}': its 'prefs' table takes no writes ({})", path_, sqlite3_errstr(probeCode));
        const int primary = probeCode & 0xFF;
        return primary == SQLITE_CONSTRAINT || primary == SQLITE_MISMATCH ? Opened::Damaged : verdict(probeCode);
    }
    return Opened::Ok;
}

void SqlitePrefBackend::OpenReadOnly() {
    // A read-only folder leaves no room for the WAL's side files: then the file is read as it
    // stands (what the last session committed is in it, as its close folds the WAL in).
    std::string uri = "file:";
    for (char c : path_) {
        // The URI form reads '?', '#' and '%' as its own.
        if (c == '?' || c == '#' || c == '%') uri += c == '?' ? "%3f" : c == '#' ? "%23" : "%25";
        else uri += c;
    }
    for (const std::string& name : {uri + "?mode=ro", uri + "?mode=ro&immutable=1"}) {
        if (sqlite3_open_v2(name.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_FULLMUTEX, nullptr) ==
            SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            const bool readable = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs LIMIT 1", -1, &st, nullptr) == SQLITE_OK &&
                                  sqlite3_step(st) != SQLITE_ERROR;
            sqlite3_finalize(st);
            if (readable) {
                readOnly_ = true;
                return;
            }
        }
        CloseFile();
    }
}

void SqlitePrefBackend::ReportMissingTable() {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT name FROM sqlite_master WHERE type = 'table'", -1, &st, nullptr) != SQLITE_OK) return;
    std::string others;
    bool hasPrefs = false;
    while (sqlite3_step(st) == SQLITE_ROW) {
        const unsigned char* name = sqlite3_column_text(st, 0);
        std::string n = name ? reinterpret_cast<const char*>(name) : "";
        if (n == "prefs") hasPrefs = true;
        else others += (others.empty() ? "'" : ", '") + n + "'";
    }
    sqlite3_finalize(st);
    // The other tables are left as they are: whatever they hold is not dropped.
    if (!hasPrefs && !others.empty())
        Log::Error("preference file '{}' has no 'prefs' table (it holds {}); those tables are kept and a fresh 'prefs' "
                   "table starts",
                   path_, others);
}

void SqlitePrefBackend::CloseFile() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    upsert_ = delete_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    readOnly_ = false;
}

std::vector<PrefBackend::Row> SqlitePrefBackend::LoadAll() {
    std::vector<Row> rows;
    if (!db_) return rows;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &st, nullptr) != SQLITE_OK) {
        Log::Error("preference store: cannot read '{}': {}", path_, sqlite3_errmsg(db_));
        return rows;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(st, 0);
        if (!key) continue;
        int type = sqlite3_column_int(st, 1);
        const unsigned char* text = sqlite3_column_text(st, 2);
        Row r;
        r.key.assign(reinterpret_cast<const char*>(key), static_cast<std::size_t>(sqlite3_column_bytes(st, 0)));
        // An unknown type is kept as it is: every typed read then falls back to its default and says so.
        r.type = static_cast<Type>(type);
        if (text) r.text.assign(reinterpret_cast<const char*>(text), static_cast<std::size_t>(sqlite3_column_bytes(st, 2)));
        rows.push_back(std::move(r));
    }
    if (rc != SQLITE_DONE) Log::Error("preference store: reading '{}' stopped early: {}", path_, sqlite3_errmsg(db_));
    sqlite3_finalize(st);
    return rows;
}

bool SqlitePrefBackend::Commit(const std::vector<Row>& upserts, const std::vector<std::string>& deletes, bool deleteAll) {
    commitError_.clear();
    if (!db_ || readOnly_) {
        commitError_ = readOnly_ ? "the store is read-only" : "the store is not open";
        return false;
    }
    if (!ExecQuiet("BEGIN IMMEDIATE")) {
        commitError_ = ErrorText();
        return false;
    }
    bool ok = true;
    if (deleteAll) ok = ExecQuiet("DELETE FROM prefs");
    for (std::size_t i = 0; ok && i < deletes.size(); ++i) {
        sqlite3_reset(delete_);
        sqlite3_bind_text(delete_, 1, deletes[i].data(), static_cast<int>(deletes[i].size()), SQLITE_STATIC);
        ok = sqlite3_step(delete_) == SQLITE_DONE;
    }
    for (std::size_t i = 0; ok && i < upserts.size(); ++i) {
        const Row& r = upserts[i];
        sqlite3_reset(upsert_);
        sqlite3_bind_text(upsert_, 1, r.key.data(), static_cast<int>(r.key.size()), SQLITE_STATIC);
        sqlite3_bind_int(upsert_, 2, static_cast<int>(r.type));
        sqlite3_bind_text(upsert_, 3, r.text.data(), static_cast<int>(r.text.size()), SQLITE_STATIC);
        ok = sqlite3_step(upsert_) == SQLITE_DONE;
    }
    sqlite3_reset(upsert_);
    sqlite3_reset(delete_);
    sqlite3_clear_bindings(upsert_);
    sqlite3_clear_bindings(delete_);
    if (ok && ExecQuiet("COMMIT")) return true;
    // The store's owner logs this once, not every frame the disk stays full.
    commitError_ = ErrorText();
    // A failed write may have ended the transaction already: then there is nothing to undo.
    if (!sqlite3_get_autocommit(db_)) ExecQuiet("ROLLBACK");
    return false;
}

} // namespace eng
