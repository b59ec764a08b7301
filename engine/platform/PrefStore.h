#pragma once
// The device's key-value preference store: integers, floats and strings by key. Reads see every
// write at once; what was written in a frame is committed at the end of that frame (and at every
// Save, pause and quit) in one transaction. A value of the wrong type reads as the default.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// Where committed values live. The SQLite backend is the real one; the memory backend serves tests
// that need no file.
class PrefBackend {
public:
    enum class Type { Int = 0, Float = 1, String = 2 };
    struct Row {
        std::string key;
        Type type;
        std::string text;  // the value as text (integers and floats in their shortest exact form)
    };
    virtual ~PrefBackend() = default;
    virtual std::vector<Row> LoadAll() = 0;
    // Writes (upserts) and deletes in one transaction; `deleteAll` first when set.
    virtual bool Commit(const std::vector<Row>& upserts, const std::vector<std::string>& deletes, bool deleteAll) = 0;
    // Why the last Commit failed, in words for the log (empty when unknown).
    virtual std::string CommitError() const { return {}; }
};

class MemoryPrefBackend : public PrefBackend {
public:
    MemoryPrefBackend() = default;
    explicit MemoryPrefBackend(std::vector<Row> rows) : rows_(std::move(rows)) {}
    std::vector<Row> LoadAll() override;
    bool Commit(const std::vector<Row>& upserts, const std::vector<std::string>& deletes, bool deleteAll) override;
    int commits = 0;

private:
    std::vector<Row> rows_;
};

// The store on a SQLite file in WAL mode: one table of key, type and value, every commit one
// transaction with bound parameters. A file that is not a database (or fails its check) is moved
// aside and a fresh store starts.
class SqlitePrefBackend : public PrefBackend {
public:
    explicit SqlitePrefBackend(std::string path);
    ~SqlitePrefBackend() override;
    SqlitePrefBackend(const SqlitePrefBackend&) = delete;
    SqlitePrefBackend& operator=(const SqlitePrefBackend&) = delete;

    bool ok() const { return db_ != nullptr && !readOnly_; }
    // The file can be read but not written (a read-only file or folder): LoadAll works, Commit fails.
    bool readOnly() const { return readOnly_; }
    const std::string& path() const { return path_; }
    // Where a damaged file was moved to, or empty.
    const std::string& movedAside() const { return movedAside_; }

    std::vector<Row> LoadAll() override;
    bool Commit(const std::vector<Row>& upserts, const std::vector<std::string>& deletes, bool deleteAll) override;
    std::string CommitError() const override { return commitError_; }

private:
    enum class Opened { Ok, Damaged, Failed };
    Opened OpenFile();
    void CloseFile();
    bool Exec(const char* sql);
    bool ExecQuiet(const char* sql);  // a commit's own steps: the store reports their failure once
    // SQLite's words for the last failure, with the system's when the disk refused.
    std::string ErrorText() const;
    void ReportMissingTable();
    void OpenReadOnly();
    std::string path_;
    std::string movedAside_;
    ::sqlite3* db_ = nullptr;
    ::sqlite3_stmt* upsert_ = nullptr;
    ::sqlite3_stmt* delete_ = nullptr;
    bool readOnly_ = false;
    std::string openError_;    // why the file could not be opened for writing
    std::string commitError_;  // why the last commit failed
};

class PrefStore {
public:
    // The file name of the store inside its folder.
    static constexpr const char* kFileName = "prefs.sqlite";
    // The user's data folder for the game ($XDG_DATA_HOME or ~/.local/share, then "rollingball").
    static std::string DefaultDirectory();

    // Opens the store on a backend (loads every committed value).
    static void Open(std::unique_ptr<PrefBackend> backend);
    // The store in `dir` (a SQLite file); the memory backend when dir is empty.
    static void OpenDirectory(const std::string& dir);
    static void Close();  // commits and closes
    static bool IsOpen();

    static int GetInt(const std::string& key, int def = 0);
    // A count or index that only makes sense in [min, max]: a value outside is damage, read as the
    // default with a warning.
    static int GetInt(const std::string& key, int def, int min, int max);
    // Something held a number of (coins, hearts, a best score): never negative.
    static int GetCount(const std::string& key, int def = 0);
    static float GetFloat(const std::string& key, float def = 0.0f);
    static std::string GetString(const std::string& key, const std::string& def = "");
    static void SetInt(const std::string& key, int v);
    static void SetFloat(const std::string& key, float v);
    static void SetString(const std::string& key, const std::string& v);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Commits now (or, inside a Batch, when the outermost Batch ends).
    static void Save();
    // Holds every Save back until it ends, so the writes of one user action land in one commit.
    class Batch {
    public:
        Batch();
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
    };
    // Called by the frame at its end: commits when anything was written.
    static void EndFrame();
    static bool Dirty();
    // Commits made since the store was opened (diagnostics and tests).
    static long long CommitCount();
};

} // namespace eng
