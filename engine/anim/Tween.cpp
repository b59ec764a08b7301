/*
 * Advances values over time and writes them through getter and setter pairs. The manager owns
 * top-level cores and steps each of them once per update. Advance spends the delay, Goto moves the
 * position and fires callbacks, ApplyFull turns that position into a loop and a place inside it,
 * and the virtual Apply writes the value. Handles hold weak pointers, so a call on a finished
 * tween does nothing or returns a default. Start values are read at the first Goto, which leaves
 * room to chain settings after creation. A sequence takes its children out of the manager's care
 * and drives them through the same Goto.
 */
#include "engine/anim/Tween.h"

#include "engine/base/Log.h"
#include "engine/scene/Object.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/time/Random.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {
namespace detail {

// Shared by all tweens. The ease is looked up on every evaluation, so a change reaches running
// tweens whose ease is Unset, while autoKill is copied when a core is built.
struct Settings {
    Ease defaultEase = Ease::OutQuad;
    bool autoKill = true;
    float timeScale = 1;
};
Settings& Cfg() {
    static Settings s;
    return s;
}

// The state of one tween and its clock. Position is one number, `full`, counted over all loops:
// with duration 2 and 3 loops, full = 5 means loop 2 at 1 second. Subclasses supply Startup and
// Apply and leave timing and callbacks to this class.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    virtual ~TweenCore() = default;

    // Authored.
    float duration = 0;
    // Spent before `full` moves, and only when playing forward. It also runs at this tween's own
    // timeScale.
    float delay = 0;
    // Negative means endless. SetLoops turns 0 into 1.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Unset;
    float overshoot = 1.70158f, period = 0;
    // Selects the unscaled frame time. The global Settings::timeScale still multiplies it.
    bool unscaled = false;
    float timeScale = 1;
    bool autoKill = Cfg().autoKill;
    bool relative = false;
    bool from = false;
    // Tells a tween that was given no target from one whose target has since gone; both leave
    // `target` empty.
    bool hasTarget = false;
    Ref<Object> target;
    // Used for comparing addresses in Matches and not dereferenced, so it can outlive the object.
    const Object* targetKey = nullptr;
    std::string id;

    // Running state.
    bool started = false;   // start values read
    // Like `started`, not cleared by Restart or Rewind: onStart fires once in a core's life, and a
    // replay reuses the start values first read.
    bool startFired = false;
    bool playing = true;
    bool backwards = false;
    // Set on reaching the end forwards, and keeps onComplete from firing again while the tween
    // rests there.
    bool complete = false;
    // Final: nothing clears it. Killed cores stay in the manager's list until the next Sweep.
    bool killed = false;
    bool nested = false;         // inside a sequence: driven by it, never killed on its own
    float elapsedDelay = 0;
    double full = 0;             // position over all loops, delay excluded

    std::function<void()> onStart, onPlay, onPause, onUpdate, onStepComplete, onComplete, onKill, onRewind;
    std::function<void(int)> onWaypoint;

    // Infinity makes the clamp and the end test in Goto work for endless loops without a special
    // case: no finite position reaches it.
    double FullDuration() const {
        if (loops < 0) return std::numeric_limits<double>::infinity();
        return static_cast<double>(duration) * loops;
    }
    // For a sequence holding this tween: infinite loops count once.
    double NestedLength() const { return loops < 0 ? duration : FullDuration(); }

    // Relies on Ref turning false once its object is gone.
    bool TargetGone() const { return hasTarget && !target; }

    // Reads start values. False when the target is gone.
    virtual void Startup() {}
    // Shows the tween at `pos` seconds inside loop `loop` (position already mirrored for yoyo).
    virtual void Apply(float pos, int loop) = 0;
    // A sequence resets what it fired when a restart loop begins again.
    virtual void OnLoopWrap(bool /*forward*/) {}

    Ease EffectiveEase() const { return ease == Ease::Unset ? Cfg().defaultEase : ease; }
    // A zero duration counts as finished, which avoids dividing by zero and shows the end value.
    float Eased(float pos) const {
        float t = duration > 0 ? pos / duration : 1.0f;
        return Easing::Evaluate(EffectiveEase(), t, overshoot, period);
    }

    // Splits a position into loop index and seconds inside that loop. With duration 2 and 3 loops,
    // 5 gives loop 2 at 1. The exact end, 6, would be the start of a fourth loop, so it is pulled
    // back to loop 2 at 2.
    void Locate(double f, int& loop, float& pos) const {
        if (duration <= 0) {
            loop = loops > 0 ? loops - 1 : 0;
            pos = 0;
            return;
        }
        loop = static_cast<int>(std::floor(f / duration));
        pos = static_cast<float>(f - static_cast<double>(loop) * duration);
        if (loops > 0 && loop >= loops) {
            loop = loops - 1;
            pos = duration;
        }
        if (loop < 0) {
            loop = 0;
            pos = 0;
        }
    }
    // Odd yoyo loops run backwards: with duration 2, f = 2.5 is loop 1 at 0.5 and is shown at 1.5.
    // The loop index is passed on for Incremental alone, where it shifts the value by one full
    // change per loop; other types get 0.
    void ApplyFull(double f) {
        int loop;
        float pos;
        Locate(f, loop, pos);
        bool mirrored = loopType == LoopType::Yoyo && (loop % 2 == 1);
        Apply(mirrored ? duration - pos : pos, loopType == LoopType::Incremental ? loop : 0);
    }

    // Checks `killed` each time, so a callback that kills the tween silences those due after it in
    // the same move.
    void Fire(const std::function<void()>& fn) {
        if (fn && !killed) fn();
    }

    // Leaves out onKill, for cases where the callback could reach for objects that are gone.
    void KillQuietly() {
        killed = true;
        playing = false;
    }
    // The flag goes up before onKill runs, so a callback that kills the tween again returns at the
    // check instead of recursing.
    void KillNow() {
        if (killed) return;
        killed = true;
        playing = false;
        if (onKill) {
            auto fn = onKill;
            fn();
        }
    }

