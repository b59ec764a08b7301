#pragma once
// Counts the changes a screen canvas's layout and drawing can read: a UI field given a new value,
// and a change of placement, activity, components, enabled flags or children of an object some
// canvas has laid out. A canvas that finds the count where it was when it last drew shows what it
// drew without looking at its tree.
#include <cstdint>

namespace eng {

struct UiChanges {
    static std::uint64_t count();
    static void Bump();
};

// The notice of a watched UI field (engine/base/Watched.h): no state, one count for all.
struct UiNotice {
    static void Changed() { UiChanges::Bump(); }
};

} // namespace eng
