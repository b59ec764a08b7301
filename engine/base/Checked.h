#pragma once
// Numbers and values from outside (templates, bundles, remote values, the saved game, scripts, the
// command line) checked before they become integers or typed values. Casting a double that does
// not fit into an integer is undefined, and nlohmann's typed accessors throw on a value of the
// wrong kind; these answer nullopt (or the default, with a log line) instead.
#include "engine/base/Log.h"

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace eng {

// A double as an integer of type I, the fraction dropped; nullopt when it is not finite or does
// not fit.
template <std::integral I> std::optional<I> ToInteger(double d) {
    if (!std::isfinite(d)) return std::nullopt;
    d = std::trunc(d);
    // Both bounds are exact powers of two in a double, so the comparisons are exact too.
    constexpr double lo = static_cast<double>(std::numeric_limits<I>::min());
    constexpr double hiExclusive = static_cast<double>(std::numeric_limits<I>::max() / 2 + 1) * 2.0;
    if (d < lo || d >= hiExclusive) return std::nullopt;
    return static_cast<I>(d);
}

// An integer of one type as another; nullopt when it does not fit.
template <std::integral I, std::integral From> std::optional<I> ToInteger(From v) {
    if (!std::in_range<I>(v)) return std::nullopt;
    return static_cast<I>(v);
}

// A JSON number as an integer of type I (a whole number written as 3.0 counts); nullopt for
// anything else or when it does not fit.
template <std::integral I> std::optional<I> ToInteger(const nlohmann::json& v) {
    if (v.is_number_unsigned()) return ToInteger<I>(v.get<std::uint64_t>());
    if (v.is_number_integer()) return ToInteger<I>(v.get<std::int64_t>());
    if (v.is_number_float()) return ToInteger<I>(v.get<double>());
    return std::nullopt;
}

// A + b held at the ends of I's range instead of wrapping.
template <std::integral I> I SaturatingAdd(I a, I b) {
    I r{};
    if (!__builtin_add_overflow(a, b, &r)) return r;
    return b > 0 ? std::numeric_limits<I>::max() : std::numeric_limits<I>::min();
}

// A JSON value read as T (an integer, a floating-point number, bool or std::string) when it is of
// that kind and, for integers, in range; nullopt otherwise.
template <typename T> std::optional<T> JsonAs(const nlohmann::json& v) {
    if constexpr (std::is_same_v<T, bool>) {
        if (v.is_boolean()) return v.get<bool>();
        return std::nullopt;
    } else if constexpr (std::is_integral_v<T>) {
        return ToInteger<T>(v);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!v.is_number()) return std::nullopt;
        double d = v.get<double>();
        if (!std::isfinite(d) || std::abs(d) > static_cast<double>(std::numeric_limits<T>::max())) return std::nullopt;
        return static_cast<T>(d);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (v.is_string()) return v.get<std::string>();
        return std::nullopt;
    } else {
        static_assert(!sizeof(T), "JsonAs reads numbers, bools and strings");
    }
}

// The member `key` of `obj` as T; the default when it is absent (silently) or of the wrong kind or
// out of range (with a warning naming `what`).
template <typename T> T JsonMember(const nlohmann::json& obj, std::string_view key, const T& def, std::string_view what) {
    if (!obj.is_object()) return def;
    auto it = obj.find(key);
    if (it == obj.end()) return def;
    if (auto v = JsonAs<T>(*it)) return *v;
    Log::Warning("{}: '{}' holds {} where {} was expected; using the default", what, key, it->dump(),
                 std::is_same_v<T, bool>           ? "true or false"
                 : std::is_integral_v<T>           ? "a whole number in range"
                 : std::is_floating_point_v<T>     ? "a number"
                                                   : "a text");
    return def;
}

} // namespace eng
