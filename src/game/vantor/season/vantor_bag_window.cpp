/*
 * Fills a grid with the items of one of the bag's two lists and keeps one cell chosen. Opening and
 * the tabs run OnTab, then Refresh, which rebuilds dataCelllist from the manager's bag and ends in
 * SelectIndex. The list view is handed bare indices, and a cell looks its item up in the window's
 * dataCelllist, so that list must be filled before the view is updated. A click on a cell leads
 * back to SelectIndex.
 */
#include "game/vantor/season/vantor_bag_window.h"

#include "app/language_manager.h"
#include "app/manager_registry.h"
#include "config/tables/items.h"
#include "config/tabtoy_loader_extension.h"
#include "game/common/items/item_show_view.h"
#include "ui/framework/ui_manager.h"
#include "ui/lists/toggle_groups.h"
#include "ui/utils/tips.h"

namespace r47 {

R47_COMPONENT(VantorBagCell, BaseListViewItem, Fields(item, cellBg, selecteObj), Methods(OnClick));
R47_COMPONENT(VantorBagWindow, WindowBase, Fields(listView, rightItem, useBtn, toggle),
              Methods(OnUseClick, OnClose));

// A cell.

void VantorBagCell::SetData(const Any& data, Handle<ListView> listView) {
    BaseListViewItem::SetData(data, listView);
    if (!window) {
        window = node()->GetComponentInParent<VantorBagWindow>();
    }
    ShowData(data.As<int>());
}

void VantorBagCell::ShowData(int index) {
    _index = index;
    // An index outside the present list leaves the cell's look as it was.
    if (!window || index < 0 || index >= window->dataCelllist.Count()) {
        return;
    }
    const VantorBagCellData& cell = window->dataCelllist[index];
    item->node()->SetActive(!cell.isEmpty);
    if (!cell.isEmpty) {
        item->SetConfigId(cell.ItemId, cell.ItemNum, true);
    }
    cellBg->SetActive(cell.isEmpty);
    selecteObj->SetActive(index == window->selectedIndex);
}

void VantorBagCell::OnClick() {
    if (window) {
        window->SelectIndex(_index);
    }
}

// The window.

void VantorBagWindow::OpenWindow() {
    if (const auto window = UIManager::Instance().OpenWindow<VantorBagWindow>(PopUp)) {
        window->Open();
    }
}

// The division rounds up to whole rows: 21 items give (21 + 4) / 5 * 5 = 25 cells, 25 items stay
// at 25, and 20 or fewer give 20.
int VantorBagWindow::CellCount(int items) {
    return items <= MinCells ? MinCells : (items + RowCells - 1) / RowCells * RowCells;
}

void VantorBagWindow::Open() {
    selectedIndex = -1;
    selectedType = 0;
    // The handler is added once, or a window opened again would run OnTab several times for one
    // choice.
    if (!opened_) {
        toggle->OnSelect.Add(this, &VantorBagWindow::OnTab);
        opened_ = true;
    }
    toggle->Select(0);
    // A window opened again on its first tab is told so all the same.
    OnTab("0");
}

void VantorBagWindow::OnTab(const std::string& value) {
    selectedIndex = -1;
    selectedType = value == "0" ? 0 : 1;
    Refresh();
}

void VantorBagWindow::Refresh() {
    List<VantorBagCellData> items;
    if (const Ref<wire::KC_HeroesWarBag>& bag = Manager<VantorManager>().Vn_WarBag) {
        for (const Ref<wire::KeyValue>& pair : selectedType == 0 ? bag->inside : bag->outside) {
            // Pairs that are null or hold no count get no cell, so later items move up and leave
            // no gap.
            if (pair && pair->vue > 0) {
                items.Add({.ItemId = pair->key, .ItemNum = pair->vue});
            }
        }
    }
    const int itemCount = items.Count();
    dataCelllist.Clear();
    // Items come first and empty cells fill the rest: with 7 items, indices 0 to 6 hold them and 7
    // to 19 are empty.
    for (int i = 0; i < CellCount(itemCount); ++i) {
        dataCelllist.Add(i < itemCount ? items[i] : VantorBagCellData{.isEmpty = true});
    }
    List<int> indices;
    for (int i = 0; i < dataCelllist.Count(); ++i) {
        indices.Add(i);
    }
    listView->UpdateList(indices);
    // With no items the index stays at -1, and SelectIndex then hides the detail and the button.
    if (selectedIndex == -1 && itemCount > 0) {
        selectedIndex = 0;
    }
    SelectIndex(selectedIndex);
}

void VantorBagWindow::SelectIndex(int index) {
    // The index is stored before the cells are updated, because ShowData compares against it to
    // place the mark.
    selectedIndex = index;
    listView->UpdateList();
    // An empty cell shows no detail and offers nothing to use, where the item chosen before would
    // otherwise stay in sight.
    const bool item = index >= 0 && index < dataCelllist.Count() && !dataCelllist[index].isEmpty;
    useBtn->SetActive(item);
    rightItem->node()->SetActive(item);
    if (item) {
        rightItem->SetConfigId(dataCelllist[index].ItemId, dataCelllist[index].ItemNum, true);
    }
}

void VantorBagWindow::OnUseClick() {
    // What using a match item does is the server's to settle; the button names the item.
    if (selectedIndex < 0 || selectedIndex >= dataCelllist.Count() ||
        dataCelllist[selectedIndex].isEmpty) {
        return;
    }
    const Ref<ItemDefine> row =
        TabtoyLoaderExtension::ToItemDefine.Find(dataCelllist[selectedIndex].ItemId);
    UIUtils::SimpleTips(row ? Localized(row->nameId) : "");
}

}  // namespace r47
