/*
 * Loads 2D skeleton data from JSON and animates instances of it. SkeletonData holds the shared
 * bones, skins, events and animations, cached by name, while each Skeleton has its own bones and a
 * copy of a skin. An AnimationState plays entries on numbered tracks: Update moves their time,
 * mixes, starts queued entries and raises events, and Apply then writes the resulting pose into a
 * Skeleton. Handlers can change tracks while Update runs, so it looks its track up again after
 * calls that raise events.
 */
#include "engine/anim/Skeleton.h"

#include "engine/base/FileText.h"
#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>

#ifndef GAME_ASSETS_DIR
#define GAME_ASSETS_DIR "assets"
#endif

namespace eng {

using Json = nlohmann::json;

// ---------------------------------------------------------------- skins

void Skin::AddSkin(const Skin* other) {
    if (!other) return;
    for (const auto& a : other->attachments_) {
        // An attachment replaces one with the same name and bone and keeps its place in the list.
        // Nameless attachments can't be matched and are appended.
        auto same = std::find_if(attachments_.begin(), attachments_.end(), [&](const Attachment& b) {
            return !a.name.empty() && b.name == a.name && b.bone == a.bone;
        });
        if (same != attachments_.end()) *same = a;
        else attachments_.push_back(a);
    }
}

// ---------------------------------------------------------------- data

namespace {

// Shared by the whole process. The map holds data that was loaded or registered, and dir is where
// Find looks for files.
struct Registry {
    std::map<std::string, std::shared_ptr<SkeletonData>> byName;
    std::string dir = std::string(GAME_ASSETS_DIR) + "/skeletons";
};
// A function-local static is built on first use, so data can be registered while other statics are
// still being initialised.
Registry& Reg() {
    static Registry r;
    return r;
}

// A value of the wrong type counts as absent and gives the default instead of throwing; the same
// holds when j is not an object.
float Num(const Json& j, const char* key, float def) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : def;
}
std::string Str(const Json& j, const char* key, const std::string& def = "") {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : def;
}

} // namespace

