#pragma once
// The one scene: every live object, and the look-ups over them.
#include "engine/scene/GameObject.h"

#include <functional>
#include <string_view>
#include <vector>

namespace eng {

class Scene {
public:
    // Active objects only, as engines' Find does: by name, or by a path "/Root/Child".
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    template <typename T> static T* FindObjectOfType(bool includeInactive = false) {
        T* found = nullptr;
        ForEachObject([&](GameObject& go) {
            if (found || (!includeInactive && !go.activeInHierarchy())) return;
            found = go.GetComponent<T>();
        });
        return found;
    }
    template <typename T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> r;
        ForEachObject([&](GameObject& go) {
            if (!includeInactive && !go.activeInHierarchy()) return;
            for (auto* c : go.GetComponents<T>()) r.push_back(c);
        });
        return r;
    }

    static const std::vector<GameObject*>& roots();
    static std::size_t ObjectCount();
    // Every object not yet destroyed, in creation order of the root then depth first.
    static void ForEachObject(const std::function<void(GameObject&)>& fn);

    // Destroys every root object that is not kept by DontDestroyOnLoad (at the end of the frame).
    static void UnloadContent();
    // Destroys everything at once; tests and shutdown.
    static void Clear();

private:
    friend class GameObject;
    friend class Runtime;
    friend class Transform;
    friend struct DestroyAccess;
    friend struct RuntimeAccess;
    static void AddRoot(GameObject* go);
    static void RemoveRoot(GameObject* go);
    static std::vector<GameObject*>& Roots();  // closed up: no holes
    static void Own(GameObject* go);
    static std::unique_ptr<GameObject> Disown(GameObject* go);
};

} // namespace eng
