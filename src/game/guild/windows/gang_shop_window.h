// The guild's fund shop: goods that the guild's fund buys, each giving two items, and the record of
// who bought which.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "config/tables/guild.h"
#include "engine/widgets/list_row.h"
#include "engine/widgets/recycling_list.h"
#include "net/wire/guild.h"
#include "ui/framework/window_base.h"

namespace r47 {

class Button;
class Image;
class Label;

// One slot of the shop, tied to a table row by ShowData, which must run before the slot can sell
// anything.
class GangShopGoodItem : public Component {
public:
    void ShowData(const Ref<GangFundShopDefine>& shown, Action<> onBuySuccess);
    void SetIcon();
    void SetName();
    void SetRewards();
    void SetCost();
    void OnBuyGood();
    Task<> Buy();

    // Null in a slot for which the table has no row.
    Ref<GangFundShopDefine> define;
    // Item id in x and amount in y, kept from SetCost for the purchase question.
    IntPair costVec;
    // Called after a successful purchase; the window uses it to refresh the record.
    Action<> OnBuySuccess;
    Handle<Image> icon;
    Handle<Label> typeTxt;
    Handle<Image> icon_1;
    Handle<Label> num_1;
    Handle<Image> icon_2;
    Handle<Label> num_2;
    Handle<Image> costIcon;
    Handle<Label> costTxt;
    Handle<Button> buyBtn;

protected:
    void OnEnable() override;

private:
    // True while a purchase from this slot awaits its reply.
    bool buying_ = false;
};

// One past purchase in a reused row, hidden when it has no entry.
class GangShopRecordItem : public ListRow {
public:
    void SetData(const Ref<wire::GangBuyFundRecord>& shown, int index);
    void SetDuty();
    void SetName();
    void SetRewards();

    Ref<wire::GangBuyFundRecord> recordData;
    Handle<Image> duty;
    Handle<Label> name;
    Handle<Label> goodType;
    Handle<Image> icon_1;
    Handle<Label> num_1;
    Handle<Image> icon_2;
    Handle<Label> num_2;
};

// Hands entries to rows by index, in the order received.
class GangShopRecordListView : public RecyclingList {
public:
    void ShowData(List<Ref<wire::GangBuyFundRecord>> shown);

    List<Ref<wire::GangBuyFundRecord>> records;

protected:
    void SetItemData(Handle<ListRow> row, int index) override;
};

// Takes its first record from the caller and fetches later ones itself, after a purchase.
class GangShopWindow : public WindowBase {
public:
    void ShowData(const Ref<wire::SC_GangBuyFundRecord>& recordData);
    void InitListView(const Ref<wire::SC_GangBuyFundRecord>& recordData);
    void InitGoods();
    Task<> BuyGoods();
    void CloseBtn() { FinishWindow(); }

    // The slots, matched by position to the rows of the fund shop table.
    List<Handle<GangShopGoodItem>> goods;
    Handle<GangShopRecordListView> listView;
    Handle<Node> noRecordObj;
};

}  // namespace r47
