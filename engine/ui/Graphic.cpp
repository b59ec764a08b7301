/*
 * Turns UI graphics into draw commands and answers hit tests on their rectangles. Draw gathers a
 * key from the graphic's look and its placement; if the key equals the last one, the kept commands
 * are added again, otherwise Populate emits new ones through UiDrawContext, which converts corners
 * to list coordinates and stamps sorting and clipping. Anything that changes what Populate emits
 * must therefore be in the key, or an old picture stays on screen. Text keeps its preferred sizes
 * by the same principle, and SafeArea works apart from drawing, by setting anchors.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/camera/ScreenMetrics.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/RectTransform.h"

#include <cstring>
#include <sstream>

namespace eng {
// --- drawing context ---

Vec2 UiDrawContext::ToList(Vec3 world) const {
    // Off screen space, world x and y pass through unflipped. In screen space without a camera,
    // the world position already counts as screen pixels, and only y is flipped: at height 1080, y
    // 80 becomes 1000.
    if (!screen) return world.xy();
    Vec3 s = camera ? camera->WorldToScreenPoint(world) : world;
    return {s.x, static_cast<float>(ScreenMetrics::height()) - s.y};
}

// Corners come as bottom-left, top-left, top-right, bottom-right. The command gets an unrotated
// rectangle around the centre, with the turn given separately.
void UiDrawContext::Place(const std::array<Vec3, 4>& c, DrawCommand& cmd) const {
    Vec2 bl = ToList(c[0]), tl = ToList(c[1]), tr = ToList(c[2]), br = ToList(c[3]);
    Vec2 center = (bl + tr) * 0.5f;
    Vec2 wv = br - bl, hv = tl - bl;
    float w = wv.Length(), h = hv.Length();
    // Degrees, from the direction of the bottom edge. The tolerance keeps rounding noise from
    // giving an upright rectangle a tiny rotation.
    cmd.rotation = std::fabs(wv.y) > 1e-4f ? std::atan2(wv.y, wv.x) * kRad2Deg : 0.0f;
    cmd.rect = {center.x - w / 2, center.y - h / 2, w, h};
}

// The upright box around all four corners, so a rotated rectangle gets a box larger than itself.
Rect UiDrawContext::Box(const std::array<Vec3, 4>& c) const {
    Vec2 p0 = ToList(c[0]);
    // Starts as a point on the first corner; starting at the origin would stretch the box to
    // include it.
    Bounds b{p0, {}};
    for (auto& p : c) b.Encapsulate(ToList(p));
    return {b.min().x, b.min().y, b.size().x, b.size().y};
}

// List units per local unit, measured along the left edge: a local height of 50 drawn 100 high
// gives 2. A height of zero or less gives 1, which avoids the division.
float UiDrawContext::Scale(const std::array<Vec3, 4>& c, float localHeight) const {
    if (localHeight <= 0) return 1;
    return (ToList(c[1]) - ToList(c[0])).Length() / localHeight;
}

// The transform being laid out already has its rectangle in the context; any other must bring its
// parent chain up to date first.
Rect UiDrawContext::RectOf(RectTransform* rt) const { return rt == laidOut ? laidOutRect : rt->SyncChainRect(); }

// The context's sorting and clip values replace whatever the command carried.
DrawCommand& UiDrawContext::Emit(DrawCommand cmd) const {
    cmd.sortingLayer = sortingLayer;
    cmd.order = order;
    cmd.clip = clip;
    cmd.clipRect = clipRect;
    return list->Add(std::move(cmd));
}

// --- Graphic ---

void Graphic::DeclareFields(FieldSet<Graphic>& f) {
    ENGINE_FIELDS(f, m_Color, m_RaycastTarget, m_Gray);
}

RectTransform* Graphic::rectTransform() const {
    // The reference is kept after the first lookup, and looked up again while it is empty.
    if (RectTransform* r = rt_.get()) return r;
    RectTransform* r = GetComponent<RectTransform>();
    rt_ = r;
    return r;
}
Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(); }

Color Graphic::DrawColor(float alpha) const {
    Color c = m_Color.get() * tint_;
    // Grey is taken after the tint, and the weights add up to 1: white stays white, pure red
    // becomes 0.3 in all three channels. Alpha is left alone.
    if (m_Gray) {
        float l = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
        c = {l, l, l, c.a};
    }
    c.a *= alpha;
    return c;
}

void Graphic::AddColorLook(UiKey& key) const {
    struct Look {
        Color color, tint;
        bool gray;
    } look;
    // The key compares raw bytes, so the padding after the bool must be the same each time.
    std::memset(static_cast<void*>(&look), 0, sizeof look);
    look.color = m_Color;
    look.tint = tint_;
    look.gray = m_Gray;
    key.Add(look);
}

void Graphic::Draw(const UiDrawContext& ctx) {
    drewKept_ = false;
    RectTransform* rt = rectTransform();
    // Main thread only, like the scene: one scratch key serves every graphic.
    static UiKey key;
    key.Clear();
    // AddLook clears the way for reuse by returning true; on false, or without a rectangle, the
    // graphic is populated anew on each call.
    looks_ = AddLook(key);
    if (!rt || !looks_) {
        drawnValid_ = false;
        Populate(ctx);
        return;
    }
    // The context as one block (zeroed first, so padding compares equal). The rectangle first:
    // away from the layout pass it syncs the chain, which may move the transform read next.
    struct Placed {
        // Not the list: what is drawn is the same whichever list it goes into.
        const Canvas* canvas;
        const Camera* camera;
        Transform::Affine world, cameraWorld;
        Rect rect, clipRect;
        float alpha, ortho;
        int sortingLayer, order, screenHeight, cameraWidth, cameraHeight;
        bool screen, clip;
    } placed;
    std::memset(static_cast<void*>(&placed), 0, sizeof placed);
    placed.rect = ctx.RectOf(rt);
    placed.world = transform().localToWorld();
    placed.canvas = ctx.canvas;
    placed.screen = ctx.screen;
    placed.alpha = ctx.alpha;
    placed.clip = ctx.clip;
    placed.clipRect = ctx.clipRect;
    placed.sortingLayer = ctx.sortingLayer;
    placed.order = ctx.order;
    // Camera and screen height count only in screen space; elsewhere they stay zero, so a moving
    // camera does not force a redraw.
    if (ctx.screen) {
        placed.screenHeight = ScreenMetrics::height();
        placed.camera = ctx.camera;
        if (ctx.camera) {
            placed.cameraWorld = ctx.camera->transform().localToWorld();
            placed.ortho = ctx.camera->orthographicSize();
            placed.cameraWidth = ctx.camera->pixelWidth();
            placed.cameraHeight = ctx.camera->pixelHeight();
        }
    }
    key.Add(placed);
    // An invisible graphic gains too: its kept commands are an empty list, and Populate is
    // skipped.
    if (drawnValid_ && key == drawnKey_) {
        ctx.list->AddKept(drawn_);
        drewKept_ = true;
        return;
    }
    // Marks where this graphic's commands start, since the list may already hold those of others.
    std::size_t from = ctx.list->size();
    Populate(ctx);
    const auto& list = ctx.list->commands();
    // A new vector each time, never a change to the old one, so whoever still shares the old one
    // sees it intact.
    drawn_ = std::make_shared<const std::vector<DrawCommand>>(list.begin() + static_cast<std::ptrdiff_t>(from), list.end());
    // Trades buffers instead of copying; the scratch key receives the old contents and is cleared
    // by the next Draw.
    drawnKey_.swap(key);
    drawnValid_ = true;
}

// The point is taken into the graphic's own space, so rotated and scaled graphics are tested by
// their true shape. Without a canvas argument the parent canvas is used; with neither canvas nor
// rectangle it is a miss.
bool Graphic::Raycast(Vec2 screenPoint, Canvas* cv) {
    auto* rt = rectTransform();
    if (!cv) cv = canvas();
    if (!rt || !cv) return false;
    Rect r = rt->SyncChainRect();
    Vec3 local = transform().InverseTransformPoint(cv->ScreenToWorld(screenPoint));
    return r.Contains(local.xy());
}

// --- Image ---

void Image::DeclareFields(FieldSet<Image>& f) {
    ENGINE_FIELDS(f, m_Type, m_Shape, m_CornerRadius, m_PixelsPerUnitMultiplier, m_FillMethod, m_FillOrigin,
        m_FillAmount, m_FillClockwise, m_PreserveAspect, m_NativeSize, m_OutlineWidth);
}

// Holds each field declared above. A new field that Populate reads must be added here as well, or
// changing it would not redraw the image.
bool Image::AddLook(UiKey& key) const {
    AddColorLook(key);
    struct Look {
        Vec2 nativeSize;
        float cornerRadius, pixelsPerUnit, fillAmount, outlineWidth;
        int fillOrigin;
        ImageType type;
        ImageShape shape;
        FillMethod fillMethod;
        bool fillClockwise, preserveAspect;
    } look;
    std::memset(static_cast<void*>(&look), 0, sizeof look);
    look.nativeSize = m_NativeSize;
    look.cornerRadius = m_CornerRadius;
    look.pixelsPerUnit = m_PixelsPerUnitMultiplier;
    look.fillAmount = m_FillAmount;
    look.outlineWidth = m_OutlineWidth;
    look.fillOrigin = m_FillOrigin;
    look.type = m_Type;
    look.shape = m_Shape;
    look.fillMethod = m_FillMethod;
    look.fillClockwise = m_FillClockwise;
    look.preserveAspect = m_PreserveAspect;
    key.Add(look);
    return true;
}

void Image::SetNativeSize() {
    auto* rt = rectTransform();
    if (!rt) return;
    // Sizes through the anchors, so a stretched image also ends at its native size.
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, m_NativeSize->x);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, m_NativeSize->y);
}

void Image::Populate(const UiDrawContext& ctx) {
    auto* rt = rectTransform();
    if (!rt) return;
    Color col = DrawColor(ctx.alpha);
    if (col.a <= 0.001f) return;
    Rect r = ctx.RectOf(rt);
    // Shrinks the rectangle around its centre to the native proportions: native 50x50 in 200x100
    // gives 100x100. All four sizes must be positive because they are divided by.
    if (m_PreserveAspect && m_NativeSize->x > 0 && m_NativeSize->y > 0 && r.width > 0 && r.height > 0) {
        float aspect = m_NativeSize->x / m_NativeSize->y;
        Vec2 c = r.center();
        if (r.width / r.height > aspect) r = {c.x - r.height * aspect / 2, r.y, r.height * aspect, r.height};
        else r = {r.x, c.y - r.width / aspect / 2, r.width, r.width / aspect};
    }
    const Transform& t = transform();
    // Types other than Filled ignore the fill amount.
    float fill = m_Type == ImageType::Filled ? Mathf::Clamp01(m_FillAmount) : 1.0f;
    if (fill <= 0) return;

    DrawCommand cmd;
    cmd.color = col;
    cmd.filled = m_OutlineWidth <= 0;
    auto full = rt->WorldCornersOf(r);
    // Measured on the whole rectangle, before a partial fill cuts it down.
    float scale = ctx.Scale(full, r.height);
    // Outlines never get thinner than one unit in the list, however small the scale.
    cmd.thickness = std::max(1.0f, m_OutlineWidth * scale);

    // A full radial image is no pie; it falls through to the plain shapes below.
    bool radial = m_Type == ImageType::Filled && fill < 1 &&
                  (m_FillMethod == FillMethod::Radial90 || m_FillMethod == FillMethod::Radial180 || m_FillMethod == FillMethod::Radial360);
    if (radial) {
        // A pie from the centre, sweeping from the origin side.
        float total = m_FillMethod == FillMethod::Radial90 ? 90.0f : m_FillMethod == FillMethod::Radial180 ? 180.0f : 360.0f;
        // Angles with y up: bottom, right, top, left.
        static const float kStart[4] = {-90, 0, 90, 180};
        // Wraps out-of-range origins, negative ones included: -1 becomes 3.
        float start = kStart[((m_FillOrigin % 4) + 4) % 4];
        // Clockwise is negative with y up: a 360 fill at 0.25 from the top runs from 90 down to 0
        // degrees, the upper right quarter.
        float sweep = total * fill * (m_FillClockwise ? -1.0f : 1.0f);
        Vec2 c = r.center();
        float hw = r.width / 2, hh = r.height / 2;
        cmd.kind = DrawKind::Polygon;
        cmd.points.push_back(ctx.ToList(t.TransformPoint(c)));
        // About one step per 7.5 degrees, so a 90 degree sweep has 12 steps and 13 rim points
        // after the centre.
        const int steps = std::max(2, static_cast<int>(std::fabs(sweep) / 7.5f));
        for (int i = 0; i <= steps; ++i) {
            float a = (start + sweep * static_cast<float>(i) / steps) * kDeg2Rad;
            float ca = std::cos(a), sa = std::sin(a);
            float k = 1;
            // Pushes the rim out from the ellipse to the rectangle's edge: at 45 degrees k is
            // about 1.414, which lands on the corner. The 1e-6 checks avoid dividing by zero along
            // an axis, where the other term is the smaller one.
            if (m_Shape != ImageShape::Circle) k = std::min(std::fabs(ca) > 1e-6f ? 1 / std::fabs(ca) : 1e6f, std::fabs(sa) > 1e-6f ? 1 / std::fabs(sa) : 1e6f);
            cmd.points.push_back(ctx.ToList(t.TransformPoint({c.x + ca * hw * k, c.y + sa * hh * k, 0})));
        }
        // A pie is filled even when an outline width is set.
        cmd.filled = true;
        ctx.Emit(std::move(cmd));
        return;
    }
    if (m_Type == ImageType::Filled && fill < 1) {
        if (m_FillMethod == FillMethod::Horizontal) {
            // Origin 1 keeps the far side: width 200 at 0.25 leaves the rightmost 50.
            float w = r.width * fill;
            r = m_FillOrigin == 1 ? Rect{r.xMax() - w, r.y, w, r.height} : Rect{r.x, r.y, w, r.height};
        } else {
            float h = r.height * fill;
            r = m_FillOrigin == 1 ? Rect{r.x, r.yMax() - h, r.width, h} : Rect{r.x, r.y, r.width, h};
        }
    }
    auto corners = rt->WorldCornersOf(r);
    if (m_Shape == ImageShape::Circle) {
        // Used only to get the placed rectangle; the circle fits its shorter side.
        DrawCommand probe;
        ctx.Place(corners, probe);
        cmd.kind = DrawKind::Circle;
        cmd.center = probe.rect.center();
        cmd.radius = std::min(probe.rect.width, probe.rect.height) / 2;
        ctx.Emit(std::move(cmd));
        return;
    }
    if (m_Shape == ImageShape::Star) {
        // Ten corners alternating outer and inner radius, in the rectangle's own space so a
        // rotated or scaled slot turns the star with it.
        Vec2 c = r.center();
        float hw = r.width / 2, hh = r.height / 2;
        cmd.kind = DrawKind::Polygon;
        for (int i = 0; i < 10; ++i) {
            // Starts at the top and steps 36 degrees: even corners at full radius, odd ones at
            // 0.45 of it.
            float a = (90.0f + 36.0f * static_cast<float>(i)) * kDeg2Rad;
            float k = i % 2 == 0 ? 1.0f : 0.45f;
            cmd.points.push_back(ctx.ToList(t.TransformPoint({c.x + std::cos(a) * hw * k, c.y + std::sin(a) * hh * k, 0})));
        }
        ctx.Emit(std::move(cmd));
        return;
    }
    ctx.Place(corners, cmd);
    float radius = m_CornerRadius;
    // A larger multiplier makes sliced corners smaller: radius 12 with multiplier 2 gives 6.
    if (m_Type == ImageType::Sliced && m_PixelsPerUnitMultiplier > 0) radius /= m_PixelsPerUnitMultiplier;
    if (m_Shape == ImageShape::RoundedRectangle && radius > 0) {
        cmd.kind = DrawKind::RoundedRect;
        // Scaled to list units and held to half the shorter side, so corners cannot overlap: a
        // 60x20 rectangle allows at most 10.
        cmd.cornerRadius = std::min(radius * scale, std::min(cmd.rect.width, cmd.rect.height) / 2);
    } else {
        cmd.kind = DrawKind::Rect;
    }
    ctx.Emit(std::move(cmd));
}

// --- Text ---

void Text::DeclareFields(FieldSet<Text>& f) {
    ENGINE_FIELDS(f, m_Text, m_FontSize, m_Alignment, m_LineSpacing, m_HorizontalOverflow, m_BestFit, m_MinSize,
        m_MaxSize);
}

bool Text::AddLook(UiKey& key) const {
    AddColorLook(key);
    key.Add(m_Text);
    key.Add(m_FontSize);
    key.Add(m_Alignment);
    key.Add(m_LineSpacing);
    key.Add(m_HorizontalOverflow);
    key.Add(m_BestFit);
    key.Add(m_MinSize);
    key.Add(m_MaxSize);
    // A font change alters the measured widths without touching any field of the text.
    key.Add(FontMetrics::generation());
    // Best fit measures against rect(), which is the drawn rectangle when laid out; away from it
    // the two may differ.
    if (m_BestFit)
        if (auto* rt = rectTransform()) key.Add(rt->rect());
    return true;
}

// Splits at newlines, then wraps greedily at spaces. A width of zero or less means no wrapping.
// The result has at least one line, even for empty text.
std::vector<std::string> Text::Lines(float width, float size) const {
    std::vector<std::string> out;
    // Split by hand: every text on screen comes here every frame, and a stream costs more than
    // the splitting (same pieces as getline: a closing newline makes no piece of its own).
    std::size_t from = 0;
    while (from < m_Text->size()) {
        std::size_t nl = m_Text->find('\n', from);
        std::string para = m_Text->substr(from, nl == std::string::npos ? std::string::npos : nl - from);
        from = nl == std::string::npos ? m_Text->size() : nl + 1;
        // A paragraph that fits is kept as written, while a wrapped one has its runs of whitespace
        // reduced to single spaces by the word loop.
        if (width <= 0 || m_HorizontalOverflow == HorizontalWrapMode::Overflow || FontMetrics::Measure(para, size).x <= width) {
            out.push_back(para);
            continue;
        }
        std::string line;
        std::stringstream words(para);
        std::string word;
        while (words >> word) {
            std::string tryLine = line.empty() ? word : line + " " + word;
            // A single word wider than the width stays whole on its own line, so a line can exceed
            // the width.
            if (!line.empty() && FontMetrics::Measure(tryLine, size).x > width) {
                out.push_back(line);
                line = word;
            } else {
                line = tryLine;
            }
        }
        out.push_back(line);
    }
    // The loop makes no piece after a closing newline, so "a\n" gets its empty second line here.
    if (!m_Text->empty() && m_Text->back() == '\n') out.emplace_back();
    if (out.empty()) out.emplace_back();
    return out;
}

// Tries sizes from the largest down in steps of 1 and takes the first that fits. The minimum is
// returned untested: with 20 and 10.5 it tries 20 to 11, then gives 10.5. Each try wraps the text
// again.
float Text::FittedSize() const {
    if (!m_BestFit) return m_FontSize;
    auto* rt = rectTransform();
    if (!rt) return m_FontSize;
    Rect r = rt->rect();
    for (float s = m_MaxSize; s > m_MinSize; s -= 1) {
        auto lines = Lines(r.width, s);
        float h = static_cast<float>(lines.size()) * FontMetrics::LineHeight(s) * m_LineSpacing;
        float w = 0;
        // Wrapping alone does not ensure the width: overflow mode and long words can go past it.
        for (auto& l : lines) w = std::max(w, FontMetrics::Measure(l, s).x);
        if (h <= r.height && w <= r.width) return s;
    }
    return m_MinSize;
}

namespace {
// Unlike ==, this lets a NaN match itself, so a NaN input does not defeat the kept value.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
} // namespace

// True while each input of the kept size is unchanged. It must test the same inputs that Take
// records; alignment is absent because it moves text without resizing it. The text comparison, the
// longest, comes last.
bool Text::Measured::Holds(const Text& t, float w) const {
    return valid && font == FontMetrics::generation() && overflow == t.m_HorizontalOverflow && SameBits(fontSize, t.m_FontSize) && SameBits(lineSpacing, t.m_LineSpacing) &&
           SameBits(width, w) && text == t.m_Text.get();
}
void Text::Measured::Take(const Text& t, float w, float v) {
    text = t.m_Text;
    fontSize = t.m_FontSize;
    lineSpacing = t.m_LineSpacing;
    overflow = t.m_HorizontalOverflow;
    width = w;
    font = FontMetrics::generation();
    value = v;
    valid = true;
}

float Text::preferredWidth() const {
    // Width 0 stands for unwrapped here, so the result is the widest paragraph.
    if (preferredWidth_.Holds(*this, 0)) return preferredWidth_.value;
    float w = 0;
    for (auto& l : Lines(0, m_FontSize)) w = std::max(w, FontMetrics::Measure(l, m_FontSize).x);
    preferredWidth_.Take(*this, 0, w);
    return w;
}

float Text::preferredHeight() const {
    auto* rt = rectTransform();
    // The height depends on how the text wraps at the current width; without a rectangle it counts
    // unwrapped lines.
    float width = rt ? rt->rect().width : 0;
    if (preferredHeight_.Holds(*this, width)) return preferredHeight_.value;
    float h = static_cast<float>(Lines(width, m_FontSize).size()) * FontMetrics::LineHeight(m_FontSize) * m_LineSpacing;
    preferredHeight_.Take(*this, width, h);
    return h;
}

void Text::Populate(const UiDrawContext& ctx) {
    auto* rt = rectTransform();
    if (!rt || m_Text->empty()) return;
    Color col = DrawColor(ctx.alpha);
    if (col.a <= 0.001f) return;
    Rect r = ctx.RectOf(rt);
    float size = FittedSize();
    auto lines = Lines(r.width, size);
    float lineH = FontMetrics::LineHeight(size) * m_LineSpacing;
    float blockH = lineH * static_cast<float>(lines.size());
    // The block's top edge, y up. With height 100 and a block of 40 from y 0, an anchor of 1 gives
    // 100, 0.5 gives 70 and 0 gives 40.
    float top = r.yMin() + blockH + (r.height - blockH) * AnchorY(m_Alignment);
    float ax = AnchorX(m_Alignment);
    TextAlign align = ax < 0.25f ? TextAlign::Left : ax > 0.75f ? TextAlign::Right : TextAlign::Center;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Draws nothing but still takes up its row, as rows are placed by index.
        if (lines[i].empty()) continue;
        Rect lr{r.x, top - static_cast<float>(i + 1) * lineH, r.width, lineH};
        auto corners = rt->WorldCornersOf(lr);
        DrawCommand cmd;
        cmd.kind = DrawKind::Text;
        cmd.color = col;
        cmd.text = lines[i];
        cmd.align = align;
        ctx.Place(corners, cmd);
        // The row's own scale turns the font size into list units, so text follows the transform's
        // scaling.
        cmd.fontSize = size * ctx.Scale(corners, lineH);
        ctx.Emit(std::move(cmd));
    }
}

// --- masks, blocker, safe area ---

void Mask::DeclareFields(FieldSet<Mask>& f) { ENGINE_FIELDS(f, m_ShowMaskGraphic); }
void RectMask2D::DeclareFields(FieldSet<RectMask2D>& f) { ENGINE_FIELDS(f, m_Padding); }

void InputBlocker::Awake() {
    auto* rt = rectTransform();
    // The rectangle is added when missing, so the blocker has something to stretch over its
    // parent.
    if (!rt) rt = gameObject().AddComponent<RectTransform>();
    rt->StretchToParent();
}
void InputBlocker::Populate(const UiDrawContext& ctx) {
    auto* rt = rectTransform();
    Color col = DrawColor(ctx.alpha);
    // Alpha decides only the drawing; Graphic::Raycast looks at no colour.
    if (!rt || col.a <= 0.001f) return;
    DrawCommand cmd;
    cmd.color = col;
    ctx.Place(rt->GetWorldCorners(), cmd);
    ctx.Emit(std::move(cmd));
}

void SafeArea::DeclareFields(FieldSet<SafeArea>& f) { ENGINE_FIELDS(f, m_ConformX, m_ConformY); }

void SafeArea::Apply() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Rect safe = ScreenMetrics::safeArea();
    // An unchanged area leaves the anchors as they are.
    if (safe == applied_) return;
    float w = static_cast<float>(ScreenMetrics::width()), h = static_cast<float>(ScreenMetrics::height());
    // An axis that does not conform keeps the full span from 0 to 1.
    Vec2 mn{0, 0}, mx{1, 1};
    if (m_ConformX) {
        // Pixels become fractions of the screen: a safe area from 100 to 1900 on a width of 2000
        // gives anchors 0.05 and 0.95.
        mn.x = Mathf::Clamp01(safe.xMin() / w);
        mx.x = Mathf::Clamp01(safe.xMax() / w);
    }
    if (m_ConformY) {
        mn.y = Mathf::Clamp01(safe.yMin() / h);
        mx.y = Mathf::Clamp01(safe.yMax() / h);
    }
    rt->m_AnchorMin = mn;
    rt->m_AnchorMax = mx;
    // With no extra size and no offset, the rectangle is exactly the span between its anchors.
    rt->m_SizeDelta = {0, 0};
    rt->setAnchoredPosition({0, 0});
    applied_ = safe;
}


ENGINE_REGISTER(Image)
ENGINE_REGISTER(Text)
ENGINE_REGISTER(Mask)
ENGINE_REGISTER(RectMask2D)
ENGINE_REGISTER(InputBlocker)
ENGINE_REGISTER(SafeArea)
} // namespace eng
