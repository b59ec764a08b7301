/*
 * Keeps a global table from keys to template sources and turns those sources into parsed JSON,
 * instantiated objects or whole scenes. Folder scans and catalogue files fill the table; a
 * synchronous load reads through a cache of parsed templates, while asynchronous loads go to the
 * entry's provider each time and leave that cache alone. Each asynchronous request shares one
 * state between its handle copies and its callbacks. A provider's answer is posted to the main
 * thread before that state is touched, and the request's own continuation then finishes it.
 */
#include "engine/assets/Catalogue.h"

#include "engine/base/Checked.h"
#include "engine/base/FileText.h"
#include "engine/base/Log.h"
#include "engine/event/MainThread.h"
#include "engine/scene/Scene.h"

#include <dirent.h>
#include <filesystem>
#include <functional>
#include <fstream>
#include <mutex>
#include <sstream>
#include <sys/stat.h>

namespace eng {
namespace fs = std::filesystem;

namespace {
struct State {
    std::map<std::string, CatalogueEntry> entries;
    std::map<std::string, std::shared_ptr<ResourceProvider>> providers;
    // Filled by LoadNow alone. Add and Remove drop the key's parse, so a redefined key is read
    // again.
    std::map<std::string, std::shared_ptr<const Json>> cache;
};
// Never destroyed: it holds only memory (the parsed templates among it), which the exit need not
// take apart.
State& S() {
    static State* s = new State();
    return *s;
}

// On failure `out` keeps its old content and the reason is in `err`.
bool ReadFile(const std::string& path, std::string& out, std::string& err) {
    auto text = ReadWholeFile(path, err);
    if (!text) return false;
    out = std::move(*text);
    return true;
}

class FileProvider final : public ResourceProvider {
public:
    std::string Id() const override { return "file"; }
    // Reads on the calling thread and answers before returning, so a large file holds up the
    // caller; only the completion is deferred, by Fetch.
    void Provide(const CatalogueEntry& e, Done done) override {
        std::string text, err;
        bool ok = ReadFile(e.location, text, err);
        done(ok, std::move(text), std::move(err), nullptr);
    }
};

ResourceProvider* Provider(const std::string& id) {
    auto& s = S();
    // The built-in provider is registered only while the map is empty, so any code that inserts
    // another one must come through here first.
    if (s.providers.empty()) s.providers["file"] = std::make_shared<FileProvider>();
    auto it = s.providers.find(id);
    return it == s.providers.end() ? nullptr : it->second.get();
}

// Turns a parse exception into null plus a text in `err`, so callers have one failure path and no
// exception leaves the loader.
std::shared_ptr<const Json> Parse(const std::string& text, std::string& err) {
    try {
        return std::make_shared<const Json>(Json::parse(text));
    } catch (const Json::exception& e) {
        err = std::string("not valid JSON: ") + e.what();
        return nullptr;
    }
}
} // namespace

void Catalogue::Add(CatalogueEntry e) {
    auto& s = S();
    s.cache.erase(e.key);
    s.entries[e.key] = std::move(e);
}
void Catalogue::Remove(const std::string& key) {
    S().entries.erase(key);
    S().cache.erase(key);
}
// The pointer leads into the map: adding other keys leaves it valid, removing this key or clearing
// the catalogue does not.
const CatalogueEntry* Catalogue::Find(const std::string& key) {
    auto& e = S().entries;
    auto it = e.find(key);
    return it == e.end() ? nullptr : &it->second;
}
std::vector<std::string> Catalogue::Keys() {
    std::vector<std::string> r;
    for (auto& [k, v] : S().entries) r.push_back(k);
    return r;
}
// Providers stay registered; only entries and their parses go.
void Catalogue::Clear() {
    S().entries.clear();
    S().cache.clear();
}

namespace {
// Calls found(path below dir, is a link) for every regular file below `dir` (a link to one
// included; a link to a folder is not followed), reading the folders with readdir: the standard
// library's walk split every path it made into its parts, some 4,000 instructions a file. False
// when a folder could not be read (the walk stops there).
bool WalkFiles(const std::string& dir, std::string& rel, const std::function<void(const std::string&, bool)>& found) {
    DIR* d = ::opendir((dir + rel).c_str());
    if (!d) return false;
    const std::size_t base = rel.size();
    bool ok = true;
    while (const dirent* e = ::readdir(d)) {
        const char* name = e->d_name;
        // Skips "." and "..", which would otherwise make the walk recurse without end. Other names
        // starting with a dot are kept.
        if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0))) continue;
        // One buffer serves the whole walk. With `rel` at "ui/" the base is 3: after "ui/a.json"
        // it is cut back to "ui/" before the next name is added.
        rel.resize(base);
        rel += name;
        unsigned char type = e->d_type;
        struct stat st;
        // Some file systems do not report a type with the name. lstat rather than stat, so that a
        // link still shows as a link; if it fails the name is passed over.
        if (type == DT_UNKNOWN) type = ::lstat((dir + rel).c_str(), &st) != 0 ? DT_UNKNOWN
                                     : S_ISDIR(st.st_mode)              ? DT_DIR
                                     : S_ISLNK(st.st_mode)              ? DT_LNK
                                     : S_ISREG(st.st_mode)              ? DT_REG
                                                                        : DT_UNKNOWN;
        if (type == DT_REG) {
            found(rel, false);
        } else if (type == DT_LNK) {
            // stat follows the link, so a dangling link or one to a folder is dropped here. Not
            // entering linked folders also keeps the walk free of cycles.
            if (::stat((dir + rel).c_str(), &st) == 0 && S_ISREG(st.st_mode)) found(rel, true);
        } else if (type == DT_DIR) {
            rel += '/';
            if (!WalkFiles(dir, rel, found)) {
                // Leaves the loop instead of returning, so that the folder is still closed and
                // `rel` restored.
                ok = false;
                break;
            }
        }
    }
    ::closedir(d);
    // The caller gets its buffer back as it passed it in.
    rel.resize(base);
    return ok;
}
} // namespace

