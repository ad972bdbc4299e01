// Turns motions into the poses of a figure's bones.
#include "devtools/pack/figures/motions.h"
#include "engine/animation/curve.h"

namespace r47::pack {
namespace {

using enum Joint;
using Angles = Dict<Joint, float>;

// With 20 steps, lists of three, five and six values have their points exactly on a step, so the
// blow at phase 0.6 is caught at step 12. A count that is not a multiple of 5 would miss that
// peak.
constexpr int StepsPerClip = 20;
// How far an upright weapon leans outwards.
constexpr float ClearOfFace = 13;

// The resting angles, to which the motions add. Joints not named here rest at zero.
Angles StanceOf(const FigureStyle& style) {
    Angles stance = {{RaiseR, 10}, {OutR, 22}, {BendR, 62}, {AimR, 78},
                     {RaiseL, 2},  {OutL, 10}, {BendL, 25}, {AimL, 60}};
    // The bow is tested before the shield, matching AddArm, which gives a bow's hand no shield.
    if (style.weapon == Weapon::Bow) {
        stance[BendL] = 50;
        stance[BendR] = 25;
    } else if (style.shield) {
        stance[BendL] = 75;
        stance[AimL] = 88;
    } else if (style.IsRobed()) {
        // A negative Out draws the arms inwards, so the hands of the robed meet before the body.
        stance[OutR] = stance[OutL] = -22;
        stance[RaiseR] = stance[RaiseL] = 18;
        stance[BendR] = stance[BendL] = 62;
    }
    return stance;
}

Angles AnglesAt(const FigureStyle& style, const Moves& moves, float phase) {
    Angles angles = StanceOf(style);
    for (const auto& [joint, values] : moves) {
        List<Vector2> points;
        for (const float value : values) {
            // The count before adding is the index of the value, so three values land at 0, 0.5
            // and 1. The lower bound of 1 keeps a single value from dividing by zero and puts it
            // at 0.
            points.Add({points.Count() / std::max(values.Count() - 1.0F, 1.0F), value});
        }
        // Adds to the stance, so a Slash that raises the arm by 140 over a stance of 10 brings it
        // to 150.
        angles.GetOrAdd(joint) += Curve::Smooth(points).Evaluate(phase);
    }
    return angles;
}

// Swings a hanging limb forwards, or tips a level one up.
Quaternion Swing(float degrees) { return AngleAxis(-degrees, Axis::Right); }
Quaternion Yaw(float degrees) { return AngleAxis(degrees, Axis::Up); }
Quaternion Roll(float degrees) { return AngleAxis(degrees, Axis::Forward); }

void PoseLimbs(Pose& pose, const FigureStyle& style, const Angles& angles, bool left) {
    const auto of = [&](Joint right) {
        // The left joints lie a fixed distance, six places, after the right ones, so StepR becomes
        // StepL. Reordering Joint on one side alone would make this read the wrong limb.
        const int offset = left ? static_cast<int>(RaiseL) - static_cast<int>(RaiseR) : 0;
        return angles.GetOr(static_cast<Joint>(static_cast<int>(right) + offset));
    };
    const std::string suffix = left ? "L" : "R";
    const float side = left ? -1 : 1;
    // A hanging arm goes out sideways; a raised one, or one that is drawn in, turns about the body.
    const float sideways = of(OutR) > 0 ? of(OutR) * Clamp01(1 - of(RaiseR) / 60) : 0;
    // At rest Out is 22 and Raise is 10, so 22 * (1 - 10 / 60), about 18.3 degrees, goes sideways
    // and the other 3.7 turn about the body. From a Raise of 60 upwards the whole angle turns
    // about the body.
    const Quaternion arm =
        Yaw(side * (of(OutR) - sideways)) * Roll(side * sideways) * Swing(of(RaiseR));
    const Quaternion forearm = Swing(of(BendR));
    // Reads the chest's turn, so the chest must be in the pose before the limbs are added.
    const Quaternion carried = pose["Chest"].turn * arm * forearm;
    pose.Add("Arm" + suffix, {arm});
    pose.Add("Forearm" + suffix, {forearm});
    // Undoing what chest, arm and forearm have turned leaves the weapon's direction to Aim alone,
    // however the arm moves. This is what keeps the point level during a thrust.
    pose.Add("Hand" + suffix,
             {glm::inverse(carried) * Roll(-side * ClearOfFace) * Swing(of(AimR))});
    // A rider's legs stay astride at fixed angles and ignore the steps and knees of the motion.
    pose.Add("Leg" + suffix,
             {style.horse ? Yaw(side * 48) * Swing(58) : Roll(side * 4) * Swing(of(StepR))});
    pose.Add("Shin" + suffix, {Swing(style.horse ? -62 : -of(KneeR))});
}

void PoseHorse(Pose& pose, const Angles& angles, float phase) {
    const float gait = angles.GetOr(Gait);
    const float rear = angles.GetOr(Rear);
    // Whole turns of the sine over a clip make phase 1 match phase 0, so the loop closes.
    const auto wave = [&](float offset) { return std::sin((phase + offset) * 2 * Pi); };
    pose.Add("Horse", {Swing(rear * 32 + gait * 4 * wave(0)), {0, gait * 0.05F * wave(0.1F), 0}});
    // The last term does not depend on the gait, so the neck of a standing horse still moves a
    // little.
    pose.Add("HorseNeck", {Swing(-gait * (12 + 7 * wave(0)) - rear * 12 + 2 * wave(0.25F))});
    pose.Add("HorseTail", {Roll(6 * wave(0)) * Swing(-gait * (45 + 10 * wave(0.4F)))});
    // The offsets are fractions of a stride: the legs of a pair land shortly after one another,
    // and the hind pair is about half a stride from the fore pair.
    const std::pair<std::string, float> legs[] = {
        {"ForeR", 0}, {"ForeL", 0.14F}, {"HindR", 0.5F}, {"HindL", 0.62F}};
    for (const auto& [leg, offset] : legs) {
        const bool fore = leg.starts_with("Fore");
        // Cutting off the negative half folds the shank for one half of the stride and leaves it
        // straight for the other.
        const float folded = gait * std::max(wave(offset + 0.2F), 0.0F);
        // Rearing tips the body by 32, and -28 brings the hind legs back to within 4 degrees of
        // upright. The forelegs rise unevenly, by 35 and by 35 + 0.14 * 150 = 56.
        pose.Add(leg, {Swing(gait * 38 * wave(offset) + rear * (fore ? 35 + offset * 150 : -28))});
        pose.Add(leg + "Shank", {Swing(fore ? -folded * 80 - rear * 90 : folded * 35)});
    }
}

Pose PosePerson(const FigureStyle& style, const Angles& angles, float phase) {
    const float fall = angles.GetOr(Fall);
    const float twist = angles.GetOr(Twist);
    Pose pose = {{"Chest", {Yaw(twist) * Swing(-angles.GetOr(Lean))}},
                 {"Head", {Yaw(-twist * 0.6F) * Swing(-angles.GetOr(Nod))}},
                 {"Cape", {Swing(-angles.GetOr(Cape))}}};
    PoseLimbs(pose, style, angles, false);
    PoseLimbs(pose, style, angles, true);
    if (style.horse) {
        // Horse and rider topple sideways together from the root. Spin and Lift are not used here.
        pose.Add("Root", {Roll(fall * 86), {fall * 0.8F, fall * 0.24F, angles.GetOr(Advance)}});
        PoseHorse(pose, angles, phase);
    } else {
        pose.Add("Root",
                 {Yaw(angles.GetOr(Spin)) * Swing(fall * 88),
                  {0, angles.GetOr(Lift) + fall * 0.17F, angles.GetOr(Advance) + fall * 0.5F}});
    }
    return pose;
}

Pose PoseMachine(const Angles& angles, float phase) {
    const float fall = angles.GetOr(Fall);
    const float strike = angles.GetOr(Strike);
    const float gait = angles.GetOr(Gait);
    // The wheels have four spokes, so half a turn closes the loop.
    const Quaternion wheels = Swing(-gait * phase * 180);
    // The log moves by 3 per unit when drawn back and 0.5 when driven forwards, so a Strike of
    // -0.15 gives -0.45 and a Strike of 1 gives 0.5. "Throw" and "Log" are both posed for every
    // machine, though AddCatapult and AddRam each add just one of them.
    return {{"Root", {Roll(fall * 82), {fall * 0.6F, fall * 0.68F, angles.GetOr(Advance) * 0.3F}}},
            {"Frame", {Roll(gait * std::sin(phase * 4 * Pi))}},
            {"Throw", {Swing(-strike * 95)}},
            {"Log", {Quaternion(), {0, 0, strike * (strike < 0 ? 3 : 0.5F)}}},
            {"FrontAxle", {wheels}},
            {"RearAxle", {wheels}}};
}

// A beast runs as a horse gallops, lunges with its head and rears to cheer. Dying, it sinks where
// it stands: its legs stretch out fore and aft as the body comes down on its belly, and its head
// droops to the ground.
Pose PoseBeast(const Angles& angles, float phase) {
    const float fall = angles.GetOr(Fall);
    const float gait = angles.GetOr(Gait);
    const float rear = angles.GetOr(Rear);
    const float strike = angles.GetOr(Strike);
    const auto wave = [&](float offset) { return std::sin((phase + offset) * 2 * Pi); };
    Pose pose = {
        {"Root",
         {Yaw(angles.GetOr(Spin)),
          {0, angles.GetOr(Lift) * 0.6F - fall * 0.42F, angles.GetOr(Advance)}}},
        {"Beast",
         {Swing(rear * 28 + gait * 4 * wave(0) - angles.GetOr(Lean) * 0.3F),
          {0, gait * 0.04F * wave(0.1F), 0}}},
        {"BeastHead",
         {Swing(angles.GetOr(Nod) * 0.8F + strike * 28 - rear * 18 + gait * 6 * wave(0.25F) +
                fall * 30) *
          Yaw(-angles.GetOr(Twist) * 0.4F)}},
        {"BeastTail", {Roll(8 * wave(0)) * Swing(-gait * 25 - rear * 20 + 4 * wave(0.5F))}}};
    // Legs on opposite corners share an offset and move together, half a stride apart from the
    // other two.
    const std::pair<std::string, float> legs[] = {
        {"ForeR", 0}, {"ForeL", 0.5F}, {"HindR", 0.5F}, {"HindL", 0}};
    for (const auto& [leg, offset] : legs) {
        const bool fore = leg.starts_with("Fore");
        const float folded = gait * std::max(wave(offset + 0.2F), 0.0F);
        // Lying, the legs stretch out from the body along the ground.
        const float stretch = fall * (fore ? 80 : -80);
        pose.Add(leg, {Swing(gait * 40 * wave(offset) + rear * (fore ? 45 : -20) + stretch)});
        pose.Add(leg + "Shank", {Swing(fore ? -folded * 70 - rear * 60 : folded * 40)});
    }
    return pose;
}

}  // namespace

List<PosedClip> ClipsFor(const FigureStyle& style) {
    return MotionsFor(style).Select([&](const Motion& motion) {
        PosedClip clip{motion.name, motion.length, motion.loop};
        // Both ends are included, which makes 21 poses, and the last one of a looping clip lines
        // up with the first.
        for (int step = 0; step <= StepsPerClip; ++step) {
            const float phase = static_cast<float>(step) / StepsPerClip;
            const Angles angles = AnglesAt(style, motion.moves, phase);
            // The stance sets arm angles alone, and the poses of machines and beasts do not read
            // those, so it is harmless to add it for them as well.
            clip.poses.Add(style.IsMachine() ? PoseMachine(angles, phase)
                           : style.IsBeast() ? PoseBeast(angles, phase)
                                             : PosePerson(style, angles, phase));
        }
        return clip;
    });
}

}  // namespace r47::pack
