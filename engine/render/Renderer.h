#pragma once
// The base of everything drawn in the world. A renderer has a colour (with alpha), a sorting
// layer and order, per-renderer material properties and world bounds; each frame the render
// system asks enabled renderers on active objects to append their shapes to the world draw list,
// and tells objects when their renderer comes into or leaves the view (OnBecameVisible /
// OnBecameInvisible on every component of the object).
//
// Material properties by name, shown as colour and fill effects (there are no textures):
//   "_FillPhase" (float 0..1) blends the colour towards "_FillColor" (the hurt flash);
//   "_Cutoff" (float 0..1) hides that fraction of a box-like shape from its left edge (fill bars);
//   "_MainTex" (texture name) swaps a sprite's look for the named one; its offset is kept.
#include "engine/anim/Tintable.h"
#include "engine/assets/Fields.h"
#include "engine/base/Watched.h"
#include "engine/render/DrawList.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace eng {

class Renderer;
// Tells a renderer that a field its bounds are made from changed.
struct RendererNotice {
    Renderer* owner = nullptr;
    RendererNotice(Renderer* r) : owner(r) {}  // NOLINT: members say `{this, value}`
    void Changed() const;
};

// Per-renderer overrides of material properties.
class MaterialPropertyBlock {
public:
    MaterialPropertyBlock() = default;
    // A renderer's own material: a new texture (a sprite's look) tells it, as its fields do.
    explicit MaterialPropertyBlock(Renderer* owner) : owner_{RendererNotice{owner}} {}
    void SetFloat(const std::string& name, float v) { floats_[name] = v; Touch(); }
    void SetColor(const std::string& name, Color c) { colors_[name] = c; Touch(); }
    void SetTexture(const std::string& name, const std::string& look);
    void SetTextureOffset(const std::string& name, Vec2 o) { offsets_[name] = o; Touch(); }
    // Names the block's contents: every change takes a number no block had before, a copy keeps it.
    std::uint64_t version() const { return version_; }
    float GetFloat(const std::string& name, float def = 0) const;
    Color GetColor(const std::string& name, Color def = Color::Clear()) const;
    std::string GetTexture(const std::string& name) const;
    Vec2 GetTextureOffset(const std::string& name) const;
    bool HasFloat(const std::string& name) const { return floats_.count(name) > 0; }
    bool HasColor(const std::string& name) const { return colors_.count(name) > 0; }
    bool HasTexture(const std::string& name) const { return textures_.count(name) > 0; }
    bool isEmpty() const { return floats_.empty() && colors_.empty() && textures_.empty() && offsets_.empty(); }
    bool sameTextures(const MaterialPropertyBlock& o) const { return textures_ == o.textures_; }
    void Clear();
    // Copies every property of `o` over these.
    void Merge(const MaterialPropertyBlock& o);

private:
    // Copies keep their own owner (a block read out of a renderer tells nobody).
    struct Owner {
        RendererNotice notice{nullptr};
        Owner() = default;
        explicit Owner(RendererNotice n) : notice(n) {}
        Owner(const Owner&) {}
        Owner& operator=(const Owner&) { return *this; }
    };
    Owner owner_;
    std::map<std::string, float> floats_;
    std::map<std::string, Color> colors_;
    std::map<std::string, std::string> textures_;
    std::map<std::string, Vec2> offsets_;
    std::uint64_t version_ = 0;
    void Touch();
};
// A renderer's own material: the same properties, under the block's overrides.
using Material = MaterialPropertyBlock;

enum class MaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

// A renderer's last world bounds and what they were made from: good while its transform's change
// version (which counts the changes above it too) and the renderer's own inputs (`key`, compared
// whole) are those they were made at.
template <typename Key> class CachedBounds {
public:
    // `key` may be a tuple of references (std::tie): it is copied only when the bounds are made.
    template <typename K, typename Make> const Bounds& Get(std::uint32_t version, const K& key, Make make) {
        if (!valid_ || version_ != version || !(key_ == key)) {
            bounds_ = make();
            version_ = version;
            key_ = key;
            valid_ = true;
        }
        return bounds_;
    }

private:
    Bounds bounds_{};
    Key key_{};
    std::uint32_t version_ = 0;
    bool valid_ = false;
};

class Renderer : public Behaviour, public Tintable {
    // The registry's bookkeeping (see RenderIndex in Renderer.cpp), first, beside the bases' flags:
    // the cull pass reads these of every renderer in view each frame, in as few cache lines as
    // they fit (with thousands in view, the lines read are what a frame costs).
    friend struct RenderIndex;
    Bounds held_{};             // cullBounds, good while heldAt_ is the index's bounds epoch
    long long visit_ = -1;      // the cull pass that last took it as a candidate
    long long lastMove_ = 0;    // the cull pass at which its transform last moved (or it came)
    long long cell_ = 0;        // the grid cell, when inGrid_
    Transform* tf_ = nullptr;   // its transform, once registered
    int slot_ = -1;             // place in enabling order; -1 when not registered
    int bucket_ = -1;           // place in the loose list or in its grid cell
    int shownAt_ = -1;          // its place in the index's shown list, and in the running pass's list
    int passAt_ = -1;
    std::uint32_t heldAt_ = 0;
    bool inGrid_ = false;
    bool visible_ = false;

public:
    ENGINE_COMPONENT_BASE(Renderer, Behaviour)
    // A field the bounds are made from, telling its renderer when it is set to a new value.
    template <typename T> using Shaping = Watched<T, RendererNotice>;
    Color m_color = Color::White();
    std::string m_sortingLayerName = "Default";
    int m_sortingOrder = 0;
    MaskInteraction m_maskInteraction = MaskInteraction::None;

