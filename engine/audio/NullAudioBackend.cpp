#include "engine/audio/AudioBackend.h"

#include <cmath>
#include <map>

namespace eng {
namespace {

class NullBackend : public AudioBackend {
public:
    const char* name() const override { return "null"; }
    VoiceId Play(const ClipPtr& clip, bool loop, float gain) override {
        if (!clip) return 0;
        VoiceId id = ++next_;
        voices_[id] = Voice{clip, loop, gain, false, 0};
        return id;
    }
    void SetGain(VoiceId v, float g) override {
        if (auto* x = Find(v)) x->gain = g;
    }
    void SetPaused(VoiceId v, bool p) override {
        if (auto* x = Find(v)) x->paused = p;
    }
    void Stop(VoiceId v) override { voices_.erase(v); }
    bool IsPlaying(VoiceId v) const override { return voices_.count(v) > 0; }
    double Position(VoiceId v) const override {
        auto it = voices_.find(v);
        return it == voices_.end() ? 0 : it->second.position;
    }
    float Gain(VoiceId v) const override {
        auto it = voices_.find(v);
        return it == voices_.end() ? 0 : it->second.gain;
    }
    void Update(double dt) override {
        for (auto it = voices_.begin(); it != voices_.end();) {
            Voice& v = it->second;
            if (!v.paused) v.position += dt;
            double len = v.clip->length();
            if (v.position >= len) {
                if (v.loop && len > 0) v.position = std::fmod(v.position, len);
                else {
                    it = voices_.erase(it);
                    continue;
                }
            }
            ++it;
        }
    }
    int VoiceCount() const override { return static_cast<int>(voices_.size()); }

private:
    struct Voice {
        ClipPtr clip;
        bool loop;
        float gain;
        bool paused;
        double position;
    };
    Voice* Find(VoiceId v) {
        auto it = voices_.find(v);
        return it == voices_.end() ? nullptr : &it->second;
    }
    std::map<VoiceId, Voice> voices_;
    VoiceId next_ = 0;
};

} // namespace

std::unique_ptr<AudioBackend> MakeNullAudioBackend() { return std::make_unique<NullBackend>(); }

} // namespace eng