    // Moves to position `f` (seconds over all loops), firing what the move passes.
    void Goto(double f) {
        if (killed) return;
        if (TargetGone()) {
            KillQuietly();
            return;
        }
        // Start values are read at the first move, after the delay, and not at creation. A tween
        // that follows another on the same property therefore begins where that one left it. The
        // flag is set first, so Startup runs once.
        if (!started) {
            started = true;
            Startup();
            if (killed) return;
        }
        if (!startFired) {
            startFired = true;
            Fire(onStart);
            if (killed) return;
        }
        double end = FullDuration();
        // Advance may step past either end; clamping here makes the last frame land exactly on 0
        // or on the end.
        if (f < 0) f = 0;
        if (f > end) f = end;
        double prev = full;
        // Stored before any callback runs, so Elapsed called from one already reports the new
        // position. `prev` keeps the old one for the crossing tests.
        full = f;
        if (duration > 0) {
            // Counts loop boundaries passed. With duration 1, going from 0.8 to 2.3 gives a = 0
            // and b = 2, so boundaries 1 and 2 are both handled even though one long frame skipped
            // them.
            long long a = static_cast<long long>(std::floor(prev / duration));
            long long b = static_cast<long long>(std::floor(f / duration));
            if (b > a) {
                for (long long k = a + 1; k <= b && !killed; ++k) {
                    // A hair before the boundary still belongs to the loop that is ending, so its
                    // last pose is shown and a sequence reaches its late items before the wrap.
                    ApplyFull(static_cast<double>(k) * duration - 1e-7);
                    Fire(onStepComplete);
                    // No wrap at the final boundary, since no loop follows it, nor for Yoyo, which
                    // plays back from where it is.
                    if (k * static_cast<double>(duration) < end && loopType != LoopType::Yoyo) OnLoopWrap(true);
                }
            } else if (b < a && f < prev) {
                // Going back from 2.3 to 0.5 with duration 1 passes boundaries 2 and 1, in that
                // order.
                for (long long k = a; k > b && !killed; --k) {
                    if (loopType != LoopType::Yoyo) OnLoopWrap(false);
                    Fire(onStepComplete);
                }
            }
        } else if (f >= end && prev < end) {
            Fire(onStepComplete);
        }
        if (killed) return;
        ApplyFull(f);
        Fire(onUpdate);
        if (killed) return;
        // Completion belongs to forward play. A nested tween stays alive and playing, because its
        // sequence may run it again.
        if (!backwards && f >= end) {
            if (!complete) {
                complete = true;
                Fire(onComplete);
                if (!nested && autoKill) KillNow();
                else if (!nested) playing = false;
            }
        } else if (backwards && f <= 0) {
            // Back at the start the tween stops but is not killed, so it can be played forward
            // again.
            playing = false;
            Fire(onRewind);
        } else {
            // Anywhere between the ends, completion is cleared so that the end can fire onComplete
            // again.
            complete = false;
        }
    }

    // One frame of `dt` (already chosen scaled or unscaled).
    void Advance(float dt) {
        if (killed || !playing) return;
        if (TargetGone()) {
            KillQuietly();
            return;
        }
        dt *= timeScale;
        // The part of a frame that outlasts the delay is carried into the tween: with delay 0.5,
        // 0.45 already spent and dt 0.1, the tween starts 0.05 in. Without this, delayed tweens
        // would drift by up to a frame.
        if (!backwards && elapsedDelay < delay) {
            elapsedDelay += dt;
            if (elapsedDelay < delay) return;
            dt = elapsedDelay - delay;
            elapsedDelay = delay;
        }
        Goto(full + (backwards ? -dt : dt));
    }

    // `backwards` is cleared before playing on, or a tween that was reversed would run straight
    // back to 0.
    void Restart(bool includeDelay) {
        complete = false;
        backwards = false;
        if (includeDelay) elapsedDelay = 0;
        Rewind();
        playing = true;
    }
    // Uses ApplyFull and not Goto, so the tween's own onUpdate and onStepComplete stay silent.
    // Before the first Goto there are no start values to show, hence the early return.
    void Rewind() {
        if (!started) return;
        OnLoopWrap(false);
        full = 0;
        ApplyFull(0);
        complete = false;
    }
};

// A value reached through a getter and a setter.
template <typename T> class ValueCore : public TweenCore {
public:
    std::function<T()> get;
    std::function<void(T)> set;
    // Until Startup runs, `end` holds the authored value, which may be an offset (relative) or a
    // starting point (from).
    T start{}, end{}, change{};
    // The relative offset is resolved first, then the ends are swapped. With a current value of 3
    // and an authored 2, relative runs 3 to 5; relative together with from runs 5 to 3, a change
    // of -2.
    void Startup() override {
        T cur = get();
        if (relative) end = cur + end;
        if (from) {
            start = end;
            end = cur;
        } else {
            start = cur;
        }
        change = end - start;
    }
    // `loop` is nonzero only for Incremental: with start 0 and change 10, loop 2 runs from 20 to
    // 30.
    void Apply(float pos, int loop) override { set(start + change * Eased(pos) + change * static_cast<float>(loop)); }
};

// Angles need their own Startup because the same target can be reached by different turns. Apply
// is inherited and only uses start and change.
class RotateCore : public ValueCore<float> {
public:
    RotateMode mode = RotateMode::Fast;
    void Startup() override {
        float cur = get();
        float target = (mode == RotateMode::LocalAxisAdd || relative) ? cur + end : end;
        if (from) std::swap(cur, target);
        start = cur;
        // Fast asks DeltaAngle for the turn; the other modes keep the plain difference, so 350 to
        // 10 turns by -340.
        change = mode == RotateMode::Fast ? Mathf::DeltaAngle(cur, target) : target - cur;
        // With from, the authored angle is kept as given: from 720 to a current 0 turns by the
        // whole -720.
        if (mode == RotateMode::Fast && from) change = target - cur;
        // Brought back in line with start and change, since the turn may end on another number
        // than the one authored.
        end = start + change;
    }
};

// Adds arcs to y on top of the eased straight move. The arcs follow plain time, not the ease.
class JumpCore : public ValueCore<Vec3> {
public:
    float power = 1;
    int jumps = 1;
    void Apply(float pos, int loop) override {
        float t = duration > 0 ? pos / duration : 1;
        Vec3 p = start + change * Eased(pos) + change * static_cast<float>(loop);
        // The fraction within the current jump. 4f(1 - f) is 0 at both ends and 1 in the middle:
        // with 2 jumps, t = 0.25 gives f = 0.5 and lifts y by the full `power`.
        float f = t * jumps;
        f -= std::floor(f);
        if (t >= 1) f = 0;
        p.y += power * 4 * f * (1 - f);
        set(p);
    }
};

