#pragma once
// Easing functions of the classic tween model, plus a per-game default.
#include <string_view>

namespace eng {

enum class Ease {
    Unset,
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    Flash, InFlash, OutFlash, InOutFlash,
};

namespace Easing {
// Eased progress for t in [0, 1]. `overshoot` is the back overshoot or elastic amplitude (or the
// flash count), `period` the elastic period (or the flash power).
float Evaluate(Ease ease, float t, float overshoot = 1.70158f, float period = 0);
// "OutQuad" -> Ease::OutQuad; Unset for unknown names.
Ease FromName(std::string_view name);
}

} // namespace eng
