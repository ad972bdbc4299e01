// Reads <color=..>, <size=..>, <b> and <i>. A tag left open holds to the end, a stray closing tag
// does nothing, and anything else in angle brackets is plain text.
#pragma once

#include "engine/text/text_layout.h"

namespace r47 {

// Each character with its code, size, colour, weight and slant, but no place yet.
List<TextCharacter> ReadMarkup(std::string_view text, const TextStyle& style);

// The text as it reads on the screen.
std::string StripMarkup(std::string_view text);

}  // namespace r47
