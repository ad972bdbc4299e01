// The gift bags, views of the spring window: the packs that the server has offered the lord, those
// of the day's activity three side by side, and those of one kind in a list. Each cell shows one
// pack, how often it was bought of how often it may be, and buys it through the store. The views
// show the packs as they were when their tab was chosen.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "game/common/activity/activity_manager.h"
#include "ui/pages/spring_view_base.h"

namespace r47 {

class ButtonEffect;
class GridLayout;
class Image;
class ItemIconAndBack;
class Label;
class ListRow;
class RecyclingList;

// Buys the pack that a cell shows; its button is grey and deaf once the pack is bought out.
class GiftPackCell : public Component {
public:
    Ref<ClientShopTriggerInfo> data;
    Handle<ButtonEffect> btn_buy;
    // The store's price on the button, or that the pack is sold out.
    Handle<Label> text_price;

    void OnClick_Buy();

protected:
    void ShowBuyButton();
};

// A pack of the day: its gold at once, its worth, and its other goods two to a row.
class Item_DayView : public GiftPackCell {
public:
    static constexpr int mItemCountPerRow = 2;

    Handle<Label> text_title;
    // Its rows are made from the template "LineItem".
    Handle<RecyclingList> listView;
    Handle<Label> text_times;
    Handle<Image> img_getnow;
    Handle<Label> text_getnow;
    Handle<Image> img_getextra;
    Handle<Label> text_getextra;
    List<IntPair> currentList;
    bool isInit = false;

    void SetData(const Ref<ClientShopTriggerInfo>& info);
    Handle<ListRow> OnGetItemByIndex(Handle<RecyclingList> list, int index);
};

// A row of a pack's goods.
class LineItem_DayView : public Component {
public:
    List<Handle<ItemIconAndBack>> mItemList;
};

// A pack of one kind: its first goods and its limit.
class Item_LimitView : public GiftPackCell {
public:
    Handle<Label> text_limit;
    Handle<ItemIconAndBack> item;
    Handle<Label> text_name;

    void SetData(const Ref<ClientShopTriggerInfo>& info);
};

class Giftbag_DayView : public SpringViewBase {
public:
    static constexpr int Cells = 3;

    Handle<GridLayout> grid;
    // The first cell, from which the others are copied.
    Handle<Item_DayView> item;
    std::optional<List<Handle<Item_DayView>>> itemlist;

    void Init(Handle<Component> mainwindow, Handle<Component> tabitem) override;
    void InitItems();
    void CloseWindow() override;
};

class Giftbag_LimitView : public SpringViewBase {
public:
    // Left as the template has it.
    Handle<Label> text_time;
    // Its rows are made from the template "Item".
    Handle<RecyclingList> listView;
    List<Ref<ClientShopTriggerInfo>> currentList;
    bool isInit = false;

    void Init(Handle<Component> mainwindow, Handle<Component> tabitem) override;
    Handle<ListRow> OnGetItemByIndex(Handle<RecyclingList> list, int index);
    void CloseWindow() override;
};

}  // namespace r47
