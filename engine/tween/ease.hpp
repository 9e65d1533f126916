#pragma once
// Ease: the easing curves that tweens and sequences use, chosen by enum or by name (names
// match ignoring letter case, e.g. "easeOutBack", "LINEAR", "spring"). Every curve starts at
// exactly 0 and ends at exactly 1; Back, Elastic and Spring overshoot in between.
// Curves map progress in [0, 1] only: they are not general interpolation functions.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::tween {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Spring,
};

// The curve used when a tween names none.
inline constexpr Ease defaultEase = Ease::OutExpo;

// None when the name is not a curve.
std::optional<Ease> easeByName(std::string_view name);
// Canonical name ("easeInOutQuad", "linear", "spring").
const char* easeName(Ease e);
// Every curve, in enum order.
const std::vector<Ease>& allEases();

// Eased progress for t in [0, 1]; t is clamped, and the ends are exact.
double evaluate(Ease e, double t);

}  // namespace engine::tween
