#include "engine/assets/Catalogue.h"

#include "engine/base/Checked.h"
#include "engine/base/FileText.h"
#include "engine/base/Log.h"
#include "engine/event/MainThread.h"
#include "engine/scene/Scene.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

namespace eng {
namespace fs = std::filesystem;

namespace {
struct State {
    std::map<std::string, CatalogueEntry> entries;
    std::map<std::string, std::shared_ptr<ResourceProvider>> providers;
    std::map<std::string, std::shared_ptr<const Json>> cache;
};
State& S() {
    static State s;
    return s;
}

bool ReadFile(const std::string& path, std::string& out, std::string& err) {
    auto text = ReadWholeFile(path, err);
    if (!text) return false;
    out = std::move(*text);
    return true;
}

class FileProvider final : public ResourceProvider {
public:
    std::string Id() const override { return "file"; }
    void Provide(const CatalogueEntry& e, Done done) override {
        std::string text, err;
        bool ok = ReadFile(e.location, text, err);
        done(ok, std::move(text), std::move(err), nullptr);
    }
};

ResourceProvider* Provider(const std::string& id) {
    auto& s = S();
    if (s.providers.empty()) s.providers["file"] = std::make_shared<FileProvider>();
    auto it = s.providers.find(id);
    return it == s.providers.end() ? nullptr : it->second.get();
}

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
void Catalogue::Clear() {
    S().entries.clear();
    S().cache.clear();
}

int Catalogue::AddFolder(const std::string& dir, const std::string& prefix) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        Log::Warning("catalogue folder '{}' does not exist", dir);
        return 0;
    }
    // The walk builds each path as `dir` / the path below it, so a file's key is read off its path
    // as text (resolving both, as fs::relative does, cost a readlink per part of each); a linked
    // file is named by the link, and must not lead out of the folder.
    const std::size_t below = dir.size() + (dir.back() == '/' ? 0 : 1);
    constexpr std::string_view kExt = ".json";
    int n = 0;
    for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const std::string& full = it->path().native();
        const std::size_t name = full.rfind('/') + 1;  // npos + 1 = 0
        if (!full.ends_with(kExt) || full.size() - name <= kExt.size() || !it->is_regular_file()) continue;
        std::string rel = full.size() > below && full.compare(0, dir.size(), dir) == 0 ? full.substr(below)
                                                                                      : it->path().lexically_relative(dir).string();
        if (it->is_symlink(ec) && !PathInside(dir, rel, "catalogue folder '" + dir + "' file")) continue;
        rel.resize(rel.size() - kExt.size());
        Add({prefix + rel, "file", full});
        ++n;
    }
    return n;
}

bool Catalogue::LoadFile(const std::string& path) {
    std::string text, err;
    if (!ReadFile(path, text, err)) {
        Log::Error("catalogue: {}", err);
        return false;
    }
    auto j = Parse(text, err);
    if (!j || !j->is_object() || !j->contains("entries") || !(*j)["entries"].is_object()) {
        Log::Error("catalogue '{}': {}", path, err.empty() ? "expected {\"entries\": {...}}" : err);
        return false;
    }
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
    Provider("file");  // make sure the built-in one exists
    S().providers[p->Id()] = std::move(p);
}
ResourceProvider* Catalogue::GetProvider(const std::string& id) { return Provider(id); }

std::shared_ptr<const Json> Catalogue::LoadNow(const std::string& key) {
    auto& s = S();
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    const CatalogueEntry* e = Find(key);
    if (!e) {
        Log::Warning("catalogue has no entry '{}'", key);
        return nullptr;
    }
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
        MainThread::Post([st] { Complete(st, false, "no catalogue entry '" + st->key + "'"); });
        return;
    }
    ResourceProvider* p = Provider(e->provider);
    if (!p) {
        std::string prov = e->provider;
        MainThread::Post([st, prov] { Complete(st, false, "no resource provider '" + prov + "'"); });
        return;
    }
    CatalogueEntry entry = *e;
    auto thenShared = std::make_shared<decltype(then)>(std::move(then));
    p->Provide(entry, [st, thenShared](bool ok, std::string text, std::string err, std::shared_ptr<const Json> parsed) {
        // Providers may answer from a worker or inside the call: either way the result lands later.
        MainThread::Post([st, thenShared, ok, text = std::move(text), err = std::move(err), parsed = std::move(parsed)]() mutable {
            if (st->released) return;
            if (!ok) {
                Complete(st, false, err.empty() ? "provider failed" : err);
                return;
            }
            std::string perr;
            auto j = parsed ? std::move(parsed) : Parse(text, perr);
            if (!j) {
                Complete(st, false, perr);
                return;
            }
            st->json = j;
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
    bool hadParent = opt.parent != nullptr;
    InstantiateOptions o = opt;
    Fetch(st, [parent, hadParent, o](const std::shared_ptr<LoadHandle::State>& s) mutable {
        if (hadParent && !parent) {
            Complete(s, false, "the parent was destroyed before the load completed");
            return;
        }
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
    if (s->released) return;
    if (s->allowActivation) {
        ActivateScene(s);
        return;
    }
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
    st->released = true;
    if (GameObject* go = st->instance.get()) Destroy(go);
    st->instance.reset();
    st->json.reset();
    h = LoadHandle();
}

} // namespace eng
