/*
 * Points the zone's virtual camera at the object tagged "camera-follow" on start, then switches
 * that camera's object on when the ball enters and off when it leaves.
 */
#include "level/ObjectCameraPath.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace game {

void ObjectCameraPath::Start() {
    auto* cam = m_virtualCamera.get();
    // Without a camera the zone does nothing; without a tagged object the camera keeps the
    // m_Follow it had.
    if (!cam) return;
    if (eng::GameObject* follow = eng::Scene::FindWithTag("camera-follow")) cam->m_Follow = &follow->transform();
}

void ObjectCameraPath::OnTriggerEnter2D(eng::Collider2D& other) {
    if (other.destroyed() || !other.gameObject().CompareTag("Player")) return;
    if (auto* cam = m_virtualCamera.get()) cam->gameObject().SetActive(true);
}

void ObjectCameraPath::OnTriggerExit2D(eng::Collider2D& other) {
    if (other.destroyed() || !other.gameObject().CompareTag("Player")) return;
    if (auto* cam = m_virtualCamera.get()) cam->gameObject().SetActive(false);
}

ENGINE_REGISTER(ObjectCameraPath)
} // namespace game
