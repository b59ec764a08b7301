// The SDL2 backend: a window, or a software target (an off-screen surface). Shapes become
// triangles (SDL_RenderGeometry) with a one-pixel feather ring of fading vertices, so edges are
// smooth without multisampling; text is DejaVu through SDL_ttf, cached as textures.
#include "engine/base/Checked.h"
#include "engine/base/SdlApi.h"
#include "engine/base/Log.h"
#include "engine/base/SharedLib.h"
#include "engine/render/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>
#include <vector>

namespace eng {
namespace {

// Fixed font files, opened by Font() on first use of each size. If the regular file cannot be
// opened, text is skipped while shapes still draw.
const char* kFontRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* kFontBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

SDL_Color ToSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Shoelace sum whose sign tells the winding, which the callers rely on. The square (0,0) (1,0)
// (1,1) (0,1) gives (0 + 1 + 1 + 0) / 2 = 1; the same corners in reverse give -1. In pixel space,
// where y runs down, positive means clockwise on screen.
float Area(const std::vector<Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) a += Vec2::Cross(p[i], p[(i + 1) % n]);
    return a * 0.5f;
}

// Compares the turn at each corner and answers false as soon as two turn opposite ways. FillPath
// uses the answer to pick a cheap triangle fan over ear clipping.
bool IsConvex(const std::vector<Vec2>& p) {
    std::size_t n = p.size();
    if (n < 4) return true;
    int sign = 0;
    for (std::size_t i = 0; i < n; ++i) {
        float c = Vec2::Cross(p[(i + 1) % n] - p[i], p[(i + 2) % n] - p[(i + 1) % n]);
        // Corners on a straight run have a cross product near zero whose sign is only rounding
        // noise, so they have no say.
        if (std::fabs(c) < 1e-6f) continue;
        int s = c > 0 ? 1 : -1;
        if (sign == 0) sign = s;
        else if (s != sign) return false;
    }
    return true;
}

// Works for either winding: p is outside only if it lies left of one edge and right of another. A
// point exactly on an edge counts as inside, which makes Triangulate refuse an ear that touches
// another vertex.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    float d1 = Vec2::Cross(b - a, p - a), d2 = Vec2::Cross(c - b, p - b), d3 = Vec2::Cross(a - c, p - c);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// Ear clipping of a simple polygon; indices into p.
std::vector<int> Triangulate(const std::vector<Vec2>& p) {
    std::vector<int> out, idx(p.size());
    for (std::size_t i = 0; i < p.size(); ++i) idx[i] = static_cast<int>(i);
    // Multiplying each turn by the winding's sign lets one test find convex corners in clockwise
    // and anticlockwise input alike.
    float orient = Area(p) >= 0 ? 1.0f : -1.0f;
    int guard = 0;
    // Each pass cuts one corner off, so n points end as n - 2 triangles: a hexagon takes three
    // passes, and the last triangle is added after the loop.
    while (idx.size() > 3 && guard++ < 10000) {
        bool clipped = false;
        for (std::size_t i = 0; i < idx.size(); ++i) {
            int a = idx[(i + idx.size() - 1) % idx.size()], b = idx[i], c = idx[(i + 1) % idx.size()];
            // A reflex or straight corner cannot be an ear: its triangle would lie outside the
            // polygon or have no area.
            if (Vec2::Cross(p[b] - p[a], p[c] - p[b]) * orient <= 0) continue;
            bool inside = false;
            // An ear may be cut only if no other remaining vertex lies in it, or the triangle
            // would cover ground outside the outline.
            for (int j : idx)
                if (j != a && j != b && j != c && InTriangle(p[j], p[a], p[b], p[c])) {
                    inside = true;
                    break;
                }
            if (inside) continue;
            out.insert(out.end(), {a, b, c});
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) break;  // degenerate: give up on the rest rather than loop
    }
    // Fewer than three points reach this with nothing to add, so the result is empty. After an
    // early stop more than three indices are left, and the triangles found so far are returned.
    if (idx.size() == 3) out.insert(out.end(), {idx[0], idx[1], idx[2]});
    return out;
}

// One rendered string. A null tex is a valid entry that records a failed rendering; lastUsed is
// the frame_ value of the last paint that asked for it, read by EvictText.
struct TextTexture {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;
    long long lastUsed = 0;
};

class SdlBackend : public RenderBackend {
public:
    SdlBackend(BackendKind k) : kind_(k) {}
    // Children go before what they depend on: text textures before their renderer, the renderer
    // before the surface or window it draws to. Everything is tested first, because Open or Adopt
    // may have stopped halfway and left some members null.
    ~SdlBackend() override {
        DropText();
        for (auto& m : fonts_)
            for (auto& [size, f] : m) Ttf().CloseFont(f);
        if (captured_) Sdl().FreeSurface(captured_);
        if (ren_ && ownsRenderer_) Sdl().DestroyRenderer(ren_);
        if (surf_) Sdl().FreeSurface(surf_);
        if (work_) Sdl().FreeSurface(work_);
        if (win_ && ownsWindow_) Sdl().DestroyWindow(win_);
        if (videoInit_) Sdl().QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Paints into a window someone else owns.
    bool Adopt(SDL_Window* window) {
        win_ = window;
        ownsWindow_ = false;
        Sdl().GetWindowSize(window, &w_, &h_);
        // A failure here is only logged, since shapes can be painted without fonts.
        if (!Ttf().WasInit() && Ttf().Init() != 0) Log::Warning("SDL_ttf: {}", Sdl().GetError());
        // SDL allows one renderer per window, so an existing one is borrowed and left alone by the
        // destructor. Only when there is none is one created, accelerated first and software as
        // the fallback.
        ren_ = Sdl().GetRenderer(window);
        if (!ren_) ren_ = Sdl().CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        else ownsRenderer_ = false;
        if (!ren_) ren_ = Sdl().CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!ren_) {
            Log::Warning("SDL renderer: {}", Sdl().GetError());
            return false;
        }
        SDL_DisplayMode mode;
        // hz_ keeps its default of 60 when the display reports no rate.
        if (Sdl().GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) hz_ = mode.refresh_rate;
        return true;
    }

