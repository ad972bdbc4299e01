// The marches of a rally: the leader's army and those that joined it walk as a banner of the guild.
#include "game/common/world/march_kinds.h"
#include "net/wire/worldmap.h"

namespace r47 {

R47_MARCH_KIND(wire::TroopType::ToMass, .figure = "march_rally_",
               .sound = AC_Audio::Items::xingjun_kaishi);

}  // namespace r47