    static void DeclareFields(FieldSet<Renderer>& f) {
        f.Field("color", &Renderer::m_color)
            .Field("sortingLayer", &Renderer::m_sortingLayerName)
            .Field("sortingOrder", &Renderer::m_sortingOrder)
            .Field("maskInteraction", &Renderer::m_maskInteraction);
    }

    Color color() const override { return m_color; }
    void setColor(Color c) override { m_color = c; }
    float alpha() const { return m_color.a; }
    void setAlpha(float a) { m_color.a = a; }
    int sortingOrder() const { return m_sortingOrder; }
    void setSortingOrder(int o) { m_sortingOrder = o; }
    const std::string& sortingLayerName() const { return m_sortingLayerName; }
    void setSortingLayerName(std::string n) { m_sortingLayerName = std::move(n); }

    Material& material() { return material_; }
    void SetPropertyBlock(const MaterialPropertyBlock& b);
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
    // The material's and the block's versions: what was read from their properties is current
    // while both hold.
    std::pair<std::uint64_t, std::uint64_t> propertyVersions() const { return {material_.version(), block_.version()}; }
    // The block's value, else the material's.
    float PropertyFloat(const std::string& name, float def = 0) const;
    Color PropertyColor(const std::string& name, Color def) const;
    std::string PropertyTexture(const std::string& name) const;

    bool isVisible() const { return visible_; }
    // World-space bounds of what this renderer draws.
    virtual Bounds bounds() const;
    // The bounds the cull pass holds for it: made again only when its transform moved, a field of
    // its bounds told of a change, or its bounds do not follow its transform.
    const Bounds& cullBounds();
    // Appends this renderer's shapes (world units). Called once a frame while enabled and active.
    virtual void Draw(DrawList& list) = 0;
    // Renderers in the UI draw on the screen list in pixels (their bounds are in pixels too).
    virtual bool drawsOnScreen() const { return false; }
    // The colour to paint a part whose own colour is `base`: times the renderer colour, with the fill effect.
    Color FinalColor(Color base = Color::White()) const;
    // Fills sorting, masking and clipping of a command this renderer made.
    DrawCommand& Stamp(DrawCommand& c) const;

    void OnEnable() override;
    void OnDisable() override;
    ~Renderer() override;

    // Render system side.
    void SetVisible(bool v);
    // Whether bounds() changes only when this renderer's transform does or when a field it reads
    // tells of a change (ShapeChanged): the pass then keeps its bounds until one of those happens,
    // and once it sits still it is culled through the spatial grid and not visited while it is
    // out of view. Those answering false are asked their bounds on every pass.
    virtual bool boundsFollowTransform() const { return false; }
    // A field of its bounds changed (its Shaping fields say so themselves): the bounds are made
    // again, and a renderer resting in the grid is looked at by the next pass wherever it is.
    void ShapeChanged();

protected:
    // Counts ShapeChanged: bounds made from Shaping fields alone are good while it holds.
    std::uint32_t shapeVersion() const { return shapeVersion_; }

private:
    friend struct RenderIndex;
    std::uint32_t shapeVersion_ = 0;
    Material material_{this};
    MaterialPropertyBlock block_;
};

// Everything under this object sorts as one unit at the group's layer and order, in the group's
// own order inside. Added and removed at run time like any component.
class SortingGroup : public Behaviour {
public:
    ENGINE_COMPONENT(SortingGroup, Behaviour)
    std::string m_sortingLayerName = "Default";
    int m_sortingOrder = 0;
    static void DeclareFields(FieldSet<SortingGroup>& f) {
        f.Field("sortingLayer", &SortingGroup::m_sortingLayerName).Field("sortingOrder", &SortingGroup::m_sortingOrder);
    }
    int sortingOrder() const { return m_sortingOrder; }
    void setSortingOrder(int o) { m_sortingOrder = o; }
};

class RendererRegistry {
public:
    // O(1) both.
    static void Add(Renderer* r);
    static void Remove(Renderer* r);
    // Enabled renderers on active objects, in the order they were enabled.
    static std::vector<Renderer*> Active();
    // The renderers whose visibility may differ from what it was or that may be in `worldView`,
    // in the order they were enabled: every renderer but those resting in grid cells out of view
    // that were not visible. Counts a cull pass.
    static std::vector<Ref<Renderer>> Candidates(const Bounds& worldView);
    // The candidates once their visibility is set: the visible ones are candidates next pass.
    static void NoteShown(const std::vector<Ref<Renderer>>& passed);
    // Statistics for tests: renderers resting in the grid, and those visited every pass.
    static std::size_t gridCount();
    static std::size_t looseCount();
    // What every renderer's bounds may read changed (a sprite look was defined): each is looked at
    // again by the next pass and its bounds made again.
    static void AllBoundsChanged();
};

} // namespace eng
