#include "game/warboard/board/war_terrain_item.h"

namespace r47 {

// A cell of the board with nothing of its own beyond the cell's.
class WarTerrainEmpty : public WarTerrainBase {};

R47_COMPONENT(WarTerrainEmpty, WarTerrainBase);

}  // namespace r47
