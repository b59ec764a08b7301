/*
 * Covers the screen for a scene change and uncovers it again, with the music silenced in between.
 * TriggerMask starts a phase, "in" to close and "out" to open; its end comes from the animation
 * or, without an animator, from a timed routine. Both lead to the same completion methods, which
 * inform the SceneTransition and settle the images.
 */
#include "core/MaskVController.h"

#include "core/AudioHelper.h"
#include "core/SceneTransition.h"
#include "core/SoundManager.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Graphic.h"

namespace game {


void MaskVController::DeclareFields(eng::FieldSet<MaskVController>& f) {
    ENGINE_FIELDS(f, m_sceneTransition, m_animator, m_mask, m_bg, m_vImage, m_resumeMusicDuration, m_audioIn,
        m_audioOut, m_fallbackDuration);
}

void MaskVController::OnDestroy() { m_adjustMusicVolumeTween.Kill(); }

void MaskVController::SetAlpha(eng::Image* img, float a) {
    if (!img) return;
    eng::Color c = img->color();
    c.a = a;
    img->setColor(c);
}

void MaskVController::FadeMusic(float to, float duration) {
    // Two live fades would both drive the volume. Starting from the current volume lets a reversed
    // fade go on without a jump.
    m_adjustMusicVolumeTween.Kill();
    m_adjustMusicVolumeTween = eng::Tweens::Float(SoundManager::GetCurrentMusicVolume(), to, duration,
                                                  [](float v) { SoundManager::AdjustVolumeMusic(v); });
}

void MaskVController::TriggerMask(const std::string& key) {
    // Drops a fallback still waiting from an earlier trigger, which would otherwise report the
    // wrong phase as complete.
    StopAllRoutines();
    SetAlpha(m_mask.get(), 1);
    SetAlpha(m_bg.get(), 1);
    SetAlpha(m_vImage.get(), key == "out" ? 1.0f : 0.0f);
    if (eng::Animator* anim = m_animator.get()) anim->SetTrigger(key);
    else StartRoutine(IFallback(key));
    FadeMusic(0, 0.5f);
    if (AudioHelper* playing = m_currentSound.get()) playing->Stop();
    // Closing ("in") plays the out-sound, opening the in-sound.
    const eng::AudioClipRef& clip = key == "in" ? m_audioOut : m_audioIn;
    // Without a clip the reference is emptied and the phase runs silently.
    m_currentSound = clip.clip ? SoundManager::PlaySound(clip.clip, false, false, false) : nullptr;
}

// The key is taken by value because the routine outlives the call; a reference could dangle after
// the wait.
eng::Routine MaskVController::IFallback(std::string key) {
    co_await eng::Wait::Seconds{m_fallbackDuration};
    if (key == "in") MaskCloseComplete();
    else MaskOpenComplete();
}

void MaskVController::MaskCloseComplete() {
    if (SceneTransition* st = m_sceneTransition.get()) st->MaskVCloseComplete();
    SetAlpha(m_mask.get(), 1);
    SetAlpha(m_bg.get(), 1);
    SetAlpha(m_vImage.get(), 1);
}

void MaskVController::MaskOpenComplete() {
    if (SceneTransition* st = m_sceneTransition.get()) st->MaskVOpenComplete();
    SetAlpha(m_mask.get(), 0);
    SetAlpha(m_bg.get(), 0);
    SetAlpha(m_vImage.get(), 0);
    // The music returns only here, so it stays faded out after a close until the opening ends.
    FadeMusic(1, m_resumeMusicDuration);
}

ENGINE_REGISTER(MaskVController)
} // namespace game
