/*
 * Queues pointer input and turns it into enter, exit, press, click and drag calls on UI objects.
 * The injection calls, made directly or from SDL events, only append to a queue; the first of them
 * registers a frame system whose input phase runs Process, which drains the queue in arrival order
 * through Deliver. One static state holds the queue and a record per pointer id, so a press is
 * remembered until its release, however many frames lie between. The hover and pointer queries
 * read those records and therefore show the last delivered event, not what is still queued.
 */
#include "engine/ui/EventSystem.h"

#include "engine/base/Log.h"
#include "engine/render/camera/ScreenMetrics.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

#include <SDL2/SDL_events.h>
#include <deque>

namespace eng {
namespace {
enum class InputKind { Down, Move, Up };
// The position stays in window pixels, y down; Deliver flips it only when the event is handled.
struct Input {
    InputKind kind;
    int id;
    Vec2 window;
};
// The Refs are the lasting record of which objects are involved; the raw pointers inside data are
// only copies that Refresh takes from them.
struct PointerState {
    PointerEventData data;
    Ref<GameObject> enter, press, drag, raw;
    bool pressed = false;
};
struct EsState {
    std::deque<Input> queue;
    std::map<int, PointerState> pointers;
    float dragThreshold = 10;
    bool inputEnabled = true;
};
EsState& S() {
    static EsState s;
    return s;
}

class InputSystem final : public FrameSystem {
public:
    void SampleInput() override { EventSystem::Process(); }
};
// The static initializer runs once, so the system is added a single time however many events
// arrive.
void EnsureEventSystem() {
    static InputSystem* sys = [] {
        auto* s = new InputSystem();
        Runtime::AddSystem(s);
        return s;
    }();
    (void)sys;
}

void Enqueue(InputKind k, int id, Vec2 p) {
    EnsureEventSystem();
    // A NaN stored as the pointer's position would also spoil the delta of the event after it.
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
        Log::Warning("Pointer {} at a non-finite position ignored", id);
        return;
    }
    S().queue.push_back({k, id, p});
}

// Must run after a Ref changes and before data goes to a handler or caller, or they see outdated
// objects.
void Refresh(PointerState& ps) {
    ps.data.pointerEnter = ps.enter.get();
    ps.data.pointerPress = ps.press.get();
    ps.data.pointerDrag = ps.drag.get();
    ps.data.rawPointerPress = ps.raw.get();
}

// Compares the objects that answer, not the ones hit: going from a button's icon to its label
// changes enter but calls nobody. The new object is recorded before the calls, and exit comes
// before enter. A null hit means the pointer left everything.
void UpdateHover(PointerState& ps, GameObject* hit) {
    GameObject* old = ps.enter.get();
    if (old == hit) return;
    GameObject* oldHandler = ExecuteEvents::GetEventHandler<IPointerExitHandler>(old);
    GameObject* newHandler = ExecuteEvents::GetEventHandler<IPointerEnterHandler>(hit);
    ps.enter = hit;
    Refresh(ps);
    // Moving between parts of one button is no exit.
    if (oldHandler && oldHandler != newHandler) ExecuteEvents::Execute<IPointerExitHandler>(oldHandler, ps.data, &IPointerExitHandler::OnPointerExit);
    if (newHandler && newHandler != oldHandler)
        ExecuteEvents::Execute<IPointerEnterHandler>(newHandler, ps.data, &IPointerEnterHandler::OnPointerEnter);
}

void Deliver(const Input& in) {
    auto& s = S();
    // The first event of an id creates its record.
    PointerState& ps = s.pointers[in.id];
    // Window y runs down, screen y up: at height 1080, window y 100 becomes 980.
    Vec2 pos{in.window.x, static_cast<float>(ScreenMetrics::height()) - in.window.y};
    ps.data.pointerId = in.id;
    // Needs the previous position, so it comes before the overwrite below.
    ps.data.delta = pos - ps.data.position;
    ps.data.position = pos;
    Graphic* top = EventSystem::RaycastTop(pos);
    GameObject* hit = top ? &top->gameObject() : nullptr;
    ps.data.hitGraphic = top;
    Refresh(ps);

    switch (in.kind) {
    case InputKind::Down: {
        if (ps.pressed) return;  // a second down without an up: keep the first press
        // A finger may land far from where it last lifted; that jump is no movement.
        ps.data.delta = {};
        UpdateHover(ps, hit);
        ps.pressed = true;
        ps.data.pressPosition = pos;
        ps.data.eligibleForClick = true;
        ps.data.dragging = false;
        // Set anew for each press, before OnInitializePotentialDrag, where a handler can clear it
        // to have the drag begin at the first move.
        ps.data.useDragThreshold = true;
        ps.raw = hit;
        GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, ps.data, &IPointerDownHandler::OnPointerDown);
        // An object that answers clicks but not presses still becomes the press target, which the
        // release needs for a click.
        if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
        ps.press = press;
        ps.drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
        Refresh(ps);
        if (GameObject* d = ps.drag.get())
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(d, ps.data, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
        break;
    }
    case InputKind::Move: {
        UpdateHover(ps, hit);
        if (!ps.pressed) return;
        GameObject* drag = ps.drag.get();
        // With the threshold at 10, a press at (100, 100) and a move to (106, 108) is a distance
        // of exactly 10 and starts the drag.
        if (drag && !ps.data.dragging &&
            (!ps.data.useDragThreshold || Vec2::Distance(ps.data.pressPosition, pos) >= s.dragThreshold)) {
            ExecuteEvents::Execute<IBeginDragHandler>(drag, ps.data, &IBeginDragHandler::OnBeginDrag);
            // Set after the call, so OnBeginDrag still sees dragging as false.
            ps.data.dragging = true;
            // A drag is no click; whoever was pressed (if not the dragged one) is released.
            if (GameObject* press = ps.press.get(); press && press != drag)
                ExecuteEvents::Execute<IPointerUpHandler>(press, ps.data, &IPointerUpHandler::OnPointerUp);
            ps.data.eligibleForClick = false;
            // With no press target left, the release sends neither OnPointerUp nor a click, only
            // OnEndDrag.
            ps.press.reset();
            Refresh(ps);
        }
        // The move that starts a drag also delivers its first OnDrag. The Ref is read again
        // because OnBeginDrag may have destroyed the object.
        if (ps.data.dragging && ps.drag) ExecuteEvents::Execute<IDragHandler>(ps.drag.get(), ps.data, &IDragHandler::OnDrag);
        break;
    }
    case InputKind::Up: {
        if (!ps.pressed) return;
        if (GameObject* press = ps.press.get()) {
            ExecuteEvents::Execute<IPointerUpHandler>(press, ps.data, &IPointerUpHandler::OnPointerUp);
            // A click needs the release to resolve to the pressed object, so pressing one child of
            // a button and releasing over another still counts.
            GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
            if (press == clickHandler && ps.data.eligibleForClick) {
                double now = Time::unscaledTime();
                // Clicks at 5.0, 5.2 and 5.6 seconds count 1, 2, 1: only a gap under 0.3 continues
                // the series.
                ps.data.clickCount = now - ps.data.clickTime < 0.3 ? ps.data.clickCount + 1 : 1;
                ps.data.clickTime = now;
                ExecuteEvents::Execute<IPointerClickHandler>(press, ps.data, &IPointerClickHandler::OnPointerClick);
            }
        }
        // Goes to the dragged object wherever the pointer is now.
        if (GameObject* d = ps.drag.get(); d && ps.data.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(d, ps.data, &IEndDragHandler::OnEndDrag);
        ps.pressed = false;
        ps.data.dragging = false;
        ps.data.eligibleForClick = false;
        ps.press.reset();
        ps.drag.reset();
        ps.raw.reset();
        // A lifted finger leaves whatever it was over.
        UpdateHover(ps, nullptr);
        break;
    }
    }
}
} // namespace

void EventSystem::PointerDown(int id, Vec2 p) { Enqueue(InputKind::Down, id, p); }
void EventSystem::PointerMove(int id, Vec2 p) { Enqueue(InputKind::Move, id, p); }
void EventSystem::PointerUp(int id, Vec2 p) { Enqueue(InputKind::Up, id, p); }

void EventSystem::HandleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // SDL also reports touches as mouse events under this id; letting them in would deliver
        // one touch twice, as pointer 0 and as a finger.
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
            PointerDown(0, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
            PointerUp(0, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) PointerMove(0, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
        // SDL gives finger positions as fractions of the window: 0.5 at width 1920 is pixel 960.
        Vec2 p{e.tfinger.x * ScreenMetrics::width(), e.tfinger.y * ScreenMetrics::height()};
        // Keeps 0 for the mouse: finger 0 becomes 1, finger 1234 becomes 235.
        int id = 1 + static_cast<int>(e.tfinger.fingerId % 1000);
        if (e.type == SDL_FINGERDOWN) PointerDown(id, p);
        else if (e.type == SDL_FINGERUP) PointerUp(id, p);
        else PointerMove(id, p);
        break;
    }
    default: break;
    }
}

