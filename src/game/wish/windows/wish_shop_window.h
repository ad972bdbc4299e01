// The two side windows of the wishing pool: its shop, which sells heroes and items for a currency
// with a number of purchases left that the server keeps, and the player's own record of his last
// wins, newest first.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "config/tables/seasonal.h"
#include "engine/widgets/recycling_list.h"
#include "game/wish/wish_manager.h"
#include "net/wire/seasonal.h"
#include "ui/framework/window_base.h"
#include "ui/lists/content_fitters.h"

namespace r47 {

class ButtonEffect;
class Image;
class Label;
class RenderTextureTool;
class UIGridCount;

// One good: a hero's figure or an item's icon, its name in its grade's colour, its price, and the
// buy button or the sold-out mark.
class WishShopItem : public Component {
public:
    Handle<Image> itemIcon;
    Handle<RenderTextureTool> tool;
    Handle<Label> itemName;
    Handle<Image> costIcon;
    Handle<Label> costNum;
    Handle<Node> soldOutObj;
    Handle<ButtonEffect> buyBtn;
    Ref<WishPoolShopDefine> define;
    // Purchases left.
    int num = 0;
    std::string ItemNameStr;

    void ShowData(const Ref<WishPoolShopDefine>& row, int left);
    void OnBuy() { Buy(); }
    Task<> Buy();
    std::string AskStr(IntPair cost) const;

protected:
    void OnDisable() override;
};

class WishShopWindow : public WindowBase {
public:
    Handle<UIGridCount> itemGrid;
    Handle<Image> icon;
    Handle<Label> num;
    Ref<wire::SC_WishPoolShop> shopData;
    List<Handle<WishShopItem>> itemlists;
    bool showTween = true;

    void ShowData(const Ref<wire::SC_WishPoolShop>& shop);
    void UpdateShop();

protected:
    void DoEnable() override;
    void DoDisable() override { showTween = true; }

private:
    Task<> PopIn(List<Handle<WishShopItem>> cells);
};

class WishRecordListItem : public UIHeightFitterListItem {
public:
    std::optional<WishRecord> data;
    int index = 0;

    void SetData(const WishRecord& record, int row);
    void InitData() override;
};

class WishRecordListView : public RecyclingList {
public:
    List<WishRecord> datas;

    // Newest first.
    void ShowData(const List<WishRecord>& records);

protected:
    void SetItemData(Handle<ListRow> row, int index) override;
};

class WishRecordWindow : public WindowBase {
public:
    Handle<WishRecordListView> listView;
    Handle<Node> noObjTip;

    void ShowData();
};

}  // namespace r47
