/*
 * Turns renderer components into world-space draw commands. Shapes, sprites and tiles go through
 * EmitShape, lines and trails through EmitStrip, while text and lights build their command
 * directly; in each path the command is stamped by its renderer and then moved into the DrawList.
 * Bounds are worked out apart from drawing, and most are cached against the transform's version
 * and the renderer's shape version, so a change that affects them must move one of the two.
 * Sprites and tiles share one table of named looks, read from a file on first lookup. Enabled
 * masks share a list that ClipFor searches.
 */
#include "engine/render/Shapes.h"

#include "engine/base/Log.h"
#include "engine/render/Masks.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <fstream>
#include <set>
#include <sstream>

#ifndef GAME_ASSETS_DIR
// Used when the build defines no asset path; being relative, it is resolved against the working
// directory of the process.
#define GAME_ASSETS_DIR "assets"
#endif

namespace eng {


// Several names map to one kind: "ellipse" is a Circle and "square" a Box, since the size decides
// the proportions later. The set keeps a repeated unknown name from filling the log.
ShapeKind ShapeFromName(const std::string& n) {
    if (n == "circle" || n == "ellipse") return ShapeKind::Circle;
    if (n == "box" || n == "rect" || n == "square") return ShapeKind::Box;
    if (n == "roundedBox" || n == "rounded") return ShapeKind::RoundedBox;
    if (n == "polygon") return ShapeKind::Polygon;
    static std::set<std::string> warned;
    if (warned.insert(n).second) Log::Warning("Unknown shape '{}'; drawing a box", n);
    return ShapeKind::Box;
}

namespace {

// (a, b) is where the local x axis lands and (c, d) where the y axis lands. The checks and scale
// factors below rely on that layout.
Vec2 Apply(const Transform::Affine& m, Vec2 p) { return {m.a * p.x + m.c * p.y + m.tx, m.b * p.x + m.d * p.y + m.ty}; }

// Uniform scale without skew: shapes keep their kind (circles stay circles).
bool IsSimilar(const Transform::Affine& m, float& scale, float& angle) {
    // The two axis lengths must agree and the axes must be perpendicular. A mirrored transform
    // passes as well, which is fine for circles and boxes because they look the same mirrored
    // about their own axes.
    float sx = std::sqrt(m.a * m.a + m.b * m.b);
    float sy = std::sqrt(m.c * m.c + m.d * m.d);
    float dot = m.a * m.c + m.b * m.d;
    scale = sx;
    angle = std::atan2(m.b, m.a) * kRad2Deg;
    // The tolerance grows with the scale, so float rounding in a large transform does not push a
    // plain box onto the polygon path, but it never drops below 1e-4.
    return std::fabs(sx - sy) <= 1e-4f * std::max(1.0f, sx) && std::fabs(dot) <= 1e-4f * std::max(1.0f, sx * sy);
}

// Gives the outline in local space, centred on the origin, for shapes that have to be sent as
// polygons. Polygon points are returned as given: size and corner have no effect on them, so a
// caller that wants them scaled must do it first.
std::vector<Vec2> LocalOutline(ShapeKind kind, Vec2 size, float corner, const std::vector<Vec2>& pts) {
    std::vector<Vec2> out;
    Vec2 h = size * 0.5f;
    if (kind == ShapeKind::Polygon) return pts;
    if (kind == ShapeKind::Circle) {
        const int n = 48;
        for (int i = 0; i < n; ++i) {
            float a = 2 * kPi * i / n;
            out.push_back({std::cos(a) * h.x, std::sin(a) * h.y});
        }
        return out;
    }
    // The radius is held to the half size so that opposite arcs cannot cross: a 1 by 0.2 box with
    // corner 0.15 gets 0.1. A radius of zero or less gives the plain four corners.
    float r = kind == ShapeKind::RoundedBox ? std::min({corner, h.x, h.y}) : 0;
    if (r <= 0) return {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
    const int seg = 8;
    // The centres run in step with the arc angles: k = 0 sweeps -90 to 0 degrees around (+x, -y),
    // k = 1 sweeps 0 to 90 around (+x, +y), and so on. Changing the order of one without the other
    // would make the outline cross itself. Both arc ends are included, so the result has 4 * 9 =
    // 36 points.
    Vec2 centres[4] = {{h.x - r, -h.y + r}, {h.x - r, h.y - r}, {-h.x + r, h.y - r}, {-h.x + r, -h.y + r}};
    for (int k = 0; k < 4; ++k) {
        float a0 = -kPi / 2 + k * kPi / 2;
        for (int i = 0; i <= seg; ++i) {
            float a = a0 + (kPi / 2) * i / seg;
            out.push_back(centres[k] + Vec2{std::cos(a) * r, std::sin(a) * r});
        }
    }
    return out;
}

} // namespace

// Picks the simplest command that can show the shape under the full transform. A circle stays a
// circle and a box a rotated rectangle while the scale is uniform; ellipses, polygons and anything
// stretched or skewed become transformed outlines. Nothing is added for a fully transparent colour
// or an outline of fewer than three points.
void EmitShape(const Renderer& r, DrawList& list, ShapeKind kind, Vec2 size, Vec2 offset, float rotation,
               float corner, const std::vector<Vec2>& points, Color color, bool filled, float thickness) {
    if (color.a <= 0) return;
    Transform::Affine m = r.transform().localToWorld();
    if (rotation != 0 || offset.x != 0 || offset.y != 0) {
        Transform::Affine local;
        float rad = rotation * kDeg2Rad;
        local.a = std::cos(rad);
        local.b = std::sin(rad);
        local.c = -local.b;
        local.d = local.a;
        local.tx = offset.x;
        local.ty = offset.y;
        // The local placement goes on the right so that it applies first: the shape is rotated,
        // then offset, then carried by the renderer's transform.
        m = m * local;
    }
    DrawCommand c;
    c.color = color;
    c.filled = filled;
    float scale = 1, angle = 0;
    bool similar = IsSimilar(m, scale, angle);
    c.thickness = thickness * (similar ? scale : std::sqrt(std::fabs(m.a * m.d - m.b * m.c)));
    Vec2 centre{m.tx, m.ty};
    if (similar && kind == ShapeKind::Circle && std::fabs(size.x - size.y) < 1e-5f) {
        c.kind = DrawKind::Circle;
        c.center = centre;
        c.radius = size.x * 0.5f * scale;
    } else if (similar && (kind == ShapeKind::Box || kind == ShapeKind::RoundedBox)) {
        c.kind = kind == ShapeKind::Box ? DrawKind::Rect : DrawKind::RoundedRect;
        Vec2 s = size * scale;
        // The rectangle is given unrotated around its centre, with the angle passed separately in
        // degrees.
        c.rect = {centre.x - s.x / 2, centre.y - s.y / 2, s.x, s.y};
        c.rotation = angle;
        c.cornerRadius = corner * scale;
    } else {
        c.kind = DrawKind::Polygon;
        for (Vec2 p : LocalOutline(kind, size, corner, points)) c.points.push_back(Apply(m, p));
        if (c.points.size() < 3) return;
    }
    // Stamping has to come before the move, after which c no longer holds a usable command.
    r.Stamp(c);
    list.Add(std::move(c));
}

// Grows an axis-aligned box from the centre over the four transformed corners. A unit square
// turned by 45 degrees therefore gets a box about 1.41 wide.
Bounds TransformedBounds(const Transform& t, Vec2 size, Vec2 offset) {
    Transform::Affine m = t.localToWorld();
    Vec2 h = size * 0.5f;
    Bounds b{Apply(m, offset), {}};
    for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}}) b.Encapsulate(Apply(m, offset + corner));
    return b;
}

