/*
 * Plays one clip at a time on its source and gives the player back to PoolManager once the sound
 * is over. Play and Play3D set the spatial values first, then share Begin, which starts the source
 * and, for a non-looping clip, the WaitComplete routine. Stop leaves the release to that routine
 * unless the source loops.
 */
#include "core/AudioHelper.h"

#include "core/PoolManager.h"

namespace game {


void AudioHelper::Awake() {
    if (!m_source) m_source = GetComponent<eng::AudioSource>();
    if (!m_source) m_source = gameObject().AddComponent<eng::AudioSource>();
}

void AudioHelper::Begin(const eng::ClipPtr& clip, bool loop) {
    eng::AudioSource* src = m_source.get();
    if (!src) return;
    src->SetClip(clip);
    src->loop = loop;
    src->Play();
    if (!loop) {
        // A clip started over another non-looping one would otherwise leave two routines waiting,
        // and each would release this player.
        m_wait.Stop();
        m_wait = StartRoutine(WaitComplete());
    }
}

void AudioHelper::Play(const eng::ClipPtr& clip, bool loop) {
    if (m_source) m_source->spatialBlend = 0;
    Begin(clip, loop);
}

void AudioHelper::Play3D(const eng::ClipPtr& clip, float distance, bool loop, eng::Vec2 position) {
    transform().setPosition({position.x, position.y, 0});
    if (m_source) {
        m_source->spatialBlend = 1;
        m_source->maxDistance = distance;
    }
    Begin(clip, loop);
}

void AudioHelper::Stop() {
    eng::AudioSource* src = m_source.get();
    if (!src) return;
    const bool looping = src->loop;
    src->Stop();
    // A non-looping player goes back through its completion routine, which now sees the end.
    if (looping)
        if (PoolManager* pm = PoolManager::instance()) pm->ReleaseAudio(this);
}

void AudioHelper::SetVolume(float v) {
    if (m_source) m_source->volume = v;
}
float AudioHelper::GetVolume() const { return m_source ? m_source->volume : 0.0f; }

void AudioHelper::IgnoreListtenerPause(bool ignore) {
    if (m_source) m_source->ignoreListenerPause = ignore;
}

// Checks once a frame; a lost source or a source without a clip also ends the wait, so the player
// is still released.
eng::Routine AudioHelper::WaitComplete() {
    while (m_source && m_source->isPlaying() && m_source->clip.clip) co_await eng::Wait::NextFrame{};
    if (PoolManager* pm = PoolManager::instance()) pm->ReleaseAudio(this);
}

void StopSound(eng::Ref<AudioHelper>& handle) {
    if (AudioHelper* h = handle.get()) h->Stop();
    handle.reset();
}

ENGINE_REGISTER(AudioHelper)
} // namespace game
