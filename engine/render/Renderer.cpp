#include "engine/render/Renderer.h"
#include "engine/render/RenderIndex.h"

#include "engine/render/Masks.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/GameObject.h"

#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace eng {

float MaterialPropertyBlock::GetFloat(const std::string& n, float def) const {
    auto it = floats_.find(n);
    return it == floats_.end() ? def : it->second;
}
Color MaterialPropertyBlock::GetColor(const std::string& n, Color def) const {
    auto it = colors_.find(n);
    return it == colors_.end() ? def : it->second;
}
std::string MaterialPropertyBlock::GetTexture(const std::string& n) const {
    auto it = textures_.find(n);
    return it == textures_.end() ? std::string() : it->second;
}
Vec2 MaterialPropertyBlock::GetTextureOffset(const std::string& n) const {
    auto it = offsets_.find(n);
    return it == offsets_.end() ? Vec2{} : it->second;
}
void MaterialPropertyBlock::Touch() {
    static std::uint64_t last = 0;
    version_ = ++last;
}
void MaterialPropertyBlock::SetTexture(const std::string& name, const std::string& look) {
    auto [it, added] = textures_.try_emplace(name, look);
    const bool changed = added || it->second != look;
    it->second = look;
    Touch();
    if (changed) owner_.notice.Changed();
}
void MaterialPropertyBlock::Clear() {
    const bool hadTextures = !textures_.empty();
    floats_.clear();
    colors_.clear();
    textures_.clear();
    offsets_.clear();
    Touch();
    if (hadTextures) owner_.notice.Changed();
}
void MaterialPropertyBlock::Merge(const MaterialPropertyBlock& o) {
    for (auto& [k, v] : o.floats_) floats_[k] = v;
    for (auto& [k, v] : o.colors_) colors_[k] = v;
    for (auto& [k, v] : o.textures_) textures_[k] = v;
    for (auto& [k, v] : o.offsets_) offsets_[k] = v;
    Touch();
    if (!o.textures_.empty()) owner_.notice.Changed();
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& b) {
    const bool looks = !block_.sameTextures(b);
    block_ = b;
    if (looks) ShapeChanged();
}

float Renderer::PropertyFloat(const std::string& n, float def) const {
    if (block_.HasFloat(n)) return block_.GetFloat(n);
    return material_.GetFloat(n, def);
}
Color Renderer::PropertyColor(const std::string& n, Color def) const {
    if (block_.HasColor(n)) return block_.GetColor(n);
    return material_.GetColor(n, def);
}
std::string Renderer::PropertyTexture(const std::string& n) const {
    if (block_.HasTexture(n)) return block_.GetTexture(n);
    return material_.GetTexture(n);
}

Color Renderer::FinalColor(Color base) const {
    Color c = base * m_color;
    float phase = Mathf::Clamp01(PropertyFloat("_FillPhase", 0));
    if (phase > 0) {
        Color fill = PropertyColor("_FillColor", Color::White());
        c = Color{c.r + (fill.r - c.r) * phase, c.g + (fill.g - c.g) * phase, c.b + (fill.b - c.b) * phase, c.a};
    }
    return c;
}

DrawCommand& Renderer::Stamp(DrawCommand& c) const {
    int layer = SortingLayers::ValueOf(m_sortingLayerName);
    if (auto* g = gameObject().GetComponentInParent<SortingGroup>(); g && g->isActiveAndEnabled()) {
        c.sortingLayer = SortingLayers::ValueOf(g->m_sortingLayerName);
        c.order = g->m_sortingOrder;
        c.subOrder = layer * 65536 + m_sortingOrder;
    } else {
        c.sortingLayer = layer;
        c.order = m_sortingOrder;
    }
    if (m_maskInteraction == MaskInteraction::VisibleInsideMask) {
        Rect r;
        if (SpriteMask::ClipFor(*this, r)) {
            c.clip = true;
            c.clipRect = r;
        }
    }
    return c;
}

