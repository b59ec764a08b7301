/*
 * Starts the cutscene from either a matching trigger event or the ball's contact; both meet in
 * PlayOnce, whose flag lets just one through.
 */
#include "level/ObjectCutsceneIndependent.h"

#include "engine/scene/GameObject.h"
#include "play/hub/GameController.h"

namespace game {

void ObjectCutsceneIndependent::Start() {
    m_sequencePlayer = GetComponent<eng::CutscenePlayer>();
    m_subs.Add(GameController::triggerEvent, this, &ObjectCutsceneIndependent::OnTrigger);
}

void ObjectCutsceneIndependent::OnTrigger(std::string key, bool state, eng::GameObject*) {
    // Without a key the object ignores trigger events, even one whose key is empty too.
    if (!m_triggerKey.empty() && key == m_triggerKey && state) PlayOnce();
}

void ObjectCutsceneIndependent::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!other.destroyed() && other.gameObject().CompareTag("Player")) PlayOnce();
}

void ObjectCutsceneIndependent::PlayOnce() {
    if (m_played) return;
    m_played = true;
    if (auto* seq = m_sequencePlayer.get()) seq->Play();
}

ENGINE_REGISTER(ObjectCutsceneIndependent)
} // namespace game
