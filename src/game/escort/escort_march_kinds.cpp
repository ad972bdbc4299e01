// The convoys' marches on the map: the lord's and the guild's carts, and the guild's supply convoy.
#include "game/common/world/march_kinds.h"
#include "net/wire/worldmap.h"

namespace r47 {

using wire::TroopType;

R47_MARCH_KIND(TroopType::ToEscort, .figure = "march_convoy_");
R47_MARCH_KIND(TroopType::ToGangescort, .figure = "march_convoy_");
R47_MARCH_KIND(TroopType::GangSystemCar, .figure = "march_car_");

}  // namespace r47
