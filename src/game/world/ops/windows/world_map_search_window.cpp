/*
 * Runs the map search from the choice of a kind to the sending of the request. A tab fills the
 * grid with rows of the search table, a row's toggle reports to the window, and RefreshData keeps
 * the row with its lowest level. The request is built from searchData, searchLv and monsterType.
 * An answer to a target search closes the window, while an answer to a city search opens a list
 * whose items move the map and close both windows. Toggles set by code use SetOnWithoutNotify, or
 * run under switching_, so that they do not set off another switch.
 */
#include "game/world/ops/windows/world_map_search_window.h"

#include "app/language_manager.h"
#include "config/table_lookups.h"
#include "config/tables/worldmap.h"
#include "engine/canvas/image.h"
#include "engine/canvas/label.h"
#include "engine/widgets/input_field.h"
#include "engine/widgets/toggle.h"
#include "game/common/tutorial/guide_manager.h"
#include "game/common/world/map/world_map_table.h"
#include "game/world/world_map_control.h"
#include "net/wire/worldmap.h"
#include "texts/common.h"
#include "texts/world_ops.h"
#include "ui/framework/ui_manager.h"
#include "ui/utils/icons.h"
#include "ui/widgets/sliders.h"

namespace r47 {
namespace {

// Tabs are numbered from 1, so tab n is ui.tabs[n - 1]. A row's bigType uses the same numbers.
constexpr int MonsterTab = 2;
constexpr int CityTab = 3;
constexpr float MonsterIconScale = 0.45F;

// True for 12000 to 12999: 12003 leaves 3 and passes, 13000 leaves 1000 and does not.
bool IsMonsterKind(int type) { return type - 12000 >= 0 && type - 12000 <= 999; }

}  // namespace

R47_RECORD(SearchTypeItem::UI, Fields(name, icon, toggle));
R47_COMPONENT(SearchTypeItem, UIGridItemBase, Fields(ui), Methods(OnToggle));
R47_RECORD(WorldMapSearchWindow::UI,
           Fields(types, slider, sliderObj, monsterMode, normalMode, tabs, monsterSides));
R47_COMPONENT(WorldMapSearchWindow, WindowBase, Fields(ui),
              Methods(OnClick_SwitchTag, OnClick_SendSearch, OnClick_Close, OnTabChanged,
                      OnMonsterSideChanged, OnClick_SelectMonsterType));
R47_RECORD(SearchCityItem::UI, Fields(cityIcon, cityName, cityOwner, cityPos));
R47_COMPONENT(SearchCityItem, BaseListViewItem, Fields(ui), Methods(OnClick_GotoCity));
R47_COMPONENT(WorldMapSearchCityWindow, WindowBase, Fields(cityList), Methods(OnClick_Close));

// A kind.

void SearchTypeItem::ShowData(const Any& data) { SetData(data.AsOr<Ref<MapSearchDefine>>()); }

void SearchTypeItem::SetData(Ref<MapSearchDefine> row) {
    data_ = std::move(row);
    RefreshUI();
}

void SearchTypeItem::RefreshUI() {
    if (!data_) {
        return;
    }
    ui.name->SetText(Localized(data_->nameId));
    if (const Ref<Sprite> sprite = UIUtils::GetIconByString(data_->icon)) {
        ui.icon->SetSprite(sprite);
        // Comes after SetSprite because the native size is that of the sprite just set.
        ui.icon->SetNativeSize();
    }
    // Turned off silently, so filling the grid chooses nothing, and a later Select is a real
    // change from off to on.
    ui.toggle->SetOnWithoutNotify(false);
    const bool monster = data_->bigType == MonsterTab;
    // Scale and position are set for both cases, so a cell that last showed a monster gets its
    // full size and centre back.
    ui.icon->node()->SetLocalScale(monster ? Vector3(MonsterIconScale, MonsterIconScale, 1)
                                           : Vector3(1));
    ui.icon->node()->SetLocalPosition(monster ? Vector3(0, 20, 0) : Vector3(0));
}

// Notifies on purpose: the change runs OnToggle, which is how the window learns of the choice.
void SearchTypeItem::Select() { ui.toggle->SetOn(true); }

// The value is not needed here, because OnClick_SelectType reads the toggle itself and ignores one
// that is off.
void SearchTypeItem::OnToggle(bool /*on*/) {
    if (const Handle<WorldMapSearchWindow> window =
            node()->GetComponentInParent<WorldMapSearchWindow>()) {
        window->OnClick_SelectType(ui.toggle);
    }
}

// The search window.

void WorldMapSearchWindow::OnClick_SelectType(const Handle<Toggle>& toggle) {
    // The row that loses the choice reports as well, and only the toggle that is on may set the
    // data.
    if (!toggle || !toggle->IsOn()) {
        return;
    }
    if (const Handle<SearchTypeItem> row = toggle->node()->GetComponentInParent<SearchTypeItem>()) {
        RefreshData(row->GetData());
    }
}

void WorldMapSearchWindow::OnAwake() {
    // The level is the slider's position truncated, as it is shown and sent.
    ui.slider->TruncatePositions();
    ui.slider->OnValueChange.Add(this, [this](int level) { SetLv(static_cast<float>(level)); });
}

void WorldMapSearchWindow::OnStart() {
    // InitTagAndLv sets inited, so a window opened on a given kind is not thrown back to the first
    // tab here.
    if (!inited) {
        OnClick_SwitchTag(1);
    }
}

void WorldMapSearchWindow::DoEnable() {
    // A window from the cache shows what it showed.
    if (curIndex > 0 && curIndex - 1 < ui.tabs.Count()) {
        ui.tabs[curIndex - 1]->SetOnWithoutNotify(true);
    }
}

// switching_ covers the time in which toggles and grid change, so OnTabChanged does not start a
// second switch. Once it is cleared, the first row is selected through its toggle, which leads to
// RefreshData and gives the tab a chosen kind. A tab without rows selects nothing.
void WorldMapSearchWindow::OnClick_SwitchTag(int index) {
    switching_ = true;
    curIndex = index;
    for (int tab = 0; tab < ui.tabs.Count(); ++tab) {
        ui.tabs[tab]->SetOnWithoutNotify(tab + 1 == index);
    }
    const List<Ref<MapSearchDefine>> rows = WorldMapTable::GetSearchConfig(index);
    ui.types->SetCount(rows);
    switching_ = false;
    if (!ui.types->ItemUsed.IsEmpty()) {
        if (const Handle<SearchTypeItem> first =
                ui.types->ItemUsed[0]->GetComponent<SearchTypeItem>()) {
            first->Select();
        }
    }
}

// The event does not say which tab changed, so the one that is on and differs from curIndex is
// looked for. With curIndex 1 and the third toggle pressed, tab is 2 and 3 != 1, so tab 3 opens.
void WorldMapSearchWindow::OnTabChanged(bool on) {
    if (!on || switching_) {
        return;
    }
    for (int tab = 0; tab < ui.tabs.Count(); ++tab) {
        if (ui.tabs[tab]->IsOn() && tab + 1 != curIndex) {
            OnClick_SwitchTag(tab + 1);
            return;
        }
    }
}

void WorldMapSearchWindow::OnMonsterSideChanged(bool on) {
    if (!on) {
        return;
    }
    for (int side = 0; side < ui.monsterSides.Count(); ++side) {
        if (ui.monsterSides[side]->IsOn()) {
            OnClick_SelectMonsterType(side + 1);
        }
    }
}

// The order matters: OnClick_SwitchTag selects the tab's first row, so the wanted row must be set
// after it or it would be overwritten.
void WorldMapSearchWindow::InitTagAndLv(int index, int /*lv*/, const Ref<MapSearchDefine>& row) {
    OnClick_SwitchTag(index);
    RefreshData(row);
    inited = true;
}

// An empty row still replaces searchData, and both send methods then do nothing.
void WorldMapSearchWindow::RefreshData(const Ref<MapSearchDefine>& row) {
    searchData = row;
    if (!row) {
        return;
    }
    searchLv = row->min;
    // A lowest level of 0 marks a kind without levels: the slider is hidden and searchLv stays 0.
    ui.sliderObj->SetActive(row->min != 0);
    if (row->min != 0) {
        // The upper end is raised to the lowest level when the table has it below, so min 5 with
        // level 3 gives 5 to 5 and not a reversed range.
        ui.slider->Set(row->min, std::max(row->level, row->min), this, row->min, 1);
        if (ui.slider->NumInput) {
            ui.slider->NumInput->SetTextWithoutNotify(std::to_string(row->min));
        }
    }
    const bool monster = row->bigType == MonsterTab;
    ui.monsterMode->SetActive(monster);
    ui.normalMode->SetActive(!monster);
    if (monster) {
        for (int side = 0; side < ui.monsterSides.Count(); ++side) {
            ui.monsterSides[side]->SetOnWithoutNotify(side == 0);
        }
        // The sides were set silently, so OnMonsterSideChanged did not run and the type has to be
        // put back to the first side by hand.
        monsterType = 1;
    }
}

void WorldMapSearchWindow::OnClick_SendSearch() {
    if (curIndex == CityTab) {
        SendSearchCity();
    } else {
        SendSearch();
    }
}

// The monster type goes out only for kinds of 12000 to 12999. Any other kind sends 0, whatever
// monsterType still holds from an earlier choice.
wire::CS_Search WorldMapSearchWindow::SearchRequest() const {
    if (!searchData) {
        return {};
    }
    wire::CS_Search request{.sceneType = searchData->type,
                            .level = searchLv,
                            .arg = searchData->arg,
                            .typeSub = IsMonsterKind(searchData->type) ? monsterType : 0};
    const Handle<GuideManager> guide = FindManager<GuideManager>();
    // During the guide's first search the kind, argument and level are fixed, whatever the player
    // chose. typeSub still comes from the chosen row.
    if (guide && guide->IsFirstSearch()) {
        request.sceneType = 12003;
        request.arg = 1;
        request.level = 1;
    }
    return request;
}

void WorldMapSearchWindow::SendSearch() {
    if (!searchData) {
        return;
    }
    WorldMapControl& control = WorldMapControl::Instance();
    // Added before the request goes out, so that the answer finds it. The handler removes itself
    // first and so serves one answer.
    control.OnSearchAnswered.Add(this, [this] {
        WorldMapControl::Instance().OnSearchAnswered.RemoveAll(this);
        FinishWindow();
    });
    control.SendSearch(SearchRequest());
}

void WorldMapSearchWindow::SendSearchCity() {
    if (!searchData) {
        return;
    }
    WorldMapControl& control = WorldMapControl::Instance();
    // The search window stays open under the list; SearchCityItem closes both once a city is
    // picked.
    control.OnSearchCity.Add(this, [this](const Ref<wire::SC_Seach_City>& answer) {
        WorldMapControl::Instance().OnSearchCity.RemoveAll(this);
        if (const Handle<WorldMapSearchCityWindow> list =
                UIManager::Instance().OpenWindow<WorldMapSearchCityWindow>(PopUp)) {
            list->Init(answer);
        }
    });
    control.SendSearchCity({.sceneType = searchData->type});
}

// The city list.

void WorldMapSearchCityWindow::Init(const Ref<wire::SC_Seach_City>& answer) {
    // Empty entries are left out, and a missing answer gives an empty list, which still replaces
    // the one shown before.
    List<Ref<wire::WorldInfo>> cities;
    if (answer) {
        for (const Ref<wire::WorldInfo>& city : answer->citys) {
            if (city) {
                cities.Add(city);
            }
        }
    }
    cityList->UpdateList(cities);
}

void SearchCityItem::SetData(const Any& data, Handle<ListView> listView) {
    BaseListViewItem::SetData(data, std::move(listView));
    info = data.AsOr<Ref<wire::WorldInfo>>();
    RefreshUI();
}

void SearchCityItem::RefreshUI() {
    if (!info) {
        return;
    }
    // A city that the table lacks keeps its icon and gets a blank name, while its owner and
    // position are still shown.
    const Ref<MapCityDefine> row = TabtoyLoaderExtension::ToMapCityDefine.Find(info->cityId);
    if (row) {
        if (const Ref<Sprite> sprite = UIUtils::GetIconByString(row->icon)) {
            ui.cityIcon->SetSprite(sprite);
        }
    }
    ui.cityName->SetText(row ? Localized(row->nameId) : "");
    ui.cityOwner->SetText(info->gangName.empty() ? Localized(Texts::System) : info->gangName);
    ui.cityPos->SetText(Format("({0},{1})", info->x, info->y));
}

void SearchCityItem::OnClick_GotoCity() {
    if (!info) {
        return;
    }
    // info is read before the windows are finished, since this item belongs to the list that is
    // about to close.
    WorldMapControl::GotoTarget(info->x, info->y);
    UIManager::Instance().FinishWindow<WorldMapSearchCityWindow>();
    UIManager::Instance().FinishWindow<WorldMapSearchWindow>();
}

}  // namespace r47
