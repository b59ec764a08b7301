/*
 * Measures and places the rectangles of a UI tree, one axis at a time: axis 0 is horizontal, axis
 * 1 vertical. A rebuild walks down from a given rectangle, where content fitters first resize
 * their own object and layout groups then place their direct children, so each object has its
 * final size on that axis before its subtree is visited. The whole horizontal walk ends before the
 * vertical one begins, because heights can depend on widths. Groups compare a key of everything
 * their arrangement reads with the one kept from last time and skip the work when both match.
 */
#include "engine/ui/Layout.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {
// Asks every live, enabled layout element on the object for one size; `kind` is 0 for minimum, 1
// for preferred, 2 for flexible. The highest priority wins and a tie goes to the larger value: 50
// at priority 1 beats 80 at priority 0, but at equal priority the answer is 80.
float Get(RectTransform* rt, int kind, int axis, float fallback) {
    float best = -1;
    int bestPriority = -1 << 30;
    for (auto& c : rt->gameObject().components()) {
        if (c->destroyed() || !c->isEnabled()) continue;
        auto* e = ui_detail::As<ILayoutElement>(c.get(), ui_detail::PartsOf(c.get()));
        if (!e) continue;
        float v = kind == 0 ? (axis == 0 ? e->minWidth() : e->minHeight())
                  : kind == 1 ? (axis == 0 ? e->preferredWidth() : e->preferredHeight())
                              : (axis == 0 ? e->flexibleWidth() : e->flexibleHeight());
        // A negative size means the element has no opinion. It is skipped before its priority is
        // looked at, so it can't hide a lower-priority element that does answer.
        if (v < 0) continue;
        int p = e->layoutPriority();
        if (p > bestPriority || (p == bestPriority && v > best)) {
            best = v;
            bestPriority = p;
        }
    }
    return best >= 0 ? best : fallback;
}
float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
} // namespace

float LayoutUtility::GetMinSize(RectTransform* rt, int axis) { return Get(rt, 0, axis, 0); }
float LayoutUtility::GetPreferredSize(RectTransform* rt, int axis) {
    // Preferred is never below minimum, which keeps the bounds in order where Arrange clamps or
    // interpolates between the two.
    return std::max(GetMinSize(rt, axis), Get(rt, 1, axis, 0));
}
float LayoutUtility::GetFlexibleSize(RectTransform* rt, int axis) { return Get(rt, 2, axis, 0); }
bool LayoutUtility::IgnoresLayout(RectTransform* rt) {
    auto* le = rt->GetComponent<LayoutElement>();
    // A disabled LayoutElement doesn't exempt its object, so the group then arranges it like any
    // other child.
    return le && le->isEnabled() && le->m_IgnoreLayout;
}

void LayoutElement::DeclareFields(FieldSet<LayoutElement>& f) {
    ENGINE_FIELDS(f, m_IgnoreLayout, m_MinWidth, m_MinHeight, m_PreferredWidth, m_PreferredHeight, m_FlexibleWidth,
        m_FlexibleHeight, m_LayoutPriority);
}

// --- LayoutGroup ---

void LayoutGroup::DeclareFields(FieldSet<LayoutGroup>& f) {
    ENGINE_FIELDS(f, m_Padding, m_ChildAlignment);
}

RectTransform* LayoutGroup::rectTransform() const { return GetComponent<RectTransform>(); }

// The children a group arranges, in sibling order, which is also the order they are placed in.
// Inactive objects, objects without a RectTransform and those that opt out take no room at all.
std::vector<RectTransform*> LayoutGroup::rectChildren() const {
    std::vector<RectTransform*> r;
    for (Transform* ch : transform().children()) {
        if (!ch->gameObject().activeSelf()) continue;
        auto* rt = ch->gameObject().GetComponent<RectTransform>();
        if (rt && !LayoutUtility::IgnoresLayout(rt)) r.push_back(rt);
    }
    return r;
}