Bounds Renderer::bounds() const {
    Vec3 p = transform().position();
    Vec3 s = transform().lossyScale();
    return {{p.x, p.y}, {std::abs(s.x) * 0.5f, std::abs(s.y) * 0.5f}};
}

void Renderer::SetVisible(bool v) {
    if (visible_ == v) return;
    visible_ = v;
    auto comps = gameObject().GetComponents<Component>();
    for (auto* c : comps) {
        if (c->destroyed()) continue;
        if (v) c->OnBecameVisible();
        else c->OnBecameInvisible();
    }
}

void RendererNotice::Changed() const {
    if (owner) owner->ShapeChanged();
}

void Renderer::OnEnable() { RendererRegistry::Add(this); }
void Renderer::OnDisable() {
    RendererRegistry::Remove(this);
    SetVisible(false);
}
// A renderer freed without being disabled leaves no dangling entry behind.
Renderer::~Renderer() { RendererRegistry::Remove(this); }

// The registry: renderers in enabling order (a slot each, holes closed up now and then so that
// adding and removing stay O(1)); those that sit still and whose bounds follow their transform
// rest in a grid of cells by the centre of their bounds, the others are loose and visited on every
// pass. A watched transform's change moves its renderers back to loose, to rest again once they
// have sat still for a while.
struct RenderIndex {
    static constexpr float kCell = 8;        // world units
    static constexpr float kMaxHalf = 4;     // larger renderers stay loose
    static constexpr long long kSettle = 30; // passes without a move before a renderer rests

    std::vector<Renderer*> slots;
    std::size_t holes = 0;
    std::vector<Renderer*> loose;
    std::unordered_map<long long, std::vector<Renderer*>> cells;
    // Visible after the last pass, and the candidates of the one running: a renderer that leaves
    // the registry meanwhile is taken out of both (its entry set to null).
    std::vector<Renderer*> shown;
    std::vector<Renderer*> passList;
    bool inPass = false;
    long long pass = 0;
    // Held bounds are good while made in this epoch (a renderer's own change sets its heldAt_ to 0).
    std::uint32_t epoch = 1;
    bool rebinAll = false;  // every resting renderer goes back to loose at the next pass

    static long long CellKey(int cx, int cy) {
        return (static_cast<long long>(cx) << 32) ^ static_cast<long long>(static_cast<std::uint32_t>(cy));
    }
    // Content may place things anywhere (1e308 reads as infinity): cells stay inside a range whose
    // spans fit an int, and what is not a number lands in cell 0.
    static int CellOf(float v) {
        constexpr float kFar = static_cast<float>(1 << 29);
        const float c = std::floor(v / kCell);
        if (std::isnan(c)) return 0;
        return static_cast<int>(std::clamp(c, -kFar, kFar));
    }

