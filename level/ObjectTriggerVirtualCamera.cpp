/*
 * Sends the game's virtual camera after a movable target, slides that target to m_positionCamera,
 * then hands the view back to the player. Area entry and key events both go through Move, and
 * BackToBall is the way back for area exit, key events and the IRevert timer. Move and BackToBall
 * each call Reset, which leaves no tween, no pending revert, the target at this object's position
 * and the camera object hidden.
 */
#include "level/ObjectTriggerVirtualCamera.h"

#include "core/SoundManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectTriggerVirtualCamera::Awake() { m_subs.Add(GameController::triggerEvent, this, &ObjectTriggerVirtualCamera::OnTrigger); }

void ObjectTriggerVirtualCamera::Start() {
    m_player = eng::Scene::FindWithTag("Player");
    m_movingCamera = false;
    m_loopCount = m_activeState == StateActive::Counter ? m_loopCounter : -1;
    if (auto* cam = m_objectVirtualCamera.get()) {
        cam->transform().setPosition(m_positionCamera);
        cam->SetActive(false);
    }
}

void ObjectTriggerVirtualCamera::OnDestroy() {
    m_subs.Clear();
    // The completion callback captures this, so the tween must not outlive the component.
    m_tweener.Kill();
}

void ObjectTriggerVirtualCamera::OnTriggerEnter2D(eng::Collider2D& other) {
    if (other.destroyed() || !other.gameObject().CompareTag("Player") || locked() || m_movingCamera) return;
    m_movingCamera = true;
    Move();
}

void ObjectTriggerVirtualCamera::OnTriggerExit2D(eng::Collider2D& other) {
    // There is no locked() check here: the last counted pan has already used up the count, and
    // leaving must still bring the view back.
    if (other.destroyed() || !other.gameObject().CompareTag("Player") || !m_movingCamera) return;
    m_movingCamera = false;
    BackToBall();
}

void ObjectTriggerVirtualCamera::OnTrigger(std::string key, bool state, eng::GameObject*) {
    if (m_keyTrigger.empty() || key != m_keyTrigger || locked()) return;
    if (state) Move();
    else BackToBall();
}

void ObjectTriggerVirtualCamera::BackToBall() {
    if (auto* ball = m_player.get()) GameController::UpdateTargetVirtualCamera(ball);
    Reset();
}

void ObjectTriggerVirtualCamera::Move() {
    Reset();
    eng::GameObject* target = m_target.get();
    if (target) GameController::UpdateTargetVirtualCamera(target);
    --m_loopCount;
    auto arrive = [this] {
        if (m_audioClip.clip) SoundManager::PlaySound(m_audioClip.clip, m_loop, false, false);
        if (auto* cam = m_objectVirtualCamera.get()) cam->SetActive(true);
        if (m_isRevertCameraMain) m_revertRoutine = StartRoutine(IRevert());
    };
    // With no target there is nothing to slide, so the arrival steps run at once.
    if (!target) {
        arrive();
        return;
    }
    m_tweener = eng::DOMove(target->transform(), m_positionCamera, m_timeMove).SetEase(eng::Ease::Linear).OnComplete(arrive);
}

eng::Routine ObjectTriggerVirtualCamera::IRevert() {
    co_await eng::Wait::Seconds(m_timeDelayRevertCameraMain);
    // Cleared before the return, so a later exit does not send the view back a second time.
    m_movingCamera = false;
    BackToBall();
}

void ObjectTriggerVirtualCamera::Reset() {
    m_tweener.Kill();
    if (auto* target = m_target.get()) target->transform().setPosition(transform().position());
    StopRoutine(m_revertRoutine);
    if (auto* cam = m_objectVirtualCamera.get()) cam->SetActive(false);
}

ENGINE_REGISTER(ObjectTriggerVirtualCamera)
} // namespace game
