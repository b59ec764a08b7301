#include "engine/ui/Canvas.h"

#include "engine/render/SkeletonRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/camera/ScreenMetrics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/UiChanges.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <memory>
#include <tuple>
#include <typeinfo>
#include <utility>

namespace eng {

// One object as the last drawing of a root canvas's tree met it, in the walk's order (a subtree
// is the object and the deeper ones right after it): what the walk brought down to it, and where
// its own graphics' commands sit in what the canvas keeps.
struct DrawnNode {
    GameObject* go;      // looked at again only when its own change has it drawn again
    const Transform* t;  // compared only
    UiDrawContext ctx;
    Rect parentRect;
    std::uint32_t depth;
    std::uint32_t first, count;    // its commands
    std::uint32_t gFirst, gCount;  // its graphics
    bool hasParentRect, isTop, topLaidOut;
};

// A drawing of a root canvas notes every object it meets (DrawNode). Without a list the objects
// are noted and nothing is drawn (a frame that nobody paints).
struct DrawRecorder {
    std::vector<DrawnNode>* nodes;
    std::vector<Graphic*>* graphics;
    const DrawList* list;
    std::size_t from;  // where the canvas's commands start in the list
    std::uint32_t depth = 0;
    bool keepable = true;  // every graphic drawn has a look to key
    std::uint32_t commands() const { return list ? static_cast<std::uint32_t>(list->size() - from) : 0; }
};

// What a root canvas's tree does not tell of itself: the screen, the fonts, the canvas's and its
// scaler's own fields and the groups above it. Zeroed before it is filled, so it compares as bytes.
struct CanvasOutside {
    float alphaAbove;
    int width, height;
    float dpi;
    unsigned fonts;
    float planeDistance, scaleFactor;
    int sortingLayer, sortingOrder;
    float scalerFactor, matchWidthOrHeight, physicalUnitDpi;
    Vec2 referenceResolution;
    ScaleMode scaleMode;
    ScreenMatchMode matchMode;
    bool above, overrideSorting, scaler, scalerEnabled;
    bool operator==(const CanvasOutside& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
};

// What a root canvas drew last frame, with the key of everything its layout and drawing read.
struct Canvas::Kept {
    UiKey key;      // the whole tree's
    CanvasOutside outside{};
    // Shared with the draw lists that re-emit it, until they are cleared; drawing only what changed
    // moves the rest out of it when nothing else holds it.
    std::shared_ptr<std::vector<DrawCommand>> commands;
    const CanvasScaler* scaler = nullptr;  // the canvas's own, as the last walk found it
    std::uint64_t changes = 0;  // UiChanges::count() when the tree was last found in step
    bool valid = false;
    bool counted = false;  // `changes` may be trusted
    // The tree as the still check found it when it differed from what was drawn. Unless something
    // changes while the canvas is laid out and drawn, this is also the key of what it then draws.
    UiKey seen;
    CanvasOutside seenOutside{};
    const CanvasScaler* seenScaler = nullptr;
    std::uint64_t seenAt = 0;
    bool seenValid = false;
    // The objects of the last drawing, and how far the touched list was in step with them: while
    // every change since names its object, only the subtrees of those objects are drawn again.
    // After a frame that drew nothing and found a change, the nodes are the tree's as the drawing
    // would have noted them, and no commands are kept: the next drawing draws the whole tree.
    std::vector<DrawnNode> nodes;
    // The graphics it drew, in the nodes' order: good while the change count holds, since
    // destroying a component or an object of the tree counts as a change.
    std::vector<Graphic*> nodeGraphics;
    std::vector<std::pair<const Transform*, std::uint32_t>> index;  // nodes by object
    bool nodesValid = false;
    bool keyValid = false;  // `key` is the tree's (drawing only what changed leaves it behind)
    std::uint64_t epoch = 0, unplaced = 0, made = 0;
    std::size_t taken = 0;
    bool graphicsMarked = false;  // `nodeGraphics` already say they drew kept (nothing drew them since)
};

// A root canvas's still frames: while the key of its tree (every object's active flag, placement
// version and components, and every UI part's fields) is what it was when the canvas last drew,
// laying it out again would change nothing and drawing it would give the same commands. Every
// walked object is watched and every UI field a canvas reads tells of its changes, so while the
// change count stands where it stood when the tree was last found in step, only what lies outside
// the tree is keyed again.
//
// A change that names its object (UiChanges::Touch) needs no key either: the layout runs from the
// highest group above that object that reads its size, and the drawing walks that object's
// subtree again with what the last drawing brought down to it, keeping every other object's
// commands. The whole key is built only after a change that names no object.
class CanvasFrame {
public:
    // True (and the canvas re-emits at its Draw) when nothing in the tree changed. False with the
    // canvas's partial_ set when every change names its object.
    static bool Holds(Canvas& c);
    // After the canvas laid out and drew its whole tree into rec's list, or, without a list, laid
    // it out on a frame that draws nothing (the tree is then noted here, if it can be kept).
    static void Record(Canvas& c, DrawRecorder& rec);
    static bool DrawKept(Canvas& c, DrawList& list);
    // A frame that draws nothing: the objects a drawing would have met are noted all the same (they
    // are watched from then on, and the next frames find their changes), and nothing is kept to
    // re-emit.
    static void Undrawn(Canvas& c);
    // The layout of the subtrees the changes reach.
    static void LayOutChanged(Canvas& c);
    // Draws again the subtrees of the changed objects and keeps the rest; false when it cannot.
    static bool DrawChanged(Canvas& c, DrawList& list);
    // After every canvas drew: the touched list starts again.
    static void EndFrame();
    static bool Looks(const Graphic& g) { return g.looks_; }
    // What Looks would answer after drawing the graphic now.
    static bool HasLook(const Graphic& g) {
        static UiKey key;  // main thread only, like the scene
        key.Clear();
        return g.AddLook(key);
    }
    static bool Partial(const Canvas& c) { return c.partial_; }
    // How many objects the whole-tree keys have visited (tests: a still canvas visits none).
    static std::uint64_t nodesVisited() { return visited_; }

private:
    static bool Outside(const Canvas& c, const CanvasScaler* scaler, CanvasOutside& out);
    static bool BuildKey(Canvas& c, const CanvasScaler* scaler, UiKey& key);
    static bool Node(GameObject& go, bool isRoot, UiKey& key);
    static void Keep(Canvas::Kept& k, const CanvasScaler* scaler, const CanvasOutside& outside);
    static void Stamp(Canvas::Kept& k, std::size_t taken);
    static void Index(Canvas::Kept& k);
    // The subtrees (ranges of nodes) of the objects touched since the kept state was stamped.
    static void ChangedSpans(const Canvas::Kept& k, std::vector<std::pair<std::uint32_t, std::uint32_t>>& spans);
    // Notes the changed subtrees again, as DrawChanged would, without drawing them.
    static void NoteChanged(Canvas::Kept& k);
    // Where the last drawing met this object (null: it did not).
    static const std::uint32_t* Drawn(const Canvas::Kept& k, const Transform* t) {
        auto it = std::lower_bound(k.index.begin(), k.index.end(), std::pair<const Transform*, std::uint32_t>(t, 0));
        return it != k.index.end() && it->first == t ? &it->second : nullptr;
    }
    static inline std::uint64_t visited_ = 0;
};


namespace {
// Moves on whenever a canvas component is made or destroyed.
std::uint64_t g_canvasesMade = 0;

std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> r;
    return r;
}

// Lays canvases out and draws them after every LateUpdate (and after the camera directors).
class CanvasSystem final : public FrameSystem {
public:
    void Render() override;
    int Order() const override { return -50; }
};
void EnsureSystem() {
    static CanvasSystem* sys = [] {
        auto* s = new CanvasSystem();
        Runtime::AddSystem(s);
        return s;
    }();
    (void)sys;
}

// True while the frame draws the canvases it has just laid out: nothing moves in between, so a
// root canvas's tree, as far as the layout walk reached it, is in step.
bool g_drawingLaidOut = false;
bool g_drawWithoutPainting = false;

// Root and sorting canvases in the order they draw (Canvas::DrawOrder).
void FillDrawOrder(std::vector<Canvas*>& r);

void CanvasSystem::Render() {
    // As ForceUpdateCanvases, but a canvas whose tree is as it was when last drawn keeps that.
    // A copy: laying out may enable or disable canvases. Kept between frames, so no frame allocates.
    static std::vector<Canvas*> canvases;
    canvases = Registry();
    for (Canvas* c : canvases)
        if (c->isActiveAndEnabled() && c->isRootCanvas() && !CanvasFrame::Holds(*c)) {
            if (CanvasFrame::Partial(*c)) CanvasFrame::LayOutChanged(*c);
            else c->UpdateCanvas();
        }
    g_drawingLaidOut = true;
    // Lists that nobody paints or reads are not made: the layout above is all the game reads. What
    // each root canvas notes instead does not depend on the order.
    const bool draw = g_drawWithoutPainting || RenderSystem::PaintsThisFrame();
    if (draw) FillDrawOrder(canvases);
    else canvases = Registry();
    for (Canvas* c : canvases) {
        if (draw) c->Draw();
        else CanvasFrame::Undrawn(*c);
    }
    g_drawingLaidOut = false;
    CanvasFrame::EndFrame();
}

DrawRecorder* g_recorder = nullptr;
std::uint64_t g_nodesDrawn = 0;

bool SortsItself(const Canvas* c) { return c->isRootCanvas() || c->m_OverrideSorting; }

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// `laidOut` (the top in step, or the parent's rectangle below it) follows the layout walk: down
// through objects with a rectangle only.
void DrawNode(GameObject& go, UiDrawContext ctx, bool isTop, bool topLaidOut, const Rect* parentRect) {
    using namespace ui_detail;
    DrawRecorder* rec = g_recorder;
    // Only noting the objects: no graphic is drawn and no clip worked out.
    const bool draws = !rec || rec->list;
    if (draws) ++g_nodesDrawn;
    std::size_t me = 0;
    if (rec) {
        // Drawn from now on: its changes are told (the walk also notes objects that are off, so
        // switching one on finds it).
        go.transform().WatchForUi();
        me = rec->nodes->size();
        rec->nodes->push_back({&go, &go.transform(), ctx, parentRect ? *parentRect : Rect{}, rec->depth, rec->commands(), 0,
                               static_cast<std::uint32_t>(rec->graphics->size()), 0, parentRect != nullptr, isTop, topLaidOut});
    }
    if (!go.activeSelf()) return;
    const auto& comps = go.components();
    Canvas* canvas = nullptr;
    Mask* mask = nullptr;
    RectMask2D* rmask = nullptr;
    RectTransform* rt = nullptr;
    bool graphics = false;
    float alpha = ctx.alpha;
    for (const auto& cu : comps) {
        Component* c = cu.get();
        if (c->destroyed()) continue;
        const Parts& p = PartsOf(c);
        if (!canvas) canvas = As<Canvas>(c, p);
        if (auto* g = As<CanvasGroup>(c, p); g && g->isEnabled()) alpha = g->m_IgnoreParentGroups ? g->m_Alpha.get() : alpha * g->m_Alpha;
        if (!mask) mask = As<Mask>(c, p);
        if (!rmask) rmask = As<RectMask2D>(c, p);
        if (!rt) rt = As<RectTransform>(c, p);
        graphics |= As<Graphic>(c, p) != nullptr;
    }
    if (!isTop && canvas && canvas->isEnabled() && canvas->m_OverrideSorting) return;  // draws itself
    ctx.alpha = alpha;
    Rect mine;
    const Rect* laidOut = nullptr;
    if (rt && (parentRect || (isTop && topLaidOut))) {
        mine = parentRect ? rt->RectIn(parentRect->size()) : rt->rect();
        laidOut = &mine;
    }
    ctx.laidOut = laidOut ? rt : nullptr;
    ctx.laidOutRect = mine;
    if (mask && !mask->isEnabled()) mask = nullptr;
    if (rmask && !rmask->isEnabled()) rmask = nullptr;
    if (graphics && ctx.alpha > 0.001f && !(mask && !mask->m_ShowMaskGraphic))
        ForEachEnabled<Graphic>(go, [&ctx, rec, draws](Graphic& g) {
            if (draws) g.Draw(ctx);
            if (rec) {
                rec->graphics->push_back(&g);
                rec->keepable &= draws ? CanvasFrame::Looks(g) : CanvasFrame::HasLook(g);
            }
        });
    if (rec) {
        DrawnNode& n = (*rec->nodes)[me];
        n.count = rec->commands() - n.first;
        n.gCount = static_cast<std::uint32_t>(rec->graphics->size()) - n.gFirst;
    }
    if (draws && (mask || rmask) && rt) {
        Rect own = ctx.RectOf(rt);
        auto corners = rt->WorldCornersOf(own);
        if (rmask) {
            Rect r = own;
            const RectOffset& p = rmask->m_Padding;
            r = {r.x + p.left, r.y + p.bottom, r.width - p.horizontal(), r.height - p.vertical()};
            corners = rt->WorldCornersOf(r);
        }
        Rect box = ctx.Box(corners);
        ctx.clipRect = ctx.clip ? Intersect(ctx.clipRect, box) : box;
        ctx.clip = true;
    }
    const auto& children = go.transform().children();
    if (children.empty()) return;
    if (rec) ++rec->depth;
    // Indexed: drawing never adds or removes objects, and a copy of every list costs more than the walk.
    for (std::size_t i = 0; i < children.size(); ++i) DrawNode(children[i]->gameObject(), ctx, false, false, laidOut);
    if (rec) --rec->depth;
}

// DrawNode with every object it meets noted in `rec`.
void DrawRecorded(DrawRecorder& rec, GameObject& go, const UiDrawContext& ctx, bool isTop, bool topLaidOut, const Rect* parentRect) {
    g_recorder = &rec;
    DrawNode(go, ctx, isTop, topLaidOut, parentRect);
    g_recorder = nullptr;
}

bool InsideRect(RectTransform* rt, Canvas* canvas, Vec2 screen) {
    Rect r = rt->SyncChainRect();
    Vec3 w = canvas->ScreenToWorld(screen);
    Vec3 local = rt->transform().InverseTransformPoint(w);
    return r.Contains(local.xy());
}

void RaycastNode(GameObject& go, Canvas* canvas, Vec2 screen, bool blocks, bool isTop, std::vector<Graphic*>& hits) {
    if (!go.activeSelf()) return;
    if (!isTop)
        if (auto* c = go.GetComponent<Canvas>(); c && c->isEnabled() && c->m_OverrideSorting) return;
    for (auto* g : go.GetComponents<CanvasGroup>())
        if (g->isEnabled()) blocks = (g->m_IgnoreParentGroups ? true : blocks) && g->m_BlocksRaycasts;
    if (blocks)
        for (auto* g : go.GetComponents<Graphic>())
            if (g->isEnabled() && g->m_RaycastTarget && g->Raycast(screen, canvas)) hits.push_back(g);
    // A mask hides (and so shields) what lies outside it.
    auto* rt = go.GetComponent<RectTransform>();
    auto* mask = go.GetComponent<Mask>();
    auto* rmask = go.GetComponent<RectMask2D>();
    bool clips = rt && ((mask && mask->isEnabled()) || (rmask && rmask->isEnabled()));
    if (clips && !InsideRect(rt, canvas, screen)) return;
    for (auto* ch : std::vector<Transform*>(go.transform().children()))
        RaycastNode(ch->gameObject(), canvas, screen, blocks, false, hits);
}
} // namespace

namespace ui_detail {
const Parts& PartsOf(const Component* c) {
    struct Known {
        const std::type_info* type;
        Parts parts;
    };
    // Main thread only, like the scene. A small table keyed by the class's type_info address sits
    // in front of the full list (kept apart so the answers never move), since the classes of one
    // object's components alternate.
    static std::vector<std::unique_ptr<Known>> known;
    constexpr std::size_t kSlots = 64;
    static const Known* recent[kSlots] = {};
    const std::type_info* type = &typeid(*c);
    std::size_t slot = (reinterpret_cast<std::uintptr_t>(type) >> 4) % kSlots;
    if (const Known* k = recent[slot]; k && k->type == type) return k->parts;
    for (const auto& k : known)
        if (k->type == type) {
            recent[slot] = k.get();
            return k->parts;
        }
    auto* mc = const_cast<Component*>(c);
    auto at = [mc](auto* p) {
        return p ? reinterpret_cast<const char*>(p) - reinterpret_cast<const char*>(mc) : kAbsent;
    };
    auto k = std::make_unique<Known>();
    k->type = type;
    Parts& parts = k->parts;
    parts.offset[kCanvas] = at(dynamic_cast<Canvas*>(mc));
    parts.offset[kCanvasGroup] = at(dynamic_cast<CanvasGroup*>(mc));
    parts.offset[kMask] = at(dynamic_cast<Mask*>(mc));
    parts.offset[kRectMask2D] = at(dynamic_cast<RectMask2D*>(mc));
    parts.offset[kGraphic] = at(dynamic_cast<Graphic*>(mc));
    parts.offset[kRectTransform] = at(dynamic_cast<RectTransform*>(mc));
    parts.offset[kFitter] = at(dynamic_cast<ContentSizeFitter*>(mc));
    parts.offset[kLayoutGroup] = at(dynamic_cast<LayoutGroup*>(mc));
    parts.offset[kLayoutElement] = at(dynamic_cast<ILayoutElement*>(mc));
    for (std::ptrdiff_t o : parts.offset) parts.any |= o != kAbsent;
    recent[slot] = k.get();
    known.push_back(std::move(k));
    return known.back()->parts;
}
} // namespace ui_detail

void Canvas::DeclareFields(FieldSet<Canvas>& f) {
    ENGINE_FIELDS(f, m_RenderMode, m_Camera, m_PlaneDistance, m_OverrideSorting, m_SortingLayer, m_SortingOrder);
}

// --- still frames ---

bool CanvasFrame::Node(GameObject& go, bool isRoot, UiKey& key) {
    using namespace ui_detail;
    ++visited_;
    // From now on its changes count (UiChanges), which is what lets a still frame skip this walk.
    go.transform().WatchForUi();
    // Each piece as one block, zeroed first so padding compares equal.
    struct Head {
        const GameObject* go;
        std::size_t components;
        std::uint32_t version;
        bool active;
    } head;
    std::memset(static_cast<void*>(&head), 0, sizeof head);
    head.go = &go;
    head.active = go.activeSelf();
    const auto& comps = go.components();
    if (head.active) {
        head.version = go.transform().changeVersion();
        head.components = comps.size();
    }
    key.Add(head);
    if (!head.active) return true;
    for (const auto& cu : comps) {
        Component* c = cu.get();
        struct Comp {
            const Component* c;
            const std::type_info* type;
            bool destroyed, enabled;
        } comp;
        std::memset(static_cast<void*>(&comp), 0, sizeof comp);
        comp.c = c;
        comp.type = &typeid(*c);
        comp.destroyed = c->destroyed();
        comp.enabled = c->isEnabled();
        key.Add(comp);
        if (comp.destroyed) continue;
        const Parts& p = PartsOf(c);
        if (!p.any) continue;  // a script: what it changes shows in the parts
        if (!isRoot && As<Canvas>(c, p)) return false;  // a nested canvas: drawn on its own terms
        if (auto* rt = As<RectTransform>(c, p)) {
            const Vec2 placement[5] = {rt->m_AnchorMin, rt->m_AnchorMax, rt->m_AnchoredPosition, rt->m_SizeDelta, rt->m_Pivot};
            key.Add(placement);
            continue;  // a rectangle is nothing else
        }
        if (auto* g = As<Graphic>(c, p))
            if (!g->AddLook(key)) return false;
        if (auto* g = As<CanvasGroup>(c, p)) {
            key.Add(g->m_Alpha);
            key.Add(g->m_IgnoreParentGroups);
        }
        if (auto* m = As<Mask>(c, p)) key.Add(m->m_ShowMaskGraphic);
        if (auto* m = As<RectMask2D>(c, p)) key.Add(m->m_Padding);
        if (auto* f = As<ContentSizeFitter>(c, p)) {
            key.Add(f->m_HorizontalFit);
            key.Add(f->m_VerticalFit);
        }
        auto* group = As<LayoutGroup>(c, p);
        if (group) group->AddSettings(key);
        // Anything else that answers layout: what it answers (graphics and groups answer from
        // what is already in the key).
        if (auto* e = As<ILayoutElement>(c, p); e && !group && !As<Graphic>(c, p)) {
            const float sizes[6] = {e->minWidth(), e->preferredWidth(), e->flexibleWidth(), e->minHeight(), e->preferredHeight(), e->flexibleHeight()};
            key.Add(sizes);
            key.Add(e->layoutPriority());
            if (auto* le = dynamic_cast<LayoutElement*>(c)) key.Add(le->m_IgnoreLayout);
        }
    }
    const auto& children = go.transform().children();
    key.Add(children.size());
    for (std::size_t i = 0; i < children.size(); ++i)
        if (!Node(children[i]->gameObject(), false, key)) return false;
    return true;
}

bool CanvasFrame::Outside(const Canvas& c, const CanvasScaler* sc, CanvasOutside& o) {
    std::memset(static_cast<void*>(&o), 0, sizeof o);
    // Screen overlays only: a camera canvas follows its camera.
    if (c.m_RenderMode != RenderMode::ScreenSpaceOverlay) return false;
    // Groups above the canvas fade it.
    if (Transform* up = c.transform().parent()) {
        o.above = true;
        o.alphaAbove = CanvasGroup::EffectiveAlpha(up->gameObject());
    }
    o.width = ScreenMetrics::width();
    o.height = ScreenMetrics::height();
    o.dpi = ScreenMetrics::dpi();
    o.fonts = FontMetrics::generation();
    o.planeDistance = c.m_PlaneDistance;
    o.overrideSorting = c.m_OverrideSorting;
    o.sortingLayer = c.m_SortingLayer;
    o.sortingOrder = c.m_SortingOrder;
    o.scaleFactor = c.scaleFactor_;
    if (sc) {
        o.scaler = true;
        o.scaleMode = sc->m_UiScaleMode;
        o.scalerFactor = sc->m_ScaleFactor;
        o.referenceResolution = sc->m_ReferenceResolution;
        o.matchMode = sc->m_ScreenMatchMode;
        o.matchWidthOrHeight = sc->m_MatchWidthOrHeight;
        o.physicalUnitDpi = sc->m_PhysicalUnitDpi;
        o.scalerEnabled = sc->isEnabled();
    }
    return true;
}

bool CanvasFrame::BuildKey(Canvas& c, const CanvasScaler* scaler, UiKey& key) {
    key.Clear();
    CanvasOutside o;
    if (!Outside(c, scaler, o)) return false;
    key.Add(o);
    return Node(c.gameObject(), true, key);
}

// The tree was found in step with what the canvas drew: the count, the outside and what the walk
// met are kept for the still check.
void CanvasFrame::Keep(Canvas::Kept& k, const CanvasScaler* scaler, const CanvasOutside& outside) {
    k.scaler = scaler;
    k.outside = outside;
    k.graphicsMarked = false;
    k.keyValid = true;
    Stamp(k, UiChanges::touchedSize());
}

// What was kept is in step with the tree as far as the touched list was taken.
void CanvasFrame::Stamp(Canvas::Kept& k, std::size_t taken) {
    k.changes = UiChanges::count();
    k.counted = true;
    k.epoch = UiChanges::epoch();
    k.unplaced = UiChanges::unplaced();
    k.made = g_canvasesMade;
    k.taken = taken;
    UiChanges::Taken(taken);
}

void CanvasFrame::Index(Canvas::Kept& k) {
    k.index.clear();
    k.index.reserve(k.nodes.size());
    for (std::size_t i = 0; i < k.nodes.size(); ++i) k.index.emplace_back(k.nodes[i].t, static_cast<std::uint32_t>(i));
    std::sort(k.index.begin(), k.index.end());
}

void CanvasFrame::ChangedSpans(const Canvas::Kept& k, std::vector<std::pair<std::uint32_t, std::uint32_t>>& spans) {
    // Main thread only, like the scene.
    static std::vector<std::uint32_t> hits;
    hits.clear();
    for (std::size_t i = k.taken, n = UiChanges::touchedSize(); i < n; ++i)
        if (const Transform* t = UiChanges::touched(i))
            if (const std::uint32_t* at = Drawn(k, t)) hits.push_back(*at);
    std::sort(hits.begin(), hits.end());
    // The highest of them: a subtree drawn again covers what changed inside it.
    spans.clear();
    const auto& nodes = k.nodes;
    for (std::uint32_t h : hits) {
        if (!spans.empty() && h < spans.back().second) continue;
        std::uint32_t e = h + 1;
        while (e < nodes.size() && nodes[e].depth > nodes[h].depth) ++e;
        spans.emplace_back(h, e);
    }
}

void CanvasFrame::NoteChanged(Canvas::Kept& k) {
    // Main thread only, like the scene.
    static std::vector<std::pair<std::uint32_t, std::uint32_t>> spans;
    ChangedSpans(k, spans);
    if (!spans.empty()) {
        // What is kept no longer matches the tree.
        k.commands.reset();
        k.nodeGraphics.clear();
        static std::vector<std::vector<DrawnNode>> noted;
        static std::vector<Graphic*> graphics;
        if (noted.size() < spans.size()) noted.resize(spans.size());
        bool keepable = true, inPlace = true;
        for (std::size_t s = 0; s < spans.size(); ++s) {
            const auto [b, e] = spans[s];
            std::vector<DrawnNode>& r = noted[s];
            r.clear();
            graphics.clear();
            const DrawnNode n = k.nodes[b];
            DrawRecorder rec{&r, &graphics, nullptr, 0, n.depth};
            DrawRecorded(rec, *n.go, n.ctx, n.isTop, n.topLaidOut, n.hasParentRect ? &n.parentRect : nullptr);
            keepable &= rec.keepable;
            inPlace = inPlace && r.size() == e - b;
            for (std::size_t i = 0; inPlace && i < r.size(); ++i) inPlace = r[i].t == k.nodes[b + i].t;
        }
        if (inPlace) {
            // The same objects as before (a new text, a move): the index holds.
            for (std::size_t s = 0; s < spans.size(); ++s) std::copy(noted[s].begin(), noted[s].end(), k.nodes.begin() + spans[s].first);
        } else {
            static std::vector<DrawnNode> fresh;
            fresh.clear();
            std::uint32_t at = 0;
            for (std::size_t s = 0; s < spans.size(); ++s) {
                fresh.insert(fresh.end(), k.nodes.begin() + at, k.nodes.begin() + spans[s].first);
                fresh.insert(fresh.end(), noted[s].begin(), noted[s].end());
                at = spans[s].second;
            }
            fresh.insert(fresh.end(), k.nodes.begin() + at, k.nodes.end());
            k.nodes.swap(fresh);
            Index(k);
        }
        if (!keepable) {
            // As DrawChanged finds: from now on the canvas is laid out whole every frame.
            k.valid = false;
            k.nodesValid = false;
        }
    }
    k.keyValid = false;  // as after drawing only what changed
    Stamp(k, UiChanges::touchedSize());
}

void CanvasFrame::Undrawn(Canvas& c) {
    const bool reuse = c.reuse_, partial = c.partial_;
    c.reuse_ = false;
    c.partial_ = false;
    c.drewKept_ = false;
    // Nested canvases keep nothing of their own.
    if (!c.rectTransform() || !c.isActiveAndEnabled() || !c.isRootCanvas()) return;
    Canvas::Kept* k = c.kept_.get();
    if (reuse && k) return;  // nothing changed: what it keeps stands
    if (partial && k && k->nodesValid) {
        NoteChanged(*k);  // laid out from the changed objects
        return;
    }
    // Laid out whole.
    static std::vector<DrawnNode> nodes;
    static std::vector<Graphic*> graphics;
    nodes.clear();
    graphics.clear();
    DrawRecorder rec{&nodes, &graphics, nullptr, 0};
    Record(c, rec);
}

bool CanvasFrame::Holds(Canvas& c) {
    c.reuse_ = false;
    c.partial_ = false;
    Canvas::Kept* k = c.kept_.get();
    if (!k) return false;
    k->seenValid = false;
    if (!k->valid) return false;
    // While the count holds, no component of the canvas came or went: the scaler found last time
    // is still the one.
    CanvasOutside outside;
    const bool sameOutside = k->counted && Outside(c, k->scaler, outside) && outside == k->outside;
    if (sameOutside && k->changes == UiChanges::count()) {
        c.reuse_ = true;
        return true;
    }
    // Every change since names its object, none of them the canvas's own (its components, its
    // scaler) and no canvas came or went: only the objects touched are laid out and drawn again.
    if (sameOutside && k->nodesValid && k->epoch == UiChanges::epoch() && k->unplaced == UiChanges::unplaced() &&
        k->made == g_canvasesMade) {
        bool own = false, mine = false;
        const std::size_t n = UiChanges::touchedSize();
        for (std::size_t i = k->taken; i < n && !own; ++i) {
            const Transform* t = UiChanges::touched(i);
            own = t == &c.transform();
            mine = mine || (t && Drawn(*k, t) != nullptr);
        }
        if (!own && !mine) {
            // None of them was drawn by this canvas, nor is inside anything it drew that is on.
            Stamp(*k, n);
            c.reuse_ = true;
            return true;
        }
        if (!own) {
            c.partial_ = true;
            return false;
        }
    }
    k->counted = false;
    // After drawing only what changed, the key is behind the tree: it cannot tell a still one.
    if (!k->keyValid) return false;
    // Something changed somewhere: the whole key decides.
    const CanvasScaler* scaler = c.GetComponent<CanvasScaler>();
    if (!BuildKey(c, scaler, k->seen) || !Outside(c, scaler, k->seenOutside)) return false;
    if (!(k->seen == k->key)) {
        k->seenScaler = scaler;
        k->seenAt = UiChanges::count();
        k->seenValid = true;
        return false;
    }
    Keep(*k, scaler, k->seenOutside);
    c.reuse_ = true;
    return true;
}

void CanvasFrame::Record(Canvas& c, DrawRecorder& rec) {
    if (!c.kept_) c.kept_ = std::make_unique<Canvas::Kept>();
    Canvas::Kept& k = *c.kept_;
    CanvasOutside outside;
    k.counted = false;
    k.graphicsMarked = false;
    // After the layout and the drawing: what they changed is part of what was drawn. When they
    // changed nothing (the count stands where the still check left it and the
    // outside is the same), the tree is as that check found it.
    const CanvasScaler* scaler = c.GetComponent<CanvasScaler>();
    const bool seen = k.seenValid && k.seenAt == UiChanges::count() && k.seenScaler == scaler && Outside(c, scaler, outside) &&
                      outside == k.seenOutside;
    k.seenValid = false;
    if (seen) {
        k.key.swap(k.seen);
        k.valid = true;
    } else {
        k.valid = BuildKey(c, scaler, k.key) && Outside(c, scaler, outside);
    }
    if (k.valid) {
        if (rec.list) {
            const auto& all = rec.list->commands();
            k.commands = std::make_shared<std::vector<DrawCommand>>(all.begin() + static_cast<std::ptrdiff_t>(rec.from), all.end());
        } else {
            // Nothing was drawn: the tree is noted as a drawing notes it (once the key says it can
            // be kept), so that the frames after still lay out only what changes. With no commands
            // kept, the next drawing draws it whole.
            UiDrawContext ctx;
            ctx.canvas = &c;
            DrawRecorded(rec, c.gameObject(), ctx, true, true, nullptr);
            k.commands.reset();
        }
        Keep(k, scaler, outside);
        k.nodes.swap(*rec.nodes);
        k.nodeGraphics.swap(*rec.graphics);
        k.nodesValid = rec.keepable;
        Index(k);
    } else {
        k.commands.reset();
        k.nodeGraphics.clear();
        k.nodesValid = false;
    }
}

bool CanvasFrame::DrawKept(Canvas& c, DrawList& list) {
    bool reuse = c.reuse_;
    c.reuse_ = false;
    if (!reuse || !c.kept_) return false;
    Canvas::Kept& k = *c.kept_;
    if (!k.commands) return false;  // a frame that drew nothing found a change
    list.AddKept(k.commands);
    if (!k.graphicsMarked)
        for (Graphic* g : k.nodeGraphics) g->drewKept_ = true;
    k.graphicsMarked = true;
    return true;
}

void CanvasFrame::LayOutChanged(Canvas& c) {
    using namespace ui_detail;
    c.PlaceRoot();
    Canvas::Kept& k = *c.kept_;
    Transform& top = c.transform();
    // Main thread only, like the scene.
    static std::vector<Transform*> roots;
    roots.clear();
    for (std::size_t i = k.taken, n = UiChanges::touchedSize(); i < n; ++i) {
        Transform* t = UiChanges::touched(i);
        if (!t) continue;
        // The layout walk reaches an object through rectangles only.
        bool reached = false;
        for (Transform* u = t; u && First<RectTransform>(u->gameObject()); u = u->parent())
            if (u == &top) {
                reached = true;
                break;
            }
        if (!reached) continue;
        // A group reads its children's sizes and places them: the change is laid out from the
        // highest group it reaches that way.
        Transform* r = t;
        while (r != &top) {
            bool grouped = false;
            ForEachEnabled<LayoutGroup>(r->parent()->gameObject(), [&grouped](LayoutGroup&) { grouped = true; });
            if (!grouped) break;
            r = r->parent();
        }
        if (r == &top) {
            LayoutRebuilder::RebuildTree(c.rectTransform());
            return;
        }
        roots.push_back(r);
    }
    std::sort(roots.begin(), roots.end());
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
    for (Transform* r : roots) {
        bool inner = false;
        for (Transform* o : roots) inner |= o != r && r->IsChildOf(o);
        if (!inner) LayoutRebuilder::RebuildTree(First<RectTransform>(r->gameObject()));
    }
}

bool CanvasFrame::DrawChanged(Canvas& c, DrawList& list) {
    Canvas::Kept* kp = c.kept_.get();
    if (!kp || !kp->nodesValid || !kp->commands) return false;
    Canvas::Kept& k = *kp;
    const std::uint64_t changes = UiChanges::count();
    k.graphicsMarked = false;
    // The layout's own changes are among them.
    const std::size_t taken = UiChanges::touchedSize();
    static std::vector<std::pair<std::uint32_t, std::uint32_t>> spans;
    ChangedSpans(k, spans);
    const auto& nodes = k.nodes;
    if (!spans.empty()) {
        // Each changed subtree is drawn again on its own first.
        struct Redrawn {
            std::vector<DrawnNode> nodes;
            std::vector<Graphic*> graphics;
            std::vector<DrawCommand> commands;
        };
        // Main thread only, like the scene.
        static std::vector<Redrawn> redrawn;
        static DrawList scratch;
        if (redrawn.size() < spans.size()) redrawn.resize(spans.size());
        bool keepable = true;
        // Last frame's lists are cleared by now, as a rule: then the kept commands are ours to change.
        bool inPlace = k.commands.use_count() == 1;
        for (std::size_t s = 0; s < spans.size(); ++s) {
            const auto [b, e] = spans[s];
            Redrawn& r = redrawn[s];
            r.nodes.clear();
            r.graphics.clear();
            const DrawnNode n = nodes[b];
            scratch.Clear();
            DrawRecorder rec{&r.nodes, &r.graphics, &scratch, 0, n.depth};
            UiDrawContext ctx = n.ctx;
            ctx.list = &scratch;
            DrawRecorded(rec, *n.go, ctx, n.isTop, n.topLaidOut, n.hasParentRect ? &n.parentRect : nullptr);
            keepable &= rec.keepable;
            r.commands.swap(scratch.commands());
            // The same objects back, each with as many commands and graphics as before (a new
            // text, a colour, a move): they go where the old ones were.
            inPlace = inPlace && r.nodes.size() == e - b;
            for (std::size_t i = 0; inPlace && i < r.nodes.size(); ++i) {
                const DrawnNode &was = nodes[b + i], &now = r.nodes[i];
                inPlace = now.t == was.t && now.count == was.count && now.gCount == was.gCount;
            }
        }
        scratch.Clear();
        if (inPlace) {
            std::vector<DrawCommand>& all = *k.commands;
            for (std::size_t s = 0; s < spans.size(); ++s) {
                Redrawn& r = redrawn[s];
                for (std::size_t i = 0; i < r.nodes.size(); ++i) {
                    DrawnNode& was = k.nodes[spans[s].first + i];
                    DrawnNode now = r.nodes[i];
                    std::move(r.commands.begin() + now.first, r.commands.begin() + now.first + now.count, all.begin() + was.first);
                    std::copy(r.graphics.begin() + now.gFirst, r.graphics.begin() + now.gFirst + now.gCount, k.nodeGraphics.begin() + was.gFirst);
                    now.first = was.first;
                    now.gFirst = was.gFirst;
                    was = now;
                }
            }
        } else {
            const std::vector<DrawCommand>& old = *k.commands;
            auto cmds = std::make_shared<std::vector<DrawCommand>>();
            cmds->reserve(old.size() + 8);
            std::vector<DrawnNode> fresh;
            fresh.reserve(nodes.size() + 8);
            std::vector<Graphic*> graphics;
            graphics.reserve(k.nodeGraphics.size() + 4);
            auto add = [&](DrawnNode n, const std::vector<DrawCommand>& c, const std::vector<Graphic*>& g) {
                cmds->insert(cmds->end(), c.begin() + n.first, c.begin() + n.first + n.count);
                graphics.insert(graphics.end(), g.begin() + n.gFirst, g.begin() + n.gFirst + n.gCount);
                n.first = static_cast<std::uint32_t>(cmds->size() - n.count);
                n.gFirst = static_cast<std::uint32_t>(graphics.size() - n.gCount);
                fresh.push_back(n);
            };
            std::uint32_t at = 0;
            for (std::size_t s = 0; s < spans.size(); ++s) {
                for (; at < spans[s].first; ++at) add(nodes[at], old, k.nodeGraphics);
                for (const DrawnNode& n : redrawn[s].nodes) add(n, redrawn[s].commands, redrawn[s].graphics);
                at = spans[s].second;
            }
            for (; at < nodes.size(); ++at) add(nodes[at], old, k.nodeGraphics);
            k.nodes.swap(fresh);
            k.nodeGraphics.swap(graphics);
            k.commands = std::move(cmds);
            Index(k);
        }
        if (!keepable) {
            // A graphic came that cannot say what it looks like: from now on the canvas is drawn
            // whole every frame.
            k.valid = false;
            k.nodesValid = false;
        }
    }
    list.AddKept(k.commands);
    k.keyValid = false;
    Stamp(k, taken);
    // What drawing changed (nothing, as a rule) is for the next frame to find.
    k.changes = changes;
    return true;
}

void CanvasFrame::EndFrame() {
    const std::size_t n = UiChanges::touchedSize();
    const std::uint64_t was = UiChanges::epoch();
    UiChanges::Restart();
    for (Canvas* c : Registry()) {
        c->partial_ = false;
        // A canvas in step with the whole list is in step with the empty one.
        if (Canvas::Kept* k = c->kept_.get(); k && k->epoch == was && k->taken == n) {
            k->epoch = UiChanges::epoch();
            k->taken = 0;
        }
    }
}

std::uint64_t Canvas::treeKeyVisits() { return CanvasFrame::nodesVisited(); }
void Canvas::SetDrawWithoutPainting(bool on) { g_drawWithoutPainting = on; }
bool Canvas::drawsWithoutPainting() { return g_drawWithoutPainting; }
std::uint64_t Canvas::nodesDrawn() { return g_nodesDrawn; }

void Canvas::ForgetKept() {
    if (kept_) {
        kept_->valid = false;
        kept_->nodesValid = false;
        kept_->counted = false;
        kept_->seenValid = false;
    }
    reuse_ = false;
}

Canvas::Canvas() { ++g_canvasesMade; }
Canvas::~Canvas() {
    ++g_canvasesMade;
    std::erase(Registry(), this);
}
void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
}
void Canvas::OnEnable() {
    EnsureSystem();
    std::erase(Registry(), this);
    Registry().push_back(this);
}
void Canvas::OnDisable() { std::erase(Registry(), this); }
const std::vector<Canvas*>& Canvas::all() { return Registry(); }

