/*
 * Gathers listed names into one catalog per file stem; files that share a stem fill the same one.
 */
#include "devtools/pack/catalog.h"

namespace r47::pack {

Catalogs ReadCatalogs(const Path& folder) {
    Catalogs catalogs;
    for (const Path& file : FilesBelow(folder)) {
        Catalog& catalog = catalogs.GetOrAdd(file.stem().string());
        for (const Line& line : ReadLines(file)) {
            const List<std::string> words = SplitNonEmpty(line.text, ' ');
            // TryAdd refuses a name already present, so a duplicate fails here like a malformed
            // line.
            if (words.Count() != 2 || !catalog.TryAdd(words[0], words[1])) {
                throw ContentError(line.place, "a line is a name not yet listed, and its kind");
            }
        }
    }
    return catalogs;
}

}  // namespace r47::pack
