// The cells of the gold shop's pages, one kind for each kind of pack: the window makes each from
// the template that its row names, and knows it only as an IRmbShopItem.
#pragma once

#include "config/parse_excel_string_tool.h"
#include "game/common/shop/rmb_shop_item.h"
#include "ui/lists/list_view.h"

namespace r47 {

class Image;
class ItemShowView;
class Label;
class ListView;
class OnScrollDragger;
class UIGridCount;

class GoldRmbShopItem : public IRmbShopItem {
public:
    Handle<Label> NameText;
    Handle<Label> BonusText;
    Handle<Image> Icon;
    Handle<Label> BuyMoneyText;

    void SetData(const RmbShopDisplayRow& data) override;
    // The count of the string's first gold entry, 0 without one.
    static int FindGoldNum(const std::string& goods);
};

class NormalRmbShopItem : public IRmbShopItem {
public:
    Handle<Label> NameText;
    Handle<Label> VipText;
    Handle<UIGridCount> ItemParent;
    Handle<Label> OldPriceText;
    Handle<Label> BuyMoneyText;
    Handle<Label> GoodsValueText;

    void SetData(const RmbShopDisplayRow& data) override;
};

class CountLimitedRmbShopItem : public IRmbShopItem {
public:
    Handle<Label> NameText;
    Handle<Label> GoldText;
    Handle<Label> VipText;
    Handle<Image> Icon;
    Handle<UIGridCount> ItemParent;
    Handle<Label> OldPriceText;
    Handle<Label> BuyMoneyText;
    Handle<Label> CountLimitText;
    Handle<Label> ItemValueText;

    void SetData(const RmbShopDisplayRow& data) override;

protected:
    bool CanBuy() const override;
};

class MonthCardRmbShopItem : public IRmbShopItem {
public:
    Handle<Label> NameText;
    Handle<Label> PriceText;
    Handle<Label> CurrencyCodeText;
    Handle<Label> DailyCoin;
    Handle<Label> DailyGold;
    Handle<Label> TotalGold;
    Handle<Node> EnjoyingSymbol;
    Handle<Node> EnjoyingTimeParent;
    Handle<Label> EnjoyingTimeText;
    Handle<UIGridCount> ItemParent;
    float TimeUpdateInterval = 0.5F;

    static constexpr bool ShowSec = false;

    void SetData(const RmbShopDisplayRow& data) override;
    void TimeTriggerAction();

protected:
    bool CanBuy() const override;
    void Update() override;

private:
    int _endTime = 0;
};

// A pack of the time-limited page, with the time until its offer is withdrawn.
class TimeLimitedRmbShopItem : public IRmbShopItem {
public:
    Handle<Label> NameText;
    Handle<Label> TimeText;
    Handle<Label> VipText;
    Handle<Image> Icon;
    // Of RmbShopIconItem cells, one for each of the goods.
    Handle<ListView> ItemListView;
    Handle<OnScrollDragger> ParentScrollDragger;
    Handle<Label> BuyMoneyText;
    float TimeUpdateInterval = 0.5F;

    static constexpr bool ShowSec = false;
    // Raised once by each cell whose offer runs out while it is shown.
    static Event<>& OnOneItemExpired();

    void SetData(const RmbShopDisplayRow& data) override;
    void SetScrollRect(const Handle<Node>& scrollView) override;
    void TimeTriggerAction();

    Ref<wire::RmbShopClientCacheItem> CacheItem;

protected:
    void Update() override;

private:
    int _endTimestampInSec = 0;
};

// One of the goods of a time-limited pack: its icon, its name and its count.
class RmbShopIconItem : public BaseListViewItem {
public:
    Handle<r47::ItemShowView> ItemShowView;
    Handle<Label> NameText;
    Handle<Label> NumText;

    void SetData(const Any& data, Handle<ListView> listView) override;
};

// Shows the goods of a goods string as item cells, the counts cut to whole numbers.
void ShowGoods(UIGridCount& grid, const List<ParseExcelStringTool::Paras>& goods);

}  // namespace r47
