#pragma once
// Things a canvas draws: images (rectangles, rounded boxes, circles; filled bars and pies) and
// text, plus masks that clip what is below them.
#include "engine/assets/Fields.h"
#include "engine/base/Math.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiTypes.h"

#include <array>
#include <string>
#include <vector>

namespace eng {

class Camera;
class Canvas;
class RectTransform;

// Where and how a canvas tree is being drawn.
struct UiDrawContext {
    Canvas* canvas = nullptr;
    Camera* camera = nullptr;  // the canvas's event camera, found once per draw (null: overlay)
    DrawList* list = nullptr;
    bool screen = true;  // pixels, y down; else world units, y up
    float alpha = 1;
    bool clip = false;
    Rect clipRect;       // in the list's units
    int sortingLayer = 0;
    int order = 0;
    // Drawing straight after the layout pass, the object being drawn is already in step: its
    // rectangle is handed over instead of syncing its chain again.
    const RectTransform* laidOut = nullptr;
    Rect laidOutRect;

    // The rectangle of an object being drawn, its chain brought in step (RectTransform::SyncChainRect).
    Rect RectOf(RectTransform* rt) const;
    // A world point of the canvas tree in the list's units.
    Vec2 ToList(Vec3 world) const;
    // A rectangle's placement in the list: axis-aligned box and rotation about its centre.
    void Place(const std::array<Vec3, 4>& corners, DrawCommand& cmd) const;
    // The list-space box around some corners.
    Rect Box(const std::array<Vec3, 4>& corners) const;
    DrawCommand& Emit(DrawCommand cmd) const;
    // List units per local unit of a rectangle (for font sizes, radii and outline widths).
    float Scale(const std::array<Vec3, 4>& corners, float localHeight) const;
};

class Graphic : public Behaviour {
public:
    ENGINE_COMPONENT_BASE(Graphic, Behaviour)
    UiField<Color> m_Color{this, Color::White()};
    bool m_RaycastTarget = true;  // hits only: not drawn
    UiField<bool> m_Gray{this, false};  // the grey look of a locked or unaffordable item

    static void DeclareFields(FieldSet<Graphic>& f);

    Color color() const { return m_Color; }
    void setColor(Color c) { m_Color = c; }
    bool raycastTarget() const { return m_RaycastTarget; }
    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // Colour multiplier of the selectable states (normal, pressed, disabled...).
    void SetTint(Color c) { tint_ = c; }
    Color tint() const { return tint_; }
    // The colour drawn: colour x tint x group alpha, greyed when asked.
    Color DrawColor(float alpha) const;

    virtual void Populate(const UiDrawContext& ctx) = 0;
    // Populate, or the commands it made last time again when nothing they depend on has changed
    // since (same fields, rectangle, placement and context): a still HUD costs no rebuilding.
    void Draw(const UiDrawContext& ctx);
    // Forgets the kept commands (the next Draw populates).
    void ForgetDrawing() { drawnValid_ = false; }
    // True when the last Draw re-emitted kept commands instead of populating.
    bool drewKept() const { return drewKept_; }
    // True when a screen point (y up) falls on this graphic (of `canvas`, looked up when none).
    virtual bool Raycast(Vec2 screenPoint, Canvas* canvas = nullptr);

protected:
    // Adds this graphic's own fields that its drawing reads to `key`; false when its drawing
    // reads more than the key can hold, and so is never kept.
    virtual bool AddLook(UiKey&) const { return false; }
    // The fields DrawColor reads.
    void AddColorLook(UiKey& key) const;

    mutable Ref<RectTransform> rt_;
    UiField<Color> tint_{this, Color::White()};

private:
    friend class CanvasFrame;  // a still canvas checks the looks and marks its graphics kept
    UiKey drawnKey_;
    DrawList::Block drawn_;
    bool drawnValid_ = false;
    bool drewKept_ = false;
    bool looks_ = true;  // the last Draw found a look to key (AddLook)
};

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
enum class ImageShape { Rectangle, RoundedRectangle, Circle, Star };  // Star: five points, one up

class Image : public Graphic, public ILayoutElement {
public:
    ENGINE_COMPONENT(Image, Graphic)
    UiField<ImageType> m_Type{this, ImageType::Simple};
    UiField<ImageShape> m_Shape{this, ImageShape::Rectangle};
    UiField<float> m_CornerRadius{this, 0.0f};            // canvas units, for rounded boxes
    UiField<float> m_PixelsPerUnitMultiplier{this, 1.0f};  // a sliced image's border width divides by this
    UiField<FillMethod> m_FillMethod{this, FillMethod::Horizontal};
    UiField<int> m_FillOrigin{this, 0};  // bars: 0 left/bottom, 1 right/top; radial: 0 bottom, 1 right, 2 top, 3 left
    UiField<float> m_FillAmount{this, 1.0f};
    UiField<bool> m_FillClockwise{this, true};
    UiField<bool> m_PreserveAspect{this, false};
    UiField<Vec2> m_NativeSize{this, Vec2{100, 100}};  // the size the picture was made at
    UiField<float> m_OutlineWidth{this, 0.0f};          // an outline instead of a fill when > 0
    static void DeclareFields(FieldSet<Image>& f);

