/*
 * Models the weapons and the shield from the rods, boxes, balls and plates of a Sculpture. Weapons
 * run along z through the origin, and their plates lie in the y-z plane, while the shield faces
 * -y. Nothing here chooses a bone or moves the origin, so the caller does both first.
 */
#include "devtools/pack/figures/figure.h"

namespace r47::pack {
namespace {

using namespace Paints;

constexpr float Blade = 0.022F;

Vector3 Ahead(float z) { return {0, 0, z}; }

// The guard spans z from 0.07 to 0.11, which hides the grip's end at 0.08 and the start of the
// sword's and sabre's blades at 0.1.
void AddHilt(Sculpture& figure, Color trim) {
    figure.Rod(Ink, Ahead(-0.12F), Ahead(0.08F), 0.022F, 0.022F, 4);
    figure.Box(trim, Ahead(0.09F), {0.05F, 0.17F, 0.04F});
    figure.Box(trim, Ahead(-0.13F), Vector3(0.05F));
}

// The collar runs 0.02 past `to`, so it covers the joint with a head that starts there, as those
// of the spear and the glaive do.
void AddShaft(Sculpture& figure, Color trim, float from, float to) {
    figure.Rod(Leather, Ahead(from), Ahead(to), 0.026F, 0.026F, 4);
    figure.Rod(trim, Ahead(to - 0.05F), Ahead(to + 0.02F), 0.035F, 0.042F, 4);
}

// The halberd builds on this too, so a change here alters both weapons.
void AddSpear(Sculpture& figure, Color trim) {
    AddShaft(figure, trim, -0.9F, 1.05F);
    figure.Rod(Tassel, Ahead(0.86F), Ahead(1.01F), 0.07F, 0.03F);
    figure.Plate(Steel, {{1.05F, 0}, {1.15F, 0.055F}, {1.42F, 0}, {1.15F, -0.055F}}, Blade);
}

void AddBow(Sculpture& figure, Color trim) {
    // Each pass makes one half, mirrored in z, from the origin by way of the bend and the nock to
    // the tip. The string below repeats the nocks' 0.52 and lies 0.01 beyond their 0.17, so move
    // them together.
    for (const float end : {-1.0F, 1.0F}) {
        const Vector3 bend{0, 0.01F, end * 0.26F};
        const Vector3 nock{0, 0.17F, end * 0.52F};
        figure.Rod(Wood, {}, bend, 0.03F, 0.03F, 4);
        figure.Rod(Wood, bend, nock, 0.03F, 0.022F, 4);
        figure.Rod(trim, nock, {0, 0.13F, end * 0.64F}, 0.024F, 0.01F, 4);
    }
    figure.Rod(Linen, {0, 0.18F, -0.52F}, {0, 0.18F, 0.52F}, 0.007F, 0.007F, 3);
}

}  // namespace

void SculptWeapon(Sculpture& figure, const FigureStyle& style) {
    switch (style.weapon) {
    case Weapon::None:
        return;
    case Weapon::Sword:
        AddHilt(figure, style.trim);
        // Points are (z, y): out along one edge to the tip, then back along the other.
        return figure.Plate(
            Steel, {{0.1F, 0.042F}, {0.8F, 0.034F}, {0.92F, 0}, {0.8F, -0.034F}, {0.1F, -0.042F}},
            Blade);
    case Weapon::Sabre:
        AddHilt(figure, style.trim);
        return figure.Plate(
            Steel, {{0.1F, 0.03F}, {0.86F, 0.09F}, {0.68F, -0.06F}, {0.1F, -0.035F}}, Blade);
    case Weapon::Spear:
        return AddSpear(figure, style.trim);
    case Weapon::Halberd:
        AddSpear(figure, style.trim);
        // The bar reaches 0.14 to either side and the inner corners of the side blades lie at
        // 0.11, so they meet.
        figure.Box(style.trim, Ahead(1.08F), {0.03F, 0.28F, 0.035F});
        for (const float side : {-1.0F, 1.0F}) {
            figure.Plate(Steel,
                         {{0.9F, side * 0.2F},
                          {1.08F, side * 0.11F},
                          {1.26F, side * 0.2F},
                          {1.08F, side * 0.18F}},
                         Blade);
        }
        return;
    case Weapon::Glaive:
        AddShaft(figure, style.trim, -0.9F, 0.8F);
        figure.Rod(Tassel, Ahead(0.62F), Ahead(0.76F), 0.065F, 0.03F);
        return figure.Plate(
            Steel, {{0.8F, 0.035F}, {1.5F, 0.1F}, {1.33F, -0.09F}, {1.1F, -0.13F}, {0.8F, -0.06F}},
            Blade);
    case Weapon::Axe:
        AddShaft(figure, style.trim, -0.4F, 0.85F);
        // The head goes right through the shaft, from 0.07 on one side to the cutting edge at
        // -0.31 on the other.
        return figure.Plate(
            Steel,
            {{0.66F, 0.07F}, {0.76F, 0.07F}, {0.92F, -0.24F}, {0.71F, -0.31F}, {0.5F, -0.24F}},
            0.035F);
    case Weapon::Hammer:
        AddShaft(figure, style.trim, -0.2F, 0.52F);
        // The ball's widest ring has six sides and 1.05 times the radius, so its near side lies at
        // about 0.66 - 0.168 * 0.87 = 0.51. The shaft, which ends at 0.52, just enters it.
        return figure.Ball(style.trim, Ahead(0.66F), 0.16F);
    case Weapon::Bow:
        return AddBow(figure, style.trim);
    case Weapon::Fan:
        figure.Rod(style.trim, Ahead(-0.07F), Ahead(0.16F), 0.015F, 0.035F, 4);
        for (const float x : {-0.14F, -0.075F, 0.0F, 0.075F, 0.14F}) {
            // The ribs end at 0.46 in the middle, then 0.41 and 0.36 outwards, which rounds the
            // rim. Each is about 0.074 wide there and they stand 0.065 to 0.075 apart, so together
            // they look like one sheet.
            figure.Rod(Linen, Ahead(0.1F), {x, 0, 0.46F - std::abs(x) * 0.7F}, 0.015F, 0.052F, 4);
        }
    }
}

void SculptShield(Sculpture& figure, const FigureStyle& style) {
    const auto front = [](float distance) { return Vector3(0, -distance, 0); };
    // Each layer starts where the one before it ends, at 0.085 and then at 0.13, and all have
    // eight sides so that their edges line up.
    figure.Rod(style.trim, front(0.05F), front(0.085F), 0.31F, 0.31F, 8);
    figure.Rod(style.cloth, front(0.085F), front(0.13F), 0.27F, 0.1F, 8);
    figure.Rod(style.trim, front(0.13F), front(0.18F), 0.08F, 0.02F, 8);
}

}  // namespace r47::pack
