/*
 * Shows a building's description on one tab and a table of its levels on the other.
 * OpenBuildDescription has to run first: it creates the detail object that fills the name, the
 * level and the camera picture, and through which both tabs find the building's config row. After
 * that the toggle group merely switches between the tabs, and disabling the window shuts the
 * detail camera.
 */
#include "game/main_city/windows/build_details_window.h"

#include "app/language_manager.h"
#include "config/tabtoy_loader_extension.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "game/common/city/building_base_detail.h"
#include "game/common/city/city_building.h"
#include "game/common/faces/city/city_build_base.h"
#include "texts/items.h"
#include "ui/lists/toggle_groups.h"

namespace r47 {

R47_COMPONENT(BuildingDetailListViewItem, BaseListViewItem,
              Fields(viewlevel, viewPower, viewEffect));
R47_COMPONENT(BuildDetailsWindow, WindowBase,
              Fields(ViewRawImage, viewTab1, viewTab2, viewBuildingName, viewBuildingLv,
                     viewBuildingDescription, viewBuildingDescriptionShort, ViewUiToggleGroup,
                     listView),
              Optional(viewMainImg), Methods(ShowTab1, ShowTab2, OnClose));

void BuildingDetailListViewItem::SetData(const Any& data, Handle<ListView> listView) {
    BaseListViewItem::SetData(data, listView);
    // The data must hold a row that is not null, as it is read without a check.
    const Ref<BuildingTimeDefine> row = data.As<Ref<BuildingTimeDefine>>();
    viewlevel->SetText(Localized(Texts::ItemLevel, row->level));
    viewPower->SetText(ToString(row->totalPower));
    // A level that brings nothing special has no effect text.
    viewEffect->SetText(row->effectId != 0 ? LanguageManager::ToLanguage(row->effectId) : "");
}

void BuildDetailsWindow::DoEnable() {
    ViewUiToggleGroup->OnSelect.Add(WhileEnabled(), [this](const std::string& value) {
        if (value == FirstTab) {
            ShowTab1();
        } else {
            ShowTab2();
        }
    });
}

void BuildDetailsWindow::DoDisable() {
    ViewUiToggleGroup->OnSelect.Clear();
    // The detail object exists only once OpenBuildDescription has run, so a window disabled before
    // that has no camera to close.
    if (BuildingBaseDetail) {
        BuildingBaseDetail->CloseCam();
    }
}

void BuildDetailsWindow::OpenBuildDescription(int buidingID, const Handle<CityBuildBase>& city) {
    this->city = city;
    BuildingBaseDetail = New<r47::BuildingBaseDetail>(buidingID, viewBuildingName, viewBuildingLv);
    BuildingBaseDetail->rawImg = ViewRawImage;
    BuildingBaseDetail->showView();
    // The toggle may still stand on the second tab from an earlier opening. It is set back without
    // its callback, and ShowTab1 is then called directly, so the tab is filled once.
    ViewUiToggleGroup->SelectWithoutCallback(0);
    ShowTab1();
}

// Null until a building has been opened; the tabs then still switch their panels but have no row
// to show.
Ref<BuildingConfigDefine> BuildDetailsWindow::TypeRow() const {
    return BuildingBaseDetail ? BuildingBaseDetail->CityBuilding->StaticData() : nullptr;
}

void BuildDetailsWindow::ShowTab1() {
    viewTab1->SetActive(true);
    viewTab2->SetActive(false);
    const Ref<BuildingConfigDefine> row = TypeRow();
    if (!row) {
        return;
    }
    viewBuildingDescription->SetText(LanguageManager::ToLanguage(row->descriptionId));
    // The building in the scene can describe its present level; without one, or with an empty
    // answer, the short description from the config takes its place.
    std::string detail = city ? city->GetThisLevelDetail() : "";
    if (detail.empty()) {
        detail = LanguageManager::ToLanguage(row->shortDescriptionId);
    }
    viewBuildingDescriptionShort->SetText(detail);
}

void BuildDetailsWindow::ShowTab2() {
    viewTab1->SetActive(false);
    viewTab2->SetActive(true);
    const Ref<BuildingConfigDefine> row = TypeRow();
    // Without a row an empty list is passed on, so that the levels of a building shown earlier do
    // not stay in the view.
    listView->UpdateList(row ? BuildingBaseDetail::GetBuildingTimeListMap().GetOr(row->id)
                             : List<Ref<BuildingTimeDefine>>{});
}

void BuildDetailsWindow::OnClose() { FinishWindow(); }

}  // namespace r47