int Catalogue::AddFolder(const std::string& dir, const std::string& prefix) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        Log::Warning("catalogue folder '{}' does not exist", dir);
        return 0;
    }
    // A file's key is read off its path below the folder as text; a linked file is named by the
    // link, and must not lead out of the folder.
    const std::string root = dir.back() == '/' ? dir : dir + '/';
    constexpr std::string_view kExt = ".json";
    int n = 0;
    std::string below;
    const bool whole = WalkFiles(root, below, [&](const std::string& rel, bool link) {
        const std::size_t name = rel.rfind('/') + 1;  // npos + 1 = 0
        // For "ui/menu.json" the name starts at 3 and has 9 characters, more than the 5 of the
        // extension, giving the key "ui/menu". A file called just ".json" has exactly 5 and is
        // skipped, as its name would be empty.
        if (!rel.ends_with(kExt) || rel.size() - name <= kExt.size()) return;
        if (link && !PathInside(dir, rel, "catalogue folder '" + dir + "' file")) return;
        Add({prefix + rel.substr(0, rel.size() - kExt.size()), "file", root + rel});
        ++n;
    });
    if (!whole) Log::Warning("catalogue folder '{}' could not be read to its end; {} files were found before", dir, n);
    return n;
}

// Adds to what the catalogue already holds, replacing equal keys. An unusable entry is skipped and
// the rest still load, so true means that the file itself had the right shape.
bool Catalogue::LoadFile(const std::string& path) {
    std::string text, err;
    if (!ReadFile(path, text, err)) {
        Log::Error("catalogue: {}", err);
        return false;
    }
    auto j = Parse(text, err);
    if (!j || !j->is_object() || !j->contains("entries") || !(*j)["entries"].is_object()) {
        // An empty `err` here means that the text parsed but has the wrong shape.
        Log::Error("catalogue '{}': {}", path, err.empty() ? "expected {\"entries\": {...}}" : err);
        return false;
    }
    // Locations are relative to the catalogue file: in "data/list.json", "a.json" is looked up
    // below "data".
    fs::path base = fs::path(path).parent_path();
    for (auto it = (*j)["entries"].begin(); it != (*j)["entries"].end(); ++it) {
        CatalogueEntry e;
        e.key = it.key();
        if (it->is_string()) {
            auto inside = PathInside(base.string(), it->get<std::string>(), "catalogue '" + path + "' location");
            if (!inside) continue;
            e.location = *inside;
        } else if (it->is_object() && it->contains("location")) {
            const std::string where = "catalogue '" + path + "' entry '" + it.key() + "'";
            e.provider = JsonMember<std::string>(*it, "provider", "file", where);
            auto loc = JsonAs<std::string>((*it)["location"]);
            if (!loc) {
                Log::Warning("{}: the location is {}, not a text; the entry is left out", where, (*it)["location"].dump());
                continue;
            }
            if (e.provider == "file") {
                auto inside = PathInside(base.string(), *loc, where + " location");
                if (!inside) continue;
                e.location = *inside;
            } else {
                // Only the provider knows what this text means, so it is not treated as a path.
                e.location = *loc;
            }
        } else {
            Log::Warning("catalogue '{}': entry '{}' has no location", path, it.key());
            continue;
        }
        Add(std::move(e));
    }
    return true;
}

