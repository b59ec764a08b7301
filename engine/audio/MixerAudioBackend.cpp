/*
 * Plays voices on SDL_mixer channels, calling the library through a table of function pointers
 * filled at first use. Each voice in the table owns one channel. When a channel ends, the mixer's
 * thread only raises that channel's flag; Update later reads the flag and removes the voice, so
 * the voice map stays with the main thread. Open must succeed before anything is played, and the
 * factory returns null when it does not.
 */
#include "engine/audio/VoiceTable.h"
#include "engine/base/SdlApi.h"

#include "engine/base/Log.h"
#include "engine/base/SharedLib.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <array>
#include <atomic>
#include <cmath>

namespace eng {
namespace {

// SDL_mixer and its decoders are loaded when sound is first opened: headless runs and the tests
// play on the silent backend and never map them.
#define MIXER_FUNCTIONS(X)                                                                          \
    X(OpenAudio) X(AllocateChannels) X(ChannelFinished) X(HaltChannel) X(CloseAudio) X(PlayChannel) \
    X(Volume) X(Pause) X(Resume) X(LoadWAV_RW) X(FreeChunk)
// The one function list both declares these pointers, typed from the SDL_mixer header, and looks
// them up by name, so the two cannot drift apart.
struct MixerLib {
#define MIXER_POINTER(name) decltype(&::Mix_##name) name = nullptr;
    MIXER_FUNCTIONS(MIXER_POINTER)
#undef MIXER_POINTER
    bool ok = false;
};

const MixerLib& Mixer() {
    static const MixerLib lib =
        SharedLib::OpenTable<MixerLib>("libSDL2_mixer-2.0.so.0", [](SharedLib& lib, MixerLib& m) {
#define MIXER_GET(name) lib.Get(m.name, "Mix_" #name);
            MIXER_FUNCTIONS(MIXER_GET)
#undef MIXER_GET
        });
    return lib;
}

constexpr int kChannels = 48;
// Set from the mixer's thread when a channel ends; read on the main thread.
std::array<std::atomic<bool>, kChannels> g_finished;

void OnChannelFinished(int channel) {
    if (channel >= 0 && channel < kChannels) g_finished[static_cast<std::size_t>(channel)] = true;
}

struct MixerVoice : VoiceState {
    int channel = -1;
};

class MixerBackend : public VoiceTable<MixerVoice> {
public:
    bool Open() {
        if (!Mixer().ok) {
            Log::Warning("audio mixer unavailable; sound is off");
            return false;
        }
        if (!Sdl().ok) {
            Log::Warning("SDL2 unavailable; sound is off");
            return false;
        }
        // The audio subsystem must be up before the mixer opens; if the mixer then fails, it is
        // shut down again here, because the destructor does nothing while open_ is false.
        if (Sdl().InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning("audio device unavailable ({}); sound is off", Sdl().GetError());
            return false;
        }
        if (Mixer().OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            Log::Warning("audio mixer cannot open ({}); sound is off", Sdl().GetError());
            Sdl().QuitSubSystem(SDL_INIT_AUDIO);
            return false;
        }
        Mixer().AllocateChannels(kChannels);
        // Cleared before the callback is installed, so flags from an earlier backend cannot end
        // new voices.
        for (auto& f : g_finished) f = false;
        Mixer().ChannelFinished(&OnChannelFinished);
        open_ = true;
        return true;
    }
    ~MixerBackend() override {
        if (!open_) return;
        // The callback goes first, so halting all channels (-1) no longer reaches it.
        Mixer().ChannelFinished(nullptr);
        Mixer().HaltChannel(-1);
        Mixer().CloseAudio();
        Sdl().QuitSubSystem(SDL_INIT_AUDIO);
    }
    const char* name() const override { return "sdl-mixer"; }

    VoiceId Play(const ClipPtr& clip, bool loop, float gain) override {
        if (!clip) return 0;
        Mix_Chunk* chunk = Chunk(*clip);
        if (!chunk) return 0;
        // Channel -1 asks for any free one; a loop count of -1 repeats endlessly and 0 plays once.
        int ch = Mixer().PlayChannel(-1, chunk, loop ? -1 : 0);
        if (ch < 0 || ch >= kChannels) return 0;  // every channel busy: the sound is dropped
        // A channel reused before its old voice was collected.
        for (auto it = voices_.begin(); it != voices_.end();)
            it = it->second.channel == ch ? voices_.erase(it) : std::next(it);
        // A flag left by the channel's previous sound would make the next Update remove the new
        // voice.
        g_finished[static_cast<std::size_t>(ch)] = false;
        MixerVoice voice;
        voice.clip = clip;
        voice.loop = loop;
        voice.gain = gain;
        voice.channel = ch;
        Mixer().Volume(ch, Volume(gain));
        return Add(std::move(voice));
    }
    void SetGain(VoiceId v, float g) override {
        if (auto* x = Find(v)) {
            x->gain = g;
            Mixer().Volume(x->channel, Volume(g));
        }
    }
    void SetPaused(VoiceId v, bool p) override {
        auto* x = Find(v);
        if (!x || x->paused == p) return;
        x->paused = p;
        if (p) Mixer().Pause(x->channel);
        else Mixer().Resume(x->channel);
    }
    void Stop(VoiceId v) override {
        auto it = voices_.find(v);
        if (it == voices_.end()) return;
        // Halting also raises the finished flag. With the voice erased no one acts on it, and Play
        // clears it before the channel is used again.
        Mixer().HaltChannel(it->second.channel);
        voices_.erase(it);
    }
    void Update(double dt) override {
        for (auto it = voices_.begin(); it != voices_.end();) {
            MixerVoice& v = it->second;
            // Reads and clears the flag in one atomic step. The end of a sound comes from the
            // mixer, while the position below is only summed from dt.
            if (g_finished[static_cast<std::size_t>(v.channel)].exchange(false)) {
                it = voices_.erase(it);
                continue;
            }
            if (!v.paused) {
                v.position += dt;
                double len = v.clip->length();
                // Wraps a looping position: 5.0 in a clip of 2.0 seconds becomes 1.0.
                if (v.loop && len > 0) v.position = std::fmod(v.position, len);
            }
            ++it;
        }
    }
private:
    // Maps 0..1 to the mixer's 0..128, so 0.5 gives 64.
    static int Volume(float g) { return static_cast<int>(std::lround(std::clamp(g, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }
    Mix_Chunk* Chunk(const AudioClip& clip) {
        // The decoded chunk is cached on the clip, so later plays skip decoding; a failed decode
        // stores nothing and is tried again next time.
        auto& data = const_cast<AudioClip&>(clip).backendData;
        if (!data) {
            SDL_RWops* rw = Sdl().RWFromConstMem(clip.bytes().data(), static_cast<int>(clip.bytes().size()));
            // The argument 1 makes the loader close rw, even when decoding fails.
            Mix_Chunk* c = rw ? Mixer().LoadWAV_RW(rw, 1) : nullptr;
            if (!c) {
                Log::Warning("sound '{}' cannot be decoded by the mixer: {}", clip.name(), Sdl().GetError());
                return nullptr;
            }
            data = std::shared_ptr<void>(c, [](void* p) { Mixer().FreeChunk(static_cast<Mix_Chunk*>(p)); });
        }
        return static_cast<Mix_Chunk*>(data.get());
    }
    bool open_ = false;
};

} // namespace

std::unique_ptr<AudioBackend> MakeMixerAudioBackend() {
    auto b = std::make_unique<MixerBackend>();
    if (!b->Open()) return nullptr;
    return b;
}

} // namespace eng