// The parent is looked up among the bones added so far, so parents must come first. An empty or
// unknown parent gives -1, which makes the bone a root.
BoneData& SkeletonData::AddBone(std::string name, std::string parent, float x, float y) {
    BoneData b;
    b.name = std::move(name);
    b.parent = parent.empty() ? -1 : FindBoneIndex(parent);
    b.x = x;
    b.y = y;
    bones_.push_back(b);
    return bones_.back();
}
Skin& SkeletonData::AddSkin(std::string name) {
    skins_.emplace_back(std::move(name));
    return skins_.back();
}
SkeletonAnimationData& SkeletonData::AddAnimation(std::string name, float duration) {
    // Each animation has its own allocation, so the returned reference and the pointers kept by
    // track entries survive later additions.
    auto a = std::make_unique<SkeletonAnimationData>();
    a->name = std::move(name);
    a->duration = std::max(0.0f, duration);
    animations_.push_back(std::move(a));
    return *animations_.back();
}
// The first use of an event name also defines the event, with this call's values as its defaults.
// Later uses leave the definition alone and carry their own values in the animation.
void SkeletonData::AddEvent(SkeletonAnimationData& anim, std::string eventName, float time, int i, float f,
                            std::string s) {
    const EventData* ed = FindEvent(eventName);
    if (!ed) {
        auto e = std::make_unique<EventData>();
        e->name = eventName;
        e->intValue = i;
        e->floatValue = f;
        e->stringValue = s;
        ed = e.get();
        events_.push_back(std::move(e));
    }
    anim.events.push_back({time, ed, i, f, std::move(s)});
    // AdvanceEntry stops scanning at the first event past its range, so the list must stay in time
    // order. Equal times keep the order in which they were added.
    std::stable_sort(anim.events.begin(), anim.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

const Skin* SkeletonData::FindSkin(const std::string& n) const {
    for (auto& s : skins_)
        if (s.name() == n) return &s;
    return nullptr;
}
const Skin* SkeletonData::defaultSkin() const {
    // A skin called "default" wins, then the first skin; the result is null when there are no
    // skins.
    if (auto s = FindSkin("default")) return s;
    return skins_.empty() ? nullptr : &skins_[0];
}
const SkeletonAnimationData* SkeletonData::FindAnimation(const std::string& n) const {
    for (auto& a : animations_)
        if (a->name == n) return a.get();
    return nullptr;
}
const EventData* SkeletonData::FindEvent(const std::string& n) const {
    for (auto& e : events_)
        if (e->name == n) return e.get();
    return nullptr;
}
int SkeletonData::FindBoneIndex(const std::string& n) const {
    for (std::size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == n) return static_cast<int>(i);
    return -1;
}

// Returns a skeleton even for bad input and reports problems as warnings. The order of the
// sections matters: bones come first because skins and animation keys refer to them, and event
// definitions come before animations, which take default values from them.
std::shared_ptr<SkeletonData> SkeletonData::Parse(const Json& j, const std::string& name) {
    auto d = std::make_shared<SkeletonData>();
    d->name_ = name;
    auto bad = [&](const std::string& what) { Log::Warning("Skeleton '{}': {}", name, what); };
    if (!j.is_object()) {
        bad("not a JSON object; using an empty skeleton");
        d->AddBone("root");
        return d;
    }
    try {
        if (auto it = j.find("bones"); it != j.end() && it->is_array()) {
            for (auto& b : *it) {
                if (!b.is_object() || !b.contains("name")) {
                    bad("a bone without a name was skipped");
                    continue;
                }
                std::string parent = Str(b, "parent");
                // The bone is still added, and AddBone then makes it a root.
                if (!parent.empty() && d->FindBoneIndex(parent) < 0) bad("bone parent '" + parent + "' not found");
                BoneData& bd = d->AddBone(Str(b, "name"), parent, Num(b, "x", 0), Num(b, "y", 0));
                bd.rotation = Num(b, "rotation", 0);
                bd.scaleX = Num(b, "scaleX", 1);
                bd.scaleY = Num(b, "scaleY", 1);
            }
        }
        if (d->bones_.empty() || d->FindBoneIndex("root") < 0) {
            if (d->bones_.empty()) d->AddBone("root");
        }
        if (auto it = j.find("events"); it != j.end() && it->is_object()) {
            for (auto e = it->begin(); e != it->end(); ++e) {
                auto ed = std::make_unique<EventData>();
                ed->name = e.key();
                if (e->is_object()) {
                    ed->intValue = static_cast<int>(Num(*e, "int", 0));
                    ed->floatValue = Num(*e, "float", 0);
                    ed->stringValue = Str(*e, "string");
                }
                d->events_.push_back(std::move(ed));
            }
        }
        if (auto it = j.find("skins"); it != j.end() && it->is_array()) {
            for (auto& s : *it) {
                if (!s.is_object()) continue;
                Skin& skin = d->AddSkin(Str(s, "name", "default"));
                auto at = s.find("attachments");
                if (at == s.end() || !at->is_array()) continue;
                for (auto& a : *at) {
                    if (!a.is_object()) continue;
                    Attachment att;
                    att.name = Str(a, "name");
                    att.bone = Str(a, "bone", "root");
                    att.shape = Str(a, "shape", "circle");
                    if (a.contains("color")) {
                        // A failed colour conversion is caught here, so it costs just the colour.
                        // An exception from size, offset or points goes to the outer handler,
                        // which ends the parse and keeps what was read before.
                        try {
                            att.color = a["color"].get<Color>();
                        } catch (const std::exception&) {
                            bad("bad attachment colour in skin '" + skin.name() + "'");
                        }
                    }
                    if (a.contains("size")) att.size = a["size"].get<Vec2>();
                    if (a.contains("offset")) att.offset = a["offset"].get<Vec2>();
                    att.rotation = Num(a, "rotation", 0);
                    att.cornerRadius = Num(a, "cornerRadius", 0.1f);
                    att.order = static_cast<int>(Num(a, "order", 0));
                    if (auto p = a.find("points"); p != a.end() && p->is_array())
                        for (auto& v : *p) att.points.push_back(v.get<Vec2>());
                    // The attachment is kept all the same; Skeleton::attachmentBones gives a null
                    // bone for it.
                    if (d->FindBoneIndex(att.bone) < 0) bad("attachment on unknown bone '" + att.bone + "'");
                    skin.AddAttachment(std::move(att));
                }
            }
        }
        if (auto it = j.find("animations"); it != j.end() && it->is_object()) {
            for (auto a = it->begin(); a != it->end(); ++a) {
                if (!a->is_object()) {
                    bad("animation '" + a.key() + "' is not an object");
                    continue;
                }
                // The default of -1 tells a missing duration from an explicit 0, which is accepted
                // without a warning.
                float dur = Num(*a, "duration", -1);
                if (dur < 0) {
                    bad("animation '" + a.key() + "' has no duration; using 0");
                    dur = 0;
                }
                SkeletonAnimationData& anim = d->AddAnimation(a.key(), dur);
                if (auto ev = a->find("events"); ev != a->end() && ev->is_array()) {
                    for (auto& e : *ev) {
                        if (!e.is_object() || !e.contains("name")) continue;
                        std::string en = Str(e, "name");
                        const EventData* def = d->FindEvent(en);
                        // Each value comes from the key itself, else from the event's definition,
                        // else it is 0 or empty. The time is limited to the animation: with
                        // duration 1, an event at 1.5 moves to 1.
                        d->AddEvent(anim, en, Mathf::Clamp(Num(e, "time", 0), 0.0f, dur),
                                    static_cast<int>(Num(e, "int", def ? static_cast<float>(def->intValue) : 0)),
                                    Num(e, "float", def ? def->floatValue : 0),
                                    Str(e, "string", def ? def->stringValue : ""));
                    }
                }
                if (auto bk = a->find("bones"); bk != a->end() && bk->is_object()) {
                    for (auto b = bk->begin(); b != bk->end(); ++b) {
                        int bi = d->FindBoneIndex(b.key());
                        if (bi < 0 || !b->is_array()) {
                            bad("keys for unknown bone '" + b.key() + "' in '" + a.key() + "'");
                            continue;
                        }
                        auto& keys = anim.boneKeys[bi];
                        const BoneData& setup = d->bones_[bi];
                        for (auto& k : *b) {
                            // A key may leave channels out, and they carry over from the key
                            // before it in the file: x = 5 followed by a key with just a rotation
                            // stays at x = 5. The first key starts from 0 offsets and scale 1,
                            // which change nothing, because Apply puts keys on top of the setup
                            // pose.
                            BoneKey key;
                            key.time = Num(k, "time", 0);
                            key.x = Num(k, "x", keys.empty() ? 0 : keys.back().x);
                            key.y = Num(k, "y", keys.empty() ? 0 : keys.back().y);
                            key.rotation = Num(k, "rotation", keys.empty() ? 0 : keys.back().rotation);
                            key.scaleX = Num(k, "scaleX", keys.empty() ? 1 : keys.back().scaleX);
                            key.scaleY = Num(k, "scaleY", keys.empty() ? 1 : keys.back().scaleY);
                            (void)setup;
                            keys.push_back(key);
                        }
                        // Sample needs ascending times. The sort runs after the carry-over above,
                        // which therefore follows file order and not time order.
                        std::stable_sort(keys.begin(), keys.end(), [](auto& x, auto& y) { return x.time < y.time; });
                    }
                }
                if (auto ck = a->find("color"); ck != a->end() && ck->is_array()) {
                    // Colour keys are not sorted, so the data has to list them in ascending time
                    // for SampleColor.
                    for (auto& k : *ck) anim.colorKeys.push_back({Num(k, "time", 0), k.value("color", Color::White())});
                }
            }
        }
    } catch (const std::exception& e) {
        bad(std::string("malformed data (") + e.what() + "); kept what parsed");
        // If the exception came before any bone was read, a root is added so that the result has
        // at least one bone.
        if (d->bones_.empty()) d->AddBone("root");
    }
    return d;
}

std::shared_ptr<SkeletonData> SkeletonData::ParseText(const std::string& text, const std::string& name) {
    // Exceptions are switched off for this call, so bad text comes back as a discarded value. An
    // empty object takes its place, and Parse turns that into a skeleton with a single root bone.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        Log::Warning("Skeleton '{}': not valid JSON; using an empty skeleton", name);
        j = Json::object();
    }
    return Parse(j, name);
}

// Loads on first request and returns the cached object afterwards. A missing file is not
// remembered, so the next call tries again, whereas text that isn't valid JSON is cached as the
// empty skeleton.
std::shared_ptr<SkeletonData> SkeletonData::Find(const std::string& name) {
    auto& r = Reg();
    if (auto it = r.byName.find(name); it != r.byName.end()) return it->second;
    auto path = PathInside(r.dir, name + ".json", "skeleton");
    std::string err;
    auto text = path ? ReadWholeFile(*path, err) : std::nullopt;
    if (!text) {
        Log::Warning("Skeleton '{}' not found", name);
        return nullptr;
    }
    auto d = ParseText(*text, name);
    r.byName[name] = d;
    return d;
}
// Replaces an entry already cached under the name, while skeletons built from the old data keep it
// through their shared pointer. The name is written into the passed object itself. Registering
// null makes Find return null for that name without looking for a file.
void SkeletonData::Register(const std::string& name, std::shared_ptr<SkeletonData> data) {
    if (data) data->name_ = name;
    Reg().byName[name] = std::move(data);
}
// Names already cached keep their data; the new directory matters for names not loaded yet.
void SkeletonData::SetSearchDirectory(std::string dir) { Reg().dir = std::move(dir); }

// ---------------------------------------------------------------- skeleton

void Bone::SetToSetupPose() {
    // Resets local values only. World values stay as they were until UpdateWorldTransform runs.
    x = data_->x;
    y = data_->y;
    rotation = data_->rotation;
    scaleX = data_->scaleX;
    scaleY = data_->scaleY;
}

Skeleton::Skeleton(std::shared_ptr<SkeletonData> data) : data_(std::move(data)) {
    // Missing data is replaced by an empty skeleton, so the rest of the class can use data_
    // without a null check.
    if (!data_) data_ = SkeletonData::Parse(Json::object(), "<none>");
    // The full size is set before any parent pointer is taken, because those pointers refer to
    // elements of this container.
    bones_.resize(data_->bones().size());
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        bones_[i].data_ = &data_->bones()[i];
        int p = data_->bones()[i].parent;
        // Only a parent with a lower index is accepted. UpdateWorldTransform relies on this to
        // finish each parent before its children in a single pass, and it also rules out cycles.
        bones_[i].parent_ = p >= 0 && p < static_cast<int>(i) ? &bones_[p] : nullptr;
        bones_[i].SetToSetupPose();
    }
    // The skin is copied, so changing it on this instance leaves the shared data alone.
    if (auto s = data_->defaultSkin()) skin_ = *s;
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(const std::string& name) {
    for (auto& b : bones_)
        if (b.name() == name) return &b;
    return nullptr;
}
void Skeleton::SetSkin(const Skin& s) {
    skin_ = s;
    // The flag has to be cleared by hand, since a new skin with the same number of attachments
    // would pass the size check in attachmentBones.
    attachmentBonesValid_ = false;
}
bool Skeleton::SetSkin(const std::string& name) {
    const Skin* s = data_->FindSkin(name);
    if (!s) {
        Log::Warning("Skeleton '{}': no skin '{}'", data_->name(), name);
        return false;
    }
    skin_ = *s;
    attachmentBonesValid_ = false;
    return true;
}
// Returns one bone per attachment of the current skin, in the same order, with null where no bone
// has that name. The list is cached to avoid comparing names on each call.
const std::vector<const Bone*>& Skeleton::attachmentBones() const {
    const auto& atts = skin_.attachments();
    // Comparing the address of the bone storage catches a copied skeleton, whose cached pointers
    // would still lead to the bones of the original.
    if (attachmentBonesValid_ && attachmentBonesOf_ == bones_.data() && attachmentBones_.size() == atts.size())
        return attachmentBones_;
    attachmentBones_.clear();
    for (const auto& a : atts) {
        const Bone* bone = nullptr;
        for (const auto& x : bones_)
            if (x.name() == a.bone) bone = &x;
        attachmentBones_.push_back(bone);
    }
    attachmentBonesOf_ = bones_.data();
    attachmentBonesValid_ = true;
    return attachmentBones_;
}
void Skeleton::SetBonesToSetupPose() {
    for (auto& b : bones_) b.SetToSetupPose();
}
// Must run after local values change, or the world values stay old. A bone without a parent takes
// its local values as world values.
void Skeleton::UpdateWorldTransform() {
    for (auto& b : bones_) {
        if (!b.parent_) {
            b.worldX = b.x;
            b.worldY = b.y;
            b.worldRotation = b.rotation;
            b.worldScaleX = b.scaleX;
            b.worldScaleY = b.scaleY;
            continue;
        }
        const Bone& p = *b.parent_;
        float r = p.worldRotation * kDeg2Rad;
        // The offset is scaled by the parent, then rotated, then moved. With a parent at (10, 0),
        // rotated by 90 degrees and scaled by 2, a child at x = 3 gives lx = 6 and lands at (10,
        // 6).
        float lx = b.x * p.worldScaleX, ly = b.y * p.worldScaleY;
        b.worldX = p.worldX + lx * std::cos(r) - ly * std::sin(r);
        b.worldY = p.worldY + lx * std::sin(r) + ly * std::cos(r);
        // Rotations add and scales multiply per axis, so a parent's uneven scale does not skew a
        // rotated child.
        b.worldRotation = p.worldRotation + b.rotation;
        b.worldScaleX = p.worldScaleX * b.scaleX;
        b.worldScaleY = p.worldScaleY * b.scaleY;
    }
}

// ---------------------------------------------------------------- animation state

// Frame deltas summed in floats fall a hair short of exact times; this much counts as arrived.
constexpr float kTimeSlack = 1e-5f;

// One shared object stands for "no animation". TrackEntry::isEmpty compares against its address,
// so an ordinary animation without keys is not taken for it.
const SkeletonAnimationData* AnimationState::EmptyAnimation() {
    static SkeletonAnimationData empty{"<empty>", 0, {}, {}, {}};
    return &empty;
}

const std::string& TrackEntry::animationName() const {
    static const std::string none;
    return animation_ ? animation_->name : none;
}
bool TrackEntry::isEmpty() const { return animation_ == AnimationState::EmptyAnimation(); }
// Converts time on the track to time in the animation. With a range from 1 to 3 and looping, track
// time 5 gives 1 + fmod(5, 2) = 2; without looping it stays at 3. A negative track time, meaning a
// delay still running, gives the start.
float TrackEntry::animationTime() const {
    float d = animationEnd - animationStart;
    // An empty range returns here, before fmod could divide by zero.
    if (d <= 0) return animationStart;
    if (loop) return animationStart + std::fmod(std::max(0.0f, trackTime), d);
    return std::min(animationStart + std::max(0.0f, trackTime), animationEnd);
}

AnimationState::AnimationState(std::shared_ptr<SkeletonData> data) : data_(std::move(data)) {}

AnimationState::Track& AnimationState::TrackAt(int i) {
    // Creates missing tracks up to the index and treats a negative index as track 0. Growing may
    // move the tracks, so a Track reference should not be used after code that can add one.
    if (i < 0) i = 0;
    if (static_cast<int>(tracks_.size()) <= i) tracks_.resize(i + 1);
    return tracks_[i];
}

// Mixes are stored per direction: a value for walk to run does not apply to run to walk, which
// falls back to defaultMix.
void AnimationState::SetMix(const std::string& from, const std::string& to, float d) { mixes_[{from, to}] = d; }
float AnimationState::GetMix(const SkeletonAnimationData* from, const SkeletonAnimationData* to) const {
    if (from && to)
        if (auto it = mixes_.find({from->name, to->name}); it != mixes_.end()) return it->second;
    return defaultMix;
}

void AnimationState::Fire(eng::Event<TrackEntry&>& own, eng::Event<TrackEntry&>& all, TrackEntry& e) {
    TrackEntryPtr keep = e.shared_from_this();  // a handler may clear the track that holds it
    // Listeners on the entry itself hear the event before listeners on the whole state.
    own.Raise(e);
    all.Raise(e);
}

// Needs a non-null animation. The mix time comes from the pair of the preceding entry and this
// one, and is 0 when nothing precedes it.
TrackEntryPtr AnimationState::NewEntry(int track, const SkeletonAnimationData* anim, bool loop, const TrackEntry* last) {
    auto e = std::make_shared<TrackEntry>();
    e->animation_ = anim;
    e->track_ = track;
    e->loop = loop;
    e->animationEnd = anim->duration;
    e->mixDuration = last ? GetMix(last->animation_, anim) : 0;
    return e;
}

void AnimationState::EndEntry(TrackEntry& e) {
    if (e.ended_) return;
    // Set before the events are raised, so a handler that ends the same entry again does not raise
    // them twice. AdvanceEntry also reads it to stop in the middle of a step.
    e.ended_ = true;
    Fire(e.End, End, e);
    Fire(e.Dispose, Dispose, e);
}

void AnimationState::DisposeQueue(Track& t) {
    // The queue is emptied before handlers run, so entries they add go into a fresh queue. These
    // entries did not start, so they get Dispose without End.
    auto q = std::move(t.queue);
    t.queue.clear();
    for (auto& e : q) Fire(e->Dispose, Dispose, *e);
}

// Makes entry the current one before raising any event, so handlers already see the new state.
// Interrupt on the old entry comes first and Start on the new one last.
void AnimationState::SetCurrent(int track, TrackEntryPtr entry, bool interrupt) {
    Track& t = TrackAt(track);
    TrackEntryPtr from = t.current;
    t.current = entry;
    if (from) {
        if (interrupt) Fire(from->Interrupt, Interrupt, *from);
        // The entry being replaced mixes out; with no mix it ends at once.
        if (entry && entry->mixDuration > 0) {
            entry->mixingFrom_ = from;
            entry->mixTime = 0;
            // A mix goes one level deep. If the replaced entry was itself still mixing, the entry
            // it came from ends here and its share of the pose disappears at once.
            if (from->mixingFrom_) {
                EndEntry(*from->mixingFrom_);
                from->mixingFrom_.reset();
            }
        } else {
            if (from->mixingFrom_) {
                EndEntry(*from->mixingFrom_);
                from->mixingFrom_.reset();
            }
            EndEntry(*from);
        }
    }
    if (entry) Fire(entry->Start, Start, *entry);
}

TrackEntryPtr AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    const SkeletonAnimationData* a = data_ ? data_->FindAnimation(name) : nullptr;
    if (!a) {
        Log::Warning("Skeleton '{}': no animation '{}'", data_ ? data_->name() : "", name);
        return nullptr;
    }
    return SetAnimation(track, a, loop);
}

