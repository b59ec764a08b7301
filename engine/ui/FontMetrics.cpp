#include "engine/ui/FontMetrics.h"

#include "engine/base/Log.h"

#include <SDL2/SDL_ttf.h>
#include <string>
#include <unordered_map>

namespace eng {
namespace {
// Measured once at a large size and scaled: layout needs proportions, not hinting.
constexpr int kBaseSize = 64;

struct FontState {
    std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    TTF_Font* font = nullptr;
    bool tried = false;
    bool estimate = false;
    std::unordered_map<std::string, float> widths;  // text -> width at kBaseSize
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
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Warning("UI font: text engine failed to start ({}); text sizes are estimated", TTF_GetError());
        s.estimate = true;
        return;
    }
    s.font = TTF_OpenFont(s.path.c_str(), kBaseSize);
    if (!s.font) {
        Log::Warning("UI font '{}' failed to open ({}); text sizes are estimated", s.path, TTF_GetError());
        s.estimate = true;
        return;
    }
    s.estimate = false;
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
    if (s.font) TTF_CloseFont(s.font);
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
    float base = s.font ? static_cast<float>(TTF_FontLineSkip(s.font)) : kBaseSize * 1.17f;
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
        int w = 0, h = 0;
        if (TTF_SizeUTF8(s.font, key.c_str(), &w, &h) != 0) w = static_cast<int>(CodePoints(text) * kBaseSize * 0.55f);
        if (s.widths.size() > 4096) s.widths.clear();  // labels change (counters); keep the cache small
        it = s.widths.emplace(std::move(key), static_cast<float>(w)).first;
    }
    return {it->second * scale, LineHeight(fontSize)};
}

} // namespace eng
