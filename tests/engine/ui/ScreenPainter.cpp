/*
 * Rasterises a draw list into an in-memory RGBA surface through SDL's software renderer, for pixel
 * checks and PNG output. The constructor fills the background once and Paint draws over whatever
 * is already there, so repeated calls pile up. Filled shapes become a ring of points that Fan
 * turns into triangles, outlines and lines are drawn as segments, and text is copied in as a
 * texture.
 */
#include "tests/engine/ui/ScreenPainter.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <numeric>
#include <vector>

namespace uitest {
namespace {
SDL_Color ToSdl(eng::Color c) {
    // Clamping comes first because converting an out-of-range float to Uint8 is undefined. Adding
    // 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128.
    auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// All triangles share the centre, so the fill matches the outline only if each ring edge is
// visible from that point, as in convex shapes.
void Fan(SDL_Renderer* r, eng::Vec2 centre, const std::vector<eng::Vec2>& ring, SDL_Color col, bool closed) {
    std::vector<SDL_Vertex> v;
    std::size_t n = ring.size();
    // Four points give 4 triangles when closed, the last one joining point 3 to point 0, and 3
    // when open. An empty ring never enters the loop, so the modulo by n cannot divide by zero.
    for (std::size_t i = 0; i + 1 < n + (closed ? 1 : 0); ++i) {
        eng::Vec2 a = ring[i], b = ring[(i + 1) % n];
        v.push_back({{centre.x, centre.y}, col, {0, 0}});
        v.push_back({{a.x, a.y}, col, {0, 0}});
        v.push_back({{b.x, b.y}, col, {0, 0}});
    }
    if (!v.empty()) SDL_RenderGeometry(r, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

std::vector<eng::Vec2> RectRing(const eng::DrawCommand& c) {
    const eng::Rect& rc = c.rect;
    eng::Vec2 ctr = rc.center();
    float hw = rc.width / 2, hh = rc.height / 2;
    // The radius is capped at half the shorter side so that corner arcs cannot overlap: a 100x20
    // box asking for 30 gets 10.
    float rad = c.kind == eng::DrawKind::RoundedRect ? std::min(c.cornerRadius, std::min(hw, hh)) : 0;
    std::vector<eng::Vec2> pts;
    if (rad <= 0.5f) {
        pts = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    } else {
        const eng::Vec2 corners[4] = {{hw - rad, -hh + rad}, {hw - rad, hh - rad}, {-hw + rad, hh - rad}, {-hw + rad, -hh + rad}};
        for (int k = 0; k < 4; ++k)
            for (int s = 0; s <= 6; ++s) {
                // With y down, -90 degrees points up, so k = 0 sweeps the top right corner from
                // -90 to 0 and the rest follow clockwise. Seven points per corner make a ring of
                // 28.
                float a = (-90.0f + 90.0f * k + 15.0f * s) * eng::kDeg2Rad;
                pts.push_back(corners[k] + eng::Vec2{std::cos(a), std::sin(a)} * rad);
            }
    }
    // Points are still relative to the centre here, so the box turns about its own middle. With y
    // down, a positive angle turns it clockwise on screen.
    float ang = c.rotation * eng::kDeg2Rad, ca = std::cos(ang), sa = std::sin(ang);
    for (auto& p : pts) p = ctr + eng::Vec2{p.x * ca - p.y * sa, p.x * sa + p.y * ca};
    return pts;
}
} // namespace

ScreenPainter::ScreenPainter(int w, int h, eng::Color bg) {
    if (!TTF_WasInit()) TTF_Init();
    // RGBA32 fixes the byte order as R, G, B, A on any endianness, which PixelAt relies on.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_Color c = ToSdl(bg);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    SDL_RenderClear(renderer_);
}

ScreenPainter::~ScreenPainter() {
    // The renderer draws into the surface, so it has to go first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void ScreenPainter::Paint(const eng::DrawList& list) {
    const auto& cmds = list.commands();
    std::vector<std::size_t> idx(cmds.size());
    std::iota(idx.begin(), idx.end(), 0);
    // Sorting indices leaves the list untouched, and a stable sort keeps submission order between
    // commands with equal layer and order.
    std::stable_sort(idx.begin(), idx.end(), [&](std::size_t a, std::size_t b) {
        return std::tie(cmds[a].sortingLayer, cmds[a].order) < std::tie(cmds[b].sortingLayer, cmds[b].order);
    });
    // Indexed by point size and shared by all painters, so each size is opened once and kept for
    // later Paint calls.
    static TTF_Font* fonts[256] = {};
    for (std::size_t i : idx) {
        const eng::DrawCommand& c = cmds[i];
        if (c.clip) {
            SDL_Rect clip{static_cast<int>(std::floor(c.clipRect.x)), static_cast<int>(std::floor(c.clipRect.y)),
                          static_cast<int>(std::ceil(c.clipRect.width)), static_cast<int>(std::ceil(c.clipRect.height))};
            SDL_RenderSetClipRect(renderer_, &clip);
        } else {
            // The clip stays set on the renderer, so an unclipped command must clear the one left
            // by its predecessor.
            SDL_RenderSetClipRect(renderer_, nullptr);
        }
        SDL_Color col = ToSdl(c.color);
        // Only the line calls use this colour; Fan carries its colour in the vertices.
        SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
        switch (c.kind) {
        case eng::DrawKind::Rect:
        case eng::DrawKind::RoundedRect: {
            auto ring = RectRing(c);
            if (c.filled) {
                Fan(renderer_, c.rect.center(), ring, col, true);
            } else {
                for (std::size_t k = 0; k < ring.size(); ++k)
                    SDL_RenderDrawLineF(renderer_, ring[k].x, ring[k].y, ring[(k + 1) % ring.size()].x, ring[(k + 1) % ring.size()].y);
            }
            break;
        }
        case eng::DrawKind::Circle: {
            std::vector<eng::Vec2> ring;
            for (int k = 0; k < 48; ++k) {
                float a = k * 7.5f * eng::kDeg2Rad;
                ring.push_back(c.center + eng::Vec2{std::cos(a), std::sin(a)} * c.radius);
            }
            Fan(renderer_, c.center, ring, col, true);
            break;
        }
        case eng::DrawKind::Polygon:
            if (c.points.size() >= 3) {
                // The first point serves as the fan centre and the rest as an open ring: 5 points
                // give a ring of 4 and 3 triangles.
                std::vector<eng::Vec2> ring(c.points.begin() + 1, c.points.end());
                Fan(renderer_, c.points[0], ring, col, false);
            }
            break;
        case eng::DrawKind::Line:
            for (std::size_t k = 0; k + 1 < c.points.size(); ++k)
                SDL_RenderDrawLineF(renderer_, c.points[k].x, c.points[k].y, c.points[k + 1].x, c.points[k + 1].y);
            break;
        case eng::DrawKind::Text: {
            int size = std::clamp(static_cast<int>(std::lround(c.fontSize)), 1, 255);
            if (!fonts[size]) fonts[size] = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", size);
            if (!fonts[size] || c.text.empty()) break;
            // Glyphs are rendered opaque and the command's alpha is applied once, through the
            // texture below.
            SDL_Surface* s = TTF_RenderUTF8_Blended(fonts[size], c.text.c_str(), {col.r, col.g, col.b, 255});
            if (!s) break;
            SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
            SDL_SetTextureAlphaMod(tex, col.a);
            // Text keeps its natural size and may overflow the rectangle. Right-aligned text 60
            // wide in a box ending at 200 starts at 140.
            float x = c.align == eng::TextAlign::Left    ? c.rect.x
                      : c.align == eng::TextAlign::Right ? c.rect.xMax() - s->w
                                                         : c.rect.center().x - s->w / 2.0f;
            float y = c.rect.center().y - s->h / 2.0f;
            SDL_FRect dst{x, y, static_cast<float>(s->w), static_cast<float>(s->h)};
            SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
            SDL_DestroyTexture(tex);
            SDL_FreeSurface(s);
            break;
        }
        default:  // glows and the like are the render backend's, not this test painter's
            break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Presenting flushes queued drawing, so PixelAt and SavePng read finished pixels.
    SDL_RenderPresent(renderer_);
}

eng::Color ScreenPainter::PixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return eng::Color::Clear();
    // Rows are stepped by pitch, since a row may be padded beyond 4 bytes per pixel.
    const auto* px = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f};
}

bool ScreenPainter::SavePng(const std::string& path) const { return IMG_SavePNG(surface_, path.c_str()) == 0; }

} // namespace uitest
