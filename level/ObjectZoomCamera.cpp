#include "level/ObjectZoomCamera.h"

#include "engine/scene/GameObject.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectZoomCamera::OnTriggerEnter2D(eng::Collider2D& other) {
    if (other.destroyed() || !other.gameObject().CompareTag("Player")) return;
    StopRoutine(m_routineZoom);
    m_routineZoom = StartRoutine(IZoom());
}

eng::Routine ObjectZoomCamera::IZoom() {
    co_await eng::Wait::EndOfFrame();
    GameController::ZoomCamera(m_ratio, m_time);
}

void ObjectZoomCamera::OnTriggerExit2D(eng::Collider2D& other) {
    if (other.destroyed() || !other.gameObject().CompareTag("Player")) return;
    // A zoom still waiting for the end of the frame is dropped: a ball gone again in the same
    // frame leaves the view unzoomed.
    StopRoutine(m_routineZoom);
    GameController::ZoomCamera(1, m_time);
}

ENGINE_REGISTER(ObjectZoomCamera)
} // namespace game
