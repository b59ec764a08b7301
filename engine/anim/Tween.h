#pragma once
// Tweens in the classic tween-library model. A tween changes a value over a duration with an ease,
// after an optional delay, with loops (restart, back-and-forth, incremental) and callbacks. Tweens
// run from the frame's animation phase on the scaled clock, or on the unscaled one when asked.
// A tween on a scene object whose object is destroyed ends quietly: no callbacks at all.
//
//   DOMove(transform, {3, 0, 0}, 0.5f).SetEase(Ease::OutBack).OnComplete([this] { Landed(); });
//   Sequence s = Tweens::NewSequence();
//   s.Append(DOScale(t, 1.2f, 0.1f)).Append(DOScale(t, 1.0f, 0.1f)).AppendCallback([] { ... });
//
// `Tween` is a handle: it reads as inactive once the tween is killed, and every call on an inactive
// handle does nothing, so a kept handle is always safe to use.
#include "engine/anim/Ease.h"
#include "engine/anim/Tintable.h"
#include "engine/base/Math.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Object;
class Transform;

enum class LoopType { Restart, Yoyo, Incremental };
enum class RotateMode { Fast, FastBeyond360, LocalAxisAdd };
enum class PathType { Linear, CatmullRom };

namespace detail {
class TweenCore;
}

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core);

    // Settings (before or while running).
    Tween& SetEase(Ease e);
    Tween& SetEase(Ease e, float overshootOrAmplitude, float period = 0);
    Tween& SetDelay(float seconds);
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: forever
    Tween& SetUpdate(bool unscaledTime);
    Tween& SetAutoKill(bool on);
    Tween& SetRelative(bool on = true);  // the end value is an offset from the start value
    Tween& From();                        // runs from the end value to the current one
    Tween& SetTarget(Object* target);     // for kill/complete by target; destroyed target ends it
    Tween& SetId(std::string id);
    Tween& SetTimeScale(float s);
    Tween& Pause();
    Tween& Play();

    Tween& OnStart(std::function<void()> fn);
    Tween& OnPlay(std::function<void()> fn);
    Tween& OnPause(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnStepComplete(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    Tween& OnKill(std::function<void()> fn);
    Tween& OnRewind(std::function<void()> fn);
    Tween& OnWaypointChange(std::function<void(int)> fn);

    // Controls.
    void PlayForward();
    void PlayBackwards();
    void TogglePause();
    void Restart(bool includeDelay = true);
    void Rewind(bool includeDelay = true);
    void Complete();                     // jumps to the end and fires the completion
    void Goto(float seconds, bool andPlay = false);
    void Kill(bool complete = false);

    // State.
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsBackwards() const;
    float Duration(bool includeLoops = true) const;  // -1 for infinite loops with includeLoops
    float Elapsed(bool includeLoops = true) const;
    float ElapsedPercentage(bool includeLoops = true) const;
    int CompletedLoops() const;
    float Delay() const;
    const std::string& Id() const;
    float timeScale() const;

    explicit operator bool() const { return IsActive(); }
    std::shared_ptr<detail::TweenCore> core() const { return core_.lock(); }

protected:
    std::weak_ptr<detail::TweenCore> core_;
};

class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
    Sequence& Append(Tween t);
    Sequence& Join(Tween t);  // at the start of the last appended/joined tween
    Sequence& Insert(float atSeconds, Tween t);
    Sequence& Prepend(Tween t);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
    Sequence& JoinCallback(std::function<void()> fn);
};

// Tweens of transforms and colours (the target is the component; destroyed targets end the tween).
Tween DOMove(Transform& t, Vec3 to, float duration);
Tween DOLocalMove(Transform& t, Vec3 to, float duration);
Tween DOMoveX(Transform& t, float to, float duration);
Tween DOMoveY(Transform& t, float to, float duration);
Tween DOLocalMoveX(Transform& t, float to, float duration);
Tween DOLocalMoveY(Transform& t, float to, float duration);
Tween DOScale(Transform& t, Vec3 to, float duration);
Tween DOScale(Transform& t, float to, float duration);
Tween DOScaleX(Transform& t, float to, float duration);
Tween DOScaleY(Transform& t, float to, float duration);
Tween DORotate(Transform& t, float toDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& t, float toDegrees, float duration, RotateMode mode = RotateMode::Fast);
Tween DOJump(Transform& t, Vec3 to, float jumpPower, int numJumps, float duration);
Tween DOLocalJump(Transform& t, Vec3 to, float jumpPower, int numJumps, float duration);
Tween DOPunchPosition(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween DOPunchRotation(Transform& t, float punchDegrees, float duration, int vibrato = 10, float elasticity = 1);
Tween DOShakePosition(Transform& t, float duration, Vec3 strength = {1, 1, 0}, int vibrato = 10, float randomness = 90);
Tween DOShakeScale(Transform& t, float duration, Vec3 strength = {1, 1, 0}, int vibrato = 10, float randomness = 90);
Tween DOShakeRotation(Transform& t, float duration, float strength = 90, int vibrato = 10, float randomness = 90);
Tween DOPath(Transform& t, std::vector<Vec3> waypoints, float duration, PathType type = PathType::Linear);
Tween DOLocalPath(Transform& t, std::vector<Vec3> waypoints, float duration, PathType type = PathType::Linear);
// `target` names the object whose destruction ends the tween (the tinted component itself when null).
Tween DOColor(Tintable& g, Color to, float duration, Object* target = nullptr);
Tween DOFade(Tintable& g, float toAlpha, float duration, Object* target = nullptr);

// Kills the tweens whose target is `target` (a transform, a renderer ...); returns how many.
int DOKill(const Object& target, bool complete = false);

class Tweens {
public:
    // Value tweens through a getter and a setter.
    static Tween To(std::function<float()> get, std::function<void(float)> set, float to, float duration);
    static Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float duration);
    static Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float duration);
    static Tween To(std::function<Color()> get, std::function<void(Color)> set, Color to, float duration);
    // A float from `from` to `to`, reported to `onUpdate` each step.
    static Tween Float(float from, float to, float duration, std::function<void(float)> onUpdate);
    // Calls `fn` after `delay` seconds (unscaled unless told otherwise).
    static Tween DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = true);
    static Sequence NewSequence();

    // By target (the object given to SetTarget or the tweened component) or by id.
    static int Kill(const Object* target, bool complete = false);
    static int Kill(const std::string& id, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const Object* target);
    static int Pause(const Object* target);
    static int Play(const Object* target);
    static int Restart(const Object* target);
    static bool IsTweening(const Object* target, bool alsoCheckIfIsPlaying = false);
    static int TotalActiveTweens();
    static int TotalPlayingTweens();

    // The game's default ease (OutQuad) and the global tween time scale.
    static Ease defaultEase();
    static void setDefaultEase(Ease e);
    static float timeScale();
    static void setTimeScale(float s);
    static bool defaultAutoKill();
    static void setDefaultAutoKill(bool on);

    // Advances every tween (the frame does this; benchmarks and tools may call it directly).
    static void Update(float dt, float unscaledDt);
};

} // namespace eng
