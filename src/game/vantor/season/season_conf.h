// The war's settings row, as the season's windows read it: a game without the row reads as one of
// zeros and empty texts, so that no window fails for its want.
#pragma once

#include "config/tables/tripartite.h"

namespace r47 {

Ref<HeroesWarConfDefine> SeasonConf();

}  // namespace r47