RectTransform* Canvas::rectTransform() const { return GetComponent<RectTransform>(); }

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

Canvas* Canvas::rootCanvas() {
    const std::uint64_t at[3] = {GameObject::hierarchyChanges(), GameObject::componentChanges(), Behaviour::enabledChanges()};
    if (root_ && at[0] == rootAt_[0] && at[1] == rootAt_[1] && at[2] == rootAt_[2]) return root_;
    Canvas* root = this;
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->isEnabled()) root = c;
    root_ = root;
    std::copy(at, at + 3, rootAt_);
    return root;
}

namespace {
RenderMode ModeOf(const Canvas& root) {
    if (root.m_RenderMode == RenderMode::ScreenSpaceCamera && !root.m_Camera) return RenderMode::ScreenSpaceOverlay;
    return root.m_RenderMode;
}
Camera* EventCameraOf(const Canvas& root) {
    switch (root.m_RenderMode) {
    case RenderMode::ScreenSpaceOverlay: return nullptr;
    case RenderMode::ScreenSpaceCamera: return root.m_Camera.get();  // null: drawn as an overlay
    case RenderMode::WorldSpace: return root.m_Camera ? root.m_Camera.get() : Camera::main();
    }
    return nullptr;
}
} // namespace

RenderMode Canvas::renderMode() const { return ModeOf(*const_cast<Canvas*>(this)->rootCanvas()); }

