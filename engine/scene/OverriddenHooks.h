#pragma once
// Whether a component's class overrides one of Component's virtual hooks, so that the runtime and
// the contact manager call only the components that do something in them.
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace eng {

#if defined(__GNUC__) && !defined(__clang__)
// GCC tells the body a bound member pointer resolves to; a transform overrides none of the hooks,
// so its bodies are the empty defaults.
inline constexpr bool kCanTellOverriddenHooks = true;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
template <typename Fn> bool OverridesHook(Component* c, Fn hook) {
    Component* defaults = &c->transform();
    return reinterpret_cast<const void*>(c->*hook) != reinterpret_cast<const void*>(defaults->*hook);
}
#pragma GCC diagnostic pop
#else
// No way to tell: every component counts as overriding every hook.
inline constexpr bool kCanTellOverriddenHooks = false;
template <typename Fn> bool OverridesHook(Component*, Fn) { return true; }
#endif

} // namespace eng
