#pragma once
// The world renderers. There is no art: every renderer draws shapes in colours.
//   {"type":"ShapeRenderer","shape":"circle","color":"#FF8800","size":[1,1],"sortingOrder":5}
#include "engine/render/Renderer.h"

#include <cstdint>
#include <deque>
#include <string>
#include <tuple>
#include <vector>

namespace eng {

enum class ShapeKind { Circle, Box, RoundedBox, Polygon };
ShapeKind ShapeFromName(const std::string& name);  // unknown names read as Box (logged)

// Appends one shape in a renderer's local space (size, offset and rotation there), placed by the
// renderer's transform. Used by every shape-drawing renderer.
void EmitShape(const Renderer& r, DrawList& list, ShapeKind kind, Vec2 size, Vec2 offset, float rotation,
               float cornerRadius, const std::vector<Vec2>& points, Color color, bool filled, float thickness);
// World bounds of a local rectangle under a transform.
Bounds TransformedBounds(const Transform& t, Vec2 size, Vec2 offset);

class ShapeRenderer : public Renderer {
public:
    ENGINE_COMPONENT(ShapeRenderer, Renderer)
    Shaping<Vec2> m_size{this, Vec2{1, 1}};
    Shaping<Vec2> m_offset{this, Vec2{}};
    Shaping<float> m_rotation{this, 0.0f};
    float m_cornerRadius = 0.15f;
    Shaping<std::vector<Vec2>> m_points{this, std::vector<Vec2>{}};  // polygon, local
    bool m_filled = true;
    float m_thickness = 0.05f;   // outline width when not filled
    Color m_outlineColor = Color::Clear();
    float m_outlineWidth = 0;    // an outline drawn over the fill when > 0

    static void DeclareFields(FieldSet<ShapeRenderer>& f) {
        f.Property<std::string>(
             "shape", [](const ShapeRenderer& r) { return r.shape(); },
             [](ShapeRenderer& r, const std::string& n) { r.setShape(n); })
            .Field("size", &ShapeRenderer::m_size)
            .Field("offset", &ShapeRenderer::m_offset)
            .Field("rotation", &ShapeRenderer::m_rotation)
            .Field("cornerRadius", &ShapeRenderer::m_cornerRadius)
            .Field("points", &ShapeRenderer::m_points)
            .Field("filled", &ShapeRenderer::m_filled)
            .Field("thickness", &ShapeRenderer::m_thickness)
            .Field("outlineColor", &ShapeRenderer::m_outlineColor)
            .Field("outlineWidth", &ShapeRenderer::m_outlineWidth);
    }
    Bounds bounds() const override;
    void Draw(DrawList& list) override;
    // Its points are Shaping too: a polygon rests like every other shape.
    bool boundsFollowTransform() const override { return true; }
    // The shape by name: circle, box, roundedBox or polygon; the name is read when it is set.
    const std::string& shape() const { return shape_; }
    void setShape(std::string name);
    ShapeKind kind() const { return kind_; }

private:
    std::string shape_ = "box";
    ShapeKind kind_ = ShapeKind::Box;
    // Every field the bounds are made from tells of its changes.
    mutable CachedBounds<std::uint32_t> bounds_;
};

// A named look for sprites: a shape, a colour and a native size.
struct SpriteLook {
    std::string shape = "roundedBox";
    ShapeKind kind = ShapeKind::RoundedBox;  // `shape` as read when the look is defined
    Color color = Color::White();
    Vec2 size{1, 1};
    float cornerRadius = 0.15f;
    std::vector<Vec2> points;
};
class SpriteLooks {
public:
    static void Define(const std::string& name, SpriteLook look);
    // Reads {"name": {"shape":..,"color":..,"size":[w,h]}, ...}; bad entries are logged and skipped.
    static int LoadJson(const std::string& text);
    static int LoadFile(const std::string& path);  // logged when missing
    // The named look; unknown names are logged once and read as a white rounded box. The game's
    // looks are read from "<assets>/looks/sprites.json" on first use when that file exists.
    static const SpriteLook& Find(const std::string& name);
    // Counts definitions, so what was read from a look can tell it is still current.
    static std::uint64_t version();
};

class SpriteRenderer : public Renderer {
public:
    ENGINE_COMPONENT(SpriteRenderer, Renderer)
    Shaping<std::string> m_sprite{this, std::string()};          // a look name
    Shaping<std::string> m_drawMode{this, std::string("simple")}; // simple (the look's size), sliced or tiled (m_size)
    Shaping<Vec2> m_size{this, Vec2{1, 1}};
    bool m_flipX = false, m_flipY = false;

