#pragma once
// The drawing contract between what lays things out (renderers, UI) and the backends that paint
// (SDL2 window, software target for screenshots, null). Producers append commands during the
// frame's render phase; the backend paints the world list through the camera, then the screen list
// in pixels, each in (sortingLayer, order, submission) order, and clears both.
#include "engine/base/Math.h"

#include <memory>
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

    using Block = std::shared_ptr<const std::vector<DrawCommand>>;

    DrawCommand& Add(DrawCommand c) {
        commands_.push_back(std::move(c));
        return commands_.back();
    }
    // Appends commands kept from an earlier frame without copying them (a still canvas's): the
    // list holds the block until it is cleared, and they count as added here, in order.
    void AddKept(Block block) {
        if (!block || block->empty()) return;
        blocksSize_ += block->size();
        blocks_.push_back({commands_.size(), std::move(block)});
    }
    // Every command in order, kept blocks copied in first.
    const std::vector<DrawCommand>& commands() const {
        Flatten();
        return commands_;
    }
    std::vector<DrawCommand>& commands() {
        Flatten();
        return commands_;
    }
    // Every command in order, without copying the kept blocks.
    template <typename F> void ForEach(F&& f) const {
        std::size_t i = 0;
        for (const auto& [at, block] : blocks_) {
            for (; i < at; ++i) f(commands_[i]);
            for (const DrawCommand& c : *block) f(c);
        }
        for (; i < commands_.size(); ++i) f(commands_[i]);
    }
    std::size_t size() const { return commands_.size() + blocksSize_; }
    void Clear() {
        commands_.clear();
        blocks_.clear();
        blocksSize_ = 0;
    }
    bool empty() const { return size() == 0; }

private:
    struct Kept {
        std::size_t at;  // how many of our own commands come before it
        Block block;
    };
    void Flatten() const;
    mutable std::vector<DrawCommand> commands_;
    mutable std::vector<Kept> blocks_;
    mutable std::size_t blocksSize_ = 0;
};

} // namespace eng