void Catalogue::AddProvider(std::shared_ptr<ResourceProvider> p) {
    // Without this a first custom provider would make the map non-empty and the "file" one would
    // never be registered.
    Provider("file");  // make sure the built-in one exists
    S().providers[p->Id()] = std::move(p);
}
ResourceProvider* Catalogue::GetProvider(const std::string& id) { return Provider(id); }

// The result is shared, so a template in use outlives ClearCache or a redefinition. Failures are
// not cached, and the next call tries again.
std::shared_ptr<const Json> Catalogue::LoadNow(const std::string& key) {
    auto& s = S();
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    const CatalogueEntry* e = Find(key);
    if (!e) {
        Log::Warning("catalogue has no entry '{}'", key);
        return nullptr;
    }
    // Other providers may answer later from another thread, which a call that returns its result
    // cannot wait for.
    if (e->provider != "file") {
        Log::Warning("'{}' comes from provider '{}' and can only be loaded asynchronously", key, e->provider);
        return nullptr;
    }
    std::string text, err;
    if (!ReadFile(e->location, text, err)) {
        Log::Warning("'{}': {}", key, err);
        return nullptr;
    }
    auto j = Parse(text, err);
    if (!j) {
        Log::Warning("'{}': {}", key, err);
        return nullptr;
    }
    s.cache[key] = j;
    return j;
}

void Catalogue::ClearCache() { S().cache.clear(); }

// --- handles ---

void LoadHandle::setAllowSceneActivation(bool on) {
    // Only sets the flag; WaitForActivation sees it at its next turn.
    if (s_) s_->allowActivation = on;
}

void LoadHandle::OnCompleted(std::function<void(LoadHandle)> fn) {
    if (!s_) return;
    if (IsDone()) {
        fn(*this);
        return;
    }
    s_->completed.Add(std::move(fn));
}

namespace {
// The state is final before the handlers run, so they can read the result, and a handler added
// from within one runs at once. Clearing afterwards frees the captures, which may hold this very
// handle.
void Complete(const std::shared_ptr<LoadHandle::State>& st, bool ok, std::string error) {
    st->status = ok ? LoadStatus::Succeeded : LoadStatus::Failed;
    st->error = std::move(error);
    st->progress = 1;
    if (!ok) Log::Warning("load of '{}' failed: {}", st->key, st->error);
    st->completed.Raise(LoadHandle(st));
    st->completed.Clear();
}

// Fetches and parses the text of `key`; `then` runs on the main thread on a later frame.
void Fetch(const std::shared_ptr<LoadHandle::State>& st,
           std::function<void(const std::shared_ptr<LoadHandle::State>&)> then) {
    const CatalogueEntry* e = Catalogue::Find(st->key);
    if (!e) {
        // Even an immediate failure is posted, which gives the caller time to attach OnCompleted
        // to the handle it gets back.
        MainThread::Post([st] { Complete(st, false, "no catalogue entry '" + st->key + "'"); });
        return;
    }
    ResourceProvider* p = Provider(e->provider);
    if (!p) {
        // Copied because the entry may be gone from the catalogue when the posted call runs.
        std::string prov = e->provider;
        MainThread::Post([st, prov] { Complete(st, false, "no resource provider '" + prov + "'"); });
        return;
    }
    // A copy, so the provider's work cannot be upset by a change to the catalogue.
    CatalogueEntry entry = *e;
    auto thenShared = std::make_shared<decltype(then)>(std::move(then));
    p->Provide(entry, [st, thenShared](bool ok, std::string text, std::string err, std::shared_ptr<const Json> parsed) {
        // Providers may answer from a worker or inside the call: either way the result lands later.
        MainThread::Post([st, thenShared, ok, text = std::move(text), err = std::move(err), parsed = std::move(parsed)]() mutable {
            // A request released in the meantime ends here without running its completion
            // handlers.
            if (st->released) return;
            if (!ok) {
                Complete(st, false, err.empty() ? "provider failed" : err);
                return;
            }
            std::string perr;
            // A template handed over parsed is used as it is; otherwise the text is parsed here,
            // on the main thread.
            auto j = parsed ? std::move(parsed) : Parse(text, perr);
            if (!j) {
                Complete(st, false, perr);
                return;
            }
            st->json = j;
            // The last tenth is left for the continuation; Complete sets 1.
            st->progress = 0.9f;
            (*thenShared)(st);
        });
    });
}
} // namespace