    static void DeclareFields(FieldSet<SpriteRenderer>& f) {
        f.Field("sprite", &SpriteRenderer::m_sprite)
            .Field("drawMode", &SpriteRenderer::m_drawMode)
            .Field("size", &SpriteRenderer::m_size)
            .Field("flipX", &SpriteRenderer::m_flipX)
            .Field("flipY", &SpriteRenderer::m_flipY);
    }
    const std::string& sprite() const { return m_sprite; }
    void setSprite(std::string s) { m_sprite = std::move(s); }
    Vec2 size() const { return m_size; }
    void setSize(Vec2 s) { m_size = s; }
    Vec2 DrawnSize() const;
    Bounds bounds() const override;
    void Draw(DrawList& list) override;
    // Its look, draw mode, size and texture property tell of their changes; a look defined anew
    // tells every renderer.
    bool boundsFollowTransform() const override { return true; }

private:
    mutable CachedBounds<std::pair<std::uint32_t, std::uint64_t>> bounds_;  // shape version, looks version
};

class TextRenderer : public Renderer {
public:
    ENGINE_COMPONENT(TextRenderer, Renderer)
    Shaping<std::string> m_text{this, std::string()};
    Shaping<float> m_fontSize{this, 0.5f};  // world units
    Shaping<TextAlign> m_align{this, TextAlign::Center};
    bool m_bold = false;
    Shaping<Vec2> m_offset{this, Vec2{}};

    static void DeclareFields(FieldSet<TextRenderer>& f) {
        f.Field("text", &TextRenderer::m_text)
            .Field("fontSize", &TextRenderer::m_fontSize)
            .Field("align", &TextRenderer::m_align)
            .Field("bold", &TextRenderer::m_bold)
            .Field("offset", &TextRenderer::m_offset);
    }
    const std::string& text() const { return m_text; }
    void setText(std::string t) { m_text = std::move(t); }
    Bounds bounds() const override;
    void Draw(DrawList& list) override;
    bool boundsFollowTransform() const override { return true; }

private:
    mutable CachedBounds<std::uint32_t> bounds_;
};

class LineRenderer : public Renderer {
public:
    ENGINE_COMPONENT(LineRenderer, Renderer)
    Shaping<std::vector<Vec3>> m_positions{this, std::vector<Vec3>{}};
    Shaping<bool> m_useWorldSpace{this, true};
    Shaping<bool> m_loop{this, false};
    Shaping<float> m_startWidth{this, 0.1f}, m_endWidth{this, 0.1f};
    Color m_startColor = Color::White(), m_endColor = Color::White();

    static void DeclareFields(FieldSet<LineRenderer>& f) {
        f.Field("positions", &LineRenderer::m_positions)
            .Field("useWorldSpace", &LineRenderer::m_useWorldSpace)
            .Field("loop", &LineRenderer::m_loop)
            .Field("startWidth", &LineRenderer::m_startWidth)
            .Field("endWidth", &LineRenderer::m_endWidth)
            .Field("startColor", &LineRenderer::m_startColor)
            .Field("endColor", &LineRenderer::m_endColor);
    }
    int positionCount() const { return static_cast<int>(m_positions.size()); }
    void setPositionCount(int n);
    void SetPosition(int i, Vec3 p);
    Vec3 GetPosition(int i) const;
    void SetPositions(std::vector<Vec3> p) { m_positions = std::move(p); }
    Bounds bounds() const override;
    void Draw(DrawList& list) override;
    // World-space points do not follow it at all, local ones only it: either way a still line rests.
    bool boundsFollowTransform() const override { return true; }

private:
    std::vector<Vec2> WorldPoints() const;
    mutable CachedBounds<std::uint32_t> bounds_;
};

class TrailRenderer : public Renderer {
public:
    ENGINE_COMPONENT(TrailRenderer, Renderer)
    float m_time = 0.5f;
    float m_startWidth = 0.3f, m_endWidth = 0;
    Color m_startColor = Color::White(), m_endColor = Color::White().WithAlpha(0);
    float m_minVertexDistance = 0.05f;
    bool m_emitting = true;

