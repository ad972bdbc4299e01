// A look at the world map as the client sends it, for tests against the stand-in server.
#pragma once

#include "net/wire/worldmap.h"

namespace r47 {

// What the server sends back for a look at the map round a cell.
List<Ref<wire::SC_ViewMove>> ViewAround(int x, int y);

}  // namespace r47
