#pragma once
// The parts of a UI object that the layout and the drawing look for. Both visit every object of
// every canvas each frame and ask each component for several classes at once, so what a concrete
// class is (where each of these parts sits in it, or that it has none) is worked out once per class
// and read back in one look-up per component. As with component casts, where a part sits depends
// on the class alone because components have no virtual bases.
#include "engine/scene/GameObject.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace eng {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class ILayoutElement;
class LayoutGroup;
class Mask;
class RectMask2D;
class RectTransform;

namespace ui_detail {

enum Part { kCanvas, kCanvasGroup, kMask, kRectMask2D, kGraphic, kRectTransform, kFitter, kLayoutGroup, kLayoutElement, kParts };
constexpr std::ptrdiff_t kAbsent = PTRDIFF_MIN;

struct Parts {
    std::ptrdiff_t offset[kParts];
    bool any = false;  // the class has at least one of the parts
};

// The parts of this component's concrete class.
const Parts& PartsOf(const Component* c);

template <typename T> constexpr Part PartFor() {
    if constexpr (std::is_same_v<T, Canvas>) return kCanvas;
    else if constexpr (std::is_same_v<T, CanvasGroup>) return kCanvasGroup;
    else if constexpr (std::is_same_v<T, Mask>) return kMask;
    else if constexpr (std::is_same_v<T, RectMask2D>) return kRectMask2D;
    else if constexpr (std::is_same_v<T, Graphic>) return kGraphic;
    else if constexpr (std::is_same_v<T, RectTransform>) return kRectTransform;
    else if constexpr (std::is_same_v<T, ContentSizeFitter>) return kFitter;
    else if constexpr (std::is_same_v<T, LayoutGroup>) return kLayoutGroup;
    else {
        static_assert(std::is_same_v<T, ILayoutElement>, "not a UI part");
        return kLayoutElement;
    }
}

template <typename T> T* As(Component* c, const Parts& p) {
    std::ptrdiff_t at = p.offset[PartFor<T>()];
    return at == kAbsent ? nullptr : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + at);
}

// The first live component of the object with that part (as GameObject::GetComponent).
template <typename T> T* First(const GameObject& go) {
    for (const auto& cu : go.components()) {
        Component* c = cu.get();
        if (c->destroyed()) continue;
        if (T* t = As<T>(c, PartsOf(c))) return t;
    }
    return nullptr;
}

// Calls fn for each live, enabled component with that part, in order. Indexed, so a component
// added on the way cannot leave the loop reading freed storage.
template <typename T, typename F> void ForEachEnabled(const GameObject& go, F&& fn) {
    const auto& comps = go.components();
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (c->destroyed()) continue;
        if (T* t = As<T>(c, PartsOf(c)); t && t->isEnabled()) fn(*t);
    }
}

} // namespace ui_detail
} // namespace eng
