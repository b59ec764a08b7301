/*
 * Maps voice ids to their state and answers the queries from that map, while derived backends add
 * voices through Add and erase them when they end. Being in the map is what counts as playing, so
 * a paused voice still does.
 */
#pragma once
// The bookkeeping both backends share: voices by id with their clip, gain, pause and position.
#include "engine/audio/AudioBackend.h"

#include <map>

namespace eng {

struct VoiceState {
    ClipPtr clip;
    bool loop = false;
    float gain = 1;
    bool paused = false;
    double position = 0;
};

template <typename Voice> class VoiceTable : public AudioBackend {
public:
    bool IsPlaying(VoiceId v) const override { return voices_.count(v) > 0; }
    double Position(VoiceId v) const override {
        auto it = voices_.find(v);
        return it == voices_.end() ? 0 : it->second.position;
    }
    float Gain(VoiceId v) const override {
        auto it = voices_.find(v);
        return it == voices_.end() ? 0 : it->second.gain;
    }
    int VoiceCount() const override { return static_cast<int>(voices_.size()); }

protected:
    Voice* Find(VoiceId v) {
        auto it = voices_.find(v);
        return it == voices_.end() ? nullptr : &it->second;
    }
    VoiceId Add(Voice v) {
        // Ids start at 1, leaving 0 for "no voice". They count up instead of reusing freed ones,
        // so a stale id finds nothing.
        VoiceId id = ++next_;
        voices_[id] = std::move(v);
        return id;
    }
    std::map<VoiceId, Voice> voices_;

private:
    VoiceId next_ = 0;
};

} // namespace eng
