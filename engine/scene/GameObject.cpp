/*
 * Builds scene objects, switches them on and off and delivers named messages to their components.
 * A change of active flag raises a shared count that makes cached activeInHierarchy answers stale,
 * then walks the subtree to run Awake, OnEnable or OnDisable where the effective state really
 * changed. Flags on each component record which hooks have run, so Attach and the walk can meet
 * the same component without repeating a hook. Hooks may change the tree during the walk, so
 * conditions are checked again after them.
 */
#include "engine/scene/GameObject.h"

#include "engine/base/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/UiChanges.h"

namespace eng {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Components first (they may still look at the object), the transform last.
    while (components_.size() > 1) components_.pop_back();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent) {
    auto* go = new GameObject(std::move(name));
    Scene::Own(go);
    auto t = std::make_unique<Transform>();
    t->go_ = go;
    t->awakened_ = true;
    t->started_ = true;
    go->transform_ = t.get();
    // Has to be the first component: the destructor relies on index 0 being the transform.
    go->components_.push_back(std::move(t));
    if (parent) {
        go->transform_->parent_ = parent;
        HierarchyChanged();
        if (parent->uiWatched()) UiChanges::Touch(*parent);  // a new child of a drawn canvas tree
        parent->children_.push_back(go->transform_);
        go->layer_ = parent->gameObject().layer_;
    } else {
        Scene::AddRoot(go);
    }
    return go;
}

void GameObject::setLayer(int l) {
    if (l < 0 || l >= 32) {
        Log::Warning("layer {} out of range on '{}'", l, name_);
        return;
    }
    if (layer_ == l) return;
    layer_ = l;
    ++layerChanges_;
}

std::uint64_t GameObject::hierarchyChanges_ = 1;
std::uint64_t GameObject::layerChanges_ = 1;
std::uint64_t GameObject::componentChanges_ = 1;

bool GameObject::activeInHierarchy() const {
    // Any object's change moves the count: an answer stored at count 7 holds until the count is 8,
    // then the parent chain is walked again, up to the first inactive object.
    if (activeCheckedAt_ == hierarchyChanges_) return activeInHierarchy_;
    bool on = true;
    for (const Transform* t = transform_; t && on; t = t->parent())
        on = t->gameObject().activeSelf_;
    activeInHierarchy_ = on;
    activeCheckedAt_ = hierarchyChanges_;
    return on;
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    // Read before the flag flips. Under an inactive parent both answers are false, so no hooks
    // run.
    bool was = activeInHierarchy();
    activeSelf_ = on;
    HierarchyChanged();
    if (transform_->uiWatched()) UiChanges::Touch(*transform_);
    OnHierarchyActiveChanged(was);
}

void GameObject::OnHierarchyActiveChanged(bool wasActive) {
    if (destroyMarked_) return;
    bool now = activeInHierarchy();
    if (!wasActive && now)
        ActivateTree();
    else if (wasActive && !now)
        DeactivateTree();
}

// Awake runs once, even for a disabled behaviour; OnEnable only while enabled.
void GameObject::ActivateTree() {
    // Indexed, with the size read each time, because a hook may add components and move the
    // vector's storage.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyMarked_ || c == transform_) continue;
        if (!activeInHierarchy()) return;  // a hook switched us off
        if (!c->awakened_) {
            c->awakened_ = true;
            Runtime::RegisterLive(c);
            c->Awake();
            if (!activeInHierarchy()) return;
        }
        // Checked after Awake, which may have disabled or destroyed the component or already got
        // it enabled.
        if (c->isEnabled() && !c->enabledCalled_ && !c->destroyMarked_) {
            c->enabledCalled_ = true;
            c->OnEnable();
            if (!c->started_) Runtime::QueueStart(c);
        }
    }
    // A copy, because hooks may reparent children; each one is then checked again for still
    // belonging here.
    auto kids = transform_->children_;
    for (auto* k : kids) {
        GameObject& g = k->gameObject();
        if (g.activeSelf_ && !g.destroyMarked_ && k->parent_ == transform_ && activeInHierarchy()) g.ActivateTree();
    }
}

void GameObject::DeactivateTree() {
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c == transform_) continue;
        // Routines stop before OnDisable, and also on disabled behaviours, which may still have
        // some running.
        if (auto* b = dynamic_cast<Behaviour*>(c)) b->StopAllRoutines();
        if (c->enabledCalled_) {
            c->enabledCalled_ = false;
            c->OnDisable();
        }
    }
    auto kids = transform_->children_;
    for (auto* k : kids) {
        GameObject& g = k->gameObject();
        // A child that is off by its own flag was inactive before this change, so nothing switches
        // for it.
        if (g.activeSelf_ && k->parent_ == transform_) g.DeactivateTree();
    }
}

