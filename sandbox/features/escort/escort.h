// The convoys on the road around the lord's city that other lords and guilds send, which the
// world map shows among its marches and the rob hall lists.
#pragma once

#include "net/wire/worldmap.h"
#include "sandbox/session.h"

namespace r47::sandbox {

// Other lords' and guilds' convoys on the road that the lord may see.
List<Ref<wire::SC_PushArmyOne>> ConvoyMarches(Session& session);

// A lord's cart on the road, where it is now.
struct RoadConvoy {
    std::int64_t roleId = 0;
    std::string owner;
    std::int64_t power = 0;
    int load = 0;
    int amount = 0;
    // Server milliseconds.
    std::int64_t arrival = 0;
    int x = 0;
    int y = 0;
};
List<RoadConvoy> ConvoysOnTheRoad(Session& session);

}  // namespace r47::sandbox
