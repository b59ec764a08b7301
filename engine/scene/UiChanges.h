#pragma once
// Counts the changes a screen canvas's layout and drawing can read: a UI field given a new value,
// and a change of placement, activity, components, enabled flags or children of an object some
// canvas has laid out. A canvas that finds the count where it was when it last drew shows what it
// drew without looking at its tree.
//
// Most changes also name their object (Touch): a canvas whose changes since it drew all name
// theirs lays out and draws again only the parts of its tree under those objects.
#include <cstddef>
#include <cstdint>

namespace eng {

class Component;
class Transform;

struct UiChanges {
    static std::uint64_t count();
    // A change that names no object: a canvas that sees one looks at its whole tree.
    static void Bump();
    // A change on this object: one of its UI parts' fields, its placement, activity, components,
    // enabled flags, or (for a parent) which children it has and in what order.
    static void Touch(Transform& t);
    // How many changes named no object.
    static std::uint64_t unplaced();

    // The objects touched, in order, until the list starts again (destroyed ones read as null).
    // An object is listed once after the point the last reader took the list up to.
    static std::size_t touchedSize();
    static Transform* touched(std::size_t i);
    // A reader has taken the list up to `upTo`: an object touched again from now on is listed
    // again, so that reader sees it.
    static void Taken(std::size_t upTo);
    // Empties the list; the epoch moves on, so a reader that kept a place in the old list knows.
    static void Restart();
    static std::uint64_t epoch();
};

// The notice of a watched UI field (engine/base/Watched.h): it names the component the field
// belongs to, so the change is placed on its object. A field with no owner tells an unplaced change.
struct UiNotice {
    const Component* owner = nullptr;
    UiNotice() = default;
    UiNotice(const Component* c) : owner(c) {}  // NOLINT: members say `{this, value}`
    void Changed() const;
};

} // namespace eng
