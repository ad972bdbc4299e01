// The movements of figures, told in terms that fit a person, a rider and a machine alike.
#pragma once

#include "devtools/pack/figures/figure.h"

namespace r47::pack {

// Angles are in degrees. Those of the left limbs follow those of the right in the same order.
enum class Joint {
    // The whole figure: forwards, up, about itself, and from standing (0) to lying (1).
    Advance,
    Lift,
    Spin,
    Fall,
    // The chest forwards and to its right, the head down, and the cape out behind.
    Lean,
    Twist,
    Nod,
    Cape,
    // The arm forwards and sideways, the elbow, and how far above level the hand points its weapon.
    RaiseR,
    OutR,
    BendR,
    AimR,
    StepR,
    KneeR,
    RaiseL,
    OutL,
    BendL,
    AimL,
    StepL,
    KneeL,
    // From 0 to 1: a horse's gallop or the turning of wheels, its rearing, and a machine's blow.
    Gait,
    Rear,
    Strike,
};

// Evenly spaced values for each joint, which add to the figure's stance.
using Moves = Dict<Joint, List<float>>;

struct Motion {
    std::string name;
    float length = 1;
    bool loop = false;
    Moves moves;
};

List<Motion> MotionsFor(const FigureStyle& style);

}  // namespace r47::pack
