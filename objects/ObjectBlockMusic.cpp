/*
 * Turns ball contacts into a sound, a skeleton animation and messages to the rest of the game. An
 * enter plays a push-down clip and may send the trigger key; an exit plays the push-up clip, whose
 * completion starts the looping idle. A block without a valid skeleton still plays its sound and
 * raises its events.
 */
#include "objects/ObjectBlockMusic.h"

#include "core/SoundManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "play/hub/GameController.h"
#include "play/ball/PlayerMovement.h"

namespace game {

bool ObjectBlockMusic::IsBall(eng::Collider2D& c) {
    // The tag alone is not enough: an object tagged Player but without PlayerMovement does not
    // press the block.
    return !c.destroyed() && c.gameObject().CompareTag("Player") && c.gameObject().GetComponent<PlayerMovement>();
}

void ObjectBlockMusic::OnTriggerEnter2D(eng::Collider2D& other) {
    if (!IsBall(other)) return;
    ++presses_;
    s_contactEvent.Raise(true);
    SoundManager::PlaySound3D(m_audio.clip, 0.2f, false, transform().position().xy());
    auto* sk = m_skeleton.get();
    if (sk && sk->valid()) sk->state().SetAnimation(0, m_isFirstTime ? m_animPushDown1 : m_animPushDown2, false);
    m_isFirstTime = false;
    // The flag is set before the call, so later presses send nothing; an empty key leaves it
    // false.
    if (!m_activeTrigger && !m_keyTrigger.empty()) {
        m_activeTrigger = true;
        GameController::DoTrigger(m_keyTrigger, true, nullptr);
    }
}

void ObjectBlockMusic::OnTriggerExit2D(eng::Collider2D& other) {
    if (!IsBall(other)) return;
    s_contactEvent.Raise(false);
    auto* sk = m_skeleton.get();
    if (!sk || !sk->valid()) return;
    if (eng::TrackEntryPtr e = sk->state().SetAnimation(0, m_animPushUp, false)) {
        const std::string up = m_animPushUp;
        m_subs.Add(e->Complete, [this, up](eng::TrackEntry& entry) {
            // Completion of another clip must not start the idle. The name is compared with the
            // copy taken when the ball left.
            if (entry.animation() && entry.animation()->name != up) return;
            if (auto* s = m_skeleton.get(); s && s->valid()) s->state().SetAnimation(0, m_animIdle2, true);
        });
    }
}

void ObjectBlockMusic::UpdateBlock(const std::string& skin) {
    auto* sk = m_skeleton.get();
    if (!sk) return;
    sk->m_initialSkinName = skin;
    if (sk->valid()) sk->skeleton().SetSkin(skin);
}

void ObjectBlockMusic::UpdateSound(const eng::AudioClipRef& clip) {
    if (clip.clip != m_audio.clip) m_audio = clip;
}

void ObjectBlockMusic::OnSelfDestroy(float wait, float fade) { StartRoutine(ISelfDestroy(wait, fade)); }

// With wait 2 and fade 1 the block goes after about 3 seconds. The tween is kept in fade_ so that
// OnDestroy can kill it before its callbacks reach a dead block.
eng::Routine ObjectBlockMusic::ISelfDestroy(float wait, float fade) {
    co_await eng::Wait::Seconds{wait};
    fade_ = eng::Tweens::Float(1, 0, fade, [this](float a) {
                if (auto* s = m_skeleton.get(); s && s->valid()) s->skeleton().color = eng::Color{1, 1, 1, a};
            })
                .SetTarget(this)
                .OnComplete([this] { eng::Destroy(&gameObject()); });
}

ENGINE_REGISTER(ObjectBlockMusic)
} // namespace game
