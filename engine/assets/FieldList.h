#pragma once
// ENGINE_FIELDS, on its own: a header whose DeclareFields takes any field set (a small record of
// the physics, say) includes this instead of the whole of Fields.h.
#include <type_traits>

namespace eng {

// The class of a field set, from the set's expression.
template <typename S> using FieldOwner = typename std::remove_cvref_t<S>::Owner;

} // namespace eng

// In a DeclareFields body: each member stored under its own name, in order.
//   ENGINE_FIELDS(f, m_speed, m_target);
// is f.Field("m_speed", &T::m_speed).Field("m_target", &T::m_target) for the set's class T (up to
// 256 members a call).
#define ENGINE_FIELDS(f, ...) (f) __VA_OPT__(ENGINE_FIELDS_EXPAND(ENGINE_FIELDS_EACH(f, __VA_ARGS__)))
#define ENGINE_FIELDS_EACH(f, m, ...)                                                                \
    .Field(#m, &::eng::FieldOwner<decltype(f)>::m) __VA_OPT__(ENGINE_FIELDS_AGAIN ENGINE_FIELDS_PARENS(f, __VA_ARGS__))
#define ENGINE_FIELDS_PARENS ()
#define ENGINE_FIELDS_AGAIN() ENGINE_FIELDS_EACH
#define ENGINE_FIELDS_EXPAND(...) ENGINE_FIELDS_EXPAND3(ENGINE_FIELDS_EXPAND3(ENGINE_FIELDS_EXPAND3(ENGINE_FIELDS_EXPAND3(__VA_ARGS__))))
#define ENGINE_FIELDS_EXPAND3(...) ENGINE_FIELDS_EXPAND2(ENGINE_FIELDS_EXPAND2(ENGINE_FIELDS_EXPAND2(ENGINE_FIELDS_EXPAND2(__VA_ARGS__))))
#define ENGINE_FIELDS_EXPAND2(...) ENGINE_FIELDS_EXPAND1(ENGINE_FIELDS_EXPAND1(ENGINE_FIELDS_EXPAND1(ENGINE_FIELDS_EXPAND1(__VA_ARGS__))))
#define ENGINE_FIELDS_EXPAND1(...) ENGINE_FIELDS_EXPAND0(ENGINE_FIELDS_EXPAND0(ENGINE_FIELDS_EXPAND0(ENGINE_FIELDS_EXPAND0(__VA_ARGS__))))
#define ENGINE_FIELDS_EXPAND0(...) __VA_ARGS__