    bool Open(int w, int h, const std::string& title) {
        w_ = w;
        h_ = h;
        if (!Ttf().WasInit() && Ttf().Init() != 0) Log::Warning("SDL_ttf: {}", Sdl().GetError());
        if (kind_ == BackendKind::Window) {
            if (Sdl().InitSubSystem(SDL_INIT_VIDEO) != 0) {
                Log::Info("SDL video: {}", Sdl().GetError());
                return false;
            }
            // Set right after the init succeeds, so that the destructor balances it even when a
            // later step of Open fails.
            videoInit_ = true;
            const char* drv = Sdl().GetCurrentVideoDriver();
            // These two drivers run without showing anything, so a window opened on them would
            // never be seen; the caller gets a failure instead.
            if (!drv || !std::strcmp(drv, "dummy") || !std::strcmp(drv, "offscreen")) return false;
            win_ = Sdl().CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                    SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
            if (!win_) {
                Log::Warning("SDL window: {}", Sdl().GetError());
                return false;
            }
            // No vsync: the loop paces itself at the display rate capped at 60.
            ren_ = Sdl().CreateRenderer(win_, -1, SDL_RENDERER_ACCELERATED);
            if (!ren_) ren_ = Sdl().CreateRenderer(win_, -1, SDL_RENDERER_SOFTWARE);
            if (!ren_) {
                Log::Warning("SDL renderer: {}", Sdl().GetError());
                return false;
            }
            SDL_DisplayMode mode;
            if (Sdl().GetWindowDisplayMode(win_, &mode) == 0 && mode.refresh_rate > 0) hz_ = mode.refresh_rate;
            return true;
        }
        return MakeSurface();
    }

    BackendKind kind() const override { return kind_; }
    int refreshRate() const override { return hz_; }
    void CaptureNextPaint() override { capture_ = true; }

    // Empty or unchanged sizes are ignored. A window needs no new buffers, because Paint asks for
    // its current size each frame, and an adopted window keeps the size its owner gave it. The
    // software target is rebuilt from scratch.
    void Resize(int w, int h) override {
        if (w <= 0 || h <= 0 || (w == w_ && h == h_)) return;
        w_ = w;
        h_ = h;
        if (kind_ == BackendKind::Window) {
            if (ownsWindow_) Sdl().SetWindowSize(win_, w, h);
            return;
        }
        // The cached textures belong to the renderer destroyed next, so they must go first. Text()
        // renders them again for the new renderer on demand.
        DropText();
        if (ren_) Sdl().DestroyRenderer(ren_);
        if (surf_) Sdl().FreeSurface(surf_);
        if (work_) Sdl().FreeSurface(work_);
        ren_ = nullptr;
        surf_ = nullptr;
        work_ = nullptr;
        // If this fails, ren_ stays null and Paint returns at once.
        MakeSurface();
    }

