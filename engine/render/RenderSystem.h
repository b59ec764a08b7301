#pragma once
// The frame's render phase: collects what every active renderer draws, tells objects when they
// come into or leave the view, and hands the world and screen lists to the backend, which paints
// and clears them. Backends: a window (SDL2), a software target (an off-screen surface, for
// headless screenshots and benchmarks) and a null backend that paints nothing.
#include "engine/base/Math.h"
#include "engine/event/Event.h"
#include "engine/render/DrawList.h"
#include "engine/render/RenderView.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace eng {

enum class BackendKind { Null, Software, Window };

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual BackendKind kind() const = 0;
    // Paints the world list through `view`, then the screen list, and presents.
    virtual void Paint(const RenderView& view, DrawList& world, DrawList& screen) = 0;
    // Writes the last painted frame as a PNG.
    virtual bool SavePng(const std::string& path) = 0;
    // The colour of a pixel of the last painted frame (transparent when there is none).
    virtual Color ReadPixel(int x, int y) = 0;
    virtual int refreshRate() const { return 60; }
    // The next Paint keeps a copy of its pixels (a window's back buffer is gone after presenting).
    virtual void CaptureNextPaint() {}
    virtual void Resize(int /*w*/, int /*h*/) {}
};

class RenderSystem {
public:
    // Starts a backend of `kind` at the given size. A window falls back to the software target when
    // no display is available (logged). Returns the kind that runs.
    static BackendKind Init(BackendKind kind, int width, int height, const std::string& title = "Game");
    // Paints into a window the app made (the window stays the app's).
    static BackendKind InitWithWindow(SDL_Window* window);
    static void Shutdown();
    static BackendKind backend();
    static RenderBackend* backendObject();

    // The view the world is drawn through. Each frame it follows the main camera (position,
    // orthographic size, background, pixel size) when there is one; without a camera it keeps
    // what SetView gave.
    static RenderView& view();
    static void SetView(const RenderView& v);

    // A PNG of frame `frame` (Time::frameCount(); -1 for the next frame) is written to `path` after
    // that frame is painted; `screenshotTaken` reports the outcome. With the null backend that one
    // frame is painted on a software target.
    static void RequestScreenshot(std::string path, long long frame = -1);
    static bool pendingScreenshot();
    static Event<const std::string&, bool>& screenshotTaken();

    // Display refresh rate capped at 60 (vsync is off, so the app loop paces itself with this).
    static int TargetFrameRate();
    // Sleeps what is left of the frame at TargetFrameRate; call once per loop turn.
    static void PaceFrame();

    // True when this frame's lists will be painted: a backend that paints, or a screenshot due (then
    // painted on a software target). Without a render system nothing paints.
    static bool PaintsThisFrame();

    // Runs the render phase now (the frame does this).
    static void RenderFrame();
    static long long paintedFrames();
};

} // namespace eng
