#pragma once
// Anything that shows a colour (renderers, UI graphics); colour and fade tweens and clip
// animations drive it without knowing the concrete class.
#include "engine/base/Math.h"

namespace eng {

class Tintable {
public:
    virtual ~Tintable() = default;
    virtual Color color() const = 0;
    virtual void setColor(Color c) = 0;
};

} // namespace eng