Camera* Canvas::eventCamera() const { return EventCameraOf(*const_cast<Canvas*>(this)->rootCanvas()); }

Vec3 Canvas::WorldToScreen(Vec3 world) const {
    if (Camera* cam = eventCamera()) return cam->WorldToScreenPoint(world);
    return world;  // an overlay's world is the screen
}

Vec3 Canvas::ScreenToWorld(Vec2 screen) const {
    float planeZ = transform().position().z;
    if (Camera* cam = eventCamera()) return cam->ScreenToWorldPoint({screen.x, screen.y, planeZ - cam->transform().position().z});
    return {screen.x, screen.y, planeZ};
}

void Canvas::UpdateCanvas() {
    auto* rt = rectTransform();
    if (!rt) return;
    PlaceRoot();
    LayoutRebuilder::RebuildTree(rt);
}

void Canvas::PlaceRoot() {
    auto* rt = rectTransform();
    if (!rt) return;
    if (isRootCanvas() && m_RenderMode != RenderMode::WorldSpace) {
        float w = static_cast<float>(ScreenMetrics::width()), h = static_cast<float>(ScreenMetrics::height());
        auto* scaler = GetComponent<CanvasScaler>();
        float sf = scaler && scaler->isEnabled() ? scaler->ComputeScaleFactor({w, h}, ScreenMetrics::dpi()) : 1.0f;
        if (!(sf > 0)) sf = 1;
        scaleFactor_ = sf;
        rt->setSizeDelta({w / sf, h / sf});
        rt->m_Pivot = {0.5f, 0.5f};
        Transform& t = transform();
        Camera* cam = renderMode() == RenderMode::ScreenSpaceCamera ? m_Camera.get() : nullptr;
        if (cam) {
            float worldPerPixel = 2 * cam->orthographicSize() / static_cast<float>(cam->pixelHeight());
            Vec3 cp = cam->transform().position();
            t.setPosition({cp.x, cp.y, cp.z + m_PlaneDistance});
            t.setRotation(cam->transform().rotation());
            t.setLocalScale({sf * worldPerPixel, sf * worldPerPixel, 1});
        } else {
            t.setPosition({w / 2, h / 2, 0});
            t.setRotation(0);
            t.setLocalScale({sf, sf, 1});
        }
    }
}

