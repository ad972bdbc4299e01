// Which characters belong together, and where a line may end.
#pragma once

#include "engine/text/text_layout.h"

namespace r47 {

// Chinese characters, kana and their punctuation, which are written without blanks.
bool IsIdeographic(char32_t code);
bool IsPictograph(char32_t code);
// A blank at which a line may end; a no-break space is none.
bool IsBreakingSpace(char32_t code);

// Sets `continues` and `startsWord`. Latin and Korean break at blanks, Chinese between any two
// characters unless that strands a punctuation mark, and Thai between the words of a dictionary.
void FindBreaks(List<TextCharacter>& characters);

}  // namespace r47