TrackEntryPtr AnimationState::SetAnimation(int track, const SkeletonAnimationData* anim, bool loop) {
    return SetAnimationMix(track, anim, loop, -1);
}

// Replaces whatever the track plays and drops its queue. A negative mix keeps the time found by
// NewEntry, while 0 or more overrides it.
TrackEntryPtr AnimationState::SetAnimationMix(int track, const SkeletonAnimationData* anim, bool loop, float mix) {
    if (!anim) return nullptr;
    Track& t = TrackAt(track);
    DisposeQueue(t);
    TrackEntryPtr cur = t.current;
    auto e = NewEntry(track, anim, loop, cur.get());
    if (mix >= 0) e->mixDuration = mix;
    // A current entry that never showed is replaced outright, without a mix.
    if (cur && cur->trackLast < 0 && !cur->mixingFrom_) e->mixDuration = 0;
    SetCurrent(track, e, true);
    return e;
}

TrackEntryPtr AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    const SkeletonAnimationData* a = data_ ? data_->FindAnimation(name) : nullptr;
    if (!a) {
        Log::Warning("Skeleton '{}': no animation '{}'", data_ ? data_->name() : "", name);
        return nullptr;
    }
    return AddAnimation(track, a, loop, delay);
}

TrackEntryPtr AnimationState::AddAnimation(int track, const SkeletonAnimationData* anim, bool loop, float delay) {
    if (!anim) return nullptr;
    Track& t = TrackAt(track);
    // The new entry follows the last queued one, or the current one when the queue is empty.
    TrackEntry* last = !t.queue.empty() ? t.queue.back().get() : t.current.get();
    auto e = NewEntry(track, anim, loop, last);
    if (!last) {
        // On an empty track the entry becomes current at once and waits with a negative track
        // time, for example -0.5 for a delay of 0.5. Start is raised now, but Apply skips the
        // entry until its time reaches 0.
        SetCurrent(track, e, true);
        e->delay = std::max(0.0f, delay);
        e->trackTime = -e->delay;
        return e;
    }
    // A delay of 0 or less counts from the end of the previous entry, less the mix. After a 2
    // second animation with a mix of 0.2, delay 0 becomes 1.8, so the mix finishes as the
    // animation ends.
    if (delay <= 0) {
        float dur = last->animationEnd - last->animationStart;
        float lastTime = last == t.current.get() ? std::max(0.0f, last->trackTime) : 0.0f;
        if (dur > 0) {
            // A looping entry is left at the end of its current loop: with duration 1 and 2.3
            // seconds played this adds 3.
            if (last->loop) delay += dur * (1 + std::floor(lastTime / dur));
            else delay += std::max(dur, lastTime);
            delay -= e->mixDuration;
        } else {
            delay = lastTime;
        }
        if (delay < 0) delay = 0;
    }
    e->delay = delay;
    t.queue.push_back(e);
    return e;
}

