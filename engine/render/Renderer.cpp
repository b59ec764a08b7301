#include "engine/render/Renderer.h"

#include "engine/render/Masks.h"
#include "engine/render/SortingLayers.h"
#include "engine/scene/GameObject.h"

#include <algorithm>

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
void MaterialPropertyBlock::Clear() {
    floats_.clear();
    colors_.clear();
    textures_.clear();
    offsets_.clear();
}
void MaterialPropertyBlock::Merge(const MaterialPropertyBlock& o) {
    for (auto& [k, v] : o.floats_) floats_[k] = v;
    for (auto& [k, v] : o.colors_) colors_[k] = v;
    for (auto& [k, v] : o.textures_) textures_[k] = v;
    for (auto& [k, v] : o.offsets_) offsets_[k] = v;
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

void Renderer::OnEnable() { RendererRegistry::Add(this); }
void Renderer::OnDisable() {
    RendererRegistry::Remove(this);
    SetVisible(false);
}

namespace {
// Generation-checked handles: a renderer freed without being disabled reads as none.
std::vector<Ref<Renderer>>& List() {
    static std::vector<Ref<Renderer>> v;
    return v;
}
} // namespace

void RendererRegistry::Add(Renderer* r) {
    auto& v = List();
    if (std::find(v.begin(), v.end(), r) == v.end()) v.push_back(r);
}
void RendererRegistry::Remove(Renderer* r) {
    auto& v = List();
    v.erase(std::remove_if(v.begin(), v.end(), [r](const Ref<Renderer>& x) { return x == r || !x; }), v.end());
}
std::vector<Renderer*> RendererRegistry::Active() {
    std::vector<Renderer*> out;
    auto& v = List();
    std::size_t w = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        Renderer* r = v[i].get();
        if (!r) continue;
        v[w++] = v[i];
        if (r->isActiveAndEnabled() && !r->destroyed()) out.push_back(r);
    }
    v.resize(w);
    return out;
}

} // namespace eng