// Swings around the start value and returns to it, so there is no end value to resolve and `end`
// is not used.
class PunchCore : public ValueCore<Vec3> {
public:
    Vec3 punch;
    int vibrato = 10;
    float elasticity = 1;
    void Startup() override {
        start = get();
        change = {};
    }
    void Apply(float pos, int) override {
        float t = duration > 0 ? pos / duration : 1;
        // Writes the start value itself, so rounding in the sine leaves no offset behind.
        if (t >= 1) {
            set(start);
            return;
        }
        // `vibrato` is the number of half swings. With 10, t = 0.05 is the first peak and k =
        // 0.95; t = 0.15 is the first back swing, -0.85 times elasticity. Elasticity 0 removes the
        // back swings.
        float osc = std::sin(t * kPi * static_cast<float>(std::max(1, vibrato)));
        float k = osc * (1 - t);
        if (osc < 0) k *= elasticity;
        set(start + punch * k);
    }
};

// The random offsets are drawn once in Startup and then interpolated, so pausing, seeking or
// looping replays the same shake.
class ShakeCore : public ValueCore<Vec3> {
public:
    Vec3 strength;
    int vibrato = 10;
    float randomness = 90;
    std::vector<Vec3> points;
    void Startup() override {
        start = get();
        // Points scale with time: vibrato 10 over 0.5 seconds gives 5. At least 2 are made,
        // however short the tween.
        int n = std::max(2, static_cast<int>(std::ceil(vibrato * std::max(duration, 0.05f))));
        points.clear();
        float angle = Random::Range(0.0f, 360.0f);
        for (int i = 0; i < n; ++i) {
            float decay = 1 - static_cast<float>(i) / n;
            // Each point lies roughly opposite the one before, off by up to `randomness` degrees,
            // while decay shrinks the radius from full strength to 1/n.
            angle += 180 + Random::Range(-randomness, randomness);
            float r = angle * kDeg2Rad;
            points.push_back({std::cos(r) * strength.x * decay, std::sin(r) * strength.y * decay,
                              strength.z * decay * (i % 2 ? 1.0f : -1.0f)});
        }
        // A zero offset closes the list, so the last segment leads back to the start value.
        points.push_back({});
    }
    void Apply(float pos, int) override {
        float t = duration > 0 ? pos / duration : 1;
        if (t >= 1 || points.size() < 2) {
            set(start);
            return;
        }
        // Maps time onto the segments between points: 6 points make 5 segments, so t = 0.5 gives s
        // = 2.5, halfway between points 2 and 3. t is below 1 here, which keeps i + 1 inside the
        // list.
        float s = t * static_cast<float>(points.size() - 1);
        int i = static_cast<int>(s);
        float f = s - static_cast<float>(i);
        set(start + Vec3::Lerp(points[i], points[i + 1], f));
    }
};

// Moves by distance along the path and not by waypoint count, so unevenly spaced waypoints don't
// change the speed from one segment to the next.
class PathCore : public ValueCore<Vec3> {
public:
    std::vector<Vec3> waypoints;  // authored, without the start
    PathType type = PathType::Linear;
    std::vector<Vec3> pts;        // start + waypoints
    std::vector<double> segStart;  // arc length at each waypoint
    double total = 0;
    // Index into `pts` of the last waypoint reached; 0 is the start.
    int lastWaypoint = 0;

    // The curve runs through pts[seg] at u = 0 and pts[seg + 1] at u = 1; the outer neighbours
    // shape the tangents. At either end of the path the missing neighbour is replaced by the end
    // point itself.
    Vec3 Catmull(int seg, float u) const {
        auto at = [&](int i) { return pts[std::clamp(i, 0, static_cast<int>(pts.size()) - 1)]; };
        Vec3 p0 = at(seg - 1), p1 = at(seg), p2 = at(seg + 1), p3 = at(seg + 2);
        float u2 = u * u, u3 = u2 * u;
        return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 + (p1 * 3 - p0 - p2 * 3 + p3) * u3) * 0.5f;
    }
    Vec3 SegPoint(int seg, float u) const {
        return type == PathType::CatmullRom ? Catmull(seg, u) : Vec3::Lerp(pts[seg], pts[seg + 1], u);
    }
    // A curved segment is measured as 16 straight chords, so its length is an approximation.
    double SegLength(int seg) const {
        if (type == PathType::Linear) return Vec3::Distance(pts[seg], pts[seg + 1]);
        double l = 0;
        Vec3 prev = pts[seg];
        for (int i = 1; i <= 16; ++i) {
            Vec3 p = Catmull(seg, i / 16.0f);
            l += Vec3::Distance(prev, p);
            prev = p;
        }
        return l;
    }
    void Startup() override {
        start = get();
        pts.clear();
        pts.push_back(start);
        // Relative waypoints are offsets from the start, not from each other: start 1 with offsets
        // 2 and 4 gives 3 and 5.
        for (auto& w : waypoints) pts.push_back(relative ? start + w : w);
        segStart.assign(pts.size(), 0.0);
        for (std::size_t i = 1; i < pts.size(); ++i) segStart[i] = segStart[i - 1] + SegLength(static_cast<int>(i - 1));
        total = segStart.back();
        lastWaypoint = 0;
    }
    void Apply(float pos, int) override {
        // With no waypoints there is only the start point and no segment to move along, so nothing
        // is written.
        if (pts.size() < 2) return;
        // With segments 3 and 1 long, segStart is {0, 3, 4}. An eased 0.5 gives s = 2, two thirds
        // into segment 0; s = 3.5 is the middle of segment 1.
        double s = Eased(pos) * total;
        int seg = 0;
        while (seg + 2 < static_cast<int>(pts.size()) && s > segStart[seg + 1]) ++seg;
        double len = segStart[seg + 1] - segStart[seg];
        // Two equal waypoints make a segment of length 0; it counts as passed instead of dividing
        // by zero.
        float u = len > 0 ? static_cast<float>((s - segStart[seg]) / len) : 1.0f;
        // An ease that overshoots asks for places before or beyond the path; the position is held
        // at the segment's end.
        u = Mathf::Clamp01(u);
        set(SegPoint(seg, u));
        int reached = seg;
        if (u >= 1) reached = seg + 1;
        // One call per waypoint, in order, even when a single frame passes several. The callback
        // may kill the tween, hence the check on each round.
        while (lastWaypoint < reached && !killed) {
            ++lastWaypoint;
            if (onWaypoint) onWaypoint(lastWaypoint);
        }
        // Moving back or starting a new loop lowers the mark without a callback, so those
        // waypoints report again when passed forwards.
        if (reached < lastWaypoint) lastWaypoint = reached;
    }
};

// Writes no value: it exists for its delay and callbacks.
class CallCore : public TweenCore {
public:
    void Apply(float, int) override {}
};

