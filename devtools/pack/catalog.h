// The containers, each with the names that code relies on (src/catalog/names/).
#pragma once

#include "devtools/pack/source.h"

namespace r47::pack {

// From a name to its kind, in the list's order.
using Catalog = Dict<std::string, std::string>;

// By the container's name.
using Catalogs = Dict<std::string, Catalog>;

Catalogs ReadCatalogs(const Path& folder);

}  // namespace r47::pack
