/*
 * Turns SDL window events and pushed or scripted events into per-frame key, touch and mouse state
 * held in one static InputState. Once a frame Sample drops last frame's edges, gathers new events
 * into the queue through PollWindow and ScriptedInput::Feed, then applies them in arrival order,
 * with ApplyPointer doing the pointer part. The Get functions only read that state, so their
 * answers hold until the next Sample or Reset. The state has no lock, so pushing, sampling and
 * reading belong on one thread.
 */
#include "engine/platform/Input.h"
#include "engine/base/SdlApi.h"

#include "engine/base/Log.h"
#include "engine/platform/Device.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/scene/Runtime.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <map>
#include <set>

namespace eng {
namespace {

// held lasts across frames, while down and up carry one frame's edges and are emptied by the next
// Sample. A key in down is also in held for that whole frame, because an early release waits in
// lateUps.
struct InputState {
    std::set<std::string, std::less<>> held, down, up;
    std::vector<std::string> lateUps;  // releases of keys tapped within one frame, applied next frame
    std::vector<Touch> touches;
    std::vector<InputEvent> queue;
    Vec2 mouse;
    bool quit = false;
    bool appPaused = false;  // several window events mean one pause
    std::map<SDL_FingerID, int> fingerIds;  // SDL finger -> pointer id (1 and up; 0 is the mouse)
};
InputState& inputState() {
    static InputState s;
    return s;
}

// Bridges the frame loop to the static Input functions and keeps no state of its own.
class InputSystem : public FrameSystem {
public:
    void SampleInput() override { Input::Sample(); }
    // A new run starts with nothing held, nothing queued and no script (its times were for the old clock).
    void OnReset() override {
        Input::Reset();
        ScriptedInput::Clear();
    }
    // A low number beside the preference store's 1000, which is there to run last, so input is
    // sampled ahead of higher-ordered systems.
    int Order() const override { return -100; }
};

// The names KeyName can return, built on first use. A key added there has to be added here too, or
// IsKnownKey denies a key the window delivers. The transparent std::less<> lets a string_view be
// looked up without building a string.
const std::set<std::string, std::less<>>& KnownKeys() {
    static const std::set<std::string, std::less<>> keys = [] {
        std::set<std::string, std::less<>> k = {"LeftArrow", "RightArrow", "UpArrow", "DownArrow", "Space", "Return",
                                                "Escape", "Backspace", "Tab", "LeftShift", "RightShift",
                                                "LeftControl", "RightControl"};
        for (char c = 'A'; c <= 'Z'; ++c) k.insert(std::string(1, c));
        for (int d = 0; d <= 9; ++d) k.insert("Alpha" + std::to_string(d));
        for (int f = 1; f <= 12; ++f) k.insert("F" + std::to_string(f));
        return k;
    }();
    return keys;
}

// Gives an empty name for a key that is not tracked, which PollWindow then drops.
std::string KeyName(SDL_Keycode k) {
    switch (k) {
    case SDLK_LEFT: return "LeftArrow";
    case SDLK_RIGHT: return "RightArrow";
    case SDLK_UP: return "UpArrow";
    case SDLK_DOWN: return "DownArrow";
    case SDLK_SPACE: return "Space";
    case SDLK_RETURN: return "Return";
    case SDLK_ESCAPE: return "Escape";
    case SDLK_BACKSPACE: return "Backspace";
    case SDLK_TAB: return "Tab";
    case SDLK_LSHIFT: return "LeftShift";
    case SDLK_RSHIFT: return "RightShift";
    case SDLK_LCTRL: return "LeftControl";
    case SDLK_RCTRL: return "RightControl";
    default: break;
    }
    // Letter and digit keycodes are ASCII and F1 to F12 are consecutive, so an offset gives the
    // name: SDLK_d is 3 past SDLK_a, and 'A' + 3 is "D".
    if (k >= SDLK_a && k <= SDLK_z) return std::string(1, static_cast<char>('A' + (k - SDLK_a)));
    if (k >= SDLK_0 && k <= SDLK_9) return "Alpha" + std::to_string(k - SDLK_0);
    if (k >= SDLK_F1 && k <= SDLK_F12) return "F" + std::to_string(k - SDLK_F1 + 1);
    return {};
}

// SDL's window has y down from the top; the game's screen space has y up from the bottom.
Vec2 FromWindow(int x, int y) {
    int h = Device::screenHeight();
    // The window with the mouse gives the height its coordinates are measured in; Device's height
    // stands in when there is no such window or its height is 0. With a height of 720, y = 100
    // becomes 620.
    if (SDL_Window* w = Sdl().GetMouseFocus()) {
        int ww = 0, wh = 0;
        Sdl().GetWindowSize(w, &ww, &wh);
        if (wh > 0) h = wh;
    }
    return {static_cast<float>(x), static_cast<float>(h - y)};
}

void PollWindow() {
    // Nothing to poll in a run that never opened SDL (headless): no window, no events.
    if (!SdlOpened() || !Sdl().WasInit(SDL_INIT_VIDEO)) return;
    SDL_Event e;
    auto& s = inputState();
    while (Sdl().PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT: Input::Push({InputEvent::Kind::Quit, {}, {}}); break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // SDL repeats the key-down event while a key is held; only the real press and release
            // are queued.
            if (e.key.repeat) break;
            std::string name = KeyName(e.key.keysym.sym);
            if (!name.empty()) Input::PushKey(name, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // SDL also makes mouse events out of touches; dropping those keeps a finger from
            // acting as pointer 0 as well as under its own id.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            Input::PushPointer(0, e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                               FromWindow(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Input::PushPointer(0, PointerPhase::Move, FromWindow(e.motion.x, e.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int id;
            auto it = s.fingerIds.find(e.tfinger.fingerId);
            if (it != s.fingerIds.end()) id = it->second;
            else {
                id = 1;
                // A new finger takes one more than the highest id in use: with 1 and 3 down the
                // next is 4. Numbering starts at 1 again once all fingers are up.
                for (auto& [f, used] : s.fingerIds) id = std::max(id, used + 1);
                s.fingerIds[e.tfinger.fingerId] = id;
            }
            // The id is already copied, so the Up event below still carries it.
            if (e.type == SDL_FINGERUP) s.fingerIds.erase(e.tfinger.fingerId);
            // SDL gives finger positions as fractions with y down: on a 1280x720 screen (0.25,
            // 0.75) becomes (320, 180).
            Vec2 p{e.tfinger.x * static_cast<float>(Device::screenWidth()),
                   (1.0f - e.tfinger.y) * static_cast<float>(Device::screenHeight())};
            Input::PushPointer(id, e.type == SDL_FINGERDOWN ? PointerPhase::Down
                                   : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                            : PointerPhase::Move, p);
            break;
        }
        case SDL_APP_WILLENTERBACKGROUND: Input::Push({InputEvent::Kind::Pause, {}, {}}); break;
        case SDL_APP_DIDENTERFOREGROUND: Input::Push({InputEvent::Kind::Resume, {}, {}}); break;
        // A size change goes straight to Device instead of the queue, so it is set before any
        // event of this frame is applied.
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                Input::Push({InputEvent::Kind::Pause, {}, {}});
            else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                Input::Push({InputEvent::Kind::Resume, {}, {}});
            else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                Device::SetScreenSize(e.window.data1, e.window.data2);
            break;
        default: break;
        }
    }
}

// Ended touches are skipped, so a pointer that lifts and lands again within one frame gets a
// second entry instead of reviving the first. The pointer returned is good only until the touch
// list next changes.
Touch* FindTouch(int id) {
    for (auto& t : inputState().touches)
        if (t.fingerId == id && t.phase != TouchPhase::Ended) return &t;
    return nullptr;
}

void ApplyPointer(const PointerEvent& p) {
    auto& s = inputState();
    Touch* t = FindTouch(p.id);
    switch (p.phase) {
    case PointerPhase::Down:
        if (t) {  // a second down without an up: treat it as a move
            t->deltaPosition = p.position - t->position;
            t->position = p.position;
        } else {
            s.touches.push_back(Touch{p.id, p.position, {}, TouchPhase::Began});
        }
        break;
    case PointerPhase::Move:
        if (t) {
            // Several moves can arrive in one frame, so deltas add up: from x = 10, moves to 14
            // and 20 give 4 + 6 = 10.
            t->deltaPosition += p.position - t->position;
            t->position = p.position;
            // Began survives moves in the same frame, or GetMouseButtonDown would miss the press.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
        }
        break;
    case PointerPhase::Up:
        if (t) {
            t->deltaPosition += p.position - t->position;
            t->position = p.position;
            // The entry stays listed for this frame; the next Sample removes it.
            t->phase = TouchPhase::Ended;
        }
        break;
    }
    // Done even without a touch, so a mouse moving with no button pressed still updates
    // mousePosition. Listeners are called last and see the state with this event applied.
    if (p.id == 0) s.mouse = p.position;
    Input::pointerEvent().Raise(p);
}

} // namespace