// Plays tweens and callbacks from one playhead. Items stay sorted by `at`; Apply compares the new
// position with `lastPos` to find crossed callbacks and moves each child to its own local time.
class SequenceCore : public TweenCore {
public:
    struct Item {
        double at = 0;
        std::shared_ptr<TweenCore> tween;  // or a callback
        std::function<void()> call;
        double lastLocal = -1;  // -1: never shown
    };
    std::vector<Item> items;
    double lastPos = -1;  // sequence-local position last shown
    // Start of the latest appended step, which is where Join and JoinCallback place their item.
    double lastStart = 0;

    // The length is the latest end among the items; a callback has no length of its own.
    void Recompute() {
        double d = 0;
        for (auto& it : items) d = std::max(d, it.at + (it.tween ? it.tween->NestedLength() : 0.0));
        duration = static_cast<float>(d);
    }
    void OnLoopWrap(bool forward) override {
        if (forward) {
            // Children back to their start, in reverse order, before the next loop.
            for (auto i = items.rbegin(); i != items.rend(); ++i)
                if (i->tween && i->lastLocal > 0) {
                    // Fields are written directly and the pose shown through ApplyFull, so the
                    // children fire no rewind or step callbacks. Reverse order matters when two
                    // share a property: if A runs 0 to 5 and B 5 to 9, B puts back 5 first and A
                    // then 0.
                    i->tween->backwards = false;
                    i->tween->full = 0;
                    i->tween->complete = false;
                    i->tween->ApplyFull(0);
                    i->lastLocal = 0;
                }
            // Below every valid position, so a callback at time 0 counts as crossed again in the
            // next loop.
            lastPos = -1;
        } else {
            lastPos = -1;
        }
    }
    void Apply(float posF, int) override {
        double pos = posF;
        bool forward = pos >= lastPos;
        auto visit = [&](Item& it) {
            // A callback or child visited earlier in this pass may have killed the sequence.
            if (killed) return;
            if (it.call) {
                // Forward, the old position is excluded and the new one included, so a callback at
                // 1 fires on the step from 0.9 to 1 and not again on the step from 1 to 1.1.
                bool crossed = forward ? (lastPos < it.at && it.at <= pos) || (lastPos < 0 && it.at == 0 && pos >= 0)
                                       : (pos < it.at && it.at <= lastPos);
                if (crossed) it.call();
                return;
            }
            auto& tw = *it.tween;
            if (tw.killed) return;
            double local = pos - it.at;
            double len = tw.NestedLength();
            if (local < 0) {
                // The playhead is now before this child. One that had moved is taken back to its
                // start; one not yet reached is left alone, so its start values stay unread.
                if (it.lastLocal > 0) {
                    tw.backwards = true;
                    tw.Goto(0);
                    tw.backwards = false;
                    it.lastLocal = 0;
                }
                return;
            }
            // Past its end a child is held at its last pose.
            if (local > len) local = len;
            // A finished child is not written again each frame; otherwise it would fight a later
            // child that drives the same property.
            if (local == it.lastLocal) return;
            // Goto picks completion or rewind by this flag, so it must match the direction of this
            // step. It is reset afterwards.
            tw.backwards = local < it.lastLocal;
            if (!tw.backwards) tw.complete = tw.complete && local >= len;
            tw.Goto(local);
            tw.backwards = false;
            it.lastLocal = local;
        };
        // Forward in time order, backwards in reverse, so that on a shared property the child
        // nearest the playhead's direction of travel writes last.
        if (forward)
            for (std::size_t i = 0; i < items.size(); ++i) visit(items[i]);
        else
            for (std::size_t i = items.size(); i-- > 0;) visit(items[i]);
        // Updated after the visits, since the crossing tests compare against the old position.
        lastPos = pos;
    }
};

// Holds the strong references that keep top-level tweens alive and steps them each frame.
class Manager : public FrameSystem {
public:
    std::vector<std::shared_ptr<TweenCore>> active;
    // While set, `active` must keep its layout: Add diverts to `pending` and ForEach puts off its
    // Sweep.
    bool updating = false;
    std::vector<std::shared_ptr<TweenCore>> pending;
    bool registered = false;

    void Add(std::shared_ptr<TweenCore> t) {
        // Joins the frame loop on the first tween, so a program that makes none registers nothing.
        if (!registered) {
            registered = true;
            Runtime::AddSystem(this);
        }
        if (updating) pending.push_back(std::move(t));
        else active.push_back(std::move(t));
    }
    void Animate(float dt, float unscaledDt) override { Update(dt, unscaledDt); }
    // A reset engine keeps no tweens; their callbacks may point at what the reset destroyed.
    void OnReset() override {
        for (auto& t : active) t->KillQuietly();
        for (auto& t : pending) t->KillQuietly();
        active.clear();
        pending.clear();
    }
    // Tweens created by callbacks during the loop wait in `pending`, join at the end and take
    // their first step in the next update.
    void Update(float dt, float udt) {
        updating = true;
        float g = Cfg().timeScale;
        for (std::size_t i = 0; i < active.size(); ++i) {
            auto t = active[i];  // keeps it alive through its callbacks
            if (t->killed || t->nested) continue;
            t->Advance((t->unscaled ? udt : dt) * g);
        }
        updating = false;
        Sweep();
        for (auto& p : pending) active.push_back(std::move(p));
        pending.clear();
    }
    // Nested tweens leave too: the sequence item that adopted them holds its own reference.
    void Sweep() {
        active.erase(std::remove_if(active.begin(), active.end(),
                                    [](const std::shared_ptr<TweenCore>& t) { return t->killed || t->nested; }),
                     active.end());
    }
    // Runs `fn` over a copy, so callbacks may create or kill tweens meanwhile, and returns how
    // many calls gave true. Nested tweens are skipped, so calls by target or id don't reach
    // children of a sequence.
    template <typename F> int ForEach(F fn) {
        int n = 0;
        auto copy = active;
        copy.insert(copy.end(), pending.begin(), pending.end());
        for (auto& t : copy)
            if (!t->killed && !t->nested && fn(*t)) ++n;
        if (!updating) Sweep();
        return n;
    }
};

Manager& M() {
    static Manager* m = new Manager();  // lives for the process: the frame holds a pointer to it
    return *m;
}

// A null target matches nothing, so such a call can't hit the tweens that have no target.
bool Matches(const TweenCore& t, const Object* target) { return target && t.targetKey == target; }

