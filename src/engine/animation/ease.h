// The standard easing curves.
#pragma once

namespace r47 {

// Each family has its three forms in this order; Eased relies on it.
// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

// Exactly 0 up to progress 0 and exactly 1 from progress 1; in between some forms overshoot.
float Eased(Ease ease, float progress);

}  // namespace r47