    float fillAmount() const { return m_FillAmount; }
    void setFillAmount(float v) { m_FillAmount = Mathf::Clamp01(v); }
    void SetNativeSize();
    void Populate(const UiDrawContext& ctx) override;

protected:
    bool AddLook(UiKey& key) const override;

public:

    float preferredWidth() const override { return m_NativeSize->x; }
    float preferredHeight() const override { return m_NativeSize->y; }
    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }
};

enum class HorizontalWrapMode { Wrap, Overflow };

class Text : public Graphic, public ILayoutElement {
public:
    ENGINE_COMPONENT(Text, Graphic)
    UiField<std::string> m_Text{this};
    UiField<float> m_FontSize{this, 14.0f};
    UiField<TextAnchor> m_Alignment{this, TextAnchor::UpperLeft};
    UiField<float> m_LineSpacing{this, 1.0f};
    UiField<HorizontalWrapMode> m_HorizontalOverflow{this, HorizontalWrapMode::Wrap};
    UiField<bool> m_BestFit{this, false};  // shrink (down to m_MinSize) until the text fits its box
    UiField<float> m_MinSize{this, 10.0f};
    UiField<float> m_MaxSize{this, 40.0f};
    static void DeclareFields(FieldSet<Text>& f);

    Text() { m_Color = Color{0.196f, 0.196f, 0.196f, 1}; }
    const std::string& text() const { return m_Text.get(); }
    void setText(std::string t) { m_Text = std::move(t); }
    float fontSize() const { return m_FontSize; }
    void setFontSize(float s) { m_FontSize = s; }

    // Lines after wrapping to `width` (no wrapping when width <= 0) at `size`.
    std::vector<std::string> Lines(float width, float size) const;
    // The size used when best fit shrinks the text into the box.
    float FittedSize() const;
    void Populate(const UiDrawContext& ctx) override;

protected:
    bool AddLook(UiKey& key) const override;

public:

    float preferredWidth() const override;
    float preferredHeight() const override;
    float minWidth() const override { return 0; }
    float minHeight() const override { return 0; }

private:
    // Layout asks for the preferred sizes many times a frame; the last answers are kept with what
    // they were measured from.
    struct Measured {
        std::string text;
        float fontSize = 0, lineSpacing = 0, width = 0;
        unsigned font = 0;  // FontMetrics::generation()
        HorizontalWrapMode overflow = HorizontalWrapMode::Wrap;
        float value = 0;
        bool valid = false;
        bool Holds(const Text& t, float w) const;
        void Take(const Text& t, float w, float v);
    };
    mutable Measured preferredWidth_, preferredHeight_;
};

// Clips the subtree to this object's rectangle; its own graphic shows only when asked.
class Mask : public Behaviour {
public:
    ENGINE_COMPONENT(Mask, Behaviour)
    UiField<bool> m_ShowMaskGraphic{this, true};
    static void DeclareFields(FieldSet<Mask>& f);
};

// Clips the subtree to this object's rectangle, with no graphic of its own.
class RectMask2D : public Behaviour {
public:
    ENGINE_COMPONENT(RectMask2D, Behaviour)
    UiField<RectOffset> m_Padding{this};
    static void DeclareFields(FieldSet<RectMask2D>& f);
};

// A full-screen catcher: stretches over its parent and takes every pointer that reaches it, so
// nothing under it can be touched. Transparent unless coloured.
class InputBlocker : public Graphic {
public:
    ENGINE_COMPONENT(InputBlocker, Graphic)
    InputBlocker() { m_Color = Color::Clear(); }
    void Awake() override;
    void Populate(const UiDrawContext& ctx) override;

protected:
    bool AddLook(UiKey& key) const override {
        AddColorLook(key);
        return true;
    }
};

// Keeps this rectangle inside the screen's safe area (stretched anchors over the safe part).
class SafeArea : public Behaviour {
public:
    ENGINE_COMPONENT(SafeArea, Behaviour)
    bool m_ConformX = true;
    bool m_ConformY = true;
    static void DeclareFields(FieldSet<SafeArea>& f);
    void Awake() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void Apply();

private:
    Rect applied_{-1, -1, -1, -1};
};

} // namespace eng
