// The button that leaves the city for the world map, around the lord's own city.
#include "game/world/world_map_control.h"
#include "ui/framework/hub_entry.h"

namespace r47 {

class WorldMapCityButton : public HubEntry {
public:
    void Open() { WorldMapControl::EnterWorldMap(-1, -1, false); }
};

R47_COMPONENT(WorldMapCityButton, HubEntry, Methods(Open));

}  // namespace r47
