#include "engine/render/camera/ScreenMetrics.h"

#include "engine/base/Log.h"

namespace eng {
namespace {
struct State {
    int w = 720, h = 1280;
    bool customSafe = false;
    Rect safe;
    float dpi = 320;
};
State& S() {
    static State s;
    return s;
}
} // namespace

int ScreenMetrics::width() { return S().w; }
int ScreenMetrics::height() { return S().h; }
Rect ScreenMetrics::safeArea() {
    auto& s = S();
    return s.customSafe ? s.safe : Rect(0, 0, static_cast<float>(s.w), static_cast<float>(s.h));
}
float ScreenMetrics::dpi() { return S().dpi; }

void ScreenMetrics::SetSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        Log::Warning("Screen size {}x{} ignored: both sides must be positive", width, height);
        return;
    }
    S().w = width;
    S().h = height;
}
void ScreenMetrics::SetSafeArea(Rect area) {
    S().customSafe = true;
    S().safe = area;
}
void ScreenMetrics::SetDpi(float dpi) {
    if (dpi > 0) S().dpi = dpi;
}
void ScreenMetrics::Reset() { S() = State{}; }

} // namespace eng
