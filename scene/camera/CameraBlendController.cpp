/*
 * Enabling the object hands its blend time to GameController, and the cutscene's beginFinishEvent
 * may switch the object off. The subscription runs from Awake to OnDestroy, not from enable to
 * disable, so it outlasts each switch-off.
 */
#include "scene/camera/CameraBlendController.h"

#include "engine/scene/GameObject.h"
#include "play/hub/CutSceneController.h"
#include "play/hub/GameController.h"

namespace game {

void CameraBlendController::DeclareFields(eng::FieldSet<CameraBlendController>& f) {
    ENGINE_FIELDS(f, m_blendTime, m_hasToBeDisable);
}


void CameraBlendController::Awake() { m_subs.Add(CutSceneController::beginFinishEvent, this, &CameraBlendController::OnCutsceneEnd); }

void CameraBlendController::OnEnable() { GameController::UpdateBlendTime(m_blendTime); }

void CameraBlendController::OnDestroy() { m_subs.Clear(); }

void CameraBlendController::OnCutsceneEnd() {
    if (m_hasToBeDisable) gameObject().SetActive(false);
}

ENGINE_REGISTER(CameraBlendController)
} // namespace game
