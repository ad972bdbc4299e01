// The SVG shapes of all features, and how a recipe fills one in. docs/art.md describes them.
#pragma once

#include "devtools/pack/art/drawings.h"
#include "devtools/pack/art/picture.h"
#include "devtools/pack/recipe.h"

namespace r47::pack {

class Shapes {
public:
    // Reads every `<feature>/shapes/*.svg`; their `<drawing>` elements come from `drawings`.
    Shapes(const Path& content, Palette palette, const Path& drawings);

    bool Has(const std::string& name) const { return shapes_.ContainsKey(name); }

    // Every option of a shape: its own and those that all pictures have.
    Options Defaults(const std::string& name) const;

    // The recipe holds every option.
    Picture Fill(const Recipe& recipe) const;

    // A drawing of the icon set as SVG elements, `size` wide and centred on the origin, taking
    // their fill from around them. A name that the set lacks is an error at `place`.
    std::string Drawing(const std::string& name, float size, const Place& place) const;

private:
    struct Shape {
        Path file;
        std::string text;
        Options defaults;
    };
    class Filler;

    Dict<std::string, Shape> shapes_;
    Palette palette_;
    Drawings drawings_;
};

}  // namespace r47::pack