bool Input::GetKey(std::string_view n) { return inputState().held.count(n) > 0; }
bool Input::GetKeyDown(std::string_view n) { return inputState().down.count(n) > 0; }
bool Input::GetKeyUp(std::string_view n) { return inputState().up.count(n) > 0; }
bool Input::IsKnownKey(std::string_view n) { return KnownKeys().count(n) > 0; }

bool Input::GetMouseButton(int b) {
    if (b != 0) return false;
    // The last entry for pointer 0 decides. After an up and a new down in one frame the list holds
    // an Ended entry followed by a Began one, and the button counts as held.
    const Touch* t = nullptr;
    for (auto& x : inputState().touches)
        if (x.fingerId == 0) t = &x;
    return t && t->phase != TouchPhase::Ended;
}
bool Input::GetMouseButtonDown(int b) {
    if (b != 0) return false;
    for (auto& x : inputState().touches)
        if (x.fingerId == 0 && x.phase == TouchPhase::Began) return true;
    return false;
}
bool Input::GetMouseButtonUp(int b) {
    if (b != 0) return false;
    for (auto& x : inputState().touches)
        if (x.fingerId == 0 && x.phase == TouchPhase::Ended) return true;
    return false;
}
Vec2 Input::mousePosition() { return inputState().mouse; }

