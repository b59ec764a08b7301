/*
 * Simulates playback without sound: voices live in the shared table and Update alone moves them
 * forward, so a clip ends only as the caller's time steps add up to its length.
 */
#include "engine/audio/VoiceTable.h"

#include <cmath>

namespace eng {
namespace {

class NullBackend : public VoiceTable<VoiceState> {
public:
    const char* name() const override { return "null"; }
    VoiceId Play(const ClipPtr& clip, bool loop, float gain) override {
        if (!clip) return 0;
        return Add(VoiceState{clip, loop, gain, false, 0});
    }
    void SetGain(VoiceId v, float g) override {
        if (auto* x = Find(v)) x->gain = g;
    }
    void SetPaused(VoiceId v, bool p) override {
        if (auto* x = Find(v)) x->paused = p;
    }
    void Stop(VoiceId v) override { voices_.erase(v); }
    void Update(double dt) override {
        for (auto it = voices_.begin(); it != voices_.end();) {
            VoiceState& v = it->second;
            if (!v.paused) v.position += dt;
            double len = v.clip->length();
            if (v.position >= len) {
                // A loop in a 1.5 second clip that reaches 1.7 wraps to 0.2. A clip of zero length
                // is removed even when looping, since fmod by zero gives no number.
                if (v.loop && len > 0) v.position = std::fmod(v.position, len);
                else {
                    it = voices_.erase(it);
                    continue;
                }
            }
            ++it;
        }
    }
};

} // namespace

std::unique_ptr<AudioBackend> MakeNullAudioBackend() { return std::make_unique<NullBackend>(); }

} // namespace eng
