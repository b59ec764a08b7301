#include "engine/ui/FontMetrics.h"

#include "engine/base/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <string>
#include <unordered_map>

namespace eng {
namespace {
// Measured once at a large size and scaled: layout needs proportions, not hinting.
constexpr int kBaseSize = 64;

// One glyph's hinted metrics at kBaseSize, in 26.6 fixed point.
struct Glyph {
    long advance = 0, left = 0, width = 0;
};

// FreeType itself, not SDL_ttf: a headless run then needs no SDL2. The widths are those SDL_ttf
// gives for one line at this size (its glyphs' hinted advances, no kerning, and the line's extent
// wherever a glyph reaches past its pen), so what is laid out here fits what the window draws.
struct FontState {
    std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    FT_Library lib = nullptr;
    FT_Face font = nullptr;
    int lineSkip = 0;
    bool tried = false;
    bool estimate = false;
    std::unordered_map<std::string, float> widths;  // text -> width at kBaseSize
    std::unordered_map<char32_t, Glyph> glyphs;
};
FontState& fontState() {
    static FontState s;
    return s;
}

void Open() {
    auto& s = fontState();
    if (s.tried) return;
    s.tried = true;
    s.widths.clear();
    s.glyphs.clear();
    if (!s.lib && FT_Init_FreeType(&s.lib) != 0) {
        s.lib = nullptr;
        Log::Warning("UI font: text engine failed to start; text sizes are estimated");
        s.estimate = true;
        return;
    }
    if (FT_New_Face(s.lib, s.path.c_str(), 0, &s.font) != 0 || !FT_IS_SCALABLE(s.font) ||
        FT_Set_Char_Size(s.font, 0, kBaseSize * 64, 0, 0) != 0) {
        if (s.font) FT_Done_Face(s.font);
        s.font = nullptr;
        Log::Warning("UI font '{}' failed to open; text sizes are estimated", s.path);
        s.estimate = true;
        return;
    }
    s.lineSkip = static_cast<int>((FT_MulFix(s.font->height, s.font->size->metrics.y_scale) + 63) >> 6);
    s.estimate = false;
}

// The next code point of UTF-8 text (a broken sequence reads as U+FFFD and moves on a byte).
char32_t NextCodePoint(std::string_view t, std::size_t& i) {
    const auto c = static_cast<unsigned char>(t[i++]);
    if (c < 0x80) return c;
    const int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) > t.size()) return 0xFFFD;
    char32_t cp = c & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        const auto b = static_cast<unsigned char>(t[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (b & 0x3F);
    }
    i += static_cast<std::size_t>(extra);
    return cp;
}

const Glyph& GlyphOf(FontState& s, char32_t cp) {
    auto it = s.glyphs.find(cp);
    if (it != s.glyphs.end()) return it->second;
    Glyph g;
    if (FT_Load_Glyph(s.font, FT_Get_Char_Index(s.font, cp), FT_LOAD_DEFAULT) == 0) {
        const FT_GlyphSlot slot = s.font->glyph;
        g = {slot->advance.x, slot->metrics.horiBearingX, slot->metrics.width};
    }
    return s.glyphs.emplace(cp, g).first->second;
}

// Pixels from the line's leftmost ink (or its start) to its rightmost ink (or its pen's end).
int LineWidth(FontState& s, std::string_view text) {
    long pen = 0, lo = 0, hi = 0;
    for (std::size_t i = 0; i < text.size();) {
        const Glyph& g = GlyphOf(s, NextCodePoint(text, i));
        const long left = pen + g.left;
        lo = std::min(lo, left & ~63L);
        hi = std::max(hi, left + g.width);
        pen += g.advance;
    }
    return static_cast<int>(((std::max(hi, pen) + 63) >> 6) - (lo >> 6));
}

std::size_t CodePoints(std::string_view t) {
    std::size_t n = 0;
    for (unsigned char c : t)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}
} // namespace

namespace {
unsigned g_fontGeneration = 0;
}
unsigned FontMetrics::generation() { return g_fontGeneration; }

bool FontMetrics::SetFontPath(const std::string& path) {
    auto& s = fontState();
    ++g_fontGeneration;
    if (s.font) FT_Done_Face(s.font);
    s.font = nullptr;
    s.path = path;
    s.tried = false;
    Open();
    return !s.estimate;
}

bool FontMetrics::usingEstimate() {
    Open();
    return fontState().estimate;
}

float FontMetrics::LineHeight(float fontSize) {
    Open();
    auto& s = fontState();
    float base = s.font ? static_cast<float>(s.lineSkip) : kBaseSize * 1.17f;
    return base * fontSize / kBaseSize;
}

Vec2 FontMetrics::Measure(std::string_view text, float fontSize) {
    Open();
    auto& s = fontState();
    float scale = fontSize / kBaseSize;
    if (text.empty()) return {0, LineHeight(fontSize)};
    if (s.estimate) return {static_cast<float>(CodePoints(text)) * kBaseSize * 0.55f * scale, LineHeight(fontSize)};
    std::string key(text);
    auto it = s.widths.find(key);
    if (it == s.widths.end()) {
        const int w = LineWidth(s, key);
        if (s.widths.size() > 4096) s.widths.clear();  // labels change (counters); keep the cache small
        it = s.widths.emplace(std::move(key), static_cast<float>(w)).first;
    }
    return {it->second * scale, LineHeight(fontSize)};
}

} // namespace eng