LoadHandle AssetLoader::LoadAsync(const std::string& key) {
    auto st = std::make_shared<LoadHandle::State>();
    st->key = key;
    Fetch(st, [](const std::shared_ptr<LoadHandle::State>& s) { Complete(s, true, ""); });
    return LoadHandle(st);
}

LoadHandle AssetLoader::InstantiateAsync(const std::string& key, const InstantiateOptions& opt) {
    auto st = std::make_shared<LoadHandle::State>();
    st->key = key;
    Ref<Transform> parent(opt.parent);
    // Tells a request without a parent, which goes ahead, from one whose parent has since been
    // destroyed, which fails.
    bool hadParent = opt.parent != nullptr;
    InstantiateOptions o = opt;
    Fetch(st, [parent, hadParent, o](const std::shared_ptr<LoadHandle::State>& s) mutable {
        if (hadParent && !parent) {
            Complete(s, false, "the parent was destroyed before the load completed");
            return;
        }
        // The raw pointer copied with the options may be stale by now, so it is refreshed from the
        // reference.
        o.parent = parent.get();
        GameObject* go = Templates::Instantiate(*s->json, s->key, o);
        if (!go) {
            Complete(s, false, "the template could not be instantiated");
            return;
        }
        s->instance = go;
        Complete(s, true, "");
    });
    return LoadHandle(st);
}

namespace {
// The shape is checked before the old content is unloaded, so a bad template leaves the current
// scene standing. Objects that yield no instance are skipped: with three objects and one such,
// sceneRoots holds two.
void ActivateScene(const std::shared_ptr<LoadHandle::State>& s) {
    const Json& j = *s->json;
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
        Complete(s, false, "a scene template needs {\"objects\": [...]}");
        return;
    }
    Scene::UnloadContent();
    for (const auto& o : j["objects"])
        if (GameObject* go = Templates::Instantiate(o, s->key)) s->sceneRoots.emplace_back(go);
    Complete(s, true, "");
}

void WaitForActivation(const std::shared_ptr<LoadHandle::State>& s) {
    // Must come before activation: Release drops the JSON that ActivateScene dereferences. It also
    // ends the reposting.
    if (s->released) return;
    if (s->allowActivation) {
        ActivateScene(s);
        return;
    }
    // Asks again on a later turn of the main thread until activation is allowed, with progress
    // staying at 0.9.
    MainThread::Post([s] { WaitForActivation(s); });
}
} // namespace

LoadHandle AssetLoader::LoadSceneAsync(const std::string& key, bool activateOnLoad) {
    auto st = std::make_shared<LoadHandle::State>();
    st->key = key;
    st->allowActivation = activateOnLoad;
    Fetch(st, [](const std::shared_ptr<LoadHandle::State>& s) {
        // A text that is no scene fails the load now, not only when it is activated.
        const Json& j = *s->json;
        if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
            Complete(s, false, "a scene template needs {\"objects\": [...]}");
            return;
        }
        WaitForActivation(s);
    });
    return LoadHandle(st);
}

void AssetLoader::Release(LoadHandle& h) {
    auto st = h.state();
    if (!st) return;
    // Set first, so that an answer still on its way or a scene waiting for activation stops. Other
    // copies of the handle share this state and lose the template and instance too; only `h`
    // itself becomes empty.
    st->released = true;
    if (GameObject* go = st->instance.get()) Destroy(go);
    st->instance.reset();
    st->json.reset();
    h = LoadHandle();
}

} // namespace eng