void Canvas::Draw() {
    auto* rt = rectTransform();
    if (!rt || !isActiveAndEnabled()) return;
    // The walk up to the root once, for the mode, the camera and whether this is the root.
    const Canvas* root = rootCanvas();
    const RenderMode mode = ModeOf(*root);
    const bool world = mode == RenderMode::WorldSpace;
    DrawList* list = world ? &DrawList::World() : &DrawList::Screen();
    const bool laidOut = g_drawingLaidOut && root == this;
    const bool partial = partial_;
    partial_ = false;
    drewKept_ = laidOut && CanvasFrame::DrawKept(*this, *list);
    if (drewKept_) return;
    if (laidOut && partial && CanvasFrame::DrawChanged(*this, *list)) return;
    UiDrawContext ctx;
    ctx.canvas = this;
    ctx.camera = EventCameraOf(*root);
    ctx.screen = !world;
    ctx.list = list;
    ctx.sortingLayer = m_SortingLayer + (mode == RenderMode::ScreenSpaceOverlay ? 1000 : 0);
    ctx.order = m_SortingOrder;
    // Groups above a nested canvas still fade it.
    if (transform().parent()) ctx.alpha = CanvasGroup::EffectiveAlpha(transform().parent()->gameObject());
    std::size_t from = ctx.list->size();
    if (!laidOut) {
        DrawNode(gameObject(), ctx, true, false, nullptr);
        return;
    }
    // Main thread only, like the scene: handed over to what the canvas keeps.
    static std::vector<DrawnNode> nodes;
    static std::vector<Graphic*> graphics;
    nodes.clear();
    graphics.clear();
    DrawRecorder rec{&nodes, &graphics, ctx.list, from};
    DrawRecorded(rec, gameObject(), ctx, true, true, nullptr);
    CanvasFrame::Record(*this, rec);
}

