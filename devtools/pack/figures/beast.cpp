// The beasts of the world map as they fight: a boar, a wolf and a tiger, on four legs, facing +z.
#include "devtools/pack/figures/figure.h"

namespace r47::pack {
namespace {

using namespace Paints;

// The proportions of one kind of beast, from which the functions below derive their places and
// thicknesses. Lengths are in the units of the sculpture, before the recipe's scale.
struct Build {
    // The height of the back, the body's length and its girth.
    float back = 0.7F;
    float length = 1.2F;
    float girth = 0.3F;
    float leg = 0.07F;
    // The head's length and size, and how far it hangs below the back.
    float head = 0.4F;
    float skull = 0.17F;
    // A negative drop raises the snout above the back, as the wolf's -0.05 does: 0.78 + 0.05 =
    // 0.83.
    float drop = 0.1F;
    Color coat;
    Color belly;
};

// The three cases set each field, so the defaults of the struct do not show in a finished beast.
Build BuildOf(const FigureStyle& style) {
    switch (style.kind) {
    case FigureKind::Wolf:
        return {.back = 0.78F,
                .length = 1.15F,
                .girth = 0.2F,
                .leg = 0.05F,
                .head = 0.42F,
                .skull = 0.13F,
                .drop = -0.05F,
                .coat = style.cloth,
                .belly = style.trim};
    case FigureKind::Tiger:
        return {.back = 0.92F,
                .length = 1.7F,
                .girth = 0.28F,
                .leg = 0.085F,
                .head = 0.36F,
                .skull = 0.2F,
                .drop = 0,
                .coat = style.cloth,
                .belly = style.trim};
    // The boar, and also the fallback for a kind without a case of its own.
    default:
        return {.back = 0.72F,
                .length = 1.25F,
                .girth = 0.33F,
                .leg = 0.065F,
                .head = 0.46F,
                .skull = 0.19F,
                .drop = 0.16F,
                .coat = style.cloth,
                .belly = style.trim};
    }
}

// Builds a leg from two bones, so that it can bend at the hip and at the knee. Places are measured
// from the figure's origin and not from the parent bone. Rod and Box name no bone, so each shape
// has to follow the AddBone call of the bone that it belongs to.
void AddLeg(Sculpture& figure, const Build& build, const std::string& name, float x, float z) {
    // The hip lies inside the body, below its axis: 0.72 - 0.33 * 0.4 = 0.588 for the boar.
    const float hip = build.back - build.girth * 0.4F;
    const Vector3 top{x, hip, z};
    // The sign of z tells hind legs from fore legs. A hind knee sits 0.05 behind the hip and its
    // paw only 0.02 behind, which bends the leg backwards; a fore leg leans slightly forwards.
    const Vector3 knee{x, hip * 0.5F, z + (z < 0 ? -0.05F : 0.02F)};
    const Vector3 paw{x, 0.05F, z + (z < 0 ? -0.02F : 0.03F)};
    figure.AddBone(name, "Beast", top);
    // The thigh starts above the hip, so that its upper end stays buried in the body when the leg
    // swings.
    figure.Rod(build.coat, top + Vector3(0, build.girth * 0.3F, 0), knee, build.leg * 1.7F,
               build.leg);
    figure.AddBone(name + "Shank", name, knee);
    figure.Rod(build.coat * 0.85F, knee, paw, build.leg, build.leg * 0.85F);
    // The foot is centred at height 0.03 and is 0.06 high, so it rests on the ground at 0.
    figure.Box(Ink, paw + Vector3(0, -0.02F, 0.02F), {build.leg * 2.2F, 0.06F, build.leg * 2.6F});
}

void AddBoarHead(Sculpture& figure, const Build& build, Vector3 neck, Vector3 snout) {
    constexpr Color Ivory = Color::FromBytes(240, 232, 208);
    constexpr Color Nose = Color::FromBytes(150, 104, 96);
    // The head narrows to 0.45 of the skull at the snout, and the nose starts with that same
    // thickness, so there is no step between them.
    figure.Rod(build.coat, neck, snout, build.skull, build.skull * 0.45F);
    figure.Rod(Nose, snout, snout + Vector3(0, -0.01F, 0.05F), build.skull * 0.45F,
               build.skull * 0.42F);
    // The bristles along the neck, and the tusks curling up from the snout.
    figure.Plate(build.coat * 0.55F,
                 {{neck.z - 0.3F, neck.y + build.skull * 0.6F},
                  {neck.z - 0.05F, neck.y + build.skull * 1.35F},
                  {neck.z + 0.12F, neck.y + build.skull * 0.9F}},
                 0.05F);
    for (const float side : {-1.0F, 1.0F}) {
        const Vector3 root = snout + Vector3(side * build.skull * 0.35F, -0.03F, -0.06F);
        // The tusk has two parts that meet at the same point and thickness: the first goes
        // outwards and up, the second turns back in while it rises to a fine tip. The root lies
        // within the snout's thickness, which hides its blunt end.
        figure.Rod(Ivory, root, root + Vector3(side * 0.07F, 0.08F, 0.06F), 0.032F, 0.024F, 4);
        figure.Rod(Ivory, root + Vector3(side * 0.07F, 0.08F, 0.06F),
                   root + Vector3(side * 0.04F, 0.2F, 0.03F), 0.024F, 0.006F, 4);
        figure.Rod(build.coat * 0.8F,
                   neck + Vector3(side * build.skull * 0.6F, build.skull * 0.7F, 0),
                   neck + Vector3(side * build.skull * 0.9F, build.skull * 1.3F, -0.08F), 0.05F,
                   0.008F, 4);
        figure.Box(Ink, neck + Vector3(side * build.skull * 0.55F, build.skull * 0.45F, 0.16F),
                   {0.02F, 0.03F, 0.03F});
    }
}

void AddWolfHead(Sculpture& figure, const Build& build, Vector3 neck, Vector3 snout) {
    // The skull is a short piece around the neck. The muzzle starts at its front end but thinner,
    // at 0.7 against 1, which leaves a step for the brow.
    figure.Rod(build.coat, neck + Vector3(0, 0, -0.05F), neck + Vector3(0, 0.02F, 0.14F),
               build.skull * 1.1F, build.skull);
    figure.Rod(build.coat, neck + Vector3(0, -0.02F, 0.14F), snout, build.skull * 0.7F,
               build.skull * 0.3F);
    figure.Ball(Ink, snout, build.skull * 0.3F);
    for (const float side : {-1.0F, 1.0F}) {
        // The ear is rooted inside the skull's outline and leans outwards and back.
        const Vector3 ear = neck + Vector3(side * build.skull * 0.55F, build.skull * 0.8F, 0);
        figure.Rod(build.coat * 0.8F, ear, ear + Vector3(side * 0.02F, 0.14F, -0.03F), 0.05F,
                   0.005F, 4);
        figure.Box(Colors::Yellow * 0.8F,
                   neck + Vector3(side * build.skull * 0.7F, build.skull * 0.3F, 0.12F),
                   {0.02F, 0.025F, 0.04F});
    }
}

void AddTigerHead(Sculpture& figure, const Build& build, Vector3 neck, Vector3 snout) {
    figure.Ball(build.coat, neck + Vector3(0, 0, 0.08F), build.skull * 1.15F);
    // The muzzle takes the belly's colour and starts inside the ball of the skull, so that no gap
    // shows between them.
    figure.Rod(build.belly, neck + Vector3(0, -0.05F, 0.14F), snout, build.skull * 0.75F,
               build.skull * 0.5F);
    figure.Ball(Ink, snout + Vector3(0, 0.04F, 0), build.skull * 0.22F);
    for (const float side : {-1.0F, 1.0F}) {
        figure.Ball(build.coat * 0.8F, neck + Vector3(side * build.skull * 0.75F, build.skull, 0),
                    0.055F);
        figure.Box(Colors::Yellow * 0.9F,
                   neck + Vector3(side * build.skull * 0.5F, build.skull * 0.45F, 0.24F),
                   {0.03F, 0.025F, 0.03F});
        // Stripes down the cheeks.
        figure.Rod(Ink, neck + Vector3(side * build.skull * 1.05F, build.skull * 0.2F, 0.02F),
                   neck + Vector3(side * build.skull * 0.95F, -build.skull * 0.4F, 0.1F), 0.018F,
                   0.01F, 4);
    }
    // A stripe over the crown, from just behind the neck to the brow.
    figure.Rod(Ink, neck + Vector3(0, build.skull * 1.1F, -0.02F),
               neck + Vector3(0, build.skull * 0.9F, 0.2F), 0.02F, 0.012F, 4);
}

// The rear is a negative z, so taking from it leads further behind the body. The boar's short tail
// is one piece and returns early; the others bend once.
void AddTail(Sculpture& figure, const FigureStyle& style, const Build& build, float rear) {
    figure.AddBone("BeastTail", "Beast", {0, build.back, rear});
    if (style.kind == FigureKind::Boar) {
        figure.Rod(build.coat * 0.7F, {0, build.back, rear}, {0, build.back - 0.2F, rear - 0.05F},
                   0.025F, 0.01F, 4);
        return;
    }
    const float thick = style.kind == FigureKind::Wolf ? 0.07F : 0.04F;
    const Vector3 bend{0, build.back - 0.05F, rear - 0.3F};
    const Vector3 tip{0, build.back - 0.35F, rear - 0.5F};
    figure.Rod(build.coat, {0, build.back, rear}, bend, thick * 0.7F, thick);
    // It begins with the thickness that the first piece ends with. The wolf's end is in the
    // belly's colour.
    figure.Rod(style.kind == FigureKind::Wolf ? build.belly : build.coat, bend, tip, thick,
               thick * 0.4F);
    if (style.kind == FigureKind::Tiger) {
        // Rings at three shares of the way from bend to tip. They are a little thicker than the
        // tail at its widest, so they stand out along its whole length.
        for (const float at : {0.3F, 0.6F, 0.85F}) {
            const Vector3 middle = bend + (tip - bend) * at;
            figure.Rod(Ink, middle, middle + Normalized(tip - bend) * 0.04F, thick * 1.05F,
                       thick * 1.05F);
        }
        // Slightly thicker than the tail's end, 0.45 against 0.4, so that the dark tip covers it.
        figure.Rod(Ink, tip, tip + Normalized(tip - bend) * 0.05F, thick * 0.45F, 0.005F);
    }
}

}  // namespace

// The body comes first, since head, tail and legs hang their bones on "Beast". It lies along z
// with its middle on the origin, so the front is positive and the rear negative.
void SculptBeast(Sculpture& figure, const FigureStyle& style) {
    const Build build = BuildOf(style);
    const float front = build.length / 2;
    const float rear = -build.length / 2;
    figure.AddBone("Beast", "Root", {0, build.back, 0});
    // The body from haunch to shoulder, fuller at the shoulder of a boar and at the chest of the
    // others.
    const float shoulder = style.kind == FigureKind::Boar ? 1.15F : 1.05F;
    // Pairs of z and thickness from rear to front. Neighbouring rods share a pair, so the outline
    // has no steps. The boar's stand at z -0.625, -0.375, 0.25 and 0.625.
    const List<Vector2> barrel = {{rear, build.girth * 0.55F},
                                  {rear + build.length * 0.2F, build.girth * 0.9F},
                                  {front - build.length * 0.3F, build.girth * shoulder},
                                  {front, build.girth * 0.8F}};
    for (int i = 1; i < barrel.Count(); ++i) {
        figure.Rod(build.coat, {0, build.back, barrel[i - 1].x}, {0, build.back, barrel[i].x},
                   barrel[i - 1].y, barrel[i].y, 8);
    }
    // A thinner rod sunk below the body's axis: its upper part is hidden inside the barrel, and
    // the underside shows.
    figure.Rod(build.belly, {0, build.back - build.girth * 0.45F, rear + build.length * 0.25F},
               {0, build.back - build.girth * 0.45F, front - build.length * 0.25F},
               build.girth * 0.62F, build.girth * 0.7F, 8);
    if (style.kind == FigureKind::Tiger) {
        for (int i = 0; i < 5; ++i) {
            // The stripes start at 0.15, 0.29, 0.43, 0.57 and 0.71 of the length; with 1.7 that is
            // from z -0.595 to 0.357. They are raised by 0.02, so they stand out more on the back
            // than below.
            const float z = rear + build.length * (0.15F + 0.14F * static_cast<float>(i));
            figure.Rod(Ink, {0, build.back + 0.02F, z}, {0, build.back + 0.02F, z + 0.045F},
                       build.girth * 0.99F, build.girth * 0.99F, 8);
        }
    }

    figure.AddBone("BeastHead", "Beast", {0, build.back, front});
    // The neck takes a third or so of the drop and the snout all of it. For the boar the neck is
    // at height 0.672 and z 0.682, the snout at 0.56 and 1.085.
    const Vector3 neck{0, build.back - build.drop * 0.3F, front + build.skull * 0.3F};
    const Vector3 snout{0, build.back - build.drop, front + build.head};
    // A new kind of beast needs a branch here and a case in BuildOf, since the two fall back
    // differently: to the tiger's head here, to the boar's measures there.
    if (style.kind == FigureKind::Boar) {
        AddBoarHead(figure, build, neck, snout);
    } else if (style.kind == FigureKind::Wolf) {
        AddWolfHead(figure, build, neck, snout);
    } else {
        AddTigerHead(figure, build, neck, snout);
    }
    AddTail(figure, style, build, rear);

    const float spread = build.girth * 0.55F;
    // R is the side of positive x. The boar's legs stand at z 0.4 and -0.425; fore legs must stay
    // at or above zero and hind legs below it, as AddLeg chooses the bend by that sign. Clips find
    // the bones by these names, so a renamed bone would lose its poses.
    AddLeg(figure, build, "ForeR", spread, front - build.length * 0.18F);
    AddLeg(figure, build, "ForeL", -spread, front - build.length * 0.18F);
    AddLeg(figure, build, "HindR", spread, rear + build.length * 0.16F);
    AddLeg(figure, build, "HindL", -spread, rear + build.length * 0.16F);
}

}  // namespace r47::pack
