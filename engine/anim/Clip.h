#pragma once
// Keyframe clips: curves of transform, colour and activity values on an object tree, and events
// that call methods by name. The `Animation` component plays named clips; the animator's states
// play them too.
#include "engine/anim/AnimSystem.h"
#include "engine/assets/Fields.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace eng {

struct ClipKey {
    float time = 0;
    float value = 0;
    static void DeclareFields(FieldSet<ClipKey>& f) { ENGINE_FIELDS(f, time, value); }
};

// One animated value. `path` is a child path from the animated object ("" for itself);
// `property` is one of position.x/y/z, scale.x/y/z, scale, rotation, active, color.r/g/b/a, alpha.
struct ClipCurve {
    std::string path;
    std::string property;
    std::vector<ClipKey> keys;
    float Evaluate(float time) const;
    static void DeclareFields(FieldSet<ClipCurve>& f) {
        ENGINE_FIELDS(f, path, property, keys);
    }
};

// Calls `function` on the animated object's components (SendMessage); the parameter kind is
// "none", "int", "float" or "string".
struct ClipEvent {
    float time = 0;
    std::string function;
    std::string parameter = "none";
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
    static void DeclareFields(FieldSet<ClipEvent>& f) {
        ENGINE_FIELDS(f, time, function, parameter, intParameter, floatParameter, stringParameter);
    }
};

struct AnimationClip {
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<ClipEvent> events;

    // Sets every curve's value at `time` on `root`'s tree.
    void Sample(GameObject& root, float time) const;
    // Sends the events whose time the play head passes going from `from` to `to` (seconds since
    // the clip started, not wrapped); `first` includes an event at `from` itself.
    void FireEvents(GameObject& root, float from, float to, bool first) const;

    static void DeclareFields(FieldSet<AnimationClip>& f) {
        ENGINE_FIELDS(f, name, length, loop, curves, events);
    }
};

// The clip player: named clips, one playing at a time.
class Animation : public Behaviour, public Animated {
public:
    ENGINE_COMPONENT(Animation, Behaviour)
    std::vector<AnimationClip> m_clips;
    std::string m_clip;           // the default clip
    bool m_playAutomatically = true;
    bool m_unscaledTime = false;
    float m_speed = 1;

    static void DeclareFields(FieldSet<Animation>& f) {
        f.Field("clips", &Animation::m_clips)
            .Field("clip", &Animation::m_clip)
            .Field("playAutomatically", &Animation::m_playAutomatically)
            .Field("unscaledTime", &Animation::m_unscaledTime)
            .Field("speed", &Animation::m_speed);
    }

    // Plays the named clip from its start (the default clip when empty); false when there is none.
    bool Play(const std::string& name = "");
    void Stop();
    bool isPlaying() const { return playing_ != nullptr; }
    bool IsPlaying(const std::string& name) const { return playing_ && playing_->name == name; }
    const AnimationClip* GetClip(const std::string& name) const;
    void AddClip(AnimationClip clip);
    float time() const { return time_; }
    // Shows the playing clip at `time` without firing events.
    void SetTime(float time);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void AnimUpdate(float dt, float unscaledDt) override;

private:
    const AnimationClip* playing_ = nullptr;
    float time_ = 0;
    bool first_ = false;
};

} // namespace eng
