// A filled-in shape, ready to be drawn.
#pragma once

#include "devtools/pack/art/bitmap.h"
#include "devtools/pack/work.h"

namespace r47::pack {

struct Picture {
    Picture(std::string svg, int width, int height, float density, Place place);

    std::string ToPng(const Cache& cache) const;

    // May still hold <glyph> elements.
    std::string svg;
    int width;
    int height;
    // Pixels to one designed unit.
    float density;
    Place place;
    // Equal for pictures that look the same.
    std::string key;
};

}  // namespace r47::pack
