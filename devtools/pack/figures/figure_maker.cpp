// The maker `figure`; docs/animation.md lists its options.
#include "devtools/pack/figures/figure.h"
#include "devtools/pack/figures/glb_writer.h"
#include "devtools/pack/maker.h"

namespace r47::pack {
namespace {

// Text that names no value of the enum stops the making of the figure with an error at the
// recipe's place, instead of falling back to some default.
template <class E>
E Choice(const Recipe& recipe, const std::string& option) {
    const std::optional<E> choice = TryParseEnum<E>(recipe.Text(option), true);
    if (!choice) {
        throw ContentError(recipe.place,
                           Format("there is no {0} \"{1}\"", option, recipe.Text(option)));
    }
    return *choice;
}

Color ColorOf(const Recipe& recipe, const std::string& option) {
    // Red is in the highest of three bytes: #a82f24 becomes 168, 47 and 36.
    const int rgb = static_cast<int>(recipe.Color(option));
    return Color::FromBytes(rgb >> 16, rgb >> 8 & 0xFF, rgb & 0xFF);
}

Weapon UsualWeapon(FigureKind kind) {
    const Dict<FigureKind, Weapon> usual = {{FigureKind::General, Weapon::Glaive},
                                            {FigureKind::Infantry, Weapon::Sabre},
                                            {FigureKind::Archer, Weapon::Bow},
                                            {FigureKind::Cavalry, Weapon::Spear},
                                            {FigureKind::Scholar, Weapon::Fan}};
    // Ladies, machines and beasts are not listed and so go unarmed, unless the recipe names a
    // weapon.
    return usual.GetOr(kind, Weapon::None);
}

FigureStyle StyleOf(const Recipe& recipe) {
    constexpr Color Bay = Color::FromBytes(138, 86, 50);
    FigureStyle style{.kind = Choice<FigureKind>(recipe, "kind"),
                      .cloth = ColorOf(recipe, "color"),
                      .trim = ColorOf(recipe, "trim"),
                      .armor = ColorOf(recipe, "armor"),
                      .hair = ColorOf(recipe, "hair"),
                      .beard = ParseBool(recipe.Text("beard"))};
    // The order matters: the usual weapon depends on the kind, and the shield below on the weapon.
    // An empty option means the usual weapon, while "none" takes it away.
    style.weapon =
        recipe.Text("weapon").empty() ? UsualWeapon(style.kind) : Choice<Weapon>(recipe, "weapon");
    // By default infantry carries a sabre and thus a shield; given a spear, it has none.
    style.shield = style.kind == FigureKind::Infantry &&
                   (style.weapon == Weapon::Sabre || style.weapon == Weapon::Sword);
    // A colour for the horse is enough to mount another kind of person, such as a general. Cavalry
    // without one rides a bay.
    if (!recipe.Text("horse").empty()) {
        style.horse = ColorOf(recipe, "horse");
    } else if (style.kind == FigureKind::Cavalry) {
        style.horse = Bay;
    }
    return style;
}

std::string MakeFigure(const Recipe& recipe) {
    const FigureStyle style = StyleOf(recipe);
    Sculpture figure;
    // The root has to be the first bone, because the sculptors hang theirs below it and the file's
    // scene starts from bone 0.
    figure.AddBone("Root", "", {});
    // Machines and beasts are settled before the horse is looked at, so the option has no effect
    // on them.
    if (style.IsMachine()) {
        SculptMachine(figure, style);
    } else if (style.IsBeast()) {
        SculptBeast(figure, style);
    } else {
        if (style.horse) {
            SculptHorse(figure, style);
        }
        SculptPerson(figure, style);
    }
    // The recipe parts the components with commas, the model's extras with spaces.
    return WriteGlb(figure, ClipsFor(style), recipe.Number("scale"),
                    {Replace(recipe.Text("add"), ",", " "), ParseBool(recipe.Text("baked"))});
}

// Weapon and horse are empty here so that StyleOf can tell an option left out from a chosen one.
const MakerRegistration Registration({"figure",
                                      ".glb",
                                      {{"kind", "infantry"},
                                       {"color", "#a82f24"},
                                       {"trim", "#d9b25f"},
                                       {"armor", "#666c78"},
                                       {"hair", "#241c1a"},
                                       {"weapon", ""},
                                       {"horse", ""},
                                       {"beard", "false"},
                                       {"scale", "1"},
                                       {"baked", "false"},
                                       {"add", ""}},
                                      MakeFigure});

}  // namespace

// These lists give the names that Choice can read from a recipe, so a new value of either enum has
// to be added here too.
R47_ENUM(FigureKind, General, Infantry, Archer, Cavalry, Scholar, Lady, Catapult, Ram, Wagon, Boar,
         Wolf, Tiger);
R47_ENUM(Weapon, None, Sword, Sabre, Spear, Halberd, Glaive, Axe, Hammer, Bow, Fan);

}  // namespace r47::pack
