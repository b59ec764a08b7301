#pragma once
// The audio service of the engine: the backend, the per-frame update of sources and the music
// player with cross-fades. Music fades run on unscaled time, so they go on while the game is paused.
#include "engine/audio/AudioBackend.h"

namespace eng {

class Audio {
public:
    // Adds the audio system to the frame and picks the backend: the mixer when `tryMixer` and a
    // device opens, else the null backend. Loads the placeholder sounds when no clip is known yet.
    static void Install(bool tryMixer);
    static void UseBackend(std::unique_ptr<AudioBackend> b);
    static AudioBackend& backend();  // the null backend until one was chosen
    static void Shutdown();  // stops everything; back to the null backend

    // Called by the frame (Animate): advances the backend and every source.
    static void Update(double unscaledDt);
};

class Music {
public:
    // Starts `clip` (looping unless told otherwise), fading the current track out and the new one in
    // over `fadeSeconds` (0 = cut). The same clip already playing is left alone.
    static void Play(const ClipPtr& clip, float fadeSeconds = 0, bool loop = true);
    static void Stop(float fadeSeconds = 0);
    static void SetVolume(float v);  // the track's own volume, 0..1
    static float volume();
    static ClipPtr current();
    static bool playing();
};

} // namespace eng
