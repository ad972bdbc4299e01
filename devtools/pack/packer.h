// Turns the content folder into what the client reads; see docs/content.md.
#pragma once

#include "devtools/pack/work.h"

namespace r47::pack {

struct Sources {
    Path content;
    // The catalogues' name lists.
    Path names;
    // The descriptor set of schema/.
    Path schema;
    Path cache = Cache::DefaultFolder();
    // The private key that signs the scripts; made when it is missing.
    Path key = Cache::DefaultFolder() / "script.key";
    // Content that programs made, laid out as content/ is; none when empty.
    Path made = {};
    // The icon set that shapes draw their `<drawing>` elements from; none when empty.
    Path drawings = {};
};

// Writes only the bundles whose sources have changed since the last run, and gives their names.
List<std::string> Pack(const Sources& sources, const Path& output);

// The pictures whose names match a pattern, side by side, as a PNG file.
std::string DrawSheet(const Sources& sources, const std::string& pattern);

}  // namespace r47::pack
