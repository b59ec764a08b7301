#pragma once
// The catalogue maps keys to template files or to entries served by a resource provider, and the
// asynchronous loader returns handles that complete on a later frame.
#include "engine/assets/Template.h"
#include "engine/event/Event.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace eng {

struct CatalogueEntry {
    std::string key;
    std::string provider = "file";  // which resource provider serves it
    std::string location;           // a file path for "file"; provider-defined otherwise
};

// Serves the text of catalogue entries. `done` may be called from any thread. A provider that holds
// the template parsed already hands it over as `parsed` (the text then left empty) rather than
// writing it out to be read back.
class ResourceProvider {
public:
    using Done = std::function<void(bool ok, std::string text, std::string error, std::shared_ptr<const Json> parsed)>;
    virtual ~ResourceProvider() = default;
    virtual std::string Id() const = 0;
    virtual void Provide(const CatalogueEntry& entry, Done done) = 0;
};

class Catalogue {
public:
    static void Add(CatalogueEntry e);
    static void Remove(const std::string& key);
    static const CatalogueEntry* Find(const std::string& key);
    static bool Contains(const std::string& key) { return Find(key) != nullptr; }
    static std::vector<std::string> Keys();
    static void Clear();

    // Every *.json below `dir`, keyed by `prefix` + its path relative to `dir` without ".json".
    static int AddFolder(const std::string& dir, const std::string& prefix = "");
    // A catalogue file: {"entries": {"key": "relative/path.json" or {"provider": "...", "location": "..."}}}.
    static bool LoadFile(const std::string& path);

    static void AddProvider(std::shared_ptr<ResourceProvider> p);
    static ResourceProvider* GetProvider(const std::string& id);

    // The parsed template of `key`, read now (cached); nullptr with a log line when missing or bad.
    static std::shared_ptr<const Json> LoadNow(const std::string& key);
    static void ClearCache();
};

enum class LoadStatus { Pending, Succeeded, Failed };

// A load or instantiate request. Completion happens on a later frame than the request.
class LoadHandle {
public:
    struct State {
        std::string key;
        LoadStatus status = LoadStatus::Pending;
        std::string error;
        std::shared_ptr<const Json> json;
        Ref<GameObject> instance;      // for instantiate requests
        std::vector<Ref<GameObject>> sceneRoots;  // for scene loads
        float progress = 0;
        bool released = false;
        bool allowActivation = true;   // scene loads
        Event<LoadHandle> completed;
    };
    LoadHandle() = default;
    explicit LoadHandle(std::shared_ptr<State> s) : s_(std::move(s)) {}

    bool valid() const { return s_ != nullptr; }
    bool IsDone() const { return s_ && s_->status != LoadStatus::Pending; }
    LoadStatus status() const { return s_ ? s_->status : LoadStatus::Failed; }
    bool Succeeded() const { return status() == LoadStatus::Succeeded; }
    const std::string& error() const { return s_->error; }
    const std::string& key() const { return s_->key; }
    float progress() const { return s_ ? s_->progress : 0; }
    std::shared_ptr<const Json> json() const { return s_ ? s_->json : nullptr; }
    GameObject* instance() const { return s_ ? s_->instance.get() : nullptr; }
    // Scene loads: when false the loaded scene waits (progress 0.9) until set true.
    void setAllowSceneActivation(bool on);
    bool allowSceneActivation() const { return s_ && s_->allowActivation; }
    const std::vector<Ref<GameObject>>& sceneRoots() const { return s_->sceneRoots; }
    // Runs fn on completion (at once when already complete, on the main thread).
    void OnCompleted(std::function<void(LoadHandle)> fn);
    const std::shared_ptr<State>& state() const { return s_; }

private:
    std::shared_ptr<State> s_;
};

class AssetLoader {
public:
    // The parsed template of `key`.
    static LoadHandle LoadAsync(const std::string& key);
    // Loads and instantiates `key`; the instance is there when the handle completes.
    static LoadHandle InstantiateAsync(const std::string& key, const InstantiateOptions& opt = {});
    // Loads a scene template ({"objects": [ ... ]}); on activation every non-persistent root is
    // destroyed and the scene's objects are instantiated.
    static LoadHandle LoadSceneAsync(const std::string& key, bool activateOnLoad = true);
    // Destroys what the handle instantiated and forgets the handle's template.
    static void Release(LoadHandle& h);
};

} // namespace eng