// ---------------------------------------------------------------- ShapeRenderer

void ShapeRenderer::setShape(std::string name) {
    const ShapeKind kind = ShapeFromName(name);
    shape_ = std::move(name);
    // Only the kind matters to the bounds, so going from "circle" to "ellipse" stores the new name
    // without announcing a change.
    if (kind == kind_) return;
    kind_ = kind;
    ShapeChanged();
}

Bounds ShapeRenderer::bounds() const {
    auto make = [this] {
        // Polygon points need not be centred on the origin, so their middle is added to the
        // offset: points spanning (0, 0) to (2, 1) give size (2, 1) around (1, 0.5).
        if (!m_points.empty() && kind_ == ShapeKind::Polygon) {
            Vec2 lo = m_points[0], hi = m_points[0];
            for (auto p : m_points) {
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
            return TransformedBounds(transform(), hi - lo, m_offset.get() + (lo + hi) * 0.5f);
        }
        // For a rotated shape this takes a square that holds it at any angle instead of the exact
        // fit. A 2 by 1 box has a diagonal of about 2.24, well inside the square of side 2.83.
        float big = std::max(m_size->x, m_size->y);
        return TransformedBounds(transform(), m_rotation.get() != 0.0f ? Vec2{big, big} * 1.4142f : m_size.get(), m_offset);
    };
    return bounds_.Get(transform().changeVersion(), shapeVersion(), make);
}

void ShapeRenderer::Draw(DrawList& list) {
    ShapeKind kind = this->kind();
    Vec2 size = m_size, offset = m_offset;
    float cutoff = Mathf::Clamp01(PropertyFloat("_Cutoff", 0));
    if (cutoff > 0 && kind != ShapeKind::Polygon && kind != ShapeKind::Circle) {
        // Cuts the shape away from its left side while the right edge stays put. Unrotated, with
        // width 2 and cutoff 0.25, the centre moves by 0.25 and the width becomes 1.5, so it spans
        // -0.5 to 1. The offset must be taken before the width shrinks.
        offset.x += size.x * cutoff * 0.5f;
        size.x *= 1 - cutoff;
        if (size.x <= 0) return;
    }
    Color c = FinalColor();
    EmitShape(*this, list, kind, size, offset, m_rotation, m_cornerRadius, m_points, c, m_filled, m_thickness);
    // The outline's alpha is multiplied by the fill's final alpha, so both fade together.
    if (m_outlineWidth > 0 && m_filled)
        EmitShape(*this, list, kind, size, offset, m_rotation, m_cornerRadius, m_points,
                  FinalColor(m_outlineColor).WithAlpha(m_outlineColor.a * c.a), false, m_outlineWidth);
}

// ---------------------------------------------------------------- sprites

namespace {
// A function-local static exists from its first use, so looks can be defined during static
// initialisation. Map nodes do not move on insertion, so references handed out by Find survive
// later definitions; redefining a name changes the referenced look in place.
std::map<std::string, SpriteLook>& Looks() {
    static std::map<std::string, SpriteLook> m;
    return m;
}
} // namespace

namespace {
std::uint64_t g_looksVersion = 0;
} // namespace

// The kind is derived here from the shape name, overwriting whatever the caller put in look.kind.
// The version rises on each call, even when the look is unchanged.
void SpriteLooks::Define(const std::string& name, SpriteLook look) {
    look.kind = ShapeFromName(look.shape);
    Looks()[name] = std::move(look);
    ++g_looksVersion;
    // Resting sprites are not asked their bounds again unless told.
    RendererRegistry::AllBoundsChanged();
}


int SpriteLooks::LoadJson(const std::string& text) {
    // With exceptions switched off, malformed text yields a discarded value, which is not an
    // object and so ends in the warning below.
    Json j = Json::parse(text, nullptr, false);
    if (!j.is_object()) {
        Log::Warning("Sprite looks: not a JSON object");
        return 0;
    }
    int n = 0;
    for (auto it = j.begin(); it != j.end(); ++it) {
        // The try sits inside the loop so that one bad entry costs only itself. For {"a": {}, "b":
        // 5}, "a" is defined with the default look, "b" throws because a number has no keys, and
        // the result is 1.
        try {
            SpriteLook l;
            l.shape = it->value("shape", l.shape);
            if (it->contains("color")) l.color = (*it)["color"].get<Color>();
            if (it->contains("size")) l.size = (*it)["size"].get<Vec2>();
            l.cornerRadius = it->value("cornerRadius", l.cornerRadius);
            if (it->contains("points")) l.points = (*it)["points"].get<std::vector<Vec2>>();
            Define(it.key(), l);
            ++n;
        } catch (const std::exception& e) {
            Log::Warning("Sprite look '{}' skipped: {}", it.key(), e.what());
        }
    }
    return n;
}

int SpriteLooks::LoadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        Log::Warning("Sprite looks: cannot read '{}'", path);
        return 0;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadJson(ss.str());
}

