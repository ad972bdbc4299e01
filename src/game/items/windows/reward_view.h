// What a reward holds, with a button to receive it when the caller wants one.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "ui/framework/window_base.h"
#include "ui/lists/easy_grid.h"

namespace r47 {

class Button;
class ItemShowView;
class Label;
class UIGridCount;

class RewardView : public WindowBase {
public:
    Handle<Label> tittleTxt;
    Handle<Label> btnTxt;
    Handle<Button> recieveBtn;
    Handle<Button> closeBtn;
    Handle<UIGridCount> gridCount;
    bool canGot = false;
    Action<List<IntPair>> Recieve;
    List<IntPair> items;

    // An empty title or caption is the usual one.
    void SetItems(List<IntPair> items, Action<List<IntPair>> recieve, bool canGot, bool hideBtn,
                  std::string tittle = {}, std::string buttonName = {});
    void RecievedBtn();
    void CloseBtn();

protected:
    void DoEnable() override;
};

struct RewardListItemUI {
    Handle<ItemShowView> item;
};

// A grid cell for one item and count.
class RewardListItem : public EasyGridItem {
public:
    RewardListItemUI ui;
    std::optional<IntPair> data;
    Action<int> clickback;

    using EasyGridItem::SetData;
    void SetData(const Any& data) override;
    void OnClick_Select();
};

}  // namespace r47
