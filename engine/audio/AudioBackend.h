#pragma once
// Where sound goes: SDL2_mixer on the desktop, or the null backend with a virtual playback clock
// (headless runs and tests: voices advance with the frame's unscaled time and end on their own).
#include "engine/audio/AudioClip.h"

#include <memory>

namespace eng {

using VoiceId = long long;  // 0 = none

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    virtual VoiceId Play(const ClipPtr& clip, bool loop, float gain) = 0;
    virtual void SetGain(VoiceId v, float gain) = 0;
    virtual void SetPaused(VoiceId v, bool paused) = 0;
    virtual void Stop(VoiceId v) = 0;
    virtual bool IsPlaying(VoiceId v) const = 0;  // false once stopped or ended
    virtual double Position(VoiceId v) const = 0;  // seconds into the clip
    virtual float Gain(VoiceId v) const = 0;
    virtual void Update(double unscaledDt) = 0;
    virtual int VoiceCount() const = 0;  // voices playing now
};

std::unique_ptr<AudioBackend> MakeNullAudioBackend();
// None (and a log line) when the audio device cannot be opened.
std::unique_ptr<AudioBackend> MakeMixerAudioBackend();

} // namespace eng
