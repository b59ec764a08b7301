/*
 * Owns the game objects in one flat list and keeps a second, ordered list of the roots, from which
 * the look-ups walk down the hierarchy. An object stores its slot in each list, so adding and
 * removing need no search. The flat list gives up its order to stay dense, while the root list
 * keeps its order and carries null holes until Roots() closes them.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Runtime.h"

#include <algorithm>

namespace eng {
namespace {
std::vector<std::unique_ptr<GameObject>>& Objects() {
    static std::vector<std::unique_ptr<GameObject>> v;
    return v;
}
// The roots in creation order. A root that goes leaves a hole, closed up at the next read, so
// that taking n roots away (a level unloaded, thousands of pickups destroyed) costs O(n).
struct RootList {
    // Null entries are the holes. A root's rootIndex_ is its position here with the holes counted
    // in.
    std::vector<GameObject*> list;
    std::size_t holes = 0;
};
RootList& RootStore() {
    static RootList r;
    return r;
}
// Depth first, an object before its children. An inactive object ends its branch, so testing
// activeSelf at each level amounts to being active in the hierarchy.
GameObject* FindByName(GameObject& go, std::string_view name) {
    if (go.destroyMarked() || !go.activeSelf()) return nullptr;
    if (go.name() == name) return &go;
    for (auto* c : go.transform().children())
        if (auto* f = FindByName(c->gameObject(), name)) return f;
    return nullptr;
}

void Walk(GameObject& go, const std::function<void(GameObject&)>& fn) {
    if (go.destroyMarked()) return;
    fn(go);
    // Copied, since fn, called further down, may add or move children of this object.
    auto kids = go.transform().children();
    for (auto* c : kids) Walk(c->gameObject(), fn);
}
} // namespace

void Scene::Own(GameObject* go) {
    auto& v = Objects();
    go->sceneIndex_ = static_cast<int>(v.size());
    v.emplace_back(go);
}

std::unique_ptr<GameObject> Scene::Disown(GameObject* go) {
    auto& v = Objects();
    int i = go->sceneIndex_;
    // Null unless the slot really holds go, so an object already disowned (index -1) changes
    // nothing.
    if (i < 0 || i >= static_cast<int>(v.size()) || v[static_cast<size_t>(i)].get() != go) return nullptr;
    std::unique_ptr<GameObject> out = std::move(v[static_cast<size_t>(i)]);
    if (static_cast<size_t>(i) != v.size() - 1) {
        // The last object fills the gap: taking slot 1 of 4 moves the object in slot 3 there and
        // gives it index 1.
        v[static_cast<size_t>(i)] = std::move(v.back());
        v[static_cast<size_t>(i)]->sceneIndex_ = i;
    }
    v.pop_back();
    go->sceneIndex_ = -1;
    return out;
}

std::vector<GameObject*>& Scene::Roots() {
    RootList& r = RootStore();
    if (r.holes > 0) {
        std::erase(r.list, nullptr);
        r.holes = 0;
        // Closing up shifts the roots behind a hole, and RemoveRoot finds a root by this index.
        for (std::size_t i = 0; i < r.list.size(); ++i) r.list[i]->rootIndex_ = static_cast<int>(i);
    }
    return r.list;
}

void Scene::AddRoot(GameObject* go) {
    RootList& r = RootStore();
    go->rootIndex_ = static_cast<int>(r.list.size());
    r.list.push_back(go);
}
void Scene::RemoveRoot(GameObject* go) {
    RootList& r = RootStore();
    const auto i = static_cast<std::size_t>(go->rootIndex_);
    if (go->rootIndex_ < 0 || i >= r.list.size() || r.list[i] != go) return;
    go->rootIndex_ = -1;
    if (i + 1 == r.list.size()) {
        r.list.pop_back();  // a root made and parented at once (every nested object instantiated)
    } else {
        r.list[i] = nullptr;
        ++r.holes;
    }
}

const std::vector<GameObject*>& Scene::roots() { return Roots(); }
std::size_t Scene::ObjectCount() { return Objects().size(); }

void Scene::ForEachObject(const std::function<void(GameObject&)>& fn) {
    auto roots = Roots();
    for (auto* r : roots) Walk(*r, fn);
}

GameObject* Scene::Find(std::string_view nameOrPath) {
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view p = nameOrPath;
        while (!p.empty() && p.front() == '/') p.remove_prefix(1);
        auto slash = p.find('/');
        std::string_view rootName = p.substr(0, slash);
        // "/Level/Door" gives root "Level" and rest "Door"; "Level/" leaves the rest empty and
        // means the root itself.
        std::string_view rest = slash == std::string_view::npos ? std::string_view{} : p.substr(slash + 1);
        for (auto* r : Roots()) {
            if (r->destroyMarked() || r->name() != rootName) continue;
            GameObject* g = r;
            if (!rest.empty()) {
                Transform* t = r->transform().Find(rest);
                g = t ? &t->gameObject() : nullptr;
            }
            // A missing or inactive match moves on to the next root of the same name.
            if (g && g->activeInHierarchy()) return g;
        }
        return nullptr;
    }
    for (auto* r : Roots())
        if (auto* f = FindByName(*r, nameOrPath)) return f;
    return nullptr;
}

GameObject* Scene::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& go) {
        // The walk has no early exit, so the test of found is what keeps the first match.
        if (!found && go.CompareTag(tag) && go.activeInHierarchy()) found = &go;
    });
    return found;
}

std::vector<GameObject*> Scene::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> r;
    ForEachObject([&](GameObject& go) {
        if (go.CompareTag(tag) && go.activeInHierarchy()) r.push_back(&go);
    });
    return r;
}

void Scene::UnloadContent() {
    auto roots = Roots();
    for (auto* r : roots)
        if (!r->persistent()) Destroy(r);
}

void Scene::Clear() {
    // A copy, so that roots leaving the list do not disturb the loop.
    auto roots = Roots();
    for (auto* r : roots) DestroyImmediate(r);
}

} // namespace eng