TrackEntryPtr AnimationState::SetEmptyAnimation(int track, float mix) {
    auto e = SetAnimationMix(track, EmptyAnimation(), false, std::max(0.0f, mix));
    // With trackEnd equal to the mix time, Update empties the track once the fade to the setup
    // pose is over.
    if (e) e->trackEnd = mix;
    return e;
}

TrackEntryPtr AnimationState::AddEmptyAnimation(int track, float mix, float delay) {
    auto e = AddAnimation(track, EmptyAnimation(), false, delay);
    if (e) {
        // AddAnimation has already subtracted the looked-up mix, so it is added back and the
        // requested one subtracted. A 2 second animation with a default mix of 0.2 and a requested
        // mix of 0.5 gives 1.8 + 0.2 - 0.5 = 1.5.
        if (delay <= 0 && e->delay > 0) e->delay = std::max(0.0f, e->delay + e->mixDuration - mix);
        e->mixDuration = mix;
        e->trackEnd = mix;
    }
    return e;
}

void AnimationState::SetEmptyAnimations(float mix) {
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i)
        if (tracks_[i].current) SetEmptyAnimation(i, mix);
}

// Cuts the track off without a fade. Queued entries get Dispose, then the entry mixing out ends,
// then the current one. An index outside the tracks is ignored.
void AnimationState::ClearTrack(int track) {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
    Track& t = tracks_[track];
    DisposeQueue(t);
    TrackEntryPtr cur = std::move(t.current);
    t.current.reset();
    if (cur) {
        if (cur->mixingFrom_) EndEntry(*cur->mixingFrom_);
        cur->mixingFrom_.reset();
        EndEntry(*cur);
    }
}

