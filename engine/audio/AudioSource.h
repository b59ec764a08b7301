#pragma once
// A sound player on an object: a clip, flat (spatialBlend 0) or positional (1) with linear fall-off
// between minDistance and maxDistance from the listener, looping or once, with its own volume.
// Disabling or destroying the object stops it.
#include "engine/assets/Fields.h"
#include "engine/audio/AudioBackend.h"
#include "engine/scene/Component.h"

namespace eng {

class AudioSource : public Behaviour {
public:
    ENGINE_COMPONENT(AudioSource, Behaviour)

    AudioClipRef clip;
    float volume = 1;
    bool loop = false;
    bool mute = false;
    bool playOnAwake = false;
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;
    bool ignoreListenerPause = false;

    static void DeclareFields(FieldSet<AudioSource>& f) {
        ENGINE_FIELDS(f, clip, volume, loop, mute, playOnAwake, spatialBlend, minDistance, maxDistance,
            ignoreListenerPause);
    }

    void SetClip(const ClipPtr& c);
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    double time() const;  // seconds into the clip
    // Counts Play calls: a holder of a pooled player compares it to tell its own sound from a later one.
    unsigned playCount() const { return playCount_; }
    // The gain the backend gets now: volume, mute, fall-off, master volume.
    float EffectiveGain() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Engine side: refreshes gain and pause state; called once a frame.
    void Refresh();
    static void RefreshAll();
    static void StopAll();

private:
    VoiceId voice_ = 0;
    unsigned playCount_ = 0;
    bool paused_ = false;        // by Pause()
    bool listenerPaused_ = false;
};

} // namespace eng