// Endless loops have no end to jump to, so these are killed without onComplete.
void CompleteNow(TweenCore& t) {
    if (t.killed) return;
    if (t.loops < 0) {
        t.KillNow();
        return;
    }
    t.backwards = false;
    t.elapsedDelay = t.delay;
    t.playing = true;
    bool ak = t.autoKill;
    t.Goto(t.FullDuration());
    // For a tween already marked complete, Goto skips its completion branch, so the kill has to
    // come from here.
    if (!t.killed && ak && !t.nested) t.KillNow();
}

// Negative durations become 0. The target is stored twice, as a Ref that notices its end and as a
// plain address for matching.
template <typename C> std::shared_ptr<C> Make(float duration, const Object* target) {
    auto c = std::make_shared<C>();
    c->duration = std::max(0.0f, duration);
    if (target) {
        c->hasTarget = true;
        c->target = const_cast<Object*>(target);
        c->targetKey = target;
    }
    return c;
}

// The manager must hold the core before this returns, because the handle alone would not keep it
// alive.
template <typename C> Tween Start(std::shared_ptr<C> c) {
    M().Add(c);
    return Tween(std::move(c));
}

template <typename T>
Tween MakeValue(std::function<T()> get, std::function<void(T)> set, T to, float duration, const Object* target) {
    auto c = Make<ValueCore<T>>(duration, target);
    c->get = std::move(get);
    c->set = std::move(set);
    c->end = to;
    return Start(c);
}

} // namespace detail

using detail::M;
using detail::TweenCore;

// ---------------------------------------------------------------- handle

Tween::Tween(std::shared_ptr<detail::TweenCore> c) : core_(c) {}

// Setters share this guard: on a dead or killed tween the body is skipped, and *this is returned
// so chains keep working. The locked pointer keeps the core alive while the body runs.
#define WITH_CORE(body)             \
    if (auto c = core_.lock()) {    \
        if (!c->killed) { body; }   \
    }                               \
    return *this

Tween& Tween::SetEase(Ease e) { WITH_CORE(c->ease = e); }
Tween& Tween::SetEase(Ease e, float o, float p) { WITH_CORE(c->ease = e; c->overshoot = o; c->period = p); }
Tween& Tween::SetDelay(float s) { WITH_CORE(c->delay = std::max(0.0f, s)); }
// 0 becomes 1 and any negative count becomes -1.
Tween& Tween::SetLoops(int loops, LoopType type) {
    WITH_CORE(c->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops); c->loopType = type);
}
Tween& Tween::SetUpdate(bool u) { WITH_CORE(c->unscaled = u); }
Tween& Tween::SetAutoKill(bool on) { WITH_CORE(c->autoKill = on); }
// Read in Startup, so this, like From, has no effect once the tween has started.
Tween& Tween::SetRelative(bool on) { WITH_CORE(c->relative = on); }
Tween& Tween::From() { WITH_CORE(c->from = true); }
// Passing null removes the target, after which the tween no longer ends with any object.
Tween& Tween::SetTarget(Object* t) {
    WITH_CORE(c->hasTarget = t != nullptr; c->target = t; c->targetKey = t);
}
Tween& Tween::SetId(std::string id) { WITH_CORE(c->id = std::move(id)); }
Tween& Tween::SetTimeScale(float s) { WITH_CORE(c->timeScale = s); }
Tween& Tween::Pause() {
    WITH_CORE(if (c->playing) { c->playing = false; c->Fire(c->onPause); });
}
// A tween resting at its end stays there; it needs Restart or PlayBackwards. onPlay fires only
// when the state changes.
Tween& Tween::Play() {
    WITH_CORE(if (!c->playing && !(c->complete && !c->backwards)) { c->playing = true; c->Fire(c->onPlay); });
}
Tween& Tween::OnStart(std::function<void()> fn) { WITH_CORE(c->onStart = std::move(fn)); }
Tween& Tween::OnPlay(std::function<void()> fn) { WITH_CORE(c->onPlay = std::move(fn)); }
Tween& Tween::OnPause(std::function<void()> fn) { WITH_CORE(c->onPause = std::move(fn)); }
Tween& Tween::OnUpdate(std::function<void()> fn) { WITH_CORE(c->onUpdate = std::move(fn)); }
Tween& Tween::OnStepComplete(std::function<void()> fn) { WITH_CORE(c->onStepComplete = std::move(fn)); }
Tween& Tween::OnComplete(std::function<void()> fn) { WITH_CORE(c->onComplete = std::move(fn)); }
Tween& Tween::OnKill(std::function<void()> fn) { WITH_CORE(c->onKill = std::move(fn)); }
Tween& Tween::OnRewind(std::function<void()> fn) { WITH_CORE(c->onRewind = std::move(fn)); }
Tween& Tween::OnWaypointChange(std::function<void(int)> fn) { WITH_CORE(c->onWaypoint = std::move(fn)); }
#undef WITH_CORE

// Leaves a locked `c` in the calling function's scope, or returns `ret` when the tween is gone;
// void functions pass nothing.
#define CORE_OR(ret)                          \
    auto c = core_.lock();                    \
    if (!c || c->killed) return ret

