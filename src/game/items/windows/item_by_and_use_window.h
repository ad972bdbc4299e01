// Items that serve one purpose, each with its count, a use button and a buy button; and the
// question before an action that costs an item, or gold when the item is lacking.
#pragma once

#include "game/common/items/window_rows.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Image;
class ItemShowView;
class Label;

class ItemByAndUseItem : public Component {
public:
    Handle<ItemShowView> itemView;
    Handle<Node> HaveItem;
    Handle<Node> NotHaveItem;
    Handle<Label> BtnTxt;
    Handle<Label> costText;

    void Show(int id, bool isRes);
    void OnUseClick();
    void OnBuyAndUseClick();
    void RefreshItems() { Show(id_, isRes_); }

protected:
    void OnEnable() override;

private:
    static Task<void> FastBuy(Handle<ItemByAndUseItem> row, int id);

    int id_ = 0;
    int num_ = 0;
    bool isRes_ = false;
    bool isBuying_ = false;
};

class ItemByAndUseWindow : public WindowBase {
public:
    Handle<ItemByAndUseItem> mod;
    Handle<Label> tittleTxt;

    // Sorts the list, the best first. An empty title is "Use items".
    void Show(List<int>& items, std::string tittle = {}, bool isRes = false);

private:
    WindowRows<ItemByAndUseItem> rows_;
    List<int> items_;
};

class UseItemHint : public WindowBase {
public:
    struct UI {
        Handle<Label> hintContent;
        Handle<Image> costIcon;
        Handle<Label> costItem;
        Handle<Label> confirmName;
        Handle<Node> layout;
    };

    UI ui;

    // `costInfo` is "itemId:count", or empty for none.
    void Init(std::string showContent, std::string costInfo, Action<> ok, Action<> no = nullptr);
    void OnClick_Confirm();
    void OnClick_Cancel();

private:
    void SetCost(std::string_view costInfo);

    Action<> confirm_;
    Action<> cancel_;
};

}  // namespace r47
