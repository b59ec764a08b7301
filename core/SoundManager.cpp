/*
 * Static calls act on the instance held in m_api, which takes an AudioHelper from PoolManager for
 * each sound it starts. Music has a single slot, m_music, while effects pass the throttle in
 * PlayEffect and are remembered in m_sounds so that MuteSound can reach them later. Sounds started
 * while switched off still play, at volume 0, so switching on again makes them heard.
 */
#include "core/SoundManager.h"

#include "core/AudioHelper.h"
#include "core/PoolManager.h"
#include "engine/platform/PrefStore.h"
#include "engine/time/Time.h"

namespace game {


void SoundManager::Awake() {
    if (gameObject().transform().parent() == nullptr) eng::DontDestroyOnLoad(&gameObject());
    // The first instance to wake becomes the service and stays it until destroyed; the resets
    // below go to that one.
    if (!m_api) m_api = this;
    LoadCache();
    SoundManager* api = m_api.get();
    api->m_sounds.clear();
    // Only this clip is throttled: a second start 0.06 s after the first is dropped, one after
    // 0.12 s plays.
    api->m_durationConfig = {{"collect-coin", 0.1f}};
    api->m_duration.clear();
    m_currentMusicVolume = m_musicOn ? 1.0f : 0.0f;
}

// Destroying an instance that is not the service leaves the service in place.
void SoundManager::OnDestroy() {
    if (m_api.get() == this) m_api.reset();
}

// A setting not yet stored counts as on; a stored value other than 1 counts as off.
void SoundManager::LoadCache() {
    m_musicOn = eng::PrefStore::GetInt(M_KEY_MUSIC, 1) == 1;
    m_soundOn = eng::PrefStore::GetInt(M_KEY_SOUND, 1) == 1;
}

void SoundManager::SaveCache() {
    eng::PrefStore::SetInt(M_KEY_MUSIC, m_musicOn ? 1 : 0);
    eng::PrefStore::SetInt(M_KEY_SOUND, m_soundOn ? 1 : 0);
    eng::PrefStore::Save();
}

// Matches the listed name or the loaded clip's own name, and the first match ends the search.
eng::ClipPtr SoundManager::GetClip(const std::string& name) const {
    for (const auto& c : m_clips)
        if (c.name == name || (c.clip && c.clip->name() == name))
            return c.clip ? c.clip : eng::AudioClips::Find(c.name);  // a listed clip loaded after the template
    return nullptr;
}

// Needs both a configured gap and an earlier start, so a clip's first play always passes.
bool SoundManager::Throttled(const std::string& name) const {
    auto cfg = m_durationConfig.find(name);
    auto last = m_duration.find(name);
    if (cfg == m_durationConfig.end() || last == m_duration.end()) return false;
    return eng::Time::time() - last->second < cfg->second;
}

// Loops skip the throttle but still record their start. The time is noted before a player is
// sought, so a start that finds none counts too. `play` is called before returning, which lets
// callers capture their locals by reference.
AudioHelper* SoundManager::PlayEffect(const eng::ClipPtr& clip, bool loop, const std::function<void(AudioHelper*)>& play) {
    const std::string name = clip ? clip->name() : std::string();
    if (!loop && Throttled(name)) return nullptr;
    m_duration[name] = eng::Time::time();
    PoolManager* pm = PoolManager::instance();
    AudioHelper* player = pm ? pm->SpawnAudio() : nullptr;
    if (!player) return nullptr;
    play(player);
    player->SetVolume(m_soundOn ? 1.0f : 0.0f);
    m_sounds.emplace_back(player);
    return player;
}

AudioHelper* SoundManager::PlaySound(const eng::ClipPtr& clip, bool loop, bool music, bool unpause) {
    SoundManager* sm = m_api.get();
    if (!sm) return nullptr;
    if (music) {
        // The old track stops before a player is sought: if none is available, the music is silent
        // and m_music stays empty.
        if (AudioHelper* old = sm->m_music.get()) old->Stop();
        sm->m_music.reset();
        PoolManager* pm = PoolManager::instance();
        AudioHelper* player = pm ? pm->SpawnAudio() : nullptr;
        if (!player) return nullptr;
        player->Play(clip, loop);
        sm->m_music = player;
        player->SetVolume(sm->m_musicOn ? m_currentMusicVolume : 0.0f);
        player->IgnoreListtenerPause(unpause);
        return player;
    }
    return sm->PlayEffect(clip, loop, [&](AudioHelper* p) {
        p->Play(clip, loop);
        p->IgnoreListtenerPause(unpause);
    });
}

// Differs from the clip overload in leaving the player's listener-pause setting alone.
void SoundManager::PlaySound(const std::string& clipName, bool loop, bool music) {
    SoundManager* sm = m_api.get();
    if (!sm) return;
    eng::ClipPtr clip = sm->GetClip(clipName);
    if (music) {
        if (AudioHelper* old = sm->m_music.get()) old->Stop();
        sm->m_music.reset();
        PoolManager* pm = PoolManager::instance();
        if (AudioHelper* player = pm ? pm->SpawnAudio() : nullptr) {
            player->Play(clip, loop);
            sm->m_music = player;
            player->SetVolume(sm->m_musicOn ? m_currentMusicVolume : 0.0f);
        }
        return;
    }
    sm->PlayEffect(clip, loop, [&](AudioHelper* p) { p->Play(clip, loop); });
}

AudioHelper* SoundManager::PlaySound3D(const eng::ClipPtr& clip, float distance, bool loop, eng::Vec2 position) {
    SoundManager* sm = m_api.get();
    if (!sm) return nullptr;
    return sm->PlayEffect(clip, loop, [&](AudioHelper* p) { p->Play3D(clip, distance, loop, position); });
}

void SoundManager::StopMusic() {
    SoundManager* sm = m_api.get();
    if (!sm) return;
    if (AudioHelper* m = sm->m_music.get()) m->Stop();
    sm->m_music.reset();
}

// With `save` the choice is stored. Without it a mute lives in memory only, and an unmute reloads
// the stored choice: if music is stored as off, MuteMusic(false, false) keeps it off.
void SoundManager::MuteMusic(bool mute, bool save) {
    SoundManager* sm = m_api.get();
    if (!sm) return;
    if (save) {
        sm->m_musicOn = !mute;
        sm->SaveCache();
    } else if (mute) {
        sm->m_musicOn = false;
    } else {
        sm->LoadCache();
    }
    if (AudioHelper* m = sm->m_music.get()) m->SetVolume(sm->m_musicOn ? 1.0f : 0.0f);
}

void SoundManager::MuteSound(bool mute, bool save) {
    SoundManager* sm = m_api.get();
    if (!sm) return;
    if (save) {
        sm->m_soundOn = !mute;
        sm->SaveCache();
    } else if (mute) {
        sm->m_soundOn = false;
    } else {
        sm->LoadCache();
    }
    std::vector<eng::Ref<AudioHelper>> alive;
    for (auto& r : sm->m_sounds) {
        AudioHelper* p = r.get();
        if (!p) continue;
        // A listed player may since have become the music player, and then the music switch
        // governs it.
        if (p != sm->m_music.get()) p->SetVolume(sm->m_soundOn ? 1.0f : 0.0f);
        alive.push_back(r);
    }
    sm->m_sounds = std::move(alive);
}

// Ignored while music is off or no track is held. Otherwise the value is kept, so after 0.4 the
// next track starts at 0.4 as well.
void SoundManager::AdjustVolumeMusic(float v) {
    SoundManager* sm = m_api.get();
    if (!sm || !sm->m_musicOn || !sm->m_music) return;
    m_currentMusicVolume = v;
    sm->m_music->SetVolume(v);
}

// Gives the player's actual volume, which is 0 while muted, and 1 when no track is held.
float SoundManager::GetCurrentMusicVolume() {
    SoundManager* sm = m_api.get();
    if (!sm || !sm->m_music) return 1.0f;
    return sm->m_music->GetVolume();
}

bool SoundManager::IsMusicOn() { return m_api && m_api->m_musicOn; }
bool SoundManager::IsSoundOn() { return m_api && m_api->m_soundOn; }

ENGINE_REGISTER(SoundManager)
} // namespace game