void AnimationState::ClearTracks() {
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) ClearTrack(i);
}

TrackEntryPtr AnimationState::GetCurrent(int track) const {
    if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
    return tracks_[track].current;
}

// Fires the events and completions that `delta` seconds of this entry pass. An event fires when the
// play head reaches its time: [0, t] on the first step, (last, t] afterwards, split at each loop.
void AnimationState::AdvanceEntry(TrackEntry& e, float delta, bool fire) {
    float before = e.trackTime;
    e.trackTime += delta;
    if (!fire || e.trackTime < 0 || e.ended_) {
        // While a delay runs, trackLast stays negative, which marks the first visible step and
        // lets it include events at time 0.
        if (e.trackTime < 0) e.trackLast = e.trackTime;
        return;
    }
    bool first = e.trackLast < 0;
    float dur = e.animationEnd - e.animationStart;
    const auto& events = e.animation_->events;
    auto fireRange = [&](float a, float b, bool includeA) {
        for (auto& te : events) {
            // Skips what lies before the range; the break on the next line depends on the events
            // being in time order.
            if (te.time < a || (te.time == a && !includeA)) continue;
            if (te.time > b) break;
            SkeletonEvent ev{te.data, te.time, te.intValue, te.floatValue, te.stringValue};
            e.EventFired.Raise(e, ev);
            EventFired.Raise(e, ev);
            if (e.ended_) return;
        }
    };
    if (dur <= 0) {
        // A zero-length animation fires its time 0 events and completes a single time. The empty
        // animation does neither.
        if (!e.completedOnce_ && !e.isEmpty()) {
            fireRange(0, 0, true);
            e.completedOnce_ = true;
            Fire(e.Complete, Complete, e);
        }
    } else if (e.loop) {
        double a = first ? 0.0 : std::max(0.0f, before);
        double b = e.trackTime;
        // Counts the loops finished before and after the step, so a long step is split at each
        // loop end. With duration 1, going from 0.9 to 2.2 gives la = 0 and lb = 2: (0.9, 1],
        // Complete, (0, 1], Complete, (0, 0.2].
        long long la = static_cast<long long>(std::floor(a / dur));
        long long lb = static_cast<long long>(std::floor((b + kTimeSlack) / dur));
        float ta = static_cast<float>(a - static_cast<double>(la) * dur);
        bool includeA = first;
        for (long long k = la; k < lb && !e.ended_; ++k) {
            fireRange(ta, dur, includeA);
            if (e.ended_) break;
            Fire(e.Complete, Complete, e);
            ta = 0;
            includeA = false;  // time 0 of the next loop is the end just fired
        }
        if (!e.ended_) fireRange(ta, std::max(0.0f, static_cast<float>(b - static_cast<double>(lb) * dur)), includeA);
    } else {
        // Both ends are limited to the duration, so the range is empty once the animation is over.
        // Testing first lets a step that lands exactly on 0 still fire events at 0.
        float a = first ? 0.0f : std::min(std::max(0.0f, before), dur);
        float b = std::min(e.trackTime, dur);
        if (b > a || first) fireRange(a, b, first);
        if (e.trackTime + kTimeSlack >= dur && !e.completedOnce_ && !e.ended_) {
            // Track time keeps growing past the end, and this flag keeps Complete from being
            // raised again on later steps.
            e.completedOnce_ = true;
            Fire(e.Complete, Complete, e);
        }
    }
    e.trackLast = e.trackTime;
}