namespace {
// The game's looks, read on first use when the file exists.
void LoadGameLooks() {
    static bool loaded = false;
    if (loaded) return;
    // Set before reading, because loading runs Define, and anything reached from there that asks
    // for a look or the version must return at the guard instead of loading again. A failed read
    // is not retried.
    loaded = true;
    std::string path = std::string(GAME_ASSETS_DIR) + "/looks/sprites.json";
    // Opening the file first keeps a game without looks from logging a warning. Entries in it
    // replace looks of the same name defined before this first use.
    if (std::ifstream(path)) SpriteLooks::LoadFile(path);
}
} // namespace

// Loads first, so that the first number a caller sees already counts the file's definitions.
std::uint64_t SpriteLooks::version() {
    LoadGameLooks();
    return g_looksVersion;
}

// Never fails: an unknown name gets the default look. An empty name gets it too, but without a
// warning, since a sprite may simply be unset.
const SpriteLook& SpriteLooks::Find(const std::string& name) {
    static const SpriteLook fallback;
    LoadGameLooks();
    auto& m = Looks();
    if (auto it = m.find(name); it != m.end()) return it->second;
    if (!name.empty()) {
        static std::set<std::string> warned;
        if (warned.insert(name).second) Log::Warning("Sprite look '{}' not defined; drawing a white box", name);
    }
    return fallback;
}

