// The lines of a recipes.txt, each of which makes assets from a shape, a stencil or a maker.
#pragma once

#include "devtools/pack/source.h"

namespace r47::pack {

using Options = Dict<std::string, std::string>;

// Colours by name, each as "#rrggbb".
using Palette = Dict<std::string, std::string>;

struct Recipe {
    // With '*' or '?' it is a pattern, for the catalogued names that nothing else supplies.
    std::string name;
    // A shape, a stencil or a maker.
    std::string kind;
    std::string container;
    // The kind of catalogued name that a pattern serves.
    std::string serves = "sprite";
    Options options;
    Place place;

    bool IsPattern() const;
    bool Matches(std::string_view candidate) const;

    // Of several patterns that match, the one with the most fixed characters holds.
    int FixedCharacters() const;

    // The recipe for one name. Where a value is a choice "a|b|c", `turn` picks, wrapping round.
    Recipe For(const std::string& chosenName, unsigned turn) const;

    // Adds the defaults that are not set; an option without one is an error.
    Recipe WithDefaults(const Options& defaults) const;

    // Equal for recipes that differ only in name and place.
    std::string Signature() const;

    const std::string& Text(const std::string& option) const { return options[option]; }
    float Number(const std::string& option) const;
    // Separated by commas or spaces.
    List<float> Numbers(const std::string& option) const;
    // 0xRRGGBB.
    std::uint32_t Color(const std::string& option) const;
};

// The turn that a pattern takes for a name: the name's last number, else a hash of it.
unsigned TurnOf(std::string_view name);

// Lines of "name #rrggbb" from every feature's palette.txt.
Palette ReadPalette(const Path& content);

// A range such as "star_{1..5}" gives a recipe a number. Colour names are replaced by their values.
List<Recipe> ReadRecipes(const Path& file, const Palette& palette);

}  // namespace r47::pack
