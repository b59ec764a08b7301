/*
 * Keeps typed preferences in an in-memory map and writes the changes through a PrefBackend.
 * Setters go through Put, which updates the map and marks the entry pending; DeleteKey and
 * DeleteAll note what to remove; Save hands these changes to the backend and forgets them only on
 * success. Getters read the map. The frame system saves at the end of each frame, so setters need
 * no explicit Save. One static PrefState and the count of open batches are shared by all of this,
 * without a lock.
 */
#include "engine/platform/PrefStore.h"

#include "engine/base/Log.h"
#include "engine/scene/Runtime.h"

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <vector>

namespace eng {
namespace {
// Numbers are kept as text beside their type, so a getter can refuse a value written as another
// type.
struct Value {
    PrefBackend::Type type{};
    std::string text;
    bool pending = false;  // written since the last commit
};
using Values = std::map<std::string, Value>;

// A Value's pending flag is true exactly while its node is in the pending list, and no key is both
// in that list and in deleted. Map nodes do not move, so the pointers stay valid, but an erased
// entry has to leave the list too.
struct PrefState {
    std::unique_ptr<PrefBackend> backend;
    Values values;
    // The values written since the last commit, in the order first written: a set written every
    // frame marks its values instead of copying them into a second map.
    std::vector<Values::value_type*> pending;
    std::set<std::string> deleted;
    bool deleteAll = false;
    long long commits = 0;
    bool failing = false;  // the last commit failed (reported once)
};

// Commits at the end of every frame with writes, and at pause and quit, so a killed process loses
// at most the frame it was in.
class PrefStoreSystem : public FrameSystem {
public:
    void EndOfFrame() override { PrefStore::EndFrame(); }
    // The argument is ignored, so resuming saves as well; with nothing changed Save returns at
    // once.
    void OnApplicationPause(bool) override { PrefStore::Save(); }
    void OnApplicationQuit() override { PrefStore::Save(); }
    int Order() const override { return 1000; }  // after every other system wrote what it had
};

PrefState& prefState() {
    static PrefState s;
    return s;
}

// Lets preferences be used before any Open or after Close, on a store that lives in memory only.
void EnsureOpen() {
    if (!prefState().backend) PrefStore::Open(std::make_unique<MemoryPrefBackend>());
}

std::string IntText(int v) { return std::to_string(v); }
std::string FloatText(float v) {
    char buf[64];
    // Writes the shortest text that identifies the float: 0.1f is stored as "0.1".
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// A key written again (a saved set each frame) reuses its node and its text's storage.
void Put(const std::string& key, PrefBackend::Type t, std::string text) {
    EnsureOpen();
    auto& s = prefState();
    auto& entry = *s.values.try_emplace(key).first;
    entry.second.type = t;
    entry.second.text = std::move(text);
    if (!entry.second.pending) {
        entry.second.pending = true;
        s.pending.push_back(&entry);
    }
    // Writing a key revokes its waiting deletion, so a commit does not carry both for one key.
    if (!s.deleted.empty()) s.deleted.erase(key);
}

// The pointer leads into the map and is good until the key is deleted or the store is closed or
// reopened.
const Value* Get(const std::string& key) {
    EnsureOpen();
    auto& s = prefState();
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : &it->second;
}
} // namespace

std::vector<PrefBackend::Row> MemoryPrefBackend::LoadAll() { return rows_; }

bool MemoryPrefBackend::Commit(const std::vector<Row>& upserts, const std::vector<std::string>& deletes,
                               bool deleteAll) {
    ++commits;
    // Removals come before upserts: a DeleteAll followed by a Set can arrive as one commit, and
    // the new value must survive it.
    if (deleteAll) rows_.clear();
    for (auto& d : deletes)
        std::erase_if(rows_, [&](const Row& r) { return r.key == d; });
    for (auto& u : upserts) {
        bool found = false;
        for (auto& r : rows_)
            if (r.key == u.key) {
                r = u;
                found = true;
            }
        if (!found) rows_.push_back(u);
    }
    return true;
}

namespace {
int g_batchDepth = 0;  // open PrefStore::Batch scopes
} // namespace

void PrefStore::Open(std::unique_ptr<PrefBackend> backend) {
    auto& s = prefState();
    // Changes still waiting belong to the old backend, so they are committed there before it is
    // replaced.
    if (s.backend) Close();
    s.backend = std::move(backend);
    s.values.clear();
    s.pending.clear();
    s.deleted.clear();
    s.deleteAll = false;
    s.commits = 0;
    s.failing = false;
    // Loaded rows start as not pending, so opening alone writes nothing back.
    for (auto& r : s.backend->LoadAll()) s.values[r.key] = Value{r.type, r.text, false};
    static PrefStoreSystem system;
    Runtime::AddSystem(&system);
}

std::string PrefStore::DefaultDirectory() {
    namespace fs = std::filesystem;
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // An empty variable counts as unset. With neither variable set, the system's temporary folder
    // is used.
    fs::path base = xdg && *xdg ? fs::path(xdg) : home && *home ? fs::path(home) / ".local" / "share" : fs::temp_directory_path();
    return (base / "rollingball").string();
}

void PrefStore::OpenDirectory(const std::string& dir) {
    if (dir.empty()) {
        Open(std::make_unique<MemoryPrefBackend>());
        return;
    }
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) Log::Error("cannot create the data folder '{}': {}", dir, ec.message());
    auto backend = std::make_unique<SqlitePrefBackend>((fs::path(dir) / kFileName).string());
    // Asked before ok(), so a store that can be read but not written keeps its saved values. The
    // rows are copied because this backend goes away on return.
    if (backend->readOnly()) {
        // The saved game plays; what this session changes lives in memory only.
        Log::Error("preference store in '{}' cannot be written; the saved game is loaded and this session plays on "
                   "from memory (its changes will not be kept)",
                   dir);
        Open(std::make_unique<MemoryPrefBackend>(backend->LoadAll()));
        return;
    }
    if (!backend->ok()) {
        // Better an unsaved session than no session: play on from memory.
        Log::Error("preference store in '{}' cannot be opened; values this session will not be kept", dir);
        Open(std::make_unique<MemoryPrefBackend>());
        return;
    }
    Open(std::move(backend));
}

void PrefStore::Close() {
    auto& s = prefState();
    if (!s.backend) return;
    // Save does nothing while the depth is above 0. The depth is put back afterwards because Batch
    // objects still open will each count it down.
    const int held = g_batchDepth;  // closing commits whatever a batch still holds
    g_batchDepth = 0;
    Save();
    g_batchDepth = held;
    s.backend.reset();
    s.pending.clear();
    s.values.clear();
}

bool PrefStore::IsOpen() { return prefState().backend != nullptr; }

int PrefStore::GetInt(const std::string& key, int def) {
    const Value* v = Get(key);
    if (!v) return def;
    if (v->type != PrefBackend::Type::Int) {
        Log::Warning("pref '{}' is not an integer; reading the default", key);
        return def;
    }
    int out = 0;
    auto r = std::from_chars(v->text.data(), v->text.data() + v->text.size(), out);
    // The whole text has to be one int: "12x" stops early and "2147483648" overflows, and both
    // read as the default.
    if (r.ec != std::errc() || r.ptr != v->text.data() + v->text.size()) {
        Log::Warning("pref '{}' holds unreadable integer text '{}'; reading the default", key, v->text);
        return def;
    }
    return out;
}

// A missing key yields def, which passes through the same check, so def should lie within
// min..max. With 0..10, a stored 12 reads as def.
int PrefStore::GetInt(const std::string& key, int def, int min, int max) {
    const int v = GetInt(key, def);
    if (v >= min && v <= max) return v;
    Log::Warning("pref '{}' holds {}, outside {}..{}: a damaged value; reading the default {}", key, v, min, max, def);
    return def;
}

int PrefStore::GetCount(const std::string& key, int def) {
    return GetInt(key, def, 0, std::numeric_limits<int>::max());
}

float PrefStore::GetFloat(const std::string& key, float def) {
    const Value* v = Get(key);
    if (!v) return def;
    if (v->type != PrefBackend::Type::Float) {
        Log::Warning("pref '{}' is not a float; reading the default", key);
        return def;
    }
    char* end = nullptr;
    float out = std::strtof(v->text.c_str(), &end);
    // strtof leaves end at the first character it did not use, so "1.5x" and text with no number
    // both read as the default.
    if (end == v->text.c_str() || *end != '\0') {
        Log::Warning("pref '{}' holds unreadable float text '{}'; reading the default", key, v->text);
        return def;
    }
    return out;
}

std::string PrefStore::GetString(const std::string& key, const std::string& def) {
    const Value* v = Get(key);
    if (!v) return def;
    if (v->type != PrefBackend::Type::String) {
        Log::Warning("pref '{}' is not a string; reading the default", key);
        return def;
    }
    return v->text;
}

void PrefStore::SetInt(const std::string& key, int v) { Put(key, PrefBackend::Type::Int, IntText(v)); }
void PrefStore::SetFloat(const std::string& key, float v) { Put(key, PrefBackend::Type::Float, FloatText(v)); }
void PrefStore::SetString(const std::string& key, const std::string& v) { Put(key, PrefBackend::Type::String, v); }

// True whatever the type, so a getter of another type may still return its default.
bool PrefStore::HasKey(const std::string& key) { return Get(key) != nullptr; }

void PrefStore::DeleteKey(const std::string& key) {
    EnsureOpen();
    auto& s = prefState();
    auto it = s.values.find(key);
    if (it == s.values.end()) return;
    // Has to come before the erase, since the list holds this node's address.
    if (it->second.pending) std::erase(s.pending, &*it);
    s.values.erase(it);
    s.deleted.insert(key);
}

void PrefStore::DeleteAll() {
    EnsureOpen();
    auto& s = prefState();
    s.values.clear();
    s.pending.clear();
    s.deleted.clear();
    // Covers the single deletions dropped above. Values set from here on become pending and are
    // written after the wipe.
    s.deleteAll = true;
}

PrefStore::Batch::Batch() { ++g_batchDepth; }
PrefStore::Batch::~Batch() {
    // Only the outermost batch saves: with two nested, the depth goes from 2 to 1 without a
    // commit, then to 0 with one.
    if (--g_batchDepth == 0) Save();
}

void PrefStore::Save() {
    auto& s = prefState();
    // A save at the end of a frame stops here while a batch is open, and the changes wait.
    if (g_batchDepth > 0 || !s.backend || !Dirty()) return;
    std::vector<PrefBackend::Row> ups;
    ups.reserve(s.pending.size());
    for (const auto* p : s.pending) ups.push_back({p->first, p->second.type, p->second.text});
    std::vector<std::string> dels(s.deleted.begin(), s.deleted.end());
    // On failure the pending list, the deletions and deleteAll stay as they are, so the next Save
    // tries them again together with newer changes.
    if (s.backend->Commit(ups, dels, s.deleteAll)) {
        if (s.failing) Log::Info("preference commits work again: the {} values held since saving failed are stored", ups.size() + dels.size());
        s.failing = false;
        // Flags are cleared along with the list; one left true would make Put skip the list, and
        // later writes of that key would not be stored.
        for (auto* p : s.pending) p->second.pending = false;
        s.pending.clear();
        s.deleted.clear();
        s.deleteAll = false;
        ++s.commits;
    } else if (!s.failing) {
        // A full disk fails every frame: one line says so, one more when it takes writes again.
        s.failing = true;
        const std::string why = s.backend->CommitError();
        Log::Error("preference commit failed{}{}: the game plays on from memory, holds every value that changes and "
                   "stores them as soon as the store takes writes again",
                   why.empty() ? "" : ": ", why);
    }
}

void PrefStore::EndFrame() { Save(); }

// Counts successful commits since the last Open, not attempts.
long long PrefStore::CommitCount() { return prefState().commits; }

bool PrefStore::Dirty() {
    auto& s = prefState();
    // deleteAll counts by itself, because wiping the store leaves both lists empty and still has
    // to be committed.
    return !s.pending.empty() || !s.deleted.empty() || s.deleteAll;
}

} // namespace eng
