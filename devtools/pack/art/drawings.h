// Drawn icons from an icon set of single-colour SVG drawings, named as the set names them.
// docs/art.md says where the set comes from.
#pragma once

#include "devtools/pack/source.h"

namespace r47::pack {

class Drawings {
public:
    // Reads the set: a JSON object whose "icons" hold each drawing's "body" of SVG elements and
    // whose "width" and "height" give the square they are drawn in. An empty path is a set without
    // drawings.
    explicit Drawings(const Path& file);

    // The drawing as SVG elements that take their fill from the element around them, scaled to
    // `size` and centred on the origin. Throws for a name that the set does not have.
    std::string ToSvg(const std::string& name, float size) const;

private:
    struct Drawing {
        std::string body;
        float width = 0;
        float height = 0;
    };

    Path file_;
    Dict<std::string, Drawing> drawings_;
};

}  // namespace r47::pack
