#pragma once
// The size of the output in pixels and the safe area inside it. The platform layer sets these from
// the window or device; headless runs and tests set them directly.
#include "engine/base/Math.h"

namespace eng {

class ScreenMetrics {
public:
    static int width();
    static int height();
    // Pixels, y up from the bottom-left (the convention of screen points); the whole screen by default.
    static Rect safeArea();
    static float dpi();

    static void SetSize(int width, int height);
    static void SetSafeArea(Rect area);
    static void SetDpi(float dpi);
    // Back to the default portrait phone screen, whole-screen safe area.
    static void Reset();
};

} // namespace eng