namespace {
void FillDrawOrder(std::vector<Canvas*>& r) {
    // Each canvas's place worked out once (its render mode walks up to its root), not per comparison.
    struct Placed {
        std::tuple<int, int, int> key;
        Canvas* canvas;
    };
    // Main thread only, like the scene: asked for every frame.
    static std::vector<Placed> placed;
    placed.clear();
    for (Canvas* c : Registry())
        if (c->isActiveAndEnabled() && SortsItself(c)) {
            int overlay = c->renderMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0;
            placed.push_back({std::tuple(overlay, c->m_SortingLayer, c->m_SortingOrder), c});
        }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.key < b.key; });
    r.clear();
    for (const Placed& p : placed) r.push_back(p.canvas);
}
} // namespace

std::vector<Canvas*> Canvas::DrawOrder() {
    std::vector<Canvas*> r;
    FillDrawOrder(r);
    return r;
}

void Canvas::ForceUpdateCanvases() {
    for (Canvas* c : std::vector<Canvas*>(Registry()))
        if (c->isActiveAndEnabled() && c->isRootCanvas()) c->UpdateCanvas();
}

std::vector<Graphic*> Canvas::RaycastAll(Vec2 screen) {
    std::vector<Graphic*> result;
    auto order = Canvas::DrawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Canvas* c = *it;
        std::vector<Graphic*> hits;
        bool blocks = !c->transform().parent() || CanvasGroup::AllowsRaycasts(c->transform().parent()->gameObject());
        RaycastNode(c->gameObject(), c, screen, blocks, true, hits);
        // Later in the tree draws on top.
        result.insert(result.end(), hits.rbegin(), hits.rend());
    }
    return result;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform* rt, Vec2 screen, Vec2& local) {
    if (!rt) return false;
    Canvas* cv = rt->GetComponentInParent<Canvas>();
    if (!cv) return false;
    rt->SyncChain();
    local = rt->transform().InverseTransformPoint(cv->ScreenToWorld(screen)).xy();
    return true;
}
bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* rt, Vec2 screen) {
    Vec2 local;
    return ScreenPointToLocalPointInRectangle(rt, screen, local) && rt->rect().Contains(local);
}
Vec2 RectTransformUtility::WorldToScreenPoint(Camera* cam, Vec3 world) {
    return cam ? cam->WorldToScreenPoint(world).xy() : world.xy();
}

