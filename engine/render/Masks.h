#pragma once
// Sprite masks: renderers set to "visible inside mask" are clipped to the nearest mask up their
// parents, else to the first active mask their bounds overlap. Clipping is by the mask's
// world-aligned bounds.
#include "engine/render/Renderer.h"

namespace eng {

class SpriteMask : public Behaviour {
public:
    ENGINE_COMPONENT(SpriteMask, Behaviour)
    std::string m_shape = "box";  // box, circle
    Vec2 m_size{1, 1};
    Vec2 m_offset{};
    static void DeclareFields(FieldSet<SpriteMask>& f) {
        f.Field("shape", &SpriteMask::m_shape).Field("size", &SpriteMask::m_size).Field("offset", &SpriteMask::m_offset);
    }
    Bounds bounds() const;
    void OnEnable() override;
    void OnDisable() override;

    // The clip rectangle (world units) for a renderer, or false when no mask applies.
    static bool ClipFor(const Renderer& r, Rect& out);
};

} // namespace eng
