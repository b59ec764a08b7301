/*
 * Evaluates keyframe curves onto a hierarchy of objects, sends timed clip events as messages, and
 * plays single clips without a state machine. Sample sets the pose for one clip time and leaves
 * wrapping to its caller; FireEvents takes unwrapped start and end times so it can follow a step
 * across loop ends. Animation keeps the running time and calls Sample and then FireEvents on each
 * update, so event receivers see the new pose.
 */
#include "engine/anim/Clip.h"

#include "engine/anim/Tintable.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"

#include <algorithm>
#include <cmath>

namespace eng {


// Linear between keys and held flat outside them; keys must be in ascending time. With keys (0, 0)
// and (2, 10), time 0.5 gives 2.5. Where two keys share a time, the later one applies from that
// time on, which makes a step.
float ClipCurve::Evaluate(float t) const {
    if (keys.empty()) return 0;
    if (t <= keys.front().time) return keys.front().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t < keys[i].time) {
            const ClipKey& a = keys[i - 1];
            const ClipKey& b = keys[i];
            float span = b.time - a.time;
            return span > 0 ? a.value + (b.value - a.value) * (t - a.time) / span : b.value;
        }
    }
    return keys.back().value;
}

namespace {

void SetProperty(GameObject& go, const std::string& prop, float v) {
    Transform& t = go.transform();
    // Matches the base name plus two characters, such as "position.x", and changes that axis while
    // keeping the others.
    auto axis = [&](const std::string& base, Vec3 cur, auto setter) {
        char c = prop.back();
        if (prop.size() == base.size() + 2 && prop.compare(0, base.size(), base) == 0) {
            if (c == 'x') cur.x = v;
            else if (c == 'y') cur.y = v;
            else if (c == 'z') cur.z = v;
            setter(cur);
            return true;
        }
        return false;
    };
    if (axis("position", t.localPosition(), [&](Vec3 p) { t.setLocalPosition(p); })) return;
    if (axis("scale", t.localScale(), [&](Vec3 s) { t.setLocalScale(s); })) return;
    if (prop == "scale") {
        t.setLocalScale({v, v, t.localScale().z});
    } else if (prop == "rotation") {
        t.setLocalRotation(v);
    } else if (prop == "active") {
        // A curve going from 0 to 1 activates the object just past its halfway point.
        go.SetActive(v > 0.5f);
    } else if (prop == "alpha" || prop.rfind("color.", 0) == 0) {
        for (auto& c : go.components()) {
            auto* tint = dynamic_cast<Tintable*>(c.get());
            if (!tint) continue;
            // Read, changed and written back, so the channels without a curve keep their values.
            Color col = tint->color();
            if (prop == "alpha" || prop == "color.a") col.a = v;
            else if (prop == "color.r") col.r = v;
            else if (prop == "color.g") col.g = v;
            else if (prop == "color.b") col.b = v;
            tint->setColor(col);
        }
    } else {
        // Sampling repeats every frame; remembering the last unknown name keeps a single bad curve
        // from flooding the log.
        static std::string lastBad;
        if (lastBad != prop) {
            lastBad = prop;
            Log::Warning("Clip: unknown property '{}'", prop);
        }
    }
}

} // namespace

void AnimationClip::Sample(GameObject& root, float time) const {
    for (const auto& c : curves) {
        GameObject* go = &root;
        if (!c.path.empty()) {
            Transform* t = root.transform().Find(c.path);
            // A curve whose child does not exist is skipped, and the others still apply.
            if (!t) continue;
            go = &t->gameObject();
        }
        SetProperty(*go, c.property, c.Evaluate(time));
    }
}

