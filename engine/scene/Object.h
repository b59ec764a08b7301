#pragma once
// Base of everything that lives in the scene, and generation-checked handles to it. A `Ref<T>`
// reads as none once its object is destroyed, so a stale handle can never be dereferenced.
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    std::uint32_t instanceId() const { return slot_; }
    std::uint32_t generation() const { return gen_; }

    // Live object behind a (slot, generation) pair, or nullptr.
    static Object* Lookup(std::uint32_t slot, std::uint32_t gen);

protected:
    Object();

private:
    std::uint32_t slot_;
    std::uint32_t gen_;
};

template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) {  // NOLINT: implicit on purpose, handles are taken from plain pointers everywhere
        if (p) {
            slot_ = p->instanceId();
            gen_ = p->generation();
        }
    }
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const {
        if (!gen_) return nullptr;
        Object* o = Object::Lookup(slot_, gen_);
        return o ? static_cast<T*>(o) : nullptr;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { slot_ = 0; gen_ = 0; }
    // Whether an object was ever given (the handle reads as none both unset and once it is gone).
    bool wasSet() const { return gen_ != 0; }

private:
    std::uint32_t slot_ = 0;
    std::uint32_t gen_ = 0;
};

// The objects of a list of handles that are still alive, in order.
template <typename T> std::vector<T*> LiveOf(const std::vector<Ref<T>>& refs) {
    std::vector<T*> out;
    out.reserve(refs.size());
    for (const auto& r : refs)
        if (T* p = r.get()) out.push_back(p);
    return out;
}

} // namespace eng
