#pragma once
// Pointer input for the UI. Pointers (touches; the mouse acts as touch 0) are fed in with an id
// and a window pixel position (y down from the top-left, as the window reports them); at the next
// input phase each goes to the top-most raycast target under it, and the events bubble up to the
// first object that answers them.
#include "engine/base/Math.h"
#include "engine/event/Event.h"

#include <map>
#include <vector>

union SDL_Event;

namespace eng {

class GameObject;
class Graphic;

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;        // screen pixels, y up
    Vec2 delta;           // since the last event of this pointer
    Vec2 pressPosition;
    double clickTime = 0;
    int clickCount = 0;
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;
    GameObject* pointerEnter = nullptr;     // under the pointer now
    GameObject* pointerPress = nullptr;     // received the press
    GameObject* pointerDrag = nullptr;      // receives the drag
    GameObject* rawPointerPress = nullptr;  // hit at press, answering or not
    Graphic* hitGraphic = nullptr;
};

class IPointerEnterHandler { public: virtual ~IPointerEnterHandler() = default; virtual void OnPointerEnter(PointerEventData&) = 0; };
class IPointerExitHandler { public: virtual ~IPointerExitHandler() = default; virtual void OnPointerExit(PointerEventData&) = 0; };
class IPointerDownHandler { public: virtual ~IPointerDownHandler() = default; virtual void OnPointerDown(PointerEventData&) = 0; };
class IPointerUpHandler { public: virtual ~IPointerUpHandler() = default; virtual void OnPointerUp(PointerEventData&) = 0; };
class IPointerClickHandler { public: virtual ~IPointerClickHandler() = default; virtual void OnPointerClick(PointerEventData&) = 0; };
class IInitializePotentialDragHandler { public: virtual ~IInitializePotentialDragHandler() = default; virtual void OnInitializePotentialDrag(PointerEventData&) = 0; };
class IBeginDragHandler { public: virtual ~IBeginDragHandler() = default; virtual void OnBeginDrag(PointerEventData&) = 0; };
class IDragHandler { public: virtual ~IDragHandler() = default; virtual void OnDrag(PointerEventData&) = 0; };
class IEndDragHandler { public: virtual ~IEndDragHandler() = default; virtual void OnEndDrag(PointerEventData&) = 0; };

// Calls a handler kind on the components of one object, or finds who answers up the parents.
class ExecuteEvents {
public:
    template <typename H> static bool Execute(GameObject* go, PointerEventData& data, void (H::*fn)(PointerEventData&));
    template <typename H> static GameObject* GetEventHandler(GameObject* go);
    template <typename H> static GameObject* ExecuteHierarchy(GameObject* go, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
        GameObject* target = GetEventHandler<H>(go);
        if (target) Execute<H>(target, data, fn);
        return target;
    }
};

class EventSystem {
public:
    // Injection (tests, the window's mouse and touches). Window pixels, y down.
    static void PointerDown(int id, Vec2 windowPixel);
    static void PointerMove(int id, Vec2 windowPixel);
    static void PointerUp(int id, Vec2 windowPixel);
    // Mouse buttons and motion as touch 0, finger events as touches 1 and up.
    static void HandleSdlEvent(const SDL_Event& e);

    // Delivers what was injected; the frame's input phase calls this.
    static void Process();
    // Drops every pointer and queued input (scene changes, tests).
    static void Reset();

    // The top-most raycast target under a screen point (y up), or none.
    static Graphic* RaycastTop(Vec2 screenPoint);
    static bool IsPointerOverGameObject(int id = 0);
    static const PointerEventData* pointer(int id);

    // Pixels a pointer may travel before a press becomes a drag.
    static float pixelDragThreshold();
    static void setPixelDragThreshold(float px);
    // While false, pointers reach nothing (a full-screen lock during transitions).
    static void SetInputEnabled(bool on);
    static bool inputEnabled();
};

} // namespace eng

#include "engine/scene/GameObject.h"

namespace eng {
template <typename H> bool ExecuteEvents::Execute(GameObject* go, PointerEventData& data, void (H::*fn)(PointerEventData&)) {
    if (!go || !go->activeInHierarchy()) return false;
    std::vector<H*> handlers;
    for (auto& c : go->components())
        if (!c->destroyed() && c->isEnabled())
            if (auto* h = dynamic_cast<H*>(c.get())) handlers.push_back(h);
    Ref<GameObject> alive = go;
    for (H* h : handlers) {
        if (!alive) break;  // a handler destroyed the object
        (h->*fn)(data);
    }
    return !handlers.empty();
}

template <typename H> GameObject* ExecuteEvents::GetEventHandler(GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent()) {
        GameObject& g = t->gameObject();
        for (auto& c : g.components())
            if (!c->destroyed() && c->isEnabled() && dynamic_cast<H*>(c.get())) return &g;
    }
    return nullptr;
}
} // namespace eng
