// What the parts of the figure maker share. A person is about 1.8 units tall.
#pragma once

#include "devtools/pack/figures/sculpture.h"

namespace r47::pack {

enum class FigureKind {
    General,
    Infantry,
    Archer,
    Cavalry,
    Scholar,
    Lady,
    Catapult,
    Ram,
    Wagon,
    Boar,
    Wolf,
    Tiger
};
enum class Weapon { None, Sword, Sabre, Spear, Halberd, Glaive, Axe, Hammer, Bow, Fan };

struct FigureStyle {
    bool IsMachine() const { return kind >= FigureKind::Catapult && kind <= FigureKind::Wagon; }
    bool IsBeast() const { return kind >= FigureKind::Boar; }
    bool IsRobed() const { return kind == FigureKind::Scholar || kind == FigureKind::Lady; }

    FigureKind kind = FigureKind::Infantry;
    Weapon weapon = Weapon::None;
    Color cloth;
    Color trim;
    Color armor;
    Color hair;
    // The coat of the horse, for a rider.
    std::optional<Color> horse;
    bool beard = false;
    bool shield = false;
};

namespace Paints {

constexpr Color Skin = Color::FromBytes(236, 190, 150);
constexpr Color Ink = Color::FromBytes(38, 30, 28);
constexpr Color Leather = Color::FromBytes(92, 60, 40);
constexpr Color Wood = Color::FromBytes(150, 104, 62);
constexpr Color Steel = Color::FromBytes(214, 222, 230);
constexpr Color Linen = Color::FromBytes(240, 230, 204);
constexpr Color Tassel = Color::FromBytes(206, 48, 38);

}  // namespace Paints

// Each adds its bones below "Root".
void SculptPerson(Sculpture& figure, const FigureStyle& style);
void SculptHorse(Sculpture& figure, const FigureStyle& style);
void SculptMachine(Sculpture& figure, const FigureStyle& style);
// Its colour is the coat, and its trim the belly.
void SculptBeast(Sculpture& figure, const FigureStyle& style);

// These are held at the origin, pointing along +z, with the side that meets the enemy towards -y.
void SculptWeapon(Sculpture& figure, const FigureStyle& style);
void SculptShield(Sculpture& figure, const FigureStyle& style);

// One for each action of a battle; a lady has her gestures too.
List<PosedClip> ClipsFor(const FigureStyle& style);

}  // namespace r47::pack