void Tween::PlayForward() {
    CORE_OR();
    c->backwards = false;
    if (!c->complete) c->playing = true;
}
// `complete` is cleared so the end can be reached anew. At position 0 there is nothing to play
// back, so a paused tween stays paused.
void Tween::PlayBackwards() {
    CORE_OR();
    c->backwards = true;
    c->complete = false;
    if (c->full > 0) c->playing = true;
}
void Tween::TogglePause() {
    CORE_OR();
    if (c->playing) Pause();
    else Play();
}
void Tween::Restart(bool includeDelay) {
    CORE_OR();
    c->Restart(includeDelay);
}
void Tween::Rewind(bool includeDelay) {
    CORE_OR();
    c->Rewind();
    if (includeDelay) c->elapsedDelay = 0;
    c->playing = false;
    c->Fire(c->onRewind);
}
void Tween::Complete() {
    CORE_OR();
    detail::CompleteNow(*c);
}
// Seeking counts the delay as spent, so play goes on from `s` at once. `s` runs over all loops.
void Tween::Goto(float s, bool andPlay) {
    CORE_OR();
    c->elapsedDelay = c->delay;
    c->Goto(s);
    if (!c->killed) c->playing = andPlay && !c->complete;
}
void Tween::Kill(bool complete) {
    CORE_OR();
    if (complete) detail::CompleteNow(*c);
    // Returns at once if CompleteNow has already killed the tween, so onKill fires once.
    c->KillNow();
}
bool Tween::IsActive() const {
    auto c = core_.lock();
    return c && !c->killed;
}
bool Tween::IsPlaying() const {
    CORE_OR(false);
    return c->playing;
}
bool Tween::IsComplete() const {
    CORE_OR(false);
    return c->complete;
}
bool Tween::IsBackwards() const {
    CORE_OR(false);
    return c->backwards;
}
// -1 stands for endless when loops are included.
float Tween::Duration(bool includeLoops) const {
    CORE_OR(0.0f);
    if (!includeLoops) return c->duration;
    return c->loops < 0 ? -1.0f : static_cast<float>(c->FullDuration());
}
// Without loops this is the time inside the current loop, not mirrored for Yoyo; at the very end
// it is the full duration, not 0.
float Tween::Elapsed(bool includeLoops) const {
    CORE_OR(0.0f);
    if (includeLoops) return static_cast<float>(c->full);
    int loop;
    float pos;
    c->Locate(c->full, loop, pos);
    return pos;
}
// Endless loops have no whole to measure against and give 0.
float Tween::ElapsedPercentage(bool includeLoops) const {
    CORE_OR(0.0f);
    if (includeLoops) {
        double d = c->FullDuration();
        return d > 0 && std::isfinite(d) ? static_cast<float>(c->full / d) : 0.0f;
    }
    return c->duration > 0 ? Elapsed(false) / c->duration : 1.0f;
}
int Tween::CompletedLoops() const {
    CORE_OR(0);
    if (c->duration <= 0) return c->complete ? c->loops : 0;
    // The small addend keeps a position that rounding left just under a boundary from losing a
    // loop.
    return static_cast<int>(std::floor(c->full / c->duration + 1e-9));
}
float Tween::Delay() const {
    CORE_OR(0.0f);
    return c->delay;
}
// Also answers for a killed tween whose core still exists. The reference points into the core and
// lasts no longer than it does.
const std::string& Tween::Id() const {
    static const std::string none;
    auto c = core_.lock();
    return c ? c->id : none;
}
float Tween::timeScale() const {
    CORE_OR(1.0f);
    return c->timeScale;
}

// ---------------------------------------------------------------- sequences

namespace {
// The cast is unchecked and holds because NewSequence creates the core behind a Sequence as a
// SequenceCore.
detail::SequenceCore* Seq(const std::shared_ptr<TweenCore>& c) { return static_cast<detail::SequenceCore*>(c.get()); }

// Hands a tween over to a sequence. `nested` makes the manager skip and then drop it, and
// auto-kill goes off so the tween survives for replays.
void Adopt(detail::SequenceCore& s, std::shared_ptr<TweenCore> t, double at) {
    if (!t || t->killed) return;
    if (t.get() == &s || t->nested) {
        Log::Warning("Tween: a tween can be placed in one sequence only");
        return;
    }
    t->nested = true;
    t->playing = true;
    t->autoKill = false;
    // The child's delay becomes part of its place: placed at 2 with delay 0.5, it sits at 2.5.
    // Clearing it keeps the delay from counting twice.
    at += t->delay;
    t->delay = 0;
    detail::SequenceCore::Item it;
    it.at = at;
    it.tween = std::move(t);
    s.items.push_back(std::move(it));
    // A stable sort keeps items with equal times in the order they were added.
    std::stable_sort(s.items.begin(), s.items.end(),
                     [](const auto& a, const auto& b) { return a.at < b.at; });
    s.Recompute();
}
} // namespace

Sequence& Sequence::Append(Tween t) {
    if (auto c = core_.lock()) {
        auto* s = Seq(c);
        // Taken before Adopt lengthens the sequence. After a 1 second and a 2 second tween,
        // lastStart is 1, so a joined 4 second tween also starts at 1 and the total becomes 5.
        s->lastStart = s->duration;
        Adopt(*s, t.core(), s->duration);
    }
    return *this;
}
Sequence& Sequence::Join(Tween t) {
    if (auto c = core_.lock()) Adopt(*Seq(c), t.core(), Seq(c)->lastStart);
    return *this;
}
Sequence& Sequence::Insert(float at, Tween t) {
    if (auto c = core_.lock()) Adopt(*Seq(c), t.core(), std::max(0.0f, at));
    return *this;
}
Sequence& Sequence::Prepend(Tween t) {
    auto tc = t.core();
    if (auto c = core_.lock(); c && tc) {
        // Includes the delay, which Adopt turns into an offset: a 1 second tween with delay 0.5
        // moves the others by 1.5 and sits at 0.5 itself.
        double shift = tc->NestedLength() + tc->delay;
        for (auto& it : Seq(c)->items) it.at += shift;
        Adopt(*Seq(c), tc, 0);
    }
    return *this;
}
// No item is stored; the longer duration is what pushes the next Append back.
Sequence& Sequence::AppendInterval(float s) {
    if (auto c = core_.lock()) {
        c->duration += std::max(0.0f, s);
        Seq(c)->lastStart = c->duration;
    }
    return *this;
}
Sequence& Sequence::PrependInterval(float s) {
    if (auto c = core_.lock()) {
        for (auto& it : Seq(c)->items) it.at += s;
        c->duration += s;
    }
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) { return InsertCallback(core_.lock() ? core_.lock()->duration : 0, std::move(fn)); }
Sequence& Sequence::JoinCallback(std::function<void()> fn) {
    auto c = core_.lock();
    return InsertCallback(c ? static_cast<float>(Seq(c)->lastStart) : 0, std::move(fn));
}
// Leaves `lastStart` alone, so a Join after a callback still pairs with the last appended step.
Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (auto c = core_.lock()) {
        detail::SequenceCore::Item it;
        it.at = at;
        it.call = std::move(fn);
        auto& items = Seq(c)->items;
        // Callbacks fire in the order they were added among those at the same time.
        auto pos = std::upper_bound(items.begin(), items.end(), it,
                                    [](const auto& a, const auto& b) { return a.at < b.at; });
        items.insert(pos, std::move(it));
        // A callback past the end lengthens the sequence; otherwise the playhead would not reach
        // it.
        if (at > c->duration) c->duration = at;
    }
    return *this;
}

// ---------------------------------------------------------------- transform tweens

