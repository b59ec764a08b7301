#pragma once
// Scene objects: a name, a tag, a layer, an active flag, a transform and components.
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace eng {

namespace detail {
// dynamic_cast compares type names with strcmp at each base it passes when the classes live in
// different shared libraries, and components are looked up many times a frame: the answer for
// each concrete class (where its T part sits, or that it has none) is worked out once. Where the
// T part sits depends on the class alone as long as components have no virtual bases (none do).
template <typename T> T* CastComponent(Component* c) {
    if constexpr (std::is_same_v<T, Component>) {
        return c;
    } else {
        struct Known {
            const std::type_info* type;
            std::ptrdiff_t offset;
        };
        constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
        // Scene objects live on the main thread only, so no thread_local (it costs a call per
        // look-up from a shared library). The last class met is tried first: look-ups come in runs.
        static std::vector<Known> known;
        static std::size_t last = 0;
        const std::type_info* type = &typeid(*c);
        auto answer = [c](const Known& k) {
            return k.offset == kNone ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + k.offset);
        };
        if (last < known.size() && known[last].type == type) return answer(known[last]);
        for (std::size_t i = 0; i < known.size(); ++i)
            if (known[i].type == type) {
                last = i;
                return answer(known[i]);
            }
        T* p = dynamic_cast<T*>(c);
        last = known.size();
        known.push_back({type, p ? reinterpret_cast<char*>(p) - reinterpret_cast<char*>(c) : kNone});
        return p;
    }
}
// A class derived from a declared component class (ENGINE_COMPONENT, see Fields.h) must declare
// itself too, or it would load, clone and save as its base.
template <typename T>
concept DeclaresItself = !requires { typename T::EngineSelf; } || std::is_same_v<typename T::EngineSelf, T>;
} // namespace detail

class GameObject final : public Object {
public:
    // A new active object under `parent` (a root when null). Components added to an active object
    // get Awake and OnEnable at once.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(std::string_view t) const { return tag_ == t; }
    int layer() const { return layer_; }
    void setLayer(int l);
    // Counts layer changes of all objects (what filters by layer re-reads them when it moves on).
    static std::uint64_t layerChanges() { return layerChanges_; }
    // Counts changes of any object's active flag or parent.
    static std::uint64_t hierarchyChanges() { return hierarchyChanges_; }
    // Counts components added to and taken off any object (caches of what an object holds).
    static std::uint64_t componentChanges() { return componentChanges_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool on);

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }

    template <typename T, typename... A> T* AddComponent(A&&... args) {
        static_assert(detail::DeclaresItself<T>, "declare the component class with ENGINE_COMPONENT(T, Base)");
        return static_cast<T*>(Attach(std::make_unique<T>(std::forward<A>(args)...)));
    }
    Component* Attach(std::unique_ptr<Component> c);

    template <typename T> T* GetComponent() const {
        for (auto& c : components_)
            if (!c->destroyMarked_)
                if (auto p = detail::CastComponent<T>(c.get())) return p;
        return nullptr;
    }
    template <typename T> bool TryGetComponent(T*& out) const { return (out = GetComponent<T>()) != nullptr; }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> r;
        AppendOwn<T>(r);
        return r;
    }
    // Depth first, this object first; inactive objects only when asked for.
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto p = GetComponent<T>()) return p;
        for (auto* ch : transform_->children())
            if (auto p = ch->gameObject().GetComponentInChildren<T>(includeInactive)) return p;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> r;
        CollectInChildren<T>(r, includeInactive);
        return r;
    }
    template <typename T> T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (auto p = t->gameObject().GetComponent<T>()) return p;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Calls the named message on every component of this object that answers it. Never delivered
    // to an inactive object; with RequireReceiver a message nobody answers is logged.
    bool SendMessage(std::string_view message, const MessageArg& arg = {},
                     SendMessageOptions opt = SendMessageOptions::RequireReceiver);
    bool SendMessageUpwards(std::string_view message, const MessageArg& arg = {},
                            SendMessageOptions opt = SendMessageOptions::RequireReceiver);
    bool BroadcastMessage(std::string_view message, const MessageArg& arg = {},
                          SendMessageOptions opt = SendMessageOptions::RequireReceiver);

    bool destroyMarked() const { return destroyMarked_; }
    bool persistent() const { return persistent_; }

private:
    friend class Scene;
    friend class Runtime;
    friend class Transform;
    friend struct RuntimeAccess;
    friend struct DestroyAccess;
    friend struct UiNotice;
    friend void DontDestroyOnLoad(GameObject*);
    GameObject(std::string name);
    // This object's own components of type T, skipping those marked for destruction.
    template <typename T> void AppendOwn(std::vector<T*>& r) const {
        for (auto& c : components_)
            if (!c->destroyMarked_)
                if (auto p = detail::CastComponent<T>(c.get())) r.push_back(p);
    }
    template <typename T> void CollectInChildren(std::vector<T*>& r, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        AppendOwn<T>(r);
        for (auto* ch : transform_->children()) ch->gameObject().CollectInChildren<T>(r, includeInactive);
    }
    bool Deliver(std::string_view message, const MessageArg& arg, bool& wrongKind);
    // Runs OnEnable/OnDisable (and first Awake) after a change of parent or active flag.
    void OnHierarchyActiveChanged(bool wasActive);
    void ActivateTree();
    void DeactivateTree();

    std::string name_, tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool destroyMarked_ = false;
    bool persistent_ = false;
    int sceneIndex_ = -1;
    int rootIndex_ = -1;  // its place in the scene's roots while it is one
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    // activeInHierarchy is asked for constantly and changes rarely: the answer is kept until any
    // object's active flag or parent changes (each such change moves the shared count on).
    mutable std::uint64_t activeCheckedAt_ = 0;
    mutable bool activeInHierarchy_ = false;
    static std::uint64_t hierarchyChanges_;
    static std::uint64_t layerChanges_;
    static std::uint64_t componentChanges_;
    // Called by whatever changes an object's active flag or parent.
    static void HierarchyChanged() { ++hierarchyChanges_; }
};

// Destroys an object or a component at the end of the frame (or after `delay` seconds of game time).
void Destroy(Object* o, float delay = 0);
inline void Destroy(GameObject& o, float delay = 0) { Destroy(&o, delay); }
// Destroys at once; for tools and tests, not for game logic.
void DestroyImmediate(Object* o);
// Keeps a root object alive when the scene is unloaded.
void DontDestroyOnLoad(GameObject* go);

// --- component passthroughs ---
template <typename T> T* Component::GetComponent() const { return go_->GetComponent<T>(); }
template <typename T> std::vector<T*> Component::GetComponents() const { return go_->GetComponents<T>(); }
template <typename T> T* Component::GetComponentInChildren(bool inc) const { return go_->GetComponentInChildren<T>(inc); }
template <typename T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
    return go_->GetComponentsInChildren<T>(inc);
}
template <typename T> T* Component::GetComponentInParent() const { return go_->GetComponentInParent<T>(); }

// Shows or hides an object that may be missing: a null or destroyed handle is left alone.
inline void SetActive(GameObject* go, bool on) {
    if (go) go->SetActive(on);
}
inline void SetActive(const Ref<GameObject>& go, bool on) { SetActive(go.get(), on); }

} // namespace eng
