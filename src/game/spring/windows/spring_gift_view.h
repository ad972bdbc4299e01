// The spring festival's packs, a view of the spring window: the packs that its activity's row
// names, each with its goods, its limit and its price, bought through the store. The page changes
// when the shop hears of new purchases.
#pragma once

#include "bundles/go_pool.h"
#include "game/common/shop/rmb_shop_item.h"
#include "ui/pages/spring_view_base.h"

namespace r47 {

class ButtonEffect;
class ItemIconAndBack;
class Label;
class ListRow;
class RecyclingList;

class SpringGiftItem : public IRmbShopItem {
public:
    Handle<Label> text_title;
    // The template of the goods' cells.
    Handle<ItemIconAndBack> item;
    Handle<Label> text_oldprice;
    Handle<Label> text_price;
    Handle<Node> obj_zhekou;
    Handle<Label> text_zhekou;
    Handle<ButtonEffect> btn_buy;
    std::optional<GoPool<ItemIconAndBack>> pool;
    int shopId = 0;

    void SetData(int shopid);
    void SetData(const RmbShopDisplayRow& data) override { SetData(data.row->id); }
    void OnClick_Buy() { OnClickBuy(); }

protected:
    bool CanBuy() const override;
};

class SpringGiftView : public SpringViewBase {
public:
    // Its rows are made from the template "GiftItem".
    Handle<RecyclingList> listview;
    List<int> currentList;
    bool isInit = false;

    void Init(Handle<Component> mainwindow, Handle<Component> tabitem) override;
    // Lists the packs of the activity shown, afresh.
    void OnRmbShopInfo();
    Handle<ListRow> OnGetItemByIndex(Handle<RecyclingList> listView, int index);
    void CloseWindow() override;

protected:
    void OnEnable() override;
};

// The packs that an activity's parameter names; parts that are no numbers are left out.
List<int> SpringGiftPacks(const std::string& parm);

}  // namespace r47
