#pragma once
// Small value types shared by the UI components.
#include "engine/assets/Fields.h"
#include "engine/base/Watched.h"
#include "engine/scene/UiChanges.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>
#include <string>
#include <type_traits>
#include <vector>

namespace eng {

// A field that a canvas's layout or drawing reads: a new value counts as a UI change, so a still
// canvas learns of it without comparing its tree (UiChanges).
template <typename T> using UiField = Watched<T, UiNotice>;

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

// Fractions (0 left/bottom, 0.5 centre, 1 right/top) of an anchor.
inline float AnchorX(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) * 0.5f; }
inline float AnchorY(TextAnchor a) { return 1.0f - static_cast<float>(static_cast<int>(a) / 3) * 0.5f; }

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
    static void DeclareFields(FieldSet<RectOffset>& f) {
        ENGINE_FIELDS(f, left, right, top, bottom);
    }
};

// What a piece of retained UI work (a graphic's drawing, a group's arrangement) was made from,
// as bytes: two equal keys give the same result. Values go in bit for bit, so even a change of
// zero's sign counts as a change.
class UiKey {
public:
    void Clear() { used_ = 0; }
    template <typename T> void Add(const T& v) {
        static_assert(std::is_trivially_copyable_v<T>);
        Put(&v, sizeof(T));
    }
    template <typename T, typename N> void Add(const Watched<T, N>& v) { Add(v.get()); }
    void Add(const std::string& s) {
        Add(s.size());
        Put(s.data(), s.size());
    }
    bool operator==(const UiKey& o) const { return used_ == o.used_ && (used_ == 0 || std::memcmp(bytes_.data(), o.bytes_.data(), used_) == 0); }
    std::size_t size() const { return used_; }
    void swap(UiKey& o) noexcept {
        bytes_.swap(o.bytes_);
        std::swap(used_, o.used_);
    }

private:
    // Called for every field of every UI object each frame: kept inline, growing out of line.
    [[gnu::always_inline]] void Put(const void* p, std::size_t n) {
        if (used_ + n > bytes_.size()) Grow(n);
        std::memcpy(bytes_.data() + used_, p, n);
        used_ += n;
    }
    [[gnu::noinline]] void Grow(std::size_t n) { bytes_.resize(std::max<std::size_t>(bytes_.size() * 2, used_ + n + 256)); }
    std::vector<unsigned char> bytes_;
    std::size_t used_ = 0;
};

} // namespace eng