    static void Put(std::vector<Renderer*>& v, Renderer* r) {
        r->bucket_ = static_cast<int>(v.size());
        v.push_back(r);
    }
    static void Take(std::vector<Renderer*>& v, Renderer* r) {
        auto i = static_cast<std::size_t>(r->bucket_);
        if (i >= v.size() || v[i] != r) return;
        v[i] = v.back();
        v[i]->bucket_ = static_cast<int>(i);
        v.pop_back();
        r->bucket_ = -1;
    }
    void Unbin(Renderer* r) {
        if (r->inGrid_) {
            auto it = cells.find(r->cell_);
            if (it != cells.end()) {
                Take(it->second, r);
                if (it->second.empty()) cells.erase(it);
            }
            r->inGrid_ = false;
        } else {
            Take(loose, r);
        }
    }
    void Add(Renderer* r) {
        if (r->slot_ >= 0) return;
        r->slot_ = static_cast<int>(slots.size());
        slots.push_back(r);
        // A new renderer is visited by one pass (whoever made it has set its fields by then) and
        // rests from there unless it moves: what is placed once never waits to settle.
        r->lastMove_ = pass - kSettle;
        r->inGrid_ = false;
        r->heldAt_ = 0;
        r->tf_ = &r->transform();
        Put(loose, r);
        if (r->boundsFollowTransform()) r->tf_->Watch();
    }
    // The bounds held for `r`, made again only when they may have changed: it was moved or told of
    // a change since (a move while the pass runs shows in the moved list before it is taken), or
    // its bounds do not follow its transform.
    const Bounds& Held(Renderer* r) {
        const bool follows = r->slot_ >= 0 && r->boundsFollowTransform();
        if (r->heldAt_ == epoch && follows && !r->tf_->inMovedList(Transform::Watcher::Render)) return r->held_;
        // One whose bounds came to follow its transform after it was added is watched from now on.
        if (follows) r->tf_->Watch();
        r->held_ = r->bounds();
        r->heldAt_ = follows ? epoch : 0;
        return r->held_;
    }
    void Remove(Renderer* r) {
        if (r->slot_ < 0) return;
        // Each list's entry found by the place it holds (a scene taken apart removes thousands).
        Forget(shown, r->shownAt_, r);
        if (inPass) Forget(passList, r->passAt_, r);
        Unbin(r);
        slots[static_cast<std::size_t>(r->slot_)] = nullptr;
        r->slot_ = -1;
        if (++holes > 64 && holes * 2 > slots.size()) Compact();
    }
    // A list rebuilt whole each pass holds a renderer once, at the place it noted when put there.
    static void Forget(std::vector<Renderer*>& v, int at, Renderer* r) {
        const auto i = static_cast<std::size_t>(at);
        if (at >= 0 && i < v.size() && v[i] == r) v[i] = nullptr;
    }
    void Compact() {
        std::size_t w = 0;
        for (Renderer* r : slots)
            if (r) {
                r->slot_ = static_cast<int>(w);
                slots[w++] = r;
            }
        slots.resize(w);
        holes = 0;
    }
    bool Rests(Renderer* r) const {
        return pass - r->lastMove_ >= kSettle && !r->drawsOnScreen() && r->boundsFollowTransform();
    }
    // Into its cell when it has sat still long enough and is small enough.
    void Settle(Renderer* r) {
        const Bounds b = Held(r);
        if (!(b.extents.x <= kMaxHalf && b.extents.y <= kMaxHalf) || !std::isfinite(b.center.x) || !std::isfinite(b.center.y)) {
            r->lastMove_ = pass;  // asked again later, in case it shrinks
            return;
        }
        Take(loose, r);
        r->inGrid_ = true;
        r->cell_ = CellKey(CellOf(b.center.x), CellOf(b.center.y));
        Put(cells[r->cell_], r);
    }
    // A renderer whose bounds changed without a move: back to loose, as a move takes it.
    void Moved(Renderer* r) {
        r->lastMove_ = pass;
        r->heldAt_ = 0;
        if (r->inGrid_) {
            Unbin(r);
            Put(loose, r);
        }
    }
    void TakeMoves() {
        for (const Ref<Transform>& ref : Transform::TakeMoved()) {
            Transform* t = ref.get();
            if (!t) continue;
            // Walked in place: a list made for each moved object cost more than the walk.
            for (const auto& comp : t->gameObject().components()) {
                if (comp->destroyed()) continue;
                auto* r = detail::CastComponent<Renderer>(comp.get());
                if (!r || r->slot_ < 0) continue;
                Moved(r);
            }
        }
    }
    const std::vector<Renderer*>& Candidates(const Bounds& view) {
        ++pass;
        TakeMoves();
        if (rebinAll) {
            rebinAll = false;
            std::vector<Renderer*> resting;
            for (auto& [key, cell] : cells) resting.insert(resting.end(), cell.begin(), cell.end());
            for (Renderer* r : resting) Moved(r);
        }
        std::vector<Renderer*> out;
        auto take = [&](Renderer* r) {
            if (!r || r->slot_ < 0 || r->visit_ == pass) return;
            r->visit_ = pass;
            out.push_back(r);
        };
        for (std::size_t i = 0; i < loose.size();) {
            Renderer* r = loose[i];
            if (Rests(r)) {
                Settle(r);
                if (r->inGrid_) continue;  // loose[i] now holds another
            }
            take(r);
            ++i;
        }
        for (Renderer* s : shown) take(s);
        const int x0 = CellOf(view.min().x - kMaxHalf), x1 = CellOf(view.max().x + kMaxHalf);
        const int y0 = CellOf(view.min().y - kMaxHalf), y1 = CellOf(view.max().y + kMaxHalf);
        if (static_cast<long long>(x1 - x0 + 1) * (y1 - y0 + 1) > static_cast<long long>(cells.size())) {
            for (auto& [key, cell] : cells)
                for (Renderer* r : cell) take(r);
        } else {
            for (int cx = x0; cx <= x1; ++cx)
                for (int cy = y0; cy <= y1; ++cy)
                    if (auto it = cells.find(CellKey(cx, cy)); it != cells.end())
                        for (Renderer* r : it->second) take(r);
        }
        // Back into enabling order: sorted when they are few, picked from the slots when many.
        if (out.size() * 16 < slots.size()) {
            std::sort(out.begin(), out.end(), [](const Renderer* a, const Renderer* b) { return a->slot_ < b->slot_; });
        } else {
            out.clear();
            for (Renderer* r : slots)
                if (r && r->visit_ == pass) out.push_back(r);
        }
        passList.clear();
        for (Renderer* r : out) {
            if (!r->isActiveAndEnabled() || r->destroyed()) continue;
            r->passAt_ = static_cast<int>(passList.size());
            passList.push_back(r);
        }
        inPass = true;
        return passList;
    }
    // After the pass: the visible ones, for the next pass to look at again.
    void EndPass() {
        shown.clear();
        for (Renderer* p : passList)
            if (p && p->isVisible()) {
                p->shownAt_ = static_cast<int>(shown.size());
                shown.push_back(p);
            }
        inPass = false;
    }
};

