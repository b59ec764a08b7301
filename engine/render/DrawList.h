#pragma once
// The drawing contract between what lays things out (renderers, UI) and the backends that paint
// (SDL2 window, software target for screenshots, null). Producers append commands during the
// frame's render phase; the backend paints the world list through the camera, then the screen list
// in pixels, each in (sortingLayer, order, submission) order, and clears both.
#include "engine/base/Math.h"

#include <string>
#include <vector>

namespace eng {

// Glow: a radial fall-off from `color` at `center` to `color2` at `radius` (2D lights).
enum class DrawKind { Rect, RoundedRect, Circle, Polygon, Line, Text, Glow };
enum class TextAlign { Left, Center, Right };

struct DrawCommand {
    DrawKind kind = DrawKind::Rect;
    Color color = Color::White();
    bool filled = true;
    float thickness = 1;        // outlines and lines, in the list's units
    Rect rect;                  // Rect / RoundedRect / Text box: (x, y) is the smaller corner, so the
                                // lower-left in world units (y up) and the top-left in pixels (y down).
                                // A text box of width 0 anchors the text at (x, y) by `align`.
    float rotation = 0;         // degrees about the rect's centre
    float cornerRadius = 0;     // RoundedRect
    Vec2 center;                // Circle
    float radius = 0;           // Circle
    std::vector<Vec2> points;   // Polygon (convex or not), Line (a polyline)
    std::string text;           // Text (UTF-8)
    float fontSize = 16;        // Text, in the list's units
    TextAlign align = TextAlign::Center;
    int sortingLayer = 0;
    int order = 0;
    bool clip = false;          // clip to clipRect (masks, scroll views)
    Rect clipRect;
    bool bold = false;          // Text
    bool additive = false;      // added onto what is below (lights, glows)
    Color color2 = Color::Clear();  // Glow: the colour at the edge
    float innerRadius = 0;      // Glow: full `color` inside this radius
    float falloff = 0.5f;       // Glow: 0 linear .. 1 steep
    int subOrder = 0;           // order inside a render-order group (after sortingLayer and order)
    std::vector<float> widths;  // Line: a width per point (thickness when empty)
    std::vector<Color> colors;  // Line: a colour per point (color when empty)
};

class DrawList {
public:
    // World units (y up), drawn through the game camera.
    static DrawList& World();
    // Pixels of the window (y down from the top-left), drawn over the world.
    static DrawList& Screen();

    DrawCommand& Add(DrawCommand c) {
        commands_.push_back(std::move(c));
        return commands_.back();
    }
    const std::vector<DrawCommand>& commands() const { return commands_; }
    std::vector<DrawCommand>& commands() { return commands_; }
    void Clear() { commands_.clear(); }
    bool empty() const { return commands_.empty(); }

private:
    std::vector<DrawCommand> commands_;
};

} // namespace eng
