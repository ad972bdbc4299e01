/*
 * Builds siege engines and carts on a shared wheeled bed, with the moving part of an engine on a
 * bone of its own. SculptMachine adds "Frame" first, since the axles, the throwing arm and the
 * ram's log hang from it, then chooses the load by kind. A shape belongs to the bone that was
 * added last, so fixed parts have to be sculpted before the moving ones. PoseMachine finds the
 * bones by the names given here.
 */
#include "devtools/pack/figures/figure.h"

namespace r47::pack {
namespace {

using namespace Paints;

// The bed, its side beams, the pennant and the axles are placed from this, so widening the bed
// moves the wheels out with it.
constexpr float HalfTrack = 0.5F;

void AddBeam(Sculpture& figure, Vector3 from, Vector3 to) {
    figure.Rod(Wood, from, to, 0.075F, 0.075F, 4);
}

void AddAxle(Sculpture& figure, const FigureStyle& style, const std::string& name, float z) {
    constexpr float Radius = 0.36F;
    // The bone sits one radius above the ground, so the rims touch y = 0 and both wheels turn
    // about their common centre.
    figure.AddBone(name, "Frame", {0, Radius, z});
    for (const float side : {-1.0F, 1.0F}) {
        // Measures outwards from the edge of the bed on either side: 0.08 gives x = 0.58 on the
        // right and -0.58 on the left.
        const auto at = [&](float out) { return Vector3(side * (HalfTrack + out), Radius, z); };
        figure.Rod(style.armor * 0.7F, at(0.08F), at(0.18F), Radius, Radius, 10);
        figure.Rod(Leather, at(0.07F), at(0.19F), Radius - 0.05F, Radius - 0.05F, 10);
        // Two crossed boards make four spokes, and PoseMachine counts on that when it closes its
        // loop after half a turn.
        figure.Box(Wood, at(0.19F), {0.03F, 0.58F, 0.08F});
        figure.Box(Wood, at(0.19F), {0.03F, 0.08F, 0.58F});
        figure.Rod(style.trim, at(0.19F), at(0.26F), 0.085F, 0.05F);
    }
}

void AddPennant(Sculpture& figure, const FigureStyle& style) {
    const Vector3 top{-HalfTrack, 2.1F, -0.9F};
    figure.Rod(Leather, {top.x, 0.5F, top.z}, top, 0.025F, 0.02F, 4);
    figure.Ball(style.trim, top, 0.045F);
    figure.Plate(style.cloth, {{top.z, 2.04F}, {top.z - 0.62F, 1.72F}, {top.z, 1.58F}}, 0.015F,
                 top.x);
}

void AddCatapult(Sculpture& figure, const FigureStyle& style) {
    const Vector3 pivot{0, 1.45F, 0.15F};
    for (const float x : {-0.42F, 0.42F}) {
        AddBeam(figure, {x, 0.5F, -0.5F}, {x, pivot.y, pivot.z});
        AddBeam(figure, {x, 0.5F, 0.8F}, {x, pivot.y, pivot.z});
        figure.Plate(style.cloth, {{-0.25F, 0.78F}, {0.55F, 0.78F}, {0.15F, 1.35F}}, 0.04F, x);
    }
    figure.Rod(style.trim, pivot - Axis::Right * 0.53F, pivot + Axis::Right * 0.53F, 0.085F,
               0.085F);
    figure.AddBone("Throw", "Frame", pivot);
    // The beam slopes through the pivot: at z = 0.15 its centre is at a height of about 1.45, so
    // it turns on the crossbar rather than circling round it.
    figure.Rod(Wood * 1.15F, {0, 1.66F, 0.62F}, {0, 0.86F, -1.2F}, 0.09F, 0.06F, 4);
    figure.Box(style.armor, {0, 1.55F, 0.66F}, {0.46F, 0.4F, 0.36F});
    figure.Box(style.trim, {0, 1.55F, 0.66F}, {0.48F, 0.07F, 0.38F});
    figure.Body(Leather, {{0.8F, 0.12F, 0.12F, -1.3F}, {0.95F, 0.22F, 0.22F, -1.3F}});
    figure.Ball(Colors::Gray * 1.2F, {0, 1.02F, -1.3F}, 0.16F);
}

void AddRam(Sculpture& figure, const FigureStyle& style) {
    for (const float x : {-0.45F, 0.45F}) {
        AddBeam(figure, {x, 0.5F, -0.75F}, {x, 1.3F, -0.75F});
        AddBeam(figure, {x, 0.5F, 0.75F}, {x, 1.3F, 0.75F});
    }
    figure.Body(style.cloth, {{1.26F, 0.98F, 1.45F}, {1.42F, 0.55F, 1.15F}, {1.76F, 0.05F, 0.95F}},
                0, 4);
    figure.Body(style.trim, {{1.21F, 1, 1.47F}, {1.26F, 1, 1.47F}}, 0, 4);
    figure.Rod(style.trim, {0, 1.77F, -0.78F}, {0, 1.77F, 0.78F}, 0.06F, 0.06F, 4);
    // What follows slides with the log, while the posts and the roof above stay on the frame.
    figure.AddBone("Log", "Frame", {0, 0.88F, 0});
    figure.Rod(Wood * 1.15F, {0, 0.88F, -1}, {0, 0.88F, 1.15F}, 0.17F, 0.19F, 8);
    figure.Rod(style.trim, {0, 0.88F, 1.05F}, {0, 0.88F, 1.17F}, 0.22F, 0.22F, 8);
    figure.Rod(style.armor, {0, 0.88F, 1.17F}, {0, 0.88F, 1.55F}, 0.21F, 0.04F, 8);
}

void AddLoad(Sculpture& figure, const FigureStyle& style) {
    // The third crate rests on the other two: their tops are at 0.82 + 0.24 = 1.06, and its
    // underside is at 1.3 - 0.24 = 1.06.
    for (const Vector3& at :
         {Vector3(0, 0.82F, -0.42F), Vector3(0, 0.82F, 0.42F), Vector3(0, 1.3F, -0.1F)}) {
        figure.Box(style.cloth, at, {0.84F, 0.48F, 0.7F});
        figure.Box(style.trim, at + Vector3(0, 0.1F, 0), {0.86F, 0.04F, 0.72F});
        figure.Box(style.trim, at, {0.87F, 0.5F, 0.08F});
    }
    AddBeam(figure, {-0.35F, 0.5F, 0.9F}, {-0.3F, 0.7F, 1.7F});
    AddBeam(figure, {0.35F, 0.5F, 0.9F}, {0.3F, 0.7F, 1.7F});
}

}  // namespace

void SculptMachine(Sculpture& figure, const FigureStyle& style) {
    figure.AddBone("Frame", "Root", {0, 0.45F, 0});
    figure.Box(Wood * 0.8F, {0, 0.52F, 0}, {2 * HalfTrack, 0.1F, 1.8F});
    AddBeam(figure, {-HalfTrack, 0.5F, -1}, {-HalfTrack, 0.5F, 1});
    AddBeam(figure, {HalfTrack, 0.5F, -1}, {HalfTrack, 0.5F, 1});
    // This has to come before the catapult or the ram, whose own bones would otherwise carry the
    // pennant along with the blow.
    AddPennant(figure, style);
    if (style.kind == FigureKind::Catapult) {
        AddCatapult(figure, style);
    } else if (style.kind == FigureKind::Ram) {
        AddRam(figure, style);
    } else {
        AddLoad(figure, style);
    }
    AddAxle(figure, style, "FrontAxle", 0.6F);
    AddAxle(figure, style, "RearAxle", -0.6F);
}

}  // namespace r47::pack
