/*
 * Turns a server record into what a building shows: its type's row, its menu functions and the one
 * state that matters most. UpdateData drives this in order: it drops a former type's row and menu,
 * takes the record, finds the row, then fills the menu and chooses the state. Switching a single
 * state later edits the record's list and chooses again.
 */
#include "game/common/city/city_building.h"

#include "config/tabtoy_loader_extension.h"
#include "game/common/player/player_manager.h"
#include "net/wire/items.h"
#include "ui/utils/time_texts.h"

namespace r47 {

using namespace TabtoyLoaderExtension;

CityBuilding::CityBuilding(Ref<wire::BuildingData> data) { UpdateData(std::move(data)); }

void CityBuilding::UpdateData(Ref<wire::BuildingData> data) {
    // A land whose building changed its type must not keep the old type's row and menu.
    if (buildingData && staticData && data->buildingType != staticData->id) {
        staticData = nullptr;
        functions.Clear();
    }
    buildingData = std::move(data);
    // Runs ahead of the check for a removed building, so such a record reports its level too.
    if (const Handle<PlayerManager> player = FindManager<PlayerManager>()) {
        player->OnBuildLevelLevel(buildingData->id, buildingData->level);
    }
    // A removed building has no type to look up; the mirror drops it at once.
    if (buildingData->buildingType == BuildingType::None) {
        SetState();
        return;
    }
    if (!staticData) {
        staticData = ToBuildingConfigDefine.FromServer("a building", buildingData->buildingType);
    }
    for (const wire::BuildingState state : buildingData->state) {
        ToBuildingFunctionDefine.FromServer("a building's state", static_cast<int>(state));
    }
    SetFunction();
    SetState();
}

Ref<BuildingConfigDefine> CityBuilding::StaticData() {
    if (!staticData) {
        staticData = ToBuildingConfigDefine.Find(buildingData->buildingType);
    }
    return staticData;
}

bool CityBuilding::IsMaxLevel() {
    const Ref<BuildingConfigDefine> row = StaticData();
    // A type without a row never counts as being at its maximum.
    return row && buildingData->level >= row->maxlevel;
}

std::int64_t CityBuilding::UpgradeTime() const {
    // Both times are in milliseconds and the division drops the fraction: 1999 left gives 1, 999
    // gives 0, and an end 5000 past gives -5, which the next line raises to 0.
    const std::int64_t left = (buildingData->needTime - UIUtils::ClientTimeMillisecond()) / 1000;
    return std::max<std::int64_t>(0, left);
}

List<wire::BuildingState> CityBuilding::GetAllStates() const {
    return buildingData ? buildingData->state : List<wire::BuildingState>();
}

void CityBuilding::SetState(wire::BuildingState stat, bool isActive) {
    // A reference, so the change lands in the held record itself and lasts until UpdateData brings
    // another.
    List<wire::BuildingState>& states = buildingData->state;
    if (isActive) {
        if (!states.Contains(stat)) {
            states.Add(stat);
        }
    } else {
        states.Remove(stat);
    }
    SetState();
}

void CityBuilding::SetState() {
    const List<wire::BuildingState>& states = buildingData->state;
    if (states.IsEmpty()) {
        buildingState = wire::BuildingState::BdstIdle;
        return;
    }
    List<wire::BuildingState> sorted = states;
    // Of two states with priorities 5 and 2, the one with 2 comes first and is shown.
    sorted.Sort([](wire::BuildingState x, wire::BuildingState y) { return StateSort(x, y); });
    buildingState = sorted.First();
}

void CityBuilding::SetFunction() {
    const Ref<BuildingConfigDefine> row = StaticData();
    // A menu already filled is left alone; UpdateData empties it when the type changes, which lets
    // it fill anew here.
    if (!functions.IsEmpty() || !row) {
        return;
    }
    for (const int id : row->function) {
        if (const Ref<BuildingFunctionDefine> function = ToBuildingFunctionDefine.Find(id)) {
            functions.Set(function->id, function);
        }
    }
}

bool CityBuilding::StateSort(wire::BuildingState x, wire::BuildingState y) {
    const Ref<BuildingFunctionDefine> first = ToBuildingFunctionDefine.Find(static_cast<int>(x));
    const Ref<BuildingFunctionDefine> second = ToBuildingFunctionDefine.Find(static_cast<int>(y));
    if (!first || !second) {
        return false;
    }
    return first->priority < second->priority;
}

}  // namespace r47
