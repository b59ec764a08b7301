#pragma once
// A public field that tells when it is given a different value, so that whoever keeps something
// made from it (a physics shape, a laid-out canvas) learns of the change instead of comparing
// every field every frame. Reading is as for a plain member; writing goes through `=` (or Edit for
// a change in place), and setting the value it already has is no change.
//
//   struct Notice { Owner* owner; void Changed() const { owner->MarkDirty(); } };
//   Watched<float, Notice> radius{Notice{this}, 0.5f};
//
// A notice with no state (a counter bumped by a static function) costs no space.
#include <cstddef>
#include <type_traits>
#include <utility>

namespace eng {

template <typename T, typename Notice> class Watched : private Notice {
public:
    using value_type = T;

    Watched() = default;
    Watched(const T& v) : v_(v) {}  // NOLINT: a default member initialiser reads as a plain member's
    Watched(Notice n, const T& v) : Notice(n), v_(v) {}
    explicit Watched(Notice n) : Notice(n) {}
    // Components are not copied member by member (a clone goes through the fields), and a copy
    // would tell the wrong owner.
    Watched(const Watched&) = delete;

    Watched& operator=(const T& v) {
        if (v_ == v) return *this;
        v_ = v;
        Notice::Changed();
        return *this;
    }
    Watched& operator=(T&& v) {
        if (v_ == v) return *this;
        v_ = std::move(v);
        Notice::Changed();
        return *this;
    }
    Watched& operator=(const Watched& o) { return *this = o.v_; }

    operator const T&() const { return v_; }  // NOLINT: reads as the plain value
    const T& get() const { return v_; }
    const T* operator->() const { return &v_; }
    // Reading a list or a string as one.
    auto begin() const requires requires(const T& t) { t.begin(); } { return v_.begin(); }
    auto end() const requires requires(const T& t) { t.end(); } { return v_.end(); }
    auto size() const requires requires(const T& t) { t.size(); } { return v_.size(); }
    bool empty() const requires requires(const T& t) { t.empty(); } { return v_.empty(); }
    decltype(auto) operator[](std::size_t i) const requires requires(const T& t, std::size_t n) { t[n]; } { return v_[i]; }
    bool operator==(const T& o) const { return v_ == o; }

    // A change in place: `f` gets a copy to change, and the result is set as above.
    template <typename F> void Edit(F&& f) {
        T v = v_;
        std::forward<F>(f)(v);
        *this = std::move(v);
    }

private:
    T v_{};
};

template <typename T> struct IsWatched : std::false_type {};
template <typename T, typename N> struct IsWatched<Watched<T, N>> : std::true_type {};

} // namespace eng