void EventSystem::Process() {
    auto& s = S();
    if (s.queue.empty()) return;
    Canvas::ForceUpdateCanvases();  // hits use this frame's layout
    while (!s.queue.empty()) {
        // Copied and popped before delivery, so a handler may queue more input; this same loop
        // then delivers it.
        Input in = s.queue.front();
        s.queue.pop_front();
        Deliver(in);
    }
}

// Calls no exit, up or end-drag handlers, and leaves the drag threshold as it was.
void EventSystem::Reset() {
    S().queue.clear();
    S().pointers.clear();
    S().inputEnabled = true;
}

Graphic* EventSystem::RaycastTop(Vec2 screenPoint) {
    // With input off, the next event of a hovering pointer hits nothing and so sends the exit. A
    // drag under way still gets OnDrag, which goes to the remembered object.
    if (!S().inputEnabled) return nullptr;
    auto hits = Canvas::RaycastAll(screenPoint);
    return hits.empty() ? nullptr : hits.front();
}

bool EventSystem::IsPointerOverGameObject(int id) {
    auto it = S().pointers.find(id);
    return it != S().pointers.end() && it->second.enter.get() != nullptr;
}

// Null for an id that has had no event since the last Reset. Map entries do not move, so the
// result stays usable until Reset clears them.
const PointerEventData* EventSystem::pointer(int id) {
    auto it = S().pointers.find(id);
    if (it == S().pointers.end()) return nullptr;
    Refresh(it->second);
    return &it->second.data;
}

float EventSystem::pixelDragThreshold() { return S().dragThreshold; }
// Negative values become 0, where any move after a press starts a drag.
void EventSystem::setPixelDragThreshold(float px) { S().dragThreshold = std::max(0.0f, px); }
void EventSystem::SetInputEnabled(bool on) { S().inputEnabled = on; }
bool EventSystem::inputEnabled() { return S().inputEnabled; }

} // namespace eng
