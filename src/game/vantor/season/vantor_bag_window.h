// The war's bag in its two lists, supplies and spoils: a grid of item cells, filled out to whole
// rows, with the chosen item shown beside it.
#pragma once

#include "game/vantor/vantor_manager.h"
#include "ui/framework/window_base.h"
#include "ui/lists/list_view.h"

namespace r47 {

class ItemShowView;
class UIToggleGroup;
class VantorBagWindow;

class VantorBagCell : public BaseListViewItem {
public:
    Handle<ItemShowView> item;
    Handle<Node> cellBg;
    Handle<Node> selecteObj;
    Handle<VantorBagWindow> window;
    int _index = 0;

    void SetData(const Any& data, Handle<ListView> listView) override;
    void ShowData(int index);
    void OnClick();
};

class VantorBagWindow : public WindowBase {
public:
    // The grid shows at least this many cells, and whole rows of RowCells beyond.
    static constexpr int MinCells = 20;
    static constexpr int RowCells = 5;

    Handle<ListView> listView;
    Handle<ItemShowView> rightItem;
    Handle<Node> useBtn;
    Handle<UIToggleGroup> toggle;
    int selectedIndex = -1;
    int selectedType = 0;
    List<VantorBagCellData> dataCelllist;

    static void OpenWindow();
    void Open();
    void Refresh();
    void SelectIndex(int index);
    void OnUseClick();
    void OnClose() { FinishWindow(); }
    // The cells for so many items.
    static int CellCount(int items);

private:
    void OnTab(const std::string& value);

    bool opened_ = false;
};

}  // namespace r47
