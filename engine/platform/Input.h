#pragma once
// Keys, pointers and touches, sampled once a frame. Every source (the SDL window, a scripted-input
// file, a test) pushes events into one queue; the frame's input phase applies them, so a key pushed
// now reads as down in the next frame's Update. The mouse acts as a touch (pointer 0).
// Pointer positions are screen pixels with the origin at the lower-left corner.
#include "engine/base/Math.h"
#include "engine/event/Event.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class PointerPhase { Down, Move, Up };

struct PointerEvent {
    int id = 0;
    PointerPhase phase = PointerPhase::Down;
    Vec2 position;
};

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position;
    Vec2 deltaPosition;
    TouchPhase phase = TouchPhase::Began;
};

struct InputEvent {
    enum class Kind { KeyDown, KeyUp, Pointer, Pause, Resume, Quit };
    Kind kind = Kind::KeyDown;
    std::string key;       // KeyDown / KeyUp
    PointerEvent pointer;  // Pointer
};

class Input {
public:
    // Key names: "LeftArrow", "RightArrow", "UpArrow", "DownArrow", "Space", "Return", "Escape",
    // "Backspace", "Tab", "LeftShift", "A".."Z", "Alpha0".."Alpha9", "F1".."F12".
    static bool GetKey(std::string_view name);      // held
    static bool GetKeyDown(std::string_view name);  // went down this frame
    static bool GetKeyUp(std::string_view name);    // went up this frame
    static bool IsKnownKey(std::string_view name);

    // Pointer 0 (the mouse, or the first finger).
    static bool GetMouseButton(int button = 0);
    static bool GetMouseButtonDown(int button = 0);
    static bool GetMouseButtonUp(int button = 0);
    static Vec2 mousePosition();

    // Pointers now on the screen (touches that ended this frame are still listed, as Ended).
    static int touchCount();
    static const std::vector<Touch>& touches();

    // Every pointer change as it is applied (the UI event system listens here).
    static Event<const PointerEvent&>& pointerEvent();
    // Set by a quit request (window closed, scripted "quit"); the app decides what to do.
    static bool quitRequested();

    // Queues an event for the next sample. Main thread.
    static void Push(InputEvent e);
    static void PushKey(std::string_view name, bool down);
    static void PushPointer(int id, PointerPhase phase, Vec2 position);

    // The frame's input phase: forgets last frame's down/up, reads the window (when there is one)
    // and the script, then applies the queue. Pause and resume go to Runtime::ApplicationPause, once
    // each way (focus loss and minimising together are one pause).
    static void Sample();
    // Adds the input system to the frame (idempotent).
    static void Install();
    // Clears every key, pointer and queued event.
    static void Reset();
};

} // namespace eng
