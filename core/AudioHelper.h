#pragma once
// A pooled audio player: one source that plays a clip flat or at a point of the level. It goes back
// to the pool by itself when a non-looping sound ends, and at once when a looping one is stopped.
#include "engine/assets/Fields.h"
#include "engine/audio/AudioSource.h"

namespace game {

class AudioHelper : public eng::Behaviour {
public:
    ENGINE_COMPONENT(AudioHelper, eng::Behaviour)
    eng::Ref<eng::AudioSource> m_source;
    static void DeclareFields(eng::FieldSet<AudioHelper>& f) { ENGINE_FIELDS(f, m_source); }

    void Awake() override;
    void Play(const eng::ClipPtr& clip, bool loop);
    void Play3D(const eng::ClipPtr& clip, float distance, bool loop, eng::Vec2 position);
    void Stop();
    void SetVolume(float v);
    float GetVolume() const;
    void IgnoreListtenerPause(bool ignore);
    eng::Routine WaitComplete();

    eng::AudioSource* source() const { return m_source.get(); }

private:
    void Begin(const eng::ClipPtr& clip, bool loop);
    eng::RoutineHandle m_wait;
};

// Stops the sound a handle holds, if any, and forgets it.
void StopSound(eng::Ref<AudioHelper>& handle);

} // namespace game