namespace {
using detail::MakeValue;

// A transform's position, local or in the world, as the getter and setter a tween drives.
struct PositionAccess {
    std::function<Vec3()> get;
    std::function<void(Vec3)> set;
};
// The lambdas keep a plain pointer. The callers here pass the same transform as the tween's
// target, so Advance and Goto stop on TargetGone before using it.
PositionAccess PositionOf(Transform* p, bool local) {
    if (local) return {[p] { return p->localPosition(); }, [p](Vec3 v) { p->setLocalPosition(v); }};
    return {[p] { return p->position(); }, [p](Vec3 v) { p->setPosition(v); }};
}

Tween Vec3Of(Transform& t, Vec3 to, float d, bool local) {
    auto pos = PositionOf(&t, local);
    return MakeValue<Vec3>(std::move(pos.get), std::move(pos.set), to, d, &t);
}
Tween AxisOf(Transform& t, float to, float d, bool local, int axis) {
    Transform* p = &t;
    auto get = [p, local, axis] {
        Vec3 v = local ? p->localPosition() : p->position();
        return axis == 0 ? v.x : v.y;
    };
    // Reads the position afresh on each write and changes one axis, so an x and a y tween can run
    // on the same transform together.
    auto set = [p, local, axis](float f) {
        Vec3 v = local ? p->localPosition() : p->position();
        (axis == 0 ? v.x : v.y) = f;
        if (local) p->setLocalPosition(v);
        else p->setPosition(v);
    };
    return MakeValue<float>(get, set, to, d, p);
}
Tween RotateOf(Transform& t, float to, float d, RotateMode mode, bool local) {
    Transform* p = &t;
    auto c = detail::Make<detail::RotateCore>(d, p);
    if (local) {
        c->get = [p] { return p->localRotation(); };
        c->set = [p](float v) { p->setLocalRotation(v); };
    } else {
        c->get = [p] { return p->rotation(); };
        c->set = [p](float v) { p->setRotation(v); };
    }
    c->end = to;
    c->mode = mode;
    return detail::Start(c);
}
Tween JumpOf(Transform& t, Vec3 to, float power, int n, float d, bool local) {
    Transform* p = &t;
    auto c = detail::Make<detail::JumpCore>(d, p);
    auto pos = PositionOf(p, local);
    c->get = std::move(pos.get);
    c->set = std::move(pos.set);
    c->end = to;
    c->power = power;
    c->jumps = std::max(1, n);
    // Even horizontal speed under the arcs; SetEase can still replace it.
    c->ease = Ease::Linear;
    return detail::Start(c);
}
template <typename C>
std::shared_ptr<C> PunchShake(Transform& t, float d, int what /*0 local pos, 1 scale, 2 rotation*/) {
    Transform* p = &t;
    auto c = detail::Make<C>(d, p);
    if (what == 0) {
        c->get = [p] { return p->localPosition(); };
        c->set = [p](Vec3 v) { p->setLocalPosition(v); };
    } else if (what == 1) {
        c->get = [p] { return p->localScale(); };
        c->set = [p](Vec3 v) { p->setLocalScale(v); };
    } else {
        // Rotation is a single angle, carried in z so the Vec3 punch and shake code serves it too.
        c->get = [p] { return Vec3{0, 0, p->localRotation()}; };
        c->set = [p](Vec3 v) { p->setLocalRotation(v.z); };
    }
    c->ease = Ease::OutQuad;
    return c;
}
Tween Punch(Transform& t, Vec3 punch, float d, int vibrato, float el, int what) {
    auto c = PunchShake<detail::PunchCore>(t, d, what);
    c->punch = punch;
    c->vibrato = vibrato;
    c->elasticity = Mathf::Clamp01(el);
    return detail::Start(c);
}
Tween Shake(Transform& t, float d, Vec3 strength, int vibrato, float randomness, int what) {
    auto c = PunchShake<detail::ShakeCore>(t, d, what);
    c->strength = strength;
    c->vibrato = vibrato;
    c->randomness = randomness;
    return detail::Start(c);
}
Tween PathOf(Transform& t, std::vector<Vec3> w, float d, PathType type, bool local) {
    Transform* p = &t;
    auto c = detail::Make<detail::PathCore>(d, p);
    auto pos = PositionOf(p, local);
    c->get = std::move(pos.get);
    c->set = std::move(pos.set);
    c->waypoints = std::move(w);
    c->type = type;
    return detail::Start(c);
}
} // namespace

Tween DOMove(Transform& t, Vec3 to, float d) { return Vec3Of(t, to, d, false); }
Tween DOLocalMove(Transform& t, Vec3 to, float d) { return Vec3Of(t, to, d, true); }
Tween DOMoveX(Transform& t, float to, float d) { return AxisOf(t, to, d, false, 0); }
Tween DOMoveY(Transform& t, float to, float d) { return AxisOf(t, to, d, false, 1); }
Tween DOLocalMoveX(Transform& t, float to, float d) { return AxisOf(t, to, d, true, 0); }
Tween DOLocalMoveY(Transform& t, float to, float d) { return AxisOf(t, to, d, true, 1); }
Tween DOScale(Transform& t, Vec3 to, float d) {
    Transform* p = &t;
    return MakeValue<Vec3>([p] { return p->localScale(); }, [p](Vec3 v) { p->setLocalScale(v); }, to, d, p);
}
Tween DOScale(Transform& t, float to, float d) { return DOScale(t, Vec3{to, to, to}, d); }
Tween DOScaleX(Transform& t, float to, float d) {
    Transform* p = &t;
    return MakeValue<float>([p] { return p->localScale().x; },
                            [p](float v) { Vec3 s = p->localScale(); s.x = v; p->setLocalScale(s); }, to, d, p);
}
Tween DOScaleY(Transform& t, float to, float d) {
    Transform* p = &t;
    return MakeValue<float>([p] { return p->localScale().y; },
                            [p](float v) { Vec3 s = p->localScale(); s.y = v; p->setLocalScale(s); }, to, d, p);
}
Tween DORotate(Transform& t, float to, float d, RotateMode m) { return RotateOf(t, to, d, m, false); }
Tween DOLocalRotate(Transform& t, float to, float d, RotateMode m) { return RotateOf(t, to, d, m, true); }
Tween DOJump(Transform& t, Vec3 to, float power, int n, float d) { return JumpOf(t, to, power, n, d, false); }
Tween DOLocalJump(Transform& t, Vec3 to, float power, int n, float d) { return JumpOf(t, to, power, n, d, true); }
Tween DOPunchPosition(Transform& t, Vec3 punch, float d, int v, float e) { return Punch(t, punch, d, v, e, 0); }
Tween DOPunchScale(Transform& t, Vec3 punch, float d, int v, float e) { return Punch(t, punch, d, v, e, 1); }
Tween DOPunchRotation(Transform& t, float punch, float d, int v, float e) { return Punch(t, {0, 0, punch}, d, v, e, 2); }
Tween DOShakePosition(Transform& t, float d, Vec3 s, int v, float r) { return Shake(t, d, s, v, r, 0); }
Tween DOShakeScale(Transform& t, float d, Vec3 s, int v, float r) { return Shake(t, d, s, v, r, 1); }
Tween DOShakeRotation(Transform& t, float d, float s, int v, float r) { return Shake(t, d, {0, 0, s}, v, r, 2); }
Tween DOPath(Transform& t, std::vector<Vec3> w, float d, PathType type) { return PathOf(t, std::move(w), d, type, false); }
Tween DOLocalPath(Transform& t, std::vector<Vec3> w, float d, PathType type) { return PathOf(t, std::move(w), d, type, true); }

