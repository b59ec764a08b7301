/*
 * Drives a timeline from per-frame steps: AnimUpdate picks the clock, Advance moves the play head,
 * ApplyTracks poses the objects for that moment and FireSignals runs the markers the step crossed.
 * Play records the active flags of activation targets before the first frame touches them, and
 * Stop hands those flags to Restore. Handlers run in the middle of a step and may pause or stop
 * the player, so the stepping code checks the state again after raising signals. OnEnable and
 * OnDisable add the player to AnimSystem and remove it.
 */
#include "engine/anim/Cutscene.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace eng {


// A positive duration wins outright, even over longer tracks. Otherwise the latest clip end, key
// or marker decides, muted tracks included: a clip ending at 3 and a marker at 4.5 give 4.5. An
// empty timeline has length 0.
float TimelineAsset::Length() const {
    if (duration > 0) return duration;
    float end = 0;
    for (const auto& t : tracks) {
        for (auto& c : t.clips) end = std::max(end, c.end);
        for (auto& k : t.keys) end = std::max(end, k.time);
        for (auto& m : t.markers) end = std::max(end, m.time);
    }
    return end;
}

void CutscenePlayer::Awake() {
    if (m_playOnAwake) Play();
}
void CutscenePlayer::OnEnable() { AnimSystem::Add(this); }
void CutscenePlayer::OnDisable() { AnimSystem::Remove(this); }

// A binding made in code takes precedence over the path, and the path is not tried even if the
// bound reference yields null. Callers must handle a null result.
GameObject* CutscenePlayer::Target(const TimelineTrack& t) {
    if (auto it = bound_.find(t.name); it != bound_.end()) return it->second.get();
    if (t.target.empty()) return &gameObject();
    if (t.target[0] == '/') return Scene::Find(t.target);
    Transform* found = transform().Find(t.target);
    return found ? &found->gameObject() : nullptr;
}

void CutscenePlayer::SetBinding(const std::string& name, GameObject* go) { bound_[name] = go; }
void CutscenePlayer::BindSignal(const std::string& s, std::function<void()> fn) { signals_[s].push_back(std::move(fn)); }

void CutscenePlayer::MuteGroup(const std::string& g, bool m) {
    for (auto& t : m_timeline.tracks)
        if (t.group == g) t.muted = m;
}
void CutscenePlayer::MuteTrack(const std::string& n, bool m) {
    for (auto& t : m_timeline.tracks)
        if (t.name == n) t.muted = m;
}

void CutscenePlayer::Play(TimelineAsset tl) {
    // Stopping must come before the new timeline is moved in, because Restore walks the tracks of
    // the timeline that was playing.
    if (state_ != PlayState::Stopped) Stop();
    m_timeline = std::move(tl);
    Play();
}

void CutscenePlayer::Play() {
    if (state_ == PlayState::Playing) return;
    // Coming from Paused skips this block, so playback continues at the held time and the saved
    // flags stay those from before the first frame.
    if (state_ == PlayState::Stopped) {
        savedActive_.clear();
        for (const auto& t : m_timeline.tracks)
            if (t.kind == "activation")
                if (GameObject* go = Target(t)) savedActive_.push_back({go, go->activeSelf()});
        time_ = 0;
        // Marks the play head as not yet moved, so the first step also fires markers at exactly
        // time 0.
        fresh_ = true;
    }
    state_ = PlayState::Playing;
    ApplyTracks();
    played.Raise(*this);
}

void CutscenePlayer::Pause() {
    if (state_ != PlayState::Playing) return;
    state_ = PlayState::Paused;
    paused.Raise(*this);
}
void CutscenePlayer::Resume() {
    if (state_ != PlayState::Paused) return;
    state_ = PlayState::Playing;
    played.Raise(*this);
}

// Targets are resolved again here and matched to the saved flags by object. A target with no saved
// entry falls back to its present flag, which makes "revert" leave it unchanged. A postPlayback
// value not handled below leaves the object as the last frame set it.
void CutscenePlayer::Restore() {
    std::size_t i = 0;
    for (const auto& t : m_timeline.tracks) {
        if (t.kind != "activation") continue;
        GameObject* go = Target(t);
        bool was = go && go->activeSelf();
        for (auto& [ref, active] : savedActive_)
            if (ref.get() == go) was = active;
        if (go) {
            if (t.postPlayback == "revert") go->SetActive(was);
            else if (t.postPlayback == "active") go->SetActive(true);
            else if (t.postPlayback == "inactive") go->SetActive(false);
        }
        ++i;
    }
    savedActive_.clear();
}

void CutscenePlayer::Stop() {
    if (state_ == PlayState::Stopped) return;
    // The state changes before objects are restored and the event is raised, so a nested Stop call
    // returns at once.
    state_ = PlayState::Stopped;
    Restore();
    time_ = 0;
    stopped.Raise(*this);
}

void CutscenePlayer::SetTime(double t) {
    time_ = std::clamp(t, 0.0, static_cast<double>(duration()));
    // A marker exactly at the new time counts as passed: after a seek to 2.0 the next step fires
    // markers later than 2.0.
    fresh_ = false;
    Evaluate();
}
void CutscenePlayer::Evaluate() { ApplyTracks(); }

