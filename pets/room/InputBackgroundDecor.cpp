/*
 * Turns a press on the background into a world point and sends the pet there, unless the last lock
 * event said that input is locked.
 */
#include "pets/room/InputBackgroundDecor.h"

#include "core/DecorController.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace game {

void InputBackgroundDecor::Awake() {
    m_lockInput = false;
    m_subs.Add(DecorController::updateLockInputEvent, [this](bool lock) { m_lockInput = lock; });
}

eng::Vec2 InputBackgroundDecor::ToWorld(eng::Vec2 screen) const {
    eng::Canvas* canvas = gameObject().GetComponentInParent<eng::Canvas>();
    if (canvas) canvas = canvas->rootCanvas();
    // Without a canvas the screen point is handed back unconverted.
    if (!canvas) return screen;
    const eng::Vec3 w = canvas->ScreenToWorld(screen);
    return {w.x, w.y};
}

void InputBackgroundDecor::OnPointerDown(eng::PointerEventData& e) {
    if (m_lockInput) return;
    DecorController::HandPositionPet(ToWorld(e.position));
}

ENGINE_REGISTER(InputBackgroundDecor)
} // namespace game