Component* GameObject::Attach(std::unique_ptr<Component> cu) {
    if (!cu) return nullptr;
    Component* c = cu.get();
    c->go_ = this;
    // Added before the hooks, so Awake can already find the component on its object. On an
    // inactive object no hook runs until ActivateTree reaches it.
    components_.push_back(std::move(cu));
    ++componentChanges_;
    if (transform_ && transform_->uiWatched()) UiChanges::Touch(*transform_);
    if (!destroyMarked_ && activeInHierarchy()) {
        c->awakened_ = true;
        Runtime::RegisterLive(c);
        c->Awake();
        if (activeInHierarchy() && c->isEnabled() && !c->enabledCalled_ && !c->destroyMarked_) {
            c->enabledCalled_ = true;
            c->OnEnable();
            if (!c->started_) Runtime::QueueStart(c);
        }
    }
    return c;
}

// Returns true if a component answers, even when the argument was of the wrong kind. `wrongKind`
// is set but not cleared here, so one flag can gather over several objects.
bool GameObject::Deliver(std::string_view message, const MessageArg& arg, bool& wrongKind) {
    bool found = false;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->destroyMarked_) continue;
        const MessageTable* t = c->Messages();
        if (!t) continue;
        if (const auto* e = t->Find(message); e && (!e->answers || e->answers(*c))) {
            found = true;
            if (!e->call(*c, arg)) wrongKind = true;
        }
    }
    return found;
}

bool GameObject::SendMessage(std::string_view message, const MessageArg& arg, SendMessageOptions opt) {
    if (destroyMarked_ || !activeInHierarchy()) return false;
    bool wrong = false;
    bool found = Deliver(message, arg, wrong);
    if (wrong) Log::Error("message '{}' to '{}' carried an argument of the wrong kind", message, name_);
    if (!found && opt == SendMessageOptions::RequireReceiver)
        Log::Error("SendMessage '{}' has no receiver on '{}'", message, name_);
    return found;
}

bool GameObject::SendMessageUpwards(std::string_view message, const MessageArg& arg, SendMessageOptions opt) {
    if (destroyMarked_ || !activeInHierarchy()) return false;
    bool found = false, wrong = false;
    // `|=` does not short-circuit, so ancestors still get the message after one object has
    // answered.
    for (Transform* t = transform_; t; t = t->parent()) found |= t->gameObject().Deliver(message, arg, wrong);
    if (wrong) Log::Error("message '{}' to '{}' carried an argument of the wrong kind", message, name_);
    if (!found && opt == SendMessageOptions::RequireReceiver)
        Log::Error("SendMessageUpwards '{}' has no receiver from '{}'", message, name_);
    return found;
}

bool GameObject::BroadcastMessage(std::string_view message, const MessageArg& arg, SendMessageOptions opt) {
    if (destroyMarked_ || !activeInHierarchy()) return false;
    bool found = false, wrong = false;
    std::vector<GameObject*> stack{this};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        // Checked when popped, since an earlier receiver may have switched this object off.
        if (!g->activeInHierarchy()) continue;
        found |= g->Deliver(message, arg, wrong);
        auto& kids = g->transform_->children_;
        // Pushed in reverse so that the first child is popped first: children A, B are pushed as
        // B, A, and A's whole subtree is served before B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back(&(*it)->gameObject());
    }
    if (wrong) Log::Error("message '{}' to '{}' carried an argument of the wrong kind", message, name_);
    if (!found && opt == SendMessageOptions::RequireReceiver)
        Log::Error("BroadcastMessage '{}' has no receiver under '{}'", message, name_);
    return found;
}

void Destroy(Object* o, float delay) {
    if (o) Runtime::MarkDestroy(o, delay);
}

void DestroyImmediate(Object* o) {
    if (!o) return;
    Runtime::MarkDestroy(o, -1);
}

void DontDestroyOnLoad(GameObject* go) {
    if (!go) return;
    GameObject& root = go->transform().root()->gameObject();
    if (&root != go) Log::Warning("DontDestroyOnLoad on '{}' keeps its root '{}'", go->name(), root.name());
    // The flag goes on the root, so a child passed in keeps its whole tree.
    root.persistent_ = true;
}

} // namespace eng
