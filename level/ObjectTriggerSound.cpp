/*
 * Plays a clip through one routine, IPlay, whichever way it is started: area messages reach
 * OnAreaStay and OnAreaExit, while key events reach OnTrigger once Start has subscribed in Trigger
 * mode. These handlers set m_currentState and then call StartSound or StopSound. IPlay rereads
 * that state after its waits, so turning the state off ends the loop without stopping the routine
 * by hand.
 */
#include "level/ObjectTriggerSound.h"

#include "core/SoundManager.h"
#include "engine/scene/GameObject.h"
#include "play/hub/GameController.h"

namespace game {

const eng::MessageTable* ObjectTriggerSound::Messages() const {
    static const eng::MessageTable t = eng::MessageTable::Of<ObjectTriggerSound>(
        {{"OnAreaStay", &ObjectTriggerSound::OnAreaStay}, {"OnAreaExit", &ObjectTriggerSound::OnAreaExit}});
    return &t;
}

void ObjectTriggerSound::Start() {
    m_sound = nullptr;
    // A negative count means unlimited starts, because StartSound lowers only positive counts and
    // the handlers refuse only zero; 2 allows two starts.
    m_count = m_activeCount;
    m_currentState = State::Unknown;
    m_lenghtSec = m_audioClip.clip ? static_cast<float>(m_audioClip.clip->length()) : 0.0f;
    if (m_active == ActiveType::Trigger) m_subs.Add(GameController::triggerEvent, this, &ObjectTriggerSound::OnTrigger);
}

void ObjectTriggerSound::OnDestroy() {
    m_subs.Clear();
    if (auto* s = m_sound.get()) s->Stop();
}

void ObjectTriggerSound::UpdateAreaSound() {
    if (auto* area = m_areaCollider.get()) area->gameObject().SetActive(m_active == ActiveType::Area);
}

void ObjectTriggerSound::OnTrigger(std::string key, bool state, eng::GameObject*) {
    if (m_keyTrigger.empty() || key != m_keyTrigger || !m_audioClip.clip) return;
    if (!state) {
        m_currentState = State::Off;
        StopSound();
        return;
    }
    if (m_count == 0) return;
    m_currentState = State::On;
    StartSound();
}

void ObjectTriggerSound::OnAreaStay(eng::Collider2D* other) {
    if (!other || other->destroyed() || !other->gameObject().CompareTag("Player")) return;
    // Stay messages repeat, so state On blocks a restart; it remains On after the last play, and
    // the ball must leave before the sound can start again.
    if (m_count == 0 || m_currentState == State::On || !m_audioClip.clip) return;
    m_currentState = State::On;
    StartSound();
}

void ObjectTriggerSound::OnAreaExit(eng::Collider2D* other) {
    if (!other || other->destroyed() || !other->gameObject().CompareTag("Player")) return;
    if (m_currentState == State::Off) return;
    m_currentState = State::Off;
    StopSound();
}

void ObjectTriggerSound::StartSound() {
    if (m_count > 0) --m_count;
    if (auto* s = m_sound.get()) s->Stop();
    m_sound = nullptr;
    // The old routine may still be waiting from before an off and on; left running, it would see
    // On and play alongside the new one.
    StopRoutine(m_soundRoutine);
    m_soundRoutine = StartRoutine(IPlay());
}

void ObjectTriggerSound::StopSound() {
    if (auto* s = m_sound.get()) s->Stop();
    m_sound = nullptr;
}

eng::Routine ObjectTriggerSound::IPlay() {
    int left = m_loopSoundCount;
    while (true) {
        if (m_currentState != State::On) co_return;
        m_sound = m_soundType == SoundType::Sound3D
                      ? SoundManager::PlaySound3D(m_audioClip.clip, m_radius, false, transform().position().xy())
                      : SoundManager::PlaySound(m_audioClip.clip, false, false, false);
        // Counted after the play has begun, so a loop count of 3 gives three plays, while 0 and
        // the default -1 both give one.
        --left;
        co_await eng::Wait::Seconds(m_lenghtSec);
        StopSound();
        if (m_currentState != State::On || left <= 0) co_return;
        co_await eng::Wait::Seconds(m_timeDelayLoopSound);
    }
}

ENGINE_REGISTER(ObjectTriggerSound)
} // namespace game