// A non-empty "_MainTex" property takes the place of the sprite field, as it does in Draw. Draw
// modes other than "simple" use the component's own size.
Vec2 SpriteRenderer::DrawnSize() const {
    const std::string swapped = PropertyTexture("_MainTex");
    const SpriteLook& look = SpriteLooks::Find(swapped.empty() ? m_sprite.get() : swapped);
    return m_drawMode == "simple" ? look.size : m_size.get();
}

Bounds SpriteRenderer::bounds() const {
    // The texture property tells of its changes as the fields do (ShapeChanged).
    return bounds_.Get(transform().changeVersion(), std::make_pair(shapeVersion(), SpriteLooks::version()),
                       [this] { return TransformedBounds(transform(), DrawnSize(), {}); });
}

void SpriteRenderer::Draw(DrawList& list) {
    std::string name = PropertyTexture("_MainTex");
    if (name.empty()) name = m_sprite.get();
    if (name.empty()) return;  // no sprite: nothing to show
    const SpriteLook& look = SpriteLooks::Find(name);
    Vec2 size = DrawnSize();
    Vec2 offset{};
    float cutoff = Mathf::Clamp01(PropertyFloat("_Cutoff", 0));
    ShapeKind kind = look.kind;
    if (cutoff > 0 && kind != ShapeKind::Circle && kind != ShapeKind::Polygon) {
        // The cut follows the flip. With width 2 and cutoff 0.5, an unflipped sprite keeps 0 to 1
        // and a flipped one keeps -1 to 0.
        offset.x += size.x * cutoff * 0.5f * (m_flipX ? -1.0f : 1.0f);
        size.x *= 1 - cutoff;
        if (size.x <= 0) return;
    }
    // Copied because the look is shared by other sprites, and the points are about to be scaled
    // and mirrored for this one.
    std::vector<Vec2> pts = look.points;
    // EmitShape ignores size for polygons, so the points are stretched here by drawn size over
    // native size: a 2 by 1 look drawn at 4 by 4 scales them by (2, 4). A native size with a zero
    // side leaves them unscaled rather than dividing by zero.
    Vec2 k = look.size.x != 0 && look.size.y != 0 ? Vec2{size.x / look.size.x, size.y / look.size.y} : Vec2{1, 1};
    for (auto& p : pts) p = {p.x * k.x * (m_flipX ? -1.0f : 1.0f), p.y * k.y * (m_flipY ? -1.0f : 1.0f)};
    EmitShape(*this, list, kind, size, offset, 0, look.cornerRadius, pts, FinalColor(look.color), true, 0);
}

