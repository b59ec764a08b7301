#pragma once
// The skeletal-animation stand-in. Skeleton data (bones with positions, skins of shape
// attachments, animations with durations, timed events and optional bone/colour keys) comes from
// JSON; a `Skeleton` is the live pose; an `AnimationState` plays animations on tracks with queues,
// mixes and callbacks. Drawing is done by the skeleton renderers in engine/render.
//
// JSON:
// {"bones":  [{"name":"root"}, {"name":"head","parent":"root","x":0,"y":0.6,"rotation":0}],
//  "skins":  [{"name":"default","attachments":[{"bone":"root","shape":"circle","color":"#FFCC00",
//              "size":[1,1],"offset":[0,0],"rotation":0,"order":0}]}],
//  "events": {"attack": {"int":0,"float":0,"string":""}},
//  "animations": {"idle": {"duration":1, "events":[{"name":"attack","time":0.5}],
//                 "bones":{"head":[{"time":0,"x":0,"y":0},{"time":0.5,"y":0.1,"rotation":10}]},
//                 "color":[{"time":0,"color":"#FFFFFF"},{"time":1,"color":"#FF0000"}]}}}
#include "engine/base/Math.h"
#include "engine/event/Event.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace eng {

struct BoneData {
    std::string name;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

// One drawn piece of a skin: a shape in a colour on a bone.
struct Attachment {
    std::string name;
    std::string bone = "root";
    std::string shape = "circle";  // circle, box, roundedBox, polygon
    Color color = Color::White();
    Vec2 size{1, 1};
    Vec2 offset{};
    float rotation = 0;
    float cornerRadius = 0.1f;
    std::vector<Vec2> points;  // polygon, in the bone's space
    int order = 0;
};

class Skin {
public:
    Skin() = default;
    explicit Skin(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    const std::vector<Attachment>& attachments() const { return attachments_; }
    void AddAttachment(Attachment a) { attachments_.push_back(std::move(a)); }
    // Combined skins: adds every attachment of `other` (one with the same name and bone is replaced).
    void AddSkin(const Skin* other);
    void Clear() { attachments_.clear(); }

private:
    std::string name_;
    std::vector<Attachment> attachments_;
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

// A fired event: its data and the time in the animation.
struct SkeletonEvent {
    const EventData* data = nullptr;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    const std::string& name() const { return data->name; }
};

struct BoneKey {
    float time = 0;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};
struct ColorKey {
    float time = 0;
    Color color;
};

class SkeletonAnimationData {
public:
    std::string name;
    float duration = 0;
    struct TimedEvent {
        float time;
        const EventData* data;
        int intValue;
        float floatValue;
        std::string stringValue;
    };
    std::vector<TimedEvent> events;                   // sorted by time
    std::map<int, std::vector<BoneKey>> boneKeys;     // by bone index
    std::vector<ColorKey> colorKeys;
    const std::string& Name() const { return name; }
    float Duration() const { return duration; }
};
// The engine's name for an animation of the skeleton data.
using SpineAnimation = SkeletonAnimationData;

class SkeletonData {
public:
    // Parses skeleton JSON; on bad input logs with `name` and returns a data set with just a root
    // bone and whatever parsed cleanly.
    static std::shared_ptr<SkeletonData> Parse(const nlohmann::json& j, const std::string& name);
    static std::shared_ptr<SkeletonData> ParseText(const std::string& text, const std::string& name);
    // Named data: registered by code or loaded from "<assets>/skeletons/<name>.json" on first use.
    static std::shared_ptr<SkeletonData> Find(const std::string& name);
    static void Register(const std::string& name, std::shared_ptr<SkeletonData> data);
    static void SetSearchDirectory(std::string dir);

    const std::string& name() const { return name_; }
    const std::vector<BoneData>& bones() const { return bones_; }
    const std::vector<Skin>& skins() const { return skins_; }
    const std::vector<std::unique_ptr<SkeletonAnimationData>>& animations() const { return animations_; }
    const Skin* FindSkin(const std::string& n) const;
    const Skin* defaultSkin() const;
    const SkeletonAnimationData* FindAnimation(const std::string& n) const;
    const EventData* FindEvent(const std::string& n) const;
    int FindBoneIndex(const std::string& n) const;

    // Building in code (tests, tools).
    BoneData& AddBone(std::string name, std::string parent = "", float x = 0, float y = 0);
    Skin& AddSkin(std::string name);
    SkeletonAnimationData& AddAnimation(std::string name, float duration);
    void AddEvent(SkeletonAnimationData& anim, std::string eventName, float time, int i = 0, float f = 0,
                  std::string s = "");

private:
    std::string name_;
    std::vector<BoneData> bones_;
    std::vector<Skin> skins_;
    std::vector<std::unique_ptr<SkeletonAnimationData>> animations_;
    std::vector<std::unique_ptr<EventData>> events_;
};

class Bone {
public:
    const BoneData& data() const { return *data_; }
    const std::string& name() const { return data_->name; }
    Bone* parent() const { return parent_; }
    // Local pose.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    // Skeleton space (after UpdateWorldTransform), not yet placed in the scene.
    float worldX = 0, worldY = 0, worldRotation = 0, worldScaleX = 1, worldScaleY = 1;
    Vec2 position() const { return {worldX, worldY}; }
    void SetToSetupPose();

private:
    friend class Skeleton;
    const BoneData* data_ = nullptr;
    Bone* parent_ = nullptr;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<SkeletonData> data);
    const SkeletonData& data() const { return *data_; }
    std::shared_ptr<SkeletonData> dataPtr() const { return data_; }

    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    Bone* FindBone(const std::string& name);
    Bone* rootBone() { return bones_.empty() ? nullptr : &bones_[0]; }

    // The skin is copied, so a combined skin built on the stack is safe to set.
    void SetSkin(const Skin& skin);
    bool SetSkin(const std::string& name);  // false (and logged) for an unknown name
    const Skin& skin() const { return skin_; }
    // The bone each attachment of the skin hangs on, in the skin's order (null: no bone of that
    // name; of two, the last), found once a skin instead of by name at every look.
    const std::vector<const Bone*>& attachmentBones() const;
    void SetSlotsToSetupPose() { color = Color::White(); animColor_ = Color::White(); }
    void SetBonesToSetupPose();
    void SetToSetupPose() { SetBonesToSetupPose(); SetSlotsToSetupPose(); }
    void UpdateWorldTransform();

    Color color = Color::White();  // tint and alpha of the whole skeleton
    float scaleX = 1, scaleY = 1;  // negative flips
    float x = 0, y = 0;

    // Colour from the animation keys, times `color`.
    Color finalColor() const { return color * animColor_; }
    void setAnimationColor(Color c) { animColor_ = c; }

private:
    std::shared_ptr<SkeletonData> data_;
    std::vector<Bone> bones_;
    Skin skin_;
    Color animColor_ = Color::White();
    // attachmentBones(), good while the skin is the one it was found for and the bones are where
    // they were (a copied skeleton finds its own).
    mutable std::vector<const Bone*> attachmentBones_;
    mutable const Bone* attachmentBonesOf_ = nullptr;
    mutable bool attachmentBonesValid_ = false;
};

class AnimationState;

class TrackEntry : public std::enable_shared_from_this<TrackEntry> {
public:
    const SkeletonAnimationData* animation() const { return animation_; }
    const SkeletonAnimationData* Animation() const { return animation_; }
    const std::string& animationName() const;
    int trackIndex() const { return track_; }
    bool loop = false;
    float delay = 0;
    float trackTime = 0;
    float trackEnd = 1e30f;
    float timeScale = 1;
    float mixDuration = 0;
    float mixTime = 0;
    float alpha = 1;
    float animationStart = 0;
    float animationEnd = 0;
    bool isEmpty() const;
    bool isComplete() const { return animationEnd <= 0 || trackTime >= animationEnd - animationStart; }
    // Time inside the animation (wrapped when looping).
    float animationTime() const;
    TrackEntry* mixingFrom() const { return mixingFrom_.get(); }

