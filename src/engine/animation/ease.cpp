/*
 * Computes the easings from one ease-in function per family. Eased gets the out form by turning
 * that function around, and the in-out form by joining two half-size copies. The order of InForms
 * must match the order of the families in the enum.
 */
#include "engine/animation/ease.h"

#include <array>
#include <cmath>

#include "engine/math/math.h"

namespace r47 {
namespace {

constexpr float Overshoot = 1.70158F;

// A ball that is dropped and comes to rest on its third bounce.
float Bounce(float t) {
    const auto arc = [x = t * 2.75F](float top, float floor) {
        return (x - top) * (x - top) + floor;
    };
    // Each arc is a parabola with its lowest point at `top`, and the smallest value is the one in
    // force. The first two meet at x = 1, where both give 1.
    return std::min({arc(0, 0), arc(1.5F, 0.75F), arc(2.25F, 0.9375F), arc(2.625F, 0.984375F)});
}

constexpr std::array<float (*)(float), 10> InForms = {
    [](float t) { return 1 - std::cos(t * Pi / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return t * t * t * t; },
    [](float t) { return t * t * t * t * t; },
    [](float t) { return std::exp2(10 * t - 10); },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    [](float t) { return t * t * ((Overshoot + 1) * t - Overshoot); },
    [](float t) { return std::exp2(10 * t - 10) * std::cos((t - 1) * 2 * Pi / 0.3F); },
    [](float t) { return 1 - Bounce(1 - t); },
};

}  // namespace

R47_ENUM(Ease, Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
         InOutCubic, InQuart, OutQuart, InOutQuart, InQuint, OutQuint, InOutQuint, InExpo, OutExpo,
         InOutExpo, InCirc, OutCirc, InOutCirc, InBack, OutBack, InOutBack, InElastic, OutElastic,
         InOutElastic, InBounce, OutBounce, InOutBounce);

float Eased(Ease ease, float progress) {
    // The ends are answered here because a form may miss them: InExpo would give about 0.001 at 0.
    if (ease == Ease::Linear || progress <= 0 || progress >= 1) {
        return Clamp01(progress);
    }
    // OutQuad has the value 5, so its index is 4: family 4 / 3 = 1 and form 4 % 3 = 1.
    const int index = static_cast<int>(ease) - 1;
    const auto in = InForms.at(index / 3);
    switch (index % 3) {
    case 0:
        return in(progress);
    case 1:
        return 1 - in(1 - progress);
    default:
        return progress < 0.5F ? in(2 * progress) / 2 : 1 - in(2 - 2 * progress) / 2;
    }
}

}  // namespace r47
