/*
 * Builds a person, on foot or in the saddle, from the hips and chest outwards to the head, arms
 * and legs. SculptPerson sets the origin, adds the two trunk bones and then calls the helpers in
 * an order that matters, because shapes go to whichever bone was added or chosen last. The style
 * decides between armour and robe, helmet and hair, and what the hands hold. The bones bear the
 * names that PosePerson and PoseLimbs turn.
 */
#include "devtools/pack/figures/figure.h"

namespace r47::pack {
namespace {

using namespace Paints;

void AddArmor(Sculpture& figure, const FigureStyle& style) {
    const Color plate = style.kind == FigureKind::Archer ? Leather : style.armor;
    // The chest bone was added last, so the hips have to be chosen again or the skirt would twist
    // with the chest.
    figure.UseBone("Hips");
    figure.Body(style.cloth, {{0.52F, 0.29F, 0.22F}, {0.95F, 0.19F, 0.14F}});
    figure.Body(plate, {{0.66F, 0.285F, 0.215F}, {0.95F, 0.205F, 0.155F}});
    // Slightly wider than the plate beneath it, so the edging stands out instead of being buried.
    figure.Body(style.trim, {{0.63F, 0.298F, 0.226F}, {0.67F, 0.288F, 0.218F}});
    figure.Body(Leather, {{0.9F, 0.228F, 0.175F}, {1, 0.215F, 0.165F}});
    figure.Box(style.trim, {0, 0.95F, 0.165F}, {0.11F, 0.11F, 0.04F});
    figure.Plate(style.cloth, {{0.15F, 0.9F}, {0.175F, 0.9F}, {0.255F, 0.48F}, {0.23F, 0.48F}},
                 0.13F);

    figure.UseBone("Chest");
    figure.Body(plate, {{0.96F, 0.195F, 0.145F}, {1.12F, 0.225F, 0.17F}});
    figure.Body(plate * 1.15F,
                {{1.11F, 0.235F, 0.18F}, {1.3F, 0.26F, 0.19F}, {1.41F, 0.21F, 0.13F}});
    figure.Body(style.cloth, {{1.36F, 0.185F, 0.165F, 0.01F}, {1.47F, 0.125F, 0.12F}});
    if (style.kind == FigureKind::General) {
        figure.Rod(style.trim, {0, 1.22F, 0.16F}, {0, 1.22F, 0.205F}, 0.1F, 0.07F, 8);
        figure.AddBone("Cape", "Chest", {0, 1.4F, -0.15F});
        // A rider is lifted by 0.58, which puts this hem at 0.85 + 0.58 = 1.43, just above the
        // saddle cloth, whose top is near 1.39. The hem used on foot would come to 0.88 and run
        // through the horse.
        const float hem = style.horse ? 0.85F : 0.3F;
        figure.Body(style.cloth * 0.85F, {{hem, 0.42F, 0.07F, -0.33F},
                                          {1.15F, 0.3F, 0.06F, -0.21F},
                                          {1.43F, 0.22F, 0.05F, -0.13F}});
    }
}

void AddRobe(Sculpture& figure, const FigureStyle& style) {
    // Narrows the waist and shoulders but not the skirt.
    const float build = style.kind == FigureKind::Lady ? 0.8F : 1;
    // The skirt sections are listed from the bottom up, and those at 0.6 and 0.76 are fixed. A hem
    // of 0.64 would bring the lowest sections level with them, so a rider's 0.6 is already close
    // to the limit.
    const float hem = style.horse ? 0.6F : 0.05F;
    figure.UseBone("Hips");
    // The linen hangs 0.16 lower than the cloth over it, so a strip of it shows below the hem.
    figure.Body(Linen, {{hem - 0.04F, 0.37F, 0.33F}, {0.6F, 0.22F, 0.18F}});
    figure.Body(
        style.cloth,
        {{hem + 0.12F, 0.36F, 0.315F}, {0.76F, 0.24F, 0.19F}, {1, 0.18F * build, 0.14F * build}});
    figure.Body(style.trim, {{hem + 0.08F, 0.375F, 0.33F}, {hem + 0.14F, 0.362F, 0.318F}});
    figure.Body(style.trim,
                {{0.96F, 0.205F * build, 0.165F * build}, {1.08F, 0.205F * build, 0.16F * build}});
    figure.Plate(style.trim, {{0.12F, 0.98F}, {0.15F, 0.98F}, {0.29F, 0.42F}, {0.26F, 0.42F}},
                 0.08F);

    figure.UseBone("Chest");
    figure.Body(style.cloth, {{1, 0.18F * build, 0.14F * build},
                              {1.28F, 0.245F * build, 0.165F},
                              {1.42F, 0.2F * build, 0.1F}});
    for (const float side : {-1.0F, 1.0F}) {
        // The lower end lies 0.02 past the middle on the other side, so the two bands of the
        // collar cross.
        figure.Rod(Linen, {side * 0.085F, 1.43F, 0.07F}, {side * -0.02F, 1.24F, 0.15F}, 0.03F,
                   0.025F, 4);
    }
}

void AddArm(Sculpture& figure, const FigureStyle& style, const std::string& suffix, float side) {
    const float reach = style.kind == FigureKind::Lady ? 0.21F : 0.27F;
    const Vector3 shoulder{side * reach, 1.34F, 0};
    const Vector3 elbow{side * (reach + 0.02F), 1.09F, 0};
    const Vector3 hand{side * (reach + 0.02F), 0.84F, 0};
    const Vector3 wrist = hand + Vector3(0, 0.05F, 0);
    figure.AddBone("Arm" + suffix, "Chest", shoulder);
    figure.Body(style.cloth, {{1.05F, 0.075F}, {1.32F, 0.08F}, {1.4F, 0.035F}},
                shoulder.x + side * 0.01F, 6);
    // Archers and the robed go without shoulder plates, and a general's are larger than those of
    // the others.
    if (!style.IsRobed() && style.kind != FigureKind::Archer) {
        const float size = style.kind == FigureKind::General ? 0.145F : 0.115F;
        const float x = shoulder.x + side * 0.02F;
        figure.Body(style.armor * 1.15F,
                    {{1.24F, size}, {1.37F, size * 0.9F}, {1.43F, size * 0.45F}}, x, 6);
        figure.Body(style.trim, {{1.215F, size * 1.08F}, {1.25F, size * 1.06F}}, x, 6);
    }
    figure.AddBone("Forearm" + suffix, "Arm" + suffix, elbow);
    if (style.IsRobed()) {
        figure.Body(style.cloth, {{0.92F, 0.085F, 0.19F, -0.11F}, {1.12F, 0.07F, 0.08F}}, elbow.x,
                    6);
        figure.Body(Linen, {{0.88F, 0.088F, 0.2F, -0.125F}, {0.92F, 0.087F, 0.193F, -0.11F}},
                    elbow.x, 6);
    } else {
        figure.Rod(Leather, elbow, wrist, 0.075F, 0.055F);
    }
    figure.AddBone("Hand" + suffix, "Forearm" + suffix, hand);
    figure.Ball(Skin, hand, style.IsRobed() ? 0.048F : 0.06F);

    // Weapons and shields are sculpted around the hand, so the origin moves there for a while and
    // is put back below. The hand is added to the old origin rather than replacing it, which keeps
    // the saddle's lift: a rider's right hand at a reach of 0.27 comes to (0.29, 1.42, 0).
    const Vector3 origin = std::exchange(figure.origin, figure.origin + hand);
    // True for the right hand with other weapons and for the left hand with a bow. The shield goes
    // to the left hand when that is still free, so an archer with a bow gets none even if the
    // style asks for it.
    if ((side < 0) == (style.weapon == Weapon::Bow)) {
        SculptWeapon(figure, style);
    } else if (side < 0 && style.shield) {
        SculptShield(figure, style);
    }
    figure.origin = origin;
}

void AddLeg(Sculpture& figure, const FigureStyle& style, const std::string& suffix, float side) {
    const float x = side * 0.11F;
    // A robe on foot hides the legs, so their shapes are left out, but the bones are still added
    // because PoseLimbs turns them for everyone.
    const bool shows = !style.IsRobed() || style.horse;
    figure.AddBone("Leg" + suffix, "Hips", {x, 0.82F, 0});
    if (shows) {
        figure.Body(style.cloth * 0.55F, {{0.4F, 0.085F}, {0.82F, 0.095F}}, x, 6);
    }
    figure.AddBone("Shin" + suffix, "Leg" + suffix, {x, 0.45F, 0});
    if (shows) {
        figure.Body(Leather * 0.8F, {{0.08F, 0.065F}, {0.38F, 0.095F}, {0.44F, 0.08F}}, x, 6);
        figure.Plate(Ink,
                     {{-0.08F, 0}, {0.18F, 0}, {0.19F, 0.06F}, {0.04F, 0.13F}, {-0.07F, 0.13F}},
                     0.125F, x);
    }
}

void AddFace(Sculpture& figure, const FigureStyle& style) {
    figure.AddBone("Head", "Chest", {0, 1.45F, 0});
    figure.Rod(Skin, {0, 1.4F, 0}, {0, 1.5F, 0}, 0.055F, 0.055F);
    figure.Body(Skin, {{1.46F, 0.07F, 0.075F, 0.035F}, {1.55F, 0.135F}, {1.7F, 0.14F}});
    figure.Plate(Skin * 0.95F, {{0.12F, 1.615F}, {0.15F, 1.56F}, {0.12F, 1.55F}}, 0.028F);
    const bool lady = style.kind == FigureKind::Lady;
    figure.Box(lady ? Tassel : Skin * 0.65F, {0, 1.522F, 0.117F}, {0.04F, 0.013F, 0.015F});
    for (const float side : {-1.0F, 1.0F}) {
        figure.Box(Ink, {side * 0.052F, 1.603F, 0.121F}, {0.028F, 0.026F, 0.016F});
        const float brow = lady ? 0.005F : 0.011F;
        // Raises the inner end of a lady's brow to 1.65, about level with the outer end at 1.648.
        // Left at 1.634, the brows of the others slope down towards the nose and look stern.
        const float innerEnd = lady ? 0.016F : 0;
        figure.Rod(style.hair, {side * 0.025F, 1.634F + innerEnd, 0.129F},
                   {side * 0.085F, 1.648F, 0.112F}, brow, brow, 4);
        // Half of the moustache, mirrored by the loop; the beard itself is a single piece and
        // comes after it.
        if (style.beard) {
            figure.Rod(style.hair, {0, 1.545F, 0.132F}, {side * 0.075F, 1.5F, 0.125F}, 0.014F,
                       0.006F, 4);
        }
    }
    if (style.beard) {
        figure.Body(style.hair,
                    {{1.29F, 0.008F, 0.008F, 0.2F},
                     {1.45F, 0.065F, 0.045F, 0.135F},
                     {1.505F, 0.085F, 0.05F, 0.075F}},
                    0, 6);
    }
}

void AddHelmet(Sculpture& figure, const FigureStyle& style) {
    figure.Body(style.armor * 1.15F,
                {{1.67F, 0.16F}, {1.77F, 0.135F}, {1.84F, 0.06F}, {1.9F, 0.012F}});
    figure.Body(style.trim, {{1.66F, 0.17F}, {1.695F, 0.166F}});
    // Set back along z, so it covers the nape and leaves the face open.
    figure.Body(style.armor, {{1.48F, 0.185F, 0.125F, -0.075F}, {1.68F, 0.16F, 0.125F, -0.035F}});
    // The others get a cloth tuft and stop here; the plume, brow stud and horns below mark a
    // general.
    if (style.kind != FigureKind::General) {
        figure.Body(style.cloth, {{1.85F, 0.055F}, {1.92F, 0.04F}, {1.97F, 0.005F}}, 0, 6);
        return;
    }
    figure.Rod(Tassel, {0, 1.87F, 0}, {0, 2.03F, -0.05F}, 0.02F, 0.065F);
    // Begins inside the top of the first rod and falls backwards, so the two read as one bent
    // plume.
    figure.Rod(Tassel, {0, 2.02F, -0.03F}, {0, 1.86F, -0.3F}, 0.068F, 0.01F);
    figure.Ball(style.trim, {0, 1.73F, 0.145F}, 0.04F);
    for (const float side : {-1.0F, 1.0F}) {
        figure.Rod(style.trim, {side * 0.15F, 1.66F, 0.03F}, {side * 0.25F, 1.86F, -0.04F}, 0.045F,
                   0.004F, 4);
    }
}

void AddHair(Sculpture& figure, const FigureStyle& style) {
    figure.Body(style.hair, {{1.665F, 0.15F}, {1.74F, 0.14F}, {1.79F, 0.07F}});
    // Shifted backwards like the helmet's neck guard, so the hair covers the back of the head and
    // not the face.
    figure.Body(style.hair, {{1.52F, 0.125F, 0.09F, -0.06F}, {1.69F, 0.158F, 0.125F, -0.035F}});
    if (style.kind == FigureKind::Scholar) {
        figure.Plate(
            style.cloth * 0.6F,
            {{0.11F, 1.73F}, {0.13F, 1.88F}, {-0.03F, 1.96F}, {-0.12F, 1.9F}, {-0.12F, 1.73F}},
            0.19F);
        figure.Box(style.trim, {0, 1.79F, 0.12F}, {0.05F, 0.06F, 0.02F});
    } else if (style.kind == FigureKind::Lady) {
        figure.Ball(style.hair, {0, 1.85F, -0.03F}, 0.095F);
        figure.Body(style.hair,
                    {{1.02F, 0.04F, 0.02F, -0.18F},
                     {1.3F, 0.11F, 0.04F, -0.18F},
                     {1.6F, 0.12F, 0.06F, -0.1F}},
                    0, 6);
        figure.Rod(style.trim, {-0.19F, 1.88F, -0.02F}, {0.19F, 1.81F, -0.02F}, 0.014F, 0.008F, 4);
        figure.Ball(Tassel, {0.11F, 1.76F, 0.07F}, 0.042F);
    } else {
        // Those who are neither scholar nor lady, archers among them, get a headband and a wrapped
        // topknot.
        figure.Body(style.cloth, {{1.665F, 0.158F}, {1.71F, 0.155F}});
        figure.Ball(style.cloth, {0, 1.83F, -0.02F}, 0.065F);
    }
}

void AddQuiver(Sculpture& figure) {
    // By now the left shin is the last bone added, and without this the quiver would swing with
    // it.
    figure.UseBone("Chest");
    figure.Rod(Wood, {-0.1F, 0.95F, -0.22F}, {0.14F, 1.42F, -0.24F}, 0.055F, 0.07F);
    figure.Rod(Linen, {0.14F, 1.42F, -0.24F}, {0.22F, 1.58F, -0.25F}, 0.03F, 0.075F, 4);
}

}  // namespace

void SculptPerson(Sculpture& figure, const FigureStyle& style) {
    constexpr float SaddleLift = 0.58F;
    // Raises the whole person, bones included, so a rider's hips come to 0.86 + 0.58 = 1.44, just
    // over the saddle cloth.
    figure.origin = {0, style.horse ? SaddleLift : 0, 0};
    // A rider hangs from the horse's bone and so is carried along when it rears or gallops.
    figure.AddBone("Hips", style.horse ? "Horse" : "Root", {0, 0.86F, 0});
    figure.AddBone("Chest", "Hips", {0, 1, 0});
    style.IsRobed() ? AddRobe(figure, style) : AddArmor(figure, style);
    // Leaves "Head" as the current bone, and the hair or helmet relies on that, since neither
    // chooses a bone itself. Nothing that adds a bone may come between them.
    AddFace(figure, style);
    style.IsRobed() || style.kind == FigureKind::Archer ? AddHair(figure, style)
                                                        : AddHelmet(figure, style);
    for (const auto& [suffix, side] : {std::pair("R", 1.0F), std::pair("L", -1.0F)}) {
        AddArm(figure, style, suffix, side);
        AddLeg(figure, style, suffix, side);
    }
    if (style.weapon == Weapon::Bow) {
        AddQuiver(figure);
    }
}

}  // namespace r47::pack
