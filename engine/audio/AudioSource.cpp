/*
 * Drives one backend voice per source and keeps a process-wide list of sources, so that all can be
 * refreshed or stopped together. Play starts a voice and stores its id; Refresh then pushes pause
 * state and gain to it and forgets the id once the backend reports the voice ended. An id of 0
 * means there is no voice.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioListener.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <vector>

namespace eng {
namespace {
std::vector<AudioSource*>& Live() {
    static std::vector<AudioSource*> v;
    return v;
}
} // namespace


void AudioSource::SetClip(const ClipPtr& c) {
    clip.clip = c;
    clip.name = c ? c->name() : "";
}

float AudioSource::EffectiveGain() const {
    if (mute) return 0;
    float blend = std::clamp(spatialBlend, 0.0f, 1.0f);
    float fall = 1;
    if (blend > 0) {
        float d = Vec2::Distance(transform().position().xy(), AudioListener::position());
        float lo = std::max(0.0f, minDistance), hi = std::max(lo, maxDistance);
        // Testing the far end first avoids dividing by zero when lo equals hi. With lo 10, hi 50
        // and d 20, fall is 1 - 10/40 = 0.75; a blend of 0.5 then gives 0.5 + 0.375 = 0.875.
        if (d >= hi) fall = 0;
        else if (d > lo) fall = 1 - (d - lo) / (hi - lo);
    }
    float spatial = (1 - blend) + blend * fall;
    return std::clamp(volume, 0.0f, 1.0f) * spatial * AudioListener::volume();
}

void AudioSource::Play() {
    auto& b = Audio::backend();
    if (voice_) b.Stop(voice_);
    voice_ = 0;
    paused_ = false;
    // Counted before the clip check, so a call without a clip counts too.
    ++playCount_;
    if (!clip.clip) return;  // a missing clip plays nothing
    voice_ = b.Play(clip.clip, loop, EffectiveGain());
    listenerPaused_ = false;
    // Applies a listener pause at once, rather than at the next RefreshAll.
    Refresh();
    if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
}

void AudioSource::Stop() {
    if (voice_) Audio::backend().Stop(voice_);
    voice_ = 0;
    paused_ = false;
}

void AudioSource::Pause() {
    paused_ = true;
    Refresh();
}

void AudioSource::UnPause() {
    paused_ = false;
    Refresh();
}

bool AudioSource::isPlaying() const {
    // A paused listener holds the sound without ending it: the source still counts as playing.
    return voice_ != 0 && !paused_ && Audio::backend().IsPlaying(voice_);
}

double AudioSource::time() const { return voice_ ? Audio::backend().Position(voice_) : 0; }

void AudioSource::Refresh() {
    if (!voice_) return;
    auto& b = Audio::backend();
    if (!b.IsPlaying(voice_)) {
        voice_ = 0;
        paused_ = false;
        return;
    }
    listenerPaused_ = AudioListener::pause() && !ignoreListenerPause;
    b.SetPaused(voice_, paused_ || listenerPaused_);
    b.SetGain(voice_, EffectiveGain());
}

void AudioSource::RefreshAll() {
    // Loops over a copy, so changes to the live list cannot invalidate the iteration.
    for (auto* s : std::vector<AudioSource*>(Live())) s->Refresh();
}

void AudioSource::StopAll() {
    for (auto* s : std::vector<AudioSource*>(Live())) s->Stop();
}

void AudioSource::OnEnable() {
    if (std::find(Live().begin(), Live().end(), this) == Live().end()) Live().push_back(this);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
    std::erase(Live(), this);
}

void AudioSource::OnDestroy() {
    Stop();
    std::erase(Live(), this);
}

ENGINE_REGISTER(AudioSource)
} // namespace eng
