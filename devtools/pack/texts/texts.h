// The texts.tsv files: the source of the language file and of the `Texts::` constants.
#pragma once

#include "devtools/pack/source.h"

namespace r47::pack {

struct TextRow {
    int id = 0;
    // Empty for a text that only templates and tables use.
    std::string name;
    // One for each language, by its number.
    List<std::string> wordings;
    Place place;
};

// The rows of every feature that has the file. An id or a name that occurs twice is an error.
Dict<std::string, List<TextRow>> ReadTexts(const Path& content);

std::string EncodeLanguageFile(const Dict<std::string, List<TextRow>>& texts);

// Writes `<feature>.h` for each feature, where it differs, and removes any other header.
void WriteTextHeaders(const Dict<std::string, List<TextRow>>& texts, const Path& folder);

}  // namespace r47::pack