// ---------------------------------------------------------------- text

Bounds TextRenderer::bounds() const {
    return bounds_.Get(transform().changeVersion(), shapeVersion(), [this] {
        // An estimate, not a measurement: 0.6 of the font size per byte of text. "Hello" at size
        // 0.5 is taken as 1.5 wide, and left-aligned its box is shifted by 0.75 to span 0 to 1.5
        // from the anchor.
        const float w = m_fontSize * 0.6f * static_cast<float>(m_text.size());
        // The text starts at its anchor when left-aligned and ends there when right-aligned.
        const float shift = m_align == TextAlign::Left ? w / 2 : m_align == TextAlign::Right ? -w / 2 : 0.0f;
        return TransformedBounds(transform(), {w, m_fontSize * 1.2f}, m_offset.get() + Vec2{shift, 0});
    });
}

void TextRenderer::Draw(DrawList& list) {
    if (m_text.empty()) return;
    Color col = FinalColor();
    if (col.a <= 0) return;
    Transform::Affine m = transform().localToWorld();
    // A font has one size, so an uneven scale is reduced to the square root of its area factor.
    float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    DrawCommand c;
    c.kind = DrawKind::Text;
    c.text = m_text;
    c.color = col;
    c.fontSize = m_fontSize * scale;
    c.align = m_align;
    c.bold = m_bold;
    Vec2 at = Apply(m, m_offset);
    // Only the anchor position is passed; the width and height stay zero.
    c.rect = {at.x, at.y, 0, 0};
    c.rotation = std::atan2(m.b, m.a) * kRad2Deg;
    Stamp(c);
    list.Add(std::move(c));
}

// ---------------------------------------------------------------- lines and trails

namespace {
// A polyline with widths and colours varying from start to end, as one ribbon.
void EmitStrip(const Renderer& r, DrawList& list, const std::vector<Vec2>& pts, const std::vector<float>& widths,
               const std::vector<Color>& colors) {
    // Points must already be in world space, as no transform is applied here. With two or more
    // points, widths and colors must each have at least as many entries as pts, because the loops
    // below index them by point.
    if (pts.size() < 2) return;
    DrawCommand c;
    c.kind = DrawKind::Line;
    c.points = pts;
    c.thickness = widths.empty() ? 0 : widths[0];
    c.color = r.FinalColor(colors.empty() ? Color::White() : colors[0]);
    bool uniform = true;
    for (std::size_t i = 1; i < pts.size(); ++i) uniform &= widths[i] == widths[0] && colors[i] == colors[0];
    bool anyShown = false;
    for (std::size_t i = 0; i < pts.size(); ++i) anyShown |= widths[i] > 0 && colors[i].a > 0;
    // A strip is dropped only when no point has both a width and some alpha; a single visible end
    // is enough to keep it.
    if (!anyShown) return;
    // Per-point arrays are sent only when something varies; otherwise thickness and color describe
    // the whole line.
    if (!uniform) {
        c.widths = widths;
        for (auto& col : colors) c.colors.push_back(r.FinalColor(col));
    }
    r.Stamp(c);
    list.Add(std::move(c));
}
void EmitGradient(const Renderer& r, DrawList& list, const std::vector<Vec2>& pts, float w0, float w1, Color c0, Color c1) {
    std::vector<float> widths;
    std::vector<Color> colors;
    std::size_t n = pts.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Progress goes by point index, not by distance: with points at x = 0, 1 and 10, the
        // middle one gets the halfway width and colour. The test on n avoids dividing by zero for
        // a single point.
        float t = n > 1 ? static_cast<float>(i) / (n - 1) : 0.0f;
        widths.push_back(Mathf::LerpUnclamped(w0, w1, t));
        colors.push_back(Color::Lerp(c0, c1, t));
    }
    EmitStrip(r, list, pts, widths, colors);
}
Bounds PointsBounds(const std::vector<Vec2>& pts, float pad) {
    if (pts.empty()) return {};
    Bounds b{pts[0], {}};
    for (auto p : pts) b.Encapsulate(p);
    b.extents += Vec2{pad, pad};
    return b;
}
} // namespace

