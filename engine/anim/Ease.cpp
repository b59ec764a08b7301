/*
 * Maps linear progress to eased progress, with one formula per curve chosen by a switch. Evaluate
 * first limits the progress, then computes simple curves inline and hands bounce, elastic and
 * flash curves to the helpers above it. Two extra numbers change meaning with the curve family, so
 * Evaluate translates them before calling a helper. FromName turns text into the enum through a
 * table that runs parallel to it.
 */
#include "engine/anim/Ease.h"

#include "engine/base/Math.h"

#include <cmath>
#include <string>

namespace eng::Easing {
namespace {

// Four pieces of the same parabola, shifted so that they meet at 1: the first reaches 1 at t =
// 1/2.75, the second dips to 0.75 at 1.5/2.75 and is back at 1 at 2/2.75. The last piece ends on 1
// at t = 1.
float BounceOut(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) { t -= 1.5f / 2.75f; return 7.5625f * t * t + 0.75f; }
    if (t < 2.5f / 2.75f) { t -= 2.25f / 2.75f; return 7.5625f * t * t + 0.9375f; }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

float Elastic(float t, float amplitude, float period, bool in) {
    // The decaying sine does not land exactly on its end values, so both ends are pinned.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (period <= 0) period = 0.3f;
    float s;
    // The phase shift s makes the sine term equal -1 at the start of the out curve, which cancels
    // the added 1. An amplitude below 1 is raised to 1, which also keeps the asin argument in
    // range; at exactly 1 both branches give period / 4.
    if (amplitude < 1) {
        amplitude = 1;
        s = period / 4;
    } else {
        s = period / (2 * kPi) * std::asin(1 / amplitude);
    }
    if (in) {
        t -= 1;
        return -(amplitude * std::pow(2.0f, 10 * t) * std::sin((t - s) * (2 * kPi) / period));
    }
    return amplitude * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / period) + 1;
}

// Flash: a value that goes back and forth `count` times, each swing damped by `power`.
float FlashEase(float t, float count, float power, int mode) {
    // Finds the swing that t falls in. With count 3 and t = 0.5, steps is 2, a backward swing,
    // local is about 0.167 and x is 0.5.
    int steps = static_cast<int>(std::ceil(t * count));
    // At t = 0 the ceiling is 0, which would count as a backward swing and start at the wrong end.
    if (steps < 1) steps = 1;
    float stepDur = 1 / count;
    float dir = (steps % 2 != 0) ? 1.0f : -1.0f;
    float local = t - (steps - 1) * stepDur;
    float x = dir > 0 ? local / stepDur : 1 - local / stepDur;  // 0..1 inside the step
    switch (mode) {
        case 1: x = x * x; break;
        case 2: x = 1 - (1 - x) * (1 - x); break;
        case 3: x = x < 0.5f ? 2 * x * x : 1 - 2 * (1 - x) * (1 - x); break;
        default: break;
    }
    // The last step ends at 1 when the count is odd, at 0 when it is even.
    float damp = power == 0 ? 1.0f : std::pow(1 - t, power);
    // The final forward swing skips the damping, as any positive power would pull its end down to
    // 0.
    if (steps >= static_cast<int>(count) && static_cast<int>(count) % 2 == 1) return x;  // finish on the target
    return x * damp;
}

} // namespace