    // Clears the target, paints the world list and then the screen list over it, takes a requested
    // capture, and presents. The world_ flag tells Map, Len and Rot which coordinates the current
    // list uses, so it must be set before each PaintList.
    void Paint(const RenderView& view, DrawList& world, DrawList& screen) override {
        if (!ren_) return;
        ++frame_;  // window events are pumped by the input layer
        if (kind_ == BackendKind::Window) {
            // High-density displays: draw in window points, scaled to the output's pixels.
            int ow = 0, oh = 0, ww = 0, wh = 0;
            Sdl().GetRendererOutputSize(ren_, &ow, &oh);
            Sdl().GetWindowSize(win_, &ww, &wh);
            // For example, an 800-point window with a 1600-pixel output gets a scale of 2, so a
            // one-point line covers two pixels. A minimised window may report zero and must not be
            // divided by.
            if (ww > 0 && wh > 0) Sdl().RenderSetScale(ren_, static_cast<float>(ow) / ww, static_cast<float>(oh) / wh);
        }
        Sdl().RenderSetClipRect(ren_, nullptr);
        SDL_Color bg = ToSdl(view.background);
        Sdl().SetRenderDrawBlendMode(ren_, SDL_BLENDMODE_NONE);
        Sdl().SetRenderDrawColor(ren_, bg.r, bg.g, bg.b, 255);
        Sdl().RenderClear(ren_);
        // clipOn_ and blend_ mirror what SetClip and SetBlend last applied. They are reset
        // together with the renderer's clip, otherwise a leftover value from the previous frame
        // could make the first command skip a needed change.
        clipOn_ = false;
        blend_ = SDL_BLENDMODE_BLEND;
        view_ = view;
        world_ = true;
        PaintList(world);
        world_ = false;
        PaintList(screen);
        Flush();
        Sdl().RenderSetClipRect(ren_, nullptr);
        // The read-back has to come before RenderPresent, after which the back buffer's content is
        // undefined.
        if (capture_) {
            capture_ = false;
            Capture();
        }
        // The software path shrinks the double-size work_ into surf_, the picture that SavePng and
        // ReadPixel use. If the linear filter refuses, a plain scaled blit still delivers the
        // frame.
        if (kind_ == BackendKind::Window) Sdl().RenderPresent(ren_);
        else if (work_ && surf_ && Sdl().SoftStretchLinear(work_, nullptr, surf_, nullptr) != 0)
            Sdl().UpperBlitScaled(work_, nullptr, surf_, nullptr);
        EvictText();
    }

    // A software target can be saved after any paint. A window has pixels to save only if
    // CaptureNextPaint was called before a paint whose read-back succeeded; the capture then stays
    // until the next one replaces it.
    bool SavePng(const std::string& path) override {
        SDL_Surface* s = kind_ == BackendKind::Software ? surf_ : captured_;
        if (!s) {
            Log::Warning("Screenshot '{}' not written: no painted frame", path);
            return false;
        }
        // SDL_image and its codecs are loaded by the first screenshot, not by every start.
        static const struct ImageLib {
            // Being static, the library is tried once per process. If it or the symbol is not
            // found, SavePNG stays null and later calls fail the same way without another attempt.
            SharedLib lib{"libSDL2_image-2.0.so.0"};
            decltype(&::IMG_SavePNG) SavePNG = nullptr;
            ImageLib() { lib.Get(SavePNG, "IMG_SavePNG"); }
        } image;
        if (!image.SavePNG) {
            Log::Warning("Screenshot '{}' not written: SDL_image is not available", path);
            return false;
        }
        if (image.SavePNG(s, path.c_str()) != 0) {
            Log::Warning("Screenshot '{}' not written: {}", path, Sdl().GetError());
            return false;
        }
        return true;
    }