namespace {
RenderIndex& Index() {
    static RenderIndex* index = new RenderIndex();  // outlives the renderers freed at exit
    return *index;
}
} // namespace

void Renderer::ShapeChanged() {
    ++shapeVersion_;
    heldAt_ = 0;
    // A loose one is visited by every pass anyway (and a new one still rests after its first).
    if (slot_ >= 0 && inGrid_) Index().Moved(this);
}

const Bounds& Renderer::cullBounds() { return Index().Held(this); }

void RendererRegistry::Add(Renderer* r) { Index().Add(r); }
void RendererRegistry::Remove(Renderer* r) { Index().Remove(r); }
std::vector<Renderer*> RendererRegistry::Active() {
    std::vector<Renderer*> out;
    for (Renderer* r : Index().slots)
        if (r && r->isActiveAndEnabled() && !r->destroyed()) out.push_back(r);
    return out;
}
std::vector<Ref<Renderer>> RendererRegistry::Candidates(const Bounds& worldView) {
    const std::vector<Renderer*>& list = Index().Candidates(worldView);
    return {list.begin(), list.end()};
}
void RendererRegistry::NoteShown(const std::vector<Ref<Renderer>>&) { Index().EndPass(); }
const std::vector<Renderer*>& render_detail::PassCandidates(const Bounds& worldView) { return Index().Candidates(worldView); }
void render_detail::EndPass() { Index().EndPass(); }
std::size_t RendererRegistry::gridCount() {
    std::size_t n = 0;
    for (auto& [key, cell] : Index().cells) n += cell.size();
    return n;
}
std::size_t RendererRegistry::looseCount() { return Index().loose.size(); }
void RendererRegistry::AllBoundsChanged() {
    RenderIndex& index = Index();
    if (++index.epoch == 0) index.epoch = 1;  // 0 stays "never made"
    index.rebinAll = true;
}

ENGINE_REGISTER(SortingGroup)
} // namespace eng
