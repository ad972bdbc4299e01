// Tables for tests that need no sample game.
#pragma once

#include "config/tabtoy_loader_extension.h"

namespace r47::TestTables {

// Makes the run's tables empty, but for the few global constants that baking reads. Add rows before
// the first lookup, or call Bake again: `tables.Item.Add(Share(ItemDefine{.id = 10}))`.
ConfigFacade& Install();

}  // namespace r47::TestTables
