/*
 * Holds one shared record of the screen, which the getters read and the setters change field by
 * field.
 */
#include "engine/render/camera/ScreenMetrics.h"

#include "engine/base/Log.h"

namespace eng {
namespace {
struct ScreenState {
    int w = 720, h = 1280;
    bool customSafe = false;
    Rect safe;
    float dpi = 320;
};
ScreenState& screenState() {
    static ScreenState s;
    return s;
}
} // namespace

int ScreenMetrics::width() { return screenState().w; }
int ScreenMetrics::height() { return screenState().h; }
// Without a custom area the rectangle is built from the current size on each call, so it follows
// SetSize. A custom area stays as given until replaced or Reset.
Rect ScreenMetrics::safeArea() {
    auto& s = screenState();
    return s.customSafe ? s.safe : Rect(0, 0, static_cast<float>(s.w), static_cast<float>(s.h));
}
float ScreenMetrics::dpi() { return screenState().dpi; }

void ScreenMetrics::SetSize(int width, int height) {
    // Rejecting the pair as a whole keeps the height positive for callers that divide by it.
    if (width <= 0 || height <= 0) {
        Log::Warning("Screen size {}x{} ignored: both sides must be positive", width, height);
        return;
    }
    screenState().w = width;
    screenState().h = height;
}
void ScreenMetrics::SetSafeArea(Rect area) {
    screenState().customSafe = true;
    screenState().safe = area;
}
void ScreenMetrics::SetDpi(float dpi) {
    if (dpi > 0) screenState().dpi = dpi;
}
void ScreenMetrics::Reset() { screenState() = ScreenState{}; }

} // namespace eng