void AnimationState::Update(float delta) {
    delta *= timeScale;
    for (int i = 0; i < static_cast<int>(tracks_.size()); ++i) {
        Track* t = &tracks_[i];
        // Holding a shared pointer keeps the entry alive even if a handler clears its track.
        TrackEntryPtr cur = t->current;
        if (!cur) continue;
        float d = delta * cur->timeScale;
        // Mixing out of the previous entry.
        if (auto from = cur->mixingFrom_) {
            cur->mixTime += d;
            // The outgoing entry's time is moved directly and not through AdvanceEntry, so its
            // pose keeps moving but it raises no animation events or completions while it fades.
            from->trackTime += d * from->timeScale;
            if (cur->mixTime >= cur->mixDuration) {
                cur->mixingFrom_.reset();
                EndEntry(*from);
                t = &tracks_[i];
            }
        }
        AdvanceEntry(*cur, d, true);
        t = &tracks_[i];
        if (t->current != cur) continue;  // a callback changed the track
        // Queued entries start once the current one has played `delay` seconds.
        while (!t->queue.empty() && t->current == cur && cur->trackTime + kTimeSlack >= t->queue.front()->delay) {
            TrackEntryPtr next = t->queue.front();
            t->queue.pop_front();
            // The time by which the step overshot the delay goes to the next entry: a delay of 1.8
            // reached at 1.85 starts it 0.05 seconds in. The loop goes on from there, so one long
            // step can pass through several queued entries.
            float carry = cur->trackTime - next->delay;
            SetCurrent(i, next, true);
            t = &tracks_[i];
            next->trackTime = 0;
            if (carry > 0) AdvanceEntry(*next, carry, true);
            t = &tracks_[i];
            cur = next;
        }
        // The track is emptied at trackEnd only when the mix is over and nothing is queued. A
        // trackEnd of 1e29 or more counts as no end.
        if (t->current == cur && cur->trackEnd < 1e29f && cur->trackTime >= cur->trackEnd && !cur->mixingFrom_ &&
            t->queue.empty()) {
            t->current.reset();
            EndEntry(*cur);
        }
    }
}

