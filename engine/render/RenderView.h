#pragma once
// What the backend shows of the world: an orthographic view. The game camera sets it every
// frame (centre, half the view height in world units, the target's size in pixels).
#include "engine/base/Math.h"

namespace eng {

struct RenderView {
    Vec2 center{0, 0};
    float halfHeight = 5;  // orthographic size
    int pixelWidth = 1280;
    int pixelHeight = 720;
    Color background{0.12f, 0.14f, 0.18f, 1};

    float aspect() const { return pixelHeight > 0 ? static_cast<float>(pixelWidth) / pixelHeight : 1.0f; }
    float halfWidth() const { return halfHeight * aspect(); }
    float pixelsPerUnit() const { return halfHeight > 0 ? pixelHeight / (2 * halfHeight) : 1.0f; }
    // World rectangle in view.
    Bounds worldBounds() const { return {center, {halfWidth(), halfHeight}}; }
    // World point to pixels (y down from the top-left) and back.
    Vec2 WorldToPixel(Vec2 w) const {
        float ppu = pixelsPerUnit();
        return {(w.x - (center.x - halfWidth())) * ppu, pixelHeight - (w.y - (center.y - halfHeight)) * ppu};
    }
    Vec2 PixelToWorld(Vec2 p) const {
        float ppu = pixelsPerUnit();
        return {p.x / ppu + center.x - halfWidth(), (pixelHeight - p.y) / ppu + center.y - halfHeight};
    }
};

} // namespace eng