    // Coordinates count from the top left in pixels of the stored picture; for a window that is
    // the renderer's output size, which on a high-density display is larger than the size in
    // points. Outside the picture, or without one, the result is Color::Clear().
    Color ReadPixel(int x, int y) override {
        SDL_Surface* s = kind_ == BackendKind::Software ? surf_ : captured_;
        if (!s || x < 0 || y < 0 || x >= s->w || y >= s->h) return Color::Clear();
        Uint32 px = 0;
        // Rows are stepped by pitch, which may exceed the width times 4. The fixed 4 bytes per
        // pixel match the ARGB8888 format that both surfaces are created with.
        std::memcpy(&px, static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4, 4);
        Uint8 r, g, b, a;
        Sdl().GetRGBA(px, s->format, &r, &g, &b, &a);
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

private:
    // The software rasteriser snaps vertices coarsely, which shows on thin feathers; painting at
    // twice the size and filtering down gives clean edges.
    bool MakeSurface() {
        // ss_ must agree with the factor 2 in the size of work_ below, as Map and Len scale by it.
        // fe_ becomes 1, so the feather is two paint pixels wide and shrinks to one in the output.
        ss_ = 2;
        fe_ = 0.5f * ss_;
        surf_ = Sdl().CreateRGBSurfaceWithFormat(0, w_, h_, 32, SDL_PIXELFORMAT_ARGB8888);
        work_ = Sdl().CreateRGBSurfaceWithFormat(0, w_ * 2, h_ * 2, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surf_ || !work_) {
            Log::Warning("Software target: {}", Sdl().GetError());
            return false;
        }
        // The renderer draws straight into work_ without owning it, so work_ has to outlive it.
        ren_ = Sdl().CreateSoftwareRenderer(work_);
        if (!ren_) {
            Log::Warning("Software renderer: {}", Sdl().GetError());
            return false;
        }
        return true;
    }

    void Capture() {
        if (kind_ != BackendKind::Window) return;
        int w = 0, h = 0;
        Sdl().GetRendererOutputSize(ren_, &w, &h);
        if (captured_) Sdl().FreeSurface(captured_);
        captured_ = Sdl().CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (captured_ && Sdl().RenderReadPixels(ren_, nullptr, SDL_PIXELFORMAT_ARGB8888, captured_->pixels, captured_->pitch) != 0) {
            Log::Warning("Screenshot read-back failed: {}", Sdl().GetError());
            // Dropping the surface makes SavePng report a missing frame instead of writing an
            // unfilled picture.
            Sdl().FreeSurface(captured_);
            captured_ = nullptr;
        }
    }

    // ---- coordinates
    // Into the pixels of the paint target (the software target paints at twice the size).
    Vec2 Map(Vec2 p) const { return (world_ ? view_.WorldToPixel(p) : p) * ss_; }
    // The counterpart of Map for radii, widths and font sizes. At 50 pixels per unit and ss_ 2, a
    // world length of 0.1 becomes 10 paint pixels; a screen length of 10 becomes 20.
    float Len(float l) const { return (world_ ? l * view_.pixelsPerUnit() : l) * ss_; }
    // Rotates about a centre in the list's own space; positive is anticlockwise on screen.
    Vec2 Rot(Vec2 p, Vec2 c, float deg) const {
        if (deg == 0) return p;
        // Screen coordinates have y running down, which mirrors the turn, so the angle is negated
        // there. On the screen list, 90 degrees takes an offset of (1, 0) to (0, -1), which is
        // upwards.
        float r = deg * kDeg2Rad * (world_ ? 1.0f : -1.0f);
        Vec2 d = p - c;
        return {c.x + d.x * std::cos(r) - d.y * std::sin(r), c.y + d.x * std::sin(r) + d.y * std::cos(r)};
    }
    int Segments(float radiusPx, float arc = 2 * kPi) const {
        // A radius from content may be anything: what does not fit an int draws with the most segments.
        return std::clamp(ToInteger<int>(std::ceil(radiusPx * arc / (3.0f * ss_))).value_or(256), 6, 256);
    }

    // ---- batching
    void SetBlend(SDL_BlendMode m) {
        if (m == blend_) return;
        // A batch is drawn with a single blend mode, so what is queued must go out under the old
        // one first. SetClip flushes for the same reason.
        Flush();
        blend_ = m;
    }
    void SetClip(const DrawCommand& c) {
        if (!c.clip) {
            if (clipOn_) {
                Flush();
                clipOn_ = false;
                Sdl().RenderSetClipRect(ren_, nullptr);
            }
            return;
        }
        // Mapping can turn the rectangle upside down, as world and pixel y may run in opposite
        // directions; the min and max below put its corners back in order.
        Vec2 a = Map({c.clipRect.x, c.clipRect.y}), b = Map({c.clipRect.xMax(), c.clipRect.yMax()});
        SDL_Rect r;
        // Pixels far off the screen clip the same as the screen's edge; a NaN clips to nothing.
        auto px = [](float v) { return std::isnan(v) ? 0 : static_cast<int>(std::clamp(v, -1e8f, 1e8f)); };
        // Edges are rounded outwards so that partly covered pixels stay visible: 10.2 to 20.4
        // gives x 10 and width 21 - 10 = 11. With both ends limited to 1e8, the subtraction cannot
        // overflow an int.
        r.x = px(std::floor(std::min(a.x, b.x)));
        r.y = px(std::floor(std::min(a.y, b.y)));
        r.w = px(std::ceil(std::max(a.x, b.x))) - r.x;
        r.h = px(std::ceil(std::max(a.y, b.y))) - r.y;
        // Consecutive commands with the same clip stay in one batch.
        if (clipOn_ && std::memcmp(&r, &clip_, sizeof r) == 0) return;
        Flush();
        clipOn_ = true;
        clip_ = r;
        Sdl().RenderSetClipRect(ren_, &r);
    }
    // Returns the index to pass to Tri. It is valid only until the next Flush, which empties the
    // list, so a shape must add its vertices and triangles without a flush in between.
    int Vert(Vec2 p, SDL_Color c) {
        SDL_Vertex v;
        v.position = {p.x, p.y};
        v.color = c;
        v.tex_coord = {0, 0};
        verts_.push_back(v);
        return static_cast<int>(verts_.size()) - 1;
    }
    void Tri(int a, int b, int c) { idx_.insert(idx_.end(), {a, b, c}); }
    void Flush() {
        if (!idx_.empty()) {
            Sdl().SetRenderDrawBlendMode(ren_, blend_);
            Sdl().RenderGeometry(ren_, nullptr, verts_.data(), static_cast<int>(verts_.size()), idx_.data(),
                               static_cast<int>(idx_.size()));
        }
        // Also cleared when no triangle was queued, so that stray vertices do not shift into the
        // next batch.
        verts_.clear();
        idx_.clear();
    }

    // ---- shapes (pixel space)
    void Normals(const std::vector<Vec2>& p, bool closed, float sign, std::vector<Vec2>& vn, float limit) {
        std::size_t n = p.size();
        vn.assign(n, {});
        auto edgeN = [&](std::size_t i, std::size_t j) {
            Vec2 e = p[j] - p[i];
            float l = e.Length();
            // A zero-length edge has no direction and yields a zero normal instead of a division
            // by zero.
            return l > 1e-6f ? Vec2{e.y / l, -e.x / l} * sign : Vec2{};
        };
        for (std::size_t i = 0; i < n; ++i) {
            bool hasPrev = closed || i > 0, hasNext = closed || i + 1 < n;
            Vec2 a = hasPrev ? edgeN((i + n - 1) % n, i) : Vec2{};
            Vec2 b = hasNext ? edgeN(i, (i + 1) % n) : Vec2{};
            // The ends of an open path have one edge only and take its normal unchanged.
            if (!hasPrev) a = b;
            if (!hasNext) b = a;
            Vec2 m = (a + b).Normalized();
            float d = Vec2::Dot(m, a);
            // Lengthens the averaged normal to reach the mitred corner. At a right angle d is
            // 0.707 and k 1.414, so the offset has length 1.414 and each edge moves by exactly 1.
            // The limit stops sharp corners from growing spikes: 2 takes effect once the path
            // turns by more than 120 degrees. Where the path doubles back, d is near 0 and k falls
            // back to 1.
            float k = d > 1e-3f ? std::min(1.0f / d, limit) : 1.0f;
            vn[i] = m * k;
        }
    }

    // Builds n opaque vertices just inside the outline and n transparent ones just outside, fills
    // the inner ring, and joins the two with the feather. The true edge lies midway, at half
    // strength, so the shape keeps its apparent size.
    void FillPath(std::vector<Vec2> p, Color col) {
        // Drop repeated points, which would give zero-length edges.
        std::vector<Vec2> q;
        // The limit is a squared length, so points closer than 0.001 pixel merge. The line after
        // the loop does the same for a path that repeats its first point at the end.
        for (auto v : p)
            if (q.empty() || (v - q.back()).SqrLength() > 1e-6f) q.push_back(v);
        if (q.size() > 1 && (q.front() - q.back()).SqrLength() <= 1e-6f) q.pop_back();
        if (q.size() < 3) return;
        float area = Area(q);
        if (std::fabs(area) < 1e-6f) return;
        SDL_Color in = ToSdl(col), out = in;
        out.a = 0;
        if (in.a == 0) return;
        std::vector<Vec2> vn;
        // The sign follows the winding, so the feather grows outwards whichever way the points
        // run.
        Normals(q, true, area > 0 ? 1.0f : -1.0f, vn, 2.0f);
        std::size_t n = q.size();
        std::vector<Vec2> inner(n);
        int base = static_cast<int>(verts_.size());
        for (std::size_t i = 0; i < n; ++i) {
            inner[i] = q[i] - vn[i] * fe_;
            Vert(inner[i], in);
        }
        for (std::size_t i = 0; i < n; ++i) Vert(q[i] + vn[i] * fe_, out);
        if (IsConvex(q)) {
            // A fan from the first vertex: four corners give (0,1,2) and (0,2,3). It is right only
            // for convex outlines.
            for (std::size_t i = 1; i + 1 < n; ++i) Tri(base, base + static_cast<int>(i), base + static_cast<int>(i) + 1);
        } else {
            // Triangulate's indices count from 0 within inner, so base shifts them to this shape's
            // place in the batch.
            for (int k : Triangulate(inner)) idx_.push_back(base + k);
        }
        // Two triangles per edge link the inner ring, starting at base, to the outer ring,
        // starting at base + n; the modulo closes the ring.
        for (std::size_t i = 0; i < n; ++i) {
            int j = static_cast<int>((i + 1) % n);
            int ii = static_cast<int>(i);
            Tri(base + ii, base + static_cast<int>(n) + ii, base + static_cast<int>(n) + j);
            Tri(base + ii, base + static_cast<int>(n) + j, base + j);
        }
    }

    // A feathered ribbon along a path; widths and colours may vary per point.
    void StrokePath(const std::vector<Vec2>& pin, float widthPx, Color col, bool closed,
                    const std::vector<float>* widths = nullptr, const std::vector<Color>* colors = nullptr) {
        std::vector<Vec2> p;
        std::vector<float> w;
        std::vector<Color> c;
        for (std::size_t i = 0; i < pin.size(); ++i) {
            // A skipped point takes its width and colour with it. Both are looked up by i, the
            // index in the input, so the remaining points keep their own values; where an array is
            // too short, widthPx or col fills in.
            if (!p.empty() && (pin[i] - p.back()).SqrLength() <= 1e-6f) continue;
            p.push_back(pin[i]);
            w.push_back(widths && i < widths->size() ? (*widths)[i] : widthPx);
            c.push_back(colors && i < colors->size() ? (*colors)[i] : col);
        }
        if (closed && p.size() > 2 && (p.front() - p.back()).SqrLength() <= 1e-6f) {
            p.pop_back();
            w.pop_back();
            c.pop_back();
        }
        if (p.size() < 2) return;
        std::vector<Vec2> vn;
        Normals(p, closed, 1.0f, vn, 3.0f);
        std::size_t n = p.size();
        int base = static_cast<int>(verts_.size());
        for (std::size_t i = 0; i < n; ++i) {
            float h = w[i] * 0.5f;
            Color ci = c[i];
            if (h < fe_) {
                ci.a *= std::max(0.0f, h / fe_);  // thinner than a pixel: fainter instead
                h = fe_;
            }
            SDL_Color on = ToSdl(ci), off = on;
            off.a = 0;
            Vec2 pos = p[i];
            // Open ends reach half a pixel further, to carry their feather.
            if (!closed && (i == 0 || i + 1 == n)) {
                Vec2 dir = (i == 0 ? p[0] - p[1] : p[n - 1] - p[n - 2]).Normalized();
                pos += dir * fe_;
            }
            // Four vertices across the line: transparent, opaque, opaque, transparent. For width 4
            // in a window they sit at -2.5, -1.5, 1.5 and 2.5.
            const float offs[4] = {-(h + fe_), -(h - fe_), h - fe_, h + fe_};
            for (int r = 0; r < 4; ++r) Vert(pos + vn[i] * offs[r], (r == 1 || r == 2) ? on : off);
        }
        // A closed path has one more segment, from the last point back to the first.
        std::size_t segs = closed ? n : n - 1;
        for (std::size_t i = 0; i < segs; ++i) {
            int a = base + static_cast<int>(i) * 4, b = base + static_cast<int>((i + 1) % n) * 4;
            // Three strips per segment: feather, solid core, feather.
            for (int r = 0; r < 3; ++r) {
                Tri(a + r, b + r, b + r + 1);
                Tri(a + r, b + r + 1, a + r + 1);
            }
        }
    }

    std::vector<Vec2> RectPath(const DrawCommand& c, float corner) const {
        Rect r = c.rect;
        Vec2 ctr = r.center();
        std::vector<Vec2> src;
        // The radius cannot exceed half the shorter side: a 40 by 10 rectangle asked for 8 gets 5,
        // which makes its short ends half circles.
        float cr = std::min({corner, r.width / 2, r.height / 2});
        if (cr <= 0) {
            src = {{r.x, r.y}, {r.xMax(), r.y}, {r.xMax(), r.yMax()}, {r.x, r.yMax()}};
        } else {
            int seg = std::max(2, Segments(Len(cr), kPi / 2));
            // The centres are listed in the order the arcs sweep, each arc starting at the angle
            // where the previous one ended, so the points form one continuous outline. Arcs that
            // meet repeat a point, which FillPath and StrokePath drop.
            Vec2 cs[4] = {{r.xMax() - cr, r.y + cr}, {r.xMax() - cr, r.yMax() - cr}, {r.x + cr, r.yMax() - cr}, {r.x + cr, r.y + cr}};
            for (int k = 0; k < 4; ++k) {
                float a0 = -kPi / 2 + k * kPi / 2;
                for (int i = 0; i <= seg; ++i) {
                    float a = a0 + (kPi / 2) * i / seg;
                    src.push_back(cs[k] + Vec2{std::cos(a) * cr, std::sin(a) * cr});
                }
            }
        }
        std::vector<Vec2> out;
        // Rotation comes before mapping because Rot and ctr work in the list's own space.
        for (auto v : src) out.push_back(Map(Rot(v, ctr, c.rotation)));
        return out;
    }

    std::vector<Vec2> CirclePath(Vec2 centre, float radius) const {
        Vec2 c = Map(centre);
        float r = Len(radius);
        int n = Segments(r);
        std::vector<Vec2> out;
        for (int i = 0; i < n; ++i) {
            float a = 2 * kPi * i / n;
            out.push_back({c.x + std::cos(a) * r, c.y + std::sin(a) * r});
        }
        return out;
    }

    // Draws a disc of c.color out to the inner radius, then rings that blend towards color2 at the
    // outer radius. The radius is capped first, so an inner radius larger than the outer one
    // cannot turn the rings inside out.
    void Glow(const DrawCommand& c) {
        SetBlend(c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        Vec2 ctr = Map(c.center);
        float ro = Len(c.radius), ri = Len(std::min(c.innerRadius, c.radius));
        if (ro < 0.5f) return;
        int n = Segments(ro);
        const int rings = 10;
        // Falloff 0 gives power 1, a linear fade. Falloff 1 gives power 3: halfway out, at t 0.5,
        // the colour is already 1 - 0.125 = 0.875 of the way to color2.
        float power = 1 + 2 * c.falloff;
        int centre = Vert(ctr, ToSdl(c.color));
        int prev = -1;
        for (int k = 0; k <= rings; ++k) {
            float t = static_cast<float>(k) / rings;
            float rad = ri + (ro - ri) * t;
            // Without an inner radius the first ring would collapse onto the centre point.
            if (k == 0 && rad < 0.5f) rad = 0.5f;
            Color col = Color::Lerp(c.color, c.color2, 1 - std::pow(1 - t, power));
            SDL_Color sc = ToSdl(col);
            int start = static_cast<int>(verts_.size());
            for (int i = 0; i < n; ++i) {
                float a = 2 * kPi * i / n;
                Vert({ctr.x + std::cos(a) * rad, ctr.y + std::sin(a) * rad}, sc);
            }
            for (int i = 0; i < n; ++i) {
                int j = (i + 1) % n;
                // The first ring closes with a fan around the centre vertex; later rings join to
                // the one before with two triangles per segment.
                if (prev < 0) Tri(centre, start + i, start + j);
                else {
                    Tri(prev + i, start + i, start + j);
                    Tri(prev + i, start + j, prev + j);
                }
            }
            prev = start;
        }
    }

    // ---- text
    TTF_Font* Font(int px, bool bold) {
        auto& m = fonts_[bold ? 1 : 0];
        if (auto it = m.find(px); it != m.end()) return it->second;
        TTF_Font* f = Ttf().OpenFont(bold ? kFontBold : kFontRegular, px);
        // A missing bold face falls back to the regular one.
        if (!f && bold) f = Ttf().OpenFont(kFontRegular, px);
        if (!f) {
            if (!fontWarned_) Log::Warning("Font not loaded: {}", Sdl().GetError());
            fontWarned_ = true;
        }
        // A failure is stored as null too, so the file is not tried again for that size in every
        // frame.
        m[px] = f;
        return f;
    }
    // Must run while the renderer that made the textures still exists.
    void DropText() {
        for (auto& [k, t] : text_)
            if (t.tex) Sdl().DestroyTexture(t.tex);
        text_.clear();
    }
    void EvictText() {
        // Small caches are left alone. From 256 entries on, strings not drawn for more than 60
        // frames are freed, so text that changes constantly cannot pile up textures.
        if (text_.size() < 256) return;
        for (auto it = text_.begin(); it != text_.end();) {
            if (frame_ - it->second.lastUsed > 60) {
                if (it->second.tex) Sdl().DestroyTexture(it->second.tex);
                it = text_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Looks the string up by size, weight and content, renders it if new, then tints and places
    // the texture. The size is in paint pixels, so zooming the world view asks for new sizes and
    // new entries.
    void Text(const DrawCommand& c) {
        float px = Len(c.fontSize);
        if (px < 3 || c.text.empty() || c.color.a <= 0) return;
        int size = std::clamp(static_cast<int>(std::lround(px)), 4, 400);
        // Bold "Hi" at 24 pixels has the key "24bHi". The letter ends the number, so text that
        // starts with digits cannot be confused with another size.
        std::string key = std::to_string(size) + (c.bold ? "b" : "r") + c.text;
        auto it = text_.find(key);
        if (it == text_.end()) {
            TextTexture tt;
            if (TTF_Font* f = Font(size, c.bold)) {
                // Rendered in white so that one texture serves every colour through the colour and
                // alpha modulation below. A wrap width of 0 breaks lines only at newlines.
                SDL_Surface* s = Ttf().RenderUTF8_Blended_Wrapped(f, c.text.c_str(), SDL_Color{255, 255, 255, 255}, 0);
                if (s) {
                    tt.tex = Sdl().CreateTextureFromSurface(ren_, s);
                    tt.w = s->w;
                    tt.h = s->h;
                    Sdl().FreeSurface(s);
                }
            }
            // Stored even when rendering failed, so a bad string is not attempted again while its
            // entry lives.
            it = text_.emplace(key, tt).first;
        }
        TextTexture& tt = it->second;
        tt.lastUsed = frame_;
        if (!tt.tex) return;
        // Text is drawn at once rather than batched, so the shapes queued before it have to reach
        // the target first to stay underneath.
        Flush();
        float w = static_cast<float>(tt.w), h = static_cast<float>(tt.h);
        Vec2 anchor;
        SDL_FRect dst;
        // A rect with a size is a box to align within; one without is a single anchor point. In a
        // box from 100 to 300, a string 80 wide starts at 100, 160 or 220 for left, centre or
        // right. Both cases centre it vertically.
        if (c.rect.width > 0 || c.rect.height > 0) {
            Vec2 a = Map({c.rect.x, c.rect.y}), b = Map({c.rect.xMax(), c.rect.yMax()});
            float x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
            float x = c.align == TextAlign::Left ? x0 : c.align == TextAlign::Right ? x1 - w : (x0 + x1 - w) / 2;
            dst = {x, (y0 + y1 - h) / 2, w, h};
            anchor = {(x0 + x1) / 2, (y0 + y1) / 2};
        } else {
            anchor = Map({c.rect.x, c.rect.y});
            float x = c.align == TextAlign::Left ? anchor.x : c.align == TextAlign::Right ? anchor.x - w : anchor.x - w / 2;
            dst = {x, anchor.y - h / 2, w, h};
        }
        SDL_Color col = ToSdl(c.color);
        Sdl().SetTextureColorMod(tt.tex, col.r, col.g, col.b);
        Sdl().SetTextureAlphaMod(tt.tex, col.a);
        Sdl().SetTextureBlendMode(tt.tex, c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        if (c.rotation != 0) {
            // SDL takes the pivot relative to the destination's top left corner, so the text turns
            // about the box's centre or the anchor point. The angle is negated because SDL turns
            // clockwise.
            SDL_FPoint pivot{anchor.x - dst.x, anchor.y - dst.y};
            Sdl().RenderCopyExF(ren_, tt.tex, nullptr, &dst, -c.rotation, &pivot, SDL_FLIP_NONE);
        } else {
            Sdl().RenderCopyF(ren_, tt.tex, nullptr, &dst);
        }
    }

    // Applies the clip, then the blend mode, and only then adds geometry, as either change may
    // flush. Text and Glow branch off early because they set their own blending.
    void Command(const DrawCommand& c) {
        SetClip(c);
        if (c.kind == DrawKind::Text) {
            Text(c);
            return;
        }
        if (c.kind == DrawKind::Glow) {
            Glow(c);
            return;
        }
        SetBlend(c.additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
        float stroke = Len(c.thickness);
        switch (c.kind) {
            case DrawKind::Rect:
            case DrawKind::RoundedRect: {
                auto path = RectPath(c, c.kind == DrawKind::RoundedRect ? c.cornerRadius : 0);
                if (c.filled) FillPath(std::move(path), c.color);
                else StrokePath(path, stroke, c.color, true);
                break;
            }
            case DrawKind::Circle: {
                auto path = CirclePath(c.center, c.radius);
                if (c.filled) FillPath(std::move(path), c.color);
                else StrokePath(path, stroke, c.color, true);
                break;
            }
            case DrawKind::Polygon: {
                std::vector<Vec2> path;
                for (auto p : c.points) path.push_back(Map(p));
                if (c.filled) FillPath(std::move(path), c.color);
                else StrokePath(path, stroke, c.color, true);
                break;
            }
            case DrawKind::Line: {
                std::vector<Vec2> path;
                for (auto p : c.points) path.push_back(Map(p));
                std::vector<float> widths;
                // StrokePath expects widths in paint pixels, so each one is converted like the
                // common thickness.
                for (float w : c.widths) widths.push_back(Len(w));
                StrokePath(path, stroke, c.color, false, c.widths.empty() ? nullptr : &widths,
                           c.colors.empty() ? nullptr : &c.colors);
                break;
            }
            default: break;
        }
        // Keep batches to a size the renderer handles comfortably.
        if (verts_.size() > 60000) Flush();
    }

    // Sorts pointers rather than the commands themselves, so the list must not change until
    // painting is done. The stable sort keeps commands with equal keys in the order they were
    // added, which decides what ends up on top.
    void PaintList(DrawList& list) {
        order_.clear();
        order_.reserve(list.size());
        list.ForEach([this](const DrawCommand& c) { order_.push_back(&c); });
        std::stable_sort(order_.begin(), order_.end(), [](const DrawCommand* a, const DrawCommand* b) {
            if (a->sortingLayer != b->sortingLayer) return a->sortingLayer < b->sortingLayer;
            if (a->order != b->order) return a->order < b->order;
            return a->subOrder < b->subOrder;
        });
        for (auto* c : order_) Command(*c);
        Flush();
    }

    BackendKind kind_;
    SDL_Window* win_ = nullptr;
    SDL_Renderer* ren_ = nullptr;
    // The finished software frame at output size; stays null for a window.
    SDL_Surface* surf_ = nullptr;
    // Last window read-back, null until a capture succeeds.
    SDL_Surface* captured_ = nullptr;
    SDL_Surface* work_ = nullptr;  // software target: painted at ss_ times the size
    float ss_ = 1;                 // paint pixels per output pixel
    float fe_ = 0.5f;              // half the feather, in paint pixels
    bool videoInit_ = false;
    // Adopt clears these for a window or renderer that belongs to someone else, and the destructor
    // then leaves it alone.
    bool ownsWindow_ = true, ownsRenderer_ = true;
    bool capture_ = false;
    int w_ = 0, h_ = 0, hz_ = 60;
    long long frame_ = 0;
    RenderView view_;
    bool world_ = true;
    // The current batch: vertices already in paint pixels, so the view may change without
    // affecting them, and triangles as triples of indices into them.
    std::vector<SDL_Vertex> verts_;
    std::vector<int> idx_;
    std::vector<const DrawCommand*> order_;
    SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
    bool clipOn_ = false;
    // Meaningful only while clipOn_ is set.
    SDL_Rect clip_{};
    // Regular at index 0 and bold at 1, each keyed by pixel size; a null value marks a font that
    // failed to open.
    std::map<int, TTF_Font*> fonts_[2];
    std::unordered_map<std::string, TextTexture> text_;
    bool fontWarned_ = false;
};

} // namespace

// Every path of the backend calls SDL2 and SDL_ttf: without them there is nothing to paint with.
static bool SdlReady() {
    if (Sdl().ok && Ttf().ok) return true;
    // Warns once, however many times a backend is requested.
    static bool warned = false;
    if (!warned) Log::Warning("SDL2 or SDL2_ttf cannot be loaded: nothing is painted");
    warned = true;
    return false;
}

// The window stays the caller's and must remain open as long as the backend paints into it. Null
// means that SDL is not available or no renderer could be had.
std::unique_ptr<RenderBackend> MakeSdlWindowBackend(SDL_Window* window) {
    if (!SdlReady()) return nullptr;
    auto b = std::make_unique<SdlBackend>(BackendKind::Window);
    if (!b->Adopt(window)) return nullptr;
    return b;
}

std::unique_ptr<RenderBackend> MakeSdlBackend(BackendKind kind, int w, int h, const std::string& title) {
    if (!SdlReady()) return nullptr;
    auto b = std::make_unique<SdlBackend>(kind);
    // On failure the unique_ptr destroys the half-opened backend, which releases whatever Open had
    // created by then.
    if (!b->Open(w, h, title)) return nullptr;
    return b;
}

} // namespace eng
