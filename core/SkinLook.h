#pragma once
// The colour of a skin's look on the ball (the fill of its skin in the "ball" skeleton). Every flat
// picture of the ball (the home's avatar and cards, the level's portrait) takes it, so that the skin
// worn shows alike everywhere.
#include "engine/base/Math.h"

#include <optional>
#include <string>

namespace game {

struct SkinLook {
    // None when the skeleton has no skin of that id.
    static std::optional<eng::Color> FillColor(const std::string& skin);
};

} // namespace game