// A negative count empties the line. Growing it adds points at the origin, and shrinking drops
// them from the end.
void LineRenderer::setPositionCount(int n) {
    m_positions.Edit([n](std::vector<Vec3>& p) { p.resize(n < 0 ? 0 : static_cast<std::size_t>(n)); });
}
// An index out of range is ignored and does not grow the line, so setPositionCount has to come
// first.
void LineRenderer::SetPosition(int i, Vec3 p) {
    if (i >= 0 && i < positionCount()) m_positions.Edit([i, p](std::vector<Vec3>& v) { v[static_cast<std::size_t>(i)] = p; });
}
Vec3 LineRenderer::GetPosition(int i) const { return i >= 0 && i < positionCount() ? m_positions[i] : Vec3{}; }

std::vector<Vec2> LineRenderer::WorldPoints() const {
    std::vector<Vec2> pts;
    for (const Vec3& p : m_positions) pts.push_back(m_useWorldSpace ? p.xy() : transform().TransformPoint(p).xy());
    // Closing repeats the first point, so a triangle yields four. Two points are left open, as
    // closing them would only draw the same segment back.
    if (m_loop && pts.size() > 2) pts.push_back(pts.front());
    return pts;
}
Bounds LineRenderer::bounds() const {
    return bounds_.Get(transform().changeVersion(), shapeVersion(),
                       [this] { return PointsBounds(WorldPoints(), std::max(m_startWidth.get(), m_endWidth.get())); });
}
void LineRenderer::Draw(DrawList& list) {
    EmitGradient(*this, list, WorldPoints(), m_startWidth, m_endWidth, m_startColor, m_endColor);
}

// Old points are dropped so that re-enabling at another place does not draw a ribbon from where
// the trail last was.
void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    points_.clear();
}
void TrailRenderer::LateUpdate() {
    // Points are ordered by birth time, oldest in front, so expiry can stop at the first one still
    // young enough. It runs before the emitting test, which lets a stopped trail fade out.
    double now = Time::time();
    while (!points_.empty() && now - points_.front().born > m_time) points_.pop_front();
    if (!m_emitting) return;
    Vec2 p = transform().position().xy();
    // Distance is measured from the last stored point, so slow movement adds up: with a minimum of
    // 0.05 and steps of 0.02, the third step adds a point. Until then the last point keeps its
    // place and only its birth time is renewed, so it does not expire while emitting.
    if (points_.empty() || Vec2::Distance(points_.back().p, p) >= m_minVertexDistance) points_.push_back({p, now});
    else points_.back().born = now;  // the head follows the object
}
// Computed afresh on each call, because points come and go without a shape change. The current
// position is included, so the list is never empty.
Bounds TrailRenderer::bounds() const {
    std::vector<Vec2> pts;
    for (auto& q : points_) pts.push_back(q.p);
    pts.push_back(transform().position().xy());
    return PointsBounds(pts, m_startWidth);
}
void TrailRenderer::Draw(DrawList& list) {
    // The test on m_time also protects the division by it below.
    if (points_.size() < 2 || m_time <= 0) return;
    double now = Time::time();
    // Newest first: the head is start-width and start-colour.
    std::vector<Vec2> pts;
    std::vector<float> widths;
    std::vector<Color> colors;
    for (std::size_t i = points_.size(); i-- > 0;) {
        // Width and colour follow age rather than index: with a time of 0.5, a point 0.25 old sits
        // halfway between the start and end values.
        float t = Mathf::Clamp01(static_cast<float>((now - points_[i].born) / m_time));
        pts.push_back(points_[i].p);
        widths.push_back(Mathf::LerpUnclamped(m_startWidth, m_endWidth, t));
        colors.push_back(Color::Lerp(m_startColor, m_endColor, t));
    }
    EmitStrip(*this, list, pts, widths, colors);
}

