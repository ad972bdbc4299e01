// Turns characters into glyphs, each from the first face that has it.
#pragma once

#include "engine/text/text_layout.h"

namespace r47 {

// Sets the characters' advances. They must have been through FindBreaks.
List<TextGlyph> ShapeCharacters(List<TextCharacter>& characters, Font font);

}  // namespace r47
