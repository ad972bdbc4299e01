// The gem window: the gems of the bag that fit a piece's socket, to set one, replace the one there
// or take it out.
#pragma once

#include "game/common/items/item_show_controler.h"
#include "ui/framework/window_base.h"
#include "ui/lists/list_view.h"

namespace r47 {

class BlackSmithGemWindow;
class ItemShowView;
class Label;

class GemListViewItem : public BaseListViewItem {
public:
    Handle<BlackSmithGemWindow> GemWindow;
    Handle<ItemShowView> ItemShow;

    // The data is an ItemShowControler of one stack of gems.
    void SetData(const Any& data, Handle<ListView> listView) override;
    void OnSelected();

private:
    Ref<ItemShowControler> _itemCtr;
};

class BlackSmithGemWindow : public WindowBase {
public:
    Handle<ItemShowView> InSelectedGemShow;
    Handle<ListView> ListView;
    Handle<Label> GemAtrrName;
    Handle<Label> GemAttrNum;
    Handle<Label> GemName;
    Handle<Node> DeloyButton;
    Handle<Node> EmptyObj;

    int InHoleGemId = 0;

    void Show(std::int64_t itemId, int holePos, Action<> onSuc);
    int SelectedGem() const { return _selectedGem; }
    void SetSelectedGem(int gemId);
    Task<> OnGemButtonClicked();
    Task<> OnDeloyButtonClicked();
    void OnClose() { FinishWindow(); }
    void OnItemChange();
    const List<Ref<ItemShowControler>>& Gems() const { return _itemDataList; }

protected:
    void DoEnable() override;
    void DoDisable() override;

private:
    Task<> Gem(std::int64_t gemId);

    List<Ref<ItemShowControler>> _itemDataList;
    std::int64_t _equipItemId = 0;
    int _pos = 0;
    int _selectedGem = 0;
    Action<> onSucAction;
};

}  // namespace r47