    // This entry's callbacks (before the state-wide ones); several handlers may subscribe.
    eng::Event<TrackEntry&> Start, Interrupt, End, Dispose, Complete;
    eng::Event<TrackEntry&, const SkeletonEvent&> EventFired;

private:
    friend class AnimationState;
    const SkeletonAnimationData* animation_ = nullptr;
    int track_ = 0;
    float trackLast = -1;
    bool ended_ = false;
    bool completedOnce_ = false;
    std::shared_ptr<TrackEntry> mixingFrom_;
};
using TrackEntryPtr = std::shared_ptr<TrackEntry>;

class AnimationState {
public:
    explicit AnimationState(std::shared_ptr<SkeletonData> data);

    // Plays `name` on `track` now, ending what was there; nullptr (logged) for an unknown name.
    TrackEntryPtr SetAnimation(int track, const std::string& name, bool loop);
    TrackEntryPtr SetAnimation(int track, const SkeletonAnimationData* anim, bool loop);
    // Queues after the last entry of the track. delay <= 0: start when the previous one completes
    // (minus the mix), plus delay.
    TrackEntryPtr AddAnimation(int track, const std::string& name, bool loop, float delay);
    TrackEntryPtr AddAnimation(int track, const SkeletonAnimationData* anim, bool loop, float delay);
    // Mixes the track out to nothing over `mixDuration`, then clears it.
    TrackEntryPtr SetEmptyAnimation(int track, float mixDuration);
    TrackEntryPtr AddEmptyAnimation(int track, float mixDuration, float delay);
    void SetEmptyAnimations(float mixDuration);
    void ClearTrack(int track);
    void ClearTracks();
    TrackEntryPtr GetCurrent(int track) const;
    int trackCount() const { return static_cast<int>(tracks_.size()); }

    void Update(float delta);
    void Apply(Skeleton& skeleton) const;

    float timeScale = 1;
    // Mix durations: the default and per pair of animation names.
    float defaultMix = 0;
    void SetMix(const std::string& from, const std::string& to, float duration);
    float GetMix(const SkeletonAnimationData* from, const SkeletonAnimationData* to) const;

    // State-wide callbacks, after the entry's own.
    eng::Event<TrackEntry&> Start, Interrupt, End, Dispose, Complete;
    eng::Event<TrackEntry&, const SkeletonEvent&> EventFired;

    static const SkeletonAnimationData* EmptyAnimation();

private:
    struct Track {
        TrackEntryPtr current;
        std::deque<TrackEntryPtr> queue;
    };
    Track& TrackAt(int i);
    TrackEntryPtr SetAnimationMix(int track, const SkeletonAnimationData* anim, bool loop, float mix);
    TrackEntryPtr NewEntry(int track, const SkeletonAnimationData* anim, bool loop, const TrackEntry* last);
    void SetCurrent(int track, TrackEntryPtr entry, bool interrupt);
    void EndEntry(TrackEntry& e);
    void DisposeQueue(Track& t);
    void Fire(eng::Event<TrackEntry&>& own, eng::Event<TrackEntry&>& all, TrackEntry& e);
    void AdvanceEntry(TrackEntry& e, float delta, bool fire);

    std::shared_ptr<SkeletonData> data_;
    std::vector<Track> tracks_;
    std::map<std::pair<std::string, std::string>, float> mixes_;
};

} // namespace eng
