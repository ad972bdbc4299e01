// The city on the server's side: lands, buildings and their upgrades, harvests, work slots, the
// infirmary, the wall and the watchtower's warnings.
#pragma once

#include "net/wire/city.h"
#include "sandbox/session.h"

namespace r47::sandbox {

// `session.State<City>()`. The sample account has a developed city, a new one the bare start.
struct City {
    explicit City(const Account& account);

    Ref<wire::BuildingData> Building(int landId) const { return buildings.GetOr(landId); }
    // The highest level among the buildings of a type; 0 without one.
    int LevelOf(int buildingType) const;

    Dict<int, Ref<wire::LandData>> lands;
    Dict<int, Ref<wire::BuildingData>> buildings;
    List<int> spaces;
    Dict<int, Ref<wire::HandResData>> harvests;
    // Since when each county city of the lord's has gathered resources.
    Dict<int, std::int64_t> countyStart;
    // The cards of the last harvest's luck draw, and those already won.
    List<Ref<wire::HandResLuck>> luck;
    List<Ref<wire::HandResLuck>> luckWon;
    // Wounded soldiers by soldier id, and the treatment that runs.
    Dict<int, int> wounded;
    Ref<wire::SC_HospitalInfo> hospital;
    Ref<wire::WallDefenseData> wall;
    int wallSupport = 60;
    Dict<std::int64_t, Ref<wire::WarningInfo>> warnings;
    Ref<wire::BaseAutoToolInfo> autoBuild;
    Ref<wire::BaseAutoToolInfo> autoScience;
    Ref<wire::GatherAutoToolInfo> autoGather;
};

// After a change to a building: pushes it, and the builders' slots.
void PushBuilding(Session& session, const Ref<wire::BuildingData>& building);
void PushQueues(Session& session);
// A march that the watchtower sees coming; returns its id.
std::int64_t RaiseWarning(Session& session, const std::string& enemy);

}  // namespace r47::sandbox
