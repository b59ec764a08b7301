#pragma once
// A pool of reusable scene objects (or components on them). It starts empty, makes a new copy of
// its sample whenever nothing is free and never destroys what it made: frequent effects and sound
// players cost no instantiation once the pool has grown to the largest number in use at once.
#include "engine/scene/GameObject.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace game {

// What a pool copies: a live object, or a template by catalogue key.
struct PoolSample {
    eng::Ref<eng::GameObject> live;
    std::string key;
    std::function<eng::GameObject*()> make;  // when neither is given
    bool empty() const { return !live && key.empty() && !make; }
};

namespace detail {
// A copy of the sample at its own placement, with no parent (through the registered PoolManager).
eng::GameObject* CreatePoolCopy(const PoolSample& sample);
} // namespace detail

namespace CustomPool {

template <typename T> class ObjectPool {
public:
    using Callback = std::function<void(T*)>;

    ObjectPool(PoolSample sample, Callback onGet, Callback onRelease)
        : m_sample(std::move(sample)), m_onGet(std::move(onGet)), m_onRelease(std::move(onRelease)) {}
    ObjectPool(T* sample, Callback onGet, Callback onRelease)
        : ObjectPool(PoolSample{sample ? ObjectOf(sample) : nullptr, {}}, std::move(onGet), std::move(onRelease)) {}

    // A free object, or a new copy when none is free; nullptr only when no copy can be made.
    T* Get() {
        T* obj = nullptr;
        while (!obj) {
            if (m_stack.empty()) {
                obj = CreateObject();
                if (!obj) return nullptr;
                break;
            }
            obj = m_stack.back().get();
            m_stack.pop_back();
            if (obj && IsDestroyed(obj)) obj = nullptr;  // destroyed while parked: skipped
        }
        if (m_onGet) m_onGet(obj);
        return obj;
    }

    // Puts an object back. A second release of the same object is not detected.
    void Release(T* obj) {
        if (!obj || IsDestroyed(obj)) return;
        if (m_onRelease) m_onRelease(obj);
        m_stack.emplace_back(obj);
    }

    std::size_t CountInactive() const { return m_stack.size(); }
    const PoolSample& sample() const { return m_sample; }

private:
    static eng::GameObject* ObjectOf(T* t) {
        if constexpr (std::is_same_v<T, eng::GameObject>) return t;
        else return &t->gameObject();
    }
    static bool IsDestroyed(T* t) {
        if constexpr (std::is_same_v<T, eng::GameObject>) return t->destroyMarked();
        else return t->destroyed() || t->gameObject().destroyMarked();
    }
    T* CreateObject() {
        eng::GameObject* go = detail::CreatePoolCopy(m_sample);
        if (!go) return nullptr;
        if constexpr (std::is_same_v<T, eng::GameObject>) return go;
        else return go->GetComponent<T>();
    }

    PoolSample m_sample;
    Callback m_onGet, m_onRelease;
    std::vector<eng::Ref<T>> m_stack;  // last returned on top
};

} // namespace CustomPool

using CustomPool::ObjectPool;

} // namespace game
