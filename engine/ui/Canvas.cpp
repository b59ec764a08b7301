#include "engine/ui/Canvas.h"

#include "engine/render/SkeletonRenderer.h"

#include "engine/base/Log.h"
#include "engine/render/camera/ScreenMetrics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiParts.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <typeinfo>

namespace eng {
namespace {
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

void CanvasSystem::Render() {
    Canvas::ForceUpdateCanvases();
    g_drawingLaidOut = true;
    for (Canvas* c : Canvas::DrawOrder()) c->Draw();
    g_drawingLaidOut = false;
}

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
        if (auto* g = As<CanvasGroup>(c, p); g && g->isEnabled()) alpha = g->m_IgnoreParentGroups ? g->m_Alpha : alpha * g->m_Alpha;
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
        ForEachEnabled<Graphic>(go, [&ctx](Graphic& g) { g.Draw(ctx); });
    if ((mask || rmask) && rt) {
        Rect own = ctx.RectOf(rt);
        auto corners = rt->WorldCornersOf(own);
        if (rmask) {
            Rect r = own;
            const auto& p = rmask->m_Padding;
            r = {r.x + p.left, r.y + p.bottom, r.width - p.horizontal(), r.height - p.vertical()};
            corners = rt->WorldCornersOf(r);
        }
        Rect box = ctx.Box(corners);
        ctx.clipRect = ctx.clip ? Intersect(ctx.clipRect, box) : box;
        ctx.clip = true;
    }
    const auto& children = go.transform().children();
    if (children.empty()) return;
    // Indexed: drawing never adds or removes objects, and a copy of every list costs more than the walk.
    for (std::size_t i = 0; i < children.size(); ++i) DrawNode(children[i]->gameObject(), ctx, false, false, laidOut);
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
    recent[slot] = k.get();
    known.push_back(std::move(k));
    return known.back()->parts;
}
} // namespace ui_detail

void Canvas::DeclareFields(FieldSet<Canvas>& f) {
    f.Field("m_RenderMode", &Canvas::m_RenderMode)
        .Field("m_Camera", &Canvas::m_Camera)
        .Field("m_PlaneDistance", &Canvas::m_PlaneDistance)
        .Field("m_OverrideSorting", &Canvas::m_OverrideSorting)
        .Field("m_SortingLayer", &Canvas::m_SortingLayer)
        .Field("m_SortingOrder", &Canvas::m_SortingOrder);
}

Canvas::~Canvas() { std::erase(Registry(), this); }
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

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->isEnabled()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>(); c && c->isEnabled()) root = c;
    return root;
}

RenderMode Canvas::renderMode() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    if (root->m_RenderMode == RenderMode::ScreenSpaceCamera && !root->m_Camera) return RenderMode::ScreenSpaceOverlay;
    return root->m_RenderMode;
}

Camera* Canvas::eventCamera() const {
    const Canvas* root = const_cast<Canvas*>(this)->rootCanvas();
    switch (root->m_RenderMode) {
    case RenderMode::ScreenSpaceOverlay: return nullptr;
    case RenderMode::ScreenSpaceCamera: return root->m_Camera.get();  // null: drawn as an overlay
    case RenderMode::WorldSpace: return root->m_Camera ? root->m_Camera.get() : Camera::main();
    }
    return nullptr;
}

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
    LayoutRebuilder::RebuildTree(rt);
}

void Canvas::Draw() {
    auto* rt = rectTransform();
    if (!rt || !isActiveAndEnabled()) return;
    UiDrawContext ctx;
    ctx.canvas = this;
    ctx.camera = eventCamera();
    bool world = renderMode() == RenderMode::WorldSpace;
    ctx.screen = !world;
    ctx.list = world ? &DrawList::World() : &DrawList::Screen();
    ctx.sortingLayer = m_SortingLayer + (renderMode() == RenderMode::ScreenSpaceOverlay ? 1000 : 0);
    ctx.order = m_SortingOrder;
    // Groups above a nested canvas still fade it.
    if (transform().parent()) ctx.alpha = CanvasGroup::EffectiveAlpha(transform().parent()->gameObject());
    DrawNode(gameObject(), ctx, true, g_drawingLaidOut && isRootCanvas(), nullptr);
}

std::vector<Canvas*> Canvas::DrawOrder() {
    std::vector<Canvas*> r;
    for (Canvas* c : Registry())
        if (c->isActiveAndEnabled() && SortsItself(c)) r.push_back(c);
    std::stable_sort(r.begin(), r.end(), [](Canvas* a, Canvas* b) {
        auto key = [](Canvas* c) {
            int overlay = c->renderMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0;
            return std::tuple(overlay, c->m_SortingLayer, c->m_SortingOrder);
        };
        return key(a) < key(b);
    });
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
    f.Field("m_UiScaleMode", &CanvasScaler::m_UiScaleMode)
        .Field("m_ScaleFactor", &CanvasScaler::m_ScaleFactor)
        .Field("m_ReferenceResolution", &CanvasScaler::m_ReferenceResolution)
        .Field("m_ScreenMatchMode", &CanvasScaler::m_ScreenMatchMode)
        .Field("m_MatchWidthOrHeight", &CanvasScaler::m_MatchWidthOrHeight)
        .Field("m_PhysicalUnitDpi", &CanvasScaler::m_PhysicalUnitDpi);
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
    f.Field("m_Alpha", &CanvasGroup::m_Alpha)
        .Field("m_Interactable", &CanvasGroup::m_Interactable)
        .Field("m_BlocksRaycasts", &CanvasGroup::m_BlocksRaycasts)
        .Field("m_IgnoreParentGroups", &CanvasGroup::m_IgnoreParentGroups);
}

namespace {
template <typename F> void WalkGroups(const GameObject& go, F&& fn) {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        bool stop = false;
        for (auto* g : t->gameObject().GetComponents<CanvasGroup>()) {
            if (!g->isEnabled()) continue;
            fn(*g);
            stop |= g->m_IgnoreParentGroups;
        }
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
// Skeletons in the UI sit on their canvas like any graphic does.
const bool kSkeletonGraphicsOnCanvas = [] {
    SkeletonGraphic::canvasToScreen = [](const Transform& t, Vec3 world, Vec2& px) {
        Canvas* canvas = t.gameObject().GetComponentInParent<Canvas>();
        if (!canvas) return false;
        Vec3 s = canvas->WorldToScreen(world);
        px = {s.x, static_cast<float>(ScreenMetrics::height()) - s.y};
        return true;
    };
    SkeletonGraphic::canvasSorting = [](const Transform& t, int& layer, int& order) {
        Canvas* canvas = t.gameObject().GetComponentInParent<Canvas>();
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
