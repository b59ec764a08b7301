/*
 * Works out a UI rectangle from its anchors, pivot and size, and keeps the Transform's local
 * position in step with it. Sizes are computed on demand by walking up the parents, while a
 * position lives in two places, m_AnchoredPosition and the Transform. SyncWith reconciles them: a
 * move found on the Transform replaces the stored value, then the result is written back. The
 * anchor, pivot and position setters therefore sync before a change, to take in such a move, and
 * again after it.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/GameObject.h"


namespace eng {

void RectTransform::DeclareFields(FieldSet<RectTransform>& f) {
    ENGINE_FIELDS(f, m_AnchorMin, m_AnchorMax, m_AnchoredPosition, m_SizeDelta, m_Pivot);
}

void RectTransform::Awake() { Sync(); }

// Asked for constantly (every rect reads its parent's), so the answer is kept until the parent changes.
RectTransform* RectTransform::parentRect() const {
    Transform* p = transform().parent();
    if (!p) return nullptr;
    // Only a found rectangle is served from the cache. A null answer is looked up again on the
    // next call, so a RectTransform added later to the same parent is picked up.
    if (p == cachedParent_)
        if (RectTransform* r = cachedParentRect_.get()) return r;
    RectTransform* r = p->gameObject().GetComponent<RectTransform>();
    cachedParent_ = p;
    cachedParentRect_ = r;
    return r;
}

Rect RectTransform::RectIn(Vec2 parentSize) const {
    // A parent 400 wide, anchors at 0.25 and 0.75 and a size delta of -20 give a width of 180;
    // with the pivot at 0.5, x is -90.
    float w = parentSize.x * (m_AnchorMax->x - m_AnchorMin->x) + m_SizeDelta->x;
    float h = parentSize.y * (m_AnchorMax->y - m_AnchorMin->y) + m_SizeDelta->y;
    return {-m_Pivot->x * w, -m_Pivot->y * h, w, h};
}

Rect RectTransform::rect() const {
    Vec2 parentSize;
    if (auto* p = parentRect()) parentSize = p->rect().size();
    return RectIn(parentSize);
}

Vec2 RectTransform::AnchorReferenceIn(const Rect& pr) const {
    float ax = m_AnchorMin->x + (m_AnchorMax->x - m_AnchorMin->x) * m_Pivot->x;
    float ay = m_AnchorMin->y + (m_AnchorMax->y - m_AnchorMin->y) * m_Pivot->y;
    return {pr.x + pr.width * ax, pr.y + pr.height * ay};
}

Vec2 RectTransform::AnchorReference() const {
    auto* p = parentRect();
    if (!p) return {};
    return AnchorReferenceIn(p->rect());
}

void RectTransform::Sync() {
    if (RectTransform* p = parentRect()) {
        Rect pr = p->rect();
        SyncWith(&pr);
    } else {
        SyncWith(nullptr);
    }
}

void RectTransform::SyncWith(const Rect* parentRect) {
    Transform& t = transform();
    Vec3 lp = t.localPosition();
    Vec2 ref = parentRect ? AnchorReferenceIn(*parentRect) : Vec2{};
    // Someone moved the Transform since we last placed it: that move is the new anchored position.
    // After a re-parent that kept the world position, it is measured in the new parent.
    bool moved = lp.x != written_.x || lp.y != written_.y;
    // The move is measured from the reference it was made against, even if the parent has resized
    // since. With lastRef_ 10 and the Transform moved from 30 to 50, the anchored position becomes
    // 40; a new reference of 15 then places it at 55.
    if (synced_ && moved) m_AnchoredPosition = lp.xy() - (t.parent() != syncedParent_ ? ref : lastRef_);
    syncedParent_ = t.parent();
    Vec2 want = m_AnchoredPosition.get() + ref;
    if (!synced_ || want.x != lp.x || want.y != lp.y) t.setLocalPosition({want.x, want.y, lp.z});
    written_ = want;
    lastRef_ = ref;
    synced_ = true;
}

// Top down, each parent's rectangle handed to its child: syncing moves positions only, never
// sizes, so the rectangles stay what rect() would answer at every step.
Rect RectTransform::SyncChainRect() {
    RectTransform* p = parentRect();
    if (!p) {
        SyncWith(nullptr);
        return RectIn({});
    }
    Rect pr = p->SyncChainRect();
    SyncWith(&pr);
    return RectIn(pr.size());
}

void RectTransform::setAnchorMin(Vec2 v) {
    Sync();
    m_AnchorMin = v;
    Sync();
}
void RectTransform::setAnchorMax(Vec2 v) {
    Sync();
    m_AnchorMax = v;
    Sync();
}
void RectTransform::setPivot(Vec2 v) {
    Sync();
    m_Pivot = v;
    Sync();
}

Vec2 RectTransform::anchoredPosition() {
    Sync();
    return m_AnchoredPosition;
}
void RectTransform::setAnchoredPosition(Vec2 v) {
    // Without this first Sync, a pending move on the Transform would be found by the second one
    // and overwrite `v`.
    Sync();
    m_AnchoredPosition = v;
    Sync();
}

Vec2 RectTransform::offsetMin() {
    Vec2 a = anchoredPosition();
    return {a.x - m_SizeDelta->x * m_Pivot->x, a.y - m_SizeDelta->y * m_Pivot->y};
}
Vec2 RectTransform::offsetMax() {
    Vec2 a = anchoredPosition();
    return {a.x + m_SizeDelta->x * (1 - m_Pivot->x), a.y + m_SizeDelta->y * (1 - m_Pivot->y)};
}
void RectTransform::setOffsetMin(Vec2 v) {
    // The size shrinks by `d` and the pivot shifts by its share, so the opposite edge stays put.
    // Width 100, pivot 0.5, edges -50 and 50: setting -30 gives d = 20, width 80, position 10 and
    // edges -30 and 50.
    Vec2 d = v - offsetMin();
    m_SizeDelta = m_SizeDelta.get() - d;
    setAnchoredPosition(m_AnchoredPosition.get() + Vec2{d.x * (1 - m_Pivot->x), d.y * (1 - m_Pivot->y)});
}
void RectTransform::setOffsetMax(Vec2 v) {
    Vec2 d = v - offsetMax();
    m_SizeDelta = m_SizeDelta.get() + d;
    setAnchoredPosition(m_AnchoredPosition.get() + Vec2{d.x * m_Pivot->x, d.y * m_Pivot->y});
}

void RectTransform::StretchToParent() {
    Sync();
    m_AnchorMin = {0, 0};
    m_AnchorMax = {1, 1};
    m_SizeDelta = {0, 0};
    m_AnchoredPosition = {0, 0};
    Sync();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Vec2 parentSize;
    if (auto* p = parentRect()) parentSize = p->rect().size();
    // RectIn solved for the size delta: 300 wanted in a parent of 400 with anchors at 0 and 1
    // stores -100.
    if (axis == Axis::Horizontal) m_SizeDelta.Edit([&](Vec2& d) { d.x = size - parentSize.x * (m_AnchorMax->x - m_AnchorMin->x); });
    else m_SizeDelta.Edit([&](Vec2& d) { d.y = size - parentSize.y * (m_AnchorMax->y - m_AnchorMin->y); });
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() {
    // The whole chain is synced first, because the world matrix depends on every ancestor's local
    // position.
    return WorldCornersOf(SyncChainRect());
}

std::array<Vec3, 4> RectTransform::WorldCornersOf(Rect r) const {
    // TransformPoint for each corner, the matrix fetched once.
    const Transform::Affine m = transform().localToWorld();
    return {m.Apply({r.xMin(), r.yMin(), 0}), m.Apply({r.xMin(), r.yMax(), 0}), m.Apply({r.xMax(), r.yMax(), 0}),
            m.Apply({r.xMax(), r.yMin(), 0})};
}


ENGINE_REGISTER(RectTransform)
} // namespace eng