// Every setting that affects the arrangement has to be added here or in an override that also
// calls this one. If one is left out, changing it leaves the key equal and the children stay where
// they were.
void LayoutGroup::AddSettings(UiKey& key) const {
    key.Add(m_Padding);
    key.Add(m_ChildAlignment);
}

// Gathers all that an arrangement along `axis` depends on, both what it reads and the child
// placement it writes. A child moved by other code therefore changes the key and gets put back.
void LayoutGroup::LayoutKey(int axis, UiKey& key) const {
    key.Clear();
    auto* rt = rectTransform();
    if (!rt) return;
    key.Add(rt->rect());
    AddSettings(key);
    for (RectTransform* c : rectChildren()) {
        // The pointer stands for the child's identity, so reordering or swapping children of equal
        // size still changes the key.
        key.Add(c);
        key.Add(LayoutUtility::GetMinSize(c, axis));
        key.Add(LayoutUtility::GetPreferredSize(c, axis));
        key.Add(LayoutUtility::GetFlexibleSize(c, axis));
        // The child's placement along this axis only: the other axis's arrangement writes the rest.
        key.Add(Axis(c->m_AnchorMin, axis));
        key.Add(Axis(c->m_AnchorMax, axis));
        key.Add(Axis(c->m_SizeDelta, axis));
        key.Add(Axis(c->m_Pivot, axis));
        key.Add(Axis(c->m_AnchoredPosition, axis));
        // A tween that moved the child's Transform is picked up (and undone) by an arrangement.
        key.Add(Axis(c->transform().localPosition().xy(), axis));
    }
}

void LayoutGroup::LayoutAxis(int axis) {
    // The axis indexes the two kept keys below, so other values must not get past this point.
    if (axis != 0 && axis != 1) return;
    // Main thread only, like the scene.
    static UiKey now;
    LayoutKey(axis, now);
    if (keyValid_[axis] && now == key_[axis]) return;
    SetLayoutAxis(axis);
    // Counts arrangements really carried out; a call that returned early on a matching key is not
    // counted.
    ++arranged_;
    // Kept as the arrangement left things, so the next frame matches when nothing moved since.
    LayoutKey(axis, key_[axis]);
    keyValid_[axis] = true;
}

// Places a child `pos` units in from the parent's left or top edge with the given size, leaving
// its placement on the other axis as it was. This lets the two passes run apart without undoing
// each other.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const {
    Vec2 amin = child->m_AnchorMin, amax = child->m_AnchorMax, sd = child->m_SizeDelta;
    Vec2 ap = child->anchoredPosition();
    // Driven children hang from the parent's top-left corner.
    if (axis == 0) {
        amin.x = amax.x = 0;
        sd.x = size;
        // The anchored position locates the pivot, not the edge: pos 10, size 100 and pivot 0.5
        // give 60.
        ap.x = pos + size * child->m_Pivot->x;
    } else {
        amin.y = amax.y = 1;
        sd.y = size;
        // Offsets grow downwards while y grows upwards, hence the signs, and the pivot is measured
        // from the bottom: pos 10, size 40 and pivot 0.25 give -10 - 30 = -40.
        ap.y = -pos - size * (1 - child->m_Pivot->y);
    }
    child->m_AnchorMin = amin;
    child->m_AnchorMax = amax;
    child->m_SizeDelta = sd;
    child->setAnchoredPosition(ap);
}

// Moves the child but keeps its size. The size is read before the anchors are brought together, so
// a child that was stretched stays as large as it was at that moment.
void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) const {
    SetChildAlongAxis(child, axis, pos, Axis(child->rect().size(), axis));
}

// --- horizontal and vertical ---

void HorizontalOrVerticalLayoutGroup::DeclareFields(FieldSet<HorizontalOrVerticalLayoutGroup>& f) {
    ENGINE_FIELDS(f, m_Spacing, m_ChildForceExpandWidth, m_ChildForceExpandHeight, m_ChildControlWidth,
        m_ChildControlHeight, m_ReverseArrangement);
}