Tween DOColor(Tintable& g, Color to, float d, Object* target) {
    Tintable* p = &g;
    // Without an explicit target, the cast finds the Object behind the Tintable, if it is one. If
    // not, the tween has no target and DOKill can't find it.
    const Object* key = target ? target : dynamic_cast<Object*>(&g);
    return MakeValue<Color>([p] { return p->color(); }, [p](Color c) { p->setColor(c); }, to, d, key);
}
Tween DOFade(Tintable& g, float a, float d, Object* target) {
    Tintable* p = &g;
    const Object* key = target ? target : dynamic_cast<Object*>(&g);
    // Reads the colour at each step and replaces the alpha, so the other channels may change
    // during the fade.
    return MakeValue<float>([p] { return p->color().a; }, [p](float v) { p->setColor(p->color().WithAlpha(v)); }, a, d,
                            key);
}

// ---------------------------------------------------------------- static API

int DOKill(const Object& target, bool complete) { return Tweens::Kill(&target, complete); }

// These overloads set no target, so whatever the functions capture must live until the tween ends
// or is killed.
Tween Tweens::To(std::function<float()> g, std::function<void(float)> s, float to, float d) {
    return MakeValue<float>(std::move(g), std::move(s), to, d, nullptr);
}
Tween Tweens::To(std::function<Vec2()> g, std::function<void(Vec2)> s, Vec2 to, float d) {
    return MakeValue<Vec2>(std::move(g), std::move(s), to, d, nullptr);
}
Tween Tweens::To(std::function<Vec3()> g, std::function<void(Vec3)> s, Vec3 to, float d) {
    return MakeValue<Vec3>(std::move(g), std::move(s), to, d, nullptr);
}
Tween Tweens::To(std::function<Color()> g, std::function<void(Color)> s, Color to, float d) {
    return MakeValue<Color>(std::move(g), std::move(s), to, d, nullptr);
}
Tween Tweens::Float(float from, float to, float d, std::function<void(float)> onUpdate) {
    // The shared float stands in for a property: the getter reads `from` at the start, and each
    // step stores the new value.
    auto v = std::make_shared<float>(from);
    return MakeValue<float>([v] { return *v; }, [v, onUpdate](float x) { *v = x; if (onUpdate) onUpdate(x); }, to, d,
                            nullptr);
}
// A tween of zero length: the first step after the delay is clamped to 0, which is already the
// end, so onComplete runs `fn`. Even with no delay the call waits for an update.
Tween Tweens::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
    auto c = detail::Make<detail::CallCore>(0, nullptr);
    c->delay = std::max(0.0f, delay);
    c->unscaled = ignoreTimeScale;
    c->onComplete = std::move(fn);
    return detail::Start(c);
}
// Starts empty with duration 0, so items must be added before the next update; an empty sequence
// completes on its first step.
Sequence Tweens::NewSequence() {
    auto c = detail::Make<detail::SequenceCore>(0, nullptr);
    c->ease = Ease::Linear;
    M().Add(c);
    return Sequence(c);
}

int Tweens::Kill(const Object* target, bool complete) {
    return M().ForEach([&](TweenCore& t) {
        if (!detail::Matches(t, target)) return false;
        if (complete) detail::CompleteNow(t);
        t.KillNow();
        return true;
    });
}
int Tweens::Kill(const std::string& id, bool complete) {
    return M().ForEach([&](TweenCore& t) {
        // Tweens without an id hold an empty string, so an empty id must match nothing or it would
        // hit all of them.
        if (id.empty() || t.id != id) return false;
        if (complete) detail::CompleteNow(t);
        t.KillNow();
        return true;
    });
}
int Tweens::KillAll(bool complete) {
    return M().ForEach([&](TweenCore& t) {
        if (complete) detail::CompleteNow(t);
        t.KillNow();
        return true;
    });
}
int Tweens::Complete(const Object* target) {
    return M().ForEach([&](TweenCore& t) {
        if (!detail::Matches(t, target)) return false;
        detail::CompleteNow(t);
        return true;
    });
}
// Counts the tweens that were actually playing, not every match.
int Tweens::Pause(const Object* target) {
    return M().ForEach([&](TweenCore& t) {
        if (!detail::Matches(t, target) || !t.playing) return false;
        t.playing = false;
        t.Fire(t.onPause);
        return true;
    });
}
int Tweens::Play(const Object* target) {
    return M().ForEach([&](TweenCore& t) {
        if (!detail::Matches(t, target) || t.playing || t.complete) return false;
        t.playing = true;
        t.Fire(t.onPlay);
        return true;
    });
}
int Tweens::Restart(const Object* target) {
    return M().ForEach([&](TweenCore& t) {
        if (!detail::Matches(t, target)) return false;
        t.Restart(true);
        return true;
    });
}
// Paused tweens count as well unless `playing` is set.
bool Tweens::IsTweening(const Object* target, bool playing) {
    return M().ForEach([&](TweenCore& t) { return detail::Matches(t, target) && (!playing || t.playing); }) > 0;
}
int Tweens::TotalActiveTweens() {
    return M().ForEach([](TweenCore&) { return true; });
}
int Tweens::TotalPlayingTweens() {
    return M().ForEach([](TweenCore& t) { return t.playing; });
}
Ease Tweens::defaultEase() { return detail::Cfg().defaultEase; }
// Unset is what sends a tween to this default, so it can't be the default itself.
void Tweens::setDefaultEase(Ease e) { detail::Cfg().defaultEase = e == Ease::Unset ? Ease::OutQuad : e; }
float Tweens::timeScale() { return detail::Cfg().timeScale; }
// 0 freezes every top-level tween, unscaled ones included.
void Tweens::setTimeScale(float s) { detail::Cfg().timeScale = std::max(0.0f, s); }
bool Tweens::defaultAutoKill() { return detail::Cfg().autoKill; }
// Affects tweens made from now on; existing ones keep their copy.
void Tweens::setDefaultAutoKill(bool on) { detail::Cfg().autoKill = on; }
void Tweens::Update(float dt, float udt) { M().Update(dt, udt); }

} // namespace eng
