/*
 * Builds a horse from simple solids hung on named bones, which PoseHorse later turns by those same
 * names. SculptHorse adds the "Horse" bone first because the neck, tail and legs name it as their
 * parent, and the helpers add a bone just before the shapes meant to move with it. Positions are
 * measured from the figure's origin rather than from the parent bone, with z running from tail to
 * head.
 */
#include "devtools/pack/figures/figure.h"

namespace r47::pack {
namespace {

using namespace Paints;

// The sign of z picks the shape of the leg: at z = -0.5 the knee lies at -0.58 and the ankle at
// -0.54, giving a hock bent backwards, while at 0.48 they lie at 0.5 and 0.48, almost straight.
void AddLeg(Sculpture& figure, Color coat, const std::string& name, float x, float z) {
    const Vector3 top{x, 1.02F, z};
    const Vector3 knee{x, 0.48F, z + (z < 0 ? -0.08F : 0.02F)};
    const Vector3 ankle{x, 0.09F, z + (z < 0 ? -0.04F : 0)};
    figure.AddBone(name, "Horse", top);
    figure.Rod(coat, top, knee, z < 0 ? 0.15F : 0.115F, 0.058F);
    figure.AddBone(name + "Shank", name, knee);
    // Starting 0.03 above the knee makes the shank overlap the upper leg, so no gap opens when the
    // joint folds.
    figure.Rod(coat * 0.8F, knee + Vector3(0, 0.03F, 0), ankle, 0.056F, 0.044F);
    figure.Body(Ink, {{0, 0.072F, 0.08F, ankle.z + 0.015F}, {0.1F, 0.052F, 0.052F, ankle.z}}, x, 6);
}

void AddHead(Sculpture& figure, const FigureStyle& style) {
    const Color coat = *style.horse;
    figure.AddBone("HorseNeck", "Horse", {0, 1.15F, 0.5F});
    figure.Body(
        coat,
        {{1.05F, 0.19F, 0.26F, 0.52F}, {1.42F, 0.12F, 0.19F, 0.7F}, {1.74F, 0.085F, 0.11F, 0.86F}});
    figure.Rod(coat, {0, 1.71F, 0.84F}, {0, 1.58F, 1.03F}, 0.115F, 0.115F);
    figure.Rod(coat, {0, 1.58F, 1.03F}, {0, 1.43F, 1.22F}, 0.115F, 0.07F);
    figure.Rod(style.trim, {0, 1.5F, 1.135F}, {0, 1.475F, 1.165F}, 0.1F, 0.093F);
    figure.Plate(
        Ink, {{0.3F, 1.28F}, {0.42F, 1.56F}, {0.72F, 1.83F}, {0.88F, 1.82F}, {0.55F, 1.3F}}, 0.06F);
    for (const float side : {-1.0F, 1.0F}) {
        figure.Rod(coat, {side * 0.06F, 1.76F, 0.86F}, {side * 0.085F, 1.93F, 0.87F}, 0.04F, 0.004F,
                   4);
        figure.Box(Ink, {side * 0.105F, 1.66F, 0.97F}, {0.02F, 0.03F, 0.04F});
        figure.Rod(Leather, {side * 0.09F, 1.47F, 1.14F}, {side * 0.17F, 1.5F, 0.35F}, 0.012F,
                   0.012F, 3);
    }
}

}  // namespace

void SculptHorse(Sculpture& figure, const FigureStyle& style) {
    // The coat is optional in the style and is read here without a check, so the caller must have
    // a style with a horse.
    const Color coat = *style.horse;
    figure.AddBone("Horse", "Root", {0, 1, -0.45F});
    // Places along the back, each with the girth there.
    const List<Vector2> barrel = {
        {-0.76F, 0.15F}, {-0.55F, 0.3F}, {0, 0.27F}, {0.5F, 0.3F}, {0.74F, 0.16F}};
    for (int i = 1; i < barrel.Count(); ++i) {
        figure.Rod(coat, {0, 1.05F, barrel[i - 1].x}, {0, 1.05F, barrel[i].x}, barrel[i - 1].y,
                   barrel[i].y, 8);
    }
    // The trim is thinner but 0.05 longer at both ends than the cloth over it, so it shows as a
    // border.
    figure.Rod(style.trim, {0, 1.06F, -0.34F}, {0, 1.06F, 0.3F}, 0.312F, 0.312F, 8);
    figure.Rod(style.cloth, {0, 1.065F, -0.29F}, {0, 1.065F, 0.25F}, 0.325F, 0.325F, 8);
    figure.Ball(Tassel, {0, 0.98F, 0.78F}, 0.06F);
    AddHead(figure, style);

    figure.AddBone("HorseTail", "Horse", {0, 1.18F, -0.72F});
    figure.Rod(Ink, {0, 1.18F, -0.7F}, {0, 1.02F, -0.93F}, 0.04F, 0.09F);
    figure.Rod(Ink, {0, 1.06F, -0.92F}, {0, 0.48F, -0.99F}, 0.09F, 0.015F);

    AddLeg(figure, coat, "ForeR", 0.16F, 0.48F);
    AddLeg(figure, coat, "ForeL", -0.16F, 0.48F);
    AddLeg(figure, coat, "HindR", 0.15F, -0.5F);
    AddLeg(figure, coat, "HindL", -0.15F, -0.5F);
}

}  // namespace r47::pack