// Handlers bound in code run first, then the message bindings. A binding whose target is missing
// still counts as a receiver, so it logs its own warning and not the one at the end as well.
void CutscenePlayer::Signal(const std::string& name) {
    bool any = false;
    if (auto it = signals_.find(name); it != signals_.end()) {
        auto fns = it->second;  // a handler may bind more
        for (auto& f : fns) f();
        any = !fns.empty();
    }
    for (const auto& b : m_bindings) {
        if (b.signal != name) continue;
        any = true;
        GameObject* go = b.target.empty()       ? &gameObject()
                         : b.target[0] == '/'   ? Scene::Find(b.target)
                         : transform().Find(b.target) ? &transform().Find(b.target)->gameObject()
                                                      : nullptr;
        if (!go) {
            Log::Warning("Cutscene '{}': signal '{}' target '{}' not found", m_timeline.name, name, b.target);
            continue;
        }
        if (b.argument.empty()) go->SendMessage(b.message);
        else go->SendMessage(b.message, b.argument);
    }
    if (!any) Log::Warning("Cutscene '{}': signal '{}' has no receiver", m_timeline.name, name);
}

// Fires markers in the range (from, to], or [from, to] with includeFrom, so consecutive steps
// don't repeat a marker on their shared edge. Steps 0 to 0.5 and 0.5 to 1 fire a marker at 0.5 in
// the first one.
void CutscenePlayer::FireSignals(double from, double to, bool includeFrom) {
    struct Hit {
        float time;
        const std::string* name;
    };
    std::vector<Hit> hits;
    for (const auto& t : m_timeline.tracks) {
        if (t.muted || t.kind != "signal") continue;
        for (const auto& m : t.markers)
            if ((m.time > from || (includeFrom && m.time == from)) && m.time <= to) hits.push_back({m.time, &m.signal});
    }
    // Hits come from several tracks, so they are put in time order; the stable sort keeps track
    // order for equal times.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.time < b.time; });
    for (auto& h : hits) {
        std::string name = *h.name;  // the timeline may change under a handler
        Signal(name);
        // A stop ends the run of signals, while a pause lets the remaining hits of this step
        // through.
        if (state_ == PlayState::Stopped || destroyed()) return;
    }
}

namespace {
// Needs at least one key, in ascending time; times outside the keys give the first or last key.
// With keys at 1 and 3, time 1.5 gives f = 0.25. Rotation is blended as a plain number, so 350 to
// 10 turns back through 180.
TransformKey SampleKeys(const std::vector<TransformKey>& keys, float t) {
    if (t <= keys.front().time) return keys.front();
    for (std::size_t i = 1; i < keys.size(); ++i)
        if (t < keys[i].time) {
            const auto& a = keys[i - 1];
            const auto& b = keys[i];
            float f = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1;
            return {t, Vec3::Lerp(a.position, b.position, f), Mathf::LerpUnclamped(a.rotation, b.rotation, f),
                    Vec3::Lerp(a.scale, b.scale, f)};
        }
    return keys.back();
}
} // namespace

void CutscenePlayer::ApplyTracks() {
    float t = static_cast<float>(time_);
    for (const auto& tr : m_timeline.tracks) {
        if (tr.muted) continue;
        if (tr.kind == "activation") {
            GameObject* go = Target(tr);
            if (!go) continue;
            bool on = false;
            // The end is exclusive: a clip from 1 to 3 is on at 1 and off at 3. Touching clips
            // therefore leave no gap and overlapping ones simply combine.
            for (const auto& c : tr.clips) on |= t >= c.start && t < c.end;
            if (go->activeSelf() != on) go->SetActive(on);
        } else if (tr.kind == "transform") {
            if (tr.keys.empty()) continue;
            GameObject* go = Target(tr);
            if (!go) continue;
            TransformKey k = SampleKeys(tr.keys, t);
            Transform& x = go->transform();
            if (tr.local) {
                x.setLocalPosition(k.position);
                x.setLocalRotation(k.rotation);
            } else {
                x.SetPositionAndRotation(k.position, k.rotation);
            }
            // Scale is applied locally even when the track's position and rotation are in world
            // space.
            x.setLocalScale(k.scale);
        } else if (tr.kind != "signal") {
            Log::Warning("Cutscene '{}': unknown track kind '{}'", m_timeline.name, tr.kind);
        }
    }
}

void CutscenePlayer::Advance(float dt) {
    if (state_ != PlayState::Playing) return;
    double len = duration();
    double from = time_;
    double to = time_ + static_cast<double>(dt) * speed_;
    bool first = fresh_;
    fresh_ = false;
    // The step is split at the end of the timeline. With length 4, going from 3.9 to 4.2 fires
    // (3.9, 4], raises finished, then continues at 0.2 and fires [0, 0.2]. A step longer than the
    // whole timeline still raises finished once.
    if (m_wrapMode == "loop" && len > 0 && to >= len) {
        FireSignals(from, len, first);
        if (state_ != PlayState::Playing) return;
        finished.Raise(*this);
        to = std::fmod(to, len);
        time_ = to;
        fresh_ = false;
        FireSignals(0, to, true);
        ApplyTracks();
        return;
    }
    bool ends = to >= len;
    time_ = std::min(to, len);
    // Objects are posed before the signals fire, so handlers see the frame that belongs to the new
    // time.
    ApplyTracks();
    FireSignals(from, time_, first);
    if (state_ != PlayState::Playing || !ends) return;
    if (m_wrapMode == "hold") {
        // A held player stays in the Playing state and comes here on later steps too; the test
        // lets finished through only on the step that arrives at the end.
        if (from < len) finished.Raise(*this);
        return;
    }
    finished.Raise(*this);
    Stop();
}

void CutscenePlayer::AnimUpdate(float dt, float udt) {
    if (!isActiveAndEnabled()) return;
    Advance(m_unscaledTime ? udt : dt);
}

ENGINE_REGISTER(CutscenePlayer)
} // namespace eng
