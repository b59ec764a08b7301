#pragma once
// Text measurement for layout, from the UI font (DejaVu Sans through FreeType, measured as SDL2_ttf
// measures it). Without the font file, sizes are estimated from the character count, and that is
// logged once.
#include "engine/base/Math.h"

#include <string>
#include <string_view>

namespace eng {

class FontMetrics {
public:
    // Width and height of one line of UTF-8 text at a font size (both in the same units).
    static Vec2 Measure(std::string_view text, float fontSize);
    static float LineHeight(float fontSize);
    // Uses another font file from now on (false, and the estimate, when it does not open).
    static bool SetFontPath(const std::string& path);
    static bool usingEstimate();
    // Moves on whenever the font is changed: measures kept from before no longer hold.
    static unsigned generation();
};

} // namespace eng
