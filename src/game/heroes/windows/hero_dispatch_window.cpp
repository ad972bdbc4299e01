/*
 * Lists one dispatch building per type and redraws that list when a tab is chosen or the building
 * data changes. DoEnable ties the toggle group and the building manager to the window, then
 * ShowFirstTab draws the first list a frame later. These paths all end in OnUpdateTab, which asks
 * DispatchBuildings for a new list and keeps the tab index for the next refresh.
 */
#include "game/heroes/windows/hero_dispatch_window.h"

#include "app/language_manager.h"
#include "config/tables/city.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/scene/wait.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/city_building.h"
#include "net/wire/city.h"
#include "texts/heroes.h"
#include "ui/lists/list_view.h"
#include "ui/lists/toggle_groups.h"

namespace r47 {

R47_COMPONENT(HeroDispatchWindow, WindowBase, Fields(ListView, ToggleGroup));

namespace {

int Compare(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

bool FullyUnlocked(const BuildingManager& buildings, int type) {
    std::string condition;
    return buildings.IsUnlock(type) && buildings.IsDispatchUnlock(type, condition);
}

}  // namespace

List<Ref<wire::BuildingData>> HeroDispatchWindow::DispatchBuildings() {
    const Handle<BuildingManager> manager = FindManager<BuildingManager>();
    if (!manager) {
        return {};
    }
    const BuildingManager& buildings = *manager;
    List<int> types;
    Dict<int, List<Ref<wire::BuildingData>>> groups;
    for (const auto& [id, building] : buildings.CityBuildingDic) {
        const Ref<BuildingConfigDefine> row = building->StaticData();
        if (!row || row->bigType == 0 || !building->buildingData) {
            continue;
        }
        const int type = building->buildingData->buildingType;
        // `types` keeps the order in which the types are first met. The test has to come before
        // GetOrAdd, which creates the key.
        if (!groups.ContainsKey(type)) {
            types.Add(type);
        }
        groups.GetOrAdd(type).Add(building->buildingData);
    }
    List<Ref<wire::BuildingData>> picked;
    for (const int type : types) {
        const List<Ref<wire::BuildingData>>& group = groups.GetOr(type);
        if (group.Count() == 1) {
            picked.Add(group.First());
            continue;
        }
        const Ref<wire::BuildingData> stand = group.Find([](const Ref<wire::BuildingData>& data) {
            return TabtoyLoaderExtension::IsDispatchResBuildPos(data->id);
        });
        if (stand) {
            picked.Add(stand);
        } else {
            // With none of the group at a dispatch position, the type is left out of the list and
            // the ids of its buildings are logged.
            Log::Error(LogText(
                Texts::HeroDispatchStandMissing,
                Join(", ", group.Select([](const Ref<wire::BuildingData>& d) { return d->id; }))));
        }
    }
    // The weights 4, 2 and 1 make one sum act as three sort keys, because Compare yields -1, 0 or
    // 1 and 4 outweighs 2 + 1. An unlocked type 9 at level 5 against a locked type 3 at level 1
    // gives -4 + 2 + 1 = -1, so the unlocked one comes first.
    picked.Sort([&](const Ref<wire::BuildingData>& x, const Ref<wire::BuildingData>& y) {
        const bool xOpen = FullyUnlocked(buildings, x->buildingType);
        const bool yOpen = FullyUnlocked(buildings, y->buildingType);
        const int open = xOpen == yOpen ? 0 : (xOpen ? -4 : 4);
        return open + 2 * Compare(x->buildingType, y->buildingType) + Compare(x->level, y->level) <
               0;
    });
    return picked;
}

void HeroDispatchWindow::DoEnable() {
    ToggleGroup->OnSelect.Set({this, &HeroDispatchWindow::OnSelectToggle});
    if (const Handle<BuildingManager> buildings = FindManager<BuildingManager>()) {
        Listen(buildings->OnBuildingDataChanged, &HeroDispatchWindow::UpdateCurrentTab);
    }
    ShowFirstTab();
}

void HeroDispatchWindow::DoDisable() { ToggleGroup->OnSelect.Clear(); }

Task<> HeroDispatchWindow::ShowFirstTab() {
    const Handle<HeroDispatchWindow> self = this;
    co_await Wait::NextFrame(this);
    if (self) {
        // The tab is marked without its callback and then drawn directly, so the list is built
        // once.
        ToggleGroup->SelectWithoutCallback(0);
        OnUpdateTab(0);
    }
}

void HeroDispatchWindow::OnSelectToggle(const std::string& value) {
    OnUpdateTab(TryParseInt(value).value_or(0));
}

void HeroDispatchWindow::UpdateCurrentTab(int /*id*/) { OnUpdateTab(_currentIndex); }

// Every tab lists the same buildings; the index only says which one a refresh redraws.
void HeroDispatchWindow::OnUpdateTab(int index) {
    ListView->UpdateList(DispatchBuildings());
    _currentIndex = index;
}

}  // namespace r47
