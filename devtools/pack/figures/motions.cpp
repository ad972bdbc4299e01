/*
 * Describes the clips of a figure as lists of joint values spread evenly over the length of a
 * clip. Small tables give the basic movements, With lays changes over them, and MotionsFor picks
 * and names the results by weapon and kind. The values are offsets from the stance that poses.cpp
 * adds, so zero means standing at rest. Joints that a figure has no use for are left unread there,
 * which lets one table serve walkers, riders, beasts and machines.
 */
#include "devtools/pack/figures/motions.h"

namespace r47::pack {
namespace {

using enum Joint;

// The base is taken by value, so changing it leaves the caller's table alone. A joint named in
// both gets the new list in place of the old one, not a sum: Charging leans by 24, not by 12 + 24.
Moves With(Moves moves, const Moves& more) {
    for (const auto& [joint, values] : more) {
        moves.Set(joint, values);
    }
    return moves;
}

Moves Breathing() {
    return {{Lean, {0, 2.5F, 0}},
            {Nod, {0, -3, 0}},
            {RaiseR, {0, 4, 0}},
            {OutL, {0, 3, 0}},
            {Cape, {0, 5, 0}}};
}

// Looping tables end on the value they began with, or the figure would jump at the seam. The left
// leg repeats the right one half a clip later: KneeR peaks at 95 in its fourth place, phase 0.75,
// while that leg swings forwards, and KneeL peaks in its second, phase 0.25. Lift and Cape go
// through two beats, one for each stride.
Moves Running() {
    // A single value makes a single point on the curve and stands for something held through the
    // whole clip.
    return {{Gait, {1}},
            {Lean, {12}},
            {Nod, {-8}},
            {AimR, {-25}},
            {Lift, {-0.05F, 0.04F, -0.05F, 0.04F, -0.05F}},
            {Twist, {8, -8, 8}},
            {Cape, {25, 38, 25, 38, 25}},
            {StepR, {42, -32, 42}},
            {KneeR, {15, 15, 35, 95, 15}},
            {StepL, {-32, 42, -32}},
            {KneeL, {35, 95, 15, 15, 35}},
            {RaiseR, {-20, 20, -20}},
            {RaiseL, {30, -25, 30}}};
}

// The step into a blow; the blow itself lands at three fifths.
Moves Lunge() {
    // Six values fall at phases 0, 0.2, 0.4, 0.6, 0.8 and 1, so the fourth is the moment of the
    // blow. Tables laid over this one need six values too, or their peaks drift away from it.
    // Strike dips below zero first, which draws a ram's log back before it shoots forwards.
    return {{Advance, {0, -0.05F, -0.08F, 0.25F, 0.2F, 0}},
            {Lift, {0, 0, 0, -0.08F, -0.06F, 0}},
            {Lean, {0, -6, -10, 20, 14, 0}},
            {Twist, {0, 20, 30, -25, -18, 0}},
            {StepL, {0, 5, 20, 42, 35, 0}},
            {KneeL, {0, 10, 30, 42, 35, 0}},
            {StepR, {0, 0, 0, -25, -20, 0}},
            {Cape, {0, 0, 5, 25, 15, 0}},
            {Strike, {0, -0.1F, -0.15F, 1, 0.8F, 0}}};
}

Moves Slash() {
    // With the usual stance of 78 degrees, AimR takes the blade to 78 + 85 = 163, back over the
    // head, and then down to 78 - 70 = 8 as the blow lands.
    return With(Lunge(), {{RaiseR, {0, 90, 140, 50, 25, 0}},
                          {BendR, {0, 0, -10, -50, -45, 0}},
                          {AimR, {0, 50, 85, -70, -85, 0}}});
}

Moves Thrust() {
    // AimR cancels the stance of 78 degrees, so the point stays near level, at 4, 0 and 2 degrees,
    // while the arm draws back and drives forwards.
    return With(Lunge(), {{RaiseR, {0, -30, -55, 65, 55, 0}},
                          {BendR, {0, 20, 30, -55, -45, 0}},
                          {AimR, {0, -65, -74, -78, -76, 0}}});
}

Moves Shoot() {
    // The left arm holds the bow: its stance has the elbow bent by 50, and -45 leaves 5, nearly
    // straight, while the right hand works the string.
    return {{Twist, {0, 40, 50, 50, 42, 0}},     {Lean, {0, -2, -6, -2, 0, 0}},
            {RaiseL, {0, 80, 88, 88, 78, 0}},    {OutL, {0, 35, 42, 42, 35, 0}},
            {BendL, {0, -40, -45, -45, -40, 0}}, {AimL, {0, 25, 32, 32, 25, 0}},
            {RaiseR, {0, 75, 70, 55, 30, 0}},    {OutR, {0, -75, -20, 10, 10, 0}},
            {BendR, {0, -25, 60, 70, 30, 0}},    {StepL, {0, 12, 14, 14, 10, 0}},
            {StepR, {0, -10, -12, -12, -8, 0}}};
}

Moves Blow(Weapon weapon) {
    const bool pointed = weapon == Weapon::Spear || weapon == Weapon::Halberd;
    // Whatever is neither a bow nor a pointed weapon slashes, an empty hand included.
    return weapon == Weapon::Bow ? Shoot() : pointed ? Thrust() : Slash();
}

Moves Whirl() {
    // Spin stops at -360, which faces the same way as 0, so the clip ends without a turn back. A
    // rider's pose ignores Spin, and Rear gives the horse something to do instead.
    return With(Lunge(), {{Spin, {0, 25, -120, -320, -360, -360}},
                          {Rear, {0, 0.7F, 1, 0.3F, 0, 0}},
                          {RaiseR, {0, 50, 70, 70, 50, 0}},
                          {OutR, {0, 50, 60, 30, 0, 0}},
                          {BendR, {0, -40, -55, -55, -40, 0}},
                          {AimR, {0, -40, -60, -65, -60, 0}},
                          {Cape, {0, 10, 50, 55, 20, 0}}});
}

Moves Leap(Weapon weapon) {
    // The new Lift replaces the one from Lunge, while a bow's table has none and simply gains it.
    return With(Blow(weapon), {{Lift, {0, -0.08F, 0.55F, -0.1F, -0.08F, 0}},
                               {KneeR, {0, 30, 80, 10, 10, 0}},
                               {Rear, {0, 0.6F, 1, 0, 0, 0}}});
}

Moves Cheer() {
    return {{RaiseR, {120, 150, 120}}, {BendR, {-20, -50, -20}},  {AimR, {15}},
            {OutL, {15, 25, 15}},      {Nod, {-8, -16, -8}},      {Lean, {-3, -8, -3}},
            {Cape, {8, 16, 8}},        {Rear, {0.1F, 0.9F, 0.1F}}};
}

Moves Collapse() {
    // Lists of different lengths still span the whole clip, so {0, -20} bends the left elbow
    // slowly until the very end. Fall slips from 1 to 0.96 and returns, a slight bounce on the
    // ground, and it stays at 1 because the body must remain lying.
    return {{Fall, {0, 0.04F, 0.35F, 1, 0.96F, 1}},
            {Lean, {0, -18, 15, 0, 0, 0}},
            {Nod, {0, -25, 20, -8, 0, 0}},
            {OutR, {0, 30, 50, 60}},
            {OutL, {0, 30, 45, 50}},
            {BendR, {0, -20, -55}},
            {RaiseR, {0, 30, -12}},
            {BendL, {0, -20}},
            {AimR, {0, 5, 20}},
            {AimL, {0, 10}},
            {Cape, {0, -12}},
            {KneeR, {0, 40, 25}},
            {StepR, {0, 30, 18}}};
}

Moves BothArms(const List<float>& raise, const List<float>& out, const List<float>& bend) {
    // Both arms share the same numbers, since PoseLimbs mirrors the sideways turns for the left.
    return {{RaiseR, raise}, {RaiseL, raise}, {OutR, out},
            {OutL, out},     {BendR, bend},   {BendL, bend}};
}

// The game asks for these by their Chinese names: a heart sign, a blown kiss, anger, sorrow, a turn
// on the spot, a bow, and rest.
List<Motion> Gestures() {
    // These begin and end at the stance, so they can follow on from rest. The full turn ends at
    // 360 instead, which faces the same way.
    return {
        {"比心", 2, false,
         With(BothArms({0, 35, 35, 0}, {0, -12, -12, 0}, {0, 45, 45, 0}), {{Nod, {0, -6, 6, 0}}})},
        {"飞吻",
         2,
         false,
         {{RaiseR, {0, 55, 60, 70, 0}},
          {BendR, {0, 70, 70, -45, 0}},
          {OutR, {0, 0, 0, 55, 0}},
          {Lean, {0, 0, 8, 4, 0}}}},
        {"生气", 2, false,
         With(BothArms({0, -35, -35, 0}, {0, 45, 45, 0}, {0, 25, 25, 0}),
              {{Spin, {0, 35, 35, 0}}, {Nod, {0, -14, -14, 0}}})},
        {"悲伤",
         2.4F,
         false,
         {{RaiseR, {0, 55, 58, 55, 0}},
          {BendR, {0, 70, 70, 0}},
          {Nod, {0, 24, 18, 24, 0}},
          {Lean, {0, 12, 12, 0}}}},
        {"转圈", 2.2F, false,
         With(BothArms({0, 55, 55, 0}, {0, 100, 100, 0}, {0, -50, -50, 0}), {{Spin, {0, 360}}})},
        {"行礼", 2.2F, false,
         With(BothArms({0, 35, 35, 0}, {0}, {0}), {{Lean, {0, 32, 32, 0}}, {Nod, {0, 12, 12, 0}}})},
        {"待机", 3, true, Breathing()},
    };
}

}  // namespace

List<Motion> MotionsFor(const FigureStyle& style) {
    const Weapon weapon = style.weapon;
    const bool bow = weapon == Weapon::Bow;
    // Attack2 offers the other kind of blow: a sword thrusts, while a spear or halberd slashes.
    // Skill3 completes its spin at the fourth of six values, so the figure faces forwards again
    // just as the blow lands.
    List<Motion> motions = {
        {"Idle", 2, true, Breathing()},
        {"Run", 0.66F, true, Running()},
        {"Attack", 1, false, Blow(weapon)},
        {"Death", 1.2F, false, Collapse()},
        {"Charging", 0.5F, true, With(Running(), {{Lean, {24}}, {AimR, {-70}}, {RaiseR, {20}}})},
        {"Controlled",
         1.4F,
         true,
         {{Lean, {18, 8, 18}},
          {Twist, {-16, 16, -16}},
          {Nod, {28}},
          {BendR, {-35}},
          {AimR, {-45}}}},
        {"Win", 1.2F, true, Cheer()},
        {"Skill", 1.4F, false, Leap(weapon)},
        {"Attack2", 1, false,
         bow ? Shoot() : Blow(weapon == Weapon::Sword ? Weapon::Spear : Weapon::Sword)},
        {"Idle2", 4, true, With(Breathing(), {{Twist, {0, 28, 28, -28, -28, 0}}})},
        {"Run2", 1.1F, true,
         With(Running(), {{Lean, {3}},
                          {AimR, {0}},
                          {Cape, {8, 14, 8}},
                          {Lift, {-0.02F, 0, -0.02F, 0, -0.02F}},
                          {StepR, {24, -20, 24}},
                          {KneeR, {5, 5, 15, 45, 5}},
                          {StepL, {-20, 24, -20}},
                          {KneeL, {15, 45, 5, 5, 15}}})},
        {"Skill2", 1.4F, false, bow ? Leap(weapon) : Whirl()},
        {"Skill3", 1.8F, false, With(Leap(weapon), {{Spin, {0, 0, -200, -360, -360, -360}}})},
        {"Hit",
         0.4F,
         false,
         {{Lean, {0, -20, -8, 0}},
          {Nod, {0, -16, 6, 0}},
          {Advance, {0, -0.12F, -0.08F, 0}},
          {Rear, {0, 0.25F, 0}}}},
        {"Idle3", 3, true, With(Breathing(), {{RaiseR, {0, 40, 40, 0}}, {Nod, {0, -12, -12, 0}}})},
        {"Idle4", 3, true, With(Breathing(), {{Lean, {0, 20, 20, 0}}, {Nod, {0, 15, 15, 0}}})},
        {"Idle5", 3, true,
         With(Breathing(),
              {{RaiseL, {0, 95, 95, 0}}, {BendL, {0, 45, 45, 0}}, {Twist, {0, -15, 15, 0}}})},
    };
    if (style.kind == FigureKind::Lady) {
        motions.AddRange(Gestures());
    }
    return motions;
}

}  // namespace r47::pack