namespace {
// Needs keys in ascending time and holds the first and last key outside their range. With keys at
// 0 and 2, time 0.5 blends a quarter of the way. Rotation is blended as a plain number and does
// not look for the shorter way round.
BoneKey Sample(const std::vector<BoneKey>& keys, float time) {
    if (keys.empty()) return {};
    if (time <= keys.front().time) return keys.front();
    if (time >= keys.back().time) return keys.back();
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time < keys[i].time) {
            const BoneKey& a = keys[i - 1];
            const BoneKey& b = keys[i];
            float f = b.time > a.time ? (time - a.time) / (b.time - a.time) : 1;
            return {time,
                    Mathf::LerpUnclamped(a.x, b.x, f),
                    Mathf::LerpUnclamped(a.y, b.y, f),
                    Mathf::LerpUnclamped(a.rotation, b.rotation, f),
                    Mathf::LerpUnclamped(a.scaleX, b.scaleX, f),
                    Mathf::LerpUnclamped(a.scaleY, b.scaleY, f)};
        }
    }
    return keys.back();
}
Color SampleColor(const std::vector<ColorKey>& keys, float time) {
    // White leaves a colour unchanged when multiplied, so it is the neutral answer.
    if (keys.empty()) return Color::White();
    if (time <= keys.front().time) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (time < keys[i].time) {
            float span = keys[i].time - keys[i - 1].time;
            return Color::Lerp(keys[i - 1].color, keys[i].color, span > 0 ? (time - keys[i - 1].time) / span : 1);
        }
    return keys.back().color;
}
} // namespace

