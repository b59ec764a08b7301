/*
 * Drives sound once per frame: the registered system's Animate calls Audio::Update, which advances
 * the backend, then the music fades, then the sources. All of it shares one AudioState, whose
 * tracks hold voice ids issued by its current backend, so UseBackend stops and drops them before
 * swapping. Music::Play and Music::Stop set fade rates on the tracks, and UpdateMusic turns those
 * into gains and removes finished tracks.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Log.h"
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <vector>

namespace eng {
namespace {

struct Track {
    ClipPtr clip;
    VoiceId voice = 0;
    float fade = 1;      // 0..1
    float fadeRate = 0;  // per second; negative fades out
};

struct AudioState {
    std::unique_ptr<AudioBackend> backend = MakeNullAudioBackend();
    std::vector<Track> tracks;  // the last is the current one; earlier ones are fading out
    float musicVolume = 1;
};
AudioState& audioState() {
    static AudioState s;
    return s;
}

class AudioSystem : public FrameSystem {
public:
    void Animate(float, float unscaledDt) override { Audio::Update(unscaledDt); }
    void OnApplicationQuit() override { Audio::Shutdown(); }
    // The objects are gone with the reset; the music and the listener settings go too.
    void OnReset() override {
        Music::Stop();
        Music::SetVolume(1);
        AudioListener::setPause(false);
        AudioListener::setVolume(1);
    }
};

float TrackGain(const Track& t) {
    float g = audioState().musicVolume * t.fade;
    g *= AudioListener::volume();
    return g;
}

void UpdateMusic(double dt) {
    auto& s = audioState();
    for (auto& t : s.tracks) {
        if (t.fadeRate != 0) t.fade = std::clamp(t.fade + t.fadeRate * static_cast<float>(dt), 0.0f, 1.0f);
        // Set on each pass, even without a fade, because the listener volume inside TrackGain may
        // have changed.
        s.backend->SetGain(t.voice, TrackGain(t));
    }
    // Faded-out and ended tracks go.
    std::erase_if(s.tracks, [&](const Track& t) {
        // The fadeRate test spares a new track that fades in from 0. A clip that ends by itself
        // goes through the IsPlaying test.
        bool gone = (t.fadeRate < 0 && t.fade <= 0) || !s.backend->IsPlaying(t.voice);
        if (gone) s.backend->Stop(t.voice);
        return gone;
    });
}

} // namespace

void Audio::Install(bool tryMixer) {
    static AudioSystem system;
    Runtime::AddSystem(&system);
    if (tryMixer) {
        if (auto m = MakeMixerAudioBackend()) UseBackend(std::move(m));
        else UseBackend(MakeNullAudioBackend());
    }
    if (AudioClips::Names().empty()) {
        int n = AudioClips::LoadDirectory(AudioClips::DefaultDirectory());
        Log::Info("audio: {} backend, {} clips", backend().name(), n);
    }
}

void Audio::UseBackend(std::unique_ptr<AudioBackend> b) {
    // Voices are stopped while the backend that issued them still exists. A null argument becomes
    // the null backend, so backend() can dereference without a check.
    AudioSource::StopAll();
    for (auto& t : audioState().tracks) audioState().backend->Stop(t.voice);
    audioState().tracks.clear();
    audioState().backend = b ? std::move(b) : MakeNullAudioBackend();
}

AudioBackend& Audio::backend() { return *audioState().backend; }

void Audio::Shutdown() { UseBackend(MakeNullAudioBackend()); }

void Audio::Update(double dt) {
    audioState().backend->Update(dt);
    UpdateMusic(dt);
    AudioSource::RefreshAll();
}

void Music::Play(const ClipPtr& clip, float fadeSeconds, bool loop) {
    auto& s = audioState();
    if (!clip) {
        Log::Warning("music: no clip to play");
        return;
    }
    // A clip that is already fading out fails the fadeRate test and starts again as a new track.
    if (!s.tracks.empty() && s.tracks.back().clip == clip && s.tracks.back().fadeRate >= 0 &&
        s.backend->IsPlaying(s.tracks.back().voice))
        return;
    float rate = fadeSeconds > 0 ? 1.0f / fadeSeconds : 0;
    for (auto& t : s.tracks) {
        if (rate == 0) t.fade = 0;
        // Tracks already fading take the new rate as well: at fade 0.4, a 2 second fade gives -0.5
        // per second and 0.8 seconds left. A cut needs a negative rate too, or UpdateMusic would
        // not remove the track.
        t.fadeRate = rate == 0 ? -1 : -rate;
    }
    Track n;
    n.clip = clip;
    n.fade = rate == 0 ? 1 : 0;
    n.fadeRate = rate;
    n.voice = s.backend->Play(clip, loop, TrackGain(n));
    if (rate == 0) UpdateMusic(0);  // a cut: the old tracks stop now
    s.tracks.push_back(n);
}

void Music::Stop(float fadeSeconds) {
    auto& s = audioState();
    for (auto& t : s.tracks) {
        if (fadeSeconds <= 0) t.fade = 0;
        t.fadeRate = fadeSeconds > 0 ? -1.0f / fadeSeconds : -1;
    }
    // With a time step of 0 no fade advances: a cut is removed here, a timed fade goes on in later
    // frames.
    UpdateMusic(0);
}

void Music::SetVolume(float v) {
    audioState().musicVolume = std::clamp(v, 0.0f, 1.0f);
    UpdateMusic(0);
}
float Music::volume() { return audioState().musicVolume; }

ClipPtr Music::current() {
    auto& s = audioState();
    if (s.tracks.empty() || s.tracks.back().fadeRate < 0) return nullptr;
    return s.tracks.back().clip;
}

bool Music::playing() { return current() != nullptr; }

} // namespace eng
