#pragma once
// Paints the screen draw list into an image, for UI tests that look at pixels and for screenshots.
#include "engine/base/Math.h"
#include "engine/render/DrawList.h"

#include <string>

struct SDL_Surface;
struct SDL_Renderer;

namespace uitest {

class ScreenPainter {
public:
    ScreenPainter(int width, int height, eng::Color background);
    ~ScreenPainter();
    ScreenPainter(const ScreenPainter&) = delete;
    ScreenPainter& operator=(const ScreenPainter&) = delete;

    // Paints every command in (sortingLayer, order, submission) order.
    void Paint(const eng::DrawList& list);
    eng::Color PixelAt(int x, int y) const;  // y down from the top
    bool SavePng(const std::string& path) const;

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

} // namespace uitest
