/*
 * Scrolls a content rectangle inside a view and, on top of that, snaps the content to pages. Both
 * classes scroll through SetContentAnchoredPosition, which raises onValueChanged when the content
 * moves. Bounds are compared in the view's local space, and CalculateOffset turns them into the
 * correction that dragging, springing and clamping share. Dragging places the content directly;
 * LateUpdate then handles coasting and the return to the edges. HorizontalScrollSnap follows the
 * same drag, picks a page when it ends and eases there in its own LateUpdate.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
float& At(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
} // namespace

void ScrollRect::DeclareFields(FieldSet<ScrollRect>& f) {
    ENGINE_FIELDS(f, m_Content, m_Viewport, m_Horizontal, m_Vertical, m_MovementType, m_Elasticity, m_Inertia,
        m_DecelerationRate);
}

RectTransform* ScrollRect::viewRect() const {
    if (auto* v = m_Viewport.get()) return v;
    return GetComponent<RectTransform>();
}

ScrollRect::Extents ScrollRect::ViewBounds() const {
    RectTransform* v = viewRect();
    if (!v) return {};
    Rect r = v->rect();
    return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMax()}};
}

ScrollRect::Extents ScrollRect::ContentBounds() const {
    RectTransform* c = m_Content.get();
    RectTransform* v = viewRect();
    if (!c || !v) return {};
    auto corners = c->GetWorldCorners();
    // GetWorldCorners synced the content's ancestors, but the view need not be one of them, so its
    // own chain is synced before its Transform is used.
    v->SyncChain();
    Vec2 p0 = v->transform().InverseTransformPoint(corners[0]).xy();
    Extents e{p0, p0};
    for (auto& w : corners) {
        Vec2 p = v->transform().InverseTransformPoint(w).xy();
        e.min = {std::min(e.min.x, p.x), std::min(e.min.y, p.y)};
        e.max = {std::max(e.max.x, p.x), std::max(e.max.y, p.y)};
    }
    // Content smaller than the view counts as view-sized, placed by its pivot.
    Extents view = ViewBounds();
    for (int a = 0; a < 2; ++a) {
        // A view 300 high with content 200 high leaves an excess of 100. With the content's pivot
        // at 1 it all goes below the content, so the content rests against the top edge; at 0.5 it
        // is split evenly.
        float excess = At(view.size(), a) - At(e.size(), a);
        if (excess > 0) {
            float pivot = At(c->m_Pivot, a);
            At(e.min, a) -= excess * pivot;
            At(e.max, a) += excess * (1 - pivot);
        }
    }
    return e;
}

// Returns the shift that, added to a move by `delta`, makes the content cover the view again.
// ContentBounds is at least view-sized, so at most one edge per axis can be inside. With the view
// from -150 to 150 and the content from -140 to 460, the offset is -10. Axes that do not scroll
// stay at 0.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (m_MovementType == MovementType::Unrestricted) return offset;
    Extents c = ContentBounds(), v = ViewBounds();
    for (int a = 0; a < 2; ++a) {
        if (!(a == 0 ? m_Horizontal : m_Vertical)) continue;
        float mn = At(c.min, a) + At(delta, a), mx = At(c.max, a) + At(delta, a);
        float minOffset = At(v.min, a) - mn;  // < 0: content's low edge is inside the view
        float maxOffset = At(v.max, a) - mx;  // > 0: content's high edge is inside the view
        if (minOffset < -0.001f) At(offset, a) = minOffset;
        else if (maxOffset > 0.001f) At(offset, a) = maxOffset;
    }
    return offset;
}

float ScrollRect::RubberDelta(float over, float viewSize) {
    // An overshoot of 100 in a view of 300 becomes about 46. The result grows ever more slowly and
    // stays below the view size; a view without size gives 0 instead of a division by zero.
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(over) * 0.55f / viewSize + 1)) * viewSize * Mathf::Sign(over);
}

void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
    RectTransform* c = m_Content.get();
    if (!c) return;
    Vec2 cur = c->anchoredPosition();
    if (!m_Horizontal) p.x = cur.x;
    if (!m_Vertical) p.y = cur.y;
    // An unchanged position raises no event, so callers may set the same place repeatedly without
    // waking the listeners.
    if (p == cur) return;
    c->setAnchoredPosition(p);
    onValueChanged.Raise(normalizedPosition());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (!isActiveAndEnabled() || !m_Content) return;
    // The drag starts only once the pointer has a position in the view, since OnDrag measures from
    // both start values saved here.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, pointerStartLocal_)) return;
    contentStart_ = m_Content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || !isActiveAndEnabled() || !m_Content) return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, local)) return;
    // Measured from the start of the drag rather than added up step by step, so the content stays
    // under the pointer after being held at an edge.
    Vec2 pos = contentStart_ + (local - pointerStartLocal_);
    Vec2 offset = CalculateOffset(pos - m_Content->anchoredPosition());
    pos += offset;
    if (m_MovementType == MovementType::Elastic) {
        Extents v = ViewBounds();
        for (int a = 0; a < 2; ++a)
            if (At(offset, a) != 0) At(pos, a) -= RubberDelta(At(offset, a), At(v.size(), a));
    }
    SetContentAnchoredPosition(pos);
}

// The velocity is left as it is, for LateUpdate to coast on.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
    // Otherwise the first drag after enabling could take its speed from a position recorded before
    // the pause.
    hasPrev_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = m_Content.get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    // Also protects the division by `dt` in the velocity estimate below.
    if (dt <= 0) return;
    Vec2 offset = CalculateOffset({});
    Vec2 pos = c->anchoredPosition();
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
        for (int a = 0; a < 2; ++a) {
            if (m_MovementType == MovementType::Elastic && At(offset, a) != 0) {
                float speed = At(velocity_, a);
                float smooth = m_Elasticity;
                // The target is the edge itself, the current position plus its offset. The speed
                // carries over from frame to frame, so a flick past the edge slows down before it
                // returns.
                At(pos, a) = Mathf::SmoothDamp(At(pos, a), At(pos, a) + At(offset, a), speed, smooth, dt);
                if (std::fabs(speed) < 1) speed = 0;
                At(velocity_, a) = speed;
            } else if (m_Inertia) {
                // Raising the rate to `dt` makes the slowdown depend on elapsed time and not on
                // frame count: at a rate of 0.25, a speed of 1000 falls to 500 after half a
                // second.
                At(velocity_, a) *= std::pow(m_DecelerationRate, dt);
                if (std::fabs(At(velocity_, a)) < 1) At(velocity_, a) = 0;
                At(pos, a) += At(velocity_, a) * dt;
            } else {
                At(velocity_, a) = 0;
            }
        }
        // The content has not moved yet, so the difference is this frame's whole step, cut back
        // here to end at the edge.
        if (m_MovementType == MovementType::Clamped) pos += CalculateOffset(pos - c->anchoredPosition());
        SetContentAnchoredPosition(pos);
    }
    if (dragging_ && m_Inertia && hasPrev_) {
        Vec2 now = c->anchoredPosition();
        Vec2 fresh = (now - prevPosition_) / dt;
        // Blends in the latest speed, a fifth of it at a `dt` of 0.02, so one uneven frame does
        // not decide how fast the content coasts after release.
        velocity_ = Vec2::Lerp(velocity_, fresh, std::min(1.0f, dt * 10));
    }
    prevPosition_ = c->anchoredPosition();
    hasPrev_ = true;
}

Vec2 ScrollRect::normalizedPosition() {
    Extents c = ContentBounds(), v = ViewBounds();
    Vec2 r;
    for (int a = 0; a < 2; ++a) {
        float range = At(c.size(), a) - At(v.size(), a);
        // 0 lines up the low edges (left, bottom) and 1 the high ones. With the view from -150 to
        // 150 and the content from -250 to 350, the range is 300 and the answer a third. Without a
        // range to scroll, it is either 0 or 1.
        At(r, a) = range > 0.001f ? (At(v.min, a) - At(c.min, a)) / range : (At(v.min, a) > At(c.min, a) ? 1.0f : 0.0f);
    }
    return r;
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
    SetNormalized(p.x, 0);
    SetNormalized(p.y, 1);
}

void ScrollRect::SetNormalized(float value, int axis) {
    RectTransform* c = m_Content.get();
    if (!c) return;
    Extents cb = ContentBounds(), vb = ViewBounds();
    float range = At(cb.size(), axis) - At(vb.size(), axis);
    // The inverse of normalizedPosition: with the view's low edge at -150 and a range of 300, a
    // value of 1 wants the content's low edge at -450. The value is not clamped.
    float wantMin = At(vb.min, axis) - value * range;
    float shift = wantMin - At(cb.min, axis);
    if (std::fabs(shift) < 0.01f) return;
    Vec2 pos = c->anchoredPosition();
    At(pos, axis) += shift;
    bool keepH = m_Horizontal, keepV = m_Vertical;
    // Code may place the content along either axis; only dragging is limited to the enabled ones.
    m_Horizontal = m_Vertical = true;
    SetContentAnchoredPosition(pos);
    m_Horizontal = keepH;
    m_Vertical = keepV;
    velocity_ = {};
}

// --- HorizontalScrollSnap ---

void HorizontalScrollSnap::DeclareFields(FieldSet<HorizontalScrollSnap>& f) {
    ENGINE_FIELDS(f, m_StartingScreen, m_TransitionSpeed, m_UseFastSwipe, m_FastSwipeThreshold, m_FastSwipeTime,
        m_DistributePages, m_NextButton, m_PrevButton);
}

int HorizontalScrollSnap::pageCount() const {
    ScrollRect* s = scroll();
    RectTransform* c = s ? s->content() : nullptr;
    if (!c) return 0;
    int n = 0;
    for (Transform* ch : c->transform().children())
        if (ch->gameObject().activeSelf() && ch->gameObject().GetComponent<RectTransform>()) ++n;
    return n;
}

namespace {
// Must count children by the same rule as pageCount, because DistributePages uses the result for
// every index below that count without a null check.
RectTransform* PageAt(RectTransform* content, int page) {
    int i = 0;
    for (Transform* ch : content->transform().children()) {
        if (!ch->gameObject().activeSelf()) continue;
        auto* rt = ch->gameObject().GetComponent<RectTransform>();
        if (!rt) continue;
        if (i++ == page) return rt;
    }
    return nullptr;
}
} // namespace

void HorizontalScrollSnap::DistributePages() {
    ScrollRect* s = scroll();
    if (!s || !s->content() || !s->viewRect()) return;
    RectTransform* content = s->content();
    float w = s->viewRect()->rect().width;
    int n = pageCount();
    content->m_AnchorMin = {0, 0};
    content->m_AnchorMax = {0, 1};
    content->m_Pivot = {0, 0.5f};
    content->m_SizeDelta = {w * static_cast<float>(n), 0};
    content->Sync();
    // EnsureLayout compares against these two to tell whether the pages must be laid out again.
    distributedCount_ = n;
    distributedWidth_ = w;
    for (int i = 0; i < n; ++i) {
        RectTransform* p = PageAt(content, i);
        p->m_AnchorMin = {0, 0};
        p->m_AnchorMax = {0, 1};
        p->m_Pivot = {0.5f, 0.5f};
        p->m_SizeDelta = {w, 0};
        // Measured from the content's left edge to the page's centre: at a width of 300, page 2
        // sits at 750 and spans 600 to 900.
        p->setAnchoredPosition({w * (static_cast<float>(i) + 0.5f), 0});
    }
}

void HorizontalScrollSnap::EnsureLayout() {
    if (!m_DistributePages) return;
    ScrollRect* s = scroll();
    if (!s || !s->viewRect()) return;
    if (pageCount() != distributedCount_ || s->viewRect()->rect().width != distributedWidth_) {
        DistributePages();
        // Keep showing the same page after the pages moved.
        if (!lerping_ && pageCount() > 0 && s->content() && !s->isDragging()) {
            // The current page may be gone, so the nearest remaining index is shown instead;
            // currentPage_ itself is not changed here.
            int page = std::clamp(currentPage_, 0, pageCount() - 1);
            s->StopMovement();
            s->SetContentAnchoredPosition({PagePosition(page), s->content()->anchoredPosition().y});
        }
        if (lerping_) target_ = PagePosition(currentPage_);
    }
}

// Returns the content's anchored x that would centre the page in the view. If the content is at
// -300 and the page's centre lies 300 right of the view's, the answer is -600. Scrolling changes
// both terms by opposite amounts, so the answer does not depend on where the content is now.
float HorizontalScrollSnap::PagePosition(int page) const {
    ScrollRect* s = scroll();
    RectTransform* content = s ? s->content() : nullptr;
    RectTransform* view = s ? s->viewRect() : nullptr;
    if (!content || !view) return 0;
    RectTransform* p = PageAt(content, page);
    // For a page that does not exist the answer is the present position, so moving there changes
    // nothing.
    if (!p) return content->anchoredPosition().x;
    auto pc = p->GetWorldCorners();
    Vec3 centreWorld = (pc[0] + pc[2]) * 0.5f;
    view->SyncChain();
    float inView = view->transform().InverseTransformPoint(centreWorld).x;
    float viewCentre = view->rect().center().x;
    // Content and view share a scale in practice, so a local shift is an anchored shift.
    return content->anchoredPosition().x + (viewCentre - inView);
}

int HorizontalScrollSnap::NearestPage() const {
    ScrollRect* s = scroll();
    if (!s || !s->content()) return 0;
    float x = s->content()->anchoredPosition().x;
    int best = 0;
    float bestD = 1e30f;
    for (int i = 0; i < pageCount(); ++i) {
        float d = std::fabs(PagePosition(i) - x);
        // The strict comparison gives a tie to the lower page.
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

void HorizontalScrollSnap::SetCurrent(int page) {
    if (page == currentPage_) return;
    // Stored before the event, so a handler that asks for the current page gets the new one.
    currentPage_ = page;
    OnSelectionPageChangedEvent.Raise(page);
}

void HorizontalScrollSnap::Start() {
    if (m_DistributePages) {
        // The page width is taken from the view, so the view must have its final size before the
        // pages are distributed.
        if (auto* s = scroll(); s && s->viewRect()) LayoutRebuilder::ForceRebuildLayoutImmediate(s->viewRect());
        DistributePages();
    }
    if (auto* b = m_NextButton.get()) b->onClick.Add(this, [this] { NextScreen(); });
    if (auto* b = m_PrevButton.get()) b->onClick.Add(this, [this] { PreviousScreen(); });
    started_ = true;
    // Set directly, so the starting page raises no page-changed event. The inner max keeps the
    // clamp's upper bound from falling below its lower one when there are no pages.
    currentPage_ = std::clamp(m_StartingScreen, 0, std::max(0, pageCount() - 1));
    if (auto* s = scroll(); s && s->content()) s->SetContentAnchoredPosition({PagePosition(currentPage_), s->content()->anchoredPosition().y});
}

void HorizontalScrollSnap::UpdateLayout() {
    if (m_DistributePages) DistributePages();
    int n = pageCount();
    if (n == 0) return;
    GoToScreen(std::clamp(currentPage_, 0, n - 1), true);
}

void HorizontalScrollSnap::GoToScreen(int page, bool immediate) {
    ScrollRect* s = scroll();
    // Comes before the count and the target, which both have to describe the pages as they are now
    // laid out.
    EnsureLayout();
    int n = pageCount();
    if (!s || !s->content() || n == 0) return;
    page = std::clamp(page, 0, n - 1);
    s->StopMovement();
    target_ = PagePosition(page);
    // The page counts as current from the start of the move, not from its arrival.
    SetCurrent(page);
    if (immediate) {
        lerping_ = false;
        s->SetContentAnchoredPosition({target_, s->content()->anchoredPosition().y});
        OnSelectionChangeEndEvent.Raise(page);
        return;
    }
    lerping_ = true;
    OnSelectionChangeStartEvent.Raise();
}

void HorizontalScrollSnap::LateUpdate() {
    if (started_) EnsureLayout();
    ScrollRect* s = scroll();
    if (!lerping_ || !s || !s->content()) return;
    s->StopMovement();
    RectTransform* c = s->content();
    Vec2 pos = c->anchoredPosition();
    float dt = Time::unscaledDeltaTime();
    // The share of the remaining distance covered this frame, capped at 1 so that a long frame
    // cannot overshoot. A speed of 10 and a `dt` of 0.02 give 0.2: of 300 units, 60 in the first
    // frame and 48 in the next.
    float k = std::min(1.0f, m_TransitionSpeed * dt);
    pos.x = Mathf::LerpUnclamped(pos.x, target_, k);
    // Each step covers only part of what is left, so the last quarter unit is closed at once to
    // let the move end.
    if (std::fabs(pos.x - target_) < 0.25f) {
        pos.x = target_;
        lerping_ = false;
    }
    s->SetContentAnchoredPosition(pos);
    if (!lerping_) OnSelectionChangeEndEvent.Raise(currentPage_);
}

void HorizontalScrollSnap::OnBeginDrag(PointerEventData&) {
    ScrollRect* s = scroll();
    if (!s || !s->content()) return;
    // Done before the start position is read, so a shift caused by a new layout is not counted as
    // part of the swipe.
    EnsureLayout();
    lerping_ = false;
    dragStartPage_ = currentPage_;
    dragStartX_ = s->content()->anchoredPosition().x;
    dragStartTime_ = Time::unscaledTime();
}

void HorizontalScrollSnap::OnDrag(PointerEventData&) {
    // The page can change, and raise its event, several times within one drag, each time another
    // page becomes the nearest.
    if (scroll() && scroll()->isDragging()) SetCurrent(NearestPage());
}

void HorizontalScrollSnap::OnEndDrag(PointerEventData&) {
    ScrollRect* s = scroll();
    if (!s || !s->content() || !isActiveAndEnabled()) return;
    float moved = s->content()->anchoredPosition().x - dragStartX_;
    double took = Time::unscaledTime() - dragStartTime_;
    // A flick that moves the content left goes to the next page, one to the right goes back. If
    // the nearest page already differs from the starting one, it is taken as it is, so a flick
    // does not skip a further page. GoToScreen clamps the result, so flicking back from page 0
    // returns to page 0.
    int page = NearestPage();
    // A quick flick turns one page even when it did not cross half of one.
    if (m_UseFastSwipe && took <= m_FastSwipeTime && std::fabs(moved) >= m_FastSwipeThreshold && page == dragStartPage_)
        page = dragStartPage_ + (moved < 0 ? 1 : -1);
    GoToScreen(page);
}


ENGINE_REGISTER(ScrollRect)
ENGINE_REGISTER(HorizontalScrollSnap)
} // namespace eng
