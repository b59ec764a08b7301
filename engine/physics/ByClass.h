#pragma once
// An answer that is the same for every object of a component class (what it derives from, which
// hooks it overrides), worked out once per class and kept by the object's virtual table: a
// dynamic_cast per component per step costs more than the work it decides (internal to
// engine/physics).
#include "engine/scene/Component.h"

#include <cstddef>
#include <cstdint>

namespace eng::physics_detail {

template <typename V, std::size_t N = 512> class ByClass {
public:
    // `make(c)` works the answer out for a class not seen yet (or one another class pushed out
    // of its slot).
    template <typename Make> const V& Get(const Component* c, Make make) {
        const void* vtable = *reinterpret_cast<const void* const*>(c);
        Slot& s = slots_[(reinterpret_cast<std::uintptr_t>(vtable) >> 3) % N];
        if (s.vtable != vtable) {
            s.value = make(c);
            s.vtable = vtable;
        }
        return s.value;
    }

private:
    struct Slot {
        const void* vtable = nullptr;
        V value{};
    };
    Slot slots_[N];
};

} // namespace eng::physics_detail