// ---------------------------------------------------------------- tiles

void TileLayer::SetTile(int x, int y, std::string sprite, Color c) {
    m_tiles.Edit([&](std::vector<TileData>& tiles) {
        for (auto& t : tiles)
            if (t.x == x && t.y == y) {
                t.sprite = std::move(sprite);
                t.color = c;
                return;
            }
        tiles.push_back({x, y, std::move(sprite), c});
    });
}
bool TileLayer::HasTile(int x, int y) const { return GetTile(x, y) != nullptr; }
// The pointer refers into the tile vector, so setting, removing or clearing tiles can invalidate
// it.
const TileData* TileLayer::GetTile(int x, int y) const {
    for (auto& t : m_tiles)
        if (t.x == x && t.y == y) return &t;
    return nullptr;
}
// Removes every entry for the cell, including duplicates that came in with the tile data.
void TileLayer::RemoveTile(int x, int y) {
    m_tiles.Edit([&](std::vector<TileData>& tiles) {
        tiles.erase(std::remove_if(tiles.begin(), tiles.end(), [&](const TileData& t) { return t.x == x && t.y == y; }),
                    tiles.end());
    });
}
Bounds TileLayer::bounds() const {
    return bounds_.Get(transform().changeVersion(), shapeVersion(), [this]() -> Bounds {
        if (m_tiles.empty()) return {transform().position().xy(), {}};
        int x0 = m_tiles[0].x, x1 = x0, y0 = m_tiles[0].y, y1 = y0;
        for (auto& t : m_tiles) {
            x0 = std::min(x0, t.x);
            x1 = std::max(x1, t.x);
            y0 = std::min(y0, t.y);
            y1 = std::max(y1, t.y);
        }
        const Vec2 cell = m_cellSize;
        // The extremes are inclusive, hence the + 1: tiles 0 to 2 in one row with unit cells give
        // size (3, 1) around (1.5, 0.5), matching the cell centres from CellToLocal.
        Vec2 size{(x1 - x0 + 1) * cell.x, (y1 - y0 + 1) * cell.y};
        Vec2 centre{x0 * cell.x + size.x / 2, y0 * cell.y + size.y / 2};
        return TransformedBounds(transform(), size, centre);
    });
}
void TileLayer::Draw(DrawList& list) {
    for (auto& t : m_tiles) {
        Color base = t.color;
        ShapeKind kind = ShapeKind::Box;
        float corner = 0;
        if (!t.sprite.empty()) {
            const SpriteLook& look = SpriteLooks::Find(t.sprite);
            // The tile takes its look's colour, kind and corner but not its size; it fills the
            // cell whatever the look says.
            base = base * look.color;
            kind = look.kind;
            corner = look.cornerRadius;
        }
        // A hair of overlap hides seams between neighbouring tiles.
        EmitShape(*this, list, kind, m_cellSize.get() + Vec2{0.01f, 0.01f}, CellToLocal(t.x, t.y), 0, corner, {},
                  FinalColor(base), true, 0);
    }
}