void CanvasScaler::DeclareFields(FieldSet<CanvasScaler>& f) {
    ENGINE_FIELDS(f, m_UiScaleMode, m_ScaleFactor, m_ReferenceResolution, m_ScreenMatchMode, m_MatchWidthOrHeight,
        m_PhysicalUnitDpi);
}

float CanvasScaler::ComputeScaleFactor(Vec2 screen, float dpi) const {
    switch (m_UiScaleMode) {
    case ScaleMode::ConstantPixelSize: return m_ScaleFactor;
    case ScaleMode::ConstantPhysicalSize: return m_PhysicalUnitDpi > 0 ? dpi / m_PhysicalUnitDpi : 1;
    case ScaleMode::ScaleWithScreenSize: break;
    }
    if (m_ReferenceResolution.x <= 0 || m_ReferenceResolution.y <= 0) {
        Log::Warning("CanvasScaler '{}': reference resolution must be positive", name());
        return 1;
    }
    float sx = screen.x / m_ReferenceResolution.x, sy = screen.y / m_ReferenceResolution.y;
    switch (m_ScreenMatchMode) {
    case ScreenMatchMode::Expand: return std::min(sx, sy);
    case ScreenMatchMode::Shrink: return std::max(sx, sy);
    case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    // Blend in log space so a screen twice as wide and half as tall averages to 1.
    float m = Mathf::Clamp01(m_MatchWidthOrHeight);
    return std::pow(2.0f, Mathf::LerpUnclamped(std::log2(sx), std::log2(sy), m));
}

void CanvasGroup::DeclareFields(FieldSet<CanvasGroup>& f) {
    ENGINE_FIELDS(f, m_Alpha, m_Interactable, m_BlocksRaycasts, m_IgnoreParentGroups);
}

namespace {
template <typename F> void WalkGroups(const GameObject& go, F&& fn) {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        bool stop = false;
        // Asked for by every canvas every frame: no list is made on the way.
        ui_detail::ForEachEnabled<CanvasGroup>(t->gameObject(), [&](const CanvasGroup& g) {
            fn(g);
            stop |= g.m_IgnoreParentGroups;
        });
        if (stop) return;
    }
}
} // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& go) {
    float a = 1;
    WalkGroups(go, [&](const CanvasGroup& g) { a *= g.m_Alpha; });
    return a;
}
bool CanvasGroup::AllowsInteraction(const GameObject& go) {
    bool on = true;
    WalkGroups(go, [&](const CanvasGroup& g) { on &= g.m_Interactable; });
    return on;
}
bool CanvasGroup::AllowsRaycasts(const GameObject& go) {
    bool on = true;
    WalkGroups(go, [&](const CanvasGroup& g) { on &= g.m_BlocksRaycasts; });
    return on;
}


