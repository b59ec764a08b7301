/*
 * Runs the render phase of a frame: takes the view from the main camera, culls the renderers,
 * gathers their shapes into the world and screen lists and hands both to the current backend. One
 * lazily made state holds the backend, the view, the pending screenshot and the pacing clock, and
 * every static method works on it. Once a call here returns, a backend is in place, a null one if
 * need be, so callers use it unchecked. A screenshot request waits in the state until a rendered
 * frame finds it due.
 */
#include "engine/render/RenderSystem.h"
#include "engine/base/SdlApi.h"
#include "engine/render/RenderIndex.h"

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Time.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <thread>

namespace eng {

// Either factory may return null; the callers below then fall back to another backend.
std::unique_ptr<RenderBackend> MakeSdlBackend(BackendKind kind, int w, int h, const std::string& title);
std::unique_ptr<RenderBackend> MakeSdlWindowBackend(SDL_Window* window);

namespace {

// Stands in when nothing can paint. It still empties both lists, as a painting backend must, so
// shapes don't pile up from frame to frame.
class NullBackend : public RenderBackend {
public:
    BackendKind kind() const override { return BackendKind::Null; }
    void Paint(const RenderView&, DrawList& world, DrawList& screen) override {
        world.Clear();
        screen.Clear();
    }
    bool SavePng(const std::string& path) override {
        Log::Warning("Screenshot '{}' not written: nothing is painted without a video backend", path);
        return false;
    }
    Color ReadPixel(int, int) override { return Color::Clear(); }
};

class System : public FrameSystem {
public:
    void Render() override { RenderSystem::RenderFrame(); }
    int Order() const override { return 1000; }  // after every producer of the render phase
};

struct State {
    std::unique_ptr<RenderBackend> backend = std::make_unique<NullBackend>();
    RenderView view;
    System system;
    std::string shotPath;
    // -1 means the next rendered frame, 0 or more a frame number.
    long long shotFrame = -2;  // -2: none
    Event<const std::string&, bool> shotEvent;
    long long painted = 0;
    // The time the last turn was scheduled for, which can be earlier than when it really ran.
    std::chrono::steady_clock::time_point lastPace = std::chrono::steady_clock::now();
};
// Made at the first call that needs it; lives for the process, since the frame keeps a pointer to
// its system.
State* g_state = nullptr;
State& S() {
    if (!g_state) {
        g_state = new State();
        Runtime::AddSystem(&g_state->system);
    }
    return *g_state;
}
// The test is "at or past", so a request for frame 100 first looked at in frame 103 is still
// served.
bool ShotDue(const State& s) { return s.shotFrame != -2 && (s.shotFrame == -1 || s.shotFrame <= Time::frameCount()); }

} // namespace

BackendKind RenderSystem::Init(BackendKind kind, int w, int h, const std::string& title) {
    auto& s = S();
    s.backend.reset();
    s.view.pixelWidth = std::max(1, w);
    s.view.pixelHeight = std::max(1, h);
    if (kind != BackendKind::Null) s.backend = MakeSdlBackend(kind, s.view.pixelWidth, s.view.pixelHeight, title);
    // Only a window has this second try; a software target that can't be made ends as the null
    // backend.
    if (!s.backend && kind == BackendKind::Window) {
        Log::Warning("No display for a window; rendering to a software target");
        s.backend = MakeSdlBackend(BackendKind::Software, s.view.pixelWidth, s.view.pixelHeight, title);
    }
    if (!s.backend) s.backend = std::make_unique<NullBackend>();
    return s.backend->kind();
}

BackendKind RenderSystem::InitWithWindow(SDL_Window* window) {
    auto& s = S();
    s.backend.reset();
    if (window) {
        Sdl().GetWindowSize(window, &s.view.pixelWidth, &s.view.pixelHeight);
        s.backend = MakeSdlWindowBackend(window);
    }
    if (!s.backend) s.backend = std::make_unique<NullBackend>();
    return s.backend->kind();
}

void RenderSystem::Shutdown() {
    auto& s = S();
    // Replaced rather than reset, since the frame system stays registered and later frames still
    // call the backend.
    s.backend = std::make_unique<NullBackend>();
}

BackendKind RenderSystem::backend() { return S().backend->kind(); }
RenderBackend* RenderSystem::backendObject() { return S().backend.get(); }
RenderView& RenderSystem::view() { return S().view; }
void RenderSystem::SetView(const RenderView& v) {
    auto& s = S();
    bool resized = v.pixelWidth != s.view.pixelWidth || v.pixelHeight != s.view.pixelHeight;
    s.view = v;
    if (resized) s.backend->Resize(v.pixelWidth, v.pixelHeight);
}

void RenderSystem::RequestScreenshot(std::string path, long long frame) {
    auto& s = S();
    s.shotPath = std::move(path);
    // Any negative frame becomes -1, so a caller's -2 can't be mistaken for "none". A newer
    // request replaces a pending one.
    s.shotFrame = frame < 0 ? -1 : frame;
}
bool RenderSystem::pendingScreenshot() { return S().shotFrame != -2; }
Event<const std::string&, bool>& RenderSystem::screenshotTaken() { return S().shotEvent; }

int RenderSystem::TargetFrameRate() {
    int hz = S().backend->refreshRate();
    if (hz <= 0) hz = 60;
    return std::min(hz, 60);
}

void RenderSystem::PaceFrame() {
    auto& s = S();
    auto frame = std::chrono::microseconds(1000000 / TargetFrameRate());
    auto next = s.lastPace + frame;
    auto now = std::chrono::steady_clock::now();
    if (next > now) std::this_thread::sleep_until(next);
    // After a long stall, start over rather than racing to catch up.
    s.lastPace = next > now - frame ? next : std::chrono::steady_clock::now();
}

long long RenderSystem::paintedFrames() { return S().painted; }

bool RenderSystem::PaintsThisFrame() {
    // Asked by the UI every frame: it starts no render system of its own.
    const State* s = g_state;
    return s && (s->backend->kind() != BackendKind::Null || ShotDue(*s));
}

void RenderSystem::RenderFrame() {
    auto& s = S();
    if (Camera* cam = Camera::main()) {
        RenderView v = s.view;
        v.center = cam->transform().position().xy();
        v.halfHeight = cam->orthographicSize();
        v.background = cam->m_BackgroundColor;
        v.pixelWidth = cam->pixelWidth();
        v.pixelHeight = cam->pixelHeight();
        RenderSystem::SetView(v);
    }
    // Decided once, so that the choice of target, the capture and the save agree even if a
    // callback asks for a screenshot meanwhile.
    bool shotDue = ShotDue(s);
    // Headless: the frame to capture is painted on a software target made for it.
    std::unique_ptr<RenderBackend> parked;
    if (shotDue && s.backend->kind() == BackendKind::Null) {
        if (auto soft = MakeSdlBackend(BackendKind::Software, s.view.pixelWidth, s.view.pixelHeight, "")) {
            parked = std::move(s.backend);
            s.backend = std::move(soft);
        }
    }
    DrawList& world = DrawList::World();
    Bounds viewBounds = s.view.worldBounds();
    // Read after the swap above, so a headless screenshot frame draws and counts as painted.
    bool painting = s.backend->kind() != BackendKind::Null;
    Vec2 px{static_cast<float>(s.view.pixelWidth) / 2, static_cast<float>(s.view.pixelHeight) / 2};
    // Centre and half extents are the same vector: 1280x720 gives (640, 360) for both, covering
    // 0..1280 by 0..720.
    Bounds screenBounds{px, px};
    // Renderers resting out of view stay invisible without being visited.
    const std::vector<Renderer*>& candidates = render_detail::PassCandidates(viewBounds);
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        Renderer* r = candidates[i];
        if (!r) continue;
        bool onScreen = r->drawsOnScreen();
        bool inView = r->cullBounds().Intersects(onScreen ? screenBounds : viewBounds);
        r->SetVisible(inView);  // callbacks may destroy or disable it (its entry then reads null)
        // The entry is read again before `r` is touched, as the callbacks may have freed it.
        // Visibility is set above even when nothing paints, so objects get their callbacks
        // headless too.
        if (!painting || !inView || !candidates[i] || !r->isActiveAndEnabled()) continue;
        r->Draw(onScreen ? DrawList::Screen() : world);
    }
    render_detail::EndPass();
    // Must come before Paint: a window's pixels can't be read back once presented.
    if (shotDue) s.backend->CaptureNextPaint();
    s.backend->Paint(s.view, world, DrawList::Screen());
    world.Clear();
    DrawList::Screen().Clear();
    if (painting) ++s.painted;
    if (shotDue) {
        // Copied because a listener may request another screenshot, which overwrites the stored
        // path while the event still refers to it. For the same reason the request is cleared
        // before the event, not after.
        std::string path = s.shotPath;
        s.shotFrame = -2;
        bool ok = s.backend->SavePng(path);
        if (ok) Log::Info("Screenshot written to {}", path);
        // The null backend returns before listeners run, so they see the usual one; the software
        // target is freed here, after its PNG was saved.
        if (parked) s.backend = std::move(parked);
        s.shotEvent.Raise(path, ok);
    }
}

} // namespace eng
