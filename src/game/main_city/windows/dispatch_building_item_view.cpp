/*
 * Fills a building's row and handles its buttons. SetData binds the building, shows its officer,
 * then its icon, name and level, and finally works out the lock, which decides whether the officer
 * preview or the lock button is visible. The buttons start tasks that pass a hero id and the
 * building's id to DispatchHero.
 */
#include "game/main_city/windows/dispatch_building_item_view.h"

#include "app/language_manager.h"
#include "config/tables/city.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/common/city/building_manager.h"
#include "game/common/city/city_building.h"
#include "game/common/heroes/hero_train_manager.h"
#include "game/main_city/windows/hero_select_to_dispatch_window.h"
#include "net/wire/city.h"
#include "texts/main_city.h"
#include "ui/lists/scroll_events.h"
#include "ui/utils/icons.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(DispatchBuildingItemView, BaseListViewItem,
              Fields(BuildingIcon, BuildingNameText, HeroInfoPreview, RemoveButton, lockBtn),
              Optional(dragger), Methods(OnLockClick, OnClickSelectHero, OnClickRemoveButton));

void DispatchBuildingItemView::SetData(const Any& data, Handle<ListView> listView) {
    BaseListViewItem::SetData(data, listView);
    if (!data.Is<Ref<wire::BuildingData>>()) {
        _buildingData = nullptr;
        return;
    }
    _buildingData = data.As<Ref<wire::BuildingData>>();
    // The preview needs the building before the hero, because UpdateHero picks the attribute and
    // bonus by the building type set here.
    HeroInfoPreview->SetBuildingData(_buildingData, false);
    // An id below 1 means that the building has no officer, so there is nobody to remove either.
    if (_buildingData->generalId < 1) {
        HeroInfoPreview->Clear();
        RemoveButton->SetActive(false);
    } else {
        HeroInfoPreview->UpdateHero(
            Manager<HeroTrainManager>().GetHeroById(_buildingData->generalId));
        RemoveButton->SetActive(true);
    }
    UpdateBuilding(_buildingData);
    InitLockData();
    lockBtn->SetActive(!unlock);
    HeroInfoPreview->node()->SetActive(unlock);
    if (dragger) {
        dragger->scroll = listView ? listView->node() : nullptr;
    }
}

void DispatchBuildingItemView::UpdateBuilding(const Ref<wire::BuildingData>& data) {
    const Ref<CityBuilding> city =
        Manager<BuildingManager>().GetBuildingDataById(data->buildingType);
    // The level comes from the city's own building when one is found for this type, and otherwise
    // from the row's data.
    const int level = city ? city->buildingData->level : data->level;
    if (const auto icon = UIUtils::GetBuildingIcon(data->buildingType, data->id, level)) {
        BuildingIcon->SetSprite(icon->sprite);
    }
    const Ref<BuildingConfigDefine> row =
        TabtoyLoaderExtension::ToBuildingConfigDefine.Find(data->buildingType);
    BuildingNameText->SetText(Localized(
        Texts::DispatchBuildingName, row ? LanguageManager::ToLanguage(row->nameId) : "", level));
}

void DispatchBuildingItemView::InitLockData() {
    const BuildingManager& buildings = Manager<BuildingManager>();
    std::string locked;
    std::string undispatchable;
    const bool built = buildings.IsUnlock(_buildingData->buildingType, locked);
    const bool open = buildings.IsDispatchUnlock(_buildingData->buildingType, undispatchable);
    unlock = built && open;
    // The reason for a missing building goes before the one for dispatching. When both checks
    // pass, the text is not used, since OnLockClick shows it only while the row is locked.
    warningStr = !built ? locked : undispatchable;
}

void DispatchBuildingItemView::OnLockClick() {
    if (!unlock) {
        UIUtils::SimpleTips(warningStr);
    }
}

Task<> DispatchBuildingItemView::SelectHero() {
    if (!_buildingData) {
        co_return;
    }
    // The list can bind this row to another building while the selection window is open, so the
    // building is held here and the hero goes to the one the player clicked.
    const Ref<wire::BuildingData> building = _buildingData;
    const int heroId = co_await UIUtils::ShowSelectHeroWindowsForDispatch(building);
    // 0 means that nobody was chosen. It must not be passed on, because DispatchHero with hero 0
    // is how RemoveHero recalls the officer.
    if (heroId != 0) {
        co_await Manager<BuildingManager>().DispatchHero(heroId, building->id);
    }
}

Task<> DispatchBuildingItemView::RemoveHero() {
    if (_buildingData) {
        co_await Manager<BuildingManager>().DispatchHero(0, _buildingData->id);
    }
}

}  // namespace r47