// ---------------------------------------------------------------- lights

Bounds Light2D::bounds() const {
    return bounds_.Get(transform().changeVersion(), shapeVersion(), [this] {
        // Uses the same x-scale radius as Draw, so the box encloses the glow exactly.
        float r = m_outerRadius * std::fabs(transform().lossyScale().x);
        return Bounds{transform().position().xy(), {r, r}};
    });
}
void Light2D::Draw(DrawList& list) {
    if (m_lightType != "point" || m_intensity <= 0 || m_outerRadius <= 0) return;
    float scale = std::fabs(transform().lossyScale().x);
    Color c = FinalColor();
    DrawCommand d;
    d.kind = DrawKind::Glow;
    d.center = transform().position().xy();
    d.radius = m_outerRadius * scale;
    // The inner radius is held to the outer one, so the full-strength core cannot reach past the
    // edge of the glow.
    d.innerRadius = std::min(m_innerRadius, m_outerRadius.get()) * scale;
    d.falloff = Mathf::Clamp01(m_falloff);
    // A light's strength spreads over its disc: past two units of radius a wider light is as much
    // dimmer, so a lamp that opens wide lights the scene instead of washing it out to white.
    constexpr float kFullStrengthRadius = 2;  // world units
    const float spread = d.radius > kFullStrengthRadius ? kFullStrengthRadius / d.radius : 1.0f;
    // Intensity is clamped before the spread is applied, so raising it cannot undo the dimming: at
    // radius 6 the alpha is at most 1/3. The second colour keeps the same hue at zero alpha, so
    // the edge does not shift in tint.
    d.color = c.WithAlpha(Mathf::Clamp01(c.a * m_intensity) * spread);
    d.color2 = c.WithAlpha(0);
    d.additive = true;
    Stamp(d);
    list.Add(std::move(d));
}

// ---------------------------------------------------------------- masks

namespace {
std::vector<Ref<SpriteMask>>& MaskList() {
    static std::vector<Ref<SpriteMask>> v;
    return v;
}
} // namespace

Bounds SpriteMask::bounds() const { return TransformedBounds(transform(), m_size, m_offset); }
void SpriteMask::OnEnable() { MaskList().push_back(this); }
// Also sweeps out references whose mask no longer exists.
void SpriteMask::OnDisable() {
    auto& v = MaskList();
    v.erase(std::remove_if(v.begin(), v.end(), [this](const Ref<SpriteMask>& m) { return m == this || !m; }), v.end());
}
// A mask found through the parents wins if it is active; otherwise the first enabled mask, in
// order of enabling, whose bounds touch the renderer's is used. The clip is the mask's
// axis-aligned world box, so a rotated mask clips to the box around it. When the result is false,
// out is left untouched.
bool SpriteMask::ClipFor(const Renderer& r, Rect& out) {
    const SpriteMask* m = r.gameObject().GetComponentInParent<SpriteMask>();
    if (m && !m->isActiveAndEnabled()) m = nullptr;
    if (!m) {
        Bounds rb = r.bounds();
        for (auto& ref : MaskList())
            if (SpriteMask* cand = ref.get(); cand && cand->isActiveAndEnabled() && cand->bounds().Intersects(rb)) {
                m = cand;
                break;
            }
    }
    if (!m) return false;
    Bounds b = m->bounds();
    out = {b.min().x, b.min().y, b.size().x, b.size().y};
    return true;
}

ENGINE_REGISTER(ShapeRenderer)
ENGINE_REGISTER(SpriteRenderer)
ENGINE_REGISTER(TextRenderer)
ENGINE_REGISTER(LineRenderer)
ENGINE_REGISTER(TrailRenderer)
ENGINE_REGISTER(TileLayer)
ENGINE_REGISTER(Light2D)
} // namespace eng
