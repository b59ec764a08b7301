/*
 * Callers use the static methods, which work on the instance in m_api and without one do nothing
 * or return null, false or a volume of 1. The instance keeps its players by Ref and tests them
 * before use, since a player can be gone by then.
 */
#pragma once
// The game's one audio service: flat and positional effects, one music track, the two stored
// settings, and a throttle for clips that would otherwise start many times in a burst.
#include "engine/assets/Fields.h"
#include "core/AudioHelper.h"
#include "engine/audio/AudioClip.h"

#include <map>
#include <string>
#include <vector>

namespace game {



class SoundManager : public eng::Behaviour {
public:
    ENGINE_COMPONENT(SoundManager, eng::Behaviour)
    static inline const std::string M_KEY_MUSIC = "music-setting";
    static inline const std::string M_KEY_SOUND = "sound-setting";

    // Only clips listed here can be played by name.
    std::vector<eng::AudioClipRef> m_clips;
    static void DeclareFields(eng::FieldSet<SoundManager>& f) { ENGINE_FIELDS(f, m_clips); }

    void Awake() override;
    void OnDestroy() override;

    static AudioHelper* PlaySound(const eng::ClipPtr& clip, bool loop, bool music, bool unpause);
    static void PlaySound(const std::string& clipName, bool loop = false, bool music = false);
    static AudioHelper* PlaySound3D(const eng::ClipPtr& clip, float distance, bool loop, eng::Vec2 position);
    static void StopMusic();
    static void MuteMusic(bool mute, bool save);
    static void MuteSound(bool mute, bool save);
    static void AdjustVolumeMusic(float targetVolume);
    static float GetCurrentMusicVolume();
    static bool IsMusicOn();
    static bool IsSoundOn();

    void LoadCache();
    void SaveCache();
    eng::ClipPtr GetClip(const std::string& name) const;

    static SoundManager* api() { return m_api.get(); }
    static float currentMusicVolume() { return m_currentMusicVolume; }
    AudioHelper* music() const { return m_music.get(); }

private:
    bool Throttled(const std::string& clipName) const;
    AudioHelper* PlayEffect(const eng::ClipPtr& clip, bool loop, const std::function<void(AudioHelper*)>& play);

    static inline eng::Ref<SoundManager> m_api;
    // The volume a new track starts at while music is on. Awake sets it to 1 or 0 from the stored
    // switch, AdjustVolumeMusic changes it.
    static inline float m_currentMusicVolume = 1;
    eng::Ref<AudioHelper> m_music;
    // Players of started effects; entries whose player is gone are dropped in MuteSound.
    std::vector<eng::Ref<AudioHelper>> m_sounds;
    bool m_musicOn = true, m_soundOn = true;
    // Shortest gap in seconds between two starts, by clip name.
    std::map<std::string, float> m_durationConfig;
    // Time of the last start, by the clip's own name.
    std::map<std::string, double> m_duration;
};

} // namespace game