int Input::touchCount() { return static_cast<int>(inputState().touches.size()); }
const std::vector<Touch>& Input::touches() { return inputState().touches; }

Event<const PointerEvent&>& Input::pointerEvent() {
    static Event<const PointerEvent&> e;
    return e;
}
bool Input::quitRequested() { return inputState().quit; }

void Input::Push(InputEvent e) { inputState().queue.push_back(std::move(e)); }
void Input::PushKey(std::string_view name, bool down) {
    Push({down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, std::string(name), {}});
}
void Input::PushPointer(int id, PointerPhase phase, Vec2 position) {
    Push({InputEvent::Kind::Pointer, {}, PointerEvent{id, phase, position}});
}

void Input::Sample() {
    auto& s = inputState();
    s.down.clear();
    s.up.clear();
    // Ended touches go before the phases are reset, or the loop below would turn them into
    // Stationary ones that stay listed.
    std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (auto& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    // Last frame's taps let go before new events are applied, so the same key can go down again in
    // this frame.
    for (auto& key : s.lateUps)
        if (s.held.erase(key)) s.up.insert(key);
    s.lateUps.clear();
    PollWindow();
    ScriptedInput::Feed();
    std::vector<InputEvent> q;
    // The queue is emptied before it is applied: an event pushed by a pointer listener or a pause
    // handler waits for the next Sample and cannot disturb the loop.
    q.swap(s.queue);
    for (auto& e : q) {
        switch (e.kind) {
        case InputEvent::Kind::KeyDown:
            // A KeyDown for a key already held makes no new edge.
            if (s.held.insert(e.key).second) s.down.insert(e.key);
            // A new press cancels a waiting release: down, up, down within one frame leaves the
            // key held.
            std::erase(s.lateUps, e.key);
            break;
        case InputEvent::Kind::KeyUp:
            // A tap shorter than a frame still holds its key for this frame; it lets go in the next.
            if (s.down.count(e.key)) {
                if (s.held.count(e.key) && std::find(s.lateUps.begin(), s.lateUps.end(), e.key) == s.lateUps.end())
                    s.lateUps.push_back(e.key);
            } else if (s.held.erase(e.key)) {
                s.up.insert(e.key);
            }
            break;
        case InputEvent::Kind::Pointer: ApplyPointer(e.pointer); break;
        case InputEvent::Kind::Pause:
        case InputEvent::Kind::Resume: {
            bool pause = e.kind == InputEvent::Kind::Pause;
            // A Resume with no pause before it is dropped too, since the flag starts false.
            if (pause == s.appPaused) break;
            s.appPaused = pause;
            Runtime::ApplicationPause(pause);
            break;
        }
        // Stays set until Reset.
        case InputEvent::Kind::Quit: s.quit = true; break;
        }
    }
}

void Input::Install() {
    // Static because Runtime is handed its address, which has to outlive this call.
    static InputSystem system;
    Runtime::AddSystem(&system);
}

// Touches vanish without an Ended phase or an Up event. A finger still on the screen gets a new id
// at its next motion and, having no touch entry, only raises pointerEvent until it is pressed
// again.
void Input::Reset() {
    auto& s = inputState();
    s.held.clear();
    s.down.clear();
    s.up.clear();
    s.touches.clear();
    s.queue.clear();
    s.lateUps.clear();
    s.fingerIds.clear();
    s.mouse = {};
    s.quit = false;
    s.appPaused = false;
}

} // namespace eng
