#pragma once
// The V-shaped mask that serves scene transitions instead of the bars when the remote flag asks for
// it: an animation with its own sounds and a fade of the music.
#include "engine/anim/Tween.h"
#include "engine/assets/Fields.h"
#include "core/AudioHelper.h"
#include "engine/audio/AudioClip.h"

namespace eng {
class Animator;
class Image;
} // namespace eng

namespace game {

class SceneTransition;
class AudioHelper;

class MaskVController : public eng::Behaviour {
public:
    ENGINE_COMPONENT(MaskVController, eng::Behaviour)
    eng::Ref<SceneTransition> m_sceneTransition;
    eng::Ref<eng::Animator> m_animator;
    eng::Ref<eng::Image> m_mask, m_bg, m_vImage;
    float m_resumeMusicDuration = 1.5f;
    eng::AudioClipRef m_audioIn, m_audioOut;
    // Without authored animations (no animator), the mask completes after this long.
    float m_fallbackDuration = 0.5f;
    static void DeclareFields(eng::FieldSet<MaskVController>& f);

    void TriggerMask(const std::string& key);
    // Called by the authored animations at their ends.
    void MaskCloseComplete();
    void MaskOpenComplete();
    void OnDestroy() override;

private:
    void SetAlpha(eng::Image* img, float a);
    void FadeMusic(float to, float duration);
    eng::Routine IFallback(std::string key);

    eng::Tween m_adjustMusicVolumeTween;
    eng::Ref<AudioHelper> m_currentSound;
};

} // namespace game