namespace {
// The canvas nearest above a skeleton graphic (GetComponentInParent), asked for every point of the
// skeleton every frame. The answer holds while the skeleton's chain of parents is the same and no
// canvas component has been made or destroyed since, so only the chain is compared.
Canvas* NearestCanvas(const Transform& t) {
    struct Found {
        const Transform* from = nullptr;
        std::vector<const Transform*> chain;  // the parents of `from`, nearest first
        std::uint64_t made = 0;
        Canvas* canvas = nullptr;
        bool Holds(const Transform& t) const {
            if (&t != from || made != g_canvasesMade) return false;
            std::size_t i = 0;
            for (const Transform* p = t.parent(); p; p = p->parent(), ++i)
                if (i == chain.size() || chain[i] != p) return false;
            return i == chain.size();
        }
    };
    // Main thread only, like the scene; a few skeletons are drawn in turn.
    static Found found[4];
    static std::size_t next = 0;
    for (const Found& f : found)
        if (f.Holds(t)) return f.canvas;
    Found& f = found[next];
    next = (next + 1) % std::size(found);
    f.from = &t;
    f.made = g_canvasesMade;
    f.chain.clear();
    for (const Transform* p = t.parent(); p; p = p->parent()) f.chain.push_back(p);
    f.canvas = t.gameObject().GetComponentInParent<Canvas>();
    return f.canvas;
}

// Skeletons in the UI sit on their canvas like any graphic does.
const bool kSkeletonGraphicsOnCanvas = [] {
    SkeletonGraphic::canvasToScreen = [](const Transform& t, Vec3 world, Vec2& px) {
        Canvas* canvas = NearestCanvas(t);
        if (!canvas) return false;
        Vec3 s = canvas->WorldToScreen(world);
        px = {s.x, static_cast<float>(ScreenMetrics::height()) - s.y};
        return true;
    };
    SkeletonGraphic::canvasSorting = [](const Transform& t, int& layer, int& order) {
        Canvas* canvas = NearestCanvas(t);
        while (canvas && !SortsItself(canvas) && canvas->transform().parent())
            canvas = canvas->transform().parent()->gameObject().GetComponentInParent<Canvas>();
        if (!canvas) return false;
        // As the canvas draws its own tree.
        layer = canvas->m_SortingLayer + (canvas->renderMode() == RenderMode::ScreenSpaceOverlay ? 1000 : 0);
        order = canvas->m_SortingOrder;
        return true;
    };
    return true;
}();
} // namespace

ENGINE_REGISTER(Canvas)
ENGINE_REGISTER(CanvasScaler)
ENGINE_REGISTER(CanvasGroup)
} // namespace eng
