#pragma once
// The cutscene sequence player: a timeline of tracks (activation, transform animation, signal
// markers) over objects found by path, played with play, pause, resume, speed and set-time.
// Signal markers call named operations: bound in code (BindSignal) or sent as messages to an
// object (bindings). Tracks belong to groups that can be muted. `finished` is raised when the
// play head reaches the end, `stopped` when playback stops.
#include "engine/anim/AnimSystem.h"
#include "engine/event/Event.h"
#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace eng {

struct TimelineClip {
    float start = 0;
    float end = 1;
    static void DeclareFields(FieldSet<TimelineClip>& f) { ENGINE_FIELDS(f, start, end); }
};

struct TransformKey {
    float time = 0;
    Vec3 position{};
    float rotation = 0;
    Vec3 scale{1, 1, 1};
    static void DeclareFields(FieldSet<TransformKey>& f) {
        ENGINE_FIELDS(f, time, position, rotation, scale);
    }
};

struct SignalMarker {
    float time = 0;
    std::string signal;
    static void DeclareFields(FieldSet<SignalMarker>& f) {
        ENGINE_FIELDS(f, time, signal);
    }
};

struct TimelineTrack {
    std::string name;
    std::string kind = "activation";  // activation, transform, signal
    std::string group;
    std::string target;               // child path from the player's object, or "/Root/Path" in the scene
    bool muted = false;
    bool local = true;                // transform keys in local space
    std::string postPlayback = "revert";  // activation after stop: revert, active, inactive, leave
    std::vector<TimelineClip> clips;
    std::vector<TransformKey> keys;
    std::vector<SignalMarker> markers;
    static void DeclareFields(FieldSet<TimelineTrack>& f) {
        ENGINE_FIELDS(f, name, kind, group, target, muted, local, postPlayback, clips, keys, markers);
    }
};

// A signal sent as a message: `message` to the object at `target` (path as for tracks).
struct SignalBinding {
    std::string signal;
    std::string target;
    std::string message;
    std::string argument;  // sent as a string when not empty
    static void DeclareFields(FieldSet<SignalBinding>& f) {
        ENGINE_FIELDS(f, signal, target, message, argument);
    }
};

struct TimelineAsset {
    std::string name;
    float duration = 0;  // 0: the end of the last clip, key or marker
    std::vector<TimelineTrack> tracks;
    float Length() const;
    static void DeclareFields(FieldSet<TimelineAsset>& f) {
        ENGINE_FIELDS(f, name, duration, tracks);
    }
};

enum class PlayState { Stopped, Playing, Paused };

class CutscenePlayer : public Behaviour, public Animated {
public:
    ENGINE_COMPONENT(CutscenePlayer, Behaviour)
    TimelineAsset m_timeline;
    std::vector<SignalBinding> m_bindings;
    bool m_playOnAwake = false;
    std::string m_wrapMode = "none";  // none (stop at the end), hold (stay on the last frame), loop
    bool m_unscaledTime = false;

    static void DeclareFields(FieldSet<CutscenePlayer>& f) {
        f.Field("timeline", &CutscenePlayer::m_timeline)
            .Field("bindings", &CutscenePlayer::m_bindings)
            .Field("playOnAwake", &CutscenePlayer::m_playOnAwake)
            .Field("wrapMode", &CutscenePlayer::m_wrapMode)
            .Field("unscaledTime", &CutscenePlayer::m_unscaledTime);
    }

    void Play();
    void Play(TimelineAsset timeline);
    void Pause();
    void Resume();
    void Stop();
    PlayState state() const { return state_; }
    double time() const { return time_; }
    // Moves the play head and shows that frame; signals between are not fired.
    void SetTime(double t);
    void Evaluate();
    double duration() const { return m_timeline.Length(); }
    float speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s; }

    void MuteGroup(const std::string& group, bool muted);
    void MuteTrack(const std::string& trackName, bool muted);
    // Binds a track to an object in code, in place of its path.
    void SetBinding(const std::string& trackName, GameObject* go);
    // A named operation called by signal markers.
    void BindSignal(const std::string& signal, std::function<void()> fn);

    Event<CutscenePlayer&> played, paused, stopped, finished;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void AnimUpdate(float dt, float unscaledDt) override;
    void Advance(float dt);

private:
    GameObject* Target(const TimelineTrack& t);
    void ApplyTracks();
    void FireSignals(double from, double to, bool includeFrom);
    void Signal(const std::string& name);
    void Restore();

    PlayState state_ = PlayState::Stopped;
    double time_ = 0;
    float speed_ = 1;
    bool fresh_ = true;
    std::map<std::string, Ref<GameObject>> bound_;
    std::map<std::string, std::vector<std::function<void()>>> signals_;
    std::vector<std::pair<Ref<GameObject>, bool>> savedActive_;
};

} // namespace eng