float Evaluate(Ease e, float t, float ov, float period) {
    // The elastic curves are left out because their helper handles t at or below 0 itself.
    if (t <= 0 && e != Ease::InElastic && e != Ease::OutElastic && e != Ease::InOutElastic) t = 0;
    if (t >= 1) t = 1;
    switch (e) {
        case Ease::Unset:
        case Ease::Linear: return t;
        case Ease::InSine: return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine: return std::sin(t * kPi / 2);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return -t * (t - 2);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: { float u = t - 1; return u * u * u + 1; }
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 + 4 * (t - 1) * (t - 1) * (t - 1);
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: { float u = t - 1; return 1 - u * u * u * u; }
        case Ease::InOutQuart: { if (t < 0.5f) return 8 * t * t * t * t; float u = t - 1; return 1 - 8 * u * u * u * u; }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: { float u = t - 1; return 1 + u * u * u * u * u; }
        case Ease::InOutQuint: { if (t < 0.5f) return 16 * t * t * t * t * t; float u = t - 1; return 1 + 16 * u * u * u * u * u; }
        // At 0 the power is still about 0.001, so the start is pinned to exactly 0; the other
        // exponential curves pin their ends for the same reason.
        case Ease::InExpo: return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo: return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? 0.5f * std::pow(2.0f, 20 * t - 10) : 1 - 0.5f * std::pow(2.0f, -20 * t + 10);
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: { float u = t - 1; return std::sqrt(1 - u * u); }
        case Ease::InOutCirc:
            return t < 0.5f ? 0.5f * (1 - std::sqrt(1 - 4 * t * t))
                            : 0.5f * (std::sqrt(1 - (2 * t - 2) * (2 * t - 2)) + 1);
        // The default overshoot doubles as "not given" here and becomes amplitude 1. The
        // comparison is exact, so that one value can't be requested as an elastic amplitude.
        case Ease::InElastic: return Elastic(t, ov == 1.70158f ? 1.0f : ov, period, true);
        case Ease::OutElastic: return Elastic(t, ov == 1.70158f ? 1.0f : ov, period, false);
        case Ease::InOutElastic:
            // Each half runs a full elastic curve at half height, and a missing period becomes
            // 0.45 before the helper can put in its own 0.3.
            if (t < 0.5f) return 0.5f * Elastic(t * 2, ov == 1.70158f ? 1.0f : ov, period > 0 ? period : 0.45f, true);
            return 0.5f + 0.5f * Elastic(t * 2 - 1, ov == 1.70158f ? 1.0f : ov, period > 0 ? period : 0.45f, false);
        // The back curves leave the range 0 to 1 on purpose: with overshoot 1.70158, t = 0.5 gives
        // about -0.088. Callers must accept such values.
        case Ease::InBack: return t * t * ((ov + 1) * t - ov);
        case Ease::OutBack: { float u = t - 1; return u * u * ((ov + 1) * u + ov) + 1; }
        case Ease::InOutBack: {
            float s = ov * 1.525f;
            if (t < 0.5f) { float u = 2 * t; return 0.5f * (u * u * ((s + 1) * u - s)); }
            float u = 2 * t - 2;
            return 0.5f * (u * u * ((s + 1) * u + s) + 2);
        }
        case Ease::InBounce: return 1 - BounceOut(1 - t);
        case Ease::OutBounce: return BounceOut(t);
        case Ease::InOutBounce: return t < 0.5f ? (1 - BounceOut(1 - 2 * t)) * 0.5f : BounceOut(2 * t - 1) * 0.5f + 0.5f;
        case Ease::Flash:
        case Ease::InFlash:
        case Ease::OutFlash:
        case Ease::InOutFlash: {
            // The swing count is a whole number of at least 1, so 2.4 becomes 2; FlashEase divides
            // by it.
            float count = ov == 1.70158f ? 1.0f : std::max(1.0f, std::round(ov));
            int mode = e == Ease::Flash ? 0 : e == Ease::InFlash ? 1 : e == Ease::OutFlash ? 2 : 3;
            // An odd count ends on the target and an even count ends back at the start.
            if (t >= 1) return static_cast<int>(count) % 2 == 1 ? 1.0f : 0.0f;
            return FlashEase(t, count, period, mode);
        }
    }
    return t;
}

Ease FromName(std::string_view n) {
    // The position in this table is cast straight to the enum value, so both lists must keep the
    // same order and a new curve has to be added to both.
    static const char* names[] = {"Unset", "Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad",
                                  "InOutQuad", "InCubic", "OutCubic", "InOutCubic", "InQuart", "OutQuart",
                                  "InOutQuart", "InQuint", "OutQuint", "InOutQuint", "InExpo", "OutExpo",
                                  "InOutExpo", "InCirc", "OutCirc", "InOutCirc", "InElastic", "OutElastic",
                                  "InOutElastic", "InBack", "OutBack", "InOutBack", "InBounce", "OutBounce",
                                  "InOutBounce", "Flash", "InFlash", "OutFlash", "InOutFlash"};
    for (int i = 0; i < static_cast<int>(sizeof(names) / sizeof(names[0])); ++i)
        if (n == names[i]) return static_cast<Ease>(i);
    return Ease::Unset;
}

} // namespace eng::Easing
