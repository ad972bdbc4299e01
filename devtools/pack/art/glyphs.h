// Characters as SVG: outlines from Noto Serif CJK, and pictures from Noto Color Emoji.
#pragma once

#include "base/base.h"

namespace r47::pack {

// The characters side by side, centred on the origin, each `size` high, and all shrunk to
// `maxWidth` when that is given and they are wider. Outlines take the fill and stroke of the
// element around them. Throws for a character that neither font has.
std::string GlyphsToSvg(std::string_view text, float size, float maxWidth = 0);

}  // namespace r47::pack