// Fires events in the range after from, up to and including to, so an event on the border of two
// steps fires once. first also includes from itself. Time running backwards fires nothing.
void AnimationClip::FireEvents(GameObject& root, float from, float to, bool first) const {
    if (events.empty() || to < from) return;
    auto send = [&](const ClipEvent& e) {
        // An earlier event in the same step may have destroyed the object.
        if (root.destroyMarked()) return;
        if (e.parameter == "int") root.SendMessage(e.function, e.intParameter);
        else if (e.parameter == "float") root.SendMessage(e.function, e.floatParameter);
        else if (e.parameter == "string") root.SendMessage(e.function, e.stringParameter);
        else root.SendMessage(e.function);
    };
    auto range = [&](float a, float b, bool incA) {
        for (const auto& e : events)
            if ((e.time > a || (incA && e.time == a)) && e.time <= b) send(e);
    };
    if (!loop || length <= 0) {
        // Clamped to the end, so a finished clip gives an empty range and its last events do not
        // repeat.
        float b = length > 0 ? std::min(to, length) : to;
        float a = std::min(from, b);
        if (b > a || first) range(a, b, first);
        return;
    }
    long long la = static_cast<long long>(std::floor(from / length));
    long long lb = static_cast<long long>(std::floor((to + 1e-5f) / length));
    float a = from - static_cast<float>(la) * length;
    bool inc = first;
    // One range per loop end crossed. With length 1, a step from 0.8 to 2.3 covers 0.8 to 1, then
    // 0 to 1, and the call below covers 0 to 0.3.
    for (long long k = la; k < lb; ++k) {
        range(a, length, inc);
        a = 0;
        inc = false;
    }
    // The tolerance in lb can count a loop as complete slightly early, which would make this
    // remainder negative.
    range(a, std::max(0.0f, to - static_cast<float>(lb) * length), inc);
}

// ---------------------------------------------------------------- Animation

const AnimationClip* Animation::GetClip(const std::string& name) const {
    for (const auto& c : m_clips)
        if (c.name == name) return &c;
    return nullptr;
}
void Animation::AddClip(AnimationClip clip) {
    std::string keep = playing_ ? playing_->name : std::string();
    m_clips.push_back(std::move(clip));
    if (!keep.empty()) playing_ = GetClip(keep);  // the vector may have moved
}

// An empty name means the default clip. An unknown name returns false and leaves the current clip
// playing.
bool Animation::Play(const std::string& name) {
    const AnimationClip* c = GetClip(name.empty() ? m_clip : name);
    if (!c) return false;
    playing_ = c;
    time_ = 0;
    first_ = true;
    if (isActiveAndEnabled()) c->Sample(gameObject(), 0);
    return true;
}
void Animation::Stop() { playing_ = nullptr; }
void Animation::SetTime(float t) {
    time_ = std::max(0.0f, t);
    // Jumping fires no events, not even those exactly at the new time.
    first_ = false;
    if (playing_) playing_->Sample(gameObject(), playing_->loop && playing_->length > 0 ? std::fmod(time_, playing_->length) : time_);
}
void Animation::Awake() {}
// Plays the default clip on each activation, as pooled objects expect.
void Animation::OnEnable() {
    AnimSystem::Add(this);
    if (m_playAutomatically && !m_clip.empty()) Play(m_clip);
}
// playing_ and time_ are kept, so without automatic play the clip goes on from here when enabled
// again.
void Animation::OnDisable() { AnimSystem::Remove(this); }

void Animation::AnimUpdate(float dt, float udt) {
    if (!playing_ || !isActiveAndEnabled()) return;
    // An event may call Play or Stop, so the clip of this step is kept for the check at the end.
    const AnimationClip* clip = playing_;
    float from = time_;
    time_ += (m_unscaledTime ? udt : dt) * m_speed;
    bool first = first_;
    first_ = false;
    float shown = clip->loop && clip->length > 0 ? std::fmod(time_, clip->length) : std::min(time_, clip->length);
    clip->Sample(gameObject(), shown);
    clip->FireEvents(gameObject(), from, time_, first);
    if (playing_ == clip && !clip->loop && time_ >= clip->length) playing_ = nullptr;
}

ENGINE_REGISTER(Animation)
} // namespace eng