    static void DeclareFields(FieldSet<TrailRenderer>& f) {
        f.Field("time", &TrailRenderer::m_time)
            .Field("startWidth", &TrailRenderer::m_startWidth)
            .Field("endWidth", &TrailRenderer::m_endWidth)
            .Field("startColor", &TrailRenderer::m_startColor)
            .Field("endColor", &TrailRenderer::m_endColor)
            .Field("minVertexDistance", &TrailRenderer::m_minVertexDistance)
            .Field("emitting", &TrailRenderer::m_emitting);
    }
    void Clear() { points_.clear(); }
    int positionCount() const { return static_cast<int>(points_.size()); }
    void LateUpdate() override;
    void OnEnable() override;
    Bounds bounds() const override;
    void Draw(DrawList& list) override;

private:
    struct Point {
        Vec2 p;
        double born;
    };
    std::deque<Point> points_;
};

struct TileData {
    int x = 0, y = 0;
    std::string sprite;  // a look; empty: a plain square
    Color color = Color::White();
    bool operator==(const TileData&) const = default;
    static void DeclareFields(FieldSet<TileData>& f) {
        ENGINE_FIELDS(f, x, y, sprite, color);
    }
};

// A grid of tiles drawn in the layer's colour (times each tile's).
class TileLayer : public Renderer {
public:
    ENGINE_COMPONENT(TileLayer, Renderer)
    Shaping<Vec2> m_cellSize{this, Vec2{1, 1}};
    Shaping<std::vector<TileData>> m_tiles{this, std::vector<TileData>{}};
    static void DeclareFields(FieldSet<TileLayer>& f) {
        f.Field("cellSize", &TileLayer::m_cellSize).Field("tiles", &TileLayer::m_tiles);
    }
    void SetTile(int x, int y, std::string sprite, Color c = Color::White());
    bool HasTile(int x, int y) const;
    const TileData* GetTile(int x, int y) const;
    void RemoveTile(int x, int y);
    void ClearAllTiles() { m_tiles = std::vector<TileData>{}; }
    Vec2 CellToLocal(int x, int y) const { return {(x + 0.5f) * m_cellSize->x, (y + 0.5f) * m_cellSize->y}; }
    Bounds bounds() const override;
    void Draw(DrawList& list) override;
    bool boundsFollowTransform() const override { return true; }

private:
    mutable CachedBounds<std::uint32_t> bounds_;
};

// A 2D point light: a soft additive glow (inner radius at full strength, falling off to the
// outer radius). A global light draws nothing.
class Light2D : public Renderer {
public:
    ENGINE_COMPONENT(Light2D, Renderer)
    std::string m_lightType = "point";  // point, global
    float m_intensity = 1;
    Shaping<float> m_outerRadius{this, 3.0f};
    float m_innerRadius = 0.5f;
    float m_falloff = 0.5f;  // 0: linear, 1: steep

    Light2D() { m_sortingOrder = 1000; }
    static void DeclareFields(FieldSet<Light2D>& f) {
        f.Field("lightType", &Light2D::m_lightType)
            .Field("intensity", &Light2D::m_intensity)
            .Field("pointLightOuterRadius", &Light2D::m_outerRadius)
            .Field("pointLightInnerRadius", &Light2D::m_innerRadius)
            .Field("falloffIntensity", &Light2D::m_falloff);
    }
    float intensity() const { return m_intensity; }
    void setIntensity(float i) { m_intensity = i; }
    Bounds bounds() const override;
    void Draw(DrawList& list) override;
    bool boundsFollowTransform() const override { return true; }

private:
    mutable CachedBounds<std::uint32_t> bounds_;
};

} // namespace eng
