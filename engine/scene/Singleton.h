#pragma once
// The two singleton styles: first instance wins (later duplicates are ignored) or last one wins.
#include "engine/scene/Object.h"

namespace eng {

template <typename T> class SingletonSlot {
public:
    // True when `self` became (or already was) the instance.
    bool ClaimFirst(T* self) {
        if (T* cur = ref_.get(); cur && cur != self) return false;
        ref_ = self;
        return true;
    }
    void ClaimLast(T* self) { ref_ = self; }
    void Release(T* self) {
        if (ref_.get() == self) ref_.reset();
    }
    T* get() const { return ref_.get(); }
    T* operator->() const { return ref_.get(); }
    explicit operator bool() const { return ref_.get() != nullptr; }

private:
    Ref<T> ref_;
};

} // namespace eng
