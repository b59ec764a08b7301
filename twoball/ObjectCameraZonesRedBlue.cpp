/*
 * Turns trigger contacts and hand-overs into camera changes. Both zones subscribe to
 * changePlayerEvent in Start and then test their collider's bounds against the ball taking
 * control, because a hand-over moves no ball and so brings no trigger call. One zone switches a
 * camera object on or off; the other asks the hub to zoom, and ratio 1 undoes it.
 */
#include "twoball/ObjectCameraZonesRedBlue.h"

#include "core/MainModel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "play/hub/GameController.h"
#include "twoball/base/PlayerViewRedBlue.h"

namespace game {

namespace {
// Either ball zooms, under control or not.
bool IsBall(eng::Collider2D& other) { return !other.destroyed() && other.gameObject().CompareTag("Player"); }

// A missing area or ball counts as outside, so a hand-over then switches the camera off or zooms
// back to 1.
bool Holds(const eng::Collider2D* area, const eng::GameObject* ball) {
    if (!area || !ball) return false;
    const eng::Vec3 p = ball->transform().position();
    return area->bounds().Contains({p.x, p.y});
}
} // namespace

// ---- virtual-camera zone

void ObjectCameraPathRedBlue::Start() {
    if (auto* cam = m_virtualCamera.get())
        if (eng::GameObject* follow = eng::Scene::FindWithTag("camera-follow")) cam->m_Follow = &follow->transform();
    // Found before subscribing, because OnPlayerChanged reads it.
    m_area = GetComponent<eng::Collider2D>();
    m_subs.Add(GameController::changePlayerEvent, this, &ObjectCameraPathRedBlue::OnPlayerChanged);
}

void ObjectCameraPathRedBlue::Activate(bool on) {
    if (auto* cam = m_virtualCamera.get()) cam->gameObject().SetActive(on);
}

void ObjectCameraPathRedBlue::OnTriggerEnter2D(eng::Collider2D& other) {
    PlayerViewRedBlue* ball = PlayerViewRedBlue::BallOf(other);
    // The idle ball may roll through without touching the camera.
    if (ball && ball->playerType == MainModel::currentPlayer) Activate(true);
}

void ObjectCameraPathRedBlue::OnTriggerExit2D(eng::Collider2D& other) {
    PlayerViewRedBlue* ball = PlayerViewRedBlue::BallOf(other);
    if (ball && ball->playerType == MainModel::currentPlayer) Activate(false);
}

void ObjectCameraPathRedBlue::OnPlayerChanged(PlayerType, eng::GameObject* playerObject) {
    Activate(Holds(m_area.get(), playerObject));
}

// ---- zoom zone

void ObjectZoomCameraRedBlue::Start() {
    m_collider = GetComponent<eng::BoxCollider2D>();
    m_subs.Add(GameController::changePlayerEvent, this, &ObjectZoomCameraRedBlue::OnPlayerChanged);
}

void ObjectZoomCameraRedBlue::OnTriggerEnter2D(eng::Collider2D& other) {
    if (IsBall(other)) GameController::ZoomCamera(m_ratio, m_time);
}

void ObjectZoomCameraRedBlue::OnTriggerExit2D(eng::Collider2D& other) {
    if (IsBall(other)) GameController::ZoomCamera(1, m_time);
}

void ObjectZoomCameraRedBlue::OnPlayerChanged(PlayerType, eng::GameObject* playerObject) {
    // A further hand-over into this zone replaces a wait still pending, so the zoom is asked for
    // once.
    if (Holds(m_collider.get(), playerObject)) {
        // Two frames on, so that the zones that do not hold the ball have zoomed out first.
        StopRoutine(m_zoomRoutine);
        m_zoomRoutine = StartRoutine(IZoom());
        return;
    }
    GameController::ZoomCamera(1, m_time);
}

eng::Routine ObjectZoomCameraRedBlue::IZoom() {
    co_await eng::Wait::Frames(2);
    GameController::ZoomCamera(m_ratio, m_time);
}

ENGINE_REGISTER(ObjectCameraPathRedBlue)
ENGINE_REGISTER(ObjectZoomCameraRedBlue)
} // namespace game