void HorizontalOrVerticalLayoutGroup::AddSettings(UiKey& key) const {
    LayoutGroup::AddSettings(key);
    key.Add(mainAxis());
    key.Add(m_Spacing);
    key.Add(m_ChildForceExpandWidth);
    key.Add(m_ChildForceExpandHeight);
    key.Add(m_ChildControlWidth);
    key.Add(m_ChildControlHeight);
    key.Add(m_ReverseArrangement);
}

// A controlled child reports what its layout elements ask for. An uncontrolled one reports its
// current size as both minimum and preferred, so it is never asked to shrink.
HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* c, int axis) const {
    bool control = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
    bool force = axis == 0 ? m_ChildForceExpandWidth : m_ChildForceExpandHeight;
    Sizes s{};
    if (control) {
        s = {LayoutUtility::GetMinSize(c, axis), LayoutUtility::GetPreferredSize(c, axis), LayoutUtility::GetFlexibleSize(c, axis)};
    } else {
        float cur = Axis(c->rect().size(), axis);
        s = {cur, cur, 0};
    }
    // Force expand gives each child a weight of at least 1 in sharing spare room; a child that
    // already asks for 3 keeps 3.
    if (force) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

// The group's own size for one `kind` (numbered as in Get). Children add up along the main axis,
// while across it the largest one decides. Three children of 100 with spacing 10 and padding 5 on
// both sides come to 300 + 20 + 10 = 330.
float HorizontalOrVerticalLayoutGroup::Total(int axis, int kind) const {
    auto kids = rectChildren();
    bool isMain = axis == mainAxis();
    float pad = static_cast<float>(axis == 0 ? m_Padding->horizontal() : m_Padding->vertical());
    float total = 0;
    for (auto* c : kids) {
        Sizes s = ChildSizes(c, axis);
        float v = kind == 0 ? s.min : kind == 1 ? s.preferred : s.flexible;
        total = isMain ? total + v : std::max(total, v);
    }
    // Flexible values are weights, not lengths, so spacing and padding don't belong in them.
    if (kind == 2) return total;
    if (isMain && !kids.empty()) total += m_Spacing * static_cast<float>(kids.size() - 1);
    return total + pad;
}

void HorizontalOrVerticalLayoutGroup::Arrange(int axis) const {
    auto* rt = rectTransform();
    if (!rt) return;
    auto kids = rectChildren();
    if (m_ReverseArrangement) std::reverse(kids.begin(), kids.end());
    const float size = Axis(rt->rect().size(), axis);
    const float padStart = static_cast<float>(axis == 0 ? m_Padding->left : m_Padding->top);
    const float inner = size - static_cast<float>(axis == 0 ? m_Padding->horizontal() : m_Padding->vertical());
    const bool control = axis == 0 ? m_ChildControlWidth : m_ChildControlHeight;
    // Offsets run from the left and from the top.
    const float align = axis == 0 ? AnchorX(m_ChildAlignment) : 1 - AnchorY(m_ChildAlignment);

    // Across the main axis each child is handled alone. With 200 units inside the padding, a
    // controlled child of minimum 50 and preferred 120 gets 120 and, when centred, sits 40 past
    // the padding; with any flexible weight it fills the 200.
    if (axis != mainAxis()) {
        for (auto* c : kids) {
            Sizes s = ChildSizes(c, axis);
            float want = control ? Mathf::Clamp(inner, s.min, s.flexible > 0 ? size : s.preferred) : Axis(c->rect().size(), axis);
            float pos = padStart + (inner - want) * align;
            if (control) SetChildAlongAxis(c, axis, pos, want);
            else SetChildAlongAxis(c, axis, pos);
        }
        return;
    }

    float totalMin = Total(axis, 0), totalPref = Total(axis, 1), totalFlex = Total(axis, 2);
    float pos = padStart;
    float flexPerUnit = 0, minToPref = 0;
    // The totals already include padding, so they are compared with the full size. Spare room goes
    // to the flexible children by weight: 70 units over two weights of 1 add 35 to each. With no
    // weights, the whole row or column shifts by the alignment instead.
    float surplus = size - totalPref;
    if (surplus > 0) {
        if (totalFlex <= 0) pos = padStart + surplus * align;
        else flexPerUnit = surplus / totalFlex;
    }
    // Short of room, children shrink from preferred towards their minimum together.
    if (totalMin != totalPref) minToPref = Mathf::Clamp01((size - totalMin) / (totalPref - totalMin));
    for (auto* c : kids) {
        Sizes s = ChildSizes(c, axis);
        float cell = Mathf::LerpUnclamped(s.min, s.preferred, minToPref) + s.flexible * flexPerUnit;
        if (control) {
            SetChildAlongAxis(c, axis, pos, cell);
        } else {
            // The child keeps its size and is aligned inside its cell: 100 units centred in a cell
            // of 150 start 25 in. The next child still follows the cell, not the child's own edge.
            float own = Axis(c->rect().size(), axis);
            SetChildAlongAxis(c, axis, pos + (cell - own) * align);
        }
        pos += cell + m_Spacing;
    }
}

// --- grid ---

void GridLayoutGroup::DeclareFields(FieldSet<GridLayoutGroup>& f) {
    ENGINE_FIELDS(f, m_CellSize, m_Spacing, m_StartCorner, m_StartAxis, m_Constraint, m_ConstraintCount);
}

void GridLayoutGroup::AddSettings(UiKey& key) const {
    LayoutGroup::AddSettings(key);
    key.Add(m_CellSize);
    key.Add(m_Spacing);
    key.Add(m_StartCorner);
    key.Add(m_StartAxis);
    key.Add(m_Constraint);
    key.Add(m_ConstraintCount);
}

// Columns and rows for the current children. The dependent count is rounded up, so 7 children in 3
// columns make (7 + 2) / 3 = 3 rows.
std::pair<int, int> GridLayoutGroup::GridSize() const {
    int n = static_cast<int>(rectChildren().size());
    int count = std::max(1, m_ConstraintCount.get());
    int cols = 1, rows = 1;
    if (m_Constraint == Constraint::FixedColumnCount) {
        cols = count;
        rows = (n + cols - 1) / cols;
    } else if (m_Constraint == Constraint::FixedRowCount) {
        rows = count;
        cols = (n + rows - 1) / rows;
    } else {
        auto* rt = rectTransform();
        Vec2 size = rt ? rt->rect().size() : Vec2{};
        if (m_StartAxis == Axis::Horizontal) {
            // One gap is added because n cells have only n - 1 gaps between them, and the small
            // extra stops rounding from losing a column that fits exactly. Width 320 with cells of
            // 100 and gaps of 10 gives 330.001 / 110, so 3 columns.
            float inner = size.x - static_cast<float>(m_Padding->horizontal()) + m_Spacing->x + 0.001f;
            cols = std::max(1, static_cast<int>(std::floor(inner / (m_CellSize->x + m_Spacing->x))));
            rows = (n + cols - 1) / cols;
        } else {
            float inner = size.y - static_cast<float>(m_Padding->vertical()) + m_Spacing->y + 0.001f;
            rows = std::max(1, static_cast<int>(std::floor(inner / (m_CellSize->y + m_Spacing->y))));
            cols = (n + rows - 1) / rows;
        }
    }
    // Without children the rounded-up count is 0; raising it to 1 means an empty grid still
    // prefers the height of one cell.
    return {std::max(cols, 1), std::max(rows, 1)};
}

float GridLayoutGroup::minWidth() const {
    int cols = m_Constraint == Constraint::FixedColumnCount ? std::max(1, m_ConstraintCount.get()) : 1;
    return static_cast<float>(m_Padding->horizontal()) + cols * m_CellSize->x + (cols - 1) * m_Spacing->x;
}
float GridLayoutGroup::preferredWidth() const {
    int n = static_cast<int>(rectChildren().size());
    int cols;
    if (m_Constraint == Constraint::FixedColumnCount) cols = std::max(1, m_ConstraintCount.get());
    else if (m_Constraint == Constraint::FixedRowCount) cols = (n + std::max(1, m_ConstraintCount.get()) - 1) / std::max(1, m_ConstraintCount.get());
    else cols = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    cols = std::max(cols, 1);
    return static_cast<float>(m_Padding->horizontal()) + cols * m_CellSize->x + (cols - 1) * m_Spacing->x;
}
float GridLayoutGroup::minHeight() const { return preferredHeight(); }
float GridLayoutGroup::preferredHeight() const {
    // Unconstrained rows that fill horizontally follow from the current width, so the horizontal
    // pass must have settled it before this is asked.
    int rows = GridSize().second;
    return static_cast<float>(m_Padding->vertical()) + rows * m_CellSize->y + (rows - 1) * m_Spacing->y;
}

// Puts each child in a cell of the fixed cell size; the children's own preferred sizes play no
// part.
void GridLayoutGroup::SetLayoutAxis(int axis) {
    auto* rt = rectTransform();
    if (!rt) return;
    auto kids = rectChildren();
    auto [cols, rows] = GridSize();
    // A single line that isn't full counts only the cells it fills: two children in a grid four
    // columns wide are aligned as a block of two.
    int usedCols = m_StartAxis == Axis::Horizontal ? std::min(cols, static_cast<int>(kids.size())) : cols;
    int usedRows = m_StartAxis == Axis::Vertical ? std::min(rows, static_cast<int>(kids.size())) : rows;
    Vec2 size = rt->rect().size();
    float cell = axis == 0 ? m_CellSize->x : m_CellSize->y;
    float gap = axis == 0 ? m_Spacing->x : m_Spacing->y;
    int count = axis == 0 ? usedCols : usedRows;
    float required = count * cell + std::max(0, count - 1) * gap;
    float inner = axis == 0 ? size.x - m_Padding->horizontal() : size.y - m_Padding->vertical();
    float align = axis == 0 ? AnchorX(m_ChildAlignment) : 1 - AnchorY(m_ChildAlignment);
    // When the cells need more than the inner room the difference is negative, and the alignment
    // decides on which side they stick out.
    float start = static_cast<float>(axis == 0 ? m_Padding->left : m_Padding->top) + (inner - required) * align;
    bool flipX = m_StartCorner == Corner::UpperRight || m_StartCorner == Corner::LowerRight;
    bool flipY = m_StartCorner == Corner::LowerLeft || m_StartCorner == Corner::LowerRight;
    for (int i = 0; i < static_cast<int>(kids.size()); ++i) {
        int x, y;
        // With three to a line, child 5 lands at column 2, row 1 when filling horizontally, and at
        // column 1, row 2 when filling vertically.
        if (m_StartAxis == Axis::Horizontal) {
            x = i % cols;
            y = i / cols;
        } else {
            y = i % rows;
            x = i / rows;
        }
        // Corners on the right or bottom mirror the finished index, so column 0 of 3 becomes 2 and
        // filling runs inwards from the chosen corner.
        if (flipX) x = usedCols - 1 - x;
        if (flipY) y = usedRows - 1 - y;
        int idx = axis == 0 ? x : y;
        SetChildAlongAxis(kids[i], axis, start + idx * (cell + gap), cell);
    }
}

// --- fitter and rebuild ---

void ContentSizeFitter::DeclareFields(FieldSet<ContentSizeFitter>& f) {
    ENGINE_FIELDS(f, m_HorizontalFit, m_VerticalFit);
}

// Resizes the object to what its own layout elements ask for on this axis. An unconstrained axis
// is left untouched.
void ContentSizeFitter::SetLayoutAxis(int axis) {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    FitMode mode = axis == 0 ? m_HorizontalFit : m_VerticalFit;
    if (mode == FitMode::Unconstrained) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

namespace {
// Below the top the walk knows the rectangle above (`parentRect`) and that everything above is
// active. Fitters size their own object and groups their children, never anything above, so a
// rectangle worked out on the way down holds for the whole subtree.
// Answers whether it met an enabled fitter or group: without one the second axis's walk would only
// sync again what the first has just synced.
bool Walk(RectTransform* rt, int axis, const Rect* parentRect) {
    GameObject& go = rt->gameObject();
    if (parentRect ? !go.activeSelf() : !go.activeInHierarchy()) return false;
    if (parentRect) rt->SyncWith(parentRect);
    else rt->Sync();
    // Most objects have neither: one pass finds out before the ordered passes run.
    bool fitters = false, groups = false;
    for (const auto& cu : go.components()) {
        Component* c = cu.get();
        if (c->destroyed()) continue;
        const ui_detail::Parts& p = ui_detail::PartsOf(c);
        fitters |= ui_detail::As<ContentSizeFitter>(c, p) != nullptr;
        groups |= ui_detail::As<LayoutGroup>(c, p) != nullptr;
    }
    // Set only when an enabled fitter or group runs. The flags above also count disabled ones,
    // which give no reason for a second walk.
    bool worked = false;
    // Fitters go before groups, so that a group on the same object arranges its children in the
    // fitted size rather than the old one.
    if (fitters) ui_detail::ForEachEnabled<ContentSizeFitter>(go, [axis, &worked](ContentSizeFitter& f) {
        f.SetLayoutAxis(axis);
        worked = true;
    });
    if (groups) ui_detail::ForEachEnabled<LayoutGroup>(go, [axis, &worked](LayoutGroup& g) {
        g.LayoutAxis(axis);
        worked = true;
    });
    const auto& children = go.transform().children();
    if (children.empty()) return worked;
    // Children measure from their object's first rectangle (the walk may have started at another).
    RectTransform* head = parentRect ? rt : ui_detail::First<RectTransform>(go);
    // Has to be worked out after the fitters have run, since they may have changed this very
    // rectangle.
    Rect mine = parentRect ? rt->RectIn(parentRect->size()) : head->rect();
    // Indexed: layout never adds or removes objects, and a copy of every list costs more than the walk.
    for (std::size_t i = 0; i < children.size(); ++i)
        if (auto* crt = ui_detail::First<RectTransform>(children[i]->gameObject())) worked |= Walk(crt, axis, &mine);
    return worked;
}
} // namespace

// The walk only goes downwards, so the chain above is synced first. The second axis runs over the
// whole tree only once the first is done, and is skipped when no enabled fitter or group was met.
void LayoutRebuilder::RebuildTree(RectTransform* rt) {
    if (!rt) return;
    rt->SyncChain();
    if (Walk(rt, 0, nullptr)) Walk(rt, 1, nullptr);
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rt) { RebuildTree(rt); }

// Makes an object under `parent`, which may be null, and returns its new RectTransform.
RectTransform* CreateUIObject(std::string name, Transform* parent) {
    auto* go = GameObject::Create(std::move(name), parent);
    // The parent's layer is passed on unless it is 0, in which case the new object keeps the layer
    // it was created with.
    if (parent && parent->gameObject().layer() != 0) go->setLayer(parent->gameObject().layer());
    return go->AddComponent<RectTransform>();
}


ENGINE_REGISTER(HorizontalLayoutGroup)
ENGINE_REGISTER(VerticalLayoutGroup)
ENGINE_REGISTER(GridLayoutGroup)
ENGINE_REGISTER(ContentSizeFitter)
} // namespace eng
