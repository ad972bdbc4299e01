// The item market: a column of markets on the left, the goods of the chosen one in a list of its
// page, its currencies at the top right and, for the markets of the first page, the paid refresh
// with the refreshes left and the count-down to the automatic one.
#pragma once

#include "game/shop/item_market_manager.h"
#include "ui/framework/window_base.h"
#include "ui/widgets/choice_widgets.h"

namespace r47 {

class ButtonEffect;
class ItemMarketListViewItem;
class ItemShowControler;
class ItemShowView;
class Label;
class ListView;
class Sprite;
class ToggleList;

// One slot of the list as a cell shows it.
struct ItemMarketPage1ListViewData : Object {
    int index = 0;
    Ref<ItemShowControler> ItemShowControler;
    Ref<MarketGoodsDefine> GoodsDefine;
    Ref<wire::GoodsData> GoodsData;
    // A lock or unlock of the slot is on its way.
    bool IsWaitingLock = false;
    wire::MarketType MarketType = wire::MarketType::MktpNull;
    Ref<Sprite> CoinIcon;
    int CoinNum = 0;
    int CoinItemId = 0;
};

class ItemMarketWindow;

// A market's toggle: its name, and choosing it shows the market.
class MarketToggleListData : public IToggleListData {
public:
    MarketToggleListData(Handle<ItemMarketWindow> window, Ref<MarketDefine> define)
        : MarketWindow(std::move(window)), MarketDefine(std::move(define)) {}

    std::string Name() override;
    bool Selected() override;

    Handle<ItemMarketWindow> MarketWindow;
    Ref<r47::MarketDefine> MarketDefine;
};

// The currency, the unit price and the currency's icon of an offer's price.
struct MarketPrice {
    Ref<Sprite> icon;
    int price = 0;
    int itemId = 0;
};

class ItemMarketWindow : public WindowBase {
public:
    Handle<ListView> ListView1;
    Handle<ListView> ListView2;
    // What the list slides in on when another market is shown.
    Handle<Node> Slide1;
    Handle<Node> Slide2;
    Handle<Label> LastRefreshCountTxt;
    Handle<Label> TimeCountDownText;
    Handle<Node> Page1;
    Handle<Node> Page2;
    List<Handle<ItemShowView>> UperRightIcons;
    Handle<ButtonEffect> RefreshButton;
    Handle<ToggleList> LeftToggles;

    // The cells filled since the list was last drawn.
    List<Handle<ItemMarketListViewItem>> inshowItems;

    // Lists the given markets, or those shown in the building without a list, and shows mt; mt
    // must be among them.
    void OpenMarket(wire::MarketType mt, std::optional<List<int>> marketTypeList);
    void DynamicCall(const List<std::string>& param) override;
    void SetSelectedMarketType(wire::MarketType mt);
    void ReFresh();
    void OnRefresClicked();
    // The refresh button: as the market shown allows.
    void OnRefreshButton();
    void OnClose() { FinishWindow(); }
    // The shown cell that the tutorial points at: equipment first, then what sells for coins.
    Handle<ItemMarketListViewItem> GetEquipItem() const;

    wire::MarketType SelectedMarketType() const { return _selectedMarketType; }
    const List<Ref<ItemMarketPage1ListViewData>>& ListViewData() const { return _listViewData; }

    static MarketPrice GetNumOfGoods(const MarketGoodsDefine& goods);

protected:
    void DoEnable() override;
    void OnStart() override;
    void Update() override;

private:
    void ShowLeftToggles(const List<int>& markets);
    void ShowView(wire::MarketType mt);
    void ShowUpperRightIcons(const MarketDefine& market);
    bool ReFreshListViewData(wire::MarketType mt);
    void ShowRefreshButton(const wire::MarketData& marketData, const MarketDefine& market);
    void ShowPage1();
    void ShowPage2Or3();
    void HiddAllPage();
    void RefreshListView();
    void OnItemChange() { ReFresh(); }
    void OnOneMarketDataGet(Ref<wire::SC_NewMarketInfo>) { ReFresh(); }
    void OnOneGoodsDataChange(Ref<wire::GoodsData> goods, wire::MarketType mt,
                              ItemMarketManager::OneGoodsChangeType changeType);
    bool IsFirstPage() const;

    wire::MarketType _selectedMarketType = wire::MarketType::MktpGrocery;
    List<Ref<ItemMarketPage1ListViewData>> _listViewData;
    int _oldTime = 0;
    bool _isNeedTimeCountDown = false;
    int _oldRefreshType = -10;
    bool _isRightAnimationShowing = false;
    // What a tap on the refresh button does for the market shown.
    Action<> refreshAction_;
};

}  // namespace r47
