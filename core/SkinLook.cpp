/*
 * Reads a skin's colour from the attachment named "fill" in the ball's skeleton data.
 */
#include "core/SkinLook.h"

#include "engine/anim/Skeleton.h"

namespace game {

std::optional<eng::Color> SkinLook::FillColor(const std::string& skin) {
    auto data = eng::SkeletonData::Find("ball");
    const eng::Skin* s = data ? data->FindSkin(skin) : nullptr;
    if (!s) return std::nullopt;
    for (const eng::Attachment& a : s->attachments())
        if (a.name == "fill") return a.color;
    // A skin without a fill gives the same empty answer as an unknown one.
    return std::nullopt;
}

} // namespace game
