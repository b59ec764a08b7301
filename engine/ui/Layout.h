#pragma once
// Automatic layout: groups that place and size their children in a row, a column or a grid,
// fitters that size an object to its content, and the rebuild that runs them top-down.
#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/UiTypes.h"

#include <vector>

namespace eng {

class RectTransform;

// Sizes an object reports to layout, combined from every ILayoutElement on it.
class LayoutUtility {
public:
    static float GetMinSize(RectTransform* rt, int axis);
    static float GetPreferredSize(RectTransform* rt, int axis);  // at least the min size
    static float GetFlexibleSize(RectTransform* rt, int axis);
    static bool IgnoresLayout(RectTransform* rt);
};

class LayoutGroup : public Behaviour, public ILayoutElement {
public:
    ENGINE_COMPONENT_BASE(LayoutGroup, Behaviour)
    UiField<RectOffset> m_Padding{this};
    UiField<TextAnchor> m_ChildAlignment{this, TextAnchor::UpperLeft};
    static void DeclareFields(FieldSet<LayoutGroup>& f);

    // Places and sizes the children along one axis (0 across, 1 down); width goes first.
    virtual void SetLayoutAxis(int axis) = 0;
    void SetLayout() {
        SetLayoutAxis(0);
        SetLayoutAxis(1);
    }
    // Children that take part: active, with a RectTransform, not ignoring layout.
    std::vector<RectTransform*> rectChildren() const;
    RectTransform* rectTransform() const;
    int layoutPriority() const override { return 0; }

    // SetLayoutAxis, unless everything it reads along that axis (its rectangle and settings, which
    // children take part, their sizes for layout and their placement along the axis) is as it was
    // when it last finished: it would write the same values again.
    void LayoutAxis(int axis);
    // How many times LayoutAxis arranged the children (either axis).
    int arrangeCount() const { return arranged_; }
    // The next LayoutAxis arranges whatever the key says.
    void ForgetLayout() { keyValid_[0] = keyValid_[1] = false; }

protected:
    // Adds this group's own settings to the key of its arrangement (the base: padding, alignment).
    virtual void AddSettings(UiKey& key) const;
    // Puts a child at `pos` from the top-left inner corner along one axis, with `size` when sized.
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const;
    void SetChildAlongAxis(RectTransform* child, int axis, float pos) const;

private:
    friend class CanvasFrame;  // a still canvas checks the groups' settings
    void LayoutKey(int axis, UiKey& key) const;
    UiKey key_[2];
    bool keyValid_[2] = {false, false};
    int arranged_ = 0;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    ENGINE_COMPONENT_BASE(HorizontalOrVerticalLayoutGroup, LayoutGroup)
    UiField<float> m_Spacing{this, 0.0f};
    UiField<bool> m_ChildForceExpandWidth{this, true};
    UiField<bool> m_ChildForceExpandHeight{this, true};
    UiField<bool> m_ChildControlWidth{this, true};
    UiField<bool> m_ChildControlHeight{this, true};
    UiField<bool> m_ReverseArrangement{this, false};
    static void DeclareFields(FieldSet<HorizontalOrVerticalLayoutGroup>& f);

    void SetLayoutAxis(int axis) override { Arrange(axis); }
    void AddSettings(UiKey& key) const override;
    float minWidth() const override { return Total(0, 0); }
    float preferredWidth() const override { return Total(0, 1); }
    float flexibleWidth() const override { return Total(0, 2); }
    float minHeight() const override { return Total(1, 0); }
    float preferredHeight() const override { return Total(1, 1); }
    float flexibleHeight() const override { return Total(1, 2); }

protected:
    virtual int mainAxis() const = 0;
    // kind 0 min, 1 preferred, 2 flexible.
    float Total(int axis, int kind) const;
    void Arrange(int axis) const;
    struct Sizes {
        float min, preferred, flexible;
    };
    Sizes ChildSizes(RectTransform* child, int axis) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    ENGINE_COMPONENT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)

protected:
    int mainAxis() const override { return 0; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    ENGINE_COMPONENT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)

protected:
    int mainAxis() const override { return 1; }
};

class GridLayoutGroup : public LayoutGroup {
public:
    ENGINE_COMPONENT(GridLayoutGroup, LayoutGroup)
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    UiField<Vec2> m_CellSize{this, Vec2{100, 100}};
    UiField<Vec2> m_Spacing{this};
    UiField<Corner> m_StartCorner{this, Corner::UpperLeft};
    UiField<Axis> m_StartAxis{this, Axis::Horizontal};
    UiField<Constraint> m_Constraint{this, Constraint::Flexible};
    UiField<int> m_ConstraintCount{this, 2};
    static void DeclareFields(FieldSet<GridLayoutGroup>& f);

    void SetLayoutAxis(int axis) override;
    void AddSettings(UiKey& key) const override;
    // Columns and rows for the current children and width.
    std::pair<int, int> GridSize() const;
    float minWidth() const override;
    float preferredWidth() const override;
    float minHeight() const override;
    float preferredHeight() const override;
};

class ContentSizeFitter : public Behaviour {
public:
    ENGINE_COMPONENT(ContentSizeFitter, Behaviour)
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    UiField<FitMode> m_HorizontalFit{this, FitMode::Unconstrained};
    UiField<FitMode> m_VerticalFit{this, FitMode::Unconstrained};
    static void DeclareFields(FieldSet<ContentSizeFitter>& f);
    void SetLayoutAxis(int axis);
};

class LayoutRebuilder {
public:
    // Lays out the subtree at `rt` now: fitters size their objects, groups place their children,
    // from the top down; anchored positions are brought in step on the way.
    static void ForceRebuildLayoutImmediate(RectTransform* rt);
    // The same walk over a canvas's whole tree (run by the frame before drawing).
    static void RebuildTree(RectTransform* rt);
};

// Makes an object ready for UI: a RectTransform beside its Transform, under `parent`.
RectTransform* CreateUIObject(std::string name, Transform* parent);

} // namespace eng
