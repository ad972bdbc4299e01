// The marches that the map itself knows, armies and scouts, and the colours of the server's codes.
#include "game/common/world/march_kinds.h"
#include "net/wire/worldmap.h"

namespace r47 {

using wire::TroopType;

R47_MARCH_KIND(MarchKinds::Plain, .figure = "march_army_");
R47_MARCH_KIND(TroopType::ToSpyon, .figure = "march_scout_");

R47_MARCH_COLOUR(0, 0, 1, 0, 1);
R47_MARCH_COLOUR(1, 1, 1, 1, 1);
R47_MARCH_COLOUR(2, 1, 0, 0, 1);
R47_MARCH_COLOUR(4, 0, 0, 1, 1);
R47_MARCH_COLOUR(5, 1, 0.92156863F, 0.015686275F, 1);
R47_MARCH_COLOUR(6, 1, 0.87F, 0.27F, 1);
R47_MARCH_COLOUR(7, 1, 0.56F, 0.23F, 1);

}  // namespace r47
