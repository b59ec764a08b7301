#pragma once
// Scroll views: content dragged inside a viewport, with inertia and an elastic edge; and a paged
// scroller on top of one that settles on whole pages.
#include "engine/assets/Fields.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventSystem.h"

namespace eng {

class RectTransform;
class Button;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    ENGINE_COMPONENT(ScrollRect, Behaviour)
    enum class MovementType { Unrestricted, Elastic, Clamped };
    Ref<RectTransform> m_Content;
    Ref<RectTransform> m_Viewport;  // this object's rectangle when none
    bool m_Horizontal = true;
    bool m_Vertical = true;
    MovementType m_MovementType = MovementType::Elastic;
    float m_Elasticity = 0.1f;
    bool m_Inertia = true;
    float m_DecelerationRate = 0.135f;  // velocity kept after one second
    static void DeclareFields(FieldSet<ScrollRect>& f);

    // Normalised position (0..1 per axis) after each change.
    Event<Vec2> onValueChanged;

    RectTransform* content() const { return m_Content.get(); }
    RectTransform* viewRect() const;
    Vec2 velocity() const { return velocity_; }
    void setVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {}; }
    bool isDragging() const { return dragging_; }

    Vec2 normalizedPosition();
    void setNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() { return normalizedPosition().x; }
    void setHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
    float verticalNormalizedPosition() { return normalizedPosition().y; }
    void setVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void LateUpdate() override;
    void OnDisable() override;

    // Content and view extents in the view's local space.
    struct Extents {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
    };
    Extents ContentBounds() const;
    Extents ViewBounds() const;
    // How far the content must move (after moving by `delta`) to be back inside the view.
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 p);

private:
    void SetNormalized(float v, int axis);
    static float RubberDelta(float overStretch, float viewSize);
    bool dragging_ = false;
    Vec2 pointerStartLocal_, contentStart_, velocity_, prevPosition_;
    bool hasPrev_ = false;
};

// Pages are the children of the scroll view's content; the view settles with one page centred.
class HorizontalScrollSnap : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    ENGINE_COMPONENT(HorizontalScrollSnap, Behaviour)
    int m_StartingScreen = 0;
    float m_TransitionSpeed = 7.5f;       // higher settles faster
    bool m_UseFastSwipe = true;
    float m_FastSwipeThreshold = 100;     // pixels of a quick flick that turn one page
    float m_FastSwipeTime = 0.3f;         // seconds a drag may last to count as a flick
    bool m_DistributePages = true;        // size pages to the view and line them up
    Ref<Button> m_NextButton;
    Ref<Button> m_PrevButton;
    static void DeclareFields(FieldSet<HorizontalScrollSnap>& f);

    // The page nearest the centre changed (while dragging or moving).
    Event<int> OnSelectionPageChangedEvent;
    // A move towards a page started.
    Event<> OnSelectionChangeStartEvent;
    // The view settled on a page.
    Event<int> OnSelectionChangeEndEvent;

    int CurrentPage() const { return currentPage_; }
    // The scroll view under the pages (on the same object).
    ScrollRect* scrollRect() const { return GetComponent<ScrollRect>(); }
    int pageCount() const;
    bool isMoving() const { return lerping_; }
    // Moves to a page (clamped), at once when asked.
    void GoToScreen(int page, bool immediate = false);
    void NextScreen() { GoToScreen(currentPage_ + 1); }
    void PreviousScreen() { GoToScreen(currentPage_ - 1); }
    // Lays the pages out again (after pages were added or removed) and stays on the current one.
    void UpdateLayout();

    void Start() override;
    void LateUpdate() override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    // Content x that centres a page; the page nearest the view's centre now.
    float PagePosition(int page) const;
    int NearestPage() const;

private:
    ScrollRect* scroll() const { return scrollRect(); }
    void DistributePages();
    // Lays pages out again when pages were added or removed, or the view changed width.
    void EnsureLayout();
    void SetCurrent(int page);
    int distributedCount_ = -1;
    float distributedWidth_ = -1;
    int currentPage_ = 0;
    bool lerping_ = false;
    float target_ = 0;
    int dragStartPage_ = 0;
    float dragStartX_ = 0;
    double dragStartTime_ = 0;
    bool started_ = false;
};

} // namespace eng
