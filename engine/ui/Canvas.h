#pragma once
// Canvases: the roots of UI trees. A screen-space canvas is sized to the screen (divided by its
// scale factor) and drawn into the screen draw list; a camera canvas lives in its camera's world,
// so world points seen by one camera can be placed on it; a world-space canvas (hit-point bars) is
// placed like any object and drawn in the world list.
#include "engine/assets/Fields.h"
#include "engine/base/Math.h"
#include "engine/render/camera/Camera.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiTypes.h"

#include <memory>
#include <vector>

namespace eng {

class RectTransform;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Behaviour {
public:
    ENGINE_COMPONENT(Canvas, Behaviour)

    RenderMode m_RenderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> m_Camera;        // the camera of a camera canvas (also the event camera of a world canvas)
    float m_PlaneDistance = 100;
    bool m_OverrideSorting = false;  // a nested canvas drawn on its own order
    int m_SortingLayer = 0;
    int m_SortingOrder = 0;

    static void DeclareFields(FieldSet<Canvas>& f);
    Canvas();
    ~Canvas() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    RenderMode renderMode() const;  // a camera canvas without a camera acts as an overlay
    Camera* worldCamera() const { return m_Camera.get(); }
    void setWorldCamera(Camera* c) { m_Camera = c; }
    int sortingOrder() const { return m_SortingOrder; }
    void setSortingOrder(int o) { m_SortingOrder = o; }
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    const Canvas* rootCanvas() const { return const_cast<Canvas*>(this)->rootCanvas(); }
    float scaleFactor() const { return scaleFactor_; }
    RectTransform* rectTransform() const;
    // The camera that turns screen points into this canvas's world (none for overlays).
    Camera* eventCamera() const;

    // World point of this canvas's tree <-> screen pixels (y up).
    Vec3 WorldToScreen(Vec3 world) const;
    Vec3 ScreenToWorld(Vec2 screen) const;

    // Sizes and places a root canvas for the current screen, then lays out its tree.
    void UpdateCanvas();
    // Appends this canvas's tree (without nested canvases that sort themselves) to the draw lists.
    void Draw();

    // A frame whose lists nothing paints (the null backend, no screenshot due) lays the canvases out
    // but draws none of them. Tests and benchmarks that read the lists turn this on to have them
    // drawn every frame anyway.
    static void SetDrawWithoutPainting(bool on);
    static bool drawsWithoutPainting();

    // Enabled canvases on active objects, in activation order.
    static const std::vector<Canvas*>& all();
    // Root and sorting canvases, bottom-most first (the order they draw and the reverse of hits).
    static std::vector<Canvas*> DrawOrder();
    // Brings every canvas up to date at once (layout and placement), as the frame does before drawing.
    static void ForceUpdateCanvases();
    // Raycast targets under a screen point (y up), top-most first.
    static std::vector<class Graphic*> RaycastAll(Vec2 screen);

    // True when the last frame found nothing in this canvas's tree changed since the frame before
    // and re-emitted that frame's drawing without laying out or visiting a graphic (false after a
    // frame that drew nothing).
    bool drewKept() const { return drewKept_; }
    // The next frame lays out and draws the tree whatever it finds.
    void ForgetKept();
    // Objects visited so far by the checks that compare a whole tree with what it was when drawn
    // (a canvas that nothing changed in since it drew visits none).
    static std::uint64_t treeKeyVisits();
    // Objects visited so far by the walks that draw a canvas's tree (a change on one object draws
    // only that object's subtree again).
    static std::uint64_t nodesDrawn();

private:
    // The root found last, good while no object's parent, activity, components or enabled flags
    // changed (the walk up asks every parent for its canvas).
    Canvas* root_ = nullptr;
    std::uint64_t rootAt_[3] = {0, 0, 0};

    friend class CanvasFrame;
    struct Kept;
    float scaleFactor_ = 1;
    std::unique_ptr<Kept> kept_;
    bool reuse_ = false;  // this frame re-emits what was kept
    bool partial_ = false;  // this frame lays out and draws only what changed
    bool drewKept_ = false;
    // Sizes and places a root canvas for the current screen (UpdateCanvas without the layout).
    void PlaceRoot();
};

// Screen points (pixels, y up) against rectangles, through each rectangle's own canvas.
class RectTransformUtility {
public:
    // The point in the rectangle's local space (false when it has no canvas).
    static bool ScreenPointToLocalPointInRectangle(RectTransform* rt, Vec2 screen, Vec2& local);
    static bool RectangleContainsScreenPoint(RectTransform* rt, Vec2 screen);
    static Vec2 WorldToScreenPoint(Camera* cam, Vec3 world);
};

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize, ConstantPhysicalSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Behaviour {
public:
    ENGINE_COMPONENT(CanvasScaler, Behaviour)
    ScaleMode m_UiScaleMode = ScaleMode::ConstantPixelSize;
    float m_ScaleFactor = 1;
    Vec2 m_ReferenceResolution{800, 600};
    ScreenMatchMode m_ScreenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_MatchWidthOrHeight = 0;
    float m_PhysicalUnitDpi = 96;  // for constant physical size: one canvas unit at this dpi
    static void DeclareFields(FieldSet<CanvasScaler>& f);
    float ComputeScaleFactor(Vec2 screen, float dpi) const;
};

// Alpha and input switches for a subtree.
class CanvasGroup : public Behaviour {
public:
    ENGINE_COMPONENT(CanvasGroup, Behaviour)
    UiField<float> m_Alpha{this, 1.0f};
    bool m_Interactable = true;
    bool m_BlocksRaycasts = true;
    UiField<bool> m_IgnoreParentGroups{this, false};
    static void DeclareFields(FieldSet<CanvasGroup>& f);

    float alpha() const { return m_Alpha; }
    void setAlpha(float a) { m_Alpha = Mathf::Clamp01(a); }
    bool interactable() const { return m_Interactable; }
    void setInteractable(bool on) { m_Interactable = on; }
    bool blocksRaycasts() const { return m_BlocksRaycasts; }
    void setBlocksRaycasts(bool on) { m_BlocksRaycasts = on; }

    // What the groups above (and on) an object allow.
    static float EffectiveAlpha(const GameObject& go);
    static bool AllowsInteraction(const GameObject& go);
    static bool AllowsRaycasts(const GameObject& go);
};

} // namespace eng
