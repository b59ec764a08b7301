#pragma once
// Placement in the hierarchy. Rotation is one angle in degrees about z (the 2D game has no other);
// a mirrored look is a negative scale.
#include "engine/base/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace eng {

class Transform final : public Component {
public:
    const char* TypeName() const override { return "Transform"; }

    Vec3 localPosition() const { return localPosition_; }
    void setLocalPosition(Vec3 p);
    float localRotation() const { return localRotation_; }
    void setLocalRotation(float degrees);
    Vec3 localScale() const { return localScale_; }
    void setLocalScale(Vec3 s);

    Vec3 position() const;
    void setPosition(Vec3 p);
    float rotation() const;
    void setRotation(float degrees);
    Vec3 lossyScale() const;
    void SetPositionAndRotation(Vec3 p, float degrees);

    Vec2 right() const;
    Vec2 up() const;
    void Translate(Vec3 d) { setPosition(position() + d); }
    void Rotate(float degrees) { setLocalRotation(localRotation_ + degrees); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec2 TransformDirection(Vec2 d) const;   // rotation only
    Vec2 InverseTransformDirection(Vec2 d) const;
    Vec2 TransformVector(Vec2 v) const;      // rotation and scale

    Transform* parent() const { return parent_; }
    Transform* root();
    void SetParent(Transform* p, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A child by name, or by a path of names joined with '/'.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;  // true for itself too
    int GetSiblingIndex() const;
    void SetSiblingIndex(int i);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
    void DetachChildren();

    // Set by any change of this transform's placement; whoever reads it clears it.
    bool hasChanged = false;
    // Counts placement changes of all transforms (lets caches of world poses see that nothing moved).
    static std::uint64_t changeCount();
    // Counts placement changes of this transform and of those above it: a cache of something
    // placed by this transform is good while the count it was made at still holds.
    std::uint32_t changeVersion() const { return version_; }
    // Who keeps a moved list: each takes its own.
    enum class Watcher : std::uint8_t { Render = 0, Physics = 1 };
    // A watched transform is written into the watcher's moved list by its next change (once until
    // the list is taken): what sits still is then never visited to find that it did not move.
    void Watch(Watcher w = Watcher::Render) { watched_ |= Bit(w); }
    // The watched transforms that changed since the last call (destroyed ones read as null).
    static std::vector<Ref<Transform>> TakeMoved(Watcher w = Watcher::Render);
    // Whether the watcher's moved list has anything in it.
    static bool AnyMoved(Watcher w);
    // Whether this transform is in the watcher's moved list (changed since the list was taken).
    bool inMovedList(Watcher w) const { return (inMoved_ & Bit(w)) != 0; }
    // While muted, changes go into no list of that watcher (the physics writing back its poses).
    static void Mute(Watcher w, bool on);
    // Marks a transform a canvas has laid out: its changes, and those of its object's activity,
    // components and children, count as UI changes from now on (UiChanges).
    void WatchForUi() { uiWatched_ = true; }
    bool uiWatched() const { return uiWatched_; }

    struct Affine {
        float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0, tz = 0;  // [a c tx; b d ty]
        Vec3 Apply(Vec3 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty, p.z + tz}; }
        Affine operator*(const Affine& o) const;
        Affine Inverse() const;
    };
    Affine localToWorld() const;
    Affine worldToLocal() const { return localToWorld().Inverse(); }

private:
    friend class GameObject;
    friend struct RuntimeAccess;
    friend struct DestroyAccess;
    void MarkChanged();
    // A local value changed: the local matrix is made again, and the change is marked.
    void LocalChanged() {
        localValid_ = false;
        MarkChanged();
    }
    Affine LocalMatrix() const;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    // The last localToWorld, good until this transform or one above it changes.
    mutable Affine world_;
    mutable bool worldValid_ = false;
    // The last LocalMatrix, good until a local value changes: a pose composed up a chain of
    // still parents then works out no angle of theirs again.
    mutable Affine local_;
    mutable bool localValid_ = false;
    static constexpr std::uint8_t Bit(Watcher w) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(w)); }
    std::uint32_t version_ = 0;
    std::uint8_t watched_ = 0;  // Watcher bits
    std::uint8_t inMoved_ = 0;
    bool uiWatched_ = false;
    std::uint32_t uiTouched_ = UINT32_MAX;  // where UiChanges last listed it
    friend struct UiChanges;
};

} // namespace eng
