#pragma once
// Rectangle placement for UI. Sits beside the object's Transform: anchors pick a point (or a
// stretched area) of the parent's rectangle, the pivot is the point of this rectangle placed at
// `anchoredPosition` from it, and `sizeDelta` is the size beyond what the anchors stretch. The
// Transform's local position is kept in step, so moving the Transform directly (tweens) moves the
// rectangle too.
#include "engine/assets/Fields.h"
#include "engine/base/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiTypes.h"

#include <array>

namespace eng {

class RectTransform : public Component {
public:
    ENGINE_COMPONENT(RectTransform, Component)

    UiField<Vec2> m_AnchorMin{this, Vec2{0.5f, 0.5f}};
    UiField<Vec2> m_AnchorMax{this, Vec2{0.5f, 0.5f}};
    UiField<Vec2> m_AnchoredPosition{this};
    UiField<Vec2> m_SizeDelta{this, Vec2{100, 100}};
    UiField<Vec2> m_Pivot{this, Vec2{0.5f, 0.5f}};

    static void DeclareFields(FieldSet<RectTransform>& f);
    void Awake() override;

    Vec2 anchorMin() const { return m_AnchorMin; }
    Vec2 anchorMax() const { return m_AnchorMax; }
    Vec2 pivot() const { return m_Pivot; }
    Vec2 sizeDelta() const { return m_SizeDelta; }
    void setAnchorMin(Vec2 v);
    void setAnchorMax(Vec2 v);
    void setPivot(Vec2 v);
    void setSizeDelta(Vec2 v) { m_SizeDelta = v; }
    Vec2 anchoredPosition();
    void setAnchoredPosition(Vec2 v);
    // Edges of the rectangle relative to the anchors' corners.
    Vec2 offsetMin();
    Vec2 offsetMax();
    void setOffsetMin(Vec2 v);
    void setOffsetMax(Vec2 v);
    // Stretches over the whole parent.
    void StretchToParent();

    // The rectangle in this object's local space (the pivot is the origin).
    Rect rect() const;
    // The same for a parent of the given size (what rect() uses), without walking up to find it.
    Rect RectIn(Vec2 parentSize) const;
    enum class Axis { Horizontal, Vertical };
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // World corners: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> GetWorldCorners();
    // World corners of any rectangle in this object's local space, in the same order.
    std::array<Vec3, 4> WorldCornersOf(Rect local) const;
    // Where the anchored position is measured from, in the parent's local space.
    Vec2 AnchorReference() const;

    RectTransform* parentRect() const;
    // Brings the Transform's local position in step with anchors, pivot and the parent's size, and
    // picks up moves made on the Transform directly.
    void Sync();
    // Sync of this and every ancestor, top first.
    void SyncChain() { (void)SyncChainRect(); }
    // SyncChain that also answers rect(), each rectangle of the chain worked out once.
    Rect SyncChainRect();
    // Sync for a parent rectangle already known (null: no parent rectangle).
    void SyncWith(const Rect* parentRect);

private:
    Vec2 AnchorReferenceIn(const Rect& parentRect) const;

    mutable const Transform* cachedParent_ = nullptr;
    mutable Ref<RectTransform> cachedParentRect_;
    bool synced_ = false;
    const Transform* syncedParent_ = nullptr;
    Vec2 written_;  // local position (x, y) last written to the Transform
    Vec2 lastRef_;
};

} // namespace eng