void AnimationState::Apply(Skeleton& sk) const {
    // Each call starts from the setup pose because the entries below add to the bones; without the
    // reset, offsets would pile up from frame to frame.
    sk.SetBonesToSetupPose();
    Color tint = Color::White();
    auto applyEntry = [&](const TrackEntry& e, float alpha) {
        if (!e.animation_ || e.isEmpty() || alpha <= 0) return;
        float time = e.animationTime();
        for (auto& [bi, keys] : e.animation_->boneKeys) {
            // The skeleton may have been built from other data with fewer bones than the animation
            // was made for.
            if (bi < 0 || bi >= static_cast<int>(sk.bones().size())) continue;
            Bone& b = sk.bones()[bi];
            BoneKey k = Sample(keys, time);
            // Keys are offsets and factors on the pose so far, weighted by alpha. With x = 10, a
            // key of 4 at alpha 0.5 gives 12, and a scale key of 2 multiplies by 1.5. Higher
            // tracks build on lower ones this way.
            b.x += k.x * alpha;
            b.y += k.y * alpha;
            b.rotation += k.rotation * alpha;
            b.scaleX *= Mathf::LerpUnclamped(1, k.scaleX, alpha);
            b.scaleY *= Mathf::LerpUnclamped(1, k.scaleY, alpha);
        }
        if (!e.animation_->colorKeys.empty())
            tint = Color::Lerp(tint, tint * SampleColor(e.animation_->colorKeys, time), alpha);
    };
    for (auto& t : tracks_) {
        if (!t.current || t.current->trackTime < 0) continue;
        // Share of the incoming entry: 0.05 seconds into a mix of 0.2 it weighs 0.25 and the
        // outgoing one 0.75, each times its own alpha.
        float mix = t.current->mixDuration > 0 && t.current->mixingFrom_
                        ? Mathf::Clamp01(t.current->mixTime / t.current->mixDuration)
                        : 1.0f;
        if (t.current->mixingFrom_) applyEntry(*t.current->mixingFrom_, (1 - mix) * t.current->mixingFrom_->alpha);
        applyEntry(*t.current, mix * t.current->alpha);
    }
    sk.setAnimationColor(tint);
    // Has to come last, since world values are derived from the local values set above.
    sk.UpdateWorldTransform();
}

} // namespace eng
