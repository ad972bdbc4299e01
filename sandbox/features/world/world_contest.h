// The map cities as the server keeps them for the lord: the armies that he has stationed in county
// towns, and the cities that he and his guild hold.
#pragma once

#include "net/wire/map_operations.h"
#include "net/wire/worldmap.h"
#include "sandbox/session.h"

namespace r47::sandbox {

// The lord's armies stationed in a county town, by slot.
List<Ref<wire::DispatchArmyInfo>> CountyDispatches(Session& session, int cityId);

// A map city as the lord sees it: with who holds it and who stands in it. Other objects, and
// cities that nobody holds, are given back as they are.
Ref<wire::SC_ViewMoveOne> AsSeenBy(Session& session, const Ref<wire::SC_ViewMoveOne>& object);

// The cities that the lord's guild holds, as the lord's held cities list them.
List<Ref<wire::ViewCityInfo>> GuildHeldCities(Session& session);

// A map city's own armies and the lord's armies stationed there.
wire::SC_SysArmyDef CityArmies(Session& session, int cityId);

}  // namespace r47::sandbox
